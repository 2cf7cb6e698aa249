// The HTML drawer's tables: attributes, counting, column widths and row heights, and the
// painting of tables, rows and cells.
#include "ui/controls/CPPHtmlDrawer.h"

#include "ui/controls/HtmlNumbers_p.h"
#include "ui/controls/HtmlStyleKeywords.h"
#include "ui/controls/HtmlTextScanning.h"

#include <algorithm>
#include <limits>

using namespace HtmlNumbers;

namespace {

/// Spans and column counts beyond this come from no real table; they would only make the grid
/// of a hostile text huge.
constexpr int kSpanLimit = 1000;

/// Pixels that a table's border takes on each side: a double border is two lines of its width
/// with a gap as wide between them.
int borderFrame(const HtmlStyle& style)
{
    // A double border of width 1 takes 3 pixels on each side, a solid one of width 4 takes 4.
    // Width 0 gives 0 for both, so a table without a border needs no case of its own.
    return style.borderStyle == CPPDrawManager::DoubleBorder ? 3 * style.borderWidth : style.borderWidth;
}

/// The extent of columns or rows of `sizes`, `spacing` before, between and after them and one
/// pixel between neighbours.
int extentOf(const std::vector<int>& sizes, int spacing)
{
    // Without sizes the formula below would still count one gap less a pixel, which is -1 when the
    // spacing is 0.
    if (sizes.empty())
        return 0;
    // n sizes have n + 1 gaps and n - 1 dividing pixels: sizes 10 and 20 with spacing 2 give 3 * 2
    // + 1 + 30 = 37. The sum runs in 64 bits, so many wide columns cannot overflow it before it
    // goes to addClamped.
    std::int64_t extent = std::int64_t(sizes.size() + 1) * spacing + std::int64_t(sizes.size()) - 1;
    for (const int size : sizes)
        extent += size;
    return addClamped(0, extent);
}

/// The start of each column or row from `start` on, and one past the last.
std::vector<int> startsOf(const std::vector<int>& sizes, int start, int spacing)
{
    // Sizes 10 and 20 from 0 with spacing 2 give 2, 15 and 38. The step of size + 1 + spacing has
    // to agree with the sum in extentOf, or the cells would drift out of the box painted around
    // them.
    std::vector<int> starts{addClamped(start, spacing)};
    for (const int size : sizes)
        starts.push_back(addClamped(starts.back(), std::int64_t(size) + 1 + spacing));
    return starts;
}

/// One cell's claim on the columns (or rows) it spans.
struct SpanClaim {
    // At least 1: widenToClaims divides by it.
    int span;
    int first;
    // Pixels the cell needs across its whole span, its own border and padding included.
    int outer;
    // True when the cell named a width itself; rows never set it.
    bool fixed;
};

/// Widens `sizes` to the claims, the single-column ones first and wider spans after them: a
/// span whose columns fall short shares the shortfall equally, the rest to its last column (or
/// its first with `restToFirst`). A fixed claim marks its columns in `fixed`, when given.
void widenToClaims(std::vector<SpanClaim> claims, std::vector<int>& sizes, std::vector<int>* fixed,
                   bool restToFirst)
{
    // A span only adds what its own columns still lack, so they have to be settled first. Single
    // claims of 30 and 10 and a span of two claiming 50 end as 35 and 15; with the span first they
    // would end as 30 and 25. The stable sort keeps claims of equal span in table order, on which
    // the shares depend.
    std::stable_sort(claims.begin(), claims.end(),
                     [](const SpanClaim& a, const SpanClaim& b) { return a.span < b.span; });
    for (const SpanClaim& claim : claims) {
        // Nothing checks the range here: first + span must stay within `sizes`. DrawTableRow sees
        // to that by cutting each measured span to the table.
        const auto first = sizes.begin() + claim.first;
        const auto last = first + claim.span;
        // Stands before the early continue, because a column is fixed even if it is already wide
        // enough for the claim.
        if (fixed && claim.fixed)
            std::fill(fixed->begin() + claim.first, fixed->begin() + claim.first + claim.span, 1);
        std::int64_t sum = 0;
        for (auto size = first; size != last; ++size)
            sum += *size;
        // Sizes only grow, and the shortfall below is positive.
        if (sum >= claim.outer)
            continue;
        // A shortfall of 11 over three columns adds 3 to each and the remaining 2 to the last: 3,
        // 3 and 5.
        const int shortfall = int(claim.outer - sum);
        for (auto size = first; size != last; ++size)
            *size += shortfall / claim.span;
        *(restToFirst ? first : last - 1) += shortfall % claim.span;
    }
}

// Turns the measured cells into column widths and row heights. Covered positions carry spans of -1
// and make no claim, so a spanning cell counts once, from its top left position. It can run only
// after every row is measured, since the share a span adds depends on the cells of other rows.
void sizeColumnsAndRows(HtmlTable& table)
{
    std::vector<SpanClaim> columns;
    std::vector<SpanClaim> rows;
    for (int row = 0; row < table.rows(); ++row) {
        for (int column = 0; column < table.columns(); ++column) {
            const HtmlTableCell& cell = table.cells[size_t(row)][size_t(column)];
            if (cell.colSpan > 0)
                columns.push_back({cell.colSpan, column, cell.outerWidth, cell.fixedWidth != 0});
            if (cell.rowSpan > 0)
                rows.push_back({cell.rowSpan, row, cell.outerHeight, false});
        }
    }
    // Columns alone have fixed marks, because DrawTable stretches columns to the area but leaves
    // row heights as measured.
    widenToClaims(std::move(columns), table.columnWidths, &table.fixedColumns, false);
    widenToClaims(std::move(rows), table.rowHeights, nullptr, true);
}

} // namespace

