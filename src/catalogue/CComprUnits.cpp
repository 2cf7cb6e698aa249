/*
 * Loads the compression units in one snapshot and looks up a unit's row or name by id in it, so
 * OpenAll has to run before the lookups.
 */
#include "catalogue/CComprUnits.h"

#include "catalogue/CatalogueRow.h"

namespace {

const QString unitKey = QStringLiteral("ComprUnitId");

} // namespace

CComprUnits::CComprUnits(CMFCDaoDatabase* database) : CMFCDaoRecordset(database) {}

bool CComprUnits::OpenAll()
{
    return Open(dbOpenSnapshot, QStringLiteral("select CompressionUnits.ComprUnitId, CompressionUnits.Name, "
                                               "CompressionUnits.Weight from CompressionUnits order by "
                                               "CompressionUnits.ComprUnitId"));
}

bool CComprUnits::FindByComprUnitId(const CDatabaseId& comprUnitId)
{
    // A hit leaves the unit's row current, so GetName with the null id can then read its name
    // without a second search.
    return CatalogueRow::Find(*this, unitKey, comprUnitId);
}

QString CComprUnits::GetName(const CDatabaseId& comprUnitId)
{
    return CatalogueRow::Locate(*this, unitKey, comprUnitId) ? CatalogueRow::Text(*this, QStringLiteral("Name"))
                                                             : QString();
}
