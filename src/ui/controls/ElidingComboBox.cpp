/*
 * Makes a combo box ask for the width of its longest item and shorten the chosen text when it gets
 * less. sizeHint() measures the items with fieldWidthFor(), while painting and the tooltip both
 * measure against textRoom(). A change of the text, items, size, font or style refreshes the
 * tooltip, and a change of the items also tells the layout that the size hint may differ.
 */
#include "ui/controls/ElidingComboBox.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QStyleOptionComboBox>
#include <QStylePainter>

#include <algorithm>

ElidingComboBox::ElidingComboBox(int minimumCharacters, QWidget* parent)
    : QComboBox(parent)
{
    // The least size follows the minimum length; sizeHint() follows the items.
    setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    setMinimumContentsLength(minimumCharacters);
    connect(this, &QComboBox::currentTextChanged, this, &ElidingComboBox::updateToolTip);
    const auto itemsChanged = [this] {
        updateGeometry();
        updateToolTip();
    };
    // These connections belong to the model the box has during construction and do not pass to one
    // set later.
    connect(model(), &QAbstractItemModel::rowsInserted, this, itemsChanged);
    connect(model(), &QAbstractItemModel::rowsRemoved, this, itemsChanged);
    connect(model(), &QAbstractItemModel::dataChanged, this, itemsChanged);
    connect(model(), &QAbstractItemModel::modelReset, this, itemsChanged);
}

QSize ElidingComboBox::sizeHint() const
{
    int widest = 0;
    for (int item = 0; item < count(); ++item)
        widest = std::max(widest, fieldWidthFor(item));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style adds its frame and arrow to the width of the contents, so the result is the width
    // of the whole control.
    const QSize whole = style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, fontMetrics().height()), this);
    QSize hint = QComboBox::sizeHint();
    // The base hint remains the lower bound: with a base of 90 and a longest item needing 140 the
    // hint is 140, with short items it stays 90.
    hint.setWidth(std::max(hint.width(), whole.width()));
    return hint;
}

int ElidingComboBox::textRoom() const
{
    QStyleOptionComboBox option;
    initStyleOption(&option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The style draws the text a pixel inside each side of the field, after the item's icon.
    int room = field.width() - 2;
    // fieldWidthFor() adds the same 4 and 2 pixels that are taken off here. Both must change
    // together, or an item given its full width would still be cut.
    if (!option.currentIcon.isNull())
        room -= option.iconSize.width() + 4;
    return room;
}

int ElidingComboBox::fieldWidthFor(int item) const
{
    const int icon = itemIcon(item).isNull() ? 0 : iconSize().width() + 4;
    // The style draws the text a pixel inside each side of the field.
    return fontMetrics().horizontalAdvance(itemText(item)) + icon + 2;
}

void ElidingComboBox::updateToolTip()
{
    const QString text = currentText();
    // An empty tooltip shows nothing, so a text that fits also clears the tooltip left by a longer
    // one.
    setToolTip(fontMetrics().horizontalAdvance(text) > textRoom() ? text : QString());
}

void ElidingComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    painter.setPen(palette().color(QPalette::Text));
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Only the style option gets the shortened text; currentText() stays whole for the tooltip and
    // for callers.
    option.currentText = fontMetrics().elidedText(option.currentText, Qt::ElideRight, textRoom());
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}

void ElidingComboBox::resizeEvent(QResizeEvent* event)
{
    QComboBox::resizeEvent(event);
    updateToolTip();
}

void ElidingComboBox::changeEvent(QEvent* event)
{
    QComboBox::changeEvent(event);
    // A new font changes the width of the text and a new style the room for it, so either can
    // change whether the text fits.
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        updateToolTip();
}