// Reads the attributes of a table, row or cell tag over what `style` already holds and returns the
// column and row span. The flag `table` admits padding, spacing and background image, which rows
// and cells can only take over from the current style. Unknown attributes are passed over, and of
// a repeated one the last counts.
std::pair<int, int> CPPHtmlDrawer::ParseTableAttributes(const QString& parameters, HtmlStyle& style,
                                                        bool table) const
{
    int colSpan = 1;
    int rowSpan = 1;
    if (parameters.isEmpty())
        return {colSpan, rowSpan};
    qsizetype pos = 0;
    // NextAttribute moves `pos` on; the loop ends once it has reached the end of the parameters.
    while (pos < parameters.size()) {
        QString attribute;
        const QString value = NextAttribute(parameters, pos, attribute);
        if (table && attribute == u"cellpadding") {
            style.cellPadding = ParseLength(value, style.cellPadding, false);
        } else if (table && attribute == u"cellspacing") {
            style.cellSpacing = ParseLength(value, style.cellSpacing, false);
        } else if (table && attribute == u"background") {
            style.backImage = value;
        } else if (attribute == u"rowspan") {
            rowSpan = ParseLength(value, 1, false);
        } else if (attribute == u"colspan") {
            colSpan = ParseLength(value, 1, false);
        } else if (attribute == u"border") {
            ApplyBorderWidth(style, ParseLength(value, style.borderWidth, false));
        } else if (attribute == u"borderstyle") {
            ApplyBorderStyle(style, ParseBorderStyle(value, style.borderStyle));
        } else if (attribute == u"bordercolor") {
            // Sets both edges, so the order in the tag counts: a light or dark colour has to
            // follow this attribute to survive it.
            style.borderLightColor = ParseNamedColor(value, style.borderLightColor);
            style.borderDarkColor = style.borderLightColor;
        } else if (attribute == u"bordercolorlight") {
            style.borderLightColor = ParseNamedColor(value, style.borderLightColor);
        } else if (attribute == u"bordercolordark") {
            style.borderDarkColor = ParseNamedColor(value, style.borderDarkColor);
        } else if (attribute == u"bgcolor") {
            // A disabled drawer ignores background attributes and keeps the colours and effect it
            // had.
            if (m_enabled) {
                style.backColor = ParseColor(value, style.backColor);
                // An effect of -1 paints no background at all. Naming a colour lifts it to 0, the
                // solid fill, so that the colour shows; an effect chosen before stays.
                style.backEffect = std::max(style.backEffect, 0);
            }
        } else if (attribute == u"bgmidcolor") {
            if (m_enabled)
                style.gradientMidColor = ParseColor(value, style.gradientMidColor);
        } else if (attribute == u"bgendcolor") {
            if (m_enabled)
                style.gradientEndColor = ParseColor(value, style.gradientEndColor);
        } else if (attribute == u"bgeffect") {
            if (m_enabled)
                style.backEffect = ParseBackgroundEffect(value, style.backEffect);
        } else if (attribute == u"align") {
            style.horzAlign = ParseHorzAlign(value, style.horzAlign);
        } else if (attribute == u"valign") {
            style.vertAlign = ParseVertAlign(value, style.vertAlign);
        } else if (attribute == u"width") {
            style.width = ParseLength(value, style.width, false);
        } else if (attribute == u"height") {
            style.height = ParseLength(value, style.height, false);
        }
    }
    // Only a table has a solid border wider than a pixel.
    if (style.borderStyle == 0 || style.borderWidth == 0) {
        // Both go to 0 together: the frame and the cell insets are computed from the width, and
        // one left over would take room for a border that is not drawn.
        style.borderStyle = 0;
        style.borderWidth = 0;
    } else if (style.borderStyle != CPPDrawManager::SolidBorder || !table) {
        style.borderWidth = 1;
    }
    // A span of 0 becomes 1 and one of 5000 becomes 1000. Zero must not get through, as
    // widenToClaims divides by the span.
    return {std::clamp(colSpan, 1, kSpanLimit), std::clamp(rowSpan, 1, kSpanLimit)};
}

