// Tables of the HTML drawer in the pinned font (DejaVu Sans, 16 px, 96 dpi): the grid that
// spans make, column widths and the shares of extra width, borders and backgrounds.
#include "ui/controls/CPPHtmlDrawer.h"

#include "PinnedHtmlDrawer.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

/// The measured width of `text` in a cell with the default padding of 2 and no border.
int cellWidthOf(const QString& text)
{
    return QFontMetrics(pinnedFont()).horizontalAdvance(text) + 4;
}

/// The column spans of one row of `table`, -1 for covered positions.
std::vector<int> spansOfRow(const HtmlTable& table, int row)
{
    std::vector<int> spans;
    for (const HtmlTableCell& cell : table.cells[size_t(row)])
        spans.push_back(cell.colSpan);
    return spans;
}

/// Draws the last measured text, whose measured size was `measured`, into a rectangle of its
/// layout `extraWidth` wider, on a white picture one pixel larger for the borders drawn just
/// outside the layout.
QImage drawLayout(CPPHtmlDrawer& drawer, const QSize& measured, int extraWidth = 0)
{
    const QRect layout(0, 0, measured.width() - 1 + extraWidth, measured.height() - 1);
    QImage image = whitePage(layout.size() + QSize(1, 1));
    QPainter painter(&image);
    drawer.DrawHtml(painter, layout);
    return image;
}

TEST(CPPHtmlDrawerTable, TableRowAndCellAttributes)
{
    const struct {
        QString parameters;
        bool table;
        bool coloursEnabled;
        int borderStyle;
        int borderWidth;
        int backEffect;
        std::pair<int, int> spans;
    } cases[] = {
        {"", false, true, 0, 0, -1, {1, 1}},
        {"border=3", false, true, 1, 1, -1, {1, 1}},
        {"border=3", true, true, 1, 3, -1, {1, 1}},
        {"border=3 borderstyle=double", true, true, 6, 1, -1, {1, 1}},
        {"borderstyle=dashed", true, true, 2, 1, -1, {1, 1}},
        {"border=0 borderstyle=solid", true, true, 1, 1, -1, {1, 1}},
        {"borderstyle=solid border=0", true, true, 0, 0, -1, {1, 1}},
        {"bgcolor=#E0FFE0", false, true, 0, 0, 0, {1, 1}},
        {"bgcolor=#E0FFE0", false, false, 0, 0, -1, {1, 1}},
        {"bgeffect=metal bgcolor=red", false, true, 0, 0, 15, {1, 1}},
        {"bgeffect=metal", false, false, 0, 0, -1, {1, 1}},
        {"colspan=3 rowspan=2", false, true, 0, 0, -1, {3, 2}},
        {"colspan=0 rowspan=-4", false, true, 0, 0, -1, {1, 4}},
        {"colspan=99999999 ROWSPAN=2", false, true, 0, 0, -1, {1000, 1}},
    };
    for (const auto& test : cases) {
        PinnedHtmlDrawer drawer;
        drawer.EnableColors(test.coloursEnabled);
        HtmlStyle style;
        EXPECT_EQ(drawer.ParseTableAttributes(test.parameters, style, test.table), test.spans)
            << test.parameters.toStdString();
        EXPECT_EQ(style.borderStyle, test.borderStyle) << test.parameters.toStdString();
        EXPECT_EQ(style.borderWidth, test.borderWidth) << test.parameters.toStdString();
        EXPECT_EQ(style.backEffect, test.backEffect) << test.parameters.toStdString();
    }

    // Padding, spacing and the background picture belong to the table's own tag.
    PinnedHtmlDrawer drawer;
    HtmlStyle row;
    drawer.ParseTableAttributes(QStringLiteral("cellpadding=7 cellspacing=3 background=file:a.png"), row, false);
    EXPECT_EQ(std::tie(row.cellPadding, row.cellSpacing, row.backImage), std::make_tuple(2, 0, QString()));
    HtmlStyle table;
    drawer.ParseTableAttributes(QStringLiteral("cellpadding=7 cellspacing=3 background=file:a.png"), table, true);
    EXPECT_EQ(std::tie(table.cellPadding, table.cellSpacing, table.backImage),
              std::make_tuple(7, 3, QStringLiteral("file:a.png")));
}

TEST(CPPHtmlDrawerTable, BackgroundEffectNamesAndNumbers)
{
    const struct {
        QString value;
        int effect;
    } cases[] = {{"metal", 15}, {"7", 7}, {"3vgradient", 6}, {"transparent", -1}, {"wood", 0}, {"", 4}, {"Metal", 0}};
    CPPHtmlDrawer drawer;
    for (const auto& test : cases)
        EXPECT_EQ(drawer.ParseBackgroundEffect(test.value, 4), test.effect) << test.value.toStdString();
}

