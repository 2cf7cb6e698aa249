// Making a new database with the whole built-in catalogue, against plain SQLite loading the
// same schema and rows into a new file: the tables, the rows through one prepared insert per
// table in one transaction, then the indexes, triggers and views (with the collation and
// functions they name). The counter "ratio" says
// how many times slower the program's creation is than that plain load.
#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/CDRNStorage.h"
#include "db/JetFunctions.h"

#include <QTemporaryDir>

#include "SecondsOf.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

namespace {

struct ValueFree {
    void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
};
using Value = std::unique_ptr<sqlite3_value, ValueFree>;

/// The schema and rows of a database file, held in memory to be loaded again.
struct Contents {
    struct Table {
        std::string create;
        std::string insert;
        int columns = 0;
        std::vector<Value> values; // row after row
    };
    std::vector<Table> tables;
    std::vector<std::string> afterRows; // indexes, triggers and views
    long long rows = 0;
};

bool readContents(const QString& path, Contents& contents)
{
    sqlite3* db = nullptr;
    bool read = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK;
    sqlite3_stmt* schema = nullptr;
    read = read
        && sqlite3_prepare_v2(db,
               "select type, name, sql from sqlite_master where sql is not null and name not like "
               "'sqlite_%' "
               "order by type <> 'table', rowid",
               -1, &schema, nullptr)
            == SQLITE_OK;
    while (read && sqlite3_step(schema) == SQLITE_ROW) {
        const std::string type = reinterpret_cast<const char*>(sqlite3_column_text(schema, 0));
        const std::string name = reinterpret_cast<const char*>(sqlite3_column_text(schema, 1));
        const std::string sql = reinterpret_cast<const char*>(sqlite3_column_text(schema, 2));
        if (type != "table") {
            contents.afterRows.push_back(sql);
            continue;
        }
        Contents::Table table;
        table.create = sql;
        sqlite3_stmt* rows = nullptr;
        const std::string select = "select * from \"" + name + "\" order by rowid";
        read = sqlite3_prepare_v2(db, select.c_str(), -1, &rows, nullptr) == SQLITE_OK;
        table.columns = read ? sqlite3_column_count(rows) : 0;
        table.insert = "insert into \"" + name + "\" values (";
        for (int c = 0; c < table.columns; ++c)
            table.insert += c == 0 ? "?" : ", ?";
        table.insert += ")";
        while (read && sqlite3_step(rows) == SQLITE_ROW) {
            for (int c = 0; c < table.columns; ++c)
                table.values.emplace_back(sqlite3_value_dup(sqlite3_column_value(rows, c)));
            ++contents.rows;
        }
        sqlite3_finalize(rows);
        contents.tables.push_back(std::move(table));
    }
    sqlite3_finalize(schema);
    sqlite3_close(db);
    return read;
}

/// Loads `contents` into a new file at `path`; false when the engine refuses.
bool loadPlainly(const Contents& contents, const QString& path)
{
    sqlite3* db = nullptr;
    bool done = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
        && JetFunctions::install(db)
        && sqlite3_exec(db, "begin", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const Contents::Table& table : contents.tables) {
        sqlite3_stmt* insert = nullptr;
        done = done
            && sqlite3_exec(db, table.create.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK
            && sqlite3_prepare_v2(db, table.insert.c_str(), -1, &insert, nullptr) == SQLITE_OK;
        for (std::size_t at = 0; done && at < table.values.size();
             at += static_cast<std::size_t>(table.columns)) {
            for (int c = 0; c < table.columns; ++c)
                sqlite3_bind_value(
                    insert, c + 1, table.values[at + static_cast<std::size_t>(c)].get());
            done = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
        }
        sqlite3_finalize(insert);
    }
    for (const std::string& sql : contents.afterRows)
        done = done && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    done = done && sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
    sqlite3_close(db);
    return done;
}

void CreateDatabaseWithCatalogue(benchmark::State& state)
{
    QTemporaryDir dir;
    int file = 0;
    double creation = 0;
    double plain = 0;
    long long rows = 0;
    for (auto _ : state) {
        BuiltinCatalogue::current().resetIds();
        const QString path = dir.filePath(QStringLiteral("data%1.mdb").arg(file++));
        bool created = false;
        const double seconds = secondsOf([&] {
            CDRNStorage storage;
            installCatalogueServices(storage);
            int error = 0;
            created = storage.CreateDatabase(path, QString(), error);
        });
        if (!created) {
            state.SkipWithError("the database was not created");
            break;
        }
        creation += seconds;
        state.SetIterationTime(seconds);

        state.PauseTiming();
        Contents contents;
        bool loaded = readContents(path, contents);
        plain += secondsOf([&] {
            loaded = loaded
                && loadPlainly(contents, dir.filePath(QStringLiteral("plain%1.db").arg(file)));
        });
        if (!loaded) {
            state.SkipWithError("the plain load failed");
            break;
        }
        rows = contents.rows;
        state.ResumeTiming();
    }
    state.counters["rows"] = static_cast<double>(rows);
    state.counters["plain_ms"]
        = benchmark::Counter(plain * 1000, benchmark::Counter::kAvgIterations);
    state.counters["ratio"] = plain > 0 ? creation / plain : 0;
}
BENCHMARK(CreateDatabaseWithCatalogue)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
