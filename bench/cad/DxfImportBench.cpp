// Reading a generated DXF file of 10,000 entities (lines, arcs, circles, closed polylines and
// texts on five layers) into a fresh document through the importer, against the DXF library
// parsing the same file into a reader that keeps nothing, turn about (counter "ratio"). The
// importer's extra work is the making and storing of layers and entities and the spatial
// index it builds at the end.
#include "GeneratedDxfDrawing.h"
#include "SecondsOf.h"

#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/dxf/RDxfImporter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <dxflib/dl_creationadapter.h>
#include <dxflib/dl_dxf.h>

#include <string>

namespace {

void BM_ImportFile(benchmark::State& state)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("чертёж.dxf")).toStdString();
    if (!WriteWithDxflib(GeneratedDxfDrawing(), path)) {
        state.SkipWithError("the file was not written");
        return;
    }
    double program = 0;
    double plain = 0;
    std::size_t entities = 0;
    for (auto _ : state) {
        RDocument document(std::make_shared<RMemoryStorage>(), std::make_shared<RSpatialIndexSimple>());
        RDxfImporter importer(&document);
        bool read = true;
        const double time = secondsOf([&] { read = importer.ImportFile(path, "R12", "standard"); });
        plain += secondsOf([&] {
            DL_CreationAdapter nothing;
            DL_Dxf dxf;
            read = dxf.in(path, &nothing) && read;
        });
        if (!read)
            state.SkipWithError("the file was not read");
        entities = document.QueryAllEntities(false, true, 0).size();
        program += time;
        state.SetIterationTime(time);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain * 1000 / iterations;
    state.counters["ratio"] = plain > 0 ? program / plain : 0;
    state.counters["entities"] = static_cast<double>(entities);
}
BENCHMARK(BM_ImportFile)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
