/*
 * Loads the cover plates in one snapshot and translates between plate id and name by searching it;
 * OpenAll has to run first.
 */
#include "catalogue/CCoverPlates.h"

#include "catalogue/CatalogueRow.h"
#include "db/SqlTemplate.h"

namespace {

const QString plateKey = QStringLiteral("CoverPlateId");

} // namespace

CCoverPlates::CCoverPlates(CMFCDaoDatabase* database) : CMFCDaoRecordset(database) {}

bool CCoverPlates::OpenAll()
{
    return Open(dbOpenSnapshot, QStringLiteral("select CoverPlates.CoverPlateId, CoverPlates.Name from CoverPlates "
                                               "order by CoverPlates.CoverPlateId"));
}

QString CCoverPlates::GetName(const CDatabaseId& coverPlateId)
{
    return CatalogueRow::Locate(*this, plateKey, coverPlateId) ? CatalogueRow::Text(*this, QStringLiteral("Name"))
                                                               : QString();
}

CDatabaseId CCoverPlates::GetCoverPlateIdByName(const QString& name)
{
    QString filter;
    FormatSql(filter, QStringLiteral("Name = {*}"), name);
    // The rows are sorted by id, so of several plates with the same name the lowest id wins: 3
    // before 8. The search also moves the current row.
    return CatalogueRow::FindFirst(*this, filter) ? CatalogueRow::Id(*this, plateKey) : CDatabaseId();
}
