/*
 * Turns the schema of a SQLite file into plain text lines and compares two files by them.
 * schemaLines opens a file read-only, sends one query per kind of entry through appendRows, which
 * adds its rows to a shared list, and sorts that list at the end. schemaDifferences does this for
 * both files and keeps the lines found on one side only. A file or query that cannot be read
 * becomes a line of text, so the caller sees the failure among the results.
 */
#include "SchemaComparison.h"

#include <sqlite3.h>

#include <algorithm>

namespace {

// Each row of `sql` on `db`, its columns joined by blanks behind `prefix`.
void appendRows(sqlite3* db, const char* sql, const QString& prefix, QStringList& lines)
{
    sqlite3_stmt* statement = nullptr;
    // A failed prepare leaves the statement null, so there is nothing to finalize before the
    // return. A file without _Relations gives "unreadable: no such table: _Relations".
    if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) {
        lines << QStringLiteral("unreadable: ") + QString::fromUtf8(sqlite3_errmsg(db));
        return;
    }
    while (sqlite3_step(statement) == SQLITE_ROW) {
        QString line = prefix;
        for (int column = 0; column < sqlite3_column_count(statement); ++column) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, column));
            // Nothing is put between columns here: the queries select their own separators. SQL
            // NULL comes back as a null pointer and adds no text.
            line += QString::fromUtf8(text ? text : "");
        }
        // Trimming drops the blank left at the end when the last column is empty, as for a
        // relation without attributes.
        lines << line.trimmed();
    }
    sqlite3_finalize(statement);
}

// Needs sqlite_master under the alias m. substr compares the underscore literally, where LIKE
// would take it as a wildcard.
constexpr const char* ownTables =
    "m.type = 'table' and substr(m.name, 1, 1) <> '_' and substr(m.name, 1, 7) <> 'sqlite_'";

} // namespace

QStringList schemaLines(const QString& path)
{
    sqlite3* db = nullptr;
    QStringList lines;
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        // SQLite can hand out a connection even when opening fails, so it has to be closed on this
        // path too.
        sqlite3_close(db);
        return {QStringLiteral("unreadable file ") + path};
    }
    appendRows(db, (QByteArray("select m.name from sqlite_master m where ") + ownTables).constData(),
               QStringLiteral("table "), lines);
    appendRows(db,
               (QByteArray("select m.name, '.', p.name, ' ', p.type, case when p.[notnull] then ' not null' else '' "
                           "end from sqlite_master m, pragma_table_info(m.name) p where ")
                + ownTables)
                   .constData(),
               QStringLiteral("column "), lines);
    // The program's indexes are kept as "table$index"; those of the engine have no "$".
    appendRows(db,
               "select m.tbl_name, '.', substr(m.name, instr(m.name, '$') + 1), ' (', (select group_concat(i.name, "
               "', ') from pragma_index_info(m.name) i), ')', (select case when l.[unique] then ' unique' else '' end "
               "from pragma_index_list(m.tbl_name) l where l.name = m.name) from sqlite_master m where m.type = "
               "'index' and instr(m.name, '$') > 0",
               QStringLiteral("index "), lines);
    appendRows(db,
               "select Name, ': ', TableName, '.', FieldName, ' -> ', ForeignTableName, '.', ForeignFieldName, ' ', "
               "Attributes from _Relations",
               QStringLiteral("relation "), lines);
    appendRows(db, "select name, ': ', sql from sqlite_master where type = 'view'", QStringLiteral("query "), lines);
    sqlite3_close(db);
    // Sorting makes the result independent of the order in which tables and indexes were created.
    lines.sort();
    return lines;
}

QStringList schemaDifferences(const QString& from, const QString& to)
{
    const QStringList before = schemaLines(from);
    const QStringList after = schemaLines(to);
    QStringList differences;
    for (const QString& line : before) {
        if (!after.contains(line))
            differences << QStringLiteral("- ") + line;
    }
    for (const QString& line : after) {
        if (!before.contains(line))
            differences << QStringLiteral("+ ") + line;
    }
    // Leaves the two-character mark out of the comparison, so a changed column shows its old and
    // new line close together: "- column T.C Long" by "+ column T.C Text(255)".
    std::sort(differences.begin(), differences.end(),
              [](const QString& a, const QString& b) { return a.mid(2) < b.mid(2); });
    return differences;
}
