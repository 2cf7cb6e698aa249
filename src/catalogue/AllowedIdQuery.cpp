/*
 * Extends a query text condition by condition and reads one id column of its rows; nothing is put
 * between the parts, so each format must bring its own spacing and joining word.
 */
#include "catalogue/AllowedIdQuery.h"

#include "catalogue/CatalogueRow.h"
#include "db/CMFCDaoRecordset.h"
#include "db/SqlTemplate.h"

void AllowedIdQuery::AppendId(QString& sql, const QString& format, const CDatabaseId& id)
{
    if (!id.IsValid())
        return;
    QString condition;
    FormatSql(condition, format, id);
    sql += condition;
}

void AllowedIdQuery::AppendIds(QString& sql, const QString& format, const std::vector<CDatabaseId>& ids)
{
    if (ids.empty())
        return;
    QString condition;
    FormatSql(condition, format, ids);
    sql += condition;
}

std::vector<CDatabaseId> AllowedIdQuery::Collect(CMFCDaoRecordset& set, const QString& sql, const QString& column)
{
    std::vector<CDatabaseId> ids;
    if (set.Open(CMFCDaoRecordset::dbOpenSnapshot, sql)) {
        // IsOpen is tested on each round, so reading also ends if the set is no longer open after
        // a move.
        for (; set.IsOpen() && !set.IsEOF(); set.MoveNext())
            ids.push_back(CatalogueRow::Id(set, column));
    }
    set.Close();
    return ids;
}
