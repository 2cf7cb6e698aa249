/*
 * Checks the reader of zipped XML workbooks with files written by libxlsxwriter and openpyxl and
 * with small packages put together by hand. Readable workbooks are compared as grids of text, in
 * which each row is as wide as the widest one. XLSXExcel is also driven directly, for the header
 * flag and for releasing rows. Broken packages run through one table of cases that names the
 * expected fault and phrases of the error. The last test cuts and alters a valid workbook at many
 * places and looks at the errors of those copies that no longer load.
 */
#include "import/CDRNExcelXLSXReader.h"

#include "TestPackages.h"
#include "TestRows.h"
#include "import/XLSXExcel.h"

#include <gtest/gtest.h>
#include <xlsxwriter.h>

#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <vector>

namespace {

/// A journal workbook written by libxlsxwriter: a sheet of cable rows with every kind of
/// cell, a hidden sheet, a chart sheet and an empty sheet.
QString writeJournalWorkbook(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(QStringLiteral("journal.xlsx"));
    lxw_workbook* workbook = workbook_new(path.toUtf8().constData());
    lxw_worksheet* cables = workbook_add_worksheet(workbook, "Кабели");
    lxw_worksheet* hidden = workbook_add_worksheet(workbook, "O'Brien");
    lxw_chartsheet* chartSheet = workbook_add_chartsheet(workbook, "Диаграмма");
    workbook_add_worksheet(workbook, "Пустой");

    lxw_format* date = workbook_add_format(workbook);
    format_set_num_format(date, "dd.mm.yyyy");
    lxw_format* builtinDate = workbook_add_format(workbook);
    // Number 14 is a built-in date format. The file carries no format code for it, so a reader has
    // to know it by its number.
    format_set_num_format_index(builtinDate, 14);
    lxw_format* time = workbook_add_format(workbook);
    format_set_num_format(time, "[h]:mm");
    lxw_format* decimals = workbook_add_format(workbook);
    format_set_num_format(decimals, "0.000\" мм\"");
    lxw_format* red = workbook_add_format(workbook);
    // The colour name holds a "d", the letter that stands for days in a date format. The value
    // under this format is still expected as "-3.25", so bracketed colours must not make a number
    // a date.
    format_set_num_format(red, "0;[Red]-0");

    worksheet_write_string(cables, 0, 0, "Id", nullptr);
    worksheet_write_string(cables, 0, 1, "Марка", nullptr);
    worksheet_write_string(cables, 0, 2, "Диаметр", nullptr);
    worksheet_write_string(cables, 0, 3, "Дата", nullptr);
    worksheet_write_string(cables, 0, 4, "Флаг", nullptr);
    worksheet_write_number(cables, 1, 0, 1, nullptr);
    worksheet_write_string(cables, 1, 1, "КВВГ 4х2,5", nullptr);
    worksheet_write_number(cables, 1, 2, 12.5, nullptr);
    lxw_datetime day = { 2023, 5, 1, 0, 0, 0 };
    worksheet_write_datetime(cables, 1, 3, &day, date);
    worksheet_write_boolean(cables, 1, 4, 1, nullptr);
    // Row 3 stays empty.
    worksheet_write_number(cables, 3, 0, 2, nullptr);
    // libxlsxwriter calculates nothing: the last argument is the result stored beside the formula,
    // and that stored text is what the reader shows.
    worksheet_write_formula_str(cables, 3, 1, "=\"ВВГ\"&\"нг\"", nullptr, "ВВГнг");
    worksheet_write_formula_num(cables, 3, 2, "=2*4", nullptr, 8);
    worksheet_write_number(cables, 3, 3, 45000, builtinDate);
    worksheet_write_number(cables, 3, 4, 0.5, time);
    // The text belongs to the first cell of the merged range; the two cells it covers read as
    // empty.
    worksheet_merge_range(cables, 4, 0, 4, 2, "Итого", nullptr);
    worksheet_write_number(cables, 4, 3, 7, decimals);
    // Large enough to tempt a general number format into an exponent; the expected text has all 13
    // digits.
    worksheet_write_number(cables, 5, 0, 1234567890123.0, nullptr);
    worksheet_write_number(cables, 5, 1, -3.25, red);

    worksheet_write_string(hidden, 0, 0, "x", nullptr);
    // Together with A1 this cell, C4, sets the extent of the sheet: four rows of three columns,
    // with two empty rows between.
    worksheet_write_string(hidden, 3, 2, "end", nullptr);
    worksheet_hide(hidden);

    lxw_chart* chart = workbook_add_chart(workbook, LXW_CHART_COLUMN);
    chart_add_series(chart, nullptr, "='Кабели'!$C$2:$C$4");
    chartsheet_set_chart(chartSheet, chart);

    // Closing writes the file and frees the workbook with its sheets and formats, so none of the
    // pointers above may be used afterwards. The file lasts as long as the caller's `dir`.
    EXPECT_EQ(workbook_close(workbook), LXW_NO_ERROR);
    return path;
}

const Rows kCableRows {
    { "Id", "Марка", "Диаметр", "Дата", "Флаг" },
    { "1.00", "КВВГ 4х2,5", "12.50", "", "" },
    { "", "", "", "", "" },
    { "2.00", "ВВГнг", "8.00", "", "" },
    { "Итого", "", "", "7.00", "" },
    { "1234567890123.00", "-3.25", "", "", "" },
};

TEST(CDRNExcelXLSXReader, ReadsAWorkbookOfAnotherProducer)
{
    QTemporaryDir dir;
    const QString path = writeJournalWorkbook(dir);

    CDRNExcelXLSXReader reader;
    SheetList sheets { { 9, QStringLiteral("stale") } };
    PreviewRows rows;
    QString sheetName;
    ASSERT_TRUE(reader.LoadFile(path, sheets, rows, sheetName)) << qPrintable(reader.errorString());
    // Ids count worksheets from 0. The chart sheet stands between "O'Brien" and "Пустой" but takes
    // no id, so the last one is 2 and not 3.
    EXPECT_EQ(sheets,
        (SheetList { { 0, QStringLiteral("Кабели") }, { 1, QStringLiteral("O'Brien") },
            { 2, QStringLiteral("Пустой") } }))
        << "worksheets only, hidden ones too, in workbook order, under their true names";
    EXPECT_EQ(sheetName, QStringLiteral("Кабели"));
    EXPECT_EQ(plainRows(rows), kCableRows);

    PreviewRows other;
    ASSERT_TRUE(reader.LoadSheet(path, QStringLiteral("O'Brien"), other));
    EXPECT_EQ(plainRows(other),
        (Rows { { "x", "", "" }, { "", "", "" }, { "", "", "" }, { "", "", "end" } }));

    PreviewRows empty;
    // A sheet without cells is no error and gives no rows at all, where the XLS reader gives one
    // empty row.
    EXPECT_TRUE(reader.LoadSheet(path, QStringLiteral("Пустой"), empty));
    EXPECT_TRUE(empty.empty());

    EXPECT_FALSE(reader.LoadSheet(path, QStringLiteral("Диаграмма"), empty)) << "a chart sheet";
    EXPECT_FALSE(reader.LoadSheet(path, QStringLiteral("кабели"), empty)) << "names match exactly";
    EXPECT_TRUE(reader.errorString().contains(QStringLiteral("кабели")));
}

TEST(CDRNExcelXLSXReader, ReadsAWorkbookWrittenByOpenpyxl)
{
    // Debian's interpreter first: the package installs the module for it.
    QString python
        = QStandardPaths::findExecutable(QStringLiteral("python3"), { QStringLiteral("/usr/bin") });
    if (python.isEmpty())
        python = QStandardPaths::findExecutable(QStringLiteral("python3"));
    // Missing Python, or a missing module further down, skips the test instead of failing it.
    if (python.isEmpty())
        GTEST_SKIP() << "python3 is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("journal.xlsx"));
    // With "-c" the first argument after the script is sys.argv[1], here the path to save to. Exit
    // code 3 is kept for the missing module, so that other script errors still fail the test.
    const QString script = QStringLiteral(R"(
import datetime, sys
try:
    import openpyxl
except ImportError:
    sys.exit(3)
book = openpyxl.Workbook()
sheet = book.active
sheet.title = "Журнал"
sheet.append(["Id", "Марка", "Жилы", "Диаметр"])
sheet.append([1, "КВВГнг", "4х2,5", 12.5])
sheet.append([])
sheet.append([2, "ВВГ\nнг", True, datetime.date(2024, 2, 29)])
sheet["A6"] = "Итого"
sheet.merge_cells("A6:C6")
book.create_sheet("Марки")["B2"] = "АВВГ"
book.save(sys.argv[1])
)");
    QProcess process;
    process.start(python, { QStringLiteral("-c"), script, path });
    // Also false when the process could not be started; the limit is one minute.
    ASSERT_TRUE(process.waitForFinished(60000));
    if (process.exitCode() == 3)
        GTEST_SKIP() << "python3-openpyxl is not installed";
    ASSERT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();

    CDRNExcelXLSXReader reader;
    SheetList sheets;
    PreviewRows rows;
    QString sheetName;
    ASSERT_TRUE(reader.LoadFile(path, sheets, rows, sheetName)) << qPrintable(reader.errorString());
    EXPECT_EQ(
        sheets, (SheetList { { 0, QStringLiteral("Журнал") }, { 1, QStringLiteral("Марки") } }));
    // The empty append takes up row 3, and writing A6 directly leaves row 5 without cells, so both
    // appear as empty rows. True and the date in row 4 read as empty texts.
    EXPECT_EQ(plainRows(rows),
        (Rows { { "Id", "Марка", "Жилы", "Диаметр" }, { "1.00", "КВВГнг", "4х2,5", "12.50" },
            { "", "", "", "" }, { "2.00", "ВВГ\nнг", "", "" }, { "", "", "", "" },
            { "Итого", "", "", "" } }));
    PreviewRows marks;
    ASSERT_TRUE(reader.LoadSheet(path, QStringLiteral("Марки"), marks));
    // B2 is the one cell written, yet the grid starts at A1, which gives two rows of two columns.
    EXPECT_EQ(plainRows(marks), (Rows { { "", "" }, { "", "АВВГ" } }));
}

/// The rows of the first sheet of `package`; none, and a test failure, when it cannot be read.
Rows firstSheetRows(const QByteArray& package)
{
    CDRNExcelXLSXReader reader;
    SheetList sheets;
    PreviewRows rows;
    QString sheetName;
    EXPECT_TRUE(reader.LoadFile(package, QStringLiteral("hand.xlsx"), sheets, rows, sheetName))
        << qPrintable(reader.errorString());
    return plainRows(rows);
}

TEST(CDRNExcelXLSXReader, ReadsAHandMadePackage)
{
    // Inline strings, rows and cells without positions, rich text with a phonetic run,
    // escapes, formula strings, errors and shared strings.
    const QString sharedStrings = QStringLiteral(
        R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
        R"(<si><t>plain</t></si>)"
        R"(<si><r><t>ri</t></r><r><rPr><b/></rPr><t xml:space="preserve">ch </t></r>)"
        R"(<rPh sb="0" eb="1"><t>PHONETIC</t></rPh></si>)"
        R"(<si><t>line_x000D_break_x005F_x0041_</t></si></sst>)");
    // Positions left out follow from the previous element: the first row is 1, the row after r="3"
    // is 4, and the bare <c/> takes up B3 so that the formula text lands in C3. The cell E4 makes
    // all rows five columns wide.
    const QString rows = QStringLiteral(
        R"(<row><c t="inlineStr"><is><t>first</t></is></c><c t="s"><v>1</v></c></row>)"
        R"(<row r="3"><c t="s"><v>0</v></c><c/><c t="str"><f>A1</f><v>calc_x0041_</v></c></row>)"
        R"(<row><c t="e"><v>#DIV/0!</v></c><c r="E4" t="s"><v>2</v></c></row>)");
    const QByteArray package
        = xlsxPackage({ { QStringLiteral("Data"), worksheetXml(rows) } }, sharedStrings);

    // The runs of the rich text are joined and its phonetic text is left out. "_x0041_" becomes
    // "A", but "_x005F_" is an escaped underscore, so "_x005F_x0041_" gives the literal "_x0041_"
    // and is not decoded a second time. The error value "#DIV/0!" reads as empty.
    EXPECT_EQ(firstSheetRows(package),
        (Rows { { "first", "rich", "", "", "" }, { "", "", "", "", "" },
            { "plain", "", "calcA", "", "" }, { "", "", "", "", "line\rbreak_x0041_" } }));
}

TEST(CDRNExcelXLSXReader, NumbersBeyondTheRangeOfADoubleAreEmptyAndBelowItZero)
{
    const QByteArray package = xlsxPackage({ { QStringLiteral("Кабели"),
        worksheetXml(QStringLiteral(
            R"(<row><c><v>1e400</v></c><c><v>-1.7E+309</v></c><c><v>1e-400</v></c>)"
            R"(<c><v>-2.5e-330</v></c><c><v>1.75e2</v></c><c><v> 12 </v></c></row>)")) } });
    // 1e400 and -1.7E+309 have no finite double and read as empty. 1e-400 and -2.5e-330 lie below
    // the smallest one and become zero, the negative one without a minus sign. Spaces around a
    // number are accepted.
    EXPECT_EQ(firstSheetRows(package), (Rows { { "", "", "0.00", "0.00", "175.00", "12.00" } }));
}

TEST(XLSXExcel, HeaderFlagLeavesTheFirstRowOut)
{
    const QByteArray package = xlsxPackage({ { QStringLiteral("S"),
        worksheetXml(
            QStringLiteral(R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Name</t></is></c></row>)"
                           R"(<row r="2"><c r="B2"><v>5</v></c></row>)")) } });
    XLSXExcel excel;
    ASSERT_TRUE(excel.ReadSheet(package, QStringLiteral("h.xlsx"), 0, true));
    // With the flag set, row indexes count from the row after the header, so B2 is read as
    // GetCell(0, 1). Reading again with the same object, as below, replaces the earlier content.
    EXPECT_EQ(excel.rowCount(), 1);
    EXPECT_EQ(excel.columnCount(), 2);
    EXPECT_EQ(excel.GetCell(0, 1), QStringLiteral("5.00"));
    // A position outside the grid gives an empty string instead of failing.
    EXPECT_EQ(excel.GetCell(5, 5), QString());
    ASSERT_TRUE(excel.ReadSheet(package, QStringLiteral("h.xlsx"), 0, false));
    EXPECT_EQ(excel.rowCount(), 2);
    EXPECT_EQ(excel.GetCell(0, 0), QStringLiteral("Name"));
}

