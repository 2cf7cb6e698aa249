/*
 * Builds .xls files in memory, loads them through XlsFile and checks the sheets, cells, column
 * records, error texts and file locks that result. BiffWriter produces the record stream and
 * CompoundFileBuilder wraps it, so a test controls each record that the reader sees. Loading from
 * bytes touches no file lock, while loading from a path keeps the file locked until Close, the
 * next load or destruction. The last tests take their input from a Python script instead, which
 * gives a workbook this code did not lay out itself, and then feed cut and altered copies of it to
 * the same loader.
 */
#include "import/YExcelXlsFile.h"

#include "support/BiffWriter.h"
#include "support/CompoundFileBuilder.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <random>

#include <sys/file.h>

using YExcel::CellKind;
using YExcel::XlsFile;

namespace {

// The stream name is a parameter because it matters to the loader: the same records give two
// sheets under "Workbook" and none under "Book".
QByteArray compoundFile(const QString& streamName, const QByteArray& stream)
{
    return CompoundFileBuilder().addStream(streamName, stream).build();
}

// The name given with the bytes opens no file. It only becomes the prefix of error messages, which
// is why the tests below expect texts starting with "journal.xls: ".
bool load(XlsFile& file, const QByteArray& bytes)
{
    return file.Load(bytes, QStringLiteral("journal.xls"));
}

/// A workbook of two worksheets with a chart sheet between them; the second worksheet holds
/// an embedded chart before its last cell. With `offsets` clear the BOUNDSHEET records point
/// nowhere, as some writers leave them.
QByteArray workbookAroundAChart(bool offsets)
{
    BiffWriter w;
    w.bof(BiffWriter::kGlobals).codePage(1200);
    // Each returned index is handed to sheetStartsHere later, which ties the BOUNDSHEET record
    // written here to the place where its substream begins.
    const int journal = w.boundSheet(QStringLiteral("Журнал"));
    const int chart = w.boundSheet(QStringLiteral("Диаграмма"), 2);
    const int marks = w.boundSheet(QStringLiteral("Marks"));
    // The order of these strings fixes their indices: labelSst(0, 0, 0) below shows the cable mark
    // and labelSst(0, 0, 1) shows "mark".
    w.sst({ QStringLiteral("КВВГ 4\u00D72,5"), QStringLiteral("mark") }).eof();
    // This has to come directly before the BOF of the sheet, since the position reached at this
    // moment is the one recorded for it.
    if (offsets)
        w.sheetStartsHere(journal);
    w.bof(BiffWriter::kWorksheet).row(0).labelSst(0, 0, 0).number(0, 1, 12.5).dbCell().eof();
    if (offsets)
        w.sheetStartsHere(chart);
    w.bof(BiffWriter::kChart).record(0x1001, "x").eof();
    if (offsets)
        w.sheetStartsHere(marks);
    w.bof(BiffWriter::kWorksheet).labelSst(0, 0, 1);
    // The chart's own BOF and EOF are nested in the worksheet. A reader that took this EOF for the
    // end of the sheet would lose the cell written next.
    w.bof(BiffWriter::kChart).eof();
    // Row indices count from 0, so this cell in row 2 gives the sheet three rows although row 1
    // has no cells.
    w.rk(2, 0, BiffWriter::rkInteger(42)).eof();
    return w.data();
}

} // namespace

