// Saving and loading a project of 300 designed transits on a database with the whole built-in
// catalogue: the first save (every row inserted), a save of the stored project (every row
// updated or rewritten) and a load into a fresh model. The first save and the load are also
// compared (counters "save_ratio", "load_ratio") with plain prepared statements that insert
// the same rows in the same tables and read every value of them, with the catalogue rows the
// load joins to them, on a copy of the database file.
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

#include "db/JetFunctions.h"
#include "db/schema/SchemaStatements.h"

#include <QFile>

#include "SecondsOf.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <map>
#include <string>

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
    QString path() const { return m_database.path(); }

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

/// A plain SQLite connection to a copy of the benchmark database, with the collation and the
/// functions its schema names.
class PlainCopy {
public:
    explicit PlainCopy(const QString& path)
        : m_path(path + QStringLiteral(".plain"))
    {
        QFile::remove(m_path);
        m_ready = QFile::copy(path, m_path)
            && sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
            && JetFunctions::install(m_db);
    }
    ~PlainCopy()
    {
        sqlite3_close(m_db);
        QFile::remove(m_path);
    }
    PlainCopy(const PlainCopy&) = delete;
    PlainCopy& operator=(const PlainCopy&) = delete;

    bool ready() const { return m_ready; }
    bool run(const std::string& sql) { return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK; }
    sqlite3_stmt* prepare(const std::string& sql)
    {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr);
        return statement;
    }

private:
    QString m_path;
    sqlite3* m_db = nullptr;
    bool m_ready = false;
};

/// The tables of the schema, each after the tables its relations refer to.
std::vector<std::string> tablesInRelationOrder()
{
    std::vector<std::string> tables;
    for (const auto statements : {SchemaStatements::tablesThroughMigrations(), SchemaStatements::tablesAfterMigrations()})
        for (const char* sql : statements) {
            const std::string text(sql);
            const std::string head = "create table ";
            if (text.compare(0, head.size(), head) == 0)
                tables.push_back(text.substr(head.size(), text.find('(') - head.size()));
        }
    // Moves each referring table behind the table it refers to until nothing moves.
    for (bool moved = true; moved;) {
        moved = false;
        for (const SchemaStatements::Relation& relation : SchemaStatements::relations()) {
            const auto referred = std::find(tables.begin(), tables.end(), relation.table);
            const auto referring = std::find(tables.begin(), tables.end(), relation.foreignTable);
            if (referred != tables.end() && referring != tables.end() && referring < referred
                && relation.table != std::string(relation.foreignTable)) {
                const std::string name = *referring;
                tables.erase(referring);
                tables.insert(std::find(tables.begin(), tables.end(), relation.table) + 1, name);
                moved = true;
            }
        }
    }
    return tables;
}

/// The largest rowid of every table.
std::map<std::string, sqlite3_int64> lastRowids(PlainCopy& db, const std::vector<std::string>& tables)
{
    std::map<std::string, sqlite3_int64> last;
    for (const std::string& table : tables) {
        sqlite3_stmt* statement = db.prepare("select coalesce(max(rowid), 0) from " + table);
        last[table] = statement && sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int64(statement, 0) : 0;
        sqlite3_finalize(statement);
    }
    return last;
}

/// The rows of one table, each value kept as the engine gave it.
struct TableRows {
    std::string table;
    int columns = 0;
    std::vector<sqlite3_value*> values;
};

/// Reads every value of every row `statement` gives: numbers as numbers, texts and blobs with
/// their bytes, as a loader that uses them must.
void readValues(sqlite3_stmt* statement)
{
    const int columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int i = 0; i < columns; ++i) {
            switch (sqlite3_column_type(statement, i)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(statement, i));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(statement, i));
                break;
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(sqlite3_column_text(statement, i));
                benchmark::DoNotOptimize(sqlite3_column_bytes(statement, i));
                break;
            case SQLITE_BLOB:
                benchmark::DoNotOptimize(sqlite3_column_blob(statement, i));
                benchmark::DoNotOptimize(sqlite3_column_bytes(statement, i));
                break;
            default:
                break;
            }
        }
    }
}

/// Reads every column of the rows of `table` past rowid `after`, keeping their values.
TableRows keepRows(PlainCopy& db, const std::string& table, sqlite3_int64 after)
{
    TableRows rows{table, 0, {}};
    sqlite3_stmt* statement = db.prepare("select * from " + table + " where rowid > ?");
    sqlite3_bind_int64(statement, 1, after);
    rows.columns = sqlite3_column_count(statement);
    while (sqlite3_step(statement) == SQLITE_ROW) {
        for (int i = 0; i < rows.columns; ++i)
            rows.values.push_back(sqlite3_value_dup(sqlite3_column_value(statement, i)));
    }
    sqlite3_finalize(statement);
    return rows;
}

