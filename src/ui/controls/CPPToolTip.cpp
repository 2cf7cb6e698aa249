// The tooltip's behaviour: tools, the events of its owner, and the timers that show, hide and
// fade the tip.
#include "ui/controls/CPPToolTip.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPalette>

// Runs the tip through the states Hidden, FadingIn, Shown and FadingOut. Events come in through
// HandleParentMessage; OnMouseMove finds the tool under the cursor, ArmTool starts the delay, and
// OnShowTimer shows the tip. OnAutoHideTimer begins the fade-out, and OnFadeOutTimer hides the tip
// and starts a tool that was waiting meanwhile. The show and auto-hide timers fire once, while the
// fade and animation timers repeat until stopped. Create has to come first, since events are
// ignored until it has succeeded.
CPPToolTip::CPPToolTip()
{
    const ColorRef background = colorRefOf(QGuiApplication::palette().color(QPalette::ToolTipBase));
    std::fill(std::begin(m_fillColors), std::end(m_fillColors), background);
    m_frameColour = QGuiApplication::palette().color(QPalette::ToolTipText);
    for (QTimer* timer : {&m_showTimer, &m_autoHideTimer})
        timer->setSingleShot(true);
    connect(&m_showTimer, &QTimer::timeout, this, &CPPToolTip::OnShowTimer);
    connect(&m_autoHideTimer, &QTimer::timeout, this, &CPPToolTip::OnAutoHideTimer);
    connect(&m_fadeInTimer, &QTimer::timeout, this, &CPPToolTip::OnFadeInTimer);
    connect(&m_fadeOutTimer, &QTimer::timeout, this, &CPPToolTip::OnFadeOutTimer);
    connect(&m_animationTimer, &QTimer::timeout, this, &CPPToolTip::OnAnimationTimer);
}

CPPToolTip::~CPPToolTip() = default;

bool CPPToolTip::Create(QWidget* parent)
{
    if (!parent)
        return false;
    // The flags make the tip a window of its own on the desktop, although `parent` still owns it.
    setParent(parent, Qt::ToolTip | Qt::FramelessWindowHint);
    // The tip never takes the focus. Where the screen under it cannot be read, its shadow is
    // painted with alpha over whatever the desktop shows there.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TranslucentBackground);
    // Moves have to arrive without a pressed button, or the link cursor would not follow the
    // mouse.
    setMouseTracking(true);
    ApplyMetricPreset(false);
    m_drawer.SetHotLinkNotify([this](int) { update(); });
    // With `this` as context the connection ends together with the tip.
    connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
        if (state != Qt::ApplicationActive)
            HideNow();
    });
    m_created = true;
    return true;
}

void CPPToolTip::AddToolWindow(QWidget* window)
{
    RegisterTool(window, TipTool());
}

// A window has one tool for each rectangle: registering the same rectangle again replaces the
// tool. The window serves as a bare pointer that ToolUnderCursor calls, so it must outlive its
// entry.
void CPPToolTip::RegisterTool(QWidget* window, const TipTool& tool)
{
    std::vector<TipTool>& tools = m_tools[window];
    for (TipTool& registered : tools) {
        if (registered.rect == tool.rect) {
            registered = tool;
            return;
        }
    }
    tools.push_back(tool);
}

// Zero switches a step off: no automatic hiding, no delay, no fading, no animation. Only the
// animation timer takes the new value at once; the others read it at their next start.
void CPPToolTip::SetTiming(int kind, int milliseconds)
{
    switch (kind) {
    case AutoHideTime:
        m_autoHideTime = milliseconds;
        break;
    case ShowDelay:
        m_showDelay = milliseconds;
        break;
    case FadeInStep:
        m_fadeInStep = milliseconds;
        break;
    case FadeOutStep:
        m_fadeOutStep = milliseconds;
        break;
    case AnimationStep:
        m_animationStep = milliseconds;
        m_animationTimer.stop();
        if (milliseconds != 0 && isVisible())
            m_animationTimer.start(milliseconds);
        break;
    default:
        break;
    }
}

void CPPToolTip::ApplyMetricPreset(bool balloon)
{
    m_metrics = balloon ? std::array<int, MetricCount>{16, 16, 12, 12, 12, 16, 16, 0, 0}
                        : std::array<int, MetricCount>{0, 0, 3, 1, 0, 0, 0, 0, 0};
}

