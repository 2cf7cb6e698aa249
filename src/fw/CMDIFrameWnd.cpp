/*
 * Runs the main window around an MDI area and lets the active child frame decide most of what it
 * shows and does. Commands go to that child first, and its document supplies the menu, with
 * m_defaultMenu as the fallback. A change of active window reaches onSubWindowActivated(), which
 * tells the old and new child and then sets the menu. Window placement is computed by
 * MdiArrangement from the size of the area's viewport.
 */
#include "fw/CMDIFrameWnd.h"

#include "fw/CDocument.h"
#include "fw/CMDIChildWnd.h"
#include "fw/CMenu.h"
#include "fw/CMultiDocTemplate.h"
#include "fw/MdiArrangement.h"

#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>

namespace fw {

namespace {

// A child that was destroyed but still waits for its deferred deletion counts as absent, so
// commands and menus no longer reach it.
CMDIChildWnd* childOf(const QMdiSubWindow* subWindow)
{
    auto* child = subWindow ? dynamic_cast<CMDIChildWnd*>(subWindow->widget()) : nullptr;
    return child && !child->isDestroyed() ? child : nullptr;
}

} // namespace

CMDIFrameWnd::CMDIFrameWnd(QWidget* parent)
    : CFrameWnd(parent)
    , m_mdiArea(new QMdiArea(this))
{
    setCentralWidget(m_mdiArea);
    connect(m_mdiArea, &QMdiArea::subWindowActivated, this, &CMDIFrameWnd::onSubWindowActivated);
    addCommand(IdWindowNew, [this] { OnWindowNew(); });
    addCommand(IdWindowCascade, [this] { arrangeChildren(false); });
    addCommand(IdWindowTile, [this] { arrangeChildren(true); });
}

CMDIFrameWnd::~CMDIFrameWnd()
{
    // Disconnected first, because deleting the windows below changes the active one and would call
    // onSubWindowActivated() during teardown. The recursive findChildren() also catches windows
    // that CMDIChildWnd::DestroyWindow() moved from the area to this frame.
    disconnect(m_mdiArea, nullptr, this, nullptr);
    // The menu bar must not show the default menu while it is deleted.
    SetMenu(nullptr);
    // Child frames go while this frame is still whole: closing their documents reaches it.
    for (QMdiSubWindow* subWindow : findChildren<QMdiSubWindow*>())
        delete subWindow;
}

CMDIChildWnd* CMDIFrameWnd::MDIGetActive() const
{
    // currentSubWindow() still names the window while the application is inactive, when
    // activeSubWindow() gives null, so menu and commands keep their target.
    return childOf(m_mdiArea->currentSubWindow());
}

void CMDIFrameWnd::MDIActivate(CMDIChildWnd* child)
{
    if (child && child->subWindow())
        m_mdiArea->setActiveSubWindow(child->subWindow());
}

QList<CMDIChildWnd*> CMDIFrameWnd::childFrames() const
{
    QList<CMDIChildWnd*> children;
    for (QMdiSubWindow* subWindow : m_mdiArea->subWindowList(QMdiArea::CreationOrder)) {
        if (CMDIChildWnd* child = childOf(subWindow))
            children.append(child);
    }
    return children;
}

CDocument* CMDIFrameWnd::GetActiveDocument()
{
    CMDIChildWnd* child = MDIGetActive();
    return child ? child->GetActiveDocument() : nullptr;
}

// With a child active, only this frame's own handlers are added after it. CFrameWnd::OnCmdMsg()
// would ask the application a second time.
bool CMDIFrameWnd::OnCmdMsg(int id, CmdCode code, CCmdUI* ui)
{
    // The child frame's routing ends with the application, so this frame comes after it.
    if (CMDIChildWnd* child = MDIGetActive())
        return child->OnCmdMsg(id, code, ui) || CCmdTarget::OnCmdMsg(id, code, ui);
    return CFrameWnd::OnCmdMsg(id, code, ui);
}

void CMDIFrameWnd::OnIdleUpdateCmdUI()
{
    CFrameWnd::OnIdleUpdateCmdUI();
    if (CMDIChildWnd* child = MDIGetActive())
        child->OnIdleUpdateCmdUI();
}

void CMDIFrameWnd::SetDefaultMenu(std::unique_ptr<CMenu> menu)
{
    // The old default menu is taken out of the menu bar before the assignment deletes it.
    if (GetMenu() == m_defaultMenu.get())
        SetMenu(nullptr);
    m_defaultMenu = std::move(menu);
    OnUpdateFrameMenu();
}

void CMDIFrameWnd::OnUpdateFrameMenu()
{
    CDocument* document = GetActiveDocument();
    CMenu* menu = document ? document->GetDefaultMenu() : nullptr;
    SetMenu(menu ? menu : m_defaultMenu.get());
}

void CMDIFrameWnd::onSubWindowActivated()
{
    CMDIChildWnd* active = MDIGetActive();
    CMDIChildWnd* old = m_lastActive;
    if (active != old) {
        // Recorded before the calls, so that a nested activation signal compares against the new
        // child. If the same child is signalled again, just the menu is refreshed.
        m_lastActive = active;
        if (old)
            old->OnMDIActivate(false, active, old);
        if (active)
            active->OnMDIActivate(true, active, old);
    }
    OnUpdateFrameMenu();
}

void CMDIFrameWnd::arrangeChildren(bool tile)
{
    // Minimised windows keep their place; the topmost window is arranged last and stays on top.
    QList<QMdiSubWindow*> windows;
    for (QMdiSubWindow* window : m_mdiArea->subWindowList(QMdiArea::StackingOrder)) {
        if (window->isVisible() && !window->isMinimized())
            windows.append(window);
    }
    if (windows.isEmpty())
        return;
    QMdiSubWindow* active = m_mdiArea->activeSubWindow();
    // Restoring may make a child take a normal place of its own, so it has to happen before the
    // geometry is set below; the arrangement then has the last word. Raising can disturb the
    // active window, which is why it was remembered first.
    for (QMdiSubWindow* window : windows) {
        if (window->isMaximized())
            window->showNormal();
    }
    // The windows are placed where the area says, however large their contents would like
    // to be: none reaches out of the client area, where it could not be brought back.
    const QRect area = m_mdiArea->viewport()->rect();
    const QList<QRect> places = tile ? MdiArrangement::tiled(area, int(windows.size()))
                                     : MdiArrangement::cascaded(area, int(windows.size()), cascadeStep(windows.front()));
    for (int index = 0; index < windows.size(); ++index) {
        windows[index]->setGeometry(places[index]);
        windows[index]->raise();
    }
    if (active)
        m_mdiArea->setActiveSubWindow(active);
}

int CMDIFrameWnd::cascadeStep(const QMdiSubWindow* window)
{
    // With a title bar of 24 pixels and a frame of 4, the step is 28.
    const QStyle* style = window->style();
    return style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window)
        + style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, window);
}