TEST(CPPHtmlDrawerTable, SpansPlaceTheCellsOfTheGrid)
{
    const struct {
        QString markup;
        QSize columnsAndRows;
        std::vector<std::vector<int>> spans; ///< the column spans of each row
    } cases[] = {
        {"<table><tr><td colspan=2>Рама RZ 6+6</td></tr><tr><td>А</td><td>Б</td></tr></table>", {2, 2},
         {{2, -1}, {1, 1}}},
        {"<table><tr><td rowspan=2>П-1</td><td>М</td></tr><tr><td>Ø 32</td></tr></table>", {2, 2},
         {{1, 1}, {-1, 1}}},
        // The second row has a cell more than the columns its first cell leaves.
        {"<table><tr><td rowspan=2>1</td><td>2</td></tr><tr><td>3</td><td>лишняя</td></tr></table>", {2, 2},
         {{1, 1}, {-1, 1}}},
        // A span past the last column reaches only as far as the table.
        {"<table><tr><td rowspan=2>a</td><td>b</td></tr><tr><td colspan=2>c</td></tr></table>", {2, 2},
         {{1, 1}, {-1, 1}}},
        // No closing tags: the cell, the row and the table run to the end of the text.
        {"<table><tr><td>Кабель<td>Ø 12,4", {1, 1}, {{1}}},
        {"<table><tr><td>1</td></tr><tr><td>2</td><td>3", {2, 2}, {{1, 0}, {1, 1}}},
    };
    for (const auto& test : cases) {
        PinnedHtmlDrawer drawer;
        measureHtml(drawer, test.markup);
        ASSERT_EQ(drawer.GetTables().size(), 1u) << test.markup.toStdString();
        const HtmlTable& table = drawer.GetTables()[0];
        EXPECT_EQ(QSize(table.columns(), table.rows()), test.columnsAndRows) << test.markup.toStdString();
        for (int row = 0; row < table.rows() && size_t(row) < test.spans.size(); ++row)
            EXPECT_EQ(spansOfRow(table, row), test.spans[size_t(row)]) << test.markup.toStdString() << ' ' << row;
    }

    // The third cell of the second row in the case above is laid out nowhere: its text is not
    // measured.
    PinnedHtmlDrawer drawer;
    measureHtml(drawer, QStringLiteral("<table><tr><td rowspan=2>1</td><td>2</td></tr><tr><td>3</td><td>"
                                       "<a href=x>лишняя</a></td></tr></table>"));
    drawLayout(drawer, QSize(200, 100));
    EXPECT_TRUE(drawer.GetLinkAreas().empty());
}

TEST(CPPHtmlDrawerTable, ColumnWidthsAndRowHeights)
{
    const int lineHeight = QFontMetrics(pinnedFont()).height();
    const int wide = cellWidthOf(QStringLiteral("Проход П-12 на 87 %"));
    const int a = cellWidthOf(QStringLiteral("МКТ"));
    const int b = cellWidthOf(QStringLiteral("Ø 25"));
    const struct {
        QString markup;
        std::vector<int> widths;
        std::vector<int> heights;
        std::vector<int> fixed;
    } cases[] = {
        {"<table><tr><td>МКТ</td><td>Ø 25</td></tr></table>", {a, b}, {lineHeight + 4}, {0, 0}},
        // The spanning cell's shortfall is shared; the rest goes to the last column.
        {"<table><tr><td colspan=2>Проход П-12 на 87 %</td></tr><tr><td>МКТ</td><td>Ø 25</td></tr></table>",
         {a + (wide - a - b) / 2, b + (wide - a - b) / 2 + (wide - a - b) % 2},
         {lineHeight + 4, lineHeight + 4},
         {0, 0}},
        // A width attribute is the least width and fixes the column, through a span too.
        {"<table><tr><td width=80>МКТ</td><td>Ø 25</td></tr></table>", {84, b}, {lineHeight + 4}, {1, 0}},
        {"<table><tr><td colspan=2 width=300>x</td></tr><tr><td>МКТ</td><td>Ø 25</td></tr></table>",
         {a + (304 - a - b) / 2, b + (304 - a - b) / 2 + (304 - a - b) % 2},
         {lineHeight + 4, lineHeight + 4},
         {1, 1}},
        // A row span's shortfall goes to its first row; a height attribute is the least height.
        {"<table><tr><td rowspan=2 height=100>МКТ</td><td>1</td></tr><tr><td>2</td></tr></table>",
         {a, cellWidthOf(QStringLiteral("1"))},
         {lineHeight + 4 + (104 - 2 * (lineHeight + 4)) / 2 + (104 - 2 * (lineHeight + 4)) % 2,
          lineHeight + 4 + (104 - 2 * (lineHeight + 4)) / 2},
         {0, 0}},
        // A bordered cell is one pixel thicker on each side, padding as the table says.
        {"<table cellpadding=5><tr><td border=4>МКТ</td></tr></table>", {a - 4 + 12}, {lineHeight + 12}, {0}},
    };
    for (const auto& test : cases) {
        PinnedHtmlDrawer drawer;
        measureHtml(drawer, test.markup);
        ASSERT_EQ(drawer.GetTables().size(), 1u) << test.markup.toStdString();
        const HtmlTable& table = drawer.GetTables()[0];
        EXPECT_EQ(table.columnWidths, test.widths) << test.markup.toStdString();
        EXPECT_EQ(table.rowHeights, test.heights) << test.markup.toStdString();
        EXPECT_EQ(table.fixedColumns, test.fixed) << test.markup.toStdString();
    }
}

