/*
 * Selects the sleeve combinations of one main sleeve for an installation type, with a wider rule
 * for wall installations. OpenSecondarySleeves fills the recordset from a union of two selections,
 * and the find method and getters then work on its current row.
 */
#include "catalogue/CInstallSleevesCombinations.h"

#include "catalogue/CatalogueRow.h"
#include "catalogue/CatalogueWallSleeves.h"
#include "db/SqlTemplate.h"

CInstallSleevesCombinations::CInstallSleevesCombinations(CMFCDaoDatabase* database) : CMFCDaoRecordset(database) {}

bool CInstallSleevesCombinations::OpenSecondarySleeves(const CDatabaseId& mainSleeveId,
                                                       const CDatabaseId& installationTypeId)
{
    if (!mainSleeveId.IsValid() || !installationTypeId.IsValid())
        return false;
    // The wall test reads the IsWall flag of the given installation type by its id: its kind
    // code need not equal its id.
    QString sql;
    // The second selection adds wall sleeves that the first one misses. Say combination 8 has a
    // wall sleeve installed only for type 3 and the caller asks for type 5: the first selection
    // drops it, and the second lists it if type 5 is a wall type. UNION removes combinations found
    // by both, and the final ORDER BY sorts the merged result. The six arguments fill the
    // placeholders strictly by position, so main sleeve and installation type are each passed
    // twice.
    FormatSql(sql,
              QStringLiteral("SELECT DISTINCT SecondarySleeveId, SleeveCombinationId FROM SleeveCombinations, "
                             "ClassesSleeves, ClassesSleeves_Installation WHERE SleeveCombinations.MainSleeveId = {*} "
                             "AND (ClassesSleeves.SleeveId = SecondarySleeveId OR SecondarySleeveId is null) AND "
                             "ClassesSleeves_Installation.ClassesSleevesId = ClassesSleeves.ClassesSleevesId AND "
                             "ClassesSleeves_Installation.InstallationTypeId = {*} UNION SELECT SecondarySleeveId, "
                             "SleeveCombinationId FROM SleeveCombinations, ClassesSleeves, "
                             "ClassesSleeves_Installation, Sleeves WHERE SleeveCombinations.MainSleeveId = {*} AND "
                             "ClassesSleeves.SleeveId = SecondarySleeveId AND "
                             "ClassesSleeves_Installation.ClassesSleevesId = ClassesSleeves.ClassesSleevesId and "
                             "Sleeves.SleeveId = SecondarySleeveId and Sleeves.Name  in ({*}, {*}) and {*} in (Select "
                             "InstallationTypeId from InstallationTypes where IsWall <> 0) ORDER BY "
                             "SleeveCombinationId"),
              mainSleeveId, installationTypeId, mainSleeveId, CatalogueWallSleeves::first(),
              CatalogueWallSleeves::second(), installationTypeId);
    return Open(dbOpenSnapshot, sql);
}

// Makes the found combination current, so GetSecondarySleeveId can be read straight after a
// successful search.
bool CInstallSleevesCombinations::FindBySleeveCombinationId(const CDatabaseId& sleeveCombinationId)
{
    return CatalogueRow::Find(*this, QStringLiteral("SleeveCombinationId"), sleeveCombinationId);
}

CDatabaseId CInstallSleevesCombinations::GetSleeveCombinationId() const
{
    return CatalogueRow::Id(*this, QStringLiteral("SleeveCombinationId"));
}

CDatabaseId CInstallSleevesCombinations::GetSecondarySleeveId() const
{
    return CatalogueRow::Id(*this, QStringLiteral("SecondarySleeveId"));
}
