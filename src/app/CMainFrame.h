#ifndef KVX_APP_CMAINFRAME_H
#define KVX_APP_CMAINFRAME_H

#include "app/CChildFrame.h"
#include "fw/CMDIFrameWnd.h"
#include "fw/ClipboardAnswer.h"
#include "ui/dialogs/CIRefreshNotificationManager.h"
#include "ui/dialogs/ProjectWindowFinder.h"

#include <QPointer>

class CDRNStatusBar;
class CModulesInfo;
class CJBSProject;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QToolBar;

/// The program's main window: the project windows in its MDI area, the main toolbar and
/// the status bar. Its menu bar shows the active project's menu, or the main menu (109)
/// while no project window is open. It finds the window of a project by record id, name or unique id, and
/// offers to paste a project on its empty area.
///
/// Project files copied by the program (they lie in the clipboard's transfer folder) are
/// pasted, and project files dragged from anywhere are dropped, onto the frame to open as
/// projects. When the frame goes, the transfer folder is cleared but for the files the
/// clipboard still offers.
///
/// Its accelerators (fw::MainAccelerators) give copy, cut, paste and print wherever the
/// focus is, unless the focused control takes the key itself.
///
/// Commands: paste projects (57637, 11743), enabled only while the clipboard offers a
/// project file of the transfer folder; delete projects through the application (12755,
/// passed on as 11740).
/// Message: "CMainFrame::SaveVisibleViewData", on which the visible pages of the active
/// project store their data.
class CMainFrame : public fw::CMDIFrameWnd, public ProjectWindowFinder, public CIRefreshNotificationManager {
    Q_OBJECT
public:
    CMainFrame();
    ~CMainFrame() override;

    /// Builds the frame: the MDI area, the main menu, the main toolbar and the status bar. 0,
    /// or -1 when a part cannot be made.
    int OnCreate(const fw::CCreateContext* context) override;

    CChildFrame* FindChildByProjectId(const CDatabaseId& id) override;
    CChildFrame* FindChildByProjectName(const QString& name) override;
    /// The window whose project has the unique id `uid` (compared exactly); null when none.
    CChildFrame* FindChildByProjectUid(const QString& uid);
    CJBSProject* GetProjectOf(fw::CMDIChildWnd* frame) override;

    /// Command 12745: the window of the catalogue's sealing modules (CModulesInfo), made
    /// afresh from the database unless it is open, when it is only activated. Nothing when
    /// the modules cannot be read.
    void OnModulesInfo();
    /// The modules window; null before the first modules command.
    CModulesInfo* GetModulesWindow() const;
    /// Command 12746: the reference book of the cable categories.
    void OnCableCategories();
    /// Command 12749: the reference book of the pipe categories.
    void OnPipeCategories();
    /// Command 12747: the reference book of the cable marks.
    void OnCableMarks();
    /// Command 12750: the reference book of the pipe marks.
    void OnPipeMarks();
    /// The reference book of cable types, over the cable types of the active project; nothing
    /// without an active project.
    void OnCableTypes();
    /// After a reference book changed: every open project reads its reference data again
    /// and takes out of the modules the cables and pipes that no longer fit them; every
    /// project window is asked to reload its cable and pipe diameters. One notice
    /// (information icon) lists, project by project, the transits where cables were taken out.
    void RefreshOpenProjects() override;
    /// Writes every open project's state file (CDRNDocTemplate::WriteStateFiles); one that
    /// cannot be written is told.
    void WriteStateFiles() override;
    /// Asks every project window's document (CDRNDoc::IsReferenceUnused); when some project
    /// uses the row, one message (stop icon) of text 11910 lists them, each name followed by
    /// ":" on a line of its own, and the answer is false. True, showing nothing, without
    /// project windows.
    bool IsReferenceUnused(const CDatabaseId& id, bool category, bool mark, bool cableType, bool cables) override;

    CDRNStatusBar* GetStatusBar() const { return m_statusBar; }
    QToolBar* GetMainToolBar() const { return m_toolBar; }

protected:
    bool event(QEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    /// The first project window whose project satisfies `matches`; null when none.
    CChildFrame* findChild(const std::function<bool(const CJBSProject&)>& matches);
    void OnContextMenu(const QPoint& position);
    /// Commands 57637 and 11743: the project files on the clipboard open as projects.
    void OnPasteProjects();
    void OnUpdatePasteProjects(fw::CCmdUI* ui);
    /// The categories book of cables or of pipes, run modally over a recordset of its own.
    void OpenCategories(bool cables);
    /// The marks book of cables or of pipes, run modally over a recordset of its own.
    void OpenMarks(bool cables);

    CDRNStatusBar* m_statusBar = nullptr;
    QToolBar* m_toolBar = nullptr;
    /// Owned by the frame as its child; null until the modules command first runs.
    QPointer<CModulesInfo> m_modulesWindow;
    /// Whether the drag under way carries a project file: decided once, when it enters.
    bool m_dragCarriesProject = false;
    /// Whether the clipboard's content carries a project file, asked once per content.
    fw::ClipboardAnswer m_clipboardCarriesProject;
};

#endif
