#include "PlainProjectRows.h"

#include "db/JetFunctions.h"
#include "db/schema/SchemaStatements.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <set>
#include <unordered_set>

namespace {

/// The tables whose rows a save deletes and inserts anew: the cables of each transit and of
/// each module.
const std::set<std::string> rewrittenTables = {"TransitCables", "ModulesCables"};

/// The columns of a stored row that a save leaves as they are: the day the project was made,
/// the pointers of a transit to its sleeve and installation rows (written as those rows are
/// made), and the columns of a pipe in a cable's row (the journal holds cables only).
const std::map<std::string, std::set<std::string>> columnsLeftByUpdate = {
    {"Project", {"CreateDate"}},
    {"Transit", {"SealedSleeveId", "SealedInstallationId"}},
    {"ProjectCables", {"MarkPipeId", "CategoryPipeId"}},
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
    TableRows rows;
    rows.table = table;
    sqlite3_stmt* statement = db.prepare("select rowid, * from " + table + " where rowid > ?");
    sqlite3_bind_int64(statement, 1, after);
    const int columns = sqlite3_column_count(statement) - 1;
    for (int i = 0; i < columns; ++i)
        rows.columns.emplace_back(sqlite3_column_name(statement, i + 1));
    while (sqlite3_step(statement) == SQLITE_ROW) {
        rows.rowids.push_back(sqlite3_column_int64(statement, 0));
        for (int i = 0; i < columns; ++i)
            rows.values.push_back(sqlite3_value_dup(sqlite3_column_value(statement, i + 1)));
    }
    sqlite3_finalize(statement);
    return rows;
}

/// Runs `statement` once for each of `rows` of `table`, binding the values of `columns` of
/// the row in order, then its rowid when `withRowid`.
bool runForRows(sqlite3_stmt* statement, const TableRows& table, const std::vector<std::size_t>& rows,
                const std::vector<std::size_t>& columns, bool withRowid)
{
    bool done = statement != nullptr;
    for (std::size_t i = 0; done && i < rows.size(); ++i) {
        const std::size_t row = rows[i];
        int parameter = 0;
        for (const std::size_t column : columns)
            sqlite3_bind_value(statement, ++parameter, table.values[row * table.columnCount() + column]);
        if (withRowid)
            sqlite3_bind_int64(statement, ++parameter, table.rowids[row]);
        done = sqlite3_step(statement) == SQLITE_DONE && sqlite3_reset(statement) == SQLITE_OK;
    }
    sqlite3_finalize(statement);
    return done;
}

/// Every row of `rows`, every column.
std::vector<std::size_t> everyIndex(std::size_t count)
{
    std::vector<std::size_t> indexes(count);
    for (std::size_t i = 0; i < count; ++i)
        indexes[i] = i;
    return indexes;
}

/// Inserts `rows` of `rows` into their table with one prepared statement.
bool insertRows(PlainCopy& db, const TableRows& table, const std::vector<std::size_t>& rows)
{
    std::string sql = "insert into " + table.table + " values (";
    for (std::size_t i = 0; i < table.columnCount(); ++i)
        sql += i == 0 ? "?" : ", ?";
    return runForRows(db.prepare(sql + ")"), table, rows, everyIndex(table.columnCount()), false);
}

/// Whether `column` of `table` is its key, the rowid by another name.
bool isRowidColumn(PlainCopy& db, const std::string& table, const std::string& column)
{
    int primaryKey = 0;
    const char* type = nullptr;
    sqlite3_table_column_metadata(db.handle(), "main", table.c_str(), column.c_str(), &type, nullptr, nullptr,
                                  &primaryKey, nullptr);
    return primaryKey != 0 && type && sqlite3_stricmp(type, "integer") == 0;
}

/// Updates `rows` of `table` by rowid with every column a save writes.
bool updateRows(PlainCopy& db, const TableRows& table, const std::vector<std::size_t>& rows)
{
    const auto left = columnsLeftByUpdate.find(table.table);
    std::vector<std::size_t> columns;
    std::string sql = "update " + table.table + " set ";
    for (std::size_t i = 0; i < table.columnCount(); ++i) {
        const std::string& name = table.columns[i];
        if (isRowidColumn(db, table.table, name) || (left != columnsLeftByUpdate.end() && left->second.count(name)))
            continue;
        sql += (columns.empty() ? "" : ", ") + name + " = ?";
        columns.push_back(i);
    }
    return runForRows(db.prepare(sql + " where rowid = ?"), table, rows, columns, true);
}

/// Deletes `rows` of `table` by rowid.
bool deleteRows(PlainCopy& db, const TableRows& table, const std::vector<std::size_t>& rows)
{
    return runForRows(db.prepare("delete from " + table.table + " where rowid = ?"), table, rows, {}, true);
}

/// The rows of `table` among `tables`; null when none.
const TableRows* rowsOf(const std::vector<TableRows>& tables, const std::string& table)
{
    const auto found =
        std::find_if(tables.begin(), tables.end(), [&](const TableRows& rows) { return rows.table == table; });
    return found == tables.end() ? nullptr : &*found;
}

/// The indexes of the rows of `rows` whose rowid `other` holds (or does not hold).
std::vector<std::size_t> rowsHeldBy(const TableRows& rows, const TableRows* other, bool held)
{
    std::unordered_set<sqlite3_int64> rowids;
    if (other)
        rowids.insert(other->rowids.begin(), other->rowids.end());
    std::vector<std::size_t> indexes;
    for (std::size_t i = 0; i < rows.rowids.size(); ++i) {
        if ((rowids.count(rows.rowids[i]) != 0) == held)
            indexes.push_back(i);
    }
    return indexes;
}

/// The copies made so far: each copy is a file of its own.
int copiesMade = 0;

} // namespace

