#include "ui/controls/OwnerDrawCombo_p.h"

#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QStyledItemDelegate>

namespace {

class OwnerDrawDelegate : public QStyledItemDelegate {
public:
    OwnerDrawDelegate(QObject* parent, OwnerDrawFunction draw)
        : QStyledItemDelegate(parent)
        , m_draw(std::move(draw))
    {
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        m_draw(*painter, option.rect, index.row(), option.state);
    }

private:
    OwnerDrawFunction m_draw;
};

} // namespace

void setOwnerDrawnItems(QComboBox& combo, OwnerDrawFunction draw)
{
    combo.setItemDelegate(new OwnerDrawDelegate(&combo, std::move(draw)));
}

void paintOwnerDrawnField(QComboBox& combo, const OwnerDrawFunction& draw)
{
    QStylePainter painter(&combo);
    QStyleOptionComboBox option;
    option.initFrom(&combo);
    option.editable = false;
    option.frame = true;
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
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
    focus.rect = rect;
    widget.style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, &widget);
}
