#ifndef KVX_TESTS_APP_WINDOWDROPS_H
#define KVX_TESTS_APP_WINDOWDROPS_H

class QMimeData;
class QWidget;

/// Drops on a window, as the window system hands a drag to the first widget from the one
/// under the mouse up that takes drops.
namespace WindowDrops {

/// Drags `data` onto `widget` and drops it there; whether the drop was taken.
bool dragAndDrop(QWidget* widget, QMimeData& data);

} // namespace WindowDrops

#endif
