/*
 * Pages through a project's transits, prints them all and saves them stacked into one DXF file. A
 * page change goes through reload to LoadFromModel, which clamps the page and has the base class
 * build that transit. A save runs on two threads: OnSaveDrawings asks for the path, starts the
 * worker and shows the progress dialog, while SaveDrawings builds and writes on the worker. The
 * outcome, the refusal and the missing names are written by the worker and read by the UI thread
 * after it has waited for the worker.
 */
#include "ui/views/CDxfDrawingsView.h"

#include "fw/CCmdUI.h"
#include "fw/CWaitCursor.h"
#include "drawings/CDxfSpecificConstructor.h"
#include "drawings/StackedDrawingsFile.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "platform/MessageService.h"
#include "platform/UiThread.h"
#include "ui/dialogs/CCoolProgressDlg.h"
#include "ui/dialogs/CSaveDxfDialog.h"
#include "ui/views/PageActivation.h"

#include <QThread>

#include <cmath>

namespace {

/// The progress dialog's caption.
constexpr int saveCaptionId = 40123;
/// Told instead of writing a file without drawings.
constexpr int nothingDrawnId = 40253;

// One complete frame is enough, and null entries are passed over. OnSaveDrawings asks this before
// the path, so a project with nothing to draw is not asked for a file name.
bool anyFrameComplete(const CJBSProject& project)
{
    for (int i = 0; i < project.GetTransits().GetCount(); ++i) {
        if (const CJBSTransit* transit = project.GetTransits().GetAt(i); transit && transit->IsFrameComplete())
            return true;
    }
    return false;
}

} // namespace

CDxfDrawingsView::CDxfDrawingsView(CDRNStorage* storage, const DxfFileList* frames, CJBSTransitUIConfig* defaults)
    : CDxfViewHelper({ DragCommand, ZoomCommand, FitCommand, PrintCommand, HiddenLinesCommand },
        PageActivation::DrawingsMenu, 40042, storage, frames, defaults)
    , m_progress(new CCoolProgressDlg(this))
{
    addCommand(SaveCommand, [this] { OnSaveDrawings(); });
    addCommand(NextPageCommand, [this] { OnNextPage(); });
    // Pages count from 0, so with 3 pages this is enabled on pages 0 and 1.
    addUpdate(NextPageCommand, [this](fw::CCmdUI* ui) { ui->Enable(m_currentPage < m_pageCount - 1); });
    addCommand(PreviousPageCommand, [this] { OnPreviousPage(); });
    addUpdate(PreviousPageCommand, [this](fw::CCmdUI* ui) { ui->Enable(m_currentPage > 0); });
}

CDxfDrawingsView::~CDxfDrawingsView() = default;

int CDxfDrawingsView::SavePosition(int index, int count)
{
    if (count <= 0)
        return 100;
    // For 3 transits the positions are ceil(33.3) = 34, ceil(66.7) = 67 and 100. The cap matters
    // because rounding up a product that floating point left a hair above 100 would give 101.
    return std::min(100, static_cast<int>(std::ceil(100.0 / count * (index + 1))));
}

void CDxfDrawingsView::SaveToModel(int) {}

void CDxfDrawingsView::LoadFromModel(CJBSObject* object)
{
    auto* project = dynamic_cast<CJBSProject*>(object);
    if (!project)
        return;
    m_project = project;
    m_pageCount = project->GetTransits().GetCount();
    // Transits removed since the page was chosen: the last one is shown, not a stale sheet.
    m_currentPage = std::max(0, std::min(m_currentPage, m_pageCount - 1));
    if (m_pageCount > 0)
        LoadTransit(project->GetTransits().GetAt(m_currentPage));
}

void CDxfDrawingsView::ResetForm()
{
    m_project = nullptr;
}

void CDxfDrawingsView::OnNextPage()
{
    if (m_currentPage + 1 >= m_pageCount)
        return;
    ++m_currentPage;
    reload();
}

void CDxfDrawingsView::OnPreviousPage()
{
    if (m_currentPage == 0)
        return;
    --m_currentPage;
    reload();
}