void CPPToolTip::HandleParentMessage(QEvent* event)
{
    if (!m_created)
        return;
    switch (event->type()) {
    case QEvent::MouseMove:
        OnMouseMove(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
        break;
    case QEvent::MouseButtonPress: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        const QPoint global = mouse->globalPosition().toPoint();
        // The click goes to the drawer before the tip hides, because IsMouseOverTip is false for a
        // hidden tip.
        if (mouse->button() == Qt::LeftButton && IsMouseOverTip(global))
            m_drawer.ClickAt(mapFromGlobal(global));
        HideNow();
        break;
    }
    case QEvent::MouseButtonDblClick:
    case QEvent::NonClientAreaMouseButtonPress:
    case QEvent::NonClientAreaMouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride:
    case QEvent::Wheel:
        HideNow();
        break;
    default:
        break;
    }
}

void CPPToolTip::mouseMoveEvent(QMouseEvent* event)
{
    if (!m_drawer.UpdateLinkCursor(event->position().toPoint(), this))
        setCursor(Qt::ArrowCursor);
    HandleParentMessage(event);
}

void CPPToolTip::mousePressEvent(QMouseEvent* event)
{
    HandleParentMessage(event);
}

void CPPToolTip::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_animationStep != 0)
        m_animationTimer.start(m_animationStep);
}

void CPPToolTip::hideEvent(QHideEvent* event)
{
    // A hidden tip has nothing to animate: the program is not woken for it.
    m_animationTimer.stop();
    m_screenUnderTip = QImage();
    QWidget::hideEvent(event);
}

void CPPToolTip::OnMouseMove(const QPoint& global)
{
    // A repeated event for the same point must not count as a move, or it could hide the tip under
    // a resting cursor.
    if (global == m_lastMousePos)
        return;
    m_lastMousePos = global;
    // A tip that follows the mouse may lie under the cursor itself, so it is left to the search
    // for a tool below.
    if (IsMouseOverTip(global) && !(m_currentTool.behaviour & FollowMouse)) {
        if (m_currentTool.behaviour & KeepOverTip)
            RestartAutoHide();
        else
            BeginHide();
        return;
    }
    QWidget* window = nullptr;
    TipTool tool;
    if (!ToolUnderCursor(global, window, tool)) {
        // Coming back to the same tool then arms it afresh instead of counting as a move within
        // it.
        ForgetCurrentTool();
        m_showTimer.stop();
        BeginHide();
        return;
    }
    // Within one tool the flags are asked in this order: follow, keep, rearm. Without any of them
    // a move hides the tip; only rearming goes on to ArmTool.
    if (window == m_currentToolWindow && tool.rect == m_currentTool.rect) {
        if (m_currentTool.behaviour & FollowMouse) {
            RestartAutoHide();
            move(global);
            return;
        }
        if (m_currentTool.behaviour & KeepOnMove) {
            RestartAutoHide();
            return;
        }
        if (!(m_currentTool.behaviour & RearmOnMove)) {
            BeginHide();
            return;
        }
    }
    ArmTool(window, tool);
}

bool CPPToolTip::IsMouseOverTip(const QPoint& global) const
{
    // Within the window, the shape of tip and shadow is the tip.
    return isVisible() && geometry().contains(global) && (mask().isEmpty() || mask().contains(mapFromGlobal(global)));
}

bool CPPToolTip::ToolUnderCursor(const QPoint& global, QWidget*& window, TipTool& tool) const
{
    QWidget* under = QApplication::widgetAt(global);
    if (under == this) {
        // The tip's window lies over the point: the tool windows there are under it.
        under = nullptr;
        for (const auto& [registered, tools] : m_tools) {
            if (registered->isVisible() && registered->rect().contains(registered->mapFromGlobal(global))) {
                under = registered;
                break;
            }
        }
    }
    // The nearest window at the point, or above it, that has tools.
    for (QWidget* candidate = under; candidate; candidate = candidate->parentWidget()) {
        const auto found = m_tools.find(candidate);
        if (found == m_tools.end())
            continue;
        // A disabled window that has tools ends the search, and its parents are not asked.
        if (!candidate->isEnabled())
            return false;
        const std::vector<TipTool>& tools = found->second;
        const QPoint local = candidate->mapFromGlobal(global);
        for (const TipTool& registered : tools) {
            // A window's only tool may leave its rectangle empty and then covers the whole window.
            // Among several tools, the first one registered that contains the point wins.
            if ((tools.size() == 1 && registered.rect.isEmpty()) || registered.rect.contains(local)) {
                window = candidate;
                tool = registered;
                return true;
            }
        }
        return false;
    }
    return false;
}

