// Making a new database with the whole schema (the catalogue left empty), and the start-up
// open of an existing one (compaction included).
#include "db/CDRNStorage.h"
#include "db/DatabaseLifeCycle.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void CreateDatabase(benchmark::State& state)
{
    QTemporaryDir dir;
    int file = 0;
    for (auto _ : state) {
        CDRNStorage storage;
        int error = 0;
        if (!storage.CreateDatabase(dir.filePath(QStringLiteral("data%1.mdb").arg(file++)), QString(), error))
            state.SkipWithError("the database was not created");
    }
}
BENCHMARK(CreateDatabase)->Unit(benchmark::kMillisecond);

void OpenExistingDatabase(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString folder = dir.path() + QLatin1Char('/');
    {
        CDRNStorage storage;
        DatabaseLifeCycle(storage).open(folder, /*refresh=*/false);
    }
    for (auto _ : state) {
        CDRNStorage storage;
        if (!DatabaseLifeCycle(storage).open(folder, /*refresh=*/false))
            state.SkipWithError("the database did not open");
    }
}
BENCHMARK(OpenExistingDatabase)->Unit(benchmark::kMillisecond);

} // namespace
