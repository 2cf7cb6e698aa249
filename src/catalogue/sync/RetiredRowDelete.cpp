/*
 * Builds and runs a single delete statement that spares two sets of ids, a given list and the
 * result of a sub-select.
 */
#include "catalogue/sync/RetiredRowDelete.h"

#include "db/CMFCDaoDatabase.h"
#include "db/SqlTemplate.h"

bool DeleteRetiredRows(CMFCDaoDatabase& database, const QString& table, const QString& idColumn,
                       const std::vector<CDatabaseId>& kept, const QString& stillUsed)
{
    // Without this return the list would be empty and the condition would spare no id by it.
    if (kept.empty())
        return true;
    QString sql;
    // arg fills in the names and the sub-select first and leaves {*} for FormatSql to replace with
    // the kept ids.
    FormatSql(sql,
        QStringLiteral("delete from %1 where %2 not in ({*}) and %2 not in (%3)").arg(table, idColumn, stillUsed),
        kept);
    return database.Execute(sql);
}
