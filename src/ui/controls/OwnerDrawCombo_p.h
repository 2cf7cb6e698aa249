#ifndef KVX_UI_CONTROLS_OWNERDRAWCOMBO_P_H
#define KVX_UI_CONTROLS_OWNERDRAWCOMBO_P_H

#include <QStyle>

#include <functional>

class QComboBox;
class QPainter;
class QRect;

/// Draws one item of an owner-drawn list: its rectangle, index (-1 for the empty field of a
/// closed list) and state.
using OwnerDrawFunction = std::function<void(QPainter&, const QRect&, int index, QStyle::State state)>;

/// The width that row `index` of an owner-drawn list needs for what it draws.
using OwnerWidthFunction = std::function<int(int index)>;

/// Lets `draw` paint every row of the drop-down list of `combo`. Each row is high enough for
/// a line of the list's font 2 px below its top and 2 px above its bottom, where the drawings
/// put their text, and, given `width`, as wide as it says.
void setOwnerDrawnItems(QComboBox& combo, OwnerDrawFunction draw, OwnerWidthFunction width = {});
/// Paints the closed `combo`: the style's frame and arrow, and in the field the current item
/// by `draw`, selected and focused while the list has the focus.
void paintOwnerDrawnField(QComboBox& combo, const OwnerDrawFunction& draw);
/// The style's focus rectangle of `widget` over `rect`.
void drawFocusRect(QPainter& painter, const QWidget& widget, const QRect& rect);

#endif
