/*
 * Lets a caller's function draw the items of a combo box, in the open list and in the closed
 * field. The list goes through a delegate installed on the combo; the closed field is drawn only
 * when paintOwnerDrawnField is called, as the delegate has no part in it. Both paths pass the same
 * arguments, so one function can serve both.
 */
#include "ui/controls/OwnerDrawCombo_p.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(QObject* parent, OwnerDrawFunction draw, OwnerWidthFunction width)
        : QStyledItemDelegate(parent)
        , m_draw(std::move(draw))
        , m_width(std::move(width))
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // The base class is not called, so background, selection and focus are left to `m_draw` as
        // well, which must not be empty.
        m_draw(*painter, option.rect, index.row(), option.state);
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QSize size = QStyledItemDelegate::sizeHint(option, index);
        // With a font 16 px high the row gets at least 20; a taller hint from the base class is
        // kept.
        size.setHeight(std::max(size.height(), QFontMetrics(option.font).height() + 4));
        // Calling an empty std::function would throw, so without one the base class's width stays.
        if (m_width)
            size.setWidth(m_width(index.row()));
        return size;
    }

private:
    OwnerDrawFunction m_draw;
    OwnerWidthFunction m_width;
};

} // namespace

void setOwnerDrawnItems(QComboBox& combo, OwnerDrawFunction draw, OwnerWidthFunction width)
{
    // The combo is the delegate's parent, so the delegate may live as long as the combo, and
    // whatever the functions capture must last as long.
    combo.setItemDelegate(new OwnerDrawDelegate(&combo, std::move(draw), std::move(width)));
}

void paintOwnerDrawnField(QComboBox& combo, const OwnerDrawFunction& draw)
{
    QStylePainter painter(&combo);
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = false;
    option.frame = true;
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    // Uses the option the frame was drawn with, so the field matches that frame.
    const QRect field = combo.style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &combo);
    QStyle::State state = combo.isEnabled() ? QStyle::State_Enabled : QStyle::State_None;
    if (combo.hasFocus())
        state |= QStyle::State_Selected | QStyle::State_HasFocus;
    draw(painter, field, combo.currentIndex(), state);
}

void drawFocusRect(QPainter& painter, const QWidget& widget, const QRect& rect)
{
    QStyleOptionFocusRect focus;
    focus.initFrom(&widget);
    // Set after initFrom, which fills in the whole rectangle of the widget.
    focus.rect = rect;
    widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, &widget);
}
