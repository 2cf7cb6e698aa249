// Hostile and malformed journals read through the readers the import page uses, chosen by
// the file's extension: each is refused with its reason or read whole, within a generous
// time and a bound on the peak memory that grows with the file's size. The files are small
// versions of the hostile ones: large enough that a reader holding every empty cell, or
// every record, would pass its bound many times over.
#include "import/ExcelReaderChoice.h"

#include "TestPackages.h"
#include "TestRows.h"
#include "support/BiffWriter.h"
#include "support/CompoundFileBuilder.h"
#include "support/PeakMemory.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <functional>

namespace {

// Memory is not measured under the sanitizers: they keep freed memory and pad every block.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kMeasuresMemory = false;
#else
constexpr bool kMeasuresMemory = true;
#endif

/// Far more than any of these files takes to read, even in a sanitizer build: a bound that
/// catches a hang.
constexpr double kGenerousSeconds = 30;

constexpr qint64 kMiB = 1024 * 1024;

/// What one read through the import's reader gave and took.
struct HostileRead {
    bool read = false;
    QString error;
    PreviewRows rows;
    double seconds = 0;
    qint64 peakBytes = 0;
};

HostileRead readAsTheImportDoes(const QString& path)
{
    HostileRead result;
    QElapsedTimer timer;
    timer.start();
    result.peakBytes = peakResidentOf([&] {
        const auto reader = newExcelReader(excelFileKind(path));
        SheetList sheets;
        QString sheetName;
        result.read = reader->LoadFile(path, sheets, result.rows, sheetName);
        result.error = reader->errorString();
    });
    result.seconds = timer.nsecsElapsed() / 1e9;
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

QByteArray xlsWorkbook(const BiffWriter& stream)
{
    return CompoundFileBuilder().addStream(QStringLiteral("Workbook"), stream.data()).build();
}

/// A workbook of one worksheet named "Журнал" whose records `cells` writes.
QByteArray oneSheetWorkbook(const std::function<void(BiffWriter&)>& cells, const QStringList& strings = {})
{
    BiffWriter w;
    w.bof(BiffWriter::kGlobals).codePage(1200);
    const int journal = w.boundSheet(QStringLiteral("Журнал"));
    if (!strings.isEmpty())
        w.sst(strings);
    w.eof().sheetStartsHere(journal).bof(BiffWriter::kWorksheet);
    cells(w);
    w.eof();
    return xlsWorkbook(w);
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

/// `count` BOUNDSHEET records and as many worksheets, each with one number; with
/// `offsets` clear the records point nowhere, as some writers leave them.
QByteArray manySheets(int count, bool offsets)
{
    BiffWriter w;
    w.bof(BiffWriter::kGlobals).codePage(1200);
    for (int i = 0; i < count; ++i)
        w.boundSheet(QStringLiteral("Лист %1").arg(i + 1));
    w.eof();
    for (int i = 0; i < count; ++i) {
        if (offsets)
            w.sheetStartsHere(i);
        w.bof(BiffWriter::kWorksheet).number(0, 0, i + 1).eof();
    }
    return xlsWorkbook(w);
}

/// One more empty worksheet than a workbook may hold, after a journal sheet.
QByteArray tooManyWorksheets()
{
    BiffWriter w;
    w.bof(BiffWriter::kGlobals).boundSheet(QStringLiteral("Журнал"));
    w.eof().sheetStartsHere(0).bof(BiffWriter::kWorksheet).number(0, 0, 7).eof();
    for (int i = 0; i < 65536; ++i)
        w.bof(BiffWriter::kWorksheet).eof();
    return xlsWorkbook(w);
}

/// One more sheet name than a workbook may list.
QByteArray tooManySheetNames()
{
    BiffWriter w;
    w.bof(BiffWriter::kGlobals);
    for (int i = 0; i <= 65536; ++i)
        w.boundSheet(QStringLiteral("Sheet%1").arg(i));
    w.eof().sheetStartsHere(0).bof(BiffWriter::kWorksheet).number(0, 0, 7).eof();
    return xlsWorkbook(w);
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
    return xlsWorkbook(w);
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
            EXPECT_EQ(plainRows(result.rows), c.rows);
        }
    }
    EXPECT_LT(result.seconds, kGenerousSeconds);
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
    ASSERT_TRUE(result.read) << result.error.toStdString();
    const CPreviewString& row = result.rows.at(1);
    EXPECT_EQ(row.GetCount(), 200001); // the empty text after the last separator too
    EXPECT_EQ(row.GetAt(1), QStringLiteral("КВВГнг(А)-LS 2х2,5"));
    EXPECT_EQ(row.GetAt(200000), QStringLiteral("КВВГнг(А)-LS %1х2,5").arg(199999 % 37 + 2));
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
        EXPECT_FALSE(result.read);
        EXPECT_EQ(result.error,
            path + QStringLiteral(": the file is larger than the 268435456 bytes a spreadsheet import reads"));
        EXPECT_LT(result.seconds, kGenerousSeconds);
        if (kMeasuresMemory) {
            EXPECT_LE(result.peakBytes, 8 * kMiB);
        }
    }
}

/// The least time of three reads of `path`, in seconds.
double leastReadTime(const QString& path, int sheets)
{
    double least = kGenerousSeconds;
    for (int run = 0; run < 3; ++run) {
        const HostileRead result = readAsTheImportDoes(path);
        EXPECT_TRUE(result.read) << result.error.toStdString();
        EXPECT_EQ(plainRows(result.rows), (Rows { { "1" } }));
        least = std::min(least, result.seconds);
    }
    EXPECT_LT(least, kGenerousSeconds) << sheets << " sheets";
    return least;
}

TEST(HostileSpreadsheets, SheetNamesAreMatchedInLinearTime)
{
    QTemporaryDir folder;
    for (const bool offsets : { true, false }) {
        SCOPED_TRACE(offsets ? "names pointing at their sheets" : "names pointing nowhere");
        const QString few = writeHostileFile(folder, QStringLiteral("few.xls"), manySheets(800, offsets));
        const QString many = writeHostileFile(folder, QStringLiteral("many.xls"), manySheets(8000, offsets));
        // Ten times the sheets take about ten times as long; matching every name with every
        // sheet takes a hundred times as long.
        const double fewSeconds = leastReadTime(few, 800);
        const double manySeconds = leastReadTime(many, 8000);
        EXPECT_LT(manySeconds / fewSeconds, 30)
            << "800 sheets " << fewSeconds << " s, 8000 sheets " << manySeconds << " s";
    }
}

} // namespace