PlainCopy::PlainCopy(const QString& path)
    : m_path(path + QStringLiteral(".plain%1").arg(++copiesMade))
{
    QFile::remove(m_path);
    m_ready = QFile::copy(path, m_path)
              && sqlite3_open_v2(m_path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK
              && JetFunctions::install(m_db)
              // As the program's connection runs: the relations cascade through every level,
              // and the journals of statements are kept in memory.
              && run("PRAGMA recursive_triggers = ON") && run("PRAGMA temp_store = MEMORY");
}

PlainCopy::~PlainCopy()
{
    sqlite3_close(m_db);
    QFile::remove(m_path);
}

bool PlainCopy::run(const std::string& sql)
{
    return sqlite3_exec(m_db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
}

sqlite3_stmt* PlainCopy::prepare(const std::string& sql)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(m_db, sql.c_str(), -1, &statement, nullptr);
    return statement;
}

TableRows::~TableRows()
{
    for (sqlite3_value* value : values)
        sqlite3_value_free(value);
}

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

std::map<std::string, sqlite3_int64> lastRowidsOfFile(const QString& path, const std::vector<std::string>& tables)
{
    PlainCopy copy(path);
    return lastRowids(copy, tables);
}

std::vector<TableRows> rowsAfter(PlainCopy& db, const std::vector<std::string>& tables,
                                 std::map<std::string, sqlite3_int64>& before)
{
    std::vector<TableRows> written;
    for (const std::string& table : tables) {
        written.push_back(keepRows(db, table, before[table]));
        if (written.back().values.empty())
            written.pop_back();
    }
    return written;
}

std::vector<TableRows> rowsOfFileAfter(const QString& path, const std::vector<std::string>& tables,
                                       std::map<std::string, sqlite3_int64>& before)
{
    PlainCopy copy(path);
    return rowsAfter(copy, tables, before);
}

std::vector<TableRows> takeRowsAfter(PlainCopy& db, const std::vector<std::string>& tables,
                                     std::map<std::string, sqlite3_int64>& before)
{
    std::vector<TableRows> written = rowsAfter(db, tables, before);
    for (auto table = written.rbegin(); table != written.rend(); ++table)
        db.run("delete from " + table->table + " where rowid > " + std::to_string(before[table->table]));
    return written;
}

bool insertInOneTransaction(PlainCopy& db, const std::vector<TableRows>& written)
{
    bool done = db.run("begin");
    for (const TableRows& rows : written)
        done = insertRows(db, rows, everyIndex(rows.rowids.size())) && done;
    return db.run("commit") && done;
}

bool writeChanges(PlainCopy& db, const std::vector<TableRows>& before, const std::vector<TableRows>& after)
{
    bool done = db.run("begin");
    for (const TableRows& rows : before) {
        if (rewrittenTables.count(rows.table)) {
            const auto [lowest, highest] = std::minmax_element(rows.rowids.begin(), rows.rowids.end());
            done = done
                   && db.run("delete from " + rows.table + " where rowid between " + std::to_string(*lowest)
                             + " and " + std::to_string(*highest));
        }
    }
    for (auto rows = before.rbegin(); rows != before.rend(); ++rows) {
        if (!rewrittenTables.count(rows->table))
            done = done && deleteRows(db, *rows, rowsHeldBy(*rows, rowsOf(after, rows->table), false));
    }
    for (const TableRows& rows : after) {
        const TableRows* stored = rowsOf(before, rows.table);
        if (rewrittenTables.count(rows.table))
            done = done && insertRows(db, rows, everyIndex(rows.rowids.size()));
        else
            done = done && updateRows(db, rows, rowsHeldBy(rows, stored, true))
                   && insertRows(db, rows, rowsHeldBy(rows, stored, false));
    }
    return db.run("commit") && done;
}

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
