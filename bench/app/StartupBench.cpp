// Start-up of the application to its shown main window, offscreen, in a temporary program
// folder: a first start, which creates the database with the whole catalogue, and a start
// on the database that a first start left. The second is compared (counter "ratio") with a
// bare main window shown plus a VACUUM of the same database file, the compaction every start
// makes.
#include "PlainCompaction.h"
#include "ProgramFolder.h"
#include "SecondsOf.h"

#include <QApplication>
#include <QMainWindow>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

void BM_FirstStart(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        auto folder = std::make_unique<ProgramFolder>();
        state.ResumeTiming();
        if (!folder->startAndQuit()) {
            state.SkipWithError("start-up failed");
            break;
        }
        state.PauseTiming();
        folder.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_FirstStart)->Unit(benchmark::kMillisecond)->Iterations(3);

/// The plain counterpart of a start: a bare main window shown, and the database file at
/// `path` compacted; false when the file could not be compacted.
bool showBareWindowAndCompact(const QString& path)
{
    const bool compacted = compactPlainly(path);
    QMainWindow window;
    window.show();
    QApplication::processEvents();
    return compacted;
}

void BM_StartOnExistingDatabase(benchmark::State& state)
{
    const ProgramFolder folder;
    if (!folder.startAndQuit()) {
        state.SkipWithError("the first start failed");
        return;
    }
    const QString database = folder.path() + QStringLiteral("data/data.mdb");
    double program = 0;
    double plain = 0;
    for (auto _ : state) {
        bool started = false;
        const double time = secondsOf([&] { started = folder.startAndQuit(); });
        bool compacted = false;
        plain += secondsOf([&] { compacted = showBareWindowAndCompact(database); });
        if (!started || !compacted) {
            state.SkipWithError(started ? "the database was not compacted" : "start-up failed");
            break;
        }
        program += time;
        state.SetIterationTime(time);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain * 1000 / iterations;
    state.counters["ratio"] = plain > 0 ? program / plain : 0;
}
BENCHMARK(BM_StartOnExistingDatabase)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
