#ifndef KVX_BENCH_PLAINPROJECTROWS_H
#define KVX_BENCH_PLAINPROJECTROWS_H

#include <QString>

#include <sqlite3.h>

#include <map>
#include <string>
#include <vector>

/// A plain SQLite connection to a copy of a database file, with the collation and the
/// functions its schema names; the copy is removed with it.
class PlainCopy {
public:
    explicit PlainCopy(const QString& path);
    ~PlainCopy();
    PlainCopy(const PlainCopy&) = delete;
    PlainCopy& operator=(const PlainCopy&) = delete;

    bool ready() const { return m_ready; }
    sqlite3* handle() const { return m_db; }
    bool run(const std::string& sql);
    /// Null when the engine refuses `sql`.
    sqlite3_stmt* prepare(const std::string& sql);

private:
    QString m_path;
    sqlite3* m_db = nullptr;
    bool m_ready = false;
};

/// The rows of one table, each value kept as the engine gave it, with their rowids.
struct TableRows {
    std::string table;
    std::vector<std::string> columns;
    std::vector<sqlite3_int64> rowids;
    /// The values, row after row.
    std::vector<sqlite3_value*> values;

    TableRows() = default;
    TableRows(TableRows&& other) noexcept = default;
    TableRows& operator=(TableRows&& other) noexcept = default;
    ~TableRows();
    std::size_t columnCount() const { return columns.size(); }
};

/// The tables of the schema, each after the tables its relations refer to.
std::vector<std::string> tablesInRelationOrder();

/// The largest rowid of every table of `tables`.
std::map<std::string, sqlite3_int64> lastRowids(PlainCopy& db, const std::vector<std::string>& tables);
/// The same in the database file `path` as it is now.
std::map<std::string, sqlite3_int64> lastRowidsOfFile(const QString& path, const std::vector<std::string>& tables);

/// The rows of `tables` past the rowids of `before` that `db` holds, the tables without such
/// rows left out.
std::vector<TableRows> rowsAfter(PlainCopy& db, const std::vector<std::string>& tables,
                                 std::map<std::string, sqlite3_int64>& before);

/// The rows of `tables` past the rowids of `before` that the database file `path` holds now.
std::vector<TableRows> rowsOfFileAfter(const QString& path, const std::vector<std::string>& tables,
                                       std::map<std::string, sqlite3_int64>& before);

/// rowsAfter(), the rows then deleted from `db`: the rows the project holds when every one
/// of them was written after `before`.
std::vector<TableRows> takeRowsAfter(PlainCopy& db, const std::vector<std::string>& tables,
                                     std::map<std::string, sqlite3_int64>& before);

/// The plain save of rows never stored: every table's rows inserted with one prepared
/// statement each, in one transaction.
bool insertInOneTransaction(PlainCopy& db, const std::vector<TableRows>& written);

/// The plain save of a stored project, in one transaction: brings the rows of `db`, which
/// holds `before`, to `after` with prepared statements as a save writes them. The rows of the
/// cables of transits and of modules, which a save writes anew, are deleted (one statement
/// per table) and inserted again; of the other tables, the rows `after` no longer holds are
/// deleted by rowid (the tables that refer to others first), the rows both hold are updated
/// by rowid with every column a save writes, and the new ones are inserted.
bool writeChanges(PlainCopy& db, const std::vector<TableRows>& before, const std::vector<TableRows>& after);

/// The plain load: every value of the project's rows of `written`, past the rowids of
/// `before`, and the catalogue rows the program's load reads with them (each placed module's
/// catalogue row and excluded region, each transit's frame, and once each the marks with
/// their categories and the cable types that the cables name).
void readProject(PlainCopy& db, const std::vector<TableRows>& written, std::map<std::string, sqlite3_int64>& before);

#endif
