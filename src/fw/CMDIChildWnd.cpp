/*
 * Makes a frame live inside a QMdiSubWindow, which is its parent and receives the window
 * operations meant for it. Create() joins the two, ActivateFrame() shows both, and the event
 * filter turns a close of the outer window into the frame's own OnClose(). DestroyWindow() ends
 * the pair by deleting the outer window later. m_hadNormalSize separates the first normal
 * placement from later ones.
 */
#include "fw/CMDIChildWnd.h"

#include "fw/CDocument.h"
#include "fw/CMDIFrameWnd.h"
#include "fw/CView.h"
#include "fw/DeferredDelete.h"

#include <QEvent>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <optional>

namespace fw {

CMDIChildWnd::CMDIChildWnd() = default;

CMDIChildWnd::~CMDIChildWnd() = default;

bool CMDIChildWnd::Create(CMDIFrameWnd* mdiFrame, const CCreateContext* context)
{
    m_mdiFrame = mdiFrame;
    m_subWindow = mdiFrame->mdiArea()->addSubWindow(this);
    m_subWindow->installEventFilter(this);
    connect(
        m_subWindow, &QMdiSubWindow::windowStateChanged, this, &CMDIChildWnd::onWindowStateChanged);
    if (LoadFrame(context))
        return true;
    // Undoes the steps above. The frame must have no parent before the outer window is deleted, or
    // it would be deleted along with it while the caller still holds it.
    m_subWindow->removeEventFilter(this);
    disconnect(m_subWindow, nullptr, this, nullptr);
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
        // A window first shown maximised skips this and keeps the flag false; restoring it later
        // reaches takeNormalPlace() through onWindowStateChanged() and gives it a first place
        // then.
        if (!m_hadNormalSize
            && !(m_subWindow->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized)))
            takeNormalPlace();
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
    // Deletion waits because this call may come from eventFilter(), while the outer window is
    // still handling its close event. The frame, being its child, goes with it.
    deferDelete(m_subWindow);
}

void CMDIChildWnd::OnMDIActivate(bool activate, CMDIChildWnd*, CMDIChildWnd*)
{
    if (CView* view = GetActiveView())
        view->OnActivateView(activate, view, view);
}

void CMDIChildWnd::onWindowStateChanged(Qt::WindowStates oldState, Qt::WindowStates newState)
{
    const Qt::WindowStates sized = Qt::WindowMaximized | Qt::WindowMinimized;
    // Going from maximised to minimised does nothing, since the new state is still a sized one;
    // going from maximised to neither takes a place.
    if ((oldState & sized) && !(newState & sized))
        takeNormalPlace();
}

void CMDIChildWnd::takeNormalPlace()
{
    const std::optional<QRect> kept
        = m_hadNormalSize ? std::optional<QRect>(m_subWindow->geometry()) : std::nullopt;
    const QRect place = m_mdiFrame ? m_mdiFrame->normalPlaceOf(this, kept) : QRect();
    if (place.isEmpty())
        return;
    // Set only once a place was found, so that with an empty client area a later attempt still
    // counts as the first.
    m_hadNormalSize = true;
    m_subWindow->setGeometry(place);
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