// Runs the same expectations with and without usable offsets, so the sheets must also be found
// from the order of the substreams alone. The chart sheet takes up a BOUNDSHEET record but no
// sheet index: "Marks" is third in the file and has index 1.
TEST(XlsFile, ReadsTheWorksheetsAroundAChartSheetUnderTheirNames)
{
    for (bool offsets : { true, false }) {
        SCOPED_TRACE(offsets ? "BOUNDSHEET offsets" : "no BOUNDSHEET offsets");
        XlsFile file;
        // An assertion rather than an expectation, because the lines below dereference sheets that
        // exist only after a successful load.
        ASSERT_TRUE(
            load(file, compoundFile(QStringLiteral("Workbook"), workbookAroundAChart(offsets))))
            << file.errorString().toStdString();
        ASSERT_EQ(file.GetSheetCount(), 2);
        EXPECT_EQ(file.GetSheetName(0), QStringLiteral("Журнал"));
        EXPECT_EQ(file.GetSheetName(1), QStringLiteral("Marks"));
        // Three sheets are declared but two are kept, so 2 is the first index outside. It answers
        // with an empty name and a null sheet instead of failing.
        EXPECT_EQ(file.GetSheetName(2), QString());
        EXPECT_FALSE(file.GetSheet(2));
        EXPECT_FALSE(file.GetSheet(-1));

        const auto journal = file.GetSheet(0);
        EXPECT_EQ(journal->GetName(), QStringLiteral("Журнал"));
        EXPECT_EQ(journal->CellAt(0, 0)->AsText(), QStringLiteral("КВВГ 4\u00D72,5"));
        EXPECT_EQ(journal->CellAt(0, 1)->AsDouble(), 12.5);

        // Reaching the 42 in row 2 shows that reading went on after the embedded chart.
        const auto marks = file.GetSheet(QStringLiteral("Marks"));
        ASSERT_TRUE(marks);
        EXPECT_EQ(marks->GetRowCount(), 3);
        EXPECT_EQ(marks->CellAt(2, 0)->AsInteger(), 42);
        // Lookup by name gives the same sheet object as lookup by index. It distinguishes case,
        // and the name of the chart sheet finds nothing.
        EXPECT_EQ(file.GetSheet(QStringLiteral("Журнал")), journal);
        EXPECT_FALSE(file.GetSheet(QStringLiteral("marks")));
        EXPECT_FALSE(file.GetSheet(QStringLiteral("Диаграмма")));
    }
}

