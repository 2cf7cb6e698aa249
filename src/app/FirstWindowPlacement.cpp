#include "app/FirstWindowPlacement.h"

#include <QRect>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include <algorithm>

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
        // then, so the platform is given it here, as the geometry to restore.
        const QRect restored = free.marginsRemoved(frame);
        window.setGeometry(restored);
        if (QWindow* platformWindow = window.windowHandle())
            platformWindow->setGeometry(restored);
        window.showMaximized();
        return;
    }
    window.resize(preferred);
    // A window's position is that of its frame.
    window.move(free.topLeft() + QPoint((free.width() - framed.width()) / 2, (free.height() - framed.height()) / 2));
    window.show();
}
