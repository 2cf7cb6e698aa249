/*
 * Fills, draws and sizes a combo box whose entries carry a colour swatch before the name. Each
 * entry's item data holds a cable type's address, and GetCablesType is the one place that turns it
 * back into a pointer. DrawItem paints both the list's entries and the closed field. nameStart
 * fixes where the name begins, and textRoom and fieldWidthFor derive their widths from the same
 * proportion, so a change to it must reach all three.
 */
#include "ui/controls/CCableTypesCB.h"

#include "model/CJBSCablesTypes.h"
#include "ui/controls/ColorRef.h"
#include "ui/controls/OwnerDrawCombo_p.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <QStyleOptionComboBox>

#include <algorithm>

namespace {

/// The width, in average characters, below which the box does not shrink.
constexpr int leastCharacters = 12;

/// The left edge of the name in an item `width` wide, past the swatch's place.
int nameStart(int width)
{
    // An item 160 pixels wide starts its name at 2 + 20 = 22.
    return 2 + width / 8;
}

/// Draws `text` from `x` with its top at `top`; a tab moves on to the next multiple of
/// CCableTypesCB::TabStop counted from the painter's x = 0.
void drawTabbedText(QPainter& painter, int x, int top, const QString& text)
{
    const QFontMetrics metrics(painter.font());
    const QStringList parts = text.split(QLatin1Char('\t'));
    for (int part = 0; part < parts.size(); ++part) {
        // Text already standing on a stop still moves on: x = 49 goes to 50, and x = 50 goes to
        // 100.
        if (part > 0)
            x = (x / CCableTypesCB::TabStop + 1) * CCableTypesCB::TabStop;
        painter.drawText(x, top + metrics.ascent(), parts[part]);
        x += metrics.horizontalAdvance(parts[part]);
    }
}

} // namespace

CCableTypesCB::CCableTypesCB(QWidget* parent)
    : ElidingComboBox(leastCharacters, parent)
{
    setOwnerDrawnItems(
        *this,
        [this](QPainter& painter, const QRect& rect, int index, QStyle::State state) {
            DrawItem(painter, rect, index, state);
        },
        [this](int index) { return fieldWidthFor(index); });
}

void CCableTypesCB::FillCablesTypes(const CJBSCablesTypes* types)
{
    std::vector<CJBSCablesType*> listed;
    // A null container ends the loop at once, which leaves just the empty entry.
    for (int index = 0; types && index < types->GetCount(); ++index)
        listed.push_back(types->GetAt(index));
    FillCablesTypes(listed);
}

void CCableTypesCB::FillCablesTypes(const std::vector<CJBSCablesType*>& types)
{
    clear();
    addItem(QString(), QVariant::fromValue(quintptr(0)));
    // Only addresses are stored, so the types must outlive the entries; refill the box before they
    // are destroyed.
    for (CJBSCablesType* type : types)
        addItem(type ? type->GetName() : QString(), QVariant::fromValue(reinterpret_cast<quintptr>(type)));
    // QComboBox selects the first entry added to an empty box, so the selection is taken back
    // here.
    setCurrentIndex(-1);
}

CJBSCablesType* CCableTypesCB::GetCablesType(int index) const
{
    if (index <= 0 || index >= count())
        return nullptr;
    return reinterpret_cast<CJBSCablesType*>(itemData(index).value<quintptr>());
}

CJBSCablesType* CCableTypesCB::GetSelectedCablesType() const
{
    return GetCablesType(currentIndex());
}

void CCableTypesCB::SelectCablesType(const CJBSCablesType* type)
{
    // The search starts past the empty entry, and a null type skips it altogether.
    for (int index = 1; type && index < count(); ++index) {
        const CJBSCablesType* listed = GetCablesType(index);
        // The id comparison finds the entry when the caller holds another object for the same
        // record. Requiring a valid id keeps types without one from matching each other.
        if (listed == type || (listed && type->GetId().IsValid() && listed->GetId().IsEqual(type->GetId()))) {
            setCurrentIndex(index);
            return;
        }
    }
    setCurrentIndex(count() > 0 ? 0 : -1);
}