// Having nothing to read is not an error: Load returns true and the sheet count is 0. Callers
// therefore have to check the count as well as the result.
TEST(XlsFile, WorkbooksWithoutBiff8WorksheetsLoadWithoutSheets)
{
    // A globals part that declares one chart sheet, followed by that chart's substream and no
    // worksheet.
    BiffWriter chartOnly;
    chartOnly.bof(BiffWriter::kGlobals).boundSheet(QStringLiteral("Chart"), 2);
    chartOnly.eof().bof(BiffWriter::kChart).eof();
    struct Case {
        const char* name;
        QByteArray file;
    };
    // The first case reuses the stream that yields two sheets elsewhere, so only the stream name
    // can make the difference.
    const Case cases[] = {
        { "records in a Book stream",
            compoundFile(QStringLiteral("Book"), workbookAroundAChart(true)) },
        { "stream not opening with a BOF",
            compoundFile(QStringLiteral("Workbook"), QByteArray(600, '\0')) },
        { "only a chart sheet", compoundFile(QStringLiteral("Workbook"), chartOnly.data()) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        XlsFile file;
        EXPECT_TRUE(load(file, c.file)) << file.errorString().toStdString();
        EXPECT_EQ(file.GetSheetCount(), 0);
    }
}

// Checks that a column record is kept as a range and stays with the sheet whose substream
// contained it.
TEST(XlsFile, SheetsKeepTheirWorksheetsColumnRecords)
{
    BiffWriter w;
    w.bof(BiffWriter::kGlobals).codePage(1200);
    const int cables = w.boundSheet(QStringLiteral("Кабели"));
    const int empty = w.boundSheet(QStringLiteral("Пусто"));
    w.sst({ QStringLiteral("Марка") }).eof();
    // COLINFO: first and last column, width in 1/256 of a character, XF, options, reserved.
    const auto colInfo = [](int first, int last, int width, int xf, int options) {
        return ByteWriter().u16(first).u16(last).u16(width).u16(xf).u16(options).u16(0).data();
    };
    w.sheetStartsHere(cables).bof(BiffWriter::kWorksheet);
    // Widths are in 1/256 of a character, so 3657 is about 14.3 characters and 9142 about 35.7.
    // The second record covers columns 1 to 4 at once.
    w.record(0x007D, colInfo(0, 0, 3657, 15, 0)).record(0x007D, colInfo(1, 4, 9142, 21, 0x0201));
    w.row(0).labelSst(0, 0, 0).dbCell().eof();
    w.sheetStartsHere(empty).bof(BiffWriter::kWorksheet).eof();

    XlsFile file;
    ASSERT_TRUE(load(file, compoundFile(QStringLiteral("Workbook"), w.data())))
        << file.errorString().toStdString();
    ASSERT_EQ(file.GetSheetCount(), 2);
    const auto& columns = file.GetSheet(0)->GetColInfos();
    // Two records give two entries. The range 1 to 4 is not split into four columns, so code
    // looking for one column has to compare it with firstColumn and lastColumn.
    ASSERT_EQ(columns.size(), 2u);
    EXPECT_EQ(columns[0].lastColumn, 0);
    EXPECT_EQ(columns[0].width, 3657);
    EXPECT_EQ(columns[1].firstColumn, 1);
    EXPECT_EQ(columns[1].lastColumn, 4);
    EXPECT_EQ(columns[1].width, 9142);
    EXPECT_EQ(columns[1].xfIndex, 21);
    EXPECT_EQ(columns[1].options, 0x0201);
    // The second worksheet has no COLINFO record, and nothing is carried over from the sheet read
    // before it.
    EXPECT_TRUE(file.GetSheet(1)->GetColInfos().empty());
}

/// Whether another open file of `path` could take the lock a writer takes.
bool writerCouldLock(const QString& path)
{
    // flock locks belong to an open file description, not to a process. Opening the file again
    // here is what lets this attempt conflict with a lock held by an XlsFile in the same test.
    QFile writer(path);
    if (!writer.open(QIODevice::ReadWrite))
        return false;
    // LOCK_NB makes the attempt return at once. Without it the test would wait for a lock that its
    // own thread holds.
    const bool locked = flock(writer.handle(), LOCK_EX | LOCK_NB) == 0;
    if (locked)
        flock(writer.handle(), LOCK_UN);
    return locked;
}

// Follows the lock through each way of giving up a file: Close, loading another file, loading
// bytes and destruction. Two files are needed so that one can be seen released while the other
// becomes held.
TEST(XlsFile, HoldsTheLoadedFileAgainstWritersUntilClosed)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("Журнал кабелей.xls"));
    const QString other = folder.filePath(QStringLiteral("Марки.xls"));
    for (const QString& name : { path, other }) {
        // The QFile lives for one turn of the loop, and its destructor flushes and closes the file
        // before anything loads it.
        QFile xls(name);
        ASSERT_TRUE(xls.open(QIODevice::WriteOnly));
        xls.write(compoundFile(QStringLiteral("Workbook"), workbookAroundAChart(true)));
    }

    // Held by pointer so that reset() below can destroy it at a chosen moment.
    auto file = std::make_unique<XlsFile>();
    ASSERT_TRUE(file->Load(path)) << file->errorString().toStdString();
    EXPECT_TRUE(file->IsOpen());
    EXPECT_FALSE(writerCouldLock(path));
    // Readers share the file.
    XlsFile reader;
    // Both objects now have the file loaded at the same time, which works only if their locks are
    // shared ones.
    ASSERT_TRUE(reader.Load(path));

    file->Close();
    // A second Close must be harmless, and above all must not release the lock that reader holds.
    file->Close();
    EXPECT_FALSE(file->IsOpen());
    EXPECT_EQ(file->GetSheetCount(), 2); // the sheets read stay
    EXPECT_EQ(file->GetSheet(1)->CellAt(2, 0)->AsInteger(), 42);
    EXPECT_FALSE(writerCouldLock(path)); // the other reader still holds it

    // The next load, of another file or of bytes, and destruction release the file too.
    ASSERT_TRUE(reader.Load(other));
    EXPECT_TRUE(writerCouldLock(path));
    EXPECT_FALSE(writerCouldLock(other));
    // Bytes have no file behind them, so a successful load leaves IsOpen false and drops the file
    // held before.
    ASSERT_TRUE(load(reader, compoundFile(QStringLiteral("Workbook"), workbookAroundAChart(false))));
    EXPECT_FALSE(reader.IsOpen());
    EXPECT_TRUE(writerCouldLock(other));
    ASSERT_TRUE(file->Load(other));
    file.reset();
    EXPECT_TRUE(writerCouldLock(other));

    // A file a writer holds locked is refused, and nothing stays held.
    QFile writer(path);
    ASSERT_TRUE(writer.open(QIODevice::ReadWrite));
    ASSERT_EQ(flock(writer.handle(), LOCK_EX | LOCK_NB), 0);
    XlsFile refused;
    // Load must give up at once here. Waiting for the lock would hang the test, since the same
    // thread is the one to release it.
    EXPECT_FALSE(refused.Load(path));
    EXPECT_EQ(refused.errorString(), path + QStringLiteral(": is locked by a program writing it"));
    EXPECT_FALSE(refused.IsOpen());
    flock(writer.handle(), LOCK_UN);
    // The same object is used again, which shows that a refused load does not spoil it for a later
    // one.
    EXPECT_TRUE(refused.Load(path));
}

