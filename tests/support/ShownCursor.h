#ifndef KVX_TESTS_SUPPORT_SHOWNCURSOR_H
#define KVX_TESTS_SUPPORT_SHOWNCURSOR_H

#include <QImage>

/// The picture of the cursor that the X display of $DISPLAY shows, asked on a connection of
/// its own; null when there is no display to ask.
QImage shownCursor();

#endif
