#ifndef KVX_UI_CONTROLS_CPPTOOLTIP_H
#define KVX_UI_CONTROLS_CPPTOOLTIP_H

#include "ui/controls/CPPHtmlDrawer.h"
#include "ui/controls/TipTool.h"

#include <QImage>
#include <QPointer>
#include <QRegion>
#include <QTimer>
#include <QWidget>

#include <array>
#include <functional>
#include <map>
#include <vector>

/// Where PlaceTip() puts a tip: the placement code used, the arrow point in the window (the
/// window's top-left corner is the mouse point less it) and the window's size.
struct TipPlacement {
    int code = 0;
    QPoint arrow;
    QSize window;
};

/// A popup that shows the tip of the tool under the mouse: HTML markup (CPPHtmlDrawer) on a
/// background effect, in a body with optional elliptic corners and an arrow towards the
/// mouse, framed, over a soft shadow that darkens what the screen showed there (painted with
/// alpha where the screen cannot be read). The owner registers its tools,
/// forwards its mouse events and is asked for the text just before a tip shows.
///
/// A tip shows after the show delay once the mouse rests over a tool, hides after the
/// auto-hide time, on a click, key or wheel event of the owner, or when the application is
/// deactivated; fading in and out takes steps of 20 % when its timings are set.
class CPPToolTip : public QWidget {
    Q_OBJECT
public:
    /// Behaviour flags of a tool.
    enum Behaviour {
        RearmOnMove = 0x01, ///< a move over the shown tool hides the tip and shows it again after the delay
        FollowMouse = 0x02, ///< a move over the shown tool moves the tip's corner to the mouse
        KeepOnMove = 0x04, ///< a move over the shown tool only restarts the auto-hide time
        KeepOverTip = 0x08, ///< a move over the tip keeps it
        NoAutoHide = 0x10,
    };
    /// The kinds of SetTiming().
    enum Timing { AutoHideTime = 2, ShowDelay = 3, FadeInStep = 4, FadeOutStep = 5, AnimationStep = 6 };
    /// The indexes of the metrics.
    enum Metric { CornerWidth, CornerHeight, MarginX, MarginY, ArrowWidth, ArrowHeight, ArrowOffset, MetricCount = 9 };
    /// Tip states.
    enum State { Hidden, FadingIn, Shown, FadingOut };
    /// Asked just before a tip shows, with the tool's window, the mouse point (screen
    /// coordinates) and the tool: the owner may set the text, change the tool and move the
    /// point at which the tip is placed.
    using DisplayNotify = std::function<void(QWidget* window, QPoint& point, TipTool& tool)>;

    CPPToolTip();
    ~CPPToolTip() override;

    /// Makes the tip a window owned by `parent`, with the plain metrics. False when there is
    /// no parent; a tooltip not created ignores events.
    bool Create(QWidget* parent);
    /// Registers `window` as one tool covering it, with an empty text and every field 0.
    void AddToolWindow(QWidget* window);
    /// Adds `tool` to the tools of `window`, in place of one of that window with an equal
    /// rectangle.
    void RegisterTool(QWidget* window, const TipTool& tool);
    void EnableParentNotify(DisplayNotify notify) { m_notify = std::move(notify); }
    /// The behaviour of tools that set none.
    void SetDefaultToolFlags(int flags) { m_defaultBehaviour = flags; }
    /// An event of the owner: mouse moves arm, move or hide the tip; button presses (a left
    /// one over the tip follows the link there), double clicks, keys and the wheel hide it.
    void HandleParentMessage(QEvent* event);
    /// Sets the time of `kind` in milliseconds; an animation step of 0 stops the animation.
    /// The animation ticks only while the tip is shown.
    void SetTiming(int kind, int milliseconds);
    /// The balloon metrics (elliptic corners 16 x 16, margins 12, an arrow 12 wide and 16
    /// deep, 16 from the corner) or the plain ones (margins 3 and 1, no corners, no arrow).
    void ApplyMetricPreset(bool balloon);