// Each failed load must leave the sheets of the last successful one in place. One workbook is
// loaded first, three loads then fail in different ways, and the sheets are checked at the end.
TEST(XlsFile, FailuresNameTheFileAndKeepTheContent)
{
    QTemporaryDir folder;
    const QString csvPath = folder.filePath(QStringLiteral("journal.xls"));
    QFile csv(csvPath);
    ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
    // The Cyrillic letters take two bytes each in UTF-8: 2 + 8 + 1 + 5 + 1 gives the 17 bytes
    // named in the error below.
    csv.write("1;КВВГ;4x2,5\n");
    csv.close();

    BiffWriter broken;
    broken.bof(BiffWriter::kGlobals).boundSheet(QStringLiteral("Sheet1"));
    // The table holds one string, so 0 is the only valid index and 5 fails. The cell is written at
    // row 3, column 0 and reported as row 4, column 1, because messages count from 1.
    broken.sst({ QStringLiteral("a") }).eof().bof(BiffWriter::kWorksheet).labelSst(3, 0, 5).eof();
    const QByteArray brokenFile = compoundFile(QStringLiteral("Workbook"), broken.data());

    XlsFile file;
    ASSERT_TRUE(load(file, compoundFile(QStringLiteral("Workbook"), workbookAroundAChart(true))));

    EXPECT_FALSE(file.Load(folder.filePath(QStringLiteral("missing.xls"))));
    EXPECT_TRUE(file.errorString().contains(QLatin1String("missing.xls: cannot be opened")));

    EXPECT_FALSE(file.Load(csvPath));
    EXPECT_EQ(file.errorString(),
        csvPath
            + QStringLiteral(": header: expected at least 512 bytes, found a file of 17 bytes"));

    EXPECT_FALSE(load(file, brokenFile));
    EXPECT_EQ(file.errorString().toStdString(),
        "journal.xls: Workbook stream, sheet \"Sheet1\", row 4, column 1: expected a shared-string "
        "index below 1, found 5");

    // All three loads have failed by now, the last one inside a worksheet, so a partly read
    // workbook must not have replaced the earlier content.
    EXPECT_EQ(file.GetSheetCount(), 2);
    EXPECT_EQ(file.GetSheetName(1), QStringLiteral("Marks"));
}

