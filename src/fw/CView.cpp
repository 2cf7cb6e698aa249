#include "fw/CView.h"

#include "fw/CDocument.h"
#include "fw/CFrameWnd.h"

#include <QHash>
#include <QWidget>

namespace fw {

namespace {

/// The views by their widgets. Kept apart from the widgets so that finding a view never
/// asks a widget in the middle of its destruction about its type.
QHash<const QWidget*, CView*>& viewsByWidget()
{
    static QHash<const QWidget*, CView*> views;
    return views;
}

} // namespace

CView::CView(QWidget* self)
    : m_self(self)
{
    viewsByWidget().insert(self, this);
}

CView::~CView()
{
    viewsByWidget().remove(m_self);
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CView* CView::fromWidget(const QWidget* widget)
{
    return viewsByWidget().value(widget);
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