TEST(CPPHtmlDrawerTable, MeasuredSizeCountsSpacingGapsAndBorders)
{
    const int a = cellWidthOf(QStringLiteral("МКТ"));
    const int b = cellWidthOf(QStringLiteral("Ø 25"));
    const int height = QFontMetrics(pinnedFont()).height() + 4;
    const QString row = QStringLiteral("<tr><td>МКТ</td><td>Ø 25</td></tr>");
    const struct {
        QString tableTag;
        QSize size;
    } cases[] = {
        {"<table>", QSize(a + b + 1, height)},
        {"<table cellspacing=3>", QSize(a + b + 1 + 9, height + 6)},
        // The cells start from the table's border: without attributes of their own they keep
        // its width inside them, with some it becomes one pixel.
        {"<table border=3>", QSize(a + b + 1 + 6 + 2 * 6, height + 6 + 6)},
        {"<table border=3 borderstyle=double>", QSize(a + b + 1 + 6 + 2 * 2, height + 6 + 2)},
    };
    for (const auto& test : cases) {
        PinnedHtmlDrawer drawer;
        EXPECT_EQ(measureHtml(drawer, test.tableTag + row + QStringLiteral("</table>")), test.size + QSize(1, 1))
            << test.tableTag.toStdString();
    }
}

TEST(CPPHtmlDrawerTable, TheDrawPassSharesExtraWidthAmongTheAutomaticColumns)
{
    const QString threeColumns = QStringLiteral("<table><tr><td>П-1</td><td>МКТ-12</td><td>Ø 25</td></tr></table>");
    const struct {
        QString markup;
        int extra;
        std::vector<int> growth;
    } cases[] = {
        {threeColumns, 10, {3, 3, 4}},
        {threeColumns, 2, {0, 1, 1}},
        {threeColumns, 0, {0, 0, 0}},
        {"<table><tr><td width=80>П-1</td><td>МКТ-12</td><td>Ø 25</td></tr></table>", 10, {0, 5, 5}},
    };
    for (const auto& test : cases) {
        PinnedHtmlDrawer drawer;
        const QSize size = measureHtml(drawer, test.markup);
        const std::vector<int> measured = drawer.GetTables()[0].columnWidths;
        drawLayout(drawer, size, test.extra);
        const std::vector<int>& drawn = drawer.GetTables()[0].columnWidths;
        ASSERT_EQ(drawn.size(), test.growth.size());
        for (size_t column = 0; column < drawn.size(); ++column)
            EXPECT_EQ(drawn[column] - measured[column], test.growth[column]) << test.markup.toStdString() << column;
    }
}

TEST(CPPHtmlDrawerTable, ATableOfFixedColumnsKeepsItsWidthAndIsPlacedByItsAlignment)
{
    const struct {
        QString align;
        int left;
    } cases[] = {{"", 0}, {" align=left", 0}, {" align=center", 50}, {" align=right", 100}};
    for (const auto& test : cases) {
        PinnedHtmlDrawer drawer;
        const QSize size = measureHtml(drawer, QStringLiteral("<table border=1 bordercolor=#0000FF") + test.align
                                                   + QStringLiteral("><tr><td width=80 border=0></td></tr></table>"));
        ASSERT_EQ(size, QSize(87, 7));
        const QImage image = drawLayout(drawer, size, 100);
        const QColor blue(Qt::blue);
        EXPECT_EQ(image.pixelColor(test.left, 3), blue) << test.align.toStdString();
        EXPECT_EQ(image.pixelColor(test.left + 86, 3), blue) << test.align.toStdString();
        if (test.left > 0) {
            EXPECT_EQ(image.pixelColor(test.left - 1, 3), QColor(Qt::white)) << test.align.toStdString();
        }
    }
}

