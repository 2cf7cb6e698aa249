/*
 * Copies the catalogue's plate records into rows matched by name and ties an article row to a
 * plate through the plate's id. Both public walks follow catalogue order and share the id slots of
 * CoverPlateCatalogue: a walk first fills the slot from the plate's row, then writeArticle reads
 * it from there. The first failing write ends a walk with false.
 */
#include "catalogue/sync/CoverPlateSynchronizer.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "db/CMFCDaoDatabase.h"
#include "db/SqlTemplate.h"

CoverPlateSynchronizer::CoverPlateSynchronizer(
    CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
{
}

bool CoverPlateSynchronizer::InsertCoverPlates()
{
    CatalogueRowSync plates(m_database);
    if (!plates.Open(QStringLiteral("CoverPlates")))
        return false;
    // The Articles table exists from build 97 on.
    const bool withArticles = plates.Above(96);
    CatalogueRowSync articles(m_database);
    if (withArticles && !articles.Open(QStringLiteral("Articles")))
        return false;
    const auto& table = m_catalogue.CoverPlateCatalogue;
    for (int position = 0; position < table.size(); ++position) {
        const CoverPlateRecord& plate = table[position];
        // A reference into the catalogue, so the id that Save stores through it is the one
        // writeArticle looks up by position.
        CDatabaseId& id = table.id(position);
        QString filter;
        FormatSql(filter, QStringLiteral("Name = {*}"), plate.Name);
        if (!plates.Locate(filter, QStringLiteral("CoverPlateId"), &id))
            return false;
        if (!plates.SetText(QStringLiteral("Name"), plate.Name)
            || !plates.SetText(QStringLiteral("PackPlanImg"), plate.PackPlanImg)) {
            // A new row that is not stored leaves no id behind.
            if (!plates.Found())
                id.SetNull();
            return false;
        }
        // The plate is saved before its article, because writeArticle refuses a plate whose id is
        // not valid.
        if (!plates.Save(&id) || (withArticles && !writeArticle(articles, position)))
            return false;
    }
    return true;
}

bool CoverPlateSynchronizer::SyncCoverPlateArticles()
{
    CMFCDaoRecordset plates(&m_database);
    if (!plates.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from CoverPlates")))
        return false;
    CatalogueRowSync articles(m_database);
    if (!articles.Open(QStringLiteral("Articles")))
        return false;
    const auto& table = m_catalogue.CoverPlateCatalogue;
    for (int position = 0; position < table.size(); ++position) {
        QString filter;
        FormatSql(filter, QStringLiteral("Name = {*}"), table[position].Name);
        // A plate not found, or whose id cannot be read, is skipped; only a failed article write
        // ends the walk.
        if (plates.FindFirst(filter)
            && plates.GetId(QStringLiteral("CoverPlateId"), table.id(position))
            && !writeArticle(articles, position))
            return false;
    }
    return true;
}

bool CoverPlateSynchronizer::writeArticle(CatalogueRowSync& articles, int position)
{
    const char* number = m_catalogue.CoverPlateCatalogue[position].Article;
    // A missing number succeeds before the id is checked, and an article row stored earlier stays
    // as it is.
    if (!number)
        return true;
    const CDatabaseId& id = m_catalogue.CoverPlateCatalogue.id(position);
    if (!id.IsValid())
        return false;
    QString filter;
    FormatSql(filter, QStringLiteral("CoverPlateId = {*}"), id);
    return articles.Locate(filter) && articles.SetText(QStringLiteral("Name"), number)
        && articles.rows().SetId(QStringLiteral("CoverPlateId"), id) && articles.Save();
}
