#include "ui/views/CKVXPackingPlanView.h"

#include "fw/CFrameWnd.h"

CKVXPackingPlanView::CKVXPackingPlanView(CDRNStorage* database)
    : CPackingPlanView(database)
{
}

void CKVXPackingPlanView::SetMode(int id)
{
    CPackingPlanView::SetMode(id);
    if (fw::CFrameWnd* frame = GetParentFrame())
        frame->OnIdleUpdateCmdUI();
}