    /// Places a body of `body` for the mouse at `mouse` with placement code `code` (the high
    /// part the side with the arrow: 0 top, 16 bottom, 32 left, 48 right; the low part the
    /// arrow's place on it: 0 first part, 1 second part, 2 middle), changing the code to keep
    /// the window on `screen`.
    static TipPlacement PlaceTip(int code, const QPoint& mouse, const QSize& body, const QRect& screen,
                                 int arrowHeight, int arrowOffset);
    /// The shape of a tip: the body with its elliptic corners, less the arrow's band on the
    /// arrow's side, and the arrow.
    static QRegion BuildTipRegion(int code, const QPoint& arrow, const QSize& window,
                                  const std::array<int, MetricCount>& metrics);

    int GetTipState() const { return m_tipState; }
    /// The transparency of the tip as painted now, 0 .. 100.
    int GetTransparency() const { return m_transparency; }
    /// The tool whose tip was shown last, and its window (null when forgotten).
    const TipTool& GetCurrentTool() const { return m_currentTool; }
    QWidget* GetCurrentToolWindow() const { return m_currentToolWindow; }
    const std::array<int, MetricCount>& GetMetrics() const { return m_metrics; }
    /// The tip as it is painted with transparency `transparency`.
    QImage ComposeTip(int transparency) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void OnMouseMove(const QPoint& global);
    bool IsMouseOverTip(const QPoint& global) const;
    bool ToolUnderCursor(const QPoint& global, QWidget*& window, TipTool& tool) const;
    void ArmTool(QWidget* window, const TipTool& tool);
    bool PrepareAndShowTip();
    void PaintBackground(const TipTool& tool);
    void BeginHide();
    void HideNow();
    void RestartAutoHide();
    void ForgetCurrentTool();
    void OnShowTimer();
    void OnAutoHideTimer();
    void OnFadeInTimer();
    void OnFadeOutTimer();
    void OnAnimationTimer();

    mutable CPPHtmlDrawer m_drawer;
    bool m_created = false;
    DisplayNotify m_notify;
    QPoint m_lastMousePos;
    QPointer<QWidget> m_currentToolWindow;
    TipTool m_currentTool;
    bool m_pendingDelay = false;
    bool m_pendingShow = false;
    QPointer<QWidget> m_armedToolWindow;
    TipTool m_armedTool;
    QRect m_textRect;
    QRect m_bodyRect;
    int m_placement = 16;
    int m_transparency = 0;
    int m_tipState = Hidden;
    ColorRef m_fillColors[3];
    QRegion m_tipRegion;
    QColor m_frameColour;
    QSize m_frameSize{1, 1};
    bool m_shadowSoft = true;
    QPoint m_shadowOffset{6, 6};
    QSize m_shadowBlur{7, 7};
    int m_shadowDepth = 50;
    QImage m_background;
    /// What the screen showed where the shown tip is, read before it showed; null where the
    /// window system does not let the screen be read.
    QImage m_screenUnderTip;
    int m_autoHideTime = 5000;
    int m_showDelay = 500;
    int m_fadeInStep = 0;
    int m_fadeOutStep = 0;
    int m_animationStep = 100;
    int m_defaultBehaviour = 0;
    int m_defaultEffect = 0;
    int m_defaultPlacement = 16;
    int m_defaultGranularity = 0;
    int m_defaultTransparency = 0;
    std::array<int, MetricCount> m_metrics{};
    std::map<QWidget*, std::vector<TipTool>> m_tools;
    // Children of the tip, so that they are found among the program's objects.
    QTimer m_showTimer{this};
    QTimer m_autoHideTimer{this};
    QTimer m_fadeInTimer{this};
    QTimer m_fadeOutTimer{this};
    QTimer m_animationTimer{this};
};

#endif
