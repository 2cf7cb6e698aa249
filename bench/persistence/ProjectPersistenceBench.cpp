// Saving and loading a project of 300 transits of 5 to 80 cables of a generated journal
// (Cyrillic numbers, marks and cable types of the reference books, odd rows of a diameter of
// their own), designed by the program's auto-design on a database with the whole built-in
// catalogue: the first save (every row inserted), a save of the stored project (every row
// updated or rewritten) and a load into a fresh model. The first save and the load are also
// compared (counters "save_ratio", "load_ratio") with plain prepared statements that insert
// the same rows in the same tables and read every value of them, with the catalogue rows the
// load joins to them, on a copy of the database file. A save after the design of the whole
// project was cleared and made anew, as the document saves it (the rows of every removed
// sealed object deleted, new ones inserted), is compared with the first save of the same
// project (counter "to_first") and with plain statements inserting the rows it leaves
// ("to_plain").
#include "DesignedProjects.h"
#include "JournaledProject.h"

#include "db/CDRNStorage.h"
#include "db/SqlTemplate.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransits.h"
#include "model/CJBSTransitUIConfig.h"
#include "persistence/CJBSProject_Serializator.h"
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

/// The database, made once per run.
DesignedProjects& database()
{
    static DesignedProjects projects;
    return projects;
}

/// A new designed project; nothing of it is stored.
std::unique_ptr<CJBSProject> newProject(const QString& name)
{
    return database().design(name, TransitCount, FewestCables, MostCables);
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
        auto project = newProject(QStringLiteral("New"));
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
    auto project = newProject(QStringLiteral("Stored"));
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
    auto stored = newProject(QStringLiteral("Loaded"));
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
/// catalogue row and excluded region, each transit's frame, and once each the marks with
/// their categories and the cable types that the cables name).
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
    read("select MarksCables.*, CategoriesCables.* from MarksCables left join CategoriesCables on "
         "CategoriesCables.CategoryId = MarksCables.CategoryId where MarkCableId in (select MarkCableId from "
         "ProjectCables where rowid > ?)",
         before["ProjectCables"]);
    read("select * from CablesTypes where CableTypeId in (select CableTypeId from ProjectCables where rowid > ?)",
         before["ProjectCables"]);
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

/// The rows of the project's tables past the rowids of `before`, taken out of a copy of the
/// database: the rows the project holds when every one of them was written after `before`.
std::vector<TableRows> takeRowsAfter(PlainCopy& copy, const std::vector<std::string>& tables,
                                     std::map<std::string, sqlite3_int64>& before)
{
    std::vector<TableRows> written;
    for (const std::string& table : tables) {
        written.push_back(keepRows(copy, table, before[table]));
        if (written.back().values.empty())
            written.pop_back();
    }
    for (auto table = written.rbegin(); table != written.rend(); ++table)
        copy.run("delete from " + table->table + " where rowid > " + std::to_string(before[table->table]));
    return written;
}

/// The plain save: every table's rows inserted, in one transaction.
bool insertInOneTransaction(PlainCopy& db, const std::vector<TableRows>& written)
{
    bool done = db.run("begin");
    for (const TableRows& rows : written)
        done = insertRows(db, rows) && done;
    return db.run("commit") && done;
}

void freeRows(std::vector<TableRows>& written)
{
    for (TableRows& rows : written)
        for (sqlite3_value* value : rows.values)
            sqlite3_value_free(value);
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
        auto project = newProject(QStringLiteral("Plain"));
        bool done = true;
        const double saved = secondsOf([&] { done = saveProject(*project); });
        save += saved;
        auto loaded = std::make_unique<CJBSProject>(CJBSTransitUIConfig());
        loaded->SetId(project->GetId());
        DatabaseTransitMapper mapper(database().storage());
        load += secondsOf([&] { done = CJBSProject_Serializator(database().storage(), loaded.get(), mapper).Load() && done; });
        // The same rows, taken out of a copy of the file and put back with plain statements.
        PlainCopy copy(database().path());
        std::vector<TableRows> written = takeRowsAfter(copy, tables, before);
        plainSave += secondsOf([&] { done = insertInOneTransaction(copy, written) && done; });
        plainLoad += secondsOf([&] { readProject(copy, written, before); });
        freeRows(written);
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

/// The first save of a designed project, then its save after its whole design was cleared and
/// made anew (every sealed object removed into the journal and new ones placed), as the
/// document saves; beside plain statements inserting the rows the project then has.
void SaveAfterRedesign(benchmark::State& state)
{
    if (!databaseReady(state))
        return;
    const std::vector<std::string> tables = tablesInRelationOrder();
    double first = 0, redesigned = 0, plain = 0;
    for (auto _ : state) {
        std::map<std::string, sqlite3_int64> before;
        {
            PlainCopy copy(database().path());
            before = lastRowids(copy, tables);
        }
        JournaledProject stored(database(), QStringLiteral("Redesigned"), TransitCount, FewestCables, MostCables);
        bool done = true;
        first += secondsOf([&] { done = stored.save(); });
        database().clearDesign(stored.project());
        database().designTransits(stored.project());
        const double saved = secondsOf([&] { done = stored.save() && done; });
        redesigned += saved;
        PlainCopy copy(database().path());
        std::vector<TableRows> written = takeRowsAfter(copy, tables, before);
        plain += secondsOf([&] { done = insertInOneTransaction(copy, written) && done; });
        freeRows(written);
        deleteProject(stored.project());
        if (!done || !copy.ready()) {
            state.SkipWithError("the project or its plain copy was not saved");
            break;
        }
        state.SetIterationTime(saved);
        reportSize(state, stored.project());
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["first_save_ms"] = first * 1000 / iterations;
    state.counters["plain_ms"] = plain * 1000 / iterations;
    state.counters["to_first"] = first > 0 ? redesigned / first : 0;
    state.counters["to_plain"] = plain > 0 ? redesigned / plain : 0;
    state.counters["first_to_plain"] = plain > 0 ? first / plain : 0;
}
BENCHMARK(SaveAfterRedesign)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
