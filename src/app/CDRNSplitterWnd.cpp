/*
 * Exchanges the page in the right pane and passes print commands and store requests to it. A page
 * occupies the pane by carrying the control id of pane (0, 1), while hidden pages wait under other
 * ids. SwitchRightPane trades these ids, and the other methods find the current page through the
 * pane.
 */
#include "app/CDRNSplitterWnd.h"

#include "app/CChildFrame.h"
#include "app/RightPanePages.h"
#include "fw/CDRNForm.h"
#include "fw/CDocument.h"
#include "fw/CView.h"
#include "fw/CWaitCursor.h"
#include "fw/ControlId.h"
#include "fw/ProjectDocument.h"
#include "ui/dialogs/ShownFormLoad.h"
#include "ui/views/CPackingPlanView.h"

#include <QWidget>

CDRNSplitterWnd::CDRNSplitterWnd() = default;

fw::CView* CDRNSplitterWnd::GetRightPaneView() const
{
    return fw::CView::fromWidget(GetPane(0, 1));
}

void CDRNSplitterWnd::PrintView()
{
    postToRightPane(fw::IdFilePrint);
}

void CDRNSplitterWnd::PrintPreviewView()
{
    postToRightPane(fw::IdFilePrintPreview);
}

void CDRNSplitterWnd::StoreFormToModel()
{
    fw::CView* view = GetRightPaneView();
    if (!view || !dynamic_cast<ProjectDocument*>(view->GetDocument()))
        return;
    if (auto* plan = dynamic_cast<CPackingPlanView*>(view))
        plan->ResetTracking(true);
    if (auto* form = dynamic_cast<CDRNForm*>(view))
        form->SaveToModel(0);
}

void CDRNSplitterWnd::postToRightPane(int command)
{
    QWidget* pane = GetPane(0, 1);
    if (!fw::CView::fromWidget(pane))
        return;
    // The pane is also the context object, so Qt drops the queued call if the pane is destroyed
    // first. The command goes to the page shown at the time of the request, even if another has
    // replaced it since.
    QMetaObject::invokeMethod(
        pane,
        [pane, command] {
            if (fw::CView* view = fw::CView::fromWidget(pane))
                view->OnCmdMsg(command, fw::CmdCode::Command, nullptr);
        },
        Qt::QueuedConnection);
}

void CDRNSplitterWnd::SwitchRightPane(int page, bool storeOld, CJBSObject* object)
{
    fw::CWaitCursor wait;
    fw::CView* current = GetRightPaneView();
    if (!current || !dynamic_cast<ProjectDocument*>(current->GetDocument()))
        return;
    // The page on display carries the pane's id rather than its page id, so this finds one hidden
    // earlier.
    fw::CView* next = fw::CView::fromWidget(fw::childWithControlId(this, page));
    if (!next) {
        next = RightPanePages::Create(page);
        if (!next)
            return;
        next->widget()->hide();
        next->widget()->setParent(this);
        fw::setControlId(next->widget(), page);
        current->GetDocument()->AddView(next);
        // Runs after the page has its parent, id and document, which the initial update may need.
        next->OnInitialUpdate();
    } else {
        RightPanePages::Configure(next, page);
    }

    if (auto* form = dynamic_cast<CDRNForm*>(current)) {
        // Storing has to precede ResetForm, after which the form no longer knows its object.
        if (storeOld)
            form->SaveToModel(0);
        form->ResetForm();
    }
    if (auto* form = dynamic_cast<CDRNForm*>(next); form && object)
        LoadShownForm(*form, object, dynamic_cast<ProjectDocument*>(current->GetDocument()));

    current->widget()->hide();
    // The old page gives up the pane's id before the new one takes it; otherwise two children
    // would answer to pane (0, 1) and the layout could pick the wrong one.
    fw::setControlId(current->widget(), RightPanePages::HiddenId(current, page));
    fw::setControlId(next->widget(), IdFromRowCol(0, 1));
    next->widget()->show();
    RecalcLayout();

    // Activated once shown, so that it can take the focus.
    if (auto* frame = qobject_cast<CChildFrame*>(parentWidget())) {
        frame->SetActiveView(next);
        frame->ShowPageToolBars(page, object);
    }
}
