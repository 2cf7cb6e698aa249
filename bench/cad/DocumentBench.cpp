/*
 * Measures how the time to fill a drawing, rebuild its spatial index and query small regions grows
 * from 1,000 to 20,000 entities. Every benchmark fills a fresh test document through the same
 * generator, so equal counts give equal drawings and their times can be compared. The two query
 * benchmarks rebuild the index before their timed loops and then ask for the same regions, first
 * from the index and then from the document, so the gap between them is what the document's query
 * adds.
 */
#include "cad/document/RSpatialIndex.h"
#include "cad/document/RStorage.h"
#include "cad/document/TestEntities.h"
#include "RandomRegions.h"

#include <benchmark/benchmark.h>

#include <random>

namespace {

constexpr double kDrawingSize = 10000;
constexpr double kQuerySize = 50;

// Saves `count` entities scattered over the drawing: lines, arcs, circles and four-vertex
// polylines in turn, a few of them long.
void addMixedEntities(RDocument& document, int count)
{
    // The fixed seed repeats the same drawing in every run; another seed or another order of draws
    // would make new times incomparable with earlier ones.
    std::mt19937 random(7);
    std::uniform_real_distribution<double> position(0, kDrawingSize);
    std::uniform_real_distribution<double> extent(1, 40);
    const int layerId = document.GetLayerId("0");
    for (int i = 0; i < count; ++i) {
        const RVector at(position(random), position(random));
        // Every 50th entity gets a size of 20 to 800 instead of 1 to 40. As 50 % 4 is 2, these
        // fall on lines and circles in turn (0 a line, 50 a circle, 100 a line), never on arcs or
        // polylines.
        const double size = i % 50 == 0 ? 20 * extent(random) : extent(random);
        std::shared_ptr<REntity> entity;
        switch (i % 4) {
        case 0:
            entity = std::make_shared<TestLineEntity>(&document, RLine(at, at.Plus(RVector(size, size / 2))));
            break;
        case 1:
            entity = std::make_shared<TestArcEntity>(&document, RArc(at, size, 0.3, 2.5, false));
            break;
        case 2:
            entity = std::make_shared<TestCircleEntity>(&document, RCircle(at, size / 2));
            break;
        default: {
            RPolyline polyline;
            for (const RVector& step : { RVector(0, 0), RVector(size, 0), RVector(size, size), RVector(0, size) })
                polyline.AppendVertex(at.Plus(step), 0);
            entity = std::make_shared<TestPolylineEntity>(&document, polyline);
        }
        }
        saveOnLayer(document, entity, layerId);
    }
}

void BM_BuildMixedDrawing(benchmark::State& state)
{
    for (auto _ : state) {
        // Made inside the loop so that each pass fills an empty document; its creation is
        // therefore timed too.
        const auto document = makeTestDocument();
        addMixedEntities(*document, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(document->GetStorage()->getObjectIdCounter());
    }
}
BENCHMARK(BM_BuildMixedDrawing)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

void BM_RebuildSpatialIndex(benchmark::State& state)
{
    const auto document = makeTestDocument();
    // Filled once, outside the timing, so the loop measures rebuilding alone over unchanged
    // entities.
    addMixedEntities(*document, static_cast<int>(state.range(0)));
    for (auto _ : state)
        document->RebuildSpatialIndex();
}
BENCHMARK(BM_RebuildSpatialIndex)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// 1,000 small regions through the index alone; the first query packs the index.
void BM_SmallRegionQueriesOfTheIndex(benchmark::State& state)
{
    const auto document = makeTestDocument();
    addMixedEntities(*document, static_cast<int>(state.range(0)));
    document->RebuildSpatialIndex();
    const std::vector<RBoundingBox> regions = randomSquareRegions(kDrawingSize, kQuerySize);
    const RSpatialIndex& index = *document->GetSpatialIndex();
    for (auto _ : state) {
        // Sums the hits of all regions, so an entity lying in several regions counts once for
        // each; handing the sum to DoNotOptimize keeps the queries from being optimised away.
        std::size_t found = 0;
        for (const RBoundingBox& region : regions)
            found += index.FindOverlapping(region, nullptr).size();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SmallRegionQueriesOfTheIndex)
    ->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

// The same regions through the document's region query, filters included.
void BM_SmallRegionQueriesOfTheDocument(benchmark::State& state)
{
    const auto document = makeTestDocument();
    addMixedEntities(*document, static_cast<int>(state.range(0)));
    document->RebuildSpatialIndex();
    const std::vector<RBoundingBox> regions = randomSquareRegions(kDrawingSize, kQuerySize);
    for (auto _ : state) {
        std::size_t found = 0;
        for (const RBoundingBox& region : regions)
            found += document->QueryIntersectedEntitiesXY(region, true, false, -1, {}).size();
        benchmark::DoNotOptimize(found);
    }
}
BENCHMARK(BM_SmallRegionQueriesOfTheDocument)
    ->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
