/*
 * Draws the items of a combo box on backgrounds of their own, looked up by an integer key.
 * AddItem() puts the key into the item data and the colour and text into two maps; DrawItem() goes
 * back from index to key to both maps. The same DrawItem() is passed on for the list items and for
 * the closed field.
 */
#include "ui/controls/CColorComboBox.h"

#include "ui/controls/OwnerDrawCombo_p.h"

#include <QPainter>

CColorComboBox::CColorComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setOwnerDrawnItems(*this, [this](QPainter& painter, const QRect& rect, int index, QStyle::State state) {
        DrawItem(painter, rect, index, state);
    });
}

int CColorComboBox::AddItem(const QString& text, std::int32_t key, ColorRef colour, int position)
{
    // A position equal to count() appends: with three items, 3 is accepted and 4 is refused.
    if (position < 0 || position > count())
        return -1;
    insertItem(position, text, key);
    // Items that share a key also share colour and drawn text, so adding a second one under the
    // key changes how the first is drawn.
    m_colors[key] = colour;
    m_texts[key] = text;
    return position;
}

QString CColorComboBox::GetItemText(std::int32_t key) const
{
    const auto text = m_texts.find(key);
    return text == m_texts.end() ? QString() : text->second;
}

void CColorComboBox::ResetContent()
{
    clear();
    m_colors.clear();
    m_texts.clear();
}

void CColorComboBox::DrawItem(QPainter& painter, const QRect& rect, int index, QStyle::State state) const
{
    // Index -1 and an item whose key is -1 both come out white, whatever colour is stored under
    // -1.
    const std::int32_t key = index == -1 ? -1 : itemData(index).toInt();
    const auto colour = m_colors.find(key);
    const QColor itemColour = key == -1 ? QColor(Qt::white)
                              : colour == m_colors.end() ? QColor(Qt::black)
                                                         : colorFromColorRef(colour->second);
    const QColor highlight = palette().color(QPalette::Highlight);
    const QColor windowText = palette().color(QPalette::WindowText);
    const bool selected = state & QStyle::State_Selected;
    QColor textColour = selected ? invertedColor(windowText) : windowText;
    painter.save();
    painter.fillRect(rect, selected ? highlight : itemColour);
    if (state & QStyle::State_HasFocus)
        drawFocusRect(painter, *this, rect);
    if (index != -1) {
        // Overrides the inverted colour too, so a disabled item has the disabled text colour even
        // while selected.
        if (!(state & QStyle::State_Enabled))
            textColour = palette().color(QPalette::Disabled, QPalette::WindowText);
        const auto text = m_texts.find(key);
        painter.setPen(textColour);
        painter.setFont(font());
        painter.drawText(rect.adjusted(2, 1, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                         text == m_texts.end() ? QString() : text->second);
    }
    painter.restore();
}

void CColorComboBox::paintEvent(QPaintEvent*)
{
    paintOwnerDrawnField(*this, [this](QPainter& painter, const QRect& rect, int index, QStyle::State state) {
        DrawItem(painter, rect, index, state);
    });
}
