// Making a new database with the whole built-in catalogue, against a plain SQLite bulk insert
// of as many rows into one table: the counter "ratio" says how many times slower the
// catalogue copy is than the engine's own speed for that many rows.
#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/CDRNStorage.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

/// The rows of every table of the SQLite file at `path`; -1 when it cannot be read.
long long rowCount(const QString& path)
{
    sqlite3* db = nullptr;
    long long total = -1;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        std::vector<std::string> tables;
        sqlite3_stmt* names = nullptr;
        if (sqlite3_prepare_v2(db, "select name from sqlite_master where type = 'table'", -1, &names, nullptr)
            == SQLITE_OK) {
            while (sqlite3_step(names) == SQLITE_ROW)
                tables.emplace_back(reinterpret_cast<const char*>(sqlite3_column_text(names, 0)));
        }
        sqlite3_finalize(names);
        total = 0;
        for (const std::string& table : tables) {
            sqlite3_stmt* count = nullptr;
            const std::string sql = "select count(*) from \"" + table + "\"";
            if (sqlite3_prepare_v2(db, sql.c_str(), -1, &count, nullptr) == SQLITE_OK
                && sqlite3_step(count) == SQLITE_ROW)
                total += sqlite3_column_int64(count, 0);
            sqlite3_finalize(count);
        }
    }
    sqlite3_close(db);
    return total;
}

/// Inserts `rows` rows of four columns into a new table of a new file at `path`, in one
/// transaction through one prepared statement; false when the engine refuses.
bool bulkInsert(const QString& path, long long rows)
{
    sqlite3* db = nullptr;
    bool done = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
        && sqlite3_exec(db, "create table Rows(Id integer primary key, Number integer, Size real, Name text);"
                            "begin",
               nullptr, nullptr, nullptr)
            == SQLITE_OK;
    sqlite3_stmt* insert = nullptr;
    done = done
        && sqlite3_prepare_v2(db, "insert into Rows(Number, Size, Name) values (?, ?, ?)", -1, &insert, nullptr)
            == SQLITE_OK;
    for (long long i = 0; done && i < rows; ++i) {
        const std::string name = "row " + std::to_string(i);
        sqlite3_bind_int64(insert, 1, i);
        sqlite3_bind_double(insert, 2, static_cast<double>(i) / 8);
        sqlite3_bind_text(insert, 3, name.c_str(), -1, SQLITE_TRANSIENT);
        done = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
    }
    sqlite3_finalize(insert);
    done = done && sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

void CreateDatabaseWithCatalogue(benchmark::State& state)
{
    QTemporaryDir dir;
    int file = 0;
    double creation = 0;
    double bulk = 0;
    long long rows = 0;
    for (auto _ : state) {
        BuiltinCatalogue::current().resetIds();
        const QString path = dir.filePath(QStringLiteral("data%1.mdb").arg(file++));
        const Clock::time_point start = Clock::now();
        {
            CDRNStorage storage;
            installCatalogueServices(storage);
            int error = 0;
            if (!storage.CreateDatabase(path, QString(), error)) {
                state.SkipWithError("the database was not created");
                break;
            }
        }
        const double seconds = secondsSince(start);
        creation += seconds;
        state.SetIterationTime(seconds);

        state.PauseTiming();
        rows = rowCount(path);
        const Clock::time_point bulkStart = Clock::now();
        if (rows < 0 || !bulkInsert(dir.filePath(QStringLiteral("bulk%1.db").arg(file)), rows)) {
            state.SkipWithError("the plain bulk insert failed");
            break;
        }
        bulk += secondsSince(bulkStart);
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["bulkInsertMs"] = benchmark::Counter(bulk * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = bulk > 0 ? creation / bulk : 0;
}
BENCHMARK(CreateDatabaseWithCatalogue)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
