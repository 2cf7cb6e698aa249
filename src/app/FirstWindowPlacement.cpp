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
        window.showMaximized();
        return;
    }
    window.resize(preferred);
    // A window's position is that of its frame.
    window.move(free.topLeft() + QPoint((free.width() - framed.width()) / 2, (free.height() - framed.height()) / 2));
    window.show();
}