/// The plain load: every value of the project's rows of `written`, past the rowids of
/// `before`, and the catalogue rows the program's load reads with them (each placed module's
/// catalogue row and excluded region, each transit's frame).
void readProject(PlainCopy& db, const std::vector<TableRows>& written, std::map<std::string, sqlite3_int64>& before)
{
    const auto read = [&](const std::string& sql, sqlite3_int64 after) {
        sqlite3_stmt* statement = db.prepare(sql);
        sqlite3_bind_int64(statement, 1, after);
        readValues(statement);
        sqlite3_finalize(statement);
    };
    for (const TableRows& rows : written)
        read("select * from " + rows.table + " where rowid > ?", before[rows.table]);
    read("select SealingModules.*, ExcludeRegions.* from SealedModules, SealingModules, ExcludeRegions where "
         "SealedModules.rowid > ? and SealingModules.SealingModuleId = SealedModules.SealingModuleId and "
         "ExcludeRegions.ExcludeRegionId = SealingModules.ExcludeRegionId",
         before["SealedModules"]);
    read("select Frames.* from Transit, Frames where Transit.rowid > ? and Frames.FrameId = Transit.FrameId",
         before["Transit"]);
}

/// Inserts `rows` into their table with one prepared statement; the plain save.
bool insertRows(PlainCopy& db, const TableRows& rows)
{
    std::string sql = "insert into " + rows.table + " values (";
    for (int i = 0; i < rows.columns; ++i)
        sql += i == 0 ? "?" : ", ?";
    sqlite3_stmt* statement = db.prepare(sql + ")");
    bool inserted = statement != nullptr;
    for (std::size_t at = 0; inserted && at < rows.values.size(); at += static_cast<std::size_t>(rows.columns)) {
        for (int i = 0; i < rows.columns; ++i)
            sqlite3_bind_value(statement, i + 1, rows.values[at + static_cast<std::size_t>(i)]);
        inserted = sqlite3_step(statement) == SQLITE_DONE && sqlite3_reset(statement) == SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return inserted;
}

void SaveAndLoadAgainstPlainStatements(benchmark::State& state)
{
    if (!databaseReady(state))
        return;
    const std::vector<std::string> tables = tablesInRelationOrder();
    double save = 0, plainSave = 0, load = 0, plainLoad = 0;
    for (auto _ : state) {
        std::map<std::string, sqlite3_int64> before;
        {
            PlainCopy copy(database().path());
            before = lastRowids(copy, tables);
        }
        auto project = database().newProject(QStringLiteral("Plain"));
        bool done = true;
        const double saved = secondsOf([&] { done = saveProject(*project); });
        save += saved;
        auto loaded = std::make_unique<CJBSProject>(CJBSTransitUIConfig());
        loaded->SetId(project->GetId());
        DatabaseTransitMapper mapper(database().storage());
        load += secondsOf([&] { done = CJBSProject_Serializator(database().storage(), loaded.get(), mapper).Load() && done; });
        // The same rows, taken out of a copy of the file and put back with plain statements.
        PlainCopy copy(database().path());
        std::vector<TableRows> written;
        for (const std::string& table : tables) {
            written.push_back(keepRows(copy, table, before[table]));
            if (written.back().values.empty())
                written.pop_back();
        }
        for (auto table = written.rbegin(); table != written.rend(); ++table)
            copy.run("delete from " + table->table + " where rowid > " + std::to_string(before[table->table]));
        plainSave += secondsOf([&] {
            done = copy.run("begin") && done;
            for (const TableRows& rows : written)
                done = insertRows(copy, rows) && done;
            done = copy.run("commit") && done;
        });
        plainLoad += secondsOf([&] { readProject(copy, written, before); });
        for (TableRows& rows : written)
            for (sqlite3_value* value : rows.values)
                sqlite3_value_free(value);
        deleteProject(*project);
        if (!done || !copy.ready() || written.empty()) {
            state.SkipWithError("the project or its plain copy was not saved and loaded");
            break;
        }
        state.SetIterationTime(saved);
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["load_ms"] = load * 1000 / iterations;
    state.counters["plain_save_ms"] = plainSave * 1000 / iterations;
    state.counters["plain_load_ms"] = plainLoad * 1000 / iterations;
    state.counters["save_ratio"] = plainSave > 0 ? save / plainSave : 0;
    state.counters["load_ratio"] = plainLoad > 0 ? load / plainLoad : 0;
}
BENCHMARK(SaveAndLoadAgainstPlainStatements)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
