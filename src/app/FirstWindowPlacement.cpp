#include "app/FirstWindowPlacement.h"

#include <QEvent>
#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

/// Fits the window, once it is first restored from maximised, into the free area of its
/// screen with the frame the window manager really gives it: the geometry to restore was
/// reckoned before the window was shown, with the least frame, and a window manager's frame
/// differs from it. The frame the restored window has is known only as its place and size
/// arrive; each that leaves the window off the free area places it again, a few times at
/// most (a window manager may keep a geometry of its own). Done once the window fits.
class RestoredFrameFit : public QObject {
public:
    explicit RestoredFrameFit(QWidget& window)
        : QObject(&window)
        , m_window(window)
    {
        window.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_window)
            return false;
        switch (event->type()) {
        case QEvent::WindowStateChange:
            // Its place and size follow: the window manager gives them after the state.
            m_restored = m_restored || !(m_window.windowState() & unrestored);
            break;
        case QEvent::Move:
        case QEvent::Resize:
            if (m_restored && !(m_window.windowState() & unrestored))
                fit();
            break;
        default:
            break;
        }
        return false;
    }

private:
    static constexpr Qt::WindowStates unrestored = Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen;
    static constexpr int mostPlacings = 4;

    void fit()
    {
        const QWindow* platformWindow = m_window.windowHandle();
        if (!platformWindow || !m_window.screen())
            return;
        const QRect inside = m_window.screen()->availableGeometry().marginsRemoved(platformWindow->frameMargins());
        if (m_window.geometry() == inside || m_placings == mostPlacings) {
            m_window.removeEventFilter(this);
            deleteLater();
            return;
        }
        ++m_placings;
        m_window.setGeometry(inside);
    }

    QWidget& m_window;
    bool m_restored = false;
    int m_placings = 0;
};

} // namespace

void showInFreeArea(QWidget& window, QSize preferred)
{
    // The platform's window, made now, tells the frame it knows of.
    window.winId();
    const QMargins known = window.windowHandle() ? window.windowHandle()->frameMargins() : QMargins();
    const QMargins frame(std::max(known.left(), leastWindowFrame.left()), std::max(known.top(), leastWindowFrame.top()),
                         std::max(known.right(), leastWindowFrame.right()),
                         std::max(known.bottom(), leastWindowFrame.bottom()));
    const QRect free = window.screen()->availableGeometry();
    const QSize framed = preferred.grownBy(frame);
    if (framed.width() > free.width() || framed.height() > free.height()) {
        // Restored, the window takes the free area whole with its frame, not its own size.
        // A hidden window hands its geometry to the platform only as it shows, maximised by
        // then, so the platform is given it here, as the geometry to restore; the frame the
        // window gets fits it once restored.
        const QRect restored = free.marginsRemoved(frame);
        window.setGeometry(restored);
        if (QWindow* platformWindow = window.windowHandle())
            platformWindow->setGeometry(restored);
        new RestoredFrameFit(window);
        window.showMaximized();
        return;
    }
    window.resize(preferred);
    // A window's position is that of its frame.
    window.move(free.topLeft() + QPoint((free.width() - framed.width()) / 2, (free.height() - framed.height()) / 2));
    window.show();
}
