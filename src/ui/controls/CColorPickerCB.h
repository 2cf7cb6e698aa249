#ifndef KVX_UI_CONTROLS_CCOLORPICKERCB_H
#define KVX_UI_CONTROLS_CCOLORPICKERCB_H

#include "ui/controls/ColorRef.h"

#include <QComboBox>
#include <QStyle>

class QPainter;

/// A drop-down list of colour bars for picking one of the named colours; the names are not
/// shown. Every item has an empty text and its colour as item data.
class CColorPickerCB : public QComboBox {
    Q_OBJECT
public:
    explicit CColorPickerCB(QWidget* parent = nullptr);

    /// Empties the list and adds one item per named colour, in table order.
    void InitColors();
    /// Selects the first item of `colour`; a colour not listed leaves the selection as it was.
    void SelectColor(ColorRef colour);
    /// Selects no item, as for a stored colour that the list does not hold.
    void SelectNone();
    /// The colour of the selected item; 0 (black) when nothing is selected.
    ColorRef GetSelectedColor() const;

    /// Draws item `index` into `rect`: the window colour, or the highlight colour for a
    /// selected item, and on it a black-framed bar of the item's colour (grey when disabled)
    /// inset by 2 pixels on the left, top and bottom.
    void DrawItem(QPainter& painter, const QRect& rect, int index, QStyle::State state) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

#endif
