#ifndef KVX_APP_FIRSTWINDOWPLACEMENT_H
#define KVX_APP_FIRSTWINDOWPLACEMENT_H

#include <QMargins>
#include <QSize>

class QWidget;

/// The least frame a window manager puts around a window: borders and a title bar. The frame
/// the platform reports may be larger; before the window is shown it is often not known.
constexpr QMargins leastWindowFrame(4, 30, 4, 4);

/// Shows the main window `window` whose inside is `preferred` large, framed, in the middle of
/// the free area of its screen (the screen less the panels of the desktop); on a screen whose
/// free area cannot hold it with its frame, maximised, so that it fits there whole, and
/// filling that area with the frame the window manager gives it once restored.
void showInFreeArea(QWidget& window, QSize preferred);

#endif
