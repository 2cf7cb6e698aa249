/*
 * Turns a combo box into a multiple-choice list: each item's tick lives in the model as 0 or 1
 * under Qt::CheckStateRole, and the closed box shows a text built from those ticks. An event
 * filter on the open list takes clicks and keys before the combo box can act on them, and its
 * toggles end in SetItemChecked(). That call marks the cached text stale through m_bTextValid, and
 * BuildDisplayText() rebuilds it at the next read or paint. The owner's objects sit apart from the
 * model, in a map keyed by index.
 */
#include "ui/controls/CCheckComboBox.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include <algorithm>

namespace {

/// Joins the texts of the ticked items. Linux has no user list separator setting, so the
/// separator is always the semicolon, followed by one space.
const QString separator = QStringLiteral("; ");

/// Items of the open list: a check box, then one space and the text.
class CheckItemDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        QStyledItemDelegate::initStyleOption(option, index);
        option->features |= QStyleOptionViewItem::HasCheckIndicator;
        // The stored 1 would mean Qt::PartiallyChecked if it were used as a Qt::CheckState
        // directly, so any non-zero value is mapped to Qt::Checked.
        option->checkState = index.data(Qt::CheckStateRole).toInt() ? Qt::Checked : Qt::Unchecked;
        option->text = QLatin1Char(' ') + option->text;
    }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        const QFontMetrics metrics(option.font);
        // The base width already counts the check box and the leading space, since it is measured
        // through initStyleOption(); only the height is replaced.
        return {QStyledItemDelegate::sizeHint(option, index).width(), metrics.height() + metrics.leading() + 2};
    }
};

} // namespace

CCheckComboBox::CCheckComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setItemDelegate(new CheckItemDelegate(this));
    // Keys arrive at the view and mouse events at its viewport, so both are watched. The filter
    // installed last runs first, hence ahead of the combo box's own filter on its list.
    view()->installEventFilter(this);
    view()->viewport()->installEventFilter(this);
}

void CCheckComboBox::InsertItem(int index, const QString& text, void* object)
{
    insertItem(index, text);
    // insertItem() limits the index to the list, and the clamp finds the same row afterwards:
    // index 10 in a list of three lands at 3, and with count() now 4 the clamp gives 3 too. The
    // cached text can stay as it is, because an unticked item adds nothing to it.
    setItemData(std::clamp(index, 0, count() - 1), 0, Qt::CheckStateRole);
    m_mapItemObjects[index] = object;
    setEnabled(true);
}

void CCheckComboBox::ResetContent()
{
    m_mapItemObjects.clear();
    m_strText.clear();
    update();
    setEnabled(false);
}

// Emits no signal: checksChanged() comes only from toggle() and from the right click in
// eventFilter(), so an owner can set ticks in code without being called back.
int CCheckComboBox::SetItemChecked(int index, bool ticked)
{
    if (index < 0 || index >= count())
        return -1;
    setItemData(index, ticked ? 1 : 0, Qt::CheckStateRole);
    m_bTextValid = false;
    update();
    return 0;
}

unsigned CCheckComboBox::IsItemChecked(int index) const
{
    // An index without an item yields an invalid variant, which reads as 0, that is, not ticked.
    return itemData(index, Qt::CheckStateRole).toUInt();
}

void CCheckComboBox::SetCheckAll(bool ticked)
{
    for (int index = 0; index < count(); ++index)
        SetItemChecked(index, ticked);
}

void* CCheckComboBox::GetItemObject(int index) const
{
    const auto found = m_mapItemObjects.find(index);
    return found == m_mapItemObjects.end() ? nullptr : found->second;
}

void CCheckComboBox::ClearState()
{
    m_bTextValid = false;
}

QString CCheckComboBox::GetWindowText()
{
    BuildDisplayText();
    return m_strText;
}

int CCheckComboBox::GetWindowText(char16_t* buffer, int size)
{
    BuildDisplayText();
    if (!buffer || size <= 0)
        return 0;
    // One place is kept for the terminating zero. With the text "A; B" and size 3, "A;" and the
    // zero are written and 4 is returned, so a result of `size` or more tells the caller that the
    // text was cut.
    const int copied = std::min<int>(size - 1, m_strText.size());
    std::copy_n(m_strText.utf16(), copied, buffer);
    buffer[copied] = 0;
    return m_strText.size();
}

int CCheckComboBox::GetWindowTextLength()
{
    BuildDisplayText();
    return m_strText.size();
}

