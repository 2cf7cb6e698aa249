// Saving and loading a project of 300 transits of 5 to 80 cables of a generated journal
// (Cyrillic numbers, marks and cable types of the reference books, odd rows of a diameter of
// their own), designed by the program's auto-design on a database with the whole built-in
// catalogue: the first save (every row inserted), a save of the stored project (every row
// updated or rewritten) and a load into a fresh model. The first save and the load are also
// compared (counters "save_ratio", "load_ratio") with plain prepared statements that insert
// the same rows in the same tables and read every value of them, with the catalogue rows the
// load joins to them, on a copy of the database file. A save of the stored project in which
// nothing changed is compared ("to_plain") with plain statements updating its rows by rowid
// and writing the cables of its transits and modules anew, as the save does, on a copy of
// the file as it was before. A save after the design of the whole project was cleared and
// made anew, as the document saves it (the rows of every removed sealed object deleted, new
// ones inserted), is compared with the first save of the same project (counter "to_first")
// and with plain statements doing its writes on a copy of the file as it was before it
// ("to_plain"): the removed objects' rows deleted, the stored rows updated, the new ones
// inserted.
#include "DesignedProjects.h"
#include "JournaledProject.h"

#include "db/CDRNStorage.h"
#include "db/SqlTemplate.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransits.h"
#include "model/CJBSTransitUIConfig.h"
#include "persistence/CJBSProject_Serializator.h"
#include "persistence/DatabaseTransitMapper.h"

#include "PlainProjectRows.h"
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

void SaveAndLoadAgainstPlainStatements(benchmark::State& state)
{
    if (!databaseReady(state))
        return;
    const std::vector<std::string> tables = tablesInRelationOrder();
    double save = 0, plainSave = 0, load = 0, plainLoad = 0;
    for (auto _ : state) {
        std::map<std::string, sqlite3_int64> before = lastRowidsOfFile(database().path(), tables);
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

/// A save of a stored project in which nothing changed, as the document saves it, beside plain
/// statements doing the same writes on a copy of the file as it was before the save.
void SaveStoredAgainstPlainStatements(benchmark::State& state)
{
    if (!databaseReady(state))
        return;
    const std::vector<std::string> tables = tablesInRelationOrder();
    double saves = 0, plain = 0;
    for (auto _ : state) {
        std::map<std::string, sqlite3_int64> before = lastRowidsOfFile(database().path(), tables);
        JournaledProject project(database(), QStringLiteral("Resaved"), TransitCount, FewestCables, MostCables);
        bool done = project.save();
        PlainCopy stored(database().path());
        const std::vector<TableRows> storedRows = rowsAfter(stored, tables, before);
        const double saved = secondsOf([&] { done = project.save() && done; });
        saves += saved;
        const std::vector<TableRows> savedRows = rowsOfFileAfter(database().path(), tables, before);
        plain += secondsOf([&] { done = writeChanges(stored, storedRows, savedRows) && done; });
        deleteProject(project.project());
        if (!done || !stored.ready() || storedRows.empty()) {
            state.SkipWithError("the project or its plain copy was not saved");
            break;
        }
        state.SetIterationTime(saved);
        reportSize(state, project.project());
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["plain_ms"] = plain * 1000 / iterations;
    state.counters["to_plain"] = plain > 0 ? saves / plain : 0;
}
BENCHMARK(SaveStoredAgainstPlainStatements)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

/// The first save of a designed project, then its save after its whole design was cleared and
/// made anew (every sealed object removed into the journal and new ones placed), as the
/// document saves; each beside plain statements doing the same writes on a copy of the file
/// as it was before that save.
void SaveAfterRedesign(benchmark::State& state)
{
    if (!databaseReady(state))
        return;
    const std::vector<std::string> tables = tablesInRelationOrder();
    double first = 0, redesigned = 0, plainFirst = 0, plain = 0;
    for (auto _ : state) {
        PlainCopy beforeFirst(database().path());
        std::map<std::string, sqlite3_int64> before = lastRowids(beforeFirst, tables);
        JournaledProject stored(database(), QStringLiteral("Redesigned"), TransitCount, FewestCables, MostCables);
        bool done = true;
        first += secondsOf([&] { done = stored.save(); });
        PlainCopy beforeRedesign(database().path());
        const std::vector<TableRows> firstRows = rowsAfter(beforeRedesign, tables, before);
        database().clearDesign(stored.project());
        database().designTransits(stored.project());
        const double saved = secondsOf([&] { done = stored.save() && done; });
        redesigned += saved;
        const std::vector<TableRows> redesignedRows = rowsOfFileAfter(database().path(), tables, before);
        plainFirst += secondsOf([&] { done = insertInOneTransaction(beforeFirst, firstRows) && done; });
        plain += secondsOf([&] { done = writeChanges(beforeRedesign, firstRows, redesignedRows) && done; });
        deleteProject(stored.project());
        if (!done || !beforeFirst.ready() || !beforeRedesign.ready()) {
            state.SkipWithError("the project or its plain copy was not saved");
            break;
        }
        state.SetIterationTime(saved);
        reportSize(state, stored.project());
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["first_save_ms"] = first * 1000 / iterations;
    state.counters["plain_first_ms"] = plainFirst * 1000 / iterations;
    state.counters["plain_ms"] = plain * 1000 / iterations;
    state.counters["to_first"] = first > 0 ? redesigned / first : 0;
    state.counters["to_plain"] = plain > 0 ? redesigned / plain : 0;
    state.counters["first_to_plain"] = plainFirst > 0 ? first / plainFirst : 0;
}
BENCHMARK(SaveAfterRedesign)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace
