/*
 * Runs Worksheet::Decode over sheets put together by BiffWriter and checks what reaches the
 * caller. Cell records are handed to a CellSink one at a time as they are met, while data about
 * the sheet, such as its BOF and merged ranges, stays in the Worksheet. Decode returns the length
 * of the substream, or -1 with the message left in the RecordStream. A formula draws in the
 * records that belong to it, so one cell can stand for several records.
 */
#include "import/YExcelWorksheet.h"

#include "import/YExcelCodePage.h"
#include "import/YExcelRecordStream.h"

#include "support/BiffWriter.h"

#include <gtest/gtest.h>

#include <functional>

using YExcel::RecordStream;
using YExcel::Worksheet;
using CellBlock = Worksheet::CellTable::RowBlock::CellBlock;
using Formula = CellBlock::Formula;

namespace {

/// Keeps the cell records a worksheet parse hands over, in file order.
class CellRecords : public YExcel::CellSink {
public:
    // Copying the block lets a test look at the cells after Decode has returned.
    void take(const CellBlock& cell) override { cells.push_back(cell); }

    std::vector<CellBlock> cells;
};

} // namespace

TEST(Worksheet, FormulaConsumesItsAttachedRecordsAndString)
{
    BiffWriter writer;
    writer.bof(BiffWriter::kWorksheet).row(0);
    writer.formula(0, 1, 0); // followed by a shared formula and its text result
    // The fields are first and last row, first and last column, a reserved word and the
    // expression. The explicit length of 3 keeps the closing zero byte, which a plain C string
    // would lose.
    writer.record(0x04BC,
        ByteWriter().u16(0).u16(9).u8(1).u8(1).u16(7).bytes(QByteArray("\x1E\x01\x00", 3)).data());
    // The text result comes after the shared formula and not right after the FORMULA, so the
    // reader has to take the attached record first and then still look for the string.
    writer.record(0x0207, BiffWriter::string16("итог"));
    writer.textFormula(1, 1, QStringLiteral("ab")); // FORMULA then STRING directly
    writer.number(2, 0, 7.25).dbCell().eof();

    RecordStream stream(writer.data());
    Worksheet worksheet;
    CellRecords records;
    ASSERT_EQ(worksheet.Decode(stream, 0, YExcel::CodePage(), records), writer.size())
        << stream.errorString().toStdString();
    const auto& cells = records.cells;
    // The FORMULA, shared formula and STRING make one cell, the next FORMULA and STRING another,
    // and the NUMBER a third. ROW and DBCELL are not handed over as cells.
    ASSERT_EQ(cells.size(), 3u);

    const auto& shared = std::get<Formula>(cells[0].record);
    EXPECT_EQ(shared.attachedCode, 0x04BC);
    const auto& shrFmla = std::get<Formula::ShrFmla>(shared.attached);
    EXPECT_EQ(shrFmla.lastRow, 9);
    EXPECT_EQ(shrFmla.reserved, 7);
    EXPECT_EQ(shrFmla.expression, QByteArray("\x1E\x01\x00", 3));
    ASSERT_TRUE(shared.string);
    EXPECT_EQ(shared.string->text, QStringLiteral("итог"));

    const auto& direct = std::get<Formula>(cells[1].record);
    // With no record between FORMULA and STRING, the code must say that nothing is attached, and
    // the string is still found.
    EXPECT_EQ(direct.attachedCode, Formula::kNoAttachedRecord);
    ASSERT_TRUE(direct.string);
    EXPECT_EQ(direct.string->text, QStringLiteral("ab"));

    EXPECT_EQ(cells[2].code, 0x0203);
    EXPECT_EQ(std::get<CellBlock::Number>(cells[2].record).value, 7.25);
}

TEST(Worksheet, MulRKTakesItsLastColumnFromTheEndOfTheBody)
{
    BiffWriter writer;
    ByteWriter body;
    // The body starts with row 4 and first column 2. Four entries of 6 bytes follow, and the last
    // column closes it: 2 + 4 - 1 = 5.
    body.u16(4).u16(2);
    for (int i = 0; i < 4; ++i)
        body.u16(15 + i).u32(BiffWriter::rkInteger(10 * i));
    // The last column stands behind a run of entries whose number isn't stored, so it has to be
    // read from the final two bytes before the entries can be counted.
    writer.bof(BiffWriter::kWorksheet).record(0x00BD, body.u16(5).data()).eof();

    RecordStream stream(writer.data());
    Worksheet worksheet;
    CellRecords records;
    ASSERT_GT(worksheet.Decode(stream, 0, YExcel::CodePage(), records), 0);
    const auto& cells = records.cells;
    ASSERT_EQ(cells.size(), 1u);
    const auto& mulRK = std::get<CellBlock::MulRK>(cells[0].record);
    EXPECT_EQ(mulRK.row, 4);
    EXPECT_EQ(mulRK.column, 2);
    EXPECT_EQ(mulRK.lastColumn, 5);
    ASSERT_EQ(mulRK.entries.size(), 4u);
    // Entry 3 belongs to column 2 + 3 = 5 and was written with format index 15 + 3 = 18.
    EXPECT_EQ(mulRK.entries[3].xfIndex, 18);
    EXPECT_EQ(mulRK.entries[3].rk, BiffWriter::rkInteger(30));
}