void CCableTypesCB::DrawItem(QPainter& painter, const QRect& rect, int index, QStyle::State state) const
{
    const bool selected = state & QStyle::State_Selected;
    const QColor text = palette().color(QPalette::Text);
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, palette().color(selected ? QPalette::Highlight : QPalette::Base));
    if (state & QStyle::State_HasFocus)
        drawFocusRect(painter, *this, rect);
    // The closed field with nothing selected needs only its background and focus frame. The
    // painter is restored on this path too, which undoes the clipping.
    if (index == -1) {
        painter.restore();
        return;
    }

    // At a width of 160 this is 20, so the swatch below runs from left + 2 to left + 19, 18 pixels
    // wide.
    const int swatchWidth = nameStart(rect.width()) - 2;
    QColor textColour = selected ? invertedColor(text) : text;
    QColor swatchColour = Qt::black;
    if (!(state & QStyle::State_Enabled)) {
        textColour = palette().color(QPalette::Disabled, QPalette::Text);
        swatchColour = textColour;
    } else if (const CJBSCablesType* type = GetCablesType(index)) {
        swatchColour = colorFromColorRef(type->GetColor());
    }
    painter.setPen(textColour);
    const int nameLeft = rect.left() + nameStart(rect.width());
    QString name = itemText(index);
    // A name with tabs is left whole, because eliding measures plain text and does not know the
    // tab stops used in drawing.
    if (!name.contains(QLatin1Char('\t')))
        name = QFontMetrics(painter.font()).elidedText(name, Qt::ElideRight, rect.right() + 1 - nameLeft);
    drawTabbedText(painter, nameLeft, rect.top() + 2, name);

    // The entry shrunk by 2 pixels on every side, ending at the swatch's width.
    const QRect swatch(QPoint(rect.left() + 2, rect.top() + 2), QPoint(rect.left() + swatchWidth - 1, rect.bottom() - 2));
    // A very narrow or low item makes the swatch rectangle invalid, and nothing is drawn for it.
    if (index > 0 && swatch.isValid()) {
        painter.fillRect(swatch, swatchColour);
        painter.setPen(Qt::black);
        painter.setBrush(Qt::NoBrush);
        // A one-pixel outline reaches one pixel past the rectangle's width and height, so the
        // shrinking keeps the frame on the swatch.
        painter.drawRect(swatch.adjusted(0, 0, -1, -1));
    }
    painter.restore();
}

int CCableTypesCB::textRoom() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const int field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this).width();
    // What remains for the name once the swatch's share of the edit field is taken off.
    return field - nameStart(field);
}

int CCableTypesCB::fieldWidthFor(int item) const
{
    // The name takes seven eighths of the item, less the 2 px before the swatch.
    const int name = fontMetrics().horizontalAdvance(itemText(item)) + 2;
    // Adding 6 rounds the division up. With a name value of 70 the result is 566 / 7 + 1 = 81;
    // nameStart(81) is 12, which leaves 69 pixels for the 68 of text.
    return (name * 8 + 6) / 7 + 1;
}

void CCableTypesCB::showPopup()
{
    // The base class opens the list first, so that the widths read below are those of the shown
    // popup.
    ElidingComboBox::showPopup();
    // The list takes the width of the combo box's texts; the swatches want more.
    QWidget* popup = view()->window();
    int widest = 0;
    for (int item = 0; item < count(); ++item)
        widest = std::max(widest, fieldWidthFor(item));
    // The popup grows by the difference alone, which keeps the room its frame and scroll bar take;
    // it is never narrowed.
    const int missing = widest - view()->viewport()->width();
    if (missing > 0)
        popup->resize(popup->width() + missing, popup->height());
}

void CCableTypesCB::paintEvent(QPaintEvent*)
{
    paintOwnerDrawnField(*this, [this](QPainter& painter, const QRect& rect, int index, QStyle::State state) {
        DrawItem(painter, rect, index, state);
    });
}
