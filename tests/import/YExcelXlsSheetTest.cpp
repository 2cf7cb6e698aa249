/*
 * Checks how XlsSheet turns the records of one worksheet substream into a grid of cells. Each test
 * writes records with BiffWriter, reads them back through a RecordStream and passes that to
 * BuildGrid with a string table, without a compound file around them. The tests cover the extent
 * that results, the kind and value each record gives its cell, the growth of the grid through
 * CellAt and the error for a bad string index. Rows and columns count from 0 in the calls and from
 * 1 in error texts.
 */
#include "import/YExcelXlsSheet.h"

#include "import/YExcelRecordStream.h"

#include "support/BiffWriter.h"

#include <gtest/gtest.h>

#include <functional>

using YExcel::CellKind;
using YExcel::RecordStream;
using YExcel::Workbook;
using YExcel::Worksheet;
using YExcel::XlsSheet;

namespace {

// Each string is stored with a flag telling whether it has a character above 0xFF. "Cable × 2"
// stays narrow, as × is 0xD7, while "Кабель" is wide. The Text and WideText kinds expected below
// match this split.
Workbook::SharedStringTable stringTable(const QStringList& strings)
{
    Workbook::SharedStringTable table;
    for (const QString& text : strings)
        table.append(text,
            std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() > 0xFF; }));
    return table;
}

/// A sheet built from the records `cells` writes into a worksheet substream.
XlsSheet sheetOf(const std::function<void(BiffWriter&)>& cells, const QStringList& strings = {})
{
    BiffWriter writer;
    writer.bof(BiffWriter::kWorksheet);
    cells(writer);
    writer.eof();
    RecordStream stream(writer.data());
    XlsSheet sheet(QStringLiteral("sheet"));
    QString error;
    // EXPECT is needed because ASSERT can only be used in a function returning void. After a
    // failed build the caller still gets the sheet and its checks run too.
    EXPECT_TRUE(sheet.BuildGrid(stream, 0, YExcel::CodePage(), stringTable(strings), &error))
        << error.toStdString();
    return sheet;
}

} // namespace

