#ifndef KVX_BENCH_APP_DESIGNEDPROJECTWINDOW_H
#define KVX_BENCH_APP_DESIGNEDPROJECTWINDOW_H

#include "GeneratedProject.h"
#include "ProgramFolder.h"

#include "db/CDatabaseId.h"

#include <memory>

class CDRNApp;
class CDRNDoc;
class CJBSProject;
class CProjectTreeView;

/// The started program with its one project window, whose project holds transits of
/// addGeneratedTransits() designed one by one by the auto-design with nothing observing them;
/// the window's tree is rebuilt from them and shown with its root selected, as a person
/// finds it after the project's auto-design.
class DesignedProjectWindow {
public:
    explicit DesignedProjectWindow(int transitCount);
    ~DesignedProjectWindow();
    DesignedProjectWindow(const DesignedProjectWindow&) = delete;
    DesignedProjectWindow& operator=(const DesignedProjectWindow&) = delete;

    /// False when the program did not start with a project window, a tree and a frame class.
    bool ready() const { return m_tree != nullptr; }
    CDRNApp& app() const { return *m_app; }
    CDRNDoc& document() const { return *m_document; }
    CJBSProject& project() const;
    CProjectTreeView& tree() const { return *m_tree; }
    const GeneratedFrameClass& frameClass() const { return m_frameClass; }
    /// The program folder the program started in, ending in a separator.
    QString programFolder() const { return m_folder.path(); }

    /// Opens another project window whose project holds transits of addGeneratedTransits()
    /// designed as the first one's are; the first window comes to the front again. Null when
    /// it does not open.
    CDRNDoc* openProjectBehind(int transitCount);
    /// Designs every transit of `project` with the auto-design of one transit, nothing
    /// observing the design.
    void designTransits(CJBSProject& project) const;
    /// Clears the design of the whole `project`, as the project command does, nothing
    /// observing it.
    void clearDesign(CJBSProject& project) const;
    /// The project's record id, also once its window is closed.
    CDatabaseId projectId() const;
    /// Closes the project's window as its close button does, the program staying; the window
    /// then is not ready().
    void closeProjectWindow();
    /// Ends the program as its object goes, unless it has ended already.
    void end();

private:
    ProgramFolder m_folder;
    std::unique_ptr<CDRNApp> m_app;
    GeneratedFrameClass m_frameClass;
    CDRNDoc* m_document = nullptr;
    CProjectTreeView* m_tree = nullptr;
    CDatabaseId m_closedProjectId;
};

#endif
