/*
 * Collects the ids into a set, so duplicates count once, and gives up at the first unreadable row
 * rather than return part of them.
 */
#include "persistence/RowIds.h"

#include "db/CMFCDaoRecordset.h"

std::optional<QSet<std::int32_t>> RowIds(CMFCDaoDatabase* database, const QString& sql)
{
    CMFCDaoRecordset rows(database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot, sql))
        return std::nullopt;
    QSet<std::int32_t> ids;
    // No rows is a success: an empty set, not nullopt.
    if (rows.IsBOF() && rows.IsEOF())
        return ids;
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext()) {
        long id = 0;
        if (!rows.GetLong(QStringLiteral("id"), id))
            return std::nullopt;
        ids.insert(static_cast<std::int32_t>(id));
    }
    return ids;
}
