// Generated cable journals of 2,000 and 20,000 rows imported end to end into an empty
// project, from CSV, XLSX and XLS: 400 marks (a tenth of them missing from the reference
// book), cable types (some missing from the book), three transits per hundred rows, routes
// of one to four transits, repeated rows (most with the same data, some with another mark)
// and diameters that are no number. The progress sink is called and asked for cancel on
// every row, as the progress dialog is. Counters: the time of each phase (the file read into
// preview rows, the row walk, the finish with the merges and the module refresh), the SQL
// statements and commits of the build, the progress updates, and the time of the whole
// import (read and build) over the bare read's.
#include "BuiltinCatalogueDatabase.h"
#include "support/JournalFiles.h"

#include "catalogue/CMarksRecordset.h"
#include "db/CDRNStorage.h"
#include "design/auto/AutoDesignProgress.h"
#include "import/CImportStorage.h"
#include "import/ExcelReaderChoice.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransitUIConfig.h"

#include <benchmark/benchmark.h>

#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <chrono>
#include <random>

namespace {

constexpr int MarkCount = 400;
/// Transits of the journal per hundred rows.
constexpr int TransitsPerHundredRows = 3;
/// Marks named with this prefix are missing from the reference book before each import.
const QString MissingMarkPrefix = QStringLiteral("АПвПуг-");

using Clock = std::chrono::steady_clock;

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

QString markName(int mark)
{
    return (mark % 10 == 0 ? MissingMarkPrefix : QStringLiteral("КВВГнг(А)-LS-")) + QString::number(mark);
}

QString markVeins(int mark)
{
    return QStringLiteral("%1х%2").arg(2 + mark % 7).arg(QStringList { "1,5", "2,5", "4", "10" }[mark % 4]);
}

/// The cable type of a journal row: one of four, or none; some are missing from the book.
QString cableType(int row)
{
    return QStringList { "силовой", "Контрольный", QString(), "связи", "ОПС" }[row % 5];
}

QString markDiameter(int mark)
{
    return QString::number(6.0 + (mark * 37 % 520) / 10.0, 'f', 1);
}

JournalTable generatedJournal(int rows)
{
    JournalTable table { { "№ кабеля", "Ø, мм", "Марка", "Жилы", "Тип", "Маршрут" } };
    std::mt19937 random(static_cast<std::mt19937::result_type>(rows));
    std::uniform_int_distribution<int> mark(0, MarkCount - 1);
    std::uniform_int_distribution<int> transit(1, rows * TransitsPerHundredRows / 100);
    std::uniform_int_distribution<int> routeLength(1, 4);
    std::uniform_real_distribution<double> diameter(4.0, 72.0);
    std::uniform_int_distribution<int> percent(0, 999);
    while (static_cast<int>(table.size()) <= rows) {
        const int n = static_cast<int>(table.size());
        const int roll = percent(random);
        if (n > 10 && roll < 20) { // 2 %: the same cable on another route
            QStringList repeat = table[static_cast<std::size_t>(n / 2)];
            repeat[5] = QStringLiteral("Т-%1").arg(transit(random));
            table.push_back(repeat);
            continue;
        }
        if (n > 10 && roll < 25) { // 0.5 %: the same journal id with other veins
            QStringList conflict = table[static_cast<std::size_t>(n / 3)];
            conflict[3] = QStringLiteral("19х1,0");
            table.push_back(conflict);
            continue;
        }
        QStringList route;
        for (int r = routeLength(random); r > 0; --r)
            route.append(QStringLiteral("Т-%1").arg(transit(random)));
        QStringList row { QStringLiteral("%1К-%2").arg(n % 9 + 1).arg(n), QString(), QString(), QString(), cableType(n),
                          route.join(QStringLiteral(", ")) };
        if (roll < 30) { // bad diameters of cables without mark
            row[1] = QStringLiteral("н/д");
        } else if (roll < 250) {
            row[1] = QString::number(diameter(random), 'f', 1).replace('.', ',');
        } else {
            const int m = mark(random);
            row[1] = markDiameter(m);
            row[2] = markName(m);
            row[3] = markVeins(m);
        }
        table.push_back(row);
    }
    return table;
}

/// Counts what the worker reports, and answers the cancel test that comes with every row.
class CountingProgress : public AutoDesignProgress {
public:
    bool IsWindowCreated() override { return true; }
    bool IsCancelled() override { return false; }
    void SetCancelled() override {}
    void SetWorkerFinished() override {}
    void SetText(const QString&) override { walkEnd = Clock::now(); }
    void SetPos(int) override { ++updates; }
    void Close() override {}