namespace {

/// An XLS file written by an independent BIFF8 producer (Debian's python3-xlwt), made once
/// per test run.
class XlwtWorkbook : public testing::Test {
protected:
    // Runs once before the first test of the suite. A failure to produce the workbook is only
    // noted in s_skipReason here, and SetUp then skips each test with that text.
    static void SetUpTestSuite()
    {
        // Rows 2 and 3 of the first sheet are left out on purpose of the gap check, and the last
        // sheet gets no cells at all. With -c the first argument after the script is sys.argv[1],
        // here the output path.
        static const char* const script = R"(
import sys, xlwt
book = xlwt.Workbook(encoding='utf-8')
journal = book.add_sheet('Журнал кабелей')
for column, title in enumerate(['Номер', 'Марка', 'Сечение', 'Диаметр']):
    journal.write(0, column, title)
journal.write(1, 0, 1)
journal.write(1, 1, 'КВВГ')
journal.write(1, 2, '4x2,5')
journal.write(1, 3, 12.5)
journal.write(4, 0, 1234567890123)
journal.write(4, 1, 'Cable × 2')
journal.write(4, 3, -3)
journal.write(5, 0, 0.01)
journal.write(5, 1, xlwt.Formula('A2+D2'))
marks = book.add_sheet('Marks')
for row in range(1000):
    marks.write(row, 0, 'марка %04d длинное имя' % row if row % 3 else 'mark %04d' % row)
    marks.write(row, 1, row * 7)
book.add_sheet('Пустой')
book.save(sys.argv[1])
)";
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("journal.xls"));
        // The Debian package installs xlwt for the system interpreter, and another python3 found
        // first in PATH might not see it.
        const QString python = QFile::exists(QStringLiteral("/usr/bin/python3"))
            ? QStringLiteral("/usr/bin/python3")
            : QStringLiteral("python3");
        QProcess process;
        process.start(python, { QStringLiteral("-c"), QString::fromUtf8(script), path });
        // waitForFinished also returns false when the program could not be started, so a missing
        // interpreter, a missing module and a timeout of 60 seconds all lead to a skip.
        if (!process.waitForFinished(60000) || process.exitCode() != 0) {
            s_skipReason = "python3 with xlwt (Debian package python3-xlwt) is not available: "
                + process.readAllStandardError().toStdString();
            return;
        }
        // The bytes must be read now, because the temporary folder is deleted with its content
        // when this function returns.
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            s_bytes = file.readAll();
    }

    // Separates two situations: without a working xlwt the tests are skipped, but a script that
    // succeeded and left no readable bytes is a failure.
    void SetUp() override
    {
        if (!s_skipReason.empty())
            GTEST_SKIP() << s_skipReason;
        ASSERT_FALSE(s_bytes.isEmpty());
    }

    // Shared by the tests of the suite and only read by them. The corruption test changes copies.
    static inline QByteArray s_bytes;
    static inline std::string s_skipReason;
};

/// Reads every cell of every sheet, as the import reads a sheet, within a bound that keeps
/// corrupted extents cheap.
void readEveryCell(XlsFile& file)
{
    for (int s = 0; s < file.GetSheetCount(); ++s) {
        const auto sheet = file.GetSheet(s);
        // At most 4000 x 16 = 64000 cells are read per sheet, even if a changed byte moved a value
        // to the last row.
        for (int r = 0; r < std::min(sheet->GetRowCount(), 4000); ++r) {
            for (int c = 0; c < std::min(sheet->GetColumnCount(), 16); ++c) {
                const YExcel::XlsCell* cell = sheet->CellAt(r, c);
                ASSERT_TRUE(cell);
                (void)cell->AsText();
                (void)cell->AsInteger();
            }
        }
    }
}

} // namespace

