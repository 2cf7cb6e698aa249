// Drawing sheets of transits designed by the program's auto-design on the built-in catalogue,
// on the templates and sheet frames the project generates: one framed sheet, and the stacked
// drawing of 20 transits, each against reading every sheet's templates (front view, side
// view, sheet frame) alone, turn about (counter "ratio": the build's time over the
// reading's). What the build adds is the packing plan, the table, the notes, the title block,
// the scaling and the merges; a drawing run reads each side-view template, first front-view
// template and sheet frame once and copies it for the sheets after the first, and reads a
// front-view part added onto a drawn one (the sleeve) at every build.
#include "DrawnProject.h"
#include "SecondsOf.h"

#include "drawings/CDrawingProcessor.h"
#include "drawings/CDxfSpecificConstructor.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int TransitCount = 20;

DrawnProject& drawnProject()
{
    static DrawnProject project(TransitCount, 3, 30);
    return project;
}

/// Times `build` against `read` turn about, on the drawn project.
template <typename Build, typename Read>
void compare(benchmark::State& state, Build build, Read read)
{
    if (!drawnProject().ready()) {
        state.SkipWithError("no designed project");
        return;
    }
    double program = 0;
    double plain = 0;
    for (auto _ : state) {
        const double time = secondsOf(build);
        plain += secondsOf(read);
        program += time;
        state.SetIterationTime(time);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["templates_ms"] = plain * 1000 / iterations;
    state.counters["ratio"] = plain > 0 ? program / plain : 0;
}

void BM_FramedSheet(benchmark::State& state)
{
    DrawnProject& project = drawnProject();
    compare(
        state,
        [&] {
            auto builder = project.builder();
            builder->BuildTransitDrawing(&project.transit(0), false, true, true);
        },
        [&] { project.readTemplates(0); });
}
BENCHMARK(BM_FramedSheet)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_StackedSheets(benchmark::State& state)
{
    DrawnProject& project = drawnProject();
    compare(
        state,
        [&] {
            auto builder = project.builder();
            builder->GetProcessor().SetTransitCount(TransitCount);
            for (int i = 0; i < TransitCount; ++i)
                builder->BuildTransitDrawing(&project.transit(i), true, true, i == 0);
        },
        [&] {
            for (int i = 0; i < TransitCount; ++i)
                project.readTemplates(i);
        });
}
BENCHMARK(BM_StackedSheets)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
