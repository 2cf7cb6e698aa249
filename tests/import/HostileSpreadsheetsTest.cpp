// Hostile and malformed journals read through the readers the import page uses, chosen by
// the file's extension: each is refused with its reason or read whole, within a generous
// processor time and a bound on the peak memory that grows with the file's size. Each read
// runs in a process of its own, its address space and processor time held to limits, so that
// a reader that runs away fails its own case and leaves the machine alone. The files are small
// versions of the hostile ones: large enough that a reader holding every empty cell, or
// every record, would pass its bound many times over.
#include "import/ExcelReaderChoice.h"

#include "TestPackages.h"
#include "TestRows.h"
#include "TestWorkbooks.h"
#include "support/BiffWriter.h"
#include "support/PeakMemory.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <functional>

namespace {

// Memory is not measured, nor the address space held, under the sanitizers: they reserve
// far more address space, keep freed memory and pad every block.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMeasuresMemory = false;
#else
constexpr bool kMeasuresMemory = true;
#endif

/// Far more processor time than any of these files takes to read, even in a sanitizer build:
/// a bound that ends a read that runs away. Processor time counts the read's own work, however
/// busy the machine is.
constexpr int kGenerousSeconds = 30;

constexpr qint64 kMiB = 1024 * 1024;

/// How much more address space than it starts with a reading process may take.
constexpr rlim_t kMostAddressSpace = rlim_t(2) << 30;

/// What one read through the import's reader gave and took.
struct HostileRead {
    /// The reading process ended by itself within its limits and told what it read.
    bool ended = false;
    bool read = false;
    QString error;
    SheetList sheets;
    Rows rows;
    qint64 peakBytes = 0;
};

QDataStream& operator<<(QDataStream& out, const HostileRead& result)
{
    out << result.read << result.error << qint64(result.sheets.size());
    for (const auto& [key, name] : result.sheets)
        out << qint32(key) << name;
    out << qint64(result.rows.size());
    for (const std::vector<QString>& row : result.rows)
        out << QStringList(row.begin(), row.end());
    return out << result.peakBytes;
}

QDataStream& operator>>(QDataStream& in, HostileRead& result)
{
    qint64 count = 0;
    in >> result.read >> result.error >> count;
    for (qint64 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        qint32 key = 0;
        QString name;
        in >> key >> name;
        result.sheets[key] = name;
    }
    in >> count;
    for (qint64 i = 0; i < count && in.status() == QDataStream::Ok; ++i) {
        QStringList row;
        in >> row;
        result.rows.emplace_back(row.begin(), row.end());
    }
    in >> result.peakBytes;
    return in;
}

/// The read, in the reading process.
HostileRead readHere(const QString& path)
{
    HostileRead result;
    PreviewRows rows;
    result.peakBytes = peakResidentOf([&] {
        const auto reader = newExcelReader(excelFileKind(path));
        QString sheetName;
        result.read = reader->LoadFile(path, result.sheets, rows, sheetName);
        result.error = reader->errorString();
    });
    result.rows = plainRows(rows);
    return result;
}

/// Reads `path` as the import page does in a child process, its processor time held to
/// kGenerousSeconds and, outside the sanitizers, its address space to kMostAddressSpace more
/// than it starts with; what it read comes back through a file beside `path`.
HostileRead readAsTheImportDoes(const QString& path)
{
    const QString outcomePath = path + QStringLiteral(".outcome");
    QFile::remove(outcomePath);
    const pid_t child = fork();
    if (child == 0) {
        if (kMeasuresMemory) {
            rlimit space {};
            getrlimit(RLIMIT_AS, &space);
            long sizePages = 0;
            if (QFile statm(QStringLiteral("/proc/self/statm")); statm.open(QIODevice::ReadOnly))
                sizePages = statm.readLine().split(' ').front().toLong();
            const rlim_t limit = rlim_t(sizePages) * rlim_t(sysconf(_SC_PAGESIZE)) + kMostAddressSpace;
            space.rlim_cur = std::min(limit, space.rlim_max);
            setrlimit(RLIMIT_AS, &space);
        }
        const rlimit cpu { rlim_t(kGenerousSeconds), rlim_t(kGenerousSeconds) + 1 };
        setrlimit(RLIMIT_CPU, &cpu);
        // An exception escaping the read ends the child as it would end the program, and
        // never reaches the test runner's own handler in this copy of the process.
        try {
            const HostileRead result = readHere(path);
            QFile outcome(outcomePath);
            if (!outcome.open(QIODevice::WriteOnly))
                _exit(2);
            QDataStream out(&outcome);
            out << result;
            outcome.close();
            _exit(0);
        } catch (...) {
            _exit(1);
        }
    }
    HostileRead result;
    if (child < 0) {
        ADD_FAILURE() << "cannot start the reading process";
        return result;
    }
    // The child ends by itself: its bound of processor time ends a read that runs away.
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    QFile outcome(outcomePath);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !outcome.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "the read of " << path.toStdString() << " ended its process"
                      << (WIFSIGNALED(status) ? " by signal " + std::to_string(WTERMSIG(status)) : std::string())
                      << " (out of memory or processor time?)";
        return result;
    }
    QDataStream in(&outcome);
    in >> result;
    result.ended = in.status() == QDataStream::Ok;
    EXPECT_TRUE(result.ended) << "the reading process's outcome is cut short";
    if (kMeasuresMemory && result.peakBytes < 0)
        ADD_FAILURE() << "the peak of the resident memory cannot be measured here";
    return result;
}

QString writeHostileFile(const QTemporaryDir& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = folder.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
    return path;
}

/// A workbook of one worksheet named "Журнал" whose records `cells` writes.
QByteArray oneSheetWorkbook(const std::function<void(BiffWriter&)>& cells)
{
    BiffWriter w;
    w.bof(BiffWriter::kGlobals).codePage(1200);
    const int journal = w.boundSheet(QStringLiteral("Журнал"));
    w.eof().sheetStartsHere(journal).bof(BiffWriter::kWorksheet);
    cells(w);
    w.eof();
    return xlsFileOf(w);
}

/// 1,000,000 BLANK records, empty cells of 3907 rows, then one number in the first cell.
QByteArray blankFlood()
{
    return oneSheetWorkbook([](BiffWriter& w) {
        for (int i = 0; i < 1000000; ++i)
            w.blank(std::uint16_t(i / 256), std::uint16_t(i % 256));
        w.number(0, 0, 7);
    });
}

/// MULBLANK records over all 256 columns of 8192 rows, then one number.
QByteArray mulBlankRows()
{
    return oneSheetWorkbook([](BiffWriter& w) {
        for (int row = 0; row < 8192; ++row) {
            ByteWriter body;
            body.u16(std::uint16_t(row)).u16(0);
            for (int column = 0; column < 256; ++column)
                body.u16(15);
            w.record(0x00BE, body.u16(255).data());
        }
        w.number(0, 0, 7);
    });
}

/// One more empty worksheet than a workbook may hold, after a journal sheet.
QByteArray tooManyWorksheets()
{
    BiffWriter w;
    w.bof(BiffWriter::kGlobals).boundSheet(QStringLiteral("Журнал"));
    w.eof().sheetStartsHere(0).bof(BiffWriter::kWorksheet).number(0, 0, 7).eof();
    for (int i = 0; i < 65536; ++i)
        w.bof(BiffWriter::kWorksheet).eof();
    return xlsFileOf(w);
}

/// One more sheet name than a workbook may list.
QByteArray tooManySheetNames()
{
    BiffWriter w;
    w.bof(BiffWriter::kGlobals);
    for (int i = 0; i <= 65536; ++i)
        w.boundSheet(QStringLiteral("Sheet%1").arg(i));
    w.eof().sheetStartsHere(0).bof(BiffWriter::kWorksheet).number(0, 0, 7).eof();
    return xlsFileOf(w);
}

/// A shared-string table whose one string of 60,000 characters goes on in 2,000,000
/// CONTINUE records of one byte, each only the flag byte that opens a piece: the string
/// never gets its characters.
QByteArray sstOfOneByteContinues()
{
    BiffWriter w;
    w.bof(BiffWriter::kGlobals).boundSheet(QStringLiteral("Журнал"));
    w.record(0x00FC, ByteWriter().u32(1).u32(1).u16(60000).u8(0).data());
    for (int i = 0; i < 2000000; ++i)
        w.record(0x003C, QByteArray(1, '\0'));
    w.eof().sheetStartsHere(0).bof(BiffWriter::kWorksheet).labelSst(0, 0, 0).eof();
    return xlsFileOf(w);
}

/// One shared string of 32,000 Cyrillic characters, shown by 65,535 cells of a column: a
/// reader that gives every cell a copy of its string holds 4 GB of text.
QByteArray oneStringInEveryCell()
{
    return sharedStringInEveryCellWorkbook(65535, 32000);
}

QByteArray cp1251Text(const QString& text)
{
    return QStringEncoder("windows-1251").encode(text);
}

/// One line of 200,000 fields, 4.6 MB of journal text in code page 1251.
QByteArray oneLongLine()
{
    QString line;
    for (int i = 0; i < 200000; ++i)
        line += QStringLiteral("КВВГнг(А)-LS %1х2,5;").arg(i % 37 + 2);
    return cp1251Text(line + QStringLiteral("\r\n"));
}

