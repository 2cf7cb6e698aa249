// Saving a generated drawing of 10,000 entities (lines, arcs, circles, closed polylines and
// texts on five layers) as DXF through the exporter, against the DXF library writing the same
// entities straight from a list prepared beforehand, turn about in the same folder (counter
// "ratio"). The exporter's extra work is the walk of the document, the tables it fills from
// it and the temporary file it flushes to the disk, checks and renames.
#include "GeneratedDxfDrawing.h"
#include "SecondsOf.h"

#include "cad/dxf/RDxfExporter.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

namespace {

void BM_ExportFile(benchmark::State& state)
{
    const GeneratedDrawing& drawing = GeneratedDxfDrawing();
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("чертёж.dxf")).toStdString();
    const std::string plainPath = folder.filePath(QStringLiteral("прямо.dxf")).toStdString();
    double program = 0;
    double plain = 0;
    for (auto _ : state) {
        bool written = true;
        RDxfExporter exporter(drawing.document.get());
        const double time = secondsOf([&] { written = exporter.ExportFile(path, "", false); });
        plain += secondsOf([&] { written = WriteWithDxflib(drawing, plainPath) && written; });
        if (!written)
            state.SkipWithError("a file was not written");
        program += time;
        state.SetIterationTime(time);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain * 1000 / iterations;
    state.counters["ratio"] = plain > 0 ? program / plain : 0;
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(BM_ExportFile)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