TEST(XLSXExcel, AReleasedRowReadsEmptyAndTheOtherRowsStay)
{
    const QByteArray package = xlsxPackage({ { QStringLiteral("Журнал"),
        worksheetXml(QStringLiteral(
            R"(<row><c t="inlineStr"><is><t>Марка</t></is></c><c t="inlineStr"><is><t>Ø, мм</t></is></c></row>)"
            R"(<row><c t="inlineStr"><is><t>КВВГнг 4х2,5</t></is></c><c><v>11.3</v></c></row>)"
            R"(<row><c t="inlineStr"><is><t>ВВГ 3х1,5</t></is></c><c><v>8.47</v></c></row>)")) } });
    // The released index counts the rows that were kept. Without a header row 1 is "КВВГнг 4х2,5";
    // with it everything moves up by one and row 1 is "ВВГ 3х1,5".
    const struct {
        bool header;
        Rows afterReleasingRow1;
    } cases[] = {
        { false, { { "Марка", "Ø, мм" }, { "", "" }, { "ВВГ 3х1,5", "8.47" } } },
        { true, { { "КВВГнг 4х2,5", "11.30" }, { "", "" } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.header);
        XLSXExcel excel;
        ASSERT_TRUE(excel.ReadSheet(package, QStringLiteral("журнал.xlsx"), 0, c.header));
        excel.ReleaseRow(1);
        // Releasing a row does not change rowCount: the expected grids still have three and two
        // rows, so the indexes of later rows stay valid.
        Rows grid(excel.rowCount());
        for (int row = 0; row < excel.rowCount(); ++row) {
            for (int column = 0; column < excel.columnCount(); ++column)
                grid[row].push_back(excel.GetCell(row, column));
        }
        EXPECT_EQ(grid, c.afterReleasingRow1);
    }
}

// One package that must be refused, with what the error has to say. `bytes` is a plain function
// pointer, so lambdas fit as long as they capture nothing.
struct BrokenCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    QByteArray (*bytes)(); ///< made when the case runs: some are large
    std::vector<const char*> mentions; ///< texts the error must hold
    ReadFault fault = ReadFault::Damaged; ///< the kind the user is told
};