QRect CMDIFrameWnd::normalPlaceOf(const CMDIChildWnd* child, const std::optional<QRect>& kept) const
{
    const QRect area = m_mdiArea->viewport()->rect();
    if (area.isEmpty() || !child->subWindow())
        return {};
    // An empty result tells the caller to leave the window as it is. A window with a place of its
    // own is only fitted into the area; otherwise its position in creation order, 0 for the oldest
    // window, selects the first place.
    if (kept)
        return MdiArrangement::fittedInto(area, *kept);
    const int index = int(m_mdiArea->subWindowList(QMdiArea::CreationOrder).indexOf(child->subWindow()));
    return MdiArrangement::firstNormalPlace(area, index, cascadeStep(child->subWindow()));
}

void CMDIFrameWnd::OnWindowNew()
{
    CMDIChildWnd* active = MDIGetActive();
    CDocument* document = active ? active->GetActiveDocument() : nullptr;
    CMultiDocTemplate* docTemplate = document ? document->GetDocTemplate() : nullptr;
    if (!docTemplate)
        return;
    // The new frame shows the same document as the active one, so closing either of them later
    // leaves the document open for the other.
    if (CMDIChildWnd* frame = docTemplate->CreateNewFrame(document, active))
        docTemplate->InitialUpdateFrame(frame, document);
}

} // namespace fw