TEST(Worksheet, ReadsCellsWhereverTheyStandAndStepsOverEmbeddedCharts)
{
    BiffWriter writer;
    writer.bof(BiffWriter::kWorksheet);
    writer.rk(0, 0, BiffWriter::rkInteger(1)); // before any ROW record
    writer.record(
        0x0204, ByteWriter().u16(0).u16(1).u16(15).bytes(BiffWriter::string16("label")).data());
    writer.row(1).rk(1, 0, BiffWriter::rkInteger(2)); // no DBCELL follows
    // The inner chart's EOF must not end the outer chart, and neither may end the worksheet, or
    // the merged cells and the last cell below would be lost.
    writer.bof(BiffWriter::kChart).bof(BiffWriter::kChart).eof().eof(); // chart in a chart
    writer.mergedCells(0, 1, 0, 2).rk(5, 0, BiffWriter::rkInteger(3)).eof();
    const qsizetype length = writer.size();
    // A second sheet follows so that the returned length has to stop at the first sheet's EOF.
    writer.bof(BiffWriter::kWorksheet).eof();

    RecordStream stream(writer.data());
    Worksheet worksheet;
    CellRecords records;
    ASSERT_EQ(worksheet.Decode(stream, 0, YExcel::CodePage(), records), length)
        << stream.errorString().toStdString();
    // The BOF records of the embedded charts must not replace the sheet's own.
    EXPECT_EQ(worksheet.bof.type, BiffWriter::kWorksheet);
    const auto& cells = records.cells;
    ASSERT_EQ(cells.size(), 4u);
    EXPECT_EQ(std::get<CellBlock::Label>(cells[1].record).text.text, QStringLiteral("label"));
    // This cell comes after the charts and the merged ranges and has no ROW record of its own, yet
    // it is delivered in file order.
    EXPECT_EQ(cells[3].row(), 5);
    ASSERT_EQ(worksheet.mergedCells.ranges.size(), 1u);
    EXPECT_EQ(worksheet.mergedCells.ranges[0].lastColumn, 2);
}

TEST(Worksheet, BrokenCellRecordsAreErrors)
{
    struct Case {
        const char* name;
        std::function<void(BiffWriter&)> records;
        const char* expected;
    };
    // As the BOF takes 20 bytes, the damaged record is reported at 20, and a missing EOF after one
    // 20-byte ROW at 40. The MULBLANK claims columns 0 to 200, which is 201 entries of 2 bytes
    // plus 6 bytes for row, first and last column, so 408 are needed where 8 are present.
    const Case cases[] = {
        { "short NUMBER",
            [](BiffWriter& w) {
                w.record(0x0203, ByteWriter().u16(0).u16(0).u16(15).u32(0).data());
            },
            "offset 20, NUMBER record (0x0203): expected a body of at least 14 bytes, found 10" },
        { "column beyond the sheet", [](BiffWriter& w) { w.rk(0, 256, 2); },
            "offset 20, RK record (0x027E): expected a column up to 255, found 256" },
        { "MULRK ending before it starts",
            [](BiffWriter& w) {
                w.record(0x00BD, ByteWriter().u16(0).u16(5).u16(0).u32(0).u16(4).data());
            },
            "offset 20, MULRK record (0x00BD): expected a last column of at least the first "
            "column 5, found 4" },
        { "MULBLANK with fewer entries than columns",
            [](BiffWriter& w) {
                w.record(0x00BE, ByteWriter().u16(0).u16(0).u16(15).u16(200).data());
            },
            "offset 20, MULBLANK record (0x00BE): expected a body of 408 bytes for columns 0 to "
            "200, found 8" },
        { "merged ranges beyond the body",
            [](BiffWriter& w) { w.record(0x00E5, ByteWriter().u16(1000).u16(0).data()); },
            "offset 20, MERGEDCELLS record (0x00E5): expected 1000 ranges of 8 bytes, found 2 "
            "bytes" },
        { "no EOF", [](BiffWriter& w) { w.row(0); },
            "offset 40, expected the EOF record of the worksheet at offset 0, found the end of "
            "the stream" },
        { "embedded chart without its EOF", [](BiffWriter& w) { w.bof(BiffWriter::kChart).row(0); },
            "offset 20, BOF record (0x0809): expected the EOF record of this substream, found "
            "the end of the stream" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BiffWriter writer;
        writer.bof(BiffWriter::kWorksheet);
        c.records(writer);
        RecordStream stream(writer.data());
        Worksheet worksheet;
        CellRecords records;
        // One failing record ends the whole parse with -1, even when the records before it were
        // sound.
        EXPECT_EQ(worksheet.Decode(stream, 0, YExcel::CodePage(), records), -1);
        EXPECT_EQ(stream.errorString().toStdString(), c.expected);
    }
}
