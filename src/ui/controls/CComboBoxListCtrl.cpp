/*
 * Edits each row through a combo box laid over its first column. A left click or F4 leads to
 * ShowRowCombo, which places the box, preselects the cell's text and opens the list. When the list
 * closes, hidePopup queues onClosed, and OnComboClosed writes the text into the selected row,
 * updates the validity flags and warns of duplicates. Combo boxes and flags sit in two maps keyed
 * by row index, so an index must go on meaning the same row.
 */
#include "ui/controls/CComboBoxListCtrl.h"

#include "platform/MessageService.h"
#include "platform/StringTable.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace {

const QString noColumn = QStringLiteral("---");
const QColor validColour(255, 255, 255);
const QColor invalidColour(255, 125, 125);

} // namespace

CComboBoxListCtrl::CListComboBox::CListComboBox(QWidget* parent)
    : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(NoInsert);
    // Its size hint follows the captions inserted, for the list to make room for the longest.
    setSizeAdjustPolicy(AdjustToContents);
    connect(this, &QComboBox::editTextChanged, this, [this](const QString& text) { m_strEditText = text; });
}

// Reports only a list that was really open, so its state is read before the base class closes it.
// The queued call is bound to this box and is dropped if the box is deleted first.
void CComboBoxListCtrl::CListComboBox::hidePopup()
{
    // Hiding the combo box asks its list to close as well, open or not.
    const bool wasOpen = view()->isVisible();
    QComboBox::hidePopup();
    if (!wasOpen)
        return;
    // The list closes before the combo box takes the item chosen in it.
    QMetaObject::invokeMethod(
        this, [this] { if (onClosed) onClosed(); }, Qt::QueuedConnection);
}

void CComboBoxListCtrl::CListComboBox::focusOutEvent(QFocusEvent* event)
{
    QComboBox::focusOutEvent(event);
    // Opening its own list takes the focus too.
    if (event->reason() != Qt::PopupFocusReason && !view()->isVisible())
        hide();
}

CComboBoxListCtrl::CComboBoxListCtrl(QWidget* parent)
    : QTreeWidget(parent)
{
    setRootIsDecorated(false);
    setSelectionMode(SingleSelection);
    setAllColumnsShowFocus(true);
}

CComboBoxListCtrl::~CComboBoxListCtrl()
{
    DestroyAllCombos();
}

// The row goes to the end, so the first call on an empty list returns 0, the next 1. The box is a
// child of the viewport because ShowRowCombo places it in viewport coordinates.
int CComboBoxListCtrl::AddComboRow(bool valid)
{
    auto* row = new QTreeWidgetItem({noColumn});
    addTopLevelItem(row);
    const int index = indexOfTopLevelItem(row);
    auto* combo = new CListComboBox(viewport());
    combo->hide();
    combo->addItem(noColumn);
    combo->setCurrentIndex(0);
    combo->onClosed = [this, combo] { OnComboClosed(combo); };
    m_mapRowCombos[index] = combo;
    SetRowValid(index, valid);
    return index;
}

// A negative index appends and one past the end is cut: with 3 items, 10 becomes 3. Index 0 would
// push "---" off item 0, which the validity and duplicate checks take as no choice.
int CComboBoxListCtrl::InsertComboString(int row, const QString& text, int index)
{
    const auto found = m_mapRowCombos.find(row);
    if (found == m_mapRowCombos.end())
        return -3;
    QComboBox* combo = found->second;
    index = index < 0 ? combo->count() : std::min(index, combo->count());
    combo->insertItem(index, text);
    return index;
}

int CComboBoxListCtrl::GetComboCurSel(int row) const
{
    const auto found = m_mapRowCombos.find(row);
    return found == m_mapRowCombos.end() ? -3 : found->second->currentIndex();
}

void CComboBoxListCtrl::ResetAll()
{
    m_mapRowValid.clear();
    DestroyAllCombos();
    clear();
}

void CComboBoxListCtrl::ShowValidity()
{
    m_bShowValidity = true;
    showRowColours();
}