void CDxfDrawingsView::reload()
{
    if (!m_project)
        return;
    const fw::CWaitCursor wait;
    LoadFromModel(m_project);
}

void CDxfDrawingsView::OnPrint()
{
    if (!m_project)
        return;
    std::vector<CJBSTransit*> transits;
    // Null entries are kept: PrintTransits starts a page for them and leaves it blank.
    for (int i = 0; i < m_project->GetTransits().GetCount(); ++i)
        transits.push_back(m_project->GetTransits().GetAt(i));
    PrintTransits(/*fitInitially=*/true, transits);
}

void CDxfDrawingsView::OnSaveDrawings()
{
    if (!m_project)
        return;
    if (!anyFrameComplete(*m_project)) {
        MessageService::current().message(nothingDrawnId, MessageService::Icon::Exclamation);
        return;
    }
    m_lastSavePath = CSaveDxfDialog(m_project->GetName()).AskPath();
    if (m_lastSavePath.isEmpty())
        return;
    // The dialog is reset before the worker starts, because the worker polls its cancelled state
    // and a flag left from an earlier save would end this one at once.
    m_progress->SetCancelled(false);
    m_progress->SetMax(100);
    m_progress->SetMessageId(saveCaptionId);
    m_progress->SetWorker(&m_worker);
    // Written by the worker through a reference to this local, so the function must not return
    // before the worker has finished.
    SaveResult result = SaveResult::Cancelled;
    if (!m_worker.start([this, &result](WorkerThread&) { result = SaveDrawings(); }))
        return;
    m_progress->DoModal();
    // Events are processed during the wait because the worker calls into the UI thread with
    // invokeBlocking and would otherwise never get its answer.
    m_worker.waitProcessingEvents();
    // Reported once the dialog is gone.
    if (result == SaveResult::NotWritten)
        ReportNotWritten(m_lastSavePath, m_refusal);
    else if (result == SaveResult::NotBuilt)
        ReportNotBuilt(m_missing);
    else if (result == SaveResult::Empty)
        MessageService::current().message(nothingDrawnId, MessageService::Icon::Exclamation);
}

CDxfDrawingsView::SaveResult CDxfDrawingsView::SaveDrawings()
{
    const QString path = m_lastSavePath;
    const std::unique_ptr<CDxfSpecificConstructor> builder = makeBuilder();
    const int count = m_project->GetTransits().GetCount();
    StackedDrawingsFile file(*builder, count);
    // The dialog's window first: a cancel then always finds the worker at a check.
    bool shown = false;
    while (!shown) {
        // Widgets belong to the UI thread, so visibility is asked there; the worker sleeps 10 ms
        // between questions.
        UiThread::invokeBlocking([this, &shown] { shown = m_progress->isVisible(); });
        if (!shown)
            QThread::msleep(10);
    }
    // The lambda gathers all outcomes in one value, so that closing the dialog is decided in a
    // single place below.
    const SaveResult result = [&] {
        m_refusal.clear();
        if (!file.Begin(path.toStdString()))
            return SaveResult::NotWritten;
        for (int i = 0; i < m_project->GetTransits().GetCount(); ++i) {
            // Checked once before each transit, so a cancel takes effect after the sheet in
            // progress; Finish is then not reached.
            if (m_progress->IsCancelled())
                return SaveResult::Cancelled;
            CJBSTransit* transit = m_project->GetTransits().GetAt(i);
            if (!transit)
                continue;
            m_progress->SetText(transit->GetName());
            file.Add(*transit);
            m_progress->SetPos(SavePosition(i, count));
        }
        // Copied out because the builder dies with this function, while the names are reported
        // later on the UI thread.
        m_missing = builder->GetProcessor().GetMissing();
        switch (file.Finish(m_refusal)) {
        case StackedDrawingsFile::Result::Written:
            return SaveResult::Written;
        case StackedDrawingsFile::Result::NotBuilt:
            return SaveResult::NotBuilt;
        case StackedDrawingsFile::Result::Empty:
            return SaveResult::Empty;
        case StackedDrawingsFile::Result::NotWritten:
            break;
        }
        return SaveResult::NotWritten;
    }();
    if (result != SaveResult::Cancelled)
        m_progress->Close();
    return result;
}
