// Reading a 20,000-row cable journal into preview rows from CSV, XLSX and XLS: rows per
// second, and the peak of the resident memory one read takes against the file's size. Also
// the peak of reading the largest CSV and XLS files the limits admit (256 MiB, 4,194,304
// cells), in full passes only ("Full": each takes gigabytes); the largest XLSX workbooks are
// XlsxMemoryBench's. Then XLS workbooks of two shapes at two sizes ten times apart, whose
// time and peak memory grow with the size alone: one shared string shown by every cell of a
// column (a reader copying the string into every cell grows with cells times characters),
// and thousands of sheets whose names give where each sheet starts, or do not (a reader
// matching every name with every sheet grows with their square).
#include "import/CDRNExcelCSVReader.h"
#include "import/CDRNExcelXLSReader.h"
#include "import/CDRNExcelXLSXReader.h"

#include "support/BiffWriter.h"
#include "support/CompoundFileBuilder.h"
#include "PreviewReadPeak.h"
#include "TestWorkbooks.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QFile>
#include <QHash>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <functional>

namespace {

constexpr int kJournalRows = 20000;

/// The cells of one journal row: id, mark, veins, diameter, category and a route of one
/// to four transits.
QStringList journalRow(int i)
{
    QStringList route;
    for (int t = 0; t <= i % 4; ++t)
        route << QStringLiteral("Т-%1").arg((i * 7 + t * 13) % 600 + 1);
    return { QString::number(100000 + i), QStringLiteral("КВВГнг-%1").arg(i % 400),
        QStringLiteral("%1х%2").arg(2 + i % 5).arg(1.5 + (i % 3)),
        QString::number(8.0 + (i % 170) / 10.0, 'f', 1), QStringLiteral("Силовой"),
        route.join(u',') };
}

const QStringList kHeader { QStringLiteral("№"), QStringLiteral("Марка"), QStringLiteral("Жилы"),
    QStringLiteral("Диаметр"), QStringLiteral("Категория"), QStringLiteral("Трасса") };

/// The folder of the generated journals, made once per run.
const QTemporaryDir& journalFolder()
{
    static const QTemporaryDir folder;
    return folder;
}

QString csvJournal()
{
    static const QString path = [] {
        const QString file = journalFolder().filePath(QStringLiteral("journal.csv"));
        QString text = kHeader.join(u';') + QStringLiteral("\r\n");
        for (int i = 0; i < kJournalRows; ++i)
            text += journalRow(i).join(u';') + QStringLiteral("\r\n");
        QFile out(file);
        if (out.open(QIODevice::WriteOnly))
            out.write(QStringEncoder("windows-1251").encode(text));
        return file;
    }();
    return path;
}

QString xlsxJournal()
{
    static const QString path = [] {
        const QString file = journalFolder().filePath(QStringLiteral("journal.xlsx"));
        lxw_workbook* workbook = workbook_new(file.toUtf8().constData());
        lxw_worksheet* sheet = workbook_add_worksheet(workbook, "Журнал");
        for (int c = 0; c < kHeader.size(); ++c)
            worksheet_write_string(sheet, 0, c, kHeader[c].toUtf8().constData(), nullptr);
        for (int i = 0; i < kJournalRows; ++i) {
            const QStringList cells = journalRow(i);
            worksheet_write_number(sheet, i + 1, 0, cells[0].toDouble(), nullptr);
            for (int c = 1; c < cells.size(); ++c) {
                if (c == 3)
                    worksheet_write_number(sheet, i + 1, c, cells[c].toDouble(), nullptr);
                else
                    worksheet_write_string(sheet, i + 1, c, cells[c].toUtf8().constData(), nullptr);
            }
        }
        workbook_close(workbook);
        return file;
    }();
    return path;
}

QString writtenFile(const QString& name, const QByteArray& bytes)
{
    const QString file = journalFolder().filePath(name);
    QFile out(file);
    if (out.open(QIODevice::WriteOnly))
        out.write(bytes);
    return file;
}

/// A workbook of one worksheet "Журнал" with `rows` rows of `cells`' texts, numbers where a
/// text reads as one, written by the tests' BIFF8 writer; texts are shared strings.
QByteArray xlsWorkbook(int rows, const std::function<QStringList(int)>& cells)
{
    QStringList strings;
    QHash<QString, int> index;
    BiffWriter sheet;
    for (int r = 0; r < rows; ++r) {
        const QStringList row = cells(r);
        for (int c = 0; c < row.size(); ++c) {
            bool isNumber = false;
            const double number = row[c].toDouble(&isNumber);
            if (isNumber) {
                sheet.number(std::uint16_t(r), std::uint16_t(c), number);
                continue;
            }
            auto found = index.find(row[c]);
            if (found == index.end()) {
                found = index.insert(row[c], int(strings.size()));
                strings << row[c];
            }
            sheet.labelSst(std::uint16_t(r), std::uint16_t(c), std::uint32_t(*found));
        }
    }
    BiffWriter w;
    w.bof(BiffWriter::kGlobals).codePage(1200);
    const int journal = w.boundSheet(QStringLiteral("Журнал"));
    w.sst(strings).eof().sheetStartsHere(journal).bof(BiffWriter::kWorksheet);
    QByteArray stream = w.data() + sheet.data();
    stream += BiffWriter().eof().data();
    return CompoundFileBuilder().addStream(QStringLiteral("Workbook"), stream).build();
}

QString xlsJournal()
{
    static const QString path = writtenFile(QStringLiteral("journal.xls"),
        xlsWorkbook(kJournalRows + 1, [](int r) { return r == 0 ? kHeader : journalRow(r - 1); }));
    return path;
}

/// The largest CSV file the limits admit: 256 MiB in 4,194,304 cells of 63-byte texts,
/// eight to a row.
QString largestCsv()
{
    static const QString path = [] {
        QByteArray bytes;
        bytes.reserve(256LL * 1024 * 1024);
        constexpr int kRows = 4194304 / 8;
        for (int r = 0; r < kRows; ++r) {
            for (int c = 0; c < 8; ++c) {
                bytes += QByteArray::number(100000 + r).leftJustified(63, 'x');
                bytes += c < 7 ? ';' : '\n';
            }
        }
        return writtenFile(QStringLiteral("largest.csv"), bytes);
    }();
    return path;
}

/// The largest sheet the cell limit admits, 16,384 rows of 256 cells, half numbers and half
/// texts of 40 characters from 500,000 shared strings, in a file of about 120 MB.
QString largestXls()
{
    static const QString path = writtenFile(QStringLiteral("largest.xls"),
        xlsWorkbook(16384, [](int r) {
            QStringList cells;
            for (int c = 0; c < 256; ++c) {
                cells << (c % 2 ? QString::number(r * 256 + c)
                                : QStringLiteral("Кабель %1").arg((r * 128 + c / 2) % 500000).leftJustified(40, u'ж'));
            }
            return cells;
        }));
    return path;
}

/// Reads the journal at `path` into preview rows on every iteration and reports rows per
/// second.
template <typename Reader> void readJournal(benchmark::State& state, const QString& path)
{
    PreviewRows rows;
    for (auto _ : state) {
        rows.clear();
        Reader reader;
        SheetList sheets;
        QString sheetName;
        if (!reader.LoadFile(path, sheets, rows, sheetName))
            state.SkipWithError(reader.errorString().toUtf8().constData());
        benchmark::DoNotOptimize(rows);
    }
    state.counters["rows_per_second"] = benchmark::Counter(
        static_cast<double>(rows.size()) * static_cast<double>(state.iterations()),
        benchmark::Counter::kIsRate);
}

} // namespace