    Clock::time_point walkEnd;
    long updates = 0;
};

/// The database with the built-in catalogue and the marks the book holds; the journals.
class JournalBench {
public:
    JournalBench()
    {
        if (!m_database.isCreated())
            return;
        CDRNStorage* storage = m_database.storage();
        storage->BeginTrans();
        CMarksRecordset marks(storage, /*cables=*/true);
        marks.OpenAll();
        for (int m = 0; m < MarkCount; ++m) {
            if (!markName(m).startsWith(MissingMarkPrefix))
                marks.AddMark(markName(m), CDatabaseId(), markDiameter(m).toDouble(), true, true, markVeins(m));
        }
        marks.Close();
        m_ready = storage->CommitTrans();
        m_lastBookMark = storage->GetMaxValue(QStringLiteral("MarksCables"), QStringLiteral("MarkCableId"));
        m_lastCableType = storage->GetMaxValue(QStringLiteral("CablesTypes"), QStringLiteral("CableTypeId"));
    }

    bool ready() const { return m_ready; }
    CDRNStorage* storage() { return m_database.storage(); }

    /// The journal of `rows` rows written as `format`; empty, with `error`, when it cannot be
    /// written.
    QString journal(JournalFormat format, int rows, QString& error)
    {
        const QString path
            = m_folder.filePath(QStringLiteral("journal-%1.").arg(rows) + journalExtension(format));
        if (!QFile::exists(path))
            error = writeJournal(format, path, generatedJournal(rows));
        return error.isEmpty() ? path : QString();
    }

    /// Takes the marks and cable types an import added out of the books again.
    void forgetAddedMarks()
    {
        storage()->Execute(QStringLiteral("delete from MarksCables where MarkCableId > %1").arg(m_lastBookMark));
        storage()->Execute(QStringLiteral("delete from CablesTypes where CableTypeId > %1").arg(m_lastCableType));
    }

private:
    BuiltinCatalogueDatabase m_database;
    QTemporaryDir m_folder;
    long m_lastBookMark = 0;
    long m_lastCableType = 0;
    bool m_ready = false;
};

JournalBench& bench()
{
    static JournalBench instance;
    return instance;
}

void BM_ImportJournal(benchmark::State& state, JournalFormat format, int journalRows)
{
    JournalBench& data = bench();
    if (!data.ready()) {
        state.SkipWithError("no database with the built-in catalogue");
        return;
    }
    QString error;
    const QString path = data.journal(format, journalRows, error);
    if (path.isEmpty()) {
        state.SkipWithError(error.toStdString().c_str());
        return;
    }
    double read = 0, walk = 0, finish = 0;
    std::uint64_t statements = 0, commits = 0;
    long updates = 0;
    int loaded = 0;
    for (auto _ : state) {
        CJBSProject project { CJBSTransitUIConfig() };
        project.GetUIConfig().SetTransitsInRouteSeparator(QStringLiteral(","));
        CountingProgress progress;
        const Clock::time_point start = Clock::now();
        SheetList sheets;
        PreviewRows rows;
        QString sheet;
        const ExcelFileKind kind = excelFileKind(path);
        if (!newExcelReader(kind)->LoadFile(path, sheets, rows, sheet)) {
            state.SkipWithError("the journal does not read");
            return;
        }
        const Clock::time_point readEnd = Clock::now();
        CImportStorage storage;
        storage.SetSource(&project, rows, { 1, 2, 3, 4, 5, 6 },
                          { QStringLiteral("journal"), kind == ExcelFileKind::Csv, /*fullReload=*/true, true, true });
        data.storage()->CountStatements(&statements, &commits);
        storage.BuildCables(data.storage(), progress);
        data.storage()->CountStatements(nullptr);
        const Clock::time_point end = Clock::now();
        read += seconds(start, readEnd);
        walk += seconds(readEnd, progress.walkEnd);
        finish += seconds(progress.walkEnd, end);
        updates += progress.updates;
        loaded = project.GetImportRowsLoaded();
        state.PauseTiming();
        data.forgetAddedMarks();
        state.ResumeTiming();
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["read_s"] = read / runs;
    state.counters["walk_s"] = walk / runs;
    state.counters["finish_s"] = finish / runs;
    state.counters["rows_per_s"] = journalRows / (walk / runs);
    state.counters["import_over_read"] = (read + walk + finish) / read;
    state.counters["statements"] = static_cast<double>(statements) / runs;
    state.counters["commits"] = static_cast<double>(commits) / runs;
    state.counters["progress_updates"] = static_cast<double>(updates) / runs;
    state.counters["rows_loaded"] = loaded;
}

} // namespace

BENCHMARK_CAPTURE(BM_ImportJournal, Csv2000, JournalFormat::CsvUtf8, 2000)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK_CAPTURE(BM_ImportJournal, Csv20000, JournalFormat::CsvUtf8, 20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ImportJournal, Xlsx20000, JournalFormat::Xlsx, 20000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ImportJournal, Xls20000, JournalFormat::Xls, 20000)->Unit(benchmark::kMillisecond)->Iterations(1);
