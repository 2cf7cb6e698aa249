/*
 * Copies a SQLite database through memory in two halves that meet in DatabaseContents. The reading
 * half keeps each table's create statement, a ready-made insert and its rows as owned values, and
 * sets the other schema statements aside. The loading half replays them in one transaction. Both
 * carry a success flag that turns later steps into no-ops once one fails, so control still reaches
 * the finalize and close calls.
 */
#include "PlainDatabaseLoad.h"

#include "db/JetFunctions.h"

bool readContents(const QString& path, DatabaseContents& contents)
{
    sqlite3* db = nullptr;
    bool read = sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr)
        == SQLITE_OK;
    sqlite3_stmt* schema = nullptr;
    // Tables sort first because the comparison gives 0 for them and 1 for the rest. Automatic
    // indexes have null sql and are left out; SQLite makes them again with their table.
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
        DatabaseContents::Table table;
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
            // A column value lasts only until the next step, so each is duplicated; the vector
            // owns the copy.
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

bool loadPlainly(const DatabaseContents& contents, const QString& path)
{
    sqlite3* db = nullptr;
    bool done = sqlite3_open(path.toUtf8().constData(), &db) == SQLITE_OK
        && JetFunctions::install(db)
        && sqlite3_exec(db, "begin", nullptr, nullptr, nullptr) == SQLITE_OK;
    for (const DatabaseContents::Table& table : contents.tables) {
        sqlite3_stmt* insert = nullptr;
        done = done
            && sqlite3_exec(db, table.create.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK
            && sqlite3_prepare_v2(db, table.insert.c_str(), -1, &insert, nullptr) == SQLITE_OK;
        // Values lie flat: with 3 columns, row 2 counted from 0 starts at index 6, and its first
        // value binds to parameter 1.
        for (std::size_t at = 0; done && at < table.values.size();
             at += static_cast<std::size_t>(table.columns)) {
            for (int c = 0; c < table.columns; ++c)
                sqlite3_bind_value(
                    insert, c + 1, table.values[at + static_cast<std::size_t>(c)].get());
            done = sqlite3_step(insert) == SQLITE_DONE && sqlite3_reset(insert) == SQLITE_OK;
        }
        sqlite3_finalize(insert);
    }
    // Run after the rows, so triggers do not fire on them and each index is built over full
    // tables.
    for (const std::string& sql : contents.afterRows)
        done = done && sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK;
    done = done && sqlite3_exec(db, "commit", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Closing without a commit rolls the open transaction back.
    sqlite3_close(db);
    return done;
}
