#ifndef KVX_UI_VIEWS_CDXFDRAWINGSVIEW_H
#define KVX_UI_VIEWS_CDXFDRAWINGSVIEW_H

#include "platform/WorkerThread.h"
#include "ui/views/CDxfViewHelper.h"

#include <QString>

#include <string>
#include <vector>

class CCoolProgressDlg;
class CJBSProject;

/// The page of a project's drawings: the sheet of one transit a page, paged through the
/// project's transits in their order (commands 40037 next, 40038 previous). The sheets of
/// every transit are printed one a page, and saved (40039) stacked into one DXF file, built
/// on a worker thread behind a progress dialog that can cancel.
class CDxfDrawingsView : public CDxfViewHelper {
    Q_OBJECT
public:
    enum : int {
        DragCommand = 40032,
        ZoomCommand = 40033,
        FitCommand = 40034,
        PrintCommand = 40035,
        HiddenLinesCommand = 40036,
        NextPageCommand = 40037,
        PreviousPageCommand = 40038,
        SaveCommand = 40039
    };

    /// None of the arguments is owned; see CDxfViewHelper.
    CDxfDrawingsView(CDRNStorage* storage, const DxfFileList* frames, CJBSTransitUIConfig* defaults);
    ~CDxfDrawingsView() override;

    /// The progress of the `index`-th of `count` transits saved: the percentage reached,
    /// rounded up, never beyond 100.
    static int SavePosition(int index, int count);

    /// Nothing: the page edits nothing.
    void SaveToModel(int hint) override;
    /// Takes the project, counts its transits and builds the current page's transit, the
    /// page brought back onto the last transit when transits were removed; then fits.
    void LoadFromModel(CJBSObject* object) override;
    void ResetForm() override;

    CJBSProject* GetProject() const { return m_project; }
    int GetPageCount() const { return m_pageCount; }
    /// The page shown, from 0.
    int GetCurrentPage() const { return m_currentPage; }

    CCoolProgressDlg& GetProgressDialog() const { return *m_progress; }

protected:
    void OnPrint() override;

private:
    void OnSaveDrawings();
    enum class SaveResult { Cancelled, Written, NotWritten, NotBuilt, Empty };
    /// The worker's part of a save: builds every transit's sheet stacked above the one
    /// before and writes it into the file at the last save path as it is built; the file is
    /// put in place unless the save was cancelled, a drawing incomplete or nothing drawn.
    SaveResult SaveDrawings();
    void OnNextPage();
    void OnPreviousPage();
    /// Loads the project again for the page chosen.
    void reload();

    QString m_lastSavePath;
    /// What the exporter refused of the last save's drawing.
    std::string m_refusal;
    /// What the last save's drawing could not read.
    std::vector<std::string> m_missing;
    int m_pageCount = 0;
    int m_currentPage = 0;
    CJBSProject* m_project = nullptr;
    CCoolProgressDlg* m_progress;
    WorkerThread m_worker;
};

#endif
