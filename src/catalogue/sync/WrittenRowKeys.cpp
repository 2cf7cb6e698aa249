/*
 * Returns to a row by the id it was saved under and takes it only if that find succeeds.
 */
#include "catalogue/sync/WrittenRowKeys.h"

#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoRecordset.h"

bool TakeWrittenRow(CatalogueRowSync& rows, const CDatabaseId& written, const QString& idColumn, CDatabaseId* id)
{
    return rows.rows().FindFirst(sqlText(idColumn + QStringLiteral(" = {*}"), written)) && rows.Take(true, idColumn, id);
}