// A 20,000-row cable journal in code page 1251, semicolon-separated, separator detected.
static void BM_ReadCsvJournal(benchmark::State& state)
{
    readJournal<CDRNExcelCSVReader>(state, csvJournal());
}
BENCHMARK(BM_ReadCsvJournal)->Unit(benchmark::kMillisecond);

// The same journal as an XLSX workbook with shared strings and numbers.
static void BM_ReadXlsxJournal(benchmark::State& state)
{
    readJournal<CDRNExcelXLSXReader>(state, xlsxJournal());
}
BENCHMARK(BM_ReadXlsxJournal)->Unit(benchmark::kMillisecond);

// The same journal as an XLS workbook with shared strings and numbers.
static void BM_ReadXlsJournal(benchmark::State& state)
{
    readJournal<CDRNExcelXLSReader>(state, xlsJournal());
}
BENCHMARK(BM_ReadXlsJournal)->Unit(benchmark::kMillisecond);

namespace {

/// Reads the file at `path` once per iteration and reports the peak of the resident memory
/// above what was resident before the read, the file's size, and the ratio of the two.
template <typename Reader> void readPeak(benchmark::State& state, const QString& path)
{
    PreviewRows rows;
    const qint64 peak = peakOfPreviewReads(state, rows, [&](PreviewRows& read) {
        Reader reader;
        SheetList sheets;
        QString sheetName;
        return reader.LoadFile(path, sheets, read, sheetName) ? QString() : reader.errorString();
    });
    const double fileBytes = static_cast<double>(QFile(path).size());
    state.counters["file_MiB"] = fileBytes / (1 << 20);
    state.counters["peak_MiB"] = static_cast<double>(peak) / (1 << 20);
    state.counters["peak_per_file_byte"] = static_cast<double>(peak) / fileBytes;
    state.counters["rows"] = static_cast<double>(rows.size());
}

} // namespace

