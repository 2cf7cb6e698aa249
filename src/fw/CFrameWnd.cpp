/*
 * Ties views, menus, toolbars and documents into one window through a single command path. Menu
 * items, toolbar buttons and shortcuts end in routeCommand(), which asks for the command's state
 * and then sends the command, both through OnCmdMsg(); popups, idle passes and status panes query
 * the same path. Routing starts at the active view, which changes through SetActiveView(), also
 * when the keyboard focus enters another view. Closing runs from closeEvent() through OnClose(),
 * and m_destroyed tells the event whether the window may go.
 */
#include "fw/CFrameWnd.h"

#include "fw/CCmdUI.h"
#include "fw/CCreateContext.h"
#include "fw/CDocument.h"
#include "fw/CMenu.h"
#include "fw/CView.h"
#include "fw/CWinApp.h"
#include "fw/ControlId.h"
#include "fw/DeferredDelete.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

namespace fw {

namespace {

/// The first view, depth first, whose control id is that of the first pane.
CView* firstPaneView(const QList<CView*>& views)
{
    for (CView* view : views) {
        if (controlId(view->widget()) == IdPaneFirst)
            return view;
    }
    return nullptr;
}

/// Gives the shown panes of `frame`'s status bar that carry a control id their update: the
/// text and enabled state a handler of that id sets; without a handler, or disabled, a pane
/// is greyed and shows no text.
void updateStatusPanes(CFrameWnd& frame)
{
    const auto* bar = frame.findChild<QStatusBar*>(QString(), Qt::FindDirectChildrenOnly);
    if (!bar)
        return;
    for (QObject* child : bar->children()) {
        auto* pane = qobject_cast<QLabel*>(child);
        const int id = pane ? controlId(pane) : 0;
        if (id == 0 || pane->isHidden())
            continue;
        // The update sees the pane as an item of its own.
        QAction item(pane->text());
        // Handlers work on a temporary action that starts enabled and with the pane's present
        // text. A pane cleared by an earlier pass therefore starts empty, and its handler has to
        // set the text again to bring it back.
        CCmdUI ui(id, &item);
        const bool enabled = frame.OnCmdMsg(id, CmdCode::Update, &ui) && item.isEnabled();
        pane->setEnabled(enabled);
        pane->setText(enabled ? item.text() : QString());
    }
}

} // namespace

CFrameWnd::CFrameWnd(QWidget* parent)
    : QMainWindow(parent)
{
    m_focusConnection = connect(qApp, &QApplication::focusChanged, this, &CFrameWnd::onFocusChanged);
    addCommandEx(IdViewToolbar, [this](int id) { return toggleControlBar(id); });
    addCommandEx(IdViewStatusBar, [this](int id) { return toggleControlBar(id); });
    addUpdateRange(IdViewToolbar, IdViewStatusBar, [this](CCmdUI* ui) { updateControlBarCheck(ui); });
}

CFrameWnd::~CFrameWnd()
{
    disconnect(m_focusConnection);
    detachViews();
}

bool CFrameWnd::LoadFrame(const CCreateContext* context)
{
    return OnCreate(context) == 0;
}

int CFrameWnd::OnCreate(const CCreateContext* context)
{
    return OnCreateClient(context) ? 0 : -1;
}

bool CFrameWnd::OnCreateClient(const CCreateContext* context)
{
    if (!context || !context->m_pNewViewClass)
        return true;
    CView* view = context->CreateView(this, IdPaneFirst);
    if (!view)
        return false;
    setCentralWidget(view->widget());
    return true;
}

CView* CFrameWnd::GetActiveView() const
{
    return CView::fromWidget(m_activeView.data());
}

void CFrameWnd::SetActiveView(CView* view, bool notify)
{
    CView* old = GetActiveView();
    if (view == old)
        return;
    // Stored before either view is told, so a handler that calls GetActiveView() already gets the
    // new view. The guarded pointer clears itself when the widget is deleted, so it cannot dangle.
    m_activeView = view ? view->widget() : nullptr;
    if (!notify)
        return;
    if (old)
        old->OnActivateView(false, view, old);
    if (!view)
        return;
    view->OnActivateView(true, view, old);
    // Focus already inside the view is left alone. When onFocusChanged() caused the activation,
    // moving the focus to the view itself would take it from the control just chosen.
    QWidget* focus = QApplication::focusWidget();
    if (m_focusStays == 0 && (!focus || !view->widget()->isAncestorOf(focus)))
        view->widget()->setFocus();
}

CFrameWnd::FocusStays::FocusStays(CFrameWnd* frame)
    : m_frame(frame)
{
    // A count rather than a flag lets guards nest: two of them bring it to 2, and views take the
    // focus again only after both are gone.
    if (m_frame)
        ++m_frame->m_focusStays;
}

CFrameWnd::FocusStays::~FocusStays()
{
    if (m_frame)
        --m_frame->m_focusStays;
}

CDocument* CFrameWnd::GetActiveDocument()
{
    if (CView* view = GetActiveView())
        return view->GetDocument();
    const QList<CView*> frameViews = views();
    return frameViews.isEmpty() ? nullptr : frameViews.front()->GetDocument();
}

void CFrameWnd::ActivateFrame(int showCommand)
{
    switch (showCommand) {
    case ShowHide:
        hide();
        return;
    case ShowMaximized:
        showMaximized();
        break;
    case ShowMinimized:
        showMinimized();
        break;
    default:
        show();
        break;
    }
    raise();
    activateWindow();
}

void CFrameWnd::InitialUpdateFrame(bool makeVisible)
{
    const QList<CView*> frameViews = views();
    CView* first = nullptr;
    if (!GetActiveView()) {
        first = firstPaneView(frameViews);
        // Set without notice because the view has not had its OnInitialUpdate() yet; its
        // activation call follows below, after the frame is shown.
        SetActiveView(first, false);
    }
    for (CView* view : frameViews)
        view->OnInitialUpdate();
    if (makeVisible) {
        ActivateFrame();
        if (first)
            first->OnActivateView(true, first, first);
    }
    OnUpdateFrameTitle();
}

void CFrameWnd::DestroyWindow()
{
    if (m_destroyed)
        return;
    // Set before the views leave their documents, so that a nested call made while they are being
    // detached returns at the check above.
    m_destroyed = true;
    detachViews();
    // Inside a close event the event itself closes the window.
    if (!m_inCloseEvent)
        hide();
}

QList<CView*> CFrameWnd::views() const
{
    QList<CView*> result;
    // findChildren() also goes down into nested frames; comparing the parent frame keeps their
    // views out of this frame's list.
    for (QWidget* widget : findChildren<QWidget*>()) {
        CView* view = CView::fromWidget(widget);
        if (view && view->GetParentFrame() == this)
            result.append(view);
    }
    return result;
}

void CFrameWnd::detachViews()
{
    m_activeView = nullptr;
    for (CView* view : views()) {
        if (CDocument* document = view->GetDocument())
            document->RemoveView(view);
    }
}

bool CFrameWnd::OnCmdMsg(int id, CmdCode code, CCmdUI* ui)
{
    if (CView* view = GetActiveView(); view && view->OnCmdMsg(id, code, ui))
        return true;
    if (CCmdTarget::OnCmdMsg(id, code, ui))
        return true;
    CWinApp* app = CWinApp::instance();
    return app && app->OnCmdMsg(id, code, ui);
}

bool CFrameWnd::routeCommand(int id)
{
    // This state has no menu item behind it and only collects what the handlers say. The result of
    // the update call is ignored on purpose: a command without an update handler is still tried,
    // and its own result tells whether a target took it.
    CCmdUI state(id, nullptr);
    OnCmdMsg(id, CmdCode::Update, &state);
    if (!state.isEnabled())
        return false;
    return OnCmdMsg(id, CmdCode::Command, nullptr);
}

void CFrameWnd::updateCommandUi(QAction* action)
{
    const int id = CMenu::commandId(action);
    if (id == 0)
        return;
    CCmdUI ui(id, action);
    // An update handler may set just a check mark, as updateControlBarCheck() does. Unless the
    // enabled state was set too, it is taken from whether a command handler is found.
    if (!OnCmdMsg(id, CmdCode::Update, &ui) || !ui.isEnableChanged())
        ui.Enable(OnCmdMsg(id, CmdCode::HasHandler, nullptr));
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    for (const QPointer<QToolBar>& bar : std::as_const(m_toolBars)) {
        if (!bar)
            continue;
        for (QAction* action : bar->actions())
            updateCommandUi(action);
    }
    updateStatusPanes(*this);
}

void CFrameWnd::SetMenu(CMenu* menu)
{
    // Setting the same menu again must not rebuild the shortcuts. For a different menu the old
    // connections and shortcuts go first; otherwise the old keys would keep running commands, and
    // a key used by both menus would be ambiguous to Qt.
    if (m_menu == menu)
        return;
    if (m_menu)
        disconnect(m_menu, nullptr, this, nullptr);
    // The shortcut that ran the command changing the menu may still be on the stack.
    for (QShortcut* shortcut : std::as_const(m_shortcuts)) {
        shortcut->setEnabled(false);
        deferDelete(shortcut);
    }
    m_shortcuts.clear();
    // The bar is made with the first menu, so that frames without one show none.
    if (auto* bar = qobject_cast<QMenuBar*>(menuWidget()))
        bar->clear();
    m_menu = menu;
    if (!menu)
        return;
    menuBar()->setNativeMenuBar(false);
    menuBar()->addActions(menu->topLevelActions());
    connect(menu, &CMenu::commandTriggered, this, &CFrameWnd::routeCommand);
    connect(menu, &CMenu::popupAboutToShow, this, [this](QMenu* popup) {
        for (QAction* action : popup->actions())
            updateCommandUi(action);
    });
    for (QAction* action : menu->commandActions()) {
        const QKeySequence key = CMenu::shortcutOf(action);
        if (key.isEmpty())
            continue;
        auto* shortcut = new QShortcut(key, this);
        const int id = CMenu::commandId(action);
        connect(shortcut, &QShortcut::activated, this, [this, id] { routeCommand(id); });
        m_shortcuts.append(shortcut);
    }
}

CMenu* CFrameWnd::GetMenu() const
{
    return m_menu;
}

QToolBar* CFrameWnd::createToolBar(const QString& title, const std::vector<int>& commandIds, QToolBar* bar)
{
    if (bar) {
        bar->setWindowTitle(title);
        addToolBar(bar);
    } else {
        bar = addToolBar(title);
    }
    for (const int id : commandIds) {
        if (id == 0) {
            bar->addSeparator();
            continue;
        }
        QAction* action = bar->addAction(QString());
        CMenu::setCommandId(action, id);
        connect(action, &QAction::triggered, this, [this, id] { routeCommand(id); });
    }
    // A bar added to a frame already on screen would otherwise stay hidden.
    bar->show();
    m_toolBars.append(bar);
    return bar;
}

void CFrameWnd::setControlBar(int id, QWidget* bar)
{
    m_controlBars.insert(id, bar);
}

bool CFrameWnd::toggleControlBar(int id)
{
    QWidget* bar = m_controlBars.value(id);
    if (!bar)
        return false;
    // isHidden() reflects the bar's own state even while the frame is off screen. isVisible()
    // would be false for the bar then, and the toggle could only show it.
    bar->setVisible(bar->isHidden());
    return true;
}

void CFrameWnd::updateControlBarCheck(CCmdUI* ui)
{
    QWidget* bar = m_controlBars.value(ui->id());
    if (!bar) {
        ui->ContinueRouting();
        return;
    }
    ui->SetCheck(bar->isHidden() ? 0 : 1);
}

void CFrameWnd::OnClose()
{
    CWinApp* app = CWinApp::instance();
    if (app && app->GetMainWnd() == this) {
        if (!app->SaveAllModified())
            return;
        app->CloseAllDocuments(false);
        DestroyWindow();
        return;
    }
    CDocument* document = GetActiveDocument();
    if (document && !document->CanCloseFrame(this))
        return;
    // A document that deletes itself and is shown only here is closed as a whole, without a direct
    // DestroyWindow() call. If another frame shows it, or it outlives its frames, just this window
    // goes.
    if (document && document->IsAutoDelete() && !document->isShownOutside(this)) {
        document->OnCloseDocument();
        return;
    }
    DestroyWindow();
}

void CFrameWnd::closeEvent(QCloseEvent* event)
{
    m_inCloseEvent = true;
    OnClose();
    m_inCloseEvent = false;
    // After a refusal in OnClose() the flag is still false, so the event is ignored and the window
    // stays open.
    event->setAccepted(m_destroyed);
}

void CFrameWnd::onFocusChanged(QWidget*, QWidget* now)
{
    // The walk up from the focused widget ends at the nearest view of this frame, even if that
    // view is not activated by focus; views further out are not tried. When the focus goes
    // nowhere, the active view is kept.
    for (QWidget* widget = now; widget && widget != this; widget = widget->parentWidget()) {
        CView* view = CView::fromWidget(widget);
        if (view && view->GetParentFrame() == this) {
            if (view->IsActivatedByFocus())
                SetActiveView(view);
            return;
        }
    }
}

} // namespace fw
