// Clearing the design of a whole project of 300 transits of 5 to 80 cables of a generated
// journal, designed by the program's auto-design on a database with the whole built-in
// catalogue, every sealed object stored (it has a record id, so that the journal of removed
// objects keeps it for the next save), as the project command clears it: beside plain code
// removing the same objects from a project designed the same way, each module emptied and
// every object moved into a list that keeps it, and the frame cleared (counter "to_plain").
#include "DesignedProjects.h"
#include "JournaledProject.h"
#include "SecondsOf.h"

#include "model/CJBSProject.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int TransitCount = 300;

DesignedProjects& database()
{
    static DesignedProjects projects;
    return projects;
}

/// Gives every sealed object of `project` a record id, as a save does; the number of them.
int storeSealedObjects(CJBSProject& project)
{
    int stored = 0;
    const CJBSTransits& transits = project.GetTransits();
    for (int t = 0; t < transits.GetCount(); ++t) {
        const CJBSSealedObjects& objects = transits.GetAt(t)->GetSealedObjects();
        for (int i = 0; i < objects.GetCount(); ++i)
            objects.GetAt(i)->SetId(CDatabaseId(++stored));
    }
    return stored;
}

/// The plain removal: every module of every transit emptied, every object moved into
/// `removed`, the frame cleared.
void removePlainly(CJBSProject& project, std::vector<std::unique_ptr<CJBSSealedObject>>& removed)
{
    const CJBSTransits& transits = project.GetTransits();
    for (int t = 0; t < transits.GetCount(); ++t) {
        CJBSTransit& transit = *transits.GetAt(t);
        CJBSSealedObjects& objects = transit.GetSealedObjects();
        for (int i = 0; i < objects.GetCount(); ++i) {
            if (CJBSSealedModule* module = objects.GetModuleAt(i))
                module->ClearCables();
            removed.emplace_back(objects.GetAt(i));
        }
        objects.RemoveAll(/*bDelete=*/false);
        transit.GetSealedFrame().Reset();
    }
}

void ClearProjectDesign(benchmark::State& state)
{
    if (!database().ready()) {
        state.SkipWithError("the benchmark database was not created");
        return;
    }
    double cleared = 0, plain = 0;
    for (auto _ : state) {
        JournaledProject designed(database(), QStringLiteral("Cleared"), TransitCount, FewestCables, MostCables);
        const int objects = storeSealedObjects(designed.project());
        const double seconds = secondsOf([&] { database().clearDesign(designed.project()); });
        cleared += seconds;
        const auto same = database().design(QStringLiteral("Plain"), TransitCount, FewestCables, MostCables);
        std::vector<std::unique_ptr<CJBSSealedObject>> removed;
        plain += secondsOf([&] { removePlainly(*same, removed); });
        if (designed.journal().GetRemovedSealedObjects().GetCount() != objects
            || static_cast<int>(removed.size()) != objects) {
            state.SkipWithError("the design was not cleared whole");
            break;
        }
        state.SetIterationTime(seconds);
        state.counters["objects"] = objects;
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain * 1000 / iterations;
    state.counters["to_plain"] = plain > 0 ? cleared / plain : 0;
}
BENCHMARK(ClearProjectDesign)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
