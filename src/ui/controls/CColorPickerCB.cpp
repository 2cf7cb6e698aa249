/*
 * Offers a table of colours as bars without names. InitColors() stores each colour as item data,
 * and selecting, reading and drawing all go back to that data. Selection is made by colour value,
 * so the list must be filled before SelectColor() can find anything.
 */
#include "ui/controls/CColorPickerCB.h"

#include "ui/controls/NamedColorTable.h"
#include "ui/controls/OwnerDrawCombo_p.h"

#include <QPainter>

CColorPickerCB::CColorPickerCB(QWidget* parent)
    : QComboBox(parent)
{
    setOwnerDrawnItems(*this, [this](QPainter& painter, const QRect& rect, int index, QStyle::State state) {
        DrawItem(painter, rect, index, state);
    });
}

void CColorPickerCB::InitColors()
{
    clear();
    for (const NamedColor& entry : NamedColorTable())
        addItem(QString(), entry.colour);
}

void CColorPickerCB::SelectColor(ColorRef colour)
{
    for (int index = 0; index < count(); ++index) {
        // If the table lists a colour twice, the first entry is the one selected.
        if (itemData(index).toUInt() == colour) {
            setCurrentIndex(index);
            return;
        }
    }
}

void CColorPickerCB::SelectNone()
{
    setCurrentIndex(-1);
}

ColorRef CColorPickerCB::GetSelectedColor() const
{
    // Black is 0 as well, so the result alone does not tell a selected black from no selection.
    return currentIndex() == -1 ? 0 : itemData(currentIndex()).toUInt();
}

void CColorPickerCB::DrawItem(QPainter& painter, const QRect& rect, int index, QStyle::State state) const
{
    const bool selected = state & QStyle::State_Selected;
    painter.save();
    painter.fillRect(rect, palette().color(selected ? QPalette::Highlight : QPalette::Base));
    if (state & QStyle::State_HasFocus)
        drawFocusRect(painter, *this, rect);
    if (index != -1) {
        const QColor bar = state & QStyle::State_Enabled ? colorFromColorRef(itemData(index).toUInt())
                                                         : palette().color(QPalette::Disabled, QPalette::Text);
        // In a 100 x 16 item at the origin the bar is 98 x 12 at (2, 2), reaching the right edge.
        const QRect barRect = rect.adjusted(2, 2, 0, -2);
        painter.fillRect(barRect, bar);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // drawRect() with a one-pixel pen covers one pixel more than the rectangle's size each
        // way; taking 1 off keeps the frame on the bar's own edge.
        painter.drawRect(barRect.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

void CColorPickerCB::mousePressEvent(QMouseEvent* event)
{
    if (!hasFocus())
        setFocus(Qt::MouseFocusReason);
    QComboBox::mousePressEvent(event);
}

void CColorPickerCB::paintEvent(QPaintEvent*)
{
    paintOwnerDrawnField(*this, [this](QPainter& painter, const QRect& rect, int index, QStyle::State state) {
        DrawItem(painter, rect, index, state);
    });
}
