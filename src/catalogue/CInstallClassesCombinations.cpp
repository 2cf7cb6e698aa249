/*
 * Selects the class combinations of one main class, provided that class is installable in the
 * given way, and reads them row by row. OpenSecondaryClasses fills the recordset; the find method
 * then moves the current row, and the getters read whichever row is current.
 */
#include "catalogue/CInstallClassesCombinations.h"

#include "catalogue/CatalogueRow.h"
#include "db/SqlTemplate.h"

CInstallClassesCombinations::CInstallClassesCombinations(CMFCDaoDatabase* database) : CMFCDaoRecordset(database) {}

bool CInstallClassesCombinations::OpenSecondaryClasses(const CDatabaseId& mainClassId,
                                                       const CDatabaseId& installationTypeId)
{
    if (!mainClassId.IsValid() || !installationTypeId.IsValid())
        return false;
    // Callers take the first row as the default combination: by combination id.
    QString sql;
    // The installation tables only test that the class has the installation type. A class linked
    // with three sleeves of that type would bring each combination three times, which DISTINCT
    // reduces to one. The secondary class is not joined, so combinations without one stay in the
    // result.
    FormatSql(sql,
              QStringLiteral("SELECT DISTINCT SecondaryClassId, ClassCombinationId, InstallationTypeId, Classes.Name  "
                             "FROM ClassesSleeves_Installation, ClassesSleeves, Classes, ClassCombinations WHERE 1=1  "
                             "AND ClassesSleeves_Installation.ClassesSleevesId = ClassesSleeves.ClassesSleevesId  AND "
                             "ClassesSleeves.ClassId = Classes.ClassId AND Classes.ClassId = "
                             "ClassCombinations.MainClassId AND ClassCombinations.MainClassId = {*}  AND "
                             "ClassesSleeves_Installation.InstallationTypeId = {*} ORDER BY ClassCombinationId"),
              mainClassId, installationTypeId);
    return Open(dbOpenSnapshot, sql);
}

bool CInstallClassesCombinations::FindByClassCombinationId(const CDatabaseId& classCombinationId)
{
    return CatalogueRow::Find(*this, QStringLiteral("ClassCombinationId"), classCombinationId);
}

CDatabaseId CInstallClassesCombinations::GetClassCombinationId() const
{
    return CatalogueRow::Id(*this, QStringLiteral("ClassCombinationId"));
}

CDatabaseId CInstallClassesCombinations::GetSecondaryClassId() const
{
    return CatalogueRow::Id(*this, QStringLiteral("SecondaryClassId"));
}

// The name comes from the row joined on MainClassId, so it is the same on each row and doesn't
// tell the secondary classes apart.
QString CInstallClassesCombinations::GetName() const
{
    return CatalogueRow::Text(*this, QStringLiteral("Name"));
}