// Finds the size of the grid before anything is laid out. A row counts the sum of its column
// spans, and the widest row sets the columns: cells spanning 2 and 1 make three.
QSize CPPHtmlDrawer::CountTableCells(const QString& table) const
{
    qsizetype pos = 0;
    ReadOpeningTag(table, pos);
    const QStringList rows = TableRowTexts(table, pos, std::numeric_limits<qsizetype>::max());
    int columns = 0;
    for (const QString& row : rows) {
        qsizetype cellsFrom = 0;
        ReadOpeningTag(row, cellsFrom);
        int spans = 0;
        for (const QString& cell : TableCellTexts(row, cellsFrom)) {
            qsizetype tagEnd = 0;
            // Takes the attributes that are parsed along with the spans, so that counting leaves
            // the drawer's current style alone.
            HtmlStyle scratch;
            // Cut after each cell and not once at the end: the running sum stays at 2000 or less
            // and cannot overflow, however many cells a row has.
            spans = std::min(spans + ParseTableAttributes(ReadOpeningTag(cell, tagEnd), scratch, false).first,
                             kSpanLimit);
        }
        columns = std::max(columns, spans);
    }
    return QSize(columns, int(rows.size()));
}

int CPPHtmlDrawer::ParseBackgroundEffect(const QString& value, int current) const
{
    if (value.isEmpty())
        return current;
    // The position in this list is the effect's number, "noise" being 7, and goes on to
    // PaintBackground as it is. Reordering the names would change what they paint.
    static const char* const names[] = {"solid",    "hgradient", "vgradient", "hcgradient", "vcgradient", "3hgradient",
                                        "3vgradient", "noise",   "diagshade", "hshade",     "vshade",     "hbump",
                                        "vbump",    "softbump",  "hardbump",  "metal"};
    // Negative means that PaintTableBox leaves the background out.
    if (value == u"transparent")
        return -1;
    for (int effect = 0; effect < int(std::size(names)); ++effect) {
        if (value == QLatin1String(names[effect]))
            return effect;
    }
    return ParseLength(value, current, false);
}

