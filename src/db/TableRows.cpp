/*
 * Counts rows with a full count(*) per table; for a whole file, the names are gathered first and
 * each is then counted in turn.
 */
#include "db/TableRows.h"

#include "db/SqlLexer.h"
#include "db/SqliteConnection.h"
#include "db/SqliteStatement.h"

namespace TableRows {

std::int64_t of(SqliteConnection& connection, const QString& table)
{
    SqliteStatement count
        = connection.prepare(QStringLiteral("SELECT count(*) FROM %1 NOT INDEXED").arg(SqlLexer::quoteName(table)));
    return count.step() ? count.integer(0) : 0;
}

QHash<QString, std::int64_t> ofEveryTable(SqliteConnection& connection)
{
    QStringList tables;
    {
        // Virtual tables have rootpage 0 and are left out. The block ends the borrowing of this
        // statement before the counts begin.
        SqliteStatement read
            = connection.prepare(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' AND rootpage > 0"));
        while (read.step())
            tables << read.text(0);
    }
    QHash<QString, std::int64_t> rows;
    for (const QString& table : tables)
        rows.insert(table, of(connection, table));
    return rows;
}

} // namespace TableRows
