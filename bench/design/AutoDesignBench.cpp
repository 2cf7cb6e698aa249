// Auto-design of a generated project of 300 transits of 5 to 80 cables each, of diameters
// drawn at random from the class's module ranges, on a database with the built-in catalogue,
// every operation chosen, one transit after another. Counters:
// the median and the 95th percentile of the time per transit (ms) and the SQL statements
// the engine started per transit.
#include "BuiltinCatalogueDatabase.h"
#include "GeneratedProject.h"

#include "db/CDRNStorage.h"
#include "design/auto/AutoDesignChoice.h"
#include "design/auto/AutoDesignHost.h"
#include "design/auto/DatabaseDesignSteps.h"
#include "design/auto/ProjectAutoDesigner.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <vector>

namespace {

constexpr int TransitCount = 300;
constexpr int FewestCables = 5;
constexpr int MostCables = 80;

class NoDocument : public AutoDesignHost {
public:
    void SetModifiedAndRefresh(bool, CJBSObject*) override {}
    void ShowPackingPlanNode(bool) override {}
};

/// A database with the built-in catalogue and the frame class to design with.
class BenchDatabase {
public:
    BenchDatabase()
    {
        m_ready = m_database.isCreated() && chooseGeneratedFrameClass(m_database.storage(), m_frameClass);
    }

    bool ready() const { return m_ready; }
    CDRNStorage* storage() { return m_database.storage(); }
    const AutoDesignChoice& choice() const { return m_frameClass.choice; }

    /// A project of TransitCount transits without design, with cables of random diameters the
    /// class's modules take.
    std::unique_ptr<CJBSProject> newProject()
    {
        return generateProject(m_frameClass.diameters, TransitCount, FewestCables, MostCables);
    }

private:
    BuiltinCatalogueDatabase m_database;
    bool m_ready = false;
    GeneratedFrameClass m_frameClass;
};

double percentile(std::vector<double> values, double fraction)
{
    std::sort(values.begin(), values.end());
    const auto index = static_cast<std::size_t>(fraction * static_cast<double>(values.size() - 1) + 0.5);
    return values[index];
}

void BM_AutoDesignProject(benchmark::State& state)
{
    BenchDatabase database;
    if (!database.ready()) {
        state.SkipWithError("no database with the built-in catalogue");
        return;
    }
    DatabaseDesignSteps steps(database.storage());
    NoDocument document;
    std::recursive_mutex modelLock;
    std::vector<double> milliseconds;
    std::uint64_t statements = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto project = database.newProject();
        ProjectAutoDesigner designer(*project, database.choice(), steps, document, modelLock);
        state.ResumeTiming();
        database.storage()->CountStatements(&statements);
        CJBSTransits& transits = project->GetTransits();
        for (int i = 0; i < transits.GetCount(); ++i) {
            const auto start = std::chrono::steady_clock::now();
            designer.AutoDesignTransit(*transits.GetAt(i));
            milliseconds.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        database.storage()->CountStatements(nullptr);
    }
    state.counters["median_ms"] = percentile(milliseconds, 0.5);
    state.counters["p95_ms"] = percentile(milliseconds, 0.95);
    state.counters["statements"] = static_cast<double>(statements) / static_cast<double>(milliseconds.size());
}

} // namespace

BENCHMARK(BM_AutoDesignProject)->Unit(benchmark::kMillisecond)->Iterations(1);
