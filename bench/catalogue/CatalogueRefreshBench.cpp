// The start-up refresh of the catalogue on a database that was just made with the whole
// built-in catalogue: every catalogue row exists and is rewritten in place.
#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/CDRNStorage.h"
#include "db/schema/CDRNDbSchema.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

void RefreshNewDatabase(benchmark::State& state)
{
    QTemporaryDir dir;
    int file = 0;
    for (auto _ : state) {
        state.PauseTiming();
        BuiltinCatalogue::current().resetIds();
        CDRNStorage storage;
        installCatalogueServices(storage);
        int error = 0;
        if (!storage.CreateDatabase(dir.filePath(QStringLiteral("data%1.mdb").arg(file++)), QString(), error)) {
            state.SkipWithError("the database was not created");
            break;
        }
        // A refresh runs in a later program run, which starts without written-back ids.
        BuiltinCatalogue::current().resetIds();
        state.ResumeTiming();
        if (!CDRNDbSchema(storage).RefreshCatalogue()) {
            state.SkipWithError("the refresh failed");
            break;
        }
    }
}
BENCHMARK(RefreshNewDatabase)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
