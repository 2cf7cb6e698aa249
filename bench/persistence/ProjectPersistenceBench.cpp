// Saving and loading a project of 300 designed transits on a database with the whole built-in
// catalogue: the first save (every row inserted), a save of the stored project (every row
// updated or rewritten) and a load into a fresh model.
#include "BuiltinCatalogueDatabase.h"

#include "catalogue/CSealingModules.h"
#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/SqlTemplate.h"
#include "model/CJBSProject.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "persistence/CJBSProject_Serializator.h"
#include "persistence/CJBSSealedModule_Serializator.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "persistence/DatabaseTransitMapper.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace {

constexpr int TransitCount = 300;
constexpr int ModulesPerTransit = 4;

/// The catalogue products every transit of the benchmark project uses.
struct Design {
    CDatabaseId classId;
    CDatabaseId frameId;
    CDatabaseId draftId;
    CDatabaseId materialId;
    std::vector<CDatabaseId> modules;
    CDatabaseId installationTypeId;
    CDatabaseId classCombinationId;
    CDatabaseId sleeveTypeId;
    CDatabaseId sleeveId;
    CDatabaseId sleeveMaterialId;
};

/// A database with the built-in catalogue in a temporary folder, and a design from it.
class BenchDatabase {
public:
    BenchDatabase()
    {
        m_ready = m_database.isCreated() && chooseDesign();
    }

    bool ready() const { return m_ready; }
    CDRNStorage* storage() { return m_database.storage(); }

    /// A new project of TransitCount transits, each with its own cables in modules of the
    /// design, a sleeve and an installation; nothing is stored.
    std::unique_ptr<CJBSProject> newProject(const QString& name)
    {
        auto project = std::make_unique<CJBSProject>(CJBSTransitUIConfig());
        project->SetName(name);
        CSealingModules set(m_database.storage());
        set.OpenForCable(m_design.classId, 0, 0, /*plainOnly=*/false, /*emcType=*/0);
        for (int t = 0; t < TransitCount; ++t)
            addTransit(*project, t, set);
        return project;
    }

private:
    /// The first active frame with a draft in some material whose class has cable modules.
    bool chooseDesign()
    {
        CMFCDaoRecordset frames(m_database.storage());
        if (!frames.Open(CMFCDaoRecordset::dbOpenSnapshot,
                         QStringLiteral("select Frames.FrameId, Frames.ClassId, DraftMaterials.DraftInfoId, "
                                        "DraftMaterials.MaterialId from Frames, FramesDraftsInfo, DraftMaterials "
                                        "where Frames.IsActive <> 0 and FramesDraftsInfo.FrameId = Frames.FrameId "
                                        "and DraftMaterials.DraftInfoId = FramesDraftsInfo.DraftInfoId")))
            return false;
        for (; !frames.IsEOF() && m_design.modules.empty(); frames.MoveNext()) {
            frames.GetId(QStringLiteral("ClassId"), m_design.classId);
            frames.GetId(QStringLiteral("FrameId"), m_design.frameId);
            frames.GetId(QStringLiteral("DraftInfoId"), m_design.draftId);
            frames.GetId(QStringLiteral("MaterialId"), m_design.materialId);
            CSealingModules modules(m_database.storage());
            if (!modules.OpenForCable(m_design.classId, 0, 0, false, 0))
                continue;
            for (; !modules.IsEOF() && m_design.modules.size() < ModulesPerTransit; modules.MoveNext()) {
                if (modules.GetCablesPlacesNum(CDatabaseId()) > 0)
                    m_design.modules.push_back(modules.GetSealingModuleId());
            }
        }
        firstIds(QStringLiteral("select * from InstallationTypes"), {{"InstallationTypeId", &m_design.installationTypeId}});
        QString combinations;
        FormatSql(combinations, QStringLiteral("select * from ClassCombinations where MainClassId = {*}"),
                  m_design.classId);
        firstIds(combinations, {{"ClassCombinationId", &m_design.classCombinationId}});
        firstIds(QStringLiteral("select SleevesTypes.TypeId, SleevesTypes.SleeveId, DraftMaterials.MaterialId from "
                                "SleevesTypes, DraftMaterials where DraftMaterials.DraftInfoId = "
                                "SleevesTypes.DraftInfoId"),
                 {{"TypeId", &m_design.sleeveTypeId},
                  {"SleeveId", &m_design.sleeveId},
                  {"MaterialId", &m_design.sleeveMaterialId}});
        return !m_design.modules.empty();
    }