// Saves the current style and applies the element's named style on top. The depth returned is the
// stack's size before the push, hence the index of the saved style, and has to be handed to
// CloseTableElement.
size_t CPPHtmlDrawer::OpenTableElement(const QString& tagName)
{
    const size_t depth = m_styleStack.size();
    m_curStyle.tagName = tagName;
    PushOrPopStyle(false);
    // Comes after the push, so that the saved style stays free of the element's own settings.
    ApplyNamedStyle(tagName, m_curStyle);
    return depth;
}

void CPPHtmlDrawer::CloseTableElement(size_t depth)
{
    // Tags that a cell left open end with it: the element restores the style it started from.
    if (depth < m_styleStack.size()) {
        // Copied out before the resize below drops the entry.
        m_curStyle = m_styleStack[depth];
        // The saved style carries the name that OpenTableElement wrote just before the push.
        m_curStyle.tagName.clear();
        m_styleStack.resize(depth);
    }
    // Needed even if nothing was restored, since the content may have left another font selected.
    SelectStyleFont();
}

// Paints background, then border, raised for a table and sunk for a cell. Sunk means that light
// and dark change places and that the line is one pixel, whatever the style's width.
void CPPHtmlDrawer::PaintTableBox(const QRect& rect, const HtmlStyle& style, bool sunk)
{
    if (style.backEffect >= 0)
        m_drawManager.PaintBackground(*m_painter, style.backEffect, rect, colorFromColorRef(style.backColor),
                                      colorFromColorRef(style.gradientMidColor),
                                      colorFromColorRef(style.gradientEndColor), 5, 0);
    const QColor light = colorFromColorRef(m_enabled ? style.borderLightColor : m_disabledColor);
    const QColor dark = colorFromColorRef(m_enabled ? style.borderDarkColor : m_disabledColor);
    if (sunk)
        CPPDrawManager::PaintBorder(*m_painter, rect, dark, light, style.borderStyle, 1);
    else
        CPPDrawManager::PaintBorder(*m_painter, rect, light, dark, style.borderStyle, style.borderWidth);
}

