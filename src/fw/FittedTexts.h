#ifndef KVX_FW_FITTEDTEXTS_H
#define KVX_FW_FITTEDTEXTS_H

class QTreeView;
class QWidget;

namespace fw {

/// Makes the texts of the controls placed at fixed rectangles on `form` (and on the plain
/// containers and group boxes inside it) fit: a label, check box, radio button or button
/// whose text is wider than its rectangle grows to the right as far as its text needs and no
/// neighbour or the form's edge stops it; a label that still does not fit wraps at word
/// breaks when the room below it (up to the next control) holds the wrapped lines. A
/// horizontal rule that runs through the text of a label on its row starts after that text.
/// Controls never shrink; it may be called again after texts changed.
void FitControlTexts(QWidget* form);

/// Whether FitColumnWidths() narrows a column wider than its texts, and whether the list
/// then keeps its columns in view by its width or by scrolling them sideways.
enum class ColumnFit { GrowOnly, Exact, ExactScrolling };

/// Gives each visible column of `list` the pixel width that its header text and the texts
/// of its rows need: never less than it has with GrowOnly, just that with Exact, where the
/// list also becomes no narrower than its columns, and with ExactScrolling, where a narrower
/// list scrolls them. The last column keeps stretching when the header stretches it.
void FitColumnWidths(QTreeView* list, ColumnFit fit = ColumnFit::GrowOnly);

} // namespace fw

#endif
