// Auto-design of every transit of a generated cable journal on a database with the built-in
// catalogue: cables of random diameters from 3 to 99 mm, some by a mark, each on a route
// through one or two of the project's transits. The counter "designed_percent" is the share of
// transits that validate after the design (frame found, every cable in a placed module, the
// packing area filled); it must be 100. The journal of 2,000 cables runs in every pass, the one
// of 20,000 cables only in full passes (the test script's short pass leaves out "Full").
#include "BuiltinCatalogueDatabase.h"
#include "NoDocument.h"

#include "db/CMFCDaoRecordset.h"
#include "design/auto/AutoDesignChoice.h"
#include "design/auto/DatabaseDesignSteps.h"
#include "design/auto/ProjectAutoDesigner.h"
#include "model/CJBSMark.h"
#include "model/CJBSMarks.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "model/CJBSTransits.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <mutex>
#include <random>
#include <vector>

namespace {

/// Most cables a generated transit carries.
constexpr int MostCablesPerTransit = 48;
/// Cables per transit on average, counting each cable once per transit of its route.
constexpr int CablesPerTransit = 24;

/// The auto-design choice on the frame class "VA", whose modules take cables of 3 to 99 mm,
/// in the first material its frames are made in.
bool chooseClass(CDRNStorage* storage, AutoDesignChoice& choice)
{
    CMFCDaoRecordset rows(storage);
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
                   QStringLiteral("select Classes.ClassId, DraftMaterials.MaterialId from Classes, Frames, "
                                  "FramesDraftsInfo, DraftMaterials where Classes.Name = 'VA' and Frames.ClassId = "
                                  "Classes.ClassId and FramesDraftsInfo.FrameId = Frames.FrameId and "
                                  "DraftMaterials.DraftInfoId = FramesDraftsInfo.DraftInfoId"))
        || rows.IsEOF())
        return false;
    rows.GetId(QStringLiteral("ClassId"), choice.multiCableFrameClass);
    rows.GetId(QStringLiteral("MaterialId"), choice.multiCableFrameMaterial);
    choice.singleCableFrameClass = choice.multiCableFrameClass;
    choice.singleCableFrameMaterial = choice.multiCableFrameMaterial;
    return true;
}

/// A project whose journal holds `cableCount` cables on routes through its transits.
std::unique_ptr<CJBSProject> newJournal(int cableCount, std::mt19937& random)
{
    auto project = std::make_unique<CJBSProject>(CJBSTransitUIConfig());
    project->GetUIConfig().SetMassOperationType(7);
    std::uniform_real_distribution<double> diameter(3.0, 99.0);
    std::vector<CJBSMark*> marks;
    for (int m = 0; m < 40; ++m) {
        auto* mark = new CJBSMark(/*isCable=*/true);
        mark->SetName(QStringLiteral("КВВГ %1x%2").arg(m % 7 + 2).arg(1.5 + m % 5));
        mark->SetDiameter(diameter(random));
        project->GetMarks(true).Add(mark);
        marks.push_back(mark);
    }
    const int transitCount = std::max(1, cableCount * 3 / 2 / CablesPerTransit);
    std::vector<CJBSTransit*> transits;
    for (int t = 0; t < transitCount; ++t) {
        CJBSTransit* transit = project->NewTransit();
        transit->SetName(QStringLiteral("Проход %1").arg(t + 1));
        transits.push_back(transit);
    }
    std::uniform_int_distribution<std::size_t> pickTransit(0, transits.size() - 1);
    std::uniform_int_distribution<std::size_t> pickMark(0, marks.size() - 1);
    std::uniform_int_distribution<int> routeLength(1, 2);
    for (int c = 0; c < cableCount; ++c) {
        CJBSProjectCablePipe* cable = project->NewCablePipe();
        cable->SetJournalId(QStringLiteral("K-%1").arg(c + 1));
        if (c % 4 == 0)
            cable->SetMark(marks[pickMark(random)]);
        else
            cable->SetDiameter(diameter(random));
        for (int hop = routeLength(random); hop > 0; --hop) {
            CJBSTransit* transit = transits[pickTransit(random)];
            if (transit->GetCablesPipes().GetCount() >= MostCablesPerTransit
                || transit->GetCablesPipes().IndexOf(cable) >= 0)
                continue;
            cable->GetRoute().Add(transit);
            transit->AddCablePipe(cable);
        }
    }
    return project;
}

void designJournal(benchmark::State& state)
{
    BuiltinCatalogueDatabase database;
    AutoDesignChoice choice;
    if (!database.isCreated() || !chooseClass(database.storage(), choice)) {
        state.SkipWithError("no database with the built-in catalogue");
        return;
    }
    DatabaseDesignSteps steps(database.storage());
    NoDocument document;
    std::recursive_mutex modelLock;
    std::mt19937 random(40);
    int transitCount = 0;
    int designed = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto project = newJournal(static_cast<int>(state.range(0)), random);
        ProjectAutoDesigner designer(*project, choice, steps, document, modelLock);
        state.ResumeTiming();
        CJBSTransits& transits = project->GetTransits();
        for (int i = 0; i < transits.GetCount(); ++i) {
            CJBSTransit& transit = *transits.GetAt(i);
            if (transit.GetCablesPipes().GetCount() == 0)
                continue;
            designer.AutoDesignTransit(transit);
            ++transitCount;
            designed += transit.Validate() ? 1 : 0;
        }
    }
    state.counters["transits"] = transitCount;
    state.counters["designed_percent"] = transitCount > 0 ? 100.0 * designed / transitCount : 0.0;
}

void BM_DesignJournal(benchmark::State& state)
{
    designJournal(state);
}

void BM_DesignFullJournal(benchmark::State& state)
{
    designJournal(state);
}

} // namespace

BENCHMARK(BM_DesignJournal)->Arg(2000)->Unit(benchmark::kSecond)->Iterations(1);
BENCHMARK(BM_DesignFullJournal)->Arg(20000)->Unit(benchmark::kSecond)->Iterations(1);
