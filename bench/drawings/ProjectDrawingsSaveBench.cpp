// The save of every transit's drawing into one DXF file, as the project's drawings page saves
// it (each sheet built above the one before, written and taken out of the drawing), against
// plain code: each sheet built alone by the same builder and its entities written by a plain
// writer, a record of type, layer and box corners each, into one file. Turn about on a
// designed project of 30 transits (300 in the full pass) of 5-80 random cables; counters:
// "ratio" (the save's time over the plain code's), the peaks of the resident memory of both
// in MB, and the file's size. The full pass also measures the save as it was before it wrote
// sheet by sheet, every sheet held in one drawing and that written at the end ("held_peak_MB").
#include "DrawnProject.h"
#include "GeneratedProject.h"
#include "SecondsOf.h"

#include "cad/document/REntity.h"
#include "cad/graphic/CVGPGraphic.h"
#include "drawings/CDrawingProcessor.h"
#include "drawings/CDxfSpecificConstructor.h"
#include "drawings/StackedDrawingsFile.h"
#include "support/PeakMemory.h"

#include <benchmark/benchmark.h>

#include <QFileInfo>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>

namespace {

DrawnProject& drawnProject()
{
    static DrawnProject project(300, FewestCables, MostCables);
    return project;
}

/// The program's save of the first `count` transits.
bool saveStacked(DrawnProject& project, int count, const std::string& path)
{
    const auto builder = project.builder();
    StackedDrawingsFile file(*builder, count);
    if (!file.Begin(path))
        return false;
    for (int i = 0; i < count; ++i)
        file.Add(project.transit(i));
    std::string refusal;
    return file.Finish(refusal) == StackedDrawingsFile::Result::Written;
}

/// The same sheets built one at a time, their entities written plainly.
bool savePlainly(DrawnProject& project, int count, const std::string& path)
{
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (!file)
        return false;
    const auto builder = project.builder();
    for (int i = 0; i < count; ++i) {
        builder->BuildTransitDrawing(&project.transit(i), /*stack=*/false, /*framed=*/true, /*clearAll=*/true);
        const CVGPGraphic& drawing = *builder->GetProcessor().GetGraphic();
        for (int id : drawing.QueryAllEntities(false, false, 0)) {
            const auto entity = drawing.QueryEntityDirect(id);
            const RBoundingBox box = entity->getBoundingBox(false);
            std::fprintf(file, "0\n%d\n8\n%s\n10\n%.16f\n20\n%.16f\n11\n%.16f\n21\n%.16f\n", entity->getType(),
                entity->getData().getLayerName().c_str(), box.GetMinimum().GetX(), box.GetMinimum().GetY(),
                box.GetMaximum().GetX(), box.GetMaximum().GetY());
        }
    }
    return std::fclose(file) == 0;
}

/// The save before it wrote sheet by sheet: every sheet stacked in one drawing, which is
/// written whole at the end.
bool saveHeld(DrawnProject& project, int count, const std::string& path)
{
    const auto builder = project.builder();
    builder->GetProcessor().SetTransitCount(count);
    for (int i = 0; i < count; ++i)
        builder->BuildTransitDrawing(&project.transit(i), /*stack=*/true, /*framed=*/true, /*clearAll=*/i == 0);
    return builder->GetProcessor().GetGraphic()->ExportFile(path);
}

void SaveProjectDrawings(benchmark::State& state, bool measureHeld)
{
    DrawnProject& project = drawnProject();
    if (!project.ready()) {
        state.SkipWithError("no designed project");
        return;
    }
    const int count = static_cast<int>(state.range(0));
    const std::string stackedPath = (project.folder() + QStringLiteral("чертежи.dxf")).toStdString();
    const std::string plainPath = (project.folder() + QStringLiteral("plain.txt")).toStdString();
    double program = 0;
    double plain = 0;
    qint64 programPeak = 0;
    qint64 plainPeak = 0;
    qint64 heldPeak = 0;
    for (auto _ : state) {
        bool saved = false;
        bool written = false;
        double time = 0;
        programPeak = std::max(programPeak,
            peakResidentOf([&] { time = secondsOf([&] { saved = saveStacked(project, count, stackedPath); }); }));
        plainPeak = std::max(plainPeak,
            peakResidentOf([&] { plain += secondsOf([&] { written = savePlainly(project, count, plainPath); }); }));
        if (!saved || !written)
            state.SkipWithError("a file could not be written");
        program += time;
        state.SetIterationTime(time);
        if (measureHeld)
            heldPeak = std::max(heldPeak, peakResidentOf([&] { saveHeld(project, count, plainPath); }));
    }
    state.counters["ratio"] = plain > 0 ? program / plain : 0;
    state.counters["plain_s"] = plain / static_cast<double>(state.iterations());
    state.counters["peak_MB"] = static_cast<double>(programPeak) / 1e6;
    state.counters["plain_peak_MB"] = static_cast<double>(plainPeak) / 1e6;
    state.counters["file_MB"] = static_cast<double>(QFileInfo(QString::fromStdString(stackedPath)).size()) / 1e6;
    if (measureHeld)
        state.counters["held_peak_MB"] = static_cast<double>(heldPeak) / 1e6;
}

void BM_SaveProjectDrawings(benchmark::State& state) { SaveProjectDrawings(state, false); }
BENCHMARK(BM_SaveProjectDrawings)->Arg(30)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_SaveProjectDrawingsFull(benchmark::State& state) { SaveProjectDrawings(state, true); }
BENCHMARK(BM_SaveProjectDrawingsFull)->Arg(300)->Iterations(1)->UseManualTime()->Unit(benchmark::kSecond);

} // namespace