// Only cells with a value count towards the extent, and a sheet without values is 1 x 1.
TEST(XlsSheet, ExtentRunsToTheLastValue)
{
    struct Case {
        const char* name;
        std::function<void(BiffWriter&)> cells;
        int rows;
        int columns;
    };
    const Case cases[] = {
        { "no cells", [](BiffWriter&) {}, 1, 1 },
        { "blanks only",
            [](BiffWriter& w) {
                // Blanks at row 4, column 3 and at row 9, columns 0 to 1. Were they counted, the
                // sheet would be 10 x 4 rather than 1 x 1.
                w.blank(4, 3).record(
                    0x00BE, ByteWriter().u16(9).u16(0).u16(15).u16(15).u16(1).data());
            },
            1, 1 },
        { "MULRK gives its last column",
            [](BiffWriter& w) {
                // Row 2, first column 1, two pairs of XF and RK value, then last column 2. The
                // cells are (2, 1) and (2, 2), hence three rows and three columns.
                w.record(
                    0x00BD, ByteWriter().u16(2).u16(1).u16(15).u32(2).u16(15).u32(6).u16(2).data());
            },
            3, 3 },
        { "MULBLANK past the values changes nothing",
            [](BiffWriter& w) {
                // The only value is in column 1, and the blanks run from column 0 to 3. The width
                // stays 2.
                w.rk(0, 1, 2).record(0x00BE,
                    ByteWriter().u16(0).u16(0).u16(15).u16(15).u16(15).u16(15).u16(3).data());
            },
            1, 2 },
        { "empty rows between rows", [](BiffWriter& w) { w.rk(0, 0, 2).number(6, 4, 1.5); }, 7, 5 },
        // One record at the far corner costs one cell, not a 65536 x 256 grid.
        { "value in the last row and column",
            [](BiffWriter& w) { w.rk(65535, 255, BiffWriter::rkInteger(1)); }, 65536, 256 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XlsSheet sheet = sheetOf(c.cells);
        EXPECT_EQ(sheet.GetRowCount(), c.rows);
        EXPECT_EQ(sheet.GetColumnCount(), c.columns);
    }
}

// Writes one record of each kind and compares the cells with a table of expected kinds and values.
TEST(XlsSheet, CellsTakeTheValuesOfTheirRecords)
{
    XlsSheet sheet = sheetOf(
        [](BiffWriter& w) {
            // The third string is empty, and its cell is expected to be Empty rather than Text.
            w.labelSst(0, 0, 0).labelSst(0, 1, 1).labelSst(0, 2, 2);
            w.record(0x0205, ByteWriter().u16(1).u16(0).u16(15).u8(1).u8(0).data()); // true
            // The last byte marks the value as an error code instead of a boolean. Booleans become
            // the integers 1 and 0, an error leaves the cell Empty.
            w.record(0x0205, ByteWriter().u16(1).u16(1).u16(15).u8(7).u8(1).data()); // #DIV/0!
            w.record(0x0205, ByteWriter().u16(1).u16(2).u16(15).u8(0).u8(0).data()); // false
            // Cell (2, 1) is written twice and the later record replaces both value and kind. The
            // 7 in column 0 stays a Double although it is whole, since the kind follows the record
            // type.
            w.number(2, 0, 7).number(2, 1, 7.25).rk(2, 1, BiffWriter::rkInteger(3)); // RK wins
            // In 0x3FF00001 bit 0 asks for a division by 100 and bit 1, clear, says the rest is
            // the top of a double: 0x3FF00000 is 1.0, which gives 0.01. The second pair is the
            // integer -5 with XF 22.
            w.record(0x00BD,
                ByteWriter()
                    .u16(3)
                    .u16(0)
                    .u16(21)
                    .u32(0x3FF00001)
                    .u16(22)
                    .u32(BiffWriter::rkInteger(-5))
                    .u16(1)
                    .data());
            w.formula(3, 2, 4.5).mergedCells(2, 3, 0, 1);
        },
        { QStringLiteral("Cable \u00D7 2"), QStringLiteral("Кабель"), QString() });

    struct Expected {
        int row;
        int column;
        CellKind kind;
        QString text;
        double number;
    };
    for (const Expected& e :
        { Expected { 0, 0, CellKind::Text, QStringLiteral("Cable \u00D7 2"), 0 },
            Expected { 0, 1, CellKind::WideText, QStringLiteral("Кабель"), 0 },
            Expected { 0, 2, CellKind::Empty, QString(), 0 },
            Expected { 1, 0, CellKind::Integer, {}, 1 }, Expected { 1, 1, CellKind::Empty, {}, 0 },
            Expected { 1, 2, CellKind::Integer, {}, 0 }, Expected { 2, 0, CellKind::Double, {}, 7 },
            Expected { 2, 1, CellKind::Integer, {}, 3 },
            Expected { 3, 0, CellKind::Double, {}, 0.01 },
            Expected { 3, 1, CellKind::Integer, {}, -5 },
            Expected { 3, 2, CellKind::Formula, {}, 4.5 } }) {
        SCOPED_TRACE(testing::Message() << e.row << "," << e.column);
        const YExcel::XlsCell* cell = sheet.CellAt(e.row, e.column);
        ASSERT_TRUE(cell);
        EXPECT_EQ(cell->Kind(), e.kind);
        // Text is compared only for the two text kinds and numbers only for the numeric ones; for
        // an Empty cell the kind is the whole check.
        if (e.kind == CellKind::Text || e.kind == CellKind::WideText) {
            EXPECT_EQ(cell->AsText(), e.text);
        } else if (e.kind != CellKind::Empty) {
            EXPECT_EQ(cell->AsDouble(), e.number);
        }
    }
    EXPECT_EQ(sheet.CellAt(3, 1)->xfIndex(), 22u);
    // The range covers rows 2 to 3 and columns 0 to 1. Its size is kept in the top left cell
    // alone, and (3, 0) inside it still reports one row.
    EXPECT_EQ(sheet.CellAt(2, 0)->mergedRows(), 2);
    EXPECT_EQ(sheet.CellAt(2, 0)->mergedColumns(), 2);
    EXPECT_EQ(sheet.CellAt(3, 0)->mergedRows(), 1);
}

// CellAt is not a pure read: inside the limits of 65536 rows and 256 columns it extends the sheet
// to the cell asked for. Code that only wants to look should stay within GetRowCount and
// GetColumnCount.
TEST(XlsSheet, CellAtStaysInTheGridAndGrowsIt)
{
    XlsSheet sheet = sheetOf([](BiffWriter& w) { w.rk(0, 0, BiffWriter::rkInteger(1)); });
    EXPECT_FALSE(sheet.CellAt(65536, 0));
    EXPECT_FALSE(sheet.CellAt(0, 256));
    EXPECT_FALSE(sheet.CellAt(-1, 0));
    // The three refused calls must not have changed the extent.
    EXPECT_EQ(sheet.GetColumnCount(), 1);

    ASSERT_TRUE(sheet.CellAt(0, 255));
    EXPECT_EQ(sheet.CellAt(0, 255)->Kind(), CellKind::Empty);
    EXPECT_EQ(sheet.GetColumnCount(), 256);
    ASSERT_TRUE(sheet.CellAt(65535, 0));
    EXPECT_EQ(sheet.GetRowCount(), 65536);
    // The value read from the file has to survive the growth in both directions.
    EXPECT_EQ(sheet.CellAt(0, 0)->AsInteger(), 1);
}

// Index 2 with two strings is the smallest invalid one, so this catches a check that is off by
// one. BuildGrid is called directly because sheetOf expects success.
TEST(XlsSheet, StringIndexBeyondTheTableIsAnError)
{
    BiffWriter writer;
    writer.bof(BiffWriter::kWorksheet).labelSst(4, 2, 2).eof();
    RecordStream stream(writer.data());
    XlsSheet sheet(QStringLiteral("sheet"));
    QString error;
    EXPECT_FALSE(sheet.BuildGrid(stream, 0, YExcel::CodePage(), stringTable({ "a", "b" }), &error));
    EXPECT_EQ(
        error.toStdString(), "row 5, column 3: expected a shared-string index below 2, found 2");
}
