#include "fw/CMDIChildWnd.h"

#include "fw/CDocument.h"
#include "fw/CMDIFrameWnd.h"
#include "fw/CView.h"
#include "fw/DeferredDelete.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

namespace fw {

CMDIChildWnd::CMDIChildWnd() = default;

CMDIChildWnd::~CMDIChildWnd() = default;

bool CMDIChildWnd::Create(CMDIFrameWnd* mdiFrame, const CCreateContext* context)
{
    m_mdiFrame = mdiFrame;
    m_subWindow = mdiFrame->mdiArea()->addSubWindow(this);
    m_subWindow->installEventFilter(this);
    if (LoadFrame(context))
        return true;
    m_subWindow->removeEventFilter(this);
    m_subWindow->setWidget(nullptr);
    setParent(nullptr);
    mdiFrame->mdiArea()->removeSubWindow(m_subWindow);
    delete m_subWindow;
    m_subWindow = nullptr;
    return false;
}

CMDIFrameWnd* CMDIChildWnd::GetMDIFrame() const
{
    return m_mdiFrame;
}

void CMDIChildWnd::ActivateFrame(int showCommand)
{
    if (!m_subWindow)
        return;
    show();
    switch (showCommand) {
    case ShowHide:
        m_subWindow->hide();
        return;
    case ShowMaximized:
        m_subWindow->showMaximized();
        break;
    case ShowMinimized:
        m_subWindow->showMinimized();
        break;
    default:
        m_subWindow->show();
        break;
    }
    if (m_mdiFrame)
        m_mdiFrame->MDIActivate(this);
}

void CMDIChildWnd::OnUpdateFrameTitle()
{
    CDocument* document = GetActiveDocument();
    const QString title = document ? document->GetTitle() : QString();
    setWindowTitle(title);
    if (m_subWindow)
        m_subWindow->setWindowTitle(title);
}

void CMDIChildWnd::DestroyWindow()
{
    if (isDestroyed())
        return;
    CFrameWnd::DestroyWindow();
    if (!m_subWindow)
        return;
    m_subWindow->hide();
    if (m_mdiFrame) {
        m_mdiFrame->mdiArea()->removeSubWindow(m_subWindow);
        // Still owned by the main frame should the event loop not run again.
        m_subWindow->setParent(m_mdiFrame);
    }
    deferDelete(m_subWindow);
}

void CMDIChildWnd::OnMDIActivate(bool activate, CMDIChildWnd*, CMDIChildWnd*)
{
    if (CView* view = GetActiveView())
        view->OnActivateView(activate, view, view);
}

bool CMDIChildWnd::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Close || watched != m_subWindow)
        return CFrameWnd::eventFilter(watched, event);
    // The frame decides: its document may refuse to close or close the frame itself.
    event->ignore();
    OnClose();
    return true;
}

} // namespace fw