// Serves two passes. Measuring counts the cells, appends a layout and fills in its sizes; drawing
// finds that layout by the table's running number. The number is the only link, so both passes
// must meet the tables in the same order and the counter has to start over between them.
QSize CPPHtmlDrawer::DrawTable(const QString& table, const QRect& rect)
{
    const int index = ++m_tableCounter;
    if (m_measuring) {
        const QSize count = CountTableCells(table);
        m_tables.emplace_back(count.width(), count.height());
    }
    // A draw pass over other content than was measured finds no layout past the measured ones.
    if (size_t(index) >= m_tables.size())
        return QSize(0, 0);
    // A copy, written back at the end: should a cell hold a table of its own, the emplace_back
    // above may move the elements and would leave a reference dangling.
    HtmlTable layout = m_tables[size_t(index)];
    const size_t depth = OpenTableElement(QStringLiteral("table"));
    qsizetype pos = 0;
    ParseTableAttributes(ReadOpeningTag(table, pos), m_curStyle, true);
    SelectStyleFont();
    // Kept apart because rows and cells work on m_curStyle.
    const HtmlStyle style = m_curStyle;
    const int frame = borderFrame(style);

    QRect box;
    if (!m_measuring) {
        box = QRect(rect.topLeft(), QSize(addClamped(extentOf(layout.columnWidths, style.cellSpacing), 2 * frame),
                                          addClamped(extentOf(layout.rowHeights, style.cellSpacing), 2 * frame)));
        int difference = rect.width() - box.width();
        int open = int(std::count(layout.fixedColumns.begin(), layout.fixedColumns.end(), 0));
        // A table wider than the area keeps its measured width. One with fixed columns only is
        // never stretched, merely moved by its alignment.
        if (difference > 0 && open > 0) {
            // The automatic columns share the rest of the area, the later ones the larger parts.
            for (int column = 0; column < layout.columns(); ++column) {
                if (layout.fixedColumns[size_t(column)] != 0)
                    continue;
                // Dividing by the columns still to come uses up every pixel: 10 over three columns
                // gives 10 / 3 = 3, then 7 / 2 = 3, then 4.
                const int share = difference / open--;
                layout.columnWidths[size_t(column)] += share;
                difference -= share;
            }
            box.setWidth(rect.width());
        } else if (difference > 0 && style.horzAlign == 1) {
            box.moveLeft(rect.left() + difference / 2);
        } else if (difference > 0 && style.horzAlign == 2) {
            box.moveLeft(rect.left() + difference);
        }
        // The image is painted only without an effect, which would cover it in the next step.
        if (style.backEffect < 0 && !style.backImage.isEmpty())
            DrawBackgroundImage(*m_painter, box, style.backImage);
        PaintTableBox(box, style, false);
    }

    const QRect inner = box.adjusted(frame, frame, -frame, -frame);
    // An empty grid has no cells to index.
    if (layout.columns() > 0 && layout.rows() > 0) {
        CellGrid grid;
        if (!m_measuring) {
            grid.columnLefts = startsOf(layout.columnWidths, inner.left(), style.cellSpacing);
            grid.rowTops = startsOf(layout.rowHeights, inner.top(), style.cellSpacing);
        }
        // The limit keeps each row index within the layout, even if the text now has more rows
        // than were measured.
        const QStringList rows = TableRowTexts(table, pos, layout.rows());
        for (qsizetype row = 0; row < rows.size(); ++row)
            DrawTableRow(rows[row], grid, layout, int(row));
    }

    QSize size = box.size();
    if (m_measuring) {
        sizeColumnsAndRows(layout);
        // The same sum as for the box above, so that the caller reserves what the draw pass fills
        // before any stretching.
        size = QSize(addClamped(extentOf(layout.columnWidths, style.cellSpacing), 2 * frame),
                     addClamped(extentOf(layout.rowHeights, style.cellSpacing), 2 * frame));
    }
    m_tables[size_t(index)] = std::move(layout);
    CloseTableElement(depth);
    return size;
}

// Puts the row's cells into its free positions from left to right. Spans found while measuring
// mark the positions they cover, here and in the rows below. After a cell of rowspan 2 in column
// 0, the next row's first cell lands in column 1. Drawing meets the same marks and so repeats the
// placement.
void CPPHtmlDrawer::DrawTableRow(const QString& row, const CellGrid& grid, HtmlTable& table, int rowIndex)
{
    const size_t depth = OpenTableElement(QStringLiteral("tr"));
    qsizetype pos = 0;
    ParseTableAttributes(ReadOpeningTag(row, pos), m_curStyle, false);
    SelectStyleFont();
    const int columns = table.columns();
    const int rows = table.rows();
    std::vector<HtmlTableCell>& cells = table.cells[size_t(rowIndex)];
    int column = 0;
    for (const QString& text : TableCellTexts(row, pos)) {
        while (column < columns && cells[size_t(column)].colSpan == -1)
            ++column;
        // Cells beyond the last column are dropped; it also keeps the upper bounds of the clamps
        // below at 1 or more.
        if (column >= columns)
            break;
        HtmlTableCell& cell = cells[size_t(column)];
        QRect rect;
        if (!m_measuring) {
            const int lastColumn = column + std::clamp(cell.colSpan, 1, columns - column) - 1;
            const int lastRow = rowIndex + std::clamp(cell.rowSpan, 1, rows - rowIndex) - 1;
            const QPoint topLeft(grid.columnLefts[size_t(column)], grid.rowTops[size_t(rowIndex)]);
            // Reaches from the first column's left to the last one's right edge, gaps included:
            // columns 10 and 20 with spacing 2 start at 2 and 15, so a span of both is 15 + 20 - 2
            // = 33 wide.
            rect = QRect(topLeft, QSize(addClamped(grid.columnLefts[size_t(lastColumn)],
                                                   table.columnWidths[size_t(lastColumn)]) - topLeft.x(),
                                        addClamped(grid.rowTops[size_t(lastRow)], table.rowHeights[size_t(lastRow)])
                                            - topLeft.y()));
        }
        DrawTableCell(text, rect, cell);
        if (m_measuring) {
            // Spans reach only as far as the table; the positions they cover take no cell.
            cell.colSpan = std::min(cell.colSpan, columns - column);
            // Must follow DrawTableCell, which stores the spans as parsed. The loops below and
            // sizeColumnsAndRows index with them unchecked.
            cell.rowSpan = std::min(cell.rowSpan, rows - rowIndex);
            for (int coveredRow = rowIndex; coveredRow < rowIndex + cell.rowSpan; ++coveredRow) {
                for (int coveredColumn = column; coveredColumn < column + cell.colSpan; ++coveredColumn) {
                    if (coveredRow == rowIndex && coveredColumn == column)
                        continue;
                    HtmlTableCell& covered = table.cells[size_t(coveredRow)][size_t(coveredColumn)];
                    // The mark that the search for a free column and sizeColumnsAndRows both skip.
                    covered.colSpan = -1;
                    covered.rowSpan = -1;
                }
            }
        }
        // At least one, so that the walk moves on whatever span the layout holds.
        column += std::max(cell.colSpan, 1);
    }
    CloseTableElement(depth);
}