QByteArray sheetWith(const QString& rows, const QString& tail = {})
{
    return xlsxPackage({ { QStringLiteral("Лист"), worksheetXml(rows, tail) } });
}

QByteArray chartSheetOnly()
{
    // The entry in workbook.xml looks like that of any worksheet; the relationship type is what
    // tells that this one is a chart sheet.
    const QString relationships = QStringLiteral(
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/chartsheet" Target="chartsheets/sheet1.xml"/>)"
        R"(</Relationships>)");
    const QString workbook = QStringLiteral(
        R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
        R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
        R"(<sheets><sheet name="Chart" sheetId="1" r:id="rId1"/></sheets></workbook>)");
    return zipArchive({ storedEntry(QStringLiteral("xl/workbook.xml"), workbook.toUtf8()),
        storedEntry(QStringLiteral("xl/_rels/workbook.xml.rels"), relationships.toUtf8()) });
}

/// 300 cells showing one shared string of a mebicharacter: the cells hold more text than
/// the largest file an import reads, though the workbook holds it once.
QByteArray sheetOfOneTextShownTooOften()
{
    // The sample has 37 characters and is repeated 28340 times, which gives 1048580. After 255
    // rows the cells hold 267387900 characters, after 256 rows 268436480, just past 2^28
    // (268435456); the error is expected at row 256.
    const QString text = QStringLiteral("Кабель ВВГнг-LS 3х2,5 по трассе Т-1, ").repeated(1024 * 1024 / 37 + 1);
    QString rows;
    for (int row = 1; row <= 300; ++row)
        rows += QStringLiteral(R"(<row r="%1"><c t="s"><v>0</v></c></row>)").arg(row);
    return xlsxPackage({ { QStringLiteral("Лист"), worksheetXml(rows) } },
        QStringLiteral("<sst><si><t>%1</t></si></sst>").arg(text));
}

