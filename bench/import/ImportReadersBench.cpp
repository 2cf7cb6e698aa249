#include "import/CDRNExcelCSVReader.h"
#include "import/CDRNExcelXLSXReader.h"

#include <benchmark/benchmark.h>
#include <xlsxwriter.h>

#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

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
