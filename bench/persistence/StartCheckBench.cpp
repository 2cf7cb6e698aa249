// The start's look for damage inside the database file (the engine's integrity check, made at
// every start before the file is compacted) on the largest database of the benchmarks: the
// whole built-in catalogue and a stored project of 300 transits of 5 to 80 cables of a
// generated journal, designed by the auto-design. Its time is set against the whole database
// part of a start on the same file (open, check, compaction, reads), counter "share", and
// against a bare VACUUM of the file, the compaction every start makes ("to_vacuum").
#include "DesignedProjects.h"
#include "PlainCompaction.h"
#include "SecondsOf.h"

#include "db/CDRNStorage.h"
#include "db/DatabaseLifeCycle.h"
#include "model/CJBSProject.h"
#include "persistence/CJBSProject_Serializator.h"
#include "persistence/DatabaseTransitMapper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int TransitCount = 300;

void StartCheckOnTheLargestDatabase(benchmark::State& state)
{
    DesignedProjects projects;
    QTemporaryDir program;
    if (!projects.ready() || !program.isValid()) {
        state.SkipWithError("the benchmark database was not created");
        return;
    }
    {
        auto project = projects.design(QStringLiteral("Проект"), TransitCount, FewestCables, MostCables);
        DatabaseTransitMapper transits(projects.storage());
        if (!CJBSProject_Serializator(projects.storage(), project.get(), transits).Save()) {
            state.SkipWithError("the project was not saved");
            return;
        }
    }
    projects.storage()->Close(true);
    const QString folder = program.path() + QLatin1Char('/');
    const QString path = folder + QStringLiteral("data/data.mdb");
    if (!QDir().mkpath(folder + QStringLiteral("data")) || !QFile::copy(projects.path(), path)) {
        state.SkipWithError("the program folder was not made");
        return;
    }
    double check = 0;
    double start = 0;
    double compaction = 0;
    for (auto _ : state) {
        CDRNStorage storage;
        bool whole = false;
        storage.openFile(path, /*exclusive=*/false);
        const double checked = secondsOf([&] { whole = !storage.integrityFaults(); });
        storage.Close(true);
        bool started = false;
        start += secondsOf([&] { started = DatabaseLifeCycle(storage).start(folder).has_value(); });
        storage.Close(true);
        bool compacted = false;
        compaction += secondsOf([&] { compacted = compactPlainly(path); });
        if (!whole || !started || !compacted) {
            state.SkipWithError(!whole ? "the file was found damaged" : !started ? "start-up failed" : "no compaction");
            break;
        }
        check += checked;
        state.SetIterationTime(checked);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["file_mb"] = static_cast<double>(QFileInfo(path).size()) / (1 << 20);
    state.counters["start_ms"] = start * 1000 / iterations;
    state.counters["share"] = start > 0 ? check / start : 0;
    state.counters["to_vacuum"] = compaction > 0 ? check / compaction : 0;
}
BENCHMARK(StartCheckOnTheLargestDatabase)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace
