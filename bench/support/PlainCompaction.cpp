/*
 * Opens an existing database file, installs the program's SQL functions on the connection and
 * vacuums it.
 */
#include "PlainCompaction.h"

#include "db/JetFunctions.h"

#include <sqlite3.h>

bool compactPlainly(const QString& path)
{
    sqlite3* database = nullptr;
    const bool compacted = sqlite3_open_v2(path.toUtf8().constData(), &database, SQLITE_OPEN_READWRITE, nullptr)
            == SQLITE_OK
        && JetFunctions::install(database) && sqlite3_exec(database, "VACUUM", nullptr, nullptr, nullptr) == SQLITE_OK;
    // Needed after a failed open too, as SQLite usually hands out a handle even then; closing null
    // does nothing.
    sqlite3_close(database);
    return compacted;
}
