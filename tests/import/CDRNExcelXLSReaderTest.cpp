/*
 * Builds binary Excel workbooks in memory and checks what the reader makes of them. BiffWriter
 * produces the record stream, CompoundFileBuilder wraps it as the stream "Workbook", and the
 * reader turns the bytes back into a sheet list and rows of text. Lists and rows handed to the
 * successful loads hold stale entries first, which shows that a load replaces old content instead
 * of adding to it. The later tests pin the exact error texts and the reader chosen for XLS files.
 */
#include "import/CDRNExcelXLSReader.h"

#include "import/ExcelReaderChoice.h"

#include "TestRows.h"
#include "support/BiffWriter.h"
#include "support/CompoundFileBuilder.h"

#include <gtest/gtest.h>

namespace {

/// A workbook of three worksheets: a journal with numbers, texts, formulas and an empty row,
/// a one-cell sheet and an empty sheet.
QByteArray threeSheets()
{
    BiffWriter w;
    w.bof(BiffWriter::kGlobals).codePage(1200);
    const int journal = w.boundSheet(QStringLiteral("Журнал"));
    const int second = w.boundSheet(QStringLiteral("Second"));
    const int empty = w.boundSheet(QStringLiteral("Пусто"));
    // The last argument of labelSst is an index into this table: 0 is "Марка", 1 the cable text
    // and 2 the "x" of the second sheet.
    w.sst({ QStringLiteral("Марка"), QStringLiteral("КВВГ 4\u00D72,5"), QStringLiteral("x") })
        .eof();
    // A BOUNDSHEET record holds the stream position of its sheet's BOF, so this call has to come
    // directly before the bof of the sheet whose index it takes.
    w.sheetStartsHere(journal).bof(BiffWriter::kWorksheet);
    w.labelSst(0, 0, 0).number(0, 1, 7).number(0, 2, 7.25).number(0, 3, 12.5);
    w.labelSst(1, 0, 1).number(1, 1, 1234567890123.0).rk(1, 2, BiffWriter::rkInteger(-3));
    // Row index 2 is left out on purpose: the gap has to come back as a row of empty texts.
    w.formula(3, 0, 4.5).textFormula(3, 1, QStringLiteral("итог")).formula(3, 2, 12);
    w.eof();
    w.sheetStartsHere(second).bof(BiffWriter::kWorksheet).labelSst(0, 0, 2).eof();
    w.sheetStartsHere(empty).bof(BiffWriter::kWorksheet).eof();
    return CompoundFileBuilder().addStream(QStringLiteral("Workbook"), w.data()).build();
}

const QString kFile = QStringLiteral("journal.xls");

} // namespace

TEST(CDRNExcelXLSReader, ReadsTheSheetListAndTheFirstSheet)
{
    SheetList sheets { { 9, QStringLiteral("stale") } };
    PreviewRows rows;
    rows[40].SetAt(1, QStringLiteral("stale"));
    QString sheetName;
    CDRNExcelXLSReader reader;
    ASSERT_TRUE(reader.LoadFile(threeSheets(), kFile, sheets, rows, sheetName))
        << reader.errorString().toStdString();

    EXPECT_EQ(sheets,
        (SheetList { { 1, QStringLiteral("Журнал") }, { 2, QStringLiteral("Second") },
            { 3, QStringLiteral("Пусто") } }));
    EXPECT_EQ(sheetName, QStringLiteral("Журнал"));
    // Whole numbers show no decimals and fractions show two, so 7 gives "7" and 12.5 gives
    // "12.50". Shorter rows are filled up to the four columns of the widest.
    EXPECT_EQ(plainRows(rows),
        (Rows {
            { "Марка", "7", "7.25", "12.50" },
            { QStringLiteral("КВВГ 4\u00D72,5"), "1234567890123", "-3", "" },
            { "", "", "", "" },
            { "4.50", "итог", "12", "" },
        }));
}

TEST(CDRNExcelXLSReader, ReadsANamedSheet)
{
    struct Case {
        const char* name;
        Rows rows;
    };
    // A sheet without cells reads as one row with one empty text, not as no rows.
    for (const Case& c : { Case { "Second", { { "x" } } }, Case { "Пусто", { { "" } } } }) {
        SCOPED_TRACE(c.name);
        PreviewRows rows;
        rows[7].SetAt(1, QStringLiteral("stale"));
        CDRNExcelXLSReader reader;
        ASSERT_TRUE(reader.LoadSheet(threeSheets(), kFile, QString::fromUtf8(c.name), rows))
            << reader.errorString().toStdString();
        EXPECT_EQ(plainRows(rows), c.rows);
    }
}

TEST(CDRNExcelXLSReader, FailuresNameTheFile)
{
    BiffWriter chartOnly;
    chartOnly.bof(BiffWriter::kGlobals).boundSheet(QStringLiteral("Chart"), 2);
    chartOnly.eof().bof(BiffWriter::kChart).eof();
    BiffWriter farCell;
    farCell.bof(BiffWriter::kGlobals).boundSheet(QStringLiteral("Far"));
    // The indexes count from 0, so this is IV65536, the last cell of the format. The area from A1
    // holds 65536 × 256 = 16777216 cells, four times the limit.
    farCell.eof().bof(BiffWriter::kWorksheet).rk(65535, 255, 2).eof();
    const auto workbook = [](const BiffWriter& w) {
        return CompoundFileBuilder().addStream(QStringLiteral("Workbook"), w.data()).build();
    };
    struct Case {
        const char* name;
        QByteArray file;
        const char* expected;
    };
    const Case cases[] = {
        { "not a compound file", "1;КВВГ;4x2,5\n",
            "journal.xls: header: expected at least 512 bytes, found a file of 17 bytes" },
        { "no worksheet", workbook(chartOnly), "journal.xls: the workbook holds no worksheet" },
        { "a value in the far corner", workbook(farCell),
            "journal.xls, sheet \"Far\": the cells from A1 to IV65536 are more than the 4194304 "
            "an import takes" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SheetList sheets;
        PreviewRows rows;
        QString sheetName;
        CDRNExcelXLSReader reader;
        EXPECT_FALSE(reader.LoadFile(c.file, kFile, sheets, rows, sheetName));
        EXPECT_EQ(reader.errorString().toStdString(), c.expected);
    }

    CDRNExcelXLSReader reader;
    PreviewRows rows;
    // "Second" exists, so this shows that sheet names are matched by exact case.
    EXPECT_FALSE(reader.LoadSheet(threeSheets(), kFile, QStringLiteral("second"), rows));
    EXPECT_EQ(reader.errorString().toStdString(),
        "journal.xls: the workbook has no sheet named \"second\"");
    EXPECT_FALSE(reader.LoadSheet(QStringLiteral("/no/such/journal.xls"), "Second", rows));
    EXPECT_TRUE(
        reader.errorString().startsWith(QLatin1String("/no/such/journal.xls: cannot be opened")));
}

TEST(CDRNExcelXLSReader, IsTheReaderOfXlsFiles)
{
    // The temporary reader lives until the end of the full expression, so the cast pointer is
    // compared while its object still exists.
    EXPECT_NE(dynamic_cast<CDRNExcelXLSReader*>(newExcelReader(ExcelFileKind::Xls).get()), nullptr);
}
