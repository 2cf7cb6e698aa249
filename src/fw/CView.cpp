#include "fw/CView.h"

#include "fw/CDocument.h"
#include "fw/CFrameWnd.h"

#include <QWidget>

namespace fw {

CView::CView(QWidget* self)
    : m_self(self)
{
}

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    for (QWidget* parent = m_self->parentWidget(); parent; parent = parent->parentWidget()) {
        if (auto* frame = dynamic_cast<CFrameWnd*>(parent))
            return frame;
    }
    return nullptr;
}

void CView::OnActivateView(bool, CView*, CView*)
{
}

bool CView::OnCmdMsg(int id, CmdCode code, CCmdUI* ui)
{
    if (CCmdTarget::OnCmdMsg(id, code, ui))
        return true;
    return m_pDocument && m_pDocument->OnCmdMsg(id, code, ui);
}

} // namespace fw