    struct Column {
        const char* name;
        CDatabaseId* id;
    };
    /// Reads the columns of the first row of `sql`; ids stay null without a row.
    void firstIds(const QString& sql, std::initializer_list<Column> columns)
    {
        CMFCDaoRecordset rows(m_database.storage());
        if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot, sql) || rows.IsEOF())
            return;
        for (const Column& column : columns)
            rows.GetId(QString::fromLatin1(column.name), *column.id);
    }

    void addTransit(CJBSProject& project, int number, CSealingModules& set)
    {
        CJBSTransit& transit = *project.NewTransit();
        transit.SetName(QStringLiteral("T%1").arg(number + 1));
        transit.SetComment(QStringLiteral("Transit number %1").arg(number + 1));
        CJBSSealedFrame& frame = transit.GetSealedFrame();
        frame.SetClassId(m_design.classId);
        frame.SetFrameId(m_design.frameId);
        frame.SetDraftInfoId(m_design.draftId);
        frame.SetMaterialId(m_design.materialId);
        CJBSTransit_Serializator(m_database.storage(), &transit).UpdateFrameGeometry();
        int x = 0;
        for (const CDatabaseId& moduleId : m_design.modules) {
            CJBSSealedModule* module = transit.NewSealedModule(moduleId, /*add=*/true);
            CJBSSealedModule_Serializator(m_database.storage(), module).ReadFromCatalogue(&set, /*ex=*/false);
            double width = 0;
            double height = 0;
            module->GetExternalSize(width, height);
            module->SetPosition(x, height);
            x += static_cast<int>(width);
            double minimum = 0;
            double maximum = 0;
            module->GetDiameterRange(minimum, maximum);
            for (int place = 0; place < module->GetCablesPlacesNum(); ++place) {
                CJBSProjectCablePipe* cable = project.NewCablePipe();
                cable->SetJournalId(QStringLiteral("C%1.%2.%3").arg(number).arg(x).arg(place));
                cable->SetDiameter((minimum + maximum) / 2);
                transit.AddCablePipe(cable);
                module->AddCable(cable);
            }
        }
        CJBSSealedSleeve& sleeve = transit.GetSealedSleeve();
        sleeve.SetTypeId(m_design.sleeveTypeId);
        sleeve.SetSleeveId(m_design.sleeveId);
        sleeve.SetMaterialId(m_design.sleeveMaterialId);
        CJBSInstallation& installation = transit.GetInstallation();
        installation.SetMainInstallationTypeId(m_design.installationTypeId);
        installation.SetClassCombinationId(m_design.classCombinationId);
    }

    BuiltinCatalogueDatabase m_database;
    Design m_design;
    bool m_ready = false;
};

BenchDatabase& database()
{
    static BenchDatabase db;
    return db;
}

bool saveProject(CJBSProject& project)
{
    DatabaseTransitMapper transits(database().storage());
    return CJBSProject_Serializator(database().storage(), &project, transits).Save();
}

void deleteProject(const CJBSProject& project)
{
    QString sql;
    FormatSql(sql, QStringLiteral("delete from Project where ProjectId = {*}"), project.GetId());
    database().storage()->Execute(sql);
}

/// Whether the database is there; the benchmark is skipped when not.
bool databaseReady(benchmark::State& state)
{
    if (!database().ready())
        state.SkipWithError("the benchmark database was not created");
    return database().ready();
}

/// Counters common to the three benchmarks.
void reportSize(benchmark::State& state, const CJBSProject& project)
{
    state.counters["transits"] = project.GetTransits().GetCount();
    state.counters["cables"] = project.GetCablesPipes().GetCount();
}

void SaveNewProject(benchmark::State& state)
{
    if (!databaseReady(state))
        return;
    for (auto _ : state) {
        state.PauseTiming();
        auto project = database().newProject(QStringLiteral("New"));
        reportSize(state, *project);
        state.ResumeTiming();
        if (!saveProject(*project)) {
            state.SkipWithError("the project was not saved");
            break;
        }
        state.PauseTiming();
        deleteProject(*project);
        state.ResumeTiming();
    }
}
BENCHMARK(SaveNewProject)->Unit(benchmark::kMillisecond)->UseRealTime();

void SaveStoredProject(benchmark::State& state)
{
    if (!databaseReady(state))
        return;
    auto project = database().newProject(QStringLiteral("Stored"));
    reportSize(state, *project);
    if (!saveProject(*project)) {
        state.SkipWithError("the project was not saved");
        return;
    }
    for (auto _ : state) {
        if (!saveProject(*project)) {
            state.SkipWithError("the project was not saved again");
            break;
        }
    }
    deleteProject(*project);
}
BENCHMARK(SaveStoredProject)->Unit(benchmark::kMillisecond)->UseRealTime();

void LoadProject(benchmark::State& state)
{
    if (!databaseReady(state))
        return;
    auto stored = database().newProject(QStringLiteral("Loaded"));
    if (!saveProject(*stored)) {
        state.SkipWithError("the project was not saved");
        return;
    }
    for (auto _ : state) {
        state.PauseTiming();
        auto project = std::make_unique<CJBSProject>(CJBSTransitUIConfig());
        project->SetId(stored->GetId());
        DatabaseTransitMapper transits(database().storage());
        state.ResumeTiming();
        if (!CJBSProject_Serializator(database().storage(), project.get(), transits).Load()
            || project->GetTransits().GetCount() != TransitCount) {
            state.SkipWithError("the project was not loaded whole");
            break;
        }
        state.PauseTiming();
        reportSize(state, *project);
        project.reset();
        state.ResumeTiming();
    }
    deleteProject(*stored);
}
BENCHMARK(LoadProject)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
