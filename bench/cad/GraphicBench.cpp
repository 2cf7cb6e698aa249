/*
 * Times building, moving and merging drawings made by one generator, which gives the same entities
 * for the same count. Moving and merging build their source before the timed loop, so only the
 * work on it is measured.
 */
#include "cad/graphic/CVGPGraphic.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// A drawing of `count` entities: lines and circles on ten layers.
std::unique_ptr<CVGPGraphic> makeDrawing(int count)
{
    auto graphic = std::make_unique<CVGPGraphic>();
    for (int i = 0; i < count; ++i) {
        graphic->SetCurrentLayerByName("Layer" + std::to_string(i % 10));
        // Fills a grid row by row: the integer division makes entity 250 land at x 50, y 2.
        const double x = i % 100;
        const double y = i / 100;
        if (i % 3 == 0)
            graphic->AddCircle(x, y, 0.4);
        else
            graphic->AddLine(RVector(x, y), RVector(x + 0.8, y + 0.5));
    }
    return graphic;
}

void BM_AddEntities(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(makeDrawing(static_cast<int>(state.range(0))));
}
BENCHMARK(BM_AddEntities)->Arg(1000)->Arg(5000);

void BM_MoveAllThenBoundingBox(benchmark::State& state)
{
    auto graphic = makeDrawing(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // The moves add up over the iterations, so the drawing drifts while its size stays the
        // same.
        graphic->MoveAll(RVector(1, 1));
        benchmark::DoNotOptimize(graphic->GetBoundingBox(true, false));
    }
}
BENCHMARK(BM_MoveAllThenBoundingBox)->Arg(1000)->Arg(5000);

void BM_MergeFourDrawings(benchmark::State& state)
{
    auto source = makeDrawing(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        // A fresh sheet for each pass keeps earlier merges from piling up; its construction and
        // destruction are timed too.
        CVGPGraphic sheet;
        for (int i = 0; i < 4; ++i)
            sheet.MergeDrawing(*source, "_");
        benchmark::DoNotOptimize(sheet.GetBoundingBox(true, false));
    }
}
BENCHMARK(BM_MergeFourDrawings)->Arg(1000)->Arg(5000);

} // namespace
