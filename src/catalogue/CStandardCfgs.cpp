/*
 * Opens the standard configurations as a snapshot and reads name and weight from its current row.
 * OpenAll has to run first; a successful search by id moves the current row, which null-id calls
 * then read.
 */
#include "catalogue/CStandardCfgs.h"

#include "catalogue/CatalogueRow.h"

namespace {

const QString configKey = QStringLiteral("ConfigId");

} // namespace

CStandardCfgs::CStandardCfgs(CMFCDaoDatabase* database) : CMFCDaoRecordset(database) {}

bool CStandardCfgs::OpenAll()
{
    return Open(dbOpenSnapshot, QStringLiteral("select StandardConfigs.ConfigId, StandardConfigs.ConfigName, "
                                               "StandardConfigs.Weight from StandardConfigs order by "
                                               "StandardConfigs.ConfigId"));
}

bool CStandardCfgs::FindByConfigId(const CDatabaseId& configId)
{
    return CatalogueRow::Find(*this, configKey, configId);
}

QString CStandardCfgs::GetConfigName(const CDatabaseId& configId)
{
    return CatalogueRow::Locate(*this, configKey, configId) ? CatalogueRow::Text(*this, QStringLiteral("ConfigName"))
                                                            : QString();
}

// A result of 0 can mean that the id was not found as well as a stored 0, so use FindByConfigId
// where the difference matters.
double CStandardCfgs::GetWeight(const CDatabaseId& configId)
{
    return CatalogueRow::Locate(*this, configKey, configId) ? CatalogueRow::Double(*this, QStringLiteral("Weight"))
                                                            : 0.0;
}