TEST(CPPHtmlDrawerTable, BordersAndBackgroundsArePainted)
{
    const QColor white(Qt::white);
    const QColor red(Qt::red);
    const QColor green(0, 0x80, 0);
    const struct {
        QString markup;
        std::vector<std::pair<QPoint, QColor>> pixels; ///< (-1, y) is the picture's last column
    } cases[] = {
        // A solid table border of 3 fills three pixels on each side.
        {"<table border=3 bordercolor=red><tr><td width=40 height=20 border=0></td></tr></table>",
         {{{0, 12}, red}, {{1, 12}, red}, {{2, 12}, red}, {{3, 12}, white}}},
        // A double border is two one-pixel lines with a gap of one: three pixels on each side.
        {"<table border=3 borderstyle=double bordercolor=red><tr><td width=40 height=20 border=0></td></tr></table>",
         {{{0, 12}, red}, {{1, 12}, white}, {{2, 12}, red}, {{3, 12}, white}}},
        // A cell's border is one pixel, in the colours swapped so that it looks sunk.
        {"<table><tr><td border=3 bordercolorlight=red bordercolordark=green width=40 height=20></td></tr></table>",
         {{{0, 10}, green}, {{1, 10}, white}, {{-1, 10}, red}}},
    };
    for (const auto& test : cases) {
        PinnedHtmlDrawer drawer;
        const QImage image = drawLayout(drawer, measureHtml(drawer, test.markup));
        for (const auto& [point, colour] : test.pixels) {
            const int x = point.x() < 0 ? image.width() - 1 : point.x();
            EXPECT_EQ(image.pixelColor(x, point.y()), colour) << test.markup.toStdString() << ' ' << x;
        }
    }
    // Background colours of a table and its cell; none while colours are disabled.
    for (const bool enabled : {true, false}) {
        PinnedHtmlDrawer drawer;
        drawer.EnableColors(enabled);
        const QSize size = measureHtml(drawer, QStringLiteral("<table bgcolor=#FFE0C0 cellspacing=4><tr><td "
                                                              "bgcolor=#C0E0FF width=40 height=20></td></tr></table>"));
        const QImage image = drawLayout(drawer, size);
        EXPECT_EQ(image.pixelColor(1, 1), enabled ? QColor(0xFF, 0xE0, 0xC0) : white) << enabled;
        EXPECT_EQ(image.pixelColor(10, 10), enabled ? QColor(0xC0, 0xE0, 0xFF) : white) << enabled;
    }
}

TEST(CPPHtmlDrawerTable, ANestedTableHasItsOwnLayoutAndSitsAtTheTopOfTheCellsRest)
{
    const int lineHeight = QFontMetrics(pinnedFont()).height();
    PinnedHtmlDrawer drawer;
    const QSize size = measureHtml(
        drawer, QStringLiteral("<table><tr><td>Проход П-3<table cellpadding=0><tr><td><a href=x>Ø 32</a></td>"
                               "<td>МКТ</td></tr></table>после</td></tr></table><table><tr><td>3</td></tr></table>"));
    ASSERT_EQ(drawer.GetTables().size(), 3u);
    EXPECT_EQ(drawer.GetTables()[1].columns(), 2);
    EXPECT_EQ(drawer.GetTables()[2].columns(), 1);
    EXPECT_EQ(drawer.GetTables()[0].rowHeights, std::vector<int>{3 * lineHeight + 4});
    drawLayout(drawer, size);
    ASSERT_EQ(drawer.GetLinkAreas().size(), 1u);
    EXPECT_EQ(drawer.GetLinkAreas()[0].area.topLeft(), QPoint(2, 2 + lineHeight));
}

TEST(CPPHtmlDrawerTable, TagsLeftOpenInACellEndWithIt)
{
    PinnedHtmlDrawer drawer;
    measureHtml(drawer, QStringLiteral("<table><tr><td><b>МКТ</td><td><a href=x>МКТ</a></td></tr></table>"));
    const HtmlTable& table = drawer.GetTables()[0];
    EXPECT_EQ(table.columnWidths[1], cellWidthOf(QStringLiteral("МКТ")));
    EXPECT_GT(table.columnWidths[0], table.columnWidths[1]);
}

} // namespace