void CComboBoxListCtrl::SetRowValid(int row, bool valid)
{
    m_mapRowValid[row] = valid;
    showRowColours();
}

// The row itself and its validity flag stay.
bool CComboBoxListCtrl::DestroyRowCombo(int row)
{
    const auto found = m_mapRowCombos.find(row);
    if (found == m_mapRowCombos.end())
        return false;
    delete found->second;
    m_mapRowCombos.erase(found);
    return true;
}

void CComboBoxListCtrl::DestroyAllCombos()
{
    // Each pass takes begin() afresh, since DestroyRowCombo erases that entry.
    while (!m_mapRowCombos.empty())
        DestroyRowCombo(m_mapRowCombos.begin()->first);
}

// With a list 400 wide and margin 3, column 200 and a label at 0 give a box 200 wide at 0. A
// column of 100 is below ComboMinWidth, so the box is 100 wide at 0. Column 200 with the label at
// 80 leaves only 120, so the box moves left to 50 and is 150 wide.
QRect CComboBoxListCtrl::ComboPlacement(int column0Width, int listWidth, int margin, const QRect& label, int maxWidth)
{
    const int minWidth = std::min(column0Width, listWidth - margin);
    int room = minWidth - label.left();
    if (maxWidth != -1)
        room = std::min(room, maxWidth);
    if (minWidth < ComboMinWidth)
        return {0, label.top(), minWidth, label.height()};
    if (room >= ComboMinWidth)
        return {label.left(), label.top(), room, label.height()};
    return {minWidth - ComboMinWidth, label.top(), ComboMinWidth, label.height()};
}

bool CComboBoxListCtrl::ShowRowCombo(int row)
{
    const auto found = m_mapRowCombos.find(row);
    QTreeWidgetItem* item = topLevelItem(row);
    if (found == m_mapRowCombos.end() || !item)
        return false;
    CListComboBox* combo = found->second;
    const bool scrolls = verticalScrollBar()->maximum() > 0 && verticalScrollBarPolicy() != Qt::ScrollBarAlwaysOff;
    // A vertical scroll bar takes width from the list, so its extent is kept clear when there is
    // something to scroll.
    const int margin = 3 + (scrolls ? style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this) : 0);
    QRect label = visualRect(indexFromItem(item, 0));
    label.setHeight(combo->sizeHint().height());
    combo->setGeometry(ComboPlacement(columnWidth(0), width(), margin, label));
    combo->setFont(font());
    const int match = combo->findText(item->text(0), Qt::MatchStartsWith);
    if (match >= 0)
        combo->setCurrentIndex(match);
    else
        combo->setEditText(item->text(0));
    // The list that drops down shows its texts whole, however narrow the box.
    combo->view()->setMinimumWidth(combo->view()->sizeHintForColumn(0) + 2 * combo->view()->frameWidth());
    combo->show();
    combo->setFocus();
    combo->showPopup();
    return true;
}

// Reading flags[n] adds a missing row as false. `index` and `types` are the flags of rows 0 and 4
// from before this choice. The row's own entry is left for the caller to store from the return
// value.
bool CComboBoxListCtrl::UpdateRowValidity(std::map<int, bool>& flags, int row, bool none, int selectionRow2,
                                          int selectionRow3)
{
    const bool index = flags[0];
    const bool types = flags[4];
    switch (row) {
    case 0:
        if (none)
            return false;
        // Row 1 counts as rows 2 and 3 together: with rows 2, 3 and 4 valid, choosing a column for
        // row 0 makes row 1 valid too.
        if ((index || types) && (flags[1] || (flags[2] && flags[3])))
            flags[1] = flags[2] = flags[3] = true;
        return true;
    case 1:
        if (none)
            return flags[2] && flags[3];
        flags[2] = flags[3] = true;
        return true;
    case 2:
        if (none) {
            if (!flags[3])
                flags[3] = flags[1];
            return false;
        }
        if (!flags[1])
            flags[1] = index && types && flags[3];
        // Row 3 may have been valid only through row 1; now it needs its own column. With rows 2,
        // 3 and 4 valid and selectionRow3 0, its flag becomes false.
        if (flags[3] && types && flags[2])
            flags[3] = selectionRow3 >= 1;
        return true;
    case 3:
        if (none) {
            if (!flags[2])
                flags[2] = flags[1];
            return false;
        }
        if (!flags[1])
            flags[1] = index && types && flags[2];
        // Mirrors row 2, but asks for row 1's flag, which the lines above may just have set,
        // instead of row 4's.
        if (flags[2] && flags[1])
            flags[2] = selectionRow2 >= 1;
        return true;
    case 4:
        return true;
    case 5:
        // The route is needed for a journal: once its column is chosen the row is valid.
        return !none;
    default:
        return false;
    }
}