void CCheckComboBox::BuildDisplayText()
{
    if (m_bTextValid)
        return;
    QString text;
    for (int index = 0; index < count(); ++index) {
        if (!IsItemChecked(index))
            continue;
        if (!text.isEmpty())
            text += separator;
        text += itemText(index);
    }
    m_strText = text;
    m_bTextValid = true;
}

QString CCheckComboBox::DisplayedText()
{
    BuildDisplayText();
    return showsPlaceholder() ? placeholderText() : m_strText;
}

bool CCheckComboBox::showsPlaceholder()
{
    // With nothing ticked the box still tells that its list has items.
    BuildDisplayText();
    return m_strText.isEmpty() && count() > 0 && !placeholderText().isEmpty();
}

void CCheckComboBox::showPopup()
{
    // Each opening of the list starts a new type-ahead prefix.
    m_strTyped.clear();
    // The open list as wide as its items with their check boxes: the box measures the texts
    // alone.
    QAbstractItemView* list = view();
    int width = list->sizeHintForColumn(modelColumn()) + 2 * list->frameWidth();
    if (count() > maxVisibleItems())
        width += list->verticalScrollBar()->sizeHint().width();
    // Set before the base class opens the list, so that the popup is laid out with this width.
    list->setMinimumWidth(width);
    QComboBox::showPopup();
}

void CCheckComboBox::toggle(int index)
{
    // The tick is stored before the signal goes out, so a slot that calls GetWindowText() already
    // gets the new text.
    SetItemChecked(index, !IsItemChecked(index));
    view()->viewport()->update(view()->visualRect(model()->index(index, modelColumn())));
    emit checksChanged(index);
}

// Extends or shortens the typed prefix and goes to the first match. With "Beam" and "Bolt", B
// selects "Beam" and a following o "Bolt"; a further x matches nothing and leaves "Bolt" selected,
// but stays in the prefix until Backspace or the next opening.
void CCheckComboBox::TypeAheadSelect(QChar character)
{
    if (character == QChar(8))
        m_strTyped.chop(1);
    else
        m_strTyped += character;
    for (int index = 0; index < count(); ++index) {
        if (!itemText(index).startsWith(m_strTyped, Qt::CaseSensitive))
            continue;
        setCurrentIndex(index);
        // The view's current item has to follow, because the space bar toggles that one and not
        // the box's current index.
        view()->setCurrentIndex(model()->index(index, modelColumn()));
        return;
    }
}

bool CCheckComboBox::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != view() && watched != view()->viewport())
        return QComboBox::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    // The second of two quick presses arrives as a double click; handling it alike makes each
    // press toggle.
    case QEvent::MouseButtonDblClick: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() == Qt::RightButton) {
            // Ticks are cleared only if none is missing: two of three ticked become three, and
            // three of three become none.
            bool allTicked = true;
            for (int index = 0; index < count(); ++index)
                allTicked = allTicked && IsItemChecked(index);
            SetCheckAll(!allTicked);
            view()->viewport()->update();
            emit checksChanged(-1);
            return true;
        }
        const QModelIndex item = view()->indexAt(mouse->position().toPoint());
        if (mouse->button() == Qt::LeftButton && item.isValid())
            toggle(item.row());
        // The press neither chooses the item nor closes the list.
        return true;
    }
    case QEvent::MouseButtonRelease:
        // The combo box would choose the item and close its list on the release, so it is kept
        // from seeing it.
        return true;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // Tested before the printable characters, since a space is printable too and would
        // otherwise join the type-ahead prefix.
        if (key->key() == Qt::Key_Space) {
            const QModelIndex item = view()->currentIndex();
            if (item.isValid())
                toggle(item.row());
            return true;
        }
        if (key->key() == Qt::Key_Backspace) {
            TypeAheadSelect(QChar(8));
            return true;
        }
        const QString text = key->text();
        if (text.size() == 1 && text.front().isPrint()) {
            TypeAheadSelect(text.front());
            return true;
        }
        return false;
    }
    default:
        return false;
    }
}

void CCheckComboBox::paintEvent(QPaintEvent*)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // Replaces the current item's text, which initStyleOption() filled in; the leading space
    // matches the one before the texts in the open list.
    option.currentText = QLatin1Char(' ') + DisplayedText();
    if (showsPlaceholder())
        option.palette.setBrush(QPalette::ButtonText, option.palette.placeholderText());
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
}
