#ifndef KVX_UI_DIALOGS_AUTODESIGNCONTROLS_P_H
#define KVX_UI_DIALOGS_AUTODESIGNCONTROLS_P_H

#include <QFont>
#include <QRect>
#include <QString>

class QLabel;
class QWidget;

/// The controls of the auto-design dialog and its pages stand where their templates put them,
/// in dialog units of the window that holds them. Each control is named after its control
/// id, so that it can be found by that number.
namespace AutoDesignControls {

/// Names `widget` after `id` and puts it at `rect` (left, top, width, height in dialog units
/// of its parent). Returns `widget`.
QWidget* placeWidget(QWidget* widget, int id, const QRect& rect);

template <class T> T* place(T* widget, int id, const QRect& rect)
{
    placeWidget(widget, id, rect);
    return widget;
}

/// A hidden warning of `parent` with the text of string `id`, red on a transparent
/// background, wrapped to its width in a font small enough for its height.
QLabel* addWarning(QWidget* parent, int id, const QRect& rect);

/// `font` in pixels, its pixel size lowered (to 8 at the least) until `text`, wrapped at word
/// breaks, fits into `box`.
QFont fittingFont(QFont font, const QString& text, const QSize& box);

} // namespace AutoDesignControls

#endif
