/*
 * Keeps a report list whose order is decided by the owner's compare function instead of by the
 * cell texts. The owner's object travels with its row as item data, while the header item holds,
 * per column, the arrow state and whether an arrow may be shown. A header click reads the arrow
 * state, derives the new direction, sorts through SortItems() and then stores the state with
 * SetSortState(). Tooltips go from the mouse position to a cell, to a packed id, to the owner's
 * tip function, and are wrapped before they are shown.
 */
#include "ui/controls/CColorList.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QTextLayout>
#include <QToolTip>

#include <algorithm>
#include <array>

namespace {

// ObjectRole is used on column 0 of a row; ImageRole and SortableRole are used on the columns of
// the header item.
enum Role { ObjectRole = Qt::UserRole, BackgroundRole, ImageRole, SortableRole };

/// The two 7 x 7 sort arrows, up and down, shared by every list: triangles shaded from pink
/// on the left to dark purple on the right.
const std::array<QIcon, 2>& sortArrows()
{
    // Built at the first call and not at program start, because a QPixmap needs the application
    // object to exist.
    static const std::array<QIcon, 2> arrows = [] {
        const std::array<QColor, 4> shades{QColor(255, 153, 204), QColor(204, 0, 153), QColor(153, 0, 102),
                                           QColor(102, 0, 51)};
        QImage up(7, 7, QImage::Format_ARGB32);
        up.fill(Qt::transparent);
        // Row 0 is the single pixel x = 3 and row 3 spans x = 0 to 6. They land on image rows 1 to
        // 4, and the vertical mirror puts the down arrow on rows 2 to 5.
        for (int row = 0; row < 4; ++row) {
            for (int x = 3 - row; x <= 3 + row; ++x) {
                // Stops at x = 0, 2, 4 and 6.
                const QColor& left = shades[std::min(x / 2, 2)];
                const QColor& right = shades[std::min(x / 2 + 1, 3)];
                // Position between two stops: x = 3 lies halfway (0.5) between shades 1 and 2. The
                // limits on the indices make x = 6 the end of the last pair (t = 1) instead of
                // reaching past the array.
                const double t = (x - 2 * std::min(x / 2, 2)) / 2.0;
                up.setPixelColor(x, row + 1,
                                 QColor::fromRgbF(left.redF() + (right.redF() - left.redF()) * t,
                                                  left.greenF() + (right.greenF() - left.greenF()) * t,
                                                  left.blueF() + (right.blueF() - left.blueF()) * t));
            }
        }
        // The order matters: the header image values 0 (up) and 1 (down) index this array.
        return std::array<QIcon, 2>{QIcon(QPixmap::fromImage(up)),
                                    QIcon(QPixmap::fromImage(up.mirrored(false, true)))};
    }();
    return arrows;
}

} // namespace

CColorList::CColorList(QWidget* parent)
    : QTreeWidget(parent)
{
    // Columns come only from InsertSortColumn().
    setColumnCount(0);
    setRootIsDecorated(false);
    // The tree's own sorting would order rows by their texts and compete with SortItems(); its
    // indicator is likewise off, as the arrow is drawn as a header icon.
    setSortingEnabled(false);
    header()->setSectionsClickable(true);
    header()->setSortIndicatorShown(false);
    connect(header(), &QHeaderView::sectionClicked, this, &CColorList::OnHeaderItemClick);
}

void CColorList::SetItemObject(int item, void* object)
{
    // Kept as an integer in the row's data, so the object moves with its row when the list is
    // sorted.
    if (QTreeWidgetItem* row = topLevelItem(item))
        row->setData(0, ObjectRole, QVariant::fromValue(reinterpret_cast<quintptr>(object)));
}

void* CColorList::GetItemObject(int item) const
{
    const QTreeWidgetItem* row = topLevelItem(item);
    return row ? reinterpret_cast<void*>(row->data(0, ObjectRole).value<quintptr>()) : nullptr;
}

