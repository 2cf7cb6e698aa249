// Auto-design of a generated project of 300 transits of 5 to 80 cables each on a database
// with the built-in catalogue, every operation chosen, one transit after another. Counters:
// the median and the 95th percentile of the time per transit (ms) and the SQL statements
// the engine started per transit.
#include "BuiltinCatalogueDatabase.h"

#include "catalogue/CSealingModules.h"
#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "design/auto/AutoDesignChoice.h"
#include "design/auto/AutoDesignHost.h"
#include "design/auto/DatabaseDesignSteps.h"
#include "design/auto/ProjectAutoDesigner.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "model/CJBSTransits.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <mutex>
#include <random>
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

/// A database with the built-in catalogue and the auto-design choice on its first active
/// frame class of a standard modules type with plain cable modules.
class BenchDatabase {
public:
    BenchDatabase()
    {
        m_ready = m_database.isCreated() && chooseClass();
    }

    bool ready() const { return m_ready; }
    CDRNStorage* storage() { return m_database.storage(); }
    const AutoDesignChoice& choice() const { return m_choice; }

    /// A project of TransitCount transits without design, with cables of diameters the
    /// class's modules take.
    std::unique_ptr<CJBSProject> newProject()
    {
        auto project = std::make_unique<CJBSProject>(CJBSTransitUIConfig());
        project->GetUIConfig().SetMassOperationType(7);
        std::mt19937 random(20261212);
        std::uniform_int_distribution<int> cableCount(FewestCables, MostCables);
        std::uniform_int_distribution<std::size_t> diameter(0, m_diameters.size() - 1);
        for (int t = 0; t < TransitCount; ++t) {
            CJBSTransit& transit = *project->NewTransit();
            transit.SetName(QStringLiteral("T%1").arg(t + 1));
            for (int c = cableCount(random); c > 0; --c) {
                CJBSProjectCablePipe* cable = project->NewCablePipe();
                cable->SetDiameter(m_diameters[diameter(random)]);
                transit.AddCablePipe(cable);
            }
        }
        return project;
    }

private:
    bool chooseClass()
    {
        CMFCDaoRecordset rows(m_database.storage());
        if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
                       QStringLiteral("select Classes.ClassId, DraftMaterials.MaterialId from Classes, Frames, "
                                      "FramesDraftsInfo, DraftMaterials where Classes.IsActive <> 0 and "
                                      "Classes.SealingModulesType in (0, 1, 2) and Frames.ClassId = Classes.ClassId "
                                      "and FramesDraftsInfo.FrameId = Frames.FrameId and DraftMaterials.DraftInfoId "
                                      "= FramesDraftsInfo.DraftInfoId order by Classes.ClassId")))
            return false;
        for (; !rows.IsEOF() && m_diameters.empty(); rows.MoveNext()) {
            CDatabaseId classId;
            CDatabaseId materialId;
            rows.GetId(QStringLiteral("ClassId"), classId);
            rows.GetId(QStringLiteral("MaterialId"), materialId);
            m_choice.multiCableFrameClass = m_choice.singleCableFrameClass = classId;
            m_choice.multiCableFrameMaterial = m_choice.singleCableFrameMaterial = materialId;
            readDiameters(classId);
        }
        m_choice.solid = true;
        return !m_diameters.empty();
    }

    /// The middle of the diameter range of each plain cable module of the class.
    void readDiameters(const CDatabaseId& classId)
    {
        CSealingModules set(m_database.storage());
        if (!set.OpenForCable(classId, 0, 0, /*plainOnly=*/true, /*emcType=*/1))
            return;
        for (; !set.IsEOF(); set.MoveNext()) {
            const CDatabaseId id = set.GetSealingModuleId();
            if (set.GetCablesPlacesNum(id) > 0)
                m_diameters.push_back((set.GetMinValue(id) + set.GetMaxValue(id)) / 2);
        }
    }

    BuiltinCatalogueDatabase m_database;
    bool m_ready = false;
    AutoDesignChoice m_choice;
    std::vector<double> m_diameters;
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