static void BM_PeakCsvJournal(benchmark::State& state)
{
    readPeak<CDRNExcelCSVReader>(state, csvJournal());
}
BENCHMARK(BM_PeakCsvJournal)->Iterations(3)->Unit(benchmark::kMillisecond);

static void BM_PeakXlsxJournal(benchmark::State& state)
{
    readPeak<CDRNExcelXLSXReader>(state, xlsxJournal());
}
BENCHMARK(BM_PeakXlsxJournal)->Iterations(3)->Unit(benchmark::kMillisecond);

static void BM_PeakXlsJournal(benchmark::State& state)
{
    readPeak<CDRNExcelXLSReader>(state, xlsJournal());
}
BENCHMARK(BM_PeakXlsJournal)->Iterations(3)->Unit(benchmark::kMillisecond);

static void BM_FullPeakLargestCsv(benchmark::State& state)
{
    readPeak<CDRNExcelCSVReader>(state, largestCsv());
}
BENCHMARK(BM_FullPeakLargestCsv)->Iterations(1)->Unit(benchmark::kMillisecond);

static void BM_FullPeakLargestXls(benchmark::State& state)
{
    readPeak<CDRNExcelXLSReader>(state, largestXls());
}
BENCHMARK(BM_FullPeakLargestXls)->Iterations(1)->Unit(benchmark::kMillisecond);

// 6,500 and 65,000 cells of column A showing one shared string of 2,000 characters: 13 and
// 130 million characters of text in the preview rows, within what an import takes.
static void BM_XlsSharedStringInEveryCell(benchmark::State& state)
{
    const QString path = writtenFile(QStringLiteral("shared-%1.xls").arg(state.range(0)),
        sharedStringInEveryCellWorkbook(static_cast<int>(state.range(0)), 2000));
    readPeak<CDRNExcelXLSReader>(state, path);
}
BENCHMARK(BM_XlsSharedStringInEveryCell)->Arg(6500)->Arg(65000)->Iterations(10)->Unit(benchmark::kMillisecond);

// 800 and 8,000 worksheets of one number each; the second argument tells whether the sheet
// names give where their sheets start.
static void BM_XlsManySheets(benchmark::State& state)
{
    const QString path = writtenFile(QStringLiteral("sheets-%1-%2.xls").arg(state.range(0)).arg(state.range(1)),
        manySheetsWorkbook(static_cast<int>(state.range(0)), state.range(1) != 0));
    readPeak<CDRNExcelXLSReader>(state, path);
}
BENCHMARK(BM_XlsManySheets)
    ->ArgsProduct({ { 800, 8000 }, { 1, 0 } })
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