// The phrases are matched as parts of the error, so they fix the file, sheet, row or cell it names
// and leave the rest of the wording free. Cases without a fault of their own expect
// ReadFault::Damaged.
const BrokenCase kBrokenCases[] = {
    { "NotAZip", [] { return QByteArray("Id;Mark\n1;VVG\n"); }, { "bad.xlsx", "not a zip" } },
    { "NoWorkbook",
        [] { return zipArchive({ storedEntry(QStringLiteral("docProps/app.xml"), "<x/>") }); },
        { "bad.xlsx", "no workbook" } },
    { "NoWorksheet", chartSheetOnly, { "bad.xlsx", "no worksheet" } },
    { "MalformedSheetXml",
        [] { return sheetWith(QStringLiteral(R"(<row r="4"><c r="A4"><v>1</v></row>)")); },
        { "bad.xlsx", "sheet \"Лист\"", "row 4", "malformed XML" } },
    { "ColumnBeyondXfd",
        [] { return sheetWith(QStringLiteral(R"(<row r="2"><c r="XFE2"><v>1</v></c></row>)")); },
        { "sheet \"Лист\"", "row 2", "XFE2" }, ReadFault::OutsideTheSheet },
    { "RowBeyondTheLast",
        [] { return sheetWith(QStringLiteral(R"(<row r="1048577"><c><v>1</v></c></row>)")); },
        { "1048577" }, ReadFault::OutsideTheSheet },
    { "RowZero", [] { return sheetWith(QStringLiteral(R"(<row r="0"><c><v>1</v></c></row>)")); },
        { "\"0\"" }, ReadFault::OutsideTheSheet },
    { "SharedStringPastTheTable",
        [] {
            // sheetWith passes no shared strings, so index 3 lies past the end of the table.
            return sheetWith(QStringLiteral(R"(<row r="7"><c r="B7" t="s"><v>3</v></c></row>)"));
        },
        { "row 7", "B7", "shared string" } },
    { "NumberThatIsNot",
        [] { return sheetWith(QStringLiteral(R"(<row r="2"><c r="C2"><v>12,5</v></c></row>)")); },
        { "row 2", "C2", "12,5" } },
    { "MergedRangeThatIsNot",
        [] {
            // The reference has a colon but no second corner.
            return sheetWith(QStringLiteral(R"(<row><c><v>1</v></c></row>)"),
                QStringLiteral(R"(<mergeCells><mergeCell ref="A1:"/></mergeCells>)"));
        },
        { "merged range" } },
    // One value far away would make every row hold 16384 columns.
    { "HugeExtent",
        [] {
            // XFD1048576 is the last cell a sheet can have, so the position itself is valid. What
            // is refused is the area from A1: 1048576 × 16384 = 17179869184 cells.
            return sheetWith(
                QStringLiteral(R"(<row r="1048576"><c r="XFD1048576"><v>1</v></c></row>)"));
        },
        { "sheet \"Лист\"", "XFD1048576" } },
    { "CellTextBeyondTheLimit", sheetOfOneTextShownTooOften,
        { "bad.xlsx", "sheet \"Лист\", row 256:", "more text than an import takes" } },
    { "SizeClaimedInTheHeader",
        [] {
            // The size stated in the header, 0x7fffffff or 2147483647 bytes, is to be refused as
            // too large.
            return zipArchive(
                { zeroBombEntry(QStringLiteral("xl/workbook.xml"), 1000, 0x7fffffff) });
        },
        { "xl/workbook.xml", "more than" } },
    { "ZipBombThatLiesAboutItsSize",
        [] {
            // The reverse case: the stated 100 bytes look harmless while the data unpacks to 64
            // MiB, so the error has to come from the checksum and not from the stated size.
            return zipArchive(
                { zeroBombEntry(QStringLiteral("xl/workbook.xml"), 64LL * 1024 * 1024, 100) });
        },
        { "xl/workbook.xml", "checksum" } },
};

