/*
 * Records which tables a statement touches and stamps them when it runs. While a statement is
 * prepared, collect() fills its Access; after a step, note() gives the written tables the next
 * stamp, or noteAll() marks everything; changedSince() then compares those stamps with the one a
 * reader kept. Names are matched in lower case throughout.
 */
#include "db/TableChanges.h"

#include <sqlite3.h>

namespace {

/// Functions whose answer is not fixed by their arguments and the tables: the time, random
/// numbers and the state of the connection.
bool variesByCall(const char* function)
{
    // Matched by name alone: date() of a stored column counts as varying too, since the engine
    // reports no arguments.
    static const char* const names[] = {"now",  "random",   "randomblob", "date",           "time",
                                        "datetime", "julianday", "strftime",  "unixepoch",   "current_date",
                                        "current_time", "current_timestamp", "changes", "total_changes",
                                        "last_insert_rowid"};
    for (const char* name : names) {
        if (sqlite3_stricmp(function, name) == 0)
            return true;
    }
    return false;
}

void addOnce(QStringList& tables, const char* table)
{
    const QString name = QString::fromUtf8(table).toLower();
    if (!tables.contains(name))
        tables << name;
}

} // namespace

int TableChanges::collect(void* context, int action, const char* first, const char* second, const char*,
                          const char*)
{
    // The context is the address of an Access pointer, so the target can be switched or set to
    // null without registering the callback again.
    auto* access = *static_cast<Access**>(context);
    if (!access)
        return SQLITE_OK;
    switch (action) {
    case SQLITE_READ:
        addOnce(access->reads, first);
        break;
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        addOnce(access->writes, first);
        break;
    case SQLITE_FUNCTION:
        access->variesByCall = access->variesByCall || variesByCall(second);
        break;
    // Both actions pass the operation in `first`: BEGIN and RELEASE leave the flag as it is, while
    // ROLLBACK TO sets it.
    case SQLITE_TRANSACTION:
    case SQLITE_SAVEPOINT:
        // A rollback takes back changes of any table.
        access->changesAll = access->changesAll || sqlite3_stricmp(first, "ROLLBACK") == 0;
        break;
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
    case SQLITE_PRAGMA:
        break;
    default:
        // The schema or the files of the connection.
        access->changesAll = true;
        break;
    }
    return SQLITE_OK;
}

void TableChanges::note(const Access& access)
{
    if (access.changesAll) {
        noteAll();
        return;
    }
    ++m_stamp;
    // Looked up again when the Access was last noted by another TableChanges. The addresses stay
    // good because the map never moves its elements and no entry is erased.
    if (access.stampsOf != this || access.writeStamps.size() != static_cast<std::size_t>(access.writes.size())) {
        access.writeStamps.clear();
        for (const QString& table : access.writes)
            access.writeStamps.push_back(&m_changed[table]);
        access.stampsOf = this;
    }
    for (std::uint64_t* changed : access.writeStamps)
        *changed = m_stamp;
}

void TableChanges::noteAll()
{
    // With the stamp at 8 this makes both 9, so changedSince() with 8 is true for any list, even
    // an empty one.
    m_allChanged = ++m_stamp;
}

bool TableChanges::changedSince(const QStringList& tables, std::uint64_t stamp) const
{
    if (m_allChanged > stamp)
        return true;
    for (const QString& table : tables) {
        const auto changed = m_changed.find(table);
        // A stamp equal to the reader's is a change its rows already hold. A table without an
        // entry has had no change noted by name.
        if (changed != m_changed.end() && changed->second > stamp)
            return true;
    }
    return false;
}