QTreeWidgetItem* CComboBoxListCtrl::firstSelectedRow() const
{
    for (int row = 0; row < topLevelItemCount(); ++row) {
        if (topLevelItem(row)->isSelected())
            return topLevelItem(row);
    }
    return nullptr;
}

// The row edited is the selected one, not one looked up from the combo box. Item 0 and -1 (no
// current item) both count as none.
void CComboBoxListCtrl::OnComboClosed(CListComboBox* combo)
{
    const int selection = combo->currentIndex();
    const QString text = selection >= 0 ? combo->itemText(selection) : combo->m_strEditText;
    QTreeWidgetItem* item = firstSelectedRow();
    if (item && !text.isEmpty())
        item->setText(0, text);
    // Losing the focus hides the combo box; said here too, for a window system that has
    // already moved the focus elsewhere.
    setFocus();
    combo->hide();
    if (!item)
        return;
    const int row = indexOfTopLevelItem(item);
    // UpdateRowValidity changes the other rows' flags in the map itself; SetRowValid then stores
    // this row's flag and recolours the rows.
    SetRowValid(row, UpdateRowValidity(m_mapRowValid, row, selection <= 0, GetComboCurSel(2), GetComboCurSel(3)));
    WarnDuplicateColumn(row, selection);
    showRowColours();
}

// Compares item numbers, not texts, so the boxes must hold the same items in the same order. Rows
// 1 and 3 both on item 4 give one message, and the choice stands.
void CComboBoxListCtrl::WarnDuplicateColumn(int row, int selection)
{
    for (const auto& [other, combo] : m_mapRowCombos) {
        if (other == row || combo->currentIndex() == 0 || combo->currentIndex() != selection)
            continue;
        const QTreeWidgetItem* edited = topLevelItem(row);
        const QTreeWidgetItem* clashing = topLevelItem(other);
        MessageService::current().message(
            StringTable::text(m_nDuplicateFormatId).arg(edited->text(1), clashing ? clashing->text(1) : QString()),
            MessageService::Icon::Exclamation);
    }
}

void CComboBoxListCtrl::showRowColours()
{
    if (!m_bShowValidity)
        return;
    for (const auto& [row, valid] : m_mapRowValid) {
        QTreeWidgetItem* item = topLevelItem(row);
        for (int column = 0; item && column < columnCount(); ++column)
            item->setBackground(column, valid ? validColour : invalidColour);
    }
}

// A click opens the row's choice once the button is up: opened on the press, the drop-down
// list would take the release over its current item as a choice and close at once.
void CComboBoxListCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    QTreeWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton || (event->modifiers() & Qt::ControlModifier))
        return;
    // Anywhere on the row: its name is what a person aims at.
    if (QTreeWidgetItem* item = itemAt(event->position().toPoint()))
        ShowRowCombo(indexOfTopLevelItem(item));
}

void CComboBoxListCtrl::keyPressEvent(QKeyEvent* event)
{
    if (event->key() != Qt::Key_F4) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    // F4 is consumed even when no row is selected.
    if (QTreeWidgetItem* item = firstSelectedRow())
        ShowRowCombo(indexOfTopLevelItem(item));
    event->accept();
}
