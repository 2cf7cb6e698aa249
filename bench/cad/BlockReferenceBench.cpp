// Boxes and export of 1,000 block references to one block of 50 entities, against the same
// 50,000 entities placed directly in the drawing: the counter "ratio" says how many times
// slower the references are than the entities drawn directly ("directMs").
#include "cad/document/RBlock.h"
#include "cad/document/RDocument.h"
#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/document/RStorage.h"
#include "cad/entities/RArcEntity.h"
#include "cad/entities/RBlockReferenceEntity.h"
#include "cad/entities/RCircleEntity.h"
#include "cad/entities/RLineEntity.h"
#include "cad/entities/RPolylineEntity.h"
#include "cad/import_export/RExporter.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <numbers>
#include <random>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Counts the line pieces every shape comes down to.
class CountingExporter : public RExporter {
public:
    using RExporter::RExporter;
    long long segments = 0;

    void ExportLineSegment(const RLine&, double) override { ++segments; }
    void ExportXLine(const RXLine&) override { }
    void ExportRay(const RRay&) override { }
    void ExportPoint(const RPoint&) override { }
    void ExportTriangle(const RTriangle&) override { }
};

std::unique_ptr<RDocument> newDocument()
{
    return std::make_unique<RDocument>(
        std::make_shared<RMemoryStorage>(), std::make_shared<RSpatialIndexSimple>());
}

void save(RDocument& document, const std::shared_ptr<REntity>& entity, int blockId)
{
    entity->getData().setLayerId(document.GetLayerId("0"));
    entity->getData().setBlockId(blockId);
    document.GetStorage()->saveObject(entity, false);
}

// A symbol of 50 entities within 100 x 100 about its origin (50, 50): 30 lines, 10 arcs,
// 5 circles and 5 four-vertex polylines.
void addSymbol(RDocument& document, int blockId, std::mt19937& random)
{
    std::uniform_real_distribution<double> place(0, 100);
    std::uniform_real_distribution<double> size(2, 20);
    for (int i = 0; i < 50; ++i) {
        const RVector at(place(random), place(random));
        std::shared_ptr<REntity> entity;
        if (i < 30) {
            entity = std::make_shared<RLineEntity>(&document,
                RLineData(at, at.Plus(RVector(size(random), size(random) - 11))));
        } else if (i < 40) {
            entity = std::make_shared<RArcEntity>(
                &document, RArcData(at, size(random), 0.4, 2.9, false));
        } else if (i < 45) {
            entity = std::make_shared<RCircleEntity>(&document, RCircleData(at, size(random)));
        } else {
            RPolyline outline;
            const double side = size(random);
            for (const RVector& step :
                { RVector(0, 0), RVector(side, 0), RVector(side, side / 2), RVector(0, side / 2) })
                outline.AppendVertex(at.Plus(step), 0);
            entity = std::make_shared<RPolylineEntity>(&document, RPolylineData(outline));
        }
        save(document, entity, blockId);
    }
}

// The 1,000 references, scattered, turned, scaled and some mirrored; and a second drawing
// holding what they place, entity by entity.
struct Drawings {
    Drawings()
    {
        std::mt19937 random(29);
        auto block = std::make_shared<RBlock>(referenced.get(), "Symbol", RVector(50, 50));
        referenced->GetStorage()->saveObject(block, false);
        addSymbol(*referenced, block->getId(), random);

        std::uniform_real_distribution<double> place(0, 10000);
        std::uniform_real_distribution<double> turn(0, 2 * std::numbers::pi);
        std::uniform_real_distribution<double> scale(0.5, 2);
        const int modelSpace = referenced->GetModelSpaceBlockId();
        for (int i = 0; i < 1000; ++i) {
            const double factor = scale(random);
            auto reference = std::make_shared<RBlockReferenceEntity>(referenced.get(),
                RBlockReferenceData(block->getId(), RVector(place(random), place(random)),
                    RVector(factor, i % 7 == 0 ? -factor : factor, 1), turn(random)));
            save(*referenced, reference, modelSpace);
            references.push_back(reference);
        }
        for (const auto& reference : references) {
            for (const int id : referenced->QueryBlockEntities(block->getId())) {
                const auto placed = reference->getData().getTransformedEntity(id);
                std::shared_ptr<REntity> copy(static_cast<REntity*>(placed->clone().release()));
                copy->setId(RObject::InvalidId);
                copy->setHandle(RObject::InvalidHandle);
                copy->setDocument(direct.get());
                copy->getData().setDocument(direct.get());
                save(*direct, copy, direct->GetModelSpaceBlockId());
                entities.push_back(copy);
            }
        }
    }

    void dropCaches()
    {
        for (const auto& reference : references)
            reference->update();
    }

    std::unique_ptr<RDocument> referenced = newDocument();
    std::vector<std::shared_ptr<RBlockReferenceEntity>> references;
    std::unique_ptr<RDocument> direct = newDocument();
    std::vector<std::shared_ptr<REntity>> entities;
};

Drawings& drawings()
{
    static Drawings built;
    return built;
}

template <class Entities, class Query>
double timeEach(const Entities& entities, Query query)
{
    const Clock::time_point start = Clock::now();
    for (const auto& entity : entities)
        query(*entity);
    return secondsSince(start);
}

void report(benchmark::State& state, double total, double direct)
{
    state.counters["directMs"]
        = benchmark::Counter(direct * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = direct > 0 ? total / direct : 0;
}

// The box of every reference. On the first query (`firstQuery`) the block's entities are
// cloned and placed; afterwards the box is cached. The direct boxes are computed from the
// entities' own shapes each time.
void BM_ReferenceBoxes(benchmark::State& state, bool firstQuery)
{
    Drawings& d = drawings();
    const auto box = [](const REntity& entity) {
        benchmark::DoNotOptimize(entity.getBoundingBox(false));
    };
    timeEach(d.references, box);
    double total = 0;
    double direct = 0;
    for (auto _ : state) {
        if (firstQuery)
            d.dropCaches();
        const double seconds = timeEach(d.references, box);
        total += seconds;
        state.SetIterationTime(seconds);
        direct += timeEach(d.entities, box);
    }
    report(state, total, direct);
}
// Fixed rounds: the direct baseline runs in every round and would otherwise take minutes
// beside the cached boxes' microseconds.
BENCHMARK_CAPTURE(BM_ReferenceBoxes, firstQuery, true)
    ->UseManualTime()
    ->Iterations(10)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReferenceBoxes, cached, false)
    ->UseManualTime()
    ->Iterations(50)
    ->Unit(benchmark::kMillisecond);

// Every reference exported: each export places the block's entities afresh.
void BM_ReferenceExport(benchmark::State& state)
{
    Drawings& d = drawings();
    CountingExporter throughReferences(d.referenced.get());
    CountingExporter directly(d.direct.get());
    double total = 0;
    double direct = 0;
    for (auto _ : state) {
        const double seconds = timeEach(d.references, [&](const REntity& entity) {
            throughReferences.ExportEntity(entity, false, false, false);
        });
        total += seconds;
        state.SetIterationTime(seconds);
        direct += timeEach(d.entities, [&](const REntity& entity) {
            directly.ExportEntity(entity, false, false, false);
        });
    }
    if (throughReferences.segments != directly.segments)
        state.SkipWithError("the references and the entities exported different pieces");
    report(state, total, direct);
}
BENCHMARK(BM_ReferenceExport)->UseManualTime()->Iterations(10)->Unit(benchmark::kMillisecond);

} // namespace
