#ifndef KVX_BENCH_CATALOGUE_PLAINDATABASELOAD_H
#define KVX_BENCH_CATALOGUE_PLAINDATABASELOAD_H

// The plain counterpart of making a database: SQLite loading a schema and rows held in memory
// into a new file, the tables, the rows through one prepared insert per table in one
// transaction, then the indexes, triggers and views (with the collation and functions they
// name).
#include <QString>

#include <sqlite3.h>

#include <memory>
#include <string>
#include <vector>

struct SqliteValueFree {
    void operator()(sqlite3_value* value) const { sqlite3_value_free(value); }
};

/// The schema and rows of a database file, held in memory to be loaded again.
struct DatabaseContents {
    struct Table {
        std::string create;
        std::string insert;
        int columns = 0;
        std::vector<std::unique_ptr<sqlite3_value, SqliteValueFree>> values; // row after row
    };
    std::vector<Table> tables;
    std::vector<std::string> afterRows; // indexes, triggers and views
    long long rows = 0;
};

/// Reads the schema and rows of the database at `path`; false when the engine refuses.
bool readContents(const QString& path, DatabaseContents& contents);
/// Loads `contents` into a new file at `path`; false when the engine refuses.
bool loadPlainly(const DatabaseContents& contents, const QString& path);

#endif