// Compares the loaded workbook with the values in the fixture's script, so a change to either has
// to be made in both.
TEST_F(XlwtWorkbook, ReadsSheetsNumbersTextsAndFormulas)
{
    XlsFile file;
    ASSERT_TRUE(load(file, s_bytes)) << file.errorString().toStdString();
    ASSERT_EQ(file.GetSheetCount(), 3);
    EXPECT_EQ(file.GetSheetName(0), QStringLiteral("Журнал кабелей"));
    EXPECT_EQ(file.GetSheetName(1), QStringLiteral("Marks"));
    EXPECT_EQ(file.GetSheetName(2), QStringLiteral("Пустой"));

    const auto journal = file.GetSheet(QStringLiteral("Журнал кабелей"));
    ASSERT_TRUE(journal);
    EXPECT_EQ(journal->GetRowCount(), 6);
    EXPECT_EQ(journal->GetColumnCount(), 4);
    EXPECT_EQ(journal->CellAt(0, 3)->AsText(), QStringLiteral("Диаметр"));
    EXPECT_EQ(journal->CellAt(1, 0)->AsInteger(), 1);
    // The kind depends on the characters: Cyrillic text is WideText, while the plain "4x2,5" in
    // the next column is Text.
    EXPECT_EQ(journal->CellAt(1, 1)->Kind(), CellKind::WideText);
    EXPECT_EQ(journal->CellAt(1, 1)->AsText(), QStringLiteral("КВВГ"));
    EXPECT_EQ(journal->CellAt(1, 2)->Kind(), CellKind::Text);
    EXPECT_EQ(journal->CellAt(1, 2)->AsText(), QStringLiteral("4x2,5"));
    EXPECT_EQ(journal->CellAt(1, 3)->AsDouble(), 12.5);
    // The script writes nothing between rows 1 and 4, yet these rows lie inside the extent and
    // must give empty cells, not null.
    for (int row : { 2, 3 }) {
        for (int column = 0; column < 4; ++column)
            EXPECT_EQ(journal->CellAt(row, column)->Kind(), CellKind::Empty) << row << column;
    }
    // This number does not fit in 32 bits. A double holds whole numbers exactly up to 2^53, so it
    // must come back without loss.
    EXPECT_EQ(journal->CellAt(4, 0)->AsInteger(), 1234567890123LL);
    EXPECT_EQ(journal->CellAt(4, 1)->AsText(), QStringLiteral("Cable \u00D7 2"));
    EXPECT_EQ(journal->CellAt(4, 3)->AsInteger(), -3);
    EXPECT_EQ(journal->CellAt(5, 0)->AsDouble(), 0.01);
    EXPECT_EQ(journal->CellAt(5, 1)->Kind(), CellKind::Formula);
    ASSERT_TRUE(journal->CellAt(5, 1)->formulaData());
    EXPECT_FALSE(journal->CellAt(5, 1)->formulaData()->expression.isEmpty());

    // 1000 shared strings cross several CONTINUE records, some of them inside a string.
    const auto marks = file.GetSheet(1);
    ASSERT_EQ(marks->GetRowCount(), 1000);
    for (int row = 0; row < 1000; ++row) {
        // Repeats the script's rule: row 3 gives "mark 0003" and row 4 gives "марка 0004 длинное
        // имя". Narrow and wide strings thus alternate in the string table.
        const QString expected = row % 3
            ? QStringLiteral("марка %1 длинное имя").arg(row, 4, 10, QLatin1Char('0'))
            : QStringLiteral("mark %1").arg(row, 4, 10, QLatin1Char('0'));
        ASSERT_EQ(marks->CellAt(row, 0)->AsText(), expected) << row;
        ASSERT_EQ(marks->CellAt(row, 1)->AsInteger(), row * 7) << row;
    }

    const auto empty = file.GetSheet(2);
    // A sheet without cells still reports one row and one column, so cell (0, 0) can be read.
    EXPECT_EQ(empty->GetRowCount(), 1);
    EXPECT_EQ(empty->GetColumnCount(), 1);
    EXPECT_EQ(empty->CellAt(0, 0)->Kind(), CellKind::Empty);
}

// A damaged file may load or fail, but a failure must carry the file name and a success must leave
// every cell readable. Both kinds of damage go through the same loop.
TEST_F(XlwtWorkbook, TruncatedAndCorruptedCopiesFailCleanly)
{
    std::vector<QByteArray> copies;
    // Lengths 0, 499, 998 and so on, all shorter than the whole file. As 499 is no divisor of 512,
    // most cuts fall inside a sector.
    for (qsizetype length = 0; length < s_bytes.size(); length += 499)
        copies.push_back(s_bytes.first(length));
    // The fixed seed repeats the same sequence of positions and values in each run, so a failure
    // can be reproduced with the same workbook.
    std::mt19937 random(20240611);
    for (int i = 0; i < 300; ++i) {
        QByteArray copy = s_bytes;
        // Changes one to four bytes, depending on i. A new byte may equal the old one, so some
        // copies can still be intact.
        for (int change = 0; change < 1 + i % 4; ++change)
            copy[random() % copy.size()] = char(random());
        copies.push_back(copy);
    }
    int failures = 0;
    for (const QByteArray& copy : copies) {
        XlsFile file;
        if (load(file, copy)) {
            readEveryCell(file);
            continue;
        }
        ++failures;
        EXPECT_TRUE(file.errorString().startsWith(QLatin1String("journal.xls: ")))
            << file.errorString().toStdString();
    }
    // For 10240 bytes there are 21 cut copies and 10240 / 499 is 20, so at least 20 failures are
    // required. Failures among the altered copies count towards this total too.
    EXPECT_GT(failures, int(s_bytes.size() / 499) - 1);
}
