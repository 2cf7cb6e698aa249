// Making a new database with the whole built-in catalogue, against plain SQLite loading the
// same schema and rows into a new file (PlainDatabaseLoad.h): repeated in this process, and
// the database part of a first start (the creation and the open for the run) in a fresh
// process against the plain load in another. The counter "ratio" says how many times slower
// the program is than that plain load.
#include "PlainDatabaseLoad.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/CDRNStorage.h"

#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include "SecondsOf.h"

#include <benchmark/benchmark.h>

namespace {

void CreateDatabaseWithCatalogue(benchmark::State& state)
{
    QTemporaryDir dir;
    int file = 0;
    double creation = 0;
    double plain = 0;
    long long rows = 0;
    for (auto _ : state) {
        BuiltinCatalogue::current().resetIds();
        const QString path = dir.filePath(QStringLiteral("data%1.mdb").arg(file++));
        bool created = false;
        const double seconds = secondsOf([&] {
            CDRNStorage storage;
            installCatalogueServices(storage);
            int error = 0;
            created = storage.CreateDatabase(path, QString(), error);
        });
        if (!created) {
            state.SkipWithError("the database was not created");
            break;
        }
        creation += seconds;
        state.SetIterationTime(seconds);

        state.PauseTiming();
        DatabaseContents contents;
        bool loaded = readContents(path, contents);
        plain += secondsOf([&] {
            loaded = loaded
                && loadPlainly(contents, dir.filePath(QStringLiteral("plain%1.db").arg(file)));
        });
        if (!loaded) {
            state.SkipWithError("the plain load failed");
            break;
        }
        rows = contents.rows;
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["plain_ms"]
        = benchmark::Counter(plain * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = plain > 0 ? creation / plain : 0;
}
BENCHMARK(CreateDatabaseWithCatalogue)->UseManualTime()->Unit(benchmark::kMillisecond);

/// Runs the first-run program with `arguments` in a fresh process: the seconds it reports,
/// negative when it failed.
double firstRun(const QStringList& arguments)
{
    QProcess run;
    run.start(QStringLiteral(KVX_FIRST_CREATION_RUN), arguments);
    if (!run.waitForFinished(300000) || run.exitStatus() != QProcess::NormalExit
        || run.exitCode() != 0)
        return -1;
    bool read = false;
    const double seconds = QString::fromLatin1(run.readAllStandardOutput()).trimmed().toDouble(&read);
    return read ? seconds : -1;
}

/// Each iteration does the database part of a first start in one fresh process and loads the
/// rows of the database it made plainly in another; each process times only its own work.
void FirstStartInAFreshProcess(benchmark::State& state)
{
    QTemporaryDir dir;
    const auto firstStart = [&](const QString& folder) {
        return firstRun({ QStringLiteral("first-start"), dir.filePath(folder) + QLatin1Char('/') });
    };
    const QString reference = dir.filePath(QStringLiteral("reference/data/data.mdb"));
    if (firstStart(QStringLiteral("reference")) < 0) {
        state.SkipWithError("the reference database was not created");
        return;
    }
    int run = 0;
    double start = 0;
    double plain = 0;
    for (auto _ : state) {
        const double started = firstStart(QStringLiteral("start%1").arg(run));
        const double loaded
            = firstRun({ QStringLiteral("plain"), reference, dir.filePath(QStringLiteral("plain%1.db").arg(run)) });
        ++run;
        if (started < 0 || loaded < 0) {
            state.SkipWithError("a first run failed");
            break;
        }
        start += started;
        plain += loaded;
        state.SetIterationTime(started);
    }
    state.counters["plain_ms"]
        = benchmark::Counter(plain * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = plain > 0 ? start / plain : 0;
}
BENCHMARK(FirstStartInAFreshProcess)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