// GoogleTest finds this by argument-dependent lookup. Without it, a case would be printed as the
// raw bytes of the struct.
void PrintTo(const BrokenCase& c, std::ostream* out)
{
    *out << c.name;
}

class BrokenPackages : public testing::TestWithParam<BrokenCase> { };

TEST_P(BrokenPackages, FailWithAnErrorThatSaysWhere)
{
    CDRNExcelXLSXReader reader;
    SheetList sheets;
    PreviewRows rows;
    QString sheetName;
    EXPECT_FALSE(
        reader.LoadFile(GetParam().bytes(), QStringLiteral("bad.xlsx"), sheets, rows, sheetName));
    // This covers errors found late as well: the case that fails at row 256 has 255 good rows
    // before it, and none of them may be handed over.
    EXPECT_TRUE(rows.empty());
    EXPECT_EQ(reader.fault(), GetParam().fault);
    // The phrases are UTF-8 and partly Cyrillic, hence the explicit conversion.
    for (const char* text : GetParam().mentions)
        EXPECT_TRUE(reader.errorString().contains(QString::fromUtf8(text)))
            << qPrintable(reader.errorString()) << " lacks " << text;
}

INSTANTIATE_TEST_SUITE_P(CDRNExcelXLSXReader, BrokenPackages, testing::ValuesIn(kBrokenCases),
    [](const testing::TestParamInfo<BrokenCase>& info) { return info.param.name; });

