/*
 * Runs one delete per valid id and stops at the first refusal; rows already deleted are not
 * restored here, so all-or-nothing needs a transaction around the call.
 */
#include "persistence/RowDeletion.h"

#include "db/CMFCDaoDatabase.h"

bool DeleteRowsById(CMFCDaoDatabase& database, const QString& table, const QString& keyColumn,
                    const std::vector<CDatabaseId>& ids, const QString& ownerColumn, const CDatabaseId& owner)
{
    const QString byKey = QStringLiteral("delete from [%1] where [%2] = {*}").arg(table, keyColumn);
    const QString byKeyAndOwner = byKey + QStringLiteral(" and [%1] = {*}").arg(ownerColumn);
    for (const CDatabaseId& id : ids) {
        // An invalid id is skipped and does not count as a failure.
        if (!id.IsValid())
            continue;
        if (!(ownerColumn.isEmpty() ? database.ExecuteWith(byKey, {id}) : database.ExecuteWith(byKeyAndOwner, {id, owner})))
            return false;
    }
    return true;
}
