/*
 * Lists categories and active marks from separate cable and pipe tables, with the `cables` flag
 * choosing the table. The mark key is renamed to MarkId in both cases, so callers read either list
 * alike.
 */
#include "catalogue/CDRNGroups.h"

#include "db/SqlTemplate.h"

CDRNGroups::CDRNGroups(CMFCDaoDatabase* database) : CMFCDaoRecordset(database) {}

void CDRNGroups::OpenCategories(bool cables, CMFCDaoRecordset& rs)
{
    rs.Open(dbOpenSnapshot, cables ? QStringLiteral("select * from CategoriesCables order by Name, CategoryId")
                                   : QStringLiteral("select * from CategoriesPipes order by Name, CategoryId"));
}

bool CDRNGroups::OpenActiveMarks(const CDatabaseId& categoryId, bool cables, CMFCDaoRecordset& rs)
{
    QString sql;
    // A category id can be null for cables, and "CategoryId = null" matches no row in SQL, hence
    // the separate "is null" query. Pipes have no such branch.
    if (!cables)
        FormatSql(sql,
                  QStringLiteral("select MarkPipeId as MarkId, Name from MarksPipes where Active = -1 and CategoryId = "
                                 "{*} order by Name, MarkPipeId"),
                  categoryId);
    else if (categoryId.IsValid())
        FormatSql(sql,
                  QStringLiteral("select MarkCableId as MarkId, Name, Veins from MarksCables where Active = -1 and "
                                 "CategoryId = {*} order by Name, MarkCableId"),
                  categoryId);
    else
        sql = QStringLiteral("select MarkCableId as MarkId, Name, Veins from MarksCables where Active = -1 and "
                             "CategoryId is null order by Name, MarkCableId");
    return rs.Open(dbOpenSnapshot, sql);
}