void CColorList::SetItemBkColor(int item, const QColor& colour)
{
    QTreeWidgetItem* row = topLevelItem(item);
    if (!row)
        return;
    // Only the columns present now are coloured, so the columns must be inserted before this is
    // called.
    for (int column = 0; column < columnCount(); ++column)
        row->setBackground(column, colour);
}

int CColorList::InsertSortColumn(int column, const QString& heading, bool sortable, int format, int width)
{
    if (column < 0)
        return -1;
    // A position past the end appends: 9 in a list of three columns becomes 3, which is also the
    // index returned.
    column = std::min(column, columnCount());
    if (!model()->insertColumn(column))
        return -1;
    QTreeWidgetItem* headings = headerItem();
    headings->setText(column, heading);
    const Qt::Alignment alignment[] = {Qt::AlignLeft, Qt::AlignRight, Qt::AlignHCenter};
    headings->setTextAlignment(column, alignment[std::clamp(format, 0, 2)] | Qt::AlignVCenter);
    headings->setData(column, SortableRole, sortable);
    headings->setData(column, ImageRole, int(NoArrow));
    // A column is never narrower than its heading.
    if (width != -1)
        setColumnWidth(column, std::max(width, header()->sectionSizeHint(column)));
    return column;
}

void CColorList::SetSortState(int column, int direction)
{
    QTreeWidgetItem* headings = headerItem();
    for (int index = 0; index < columnCount(); ++index) {
        // The direction is stored for a column that is not sortable too. It shows no arrow, but
        // the next header click can still reverse its order.
        headings->setData(index, ImageRole, index == column ? direction : int(NoArrow));
        showHeaderImage(index);
    }
}

int CColorList::GetHeaderImage(int column) const
{
    const QVariant image = headerItem()->data(column, ImageRole);
    return image.isValid() ? image.toInt() : int(NoArrow);
}

void CColorList::showHeaderImage(int column)
{
    const int image = GetHeaderImage(column);
    const bool shown = headerItem()->data(column, SortableRole).toBool() && (image == 0 || image == 1);
    headerItem()->setIcon(column, shown ? sortArrows()[image] : QIcon());
    // The arrow stands before the heading: its column widens to keep the heading whole.
    if (shown && header()->sectionSize(column) < header()->sectionSizeHint(column))
        header()->resizeSection(column, header()->sectionSizeHint(column));
}

bool CColorList::SortItems(int sortParam)
{
    // The rows are out of the list while they are sorted, so the compare function must work from
    // the two objects alone and not ask the list for rows. Taking them out also loses the current
    // item and the selection, which are therefore noted first and put back at the end. The row
    // items themselves are not deleted, so the noted pointers stay valid.
    if (!m_pfnCompare)
        return false;
    QTreeWidgetItem* current = currentItem();
    const QList<QTreeWidgetItem*> selected = selectedItems();
    QList<QTreeWidgetItem*> rows = invisibleRootItem()->takeChildren();
    const auto objectOf = [](const QTreeWidgetItem* row) {
        return reinterpret_cast<void*>(row->data(0, ObjectRole).value<quintptr>());
    };
    std::stable_sort(rows.begin(), rows.end(), [&](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return m_pfnCompare(objectOf(a), objectOf(b), sortParam) < 0;
    });
    addTopLevelItems(rows);
    if (current)
        setCurrentItem(current, 0, QItemSelectionModel::NoUpdate);
    for (QTreeWidgetItem* row : selected)
        row->setSelected(true);
    return true;
}

void CColorList::OnHeaderItemClick(int column)
{
    if (!m_pfnCompare || topLevelItemCount() == 0)
        return;
    const int image = GetHeaderImage(column);
    // A column without an arrow starts ascending, then each click reverses it. For column 2 the
    // first click passes 512 (2 << 8, direction 0) and the second 513.
    const int direction = image == 1 || image == NoArrow ? 0 : 1;
    SortItems(((column & 0xFF) << 8) | direction);
    SetSortState(column, direction);
}