/// A journal of six rows with a zero byte in the second.
QByteArray journalWithAZeroByte()
{
    QByteArray bytes = QStringLiteral("№;Марка;Жилы;Диаметр;Трасса\n"
                                      "1;КВВГ;4х2,5;12,5;Т-1\n"
                                      "2;ВВГнг;3х1,5;9;Т-2\n"
                                      "3;АПвБбШв;4х95;38,1;Т-3\n"
                                      "4;КВВГ;7х1,5;11;Т-1\n"
                                      "5;ВВГ;2х1,5;8,6;Т-2\n")
                           .toUtf8();
    bytes.insert(bytes.indexOf("КВВГ") + 2, '\0');
    return bytes;
}

/// A worksheet whose inline text holds `bytes` between Cyrillic letters.
QByteArray xlsxWithTextBytes(QByteArrayView bytes)
{
    const QByteArray sheet = worksheetXml(QStringLiteral(
                                 R"(<row r="1"><c r="A1" t="inlineStr"><is><t>Кабель@</t></is></c>)"
                                 R"(<c r="B1"><v>12.5</v></c></row>)"))
                                 .toUtf8()
                                 .replace("@", bytes.toByteArray());
    return xlsxPackage({ { QStringLiteral("Журнал"), QString(), sheet } });
}

/// A workbook whose one worksheet relationship points at the workbook part itself.
QByteArray xlsxSheetIsTheWorkbook()
{
    const QByteArray workbook = R"(<?xml version="1.0" encoding="UTF-8"?>)"
                                R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                                R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                                R"(<sheets><sheet name="Журнал" sheetId="1" r:id="rId1"/></sheets></workbook>)";
    const QByteArray relationships
        = R"(<?xml version="1.0" encoding="UTF-8"?>)"
          R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
          R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="workbook.xml"/>)"
          R"(</Relationships>)";
    return zipArchive({ storedEntry(QStringLiteral("xl/workbook.xml"), workbook),
        storedEntry(QStringLiteral("xl/_rels/workbook.xml.rels"), relationships) });
}

struct HostileCase {
    const char* name;
    const char* fileName;
    std::function<QByteArray()> make;
    /// The reason of a refusal: how it starts after the file's path and how it ends; empty
    /// for a file read.
    const char* refusal;
    const char* refusalEnd;
    /// For a file read: its rows, or only their count when `rows` is empty.
    Rows rows;
    std::size_t rowCount;
    /// The peak memory allowed: this many times the file's size, and `slackMiB` besides.
    double timesFileSize;
    qint64 slackMiB;
};

void PrintTo(const HostileCase& c, std::ostream* out)
{
    *out << c.name;
}

const HostileCase kHostileCases[] = {
    { "XlsBlankCellsCostNothing", "blanks.xls", blankFlood, "", "", { { "7" } }, 1, 3, 16 },
    { "XlsMulBlankRowsCostNothing", "mulblank.xls", mulBlankRows, "", "", { { "7" } }, 1, 3,
        16 },
    { "XlsSheetsBeyondTheLimit", "sheets.xls", tooManyWorksheets, ": Workbook stream, offset ",
        "BOF record (0x0809): the workbook holds more than 65536 worksheets, more than an import "
        "takes",
        {}, 0, 3, 16 },
    { "XlsSheetNamesBeyondTheLimit", "names.xls", tooManySheetNames, ": Workbook stream, offset ",
        "BOUNDSHEET record (0x0085): the workbook lists more than 65536 sheets, more than an "
        "import takes",
        {}, 0, 4, 16 },
    { "XlsSharedStringCutIntoOneByteRecords", "strings.xls", sstOfOneByteContinues,
        ": Workbook stream, offset ",
        "SST record (0x00FC): string 0: expected 60000 characters, found the body ending after 0",
        {}, 0, 3, 16 },
    { "XlsOneSharedStringInEveryCell", "shared.xls", oneStringInEveryCell,
        ", sheet \"Журнал\": the cells hold more text than an import takes", "", {}, 0, 3, 24 },
    { "CsvOneLongLine", "line.csv", oneLongLine, "", "", {}, 1, 5, 48 },
    { "CsvZeroByte", "journal.csv", journalWithAZeroByte, ", line 2: a zero byte; ",
        "the file is not text in UTF-8 or code page 1251", {}, 0, 1, 8 },
    { "XlsxTextNotUtf8", "overlong.xlsx", [] { return xlsxWithTextBytes("\xC0\xAF"); },
        ", sheet \"Журнал\", row 1: malformed XML at line 1, column ", ": a byte that is not UTF-8",
        {}, 0, 1, 8 },
    { "XlsxTextWithAZeroByte", "zero.xlsx",
        [] { return xlsxWithTextBytes(QByteArrayView("\0", 1)); },
        ", sheet \"Журнал\", row 1: malformed XML at line 1, column ", ": a zero byte", {}, 0, 1,
        8 },
    { "XlsxSheetThatIsTheWorkbook", "self.xlsx", xlsxSheetIsTheWorkbook,
        ", sheet \"Журнал\": the part is no worksheet: ", "its document element is <workbook>",
        {}, 0, 1, 8 },
};