void CPPToolTip::ArmTool(QWidget* window, const TipTool& tool)
{
    // Cleared before BeginHide: without a fade-out step that call runs straight through
    // OnFadeOutTimer, which would start the tool that waited before.
    m_pendingShow = false;
    if (m_tipState == FadingIn || m_tipState == Shown)
        BeginHide();
    m_armedToolWindow = window;
    m_armedTool = tool;
    // The old tip is still fading out; OnFadeOutTimer takes up the armed tool when it is done.
    if (m_tipState != Hidden) {
        m_pendingShow = true;
        m_pendingDelay = m_showDelay != 0;
    } else if (m_showDelay != 0) {
        // Starting again restarts the delay, so while rearming the tip appears only after the
        // mouse has rested that long.
        m_showTimer.start(m_showDelay);
    } else {
        OnShowTimer();
    }
}

void CPPToolTip::OnShowTimer()
{
    m_showTimer.stop();
    // The mouse went elsewhere without an event reaching the tip: nothing is shown.
    if (QCursor::pos() != m_lastMousePos) {
        BeginHide();
        return;
    }
    if (m_tipState != Hidden)
        return;
    // Set before the tip is prepared and taken back if that fails.
    m_tipState = FadingIn;
    if (!PrepareAndShowTip()) {
        m_tipState = Hidden;
        return;
    }
    if (m_fadeInStep != 0) {
        m_fadeInTimer.start(m_fadeInStep);
        return;
    }
    m_tipState = Shown;
    RestartAutoHide();
}

void CPPToolTip::BeginHide()
{
    if (m_tipState == FadingIn) {
        m_fadeInTimer.stop();
        OnAutoHideTimer();
    } else if (m_tipState == Shown) {
        OnAutoHideTimer();
    }
}

void CPPToolTip::OnAutoHideTimer()
{
    m_showTimer.stop();
    m_fadeInTimer.stop();
    m_autoHideTimer.stop();
    // A fade-out already running goes on from where it is.
    if (m_tipState == FadingOut)
        return;
    m_tipState = FadingOut;
    if (m_fadeOutStep != 0) {
        m_fadeOutTimer.start(m_fadeOutStep);
        return;
    }
    // At 100 OnFadeOutTimer skips its steps and hides the tip at once.
    m_transparency = 100;
    OnFadeOutTimer();
}

void CPPToolTip::HideNow()
{
    // Skips the fade-out. The timers stop even if no tip is visible, which cancels a show still
    // waiting for its delay.
    m_tipState = Hidden;
    for (QTimer* timer : {&m_showTimer, &m_autoHideTimer, &m_fadeInTimer, &m_fadeOutTimer})
        timer->stop();
    if (!isVisible())
        return;
    if (m_currentTool.behaviour & RearmOnMove)
        ForgetCurrentTool();
    hide();
}

void CPPToolTip::RestartAutoHide()
{
    if (m_autoHideTime != 0 && !(m_currentTool.behaviour & NoAutoHide))
        m_autoHideTimer.start(m_autoHideTime);
}

void CPPToolTip::ForgetCurrentTool()
{
    m_currentToolWindow = nullptr;
    m_currentTool.rect = QRect();
}

// Falls by 20 a tick to the tool's own transparency. From 100 to a tool with 30 it goes 80, 60,
// 40, and the fourth tick, at 20, settles on 30.
void CPPToolTip::OnFadeInTimer()
{
    m_transparency = std::max(m_transparency - 20, 0);
    if (m_transparency > m_currentTool.transparency) {
        update();
        return;
    }
    m_transparency = m_currentTool.transparency;
    m_fadeInTimer.stop();
    m_tipState = Shown;
    RestartAutoHide();
    update();
}

// Climbs by 20 a tick: from 0 it passes 20, 40, 60 and 80, and the fifth tick hides the tip.
void CPPToolTip::OnFadeOutTimer()
{
    if (m_transparency < 80) {
        m_transparency += 20;
        update();
        return;
    }
    m_transparency = 100;
    m_fadeOutTimer.stop();
    if (m_currentTool.behaviour & RearmOnMove)
        ForgetCurrentTool();
    hide();
    // Has to come before the waiting tool starts, as OnShowTimer shows nothing unless the state is
    // Hidden.
    m_tipState = Hidden;
    if (!m_pendingShow)
        return;
    m_pendingShow = false;
    if (m_pendingDelay)
        m_showTimer.start(m_showDelay);
    else
        OnShowTimer();
}

void CPPToolTip::OnAnimationTimer()
{
    // The fades repaint the tip by themselves, so the animations advance only while it is fully
    // shown.
    if (isVisible() && m_tipState == Shown && m_drawer.AdvanceAnimations())
        update();
}