std::pair<int, int> CColorList::CellFromPoint(const QPoint& point, QRect* cell) const
{
    QTreeWidgetItem* row = itemAt(point);
    const int index = row ? indexOfTopLevelItem(row) : -1;
    if (index < 0)
        return {-1, -1};
    const QRect rowRect = visualItemRect(row);
    // Columns are walked in viewport coordinates, so a list scrolled to the right starts left of
    // 0.
    int left = -horizontalOffset();
    for (int column = 0; column < columnCount(); ++column) {
        const int width = columnWidth(column);
        if (left <= point.x() && point.x() <= left + width) {
            // The rectangle ends at the visible edge: a column from 150 with width 100 in a
            // viewport 200 wide ends at pixel 199.
            if (cell)
                *cell = QRect(QPoint(left, rowRect.top()),
                              QPoint(std::min(left + width, viewport()->width()) - 1, rowRect.bottom()));
            return {index, column};
        }
        left += width;
    }
    return {-1, -1};
}

int CColorList::ToolId(int row, int column)
{
    // Adding 1 leaves id 0 free for "no cell". Row 2, column 3 gives 2048 + 3 + 1 = 2052, and
    // GetTipTextOfTool() takes 2051 apart into 2 and 3 again. The column has 10 bits, so it must
    // stay below 1024.
    return ((row << 10) | (column & 0x3FF)) + 1;
}

QString CColorList::GetTipTextOfTool(int id) const
{
    if (id == 0)
        return QString();
    return GetTipText((id - 1) >> 10, (id - 1) & 0x3FF);
}

QString CColorList::GetTipText(int row, int column) const
{
    if (row == -1 || column == -1 || !m_pfnTipText)
        return QString();
    // The tip function gets null for a row that has no object, so it must accept that.
    return m_pfnTipText(GetItemObject(row));
}

QString CColorList::WrapTipText(const QString& text, const QFont& font, int width)
{
    QStringList lines;
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        QTextOption option;
        option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            // The width has to be set before the line's start and length are read, as it decides
            // where the line breaks.
            line.setLineWidth(width);
            // The space at which a line breaks ends it and is not shown.
            QString shown = paragraph.mid(line.textStart(), line.textLength());
            // At least one character is kept, so a line of nothing but spaces is shown as a single
            // one.
            while (shown.size() > 1 && shown.back().isSpace())
                shown.chop(1);
            lines << shown;
        }
        layout.endLayout();
        if (paragraph.isEmpty())
            lines << QString();
    }
    return lines.join(QLatin1Char('\n'));
}

bool CColorList::viewportEvent(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QTreeWidget::viewportEvent(event);
    auto* help = static_cast<QHelpEvent*>(event);
    QRect cell;
    const auto [row, column] = CellFromPoint(help->pos(), &cell);
    const QString text = row < 0 ? QString() : GetTipTextOfTool(ToolId(row, column));
    // Hides a tip still open from another cell when the pointer now rests where there is none.
    if (text.isEmpty()) {
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    // Pre-formatted, so that the tip keeps the lines broken here.
    QToolTip::showText(help->globalPos(),
                       Qt::convertFromPlainText(WrapTipText(text, QToolTip::font()), Qt::WhiteSpaceNoWrap),
                       viewport(), cell);
    return true;
}

void CColorList::keyPressEvent(QKeyEvent* event)
{
    if (!event->matches(QKeySequence::SelectAll)) {
        QTreeWidget::keyPressEvent(event);
        return;
    }
    const bool several = selectionMode() == MultiSelection || selectionMode() == ExtendedSelection;
    // In a list that allows one row only, in an empty list, or on key repeat, the shortcut does
    // nothing but is still consumed.
    if (several && !event->isAutoRepeat() && topLevelItemCount() > 0) {
        selectAll();
        setCurrentItem(topLevelItem(topLevelItemCount() - 1), 0, QItemSelectionModel::NoUpdate);
    }
    event->accept();
}