class HostileSpreadsheets : public testing::TestWithParam<HostileCase> { };

TEST_P(HostileSpreadsheets, AreRefusedOrReadWholeWithinBounds)
{
    const HostileCase& c = GetParam();
    QTemporaryDir folder;
    qint64 fileSize = 0;
    QString path;
    {
        const QByteArray bytes = c.make();
        fileSize = bytes.size();
        path = writeHostileFile(folder, QString::fromUtf8(c.fileName), bytes);
    }
    const HostileRead result = readAsTheImportDoes(path);
    ASSERT_TRUE(result.ended);

    if (*c.refusal != '\0') {
        EXPECT_FALSE(result.read);
        EXPECT_TRUE(result.error.startsWith(path + QString::fromUtf8(c.refusal)))
            << result.error.toStdString();
        EXPECT_TRUE(result.error.endsWith(QString::fromUtf8(c.refusalEnd)))
            << result.error.toStdString();
        EXPECT_TRUE(result.rows.empty());
    } else {
        ASSERT_TRUE(result.read) << result.error.toStdString();
        EXPECT_EQ(result.rows.size(), c.rowCount);
        if (!c.rows.empty()) {
            EXPECT_EQ(result.rows, c.rows);
        }
    }
    if (kMeasuresMemory) {
        const qint64 bound = qint64(c.timesFileSize * double(fileSize)) + c.slackMiB * kMiB;
        EXPECT_LE(result.peakBytes, bound)
            << "file " << fileSize / 1024 << " KiB, peak " << result.peakBytes / 1024 << " KiB";
    }
}

INSTANTIATE_TEST_SUITE_P(Readers, HostileSpreadsheets, testing::ValuesIn(kHostileCases),
    [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

TEST(HostileSpreadsheets, ALongLineKeepsEveryField)
{
    QTemporaryDir folder;
    const HostileRead result
        = readAsTheImportDoes(writeHostileFile(folder, QStringLiteral("line.csv"), oneLongLine()));
    ASSERT_TRUE(result.ended && result.read) << result.error.toStdString();
    ASSERT_EQ(result.rows.size(), 1u);
    const std::vector<QString>& row = result.rows.front();
    ASSERT_EQ(row.size(), 200001u); // the empty text after the last separator too
    EXPECT_EQ(row[0], QStringLiteral("КВВГнг(А)-LS 2х2,5"));
    EXPECT_EQ(row[199999], QStringLiteral("КВВГнг(А)-LS %1х2,5").arg(199999 % 37 + 2));
}

TEST(HostileSpreadsheets, AFileBeyondTheLimitIsRefusedBeforeItIsRead)
{
    QTemporaryDir folder;
    for (const char* name : { "journal.csv", "journal.xlsx", "journal.xls" }) {
        SCOPED_TRACE(name);
        const QString path = folder.filePath(QString::fromUtf8(name));
        QFile file(path);
        // 300 MB of which the disk holds none.
        ASSERT_TRUE(file.open(QIODevice::WriteOnly) && file.resize(300LL * 1000 * 1000));
        file.close();
        const HostileRead result = readAsTheImportDoes(path);
        ASSERT_TRUE(result.ended);
        EXPECT_FALSE(result.read);
        EXPECT_EQ(result.error,
            path + QStringLiteral(": the file is larger than the 268435456 bytes a spreadsheet import reads"));
            if (kMeasuresMemory) {
            EXPECT_LE(result.peakBytes, 8 * kMiB);
        }
    }
}

// Thousands of sheets are all listed by their names in order, whether each name gives
// where its sheet starts or none does (the sheets are then named in stream order); the
// first sheet is read. How the time grows with the sheets is the benchmarks' matter.
TEST(HostileSpreadsheets, ThousandsOfSheetsAreListedInOrder)
{
    QTemporaryDir folder;
    for (const bool offsets : { true, false }) {
        SCOPED_TRACE(offsets ? "names pointing at their sheets" : "names pointing nowhere");
        const HostileRead result
            = readAsTheImportDoes(writeHostileFile(folder, QStringLiteral("sheets.xls"), manySheetsWorkbook(8000, offsets)));
        ASSERT_TRUE(result.ended && result.read) << result.error.toStdString();
        EXPECT_EQ(result.rows, (Rows { { "1" } }));
        ASSERT_EQ(result.sheets.size(), 8000u);
        int key = 1;
        for (const auto& [sheetKey, name] : result.sheets) {
            EXPECT_EQ(sheetKey, key);
            EXPECT_EQ(name, QStringLiteral("Лист %1").arg(key));
            ++key;
        }
    }
}

} // namespace