// Measures or paints one cell through the same RenderBlocks call. Measuring fills `cell`; drawing
// reads back the content height to align the text, so it depends on an earlier measuring pass.
void CPPHtmlDrawer::DrawTableCell(const QString& text, const QRect& rect, HtmlTableCell& cell)
{
    const size_t depth = OpenTableElement(QStringLiteral("td"));
    qsizetype pos = 0;
    const QString parameters = ReadOpeningTag(text, pos);
    // Width and height of the table or row would otherwise pass to each cell through the current
    // style. Border, padding and alignment are meant to carry over and stay.
    m_curStyle.width = 0;
    m_curStyle.height = 0;
    const auto [colSpan, rowSpan] = ParseTableAttributes(parameters, m_curStyle, false);
    const HtmlStyle style = m_curStyle;
    const int inset = addClamped(style.borderWidth, style.cellPadding);

    QRect content;
    if (m_measuring) {
        cell.colSpan = colSpan;
        cell.rowSpan = rowSpan;
        cell.contentWidth = style.width;
        cell.contentHeight = 0;
        cell.fixedWidth = style.width > 0 ? 1 : 0;
        content = QRect(rect.topLeft(), QSize(style.width, 0));
    } else {
        PaintTableBox(rect, style, true);
        content = rect.adjusted(inset, inset, -inset, -inset);
        // In a cell narrower than its two insets the width would turn negative.
        content.setWidth(std::max(content.width(), 0));
        // With 50 pixels inside and 20 of content, 30 are free: the top moves down by 15 for the
        // middle and by 30 for the bottom. The bottom edge stays where it is.
        const int free = content.height() - cell.contentHeight;
        if (style.vertAlign == 1)
            content.setTop(content.top() + free / 2);
        else if (style.vertAlign == 2)
            content.setTop(content.top() + free);
    }

    const QSize used = RenderBlocks(text.mid(pos), content);
    if (m_measuring) {
        cell.contentWidth = std::max(cell.contentWidth, used.width());
        cell.contentHeight = used.height();
        // A given width is a least width: with 40 asked for, content of 60 and an inset of 4, the
        // cell claims 60 + 8 = 68. The height follows the same rule.
        cell.outerWidth = addClamped(std::max(style.width, cell.contentWidth), 2 * std::int64_t(inset));
        cell.outerHeight = addClamped(std::max(style.height, cell.contentHeight), 2 * std::int64_t(inset));
    }
    CloseTableElement(depth);
}