TEST(CDRNExcelXLSXReader, SurvivesTruncatedAndDamagedCopies)
{
    QTemporaryDir dir;
    QFile file(writeJournalWorkbook(dir));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray whole = file.readAll();
    // Starts at 0, so the empty file is among the cuts. A copy that still loads is accepted; one
    // that does not has to name the file first in its error.
    for (qsizetype length = 0; length < whole.size(); length += 97) {
        CDRNExcelXLSXReader reader;
        SheetList sheets;
        PreviewRows rows;
        QString sheetName;
        if (!reader.LoadFile(
                whole.left(length), QStringLiteral("cut.xlsx"), sheets, rows, sheetName)) {
            EXPECT_TRUE(reader.errorString().startsWith(QStringLiteral("cut.xlsx"))) << length;
        }
    }
    for (qsizetype at = 0; at < whole.size(); at += 61) {
        QByteArray damaged = whole;
        // XOR with a value other than zero changes the byte whatever it was. Each round starts
        // from a new copy, so one byte is damaged at a time.
        damaged[at] = static_cast<char>(damaged[at] ^ 0x5a);
        CDRNExcelXLSXReader reader;
        SheetList sheets;
        PreviewRows rows;
        QString sheetName;
        if (!reader.LoadFile(damaged, QStringLiteral("damaged.xlsx"), sheets, rows, sheetName)) {
            EXPECT_FALSE(reader.errorString().isEmpty()) << at;
        }
    }
}

} // namespace
