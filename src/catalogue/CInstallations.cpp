/*
 * Selects the installations of class and sleeve links, reads their properties, and works out which
 * installation types a product filter allows. OpenForClassSleeve composes its statement from
 * shared columns, one of two joins and optional conditions, and leaves the rows open for the
 * getters. Getters with an id may move the current row, so a later read without an id sees the row
 * found last. GetAllowedInstallationTypeIds runs its own query on the same object and so discards
 * those rows; open the installations again before using the getters after it.
 */
#include "catalogue/CInstallations.h"

#include "catalogue/AllowedIdQuery.h"
#include "catalogue/CatalogueRow.h"
#include "db/SqlTemplate.h"
#include "model/CJBSProductsFilter.h"
#include "platform/StringTable.h"

namespace {

const QString installationTypeKey = QStringLiteral("InstallationTypeId");

/// The program text of the first installation kind name less one: kind code n is 10900 + n.
constexpr int installationKindTextBase = 10900;

// Shared by both joins below, so each join must supply all the tables named here. IsHorizontal and
// ExSuffix carry no table name and must stay unique among the joined tables.
const QString installationColumns = QStringLiteral(
    "select DISTINCT InstallationTypes.InstallationTypeId, InstallationTypes.InstallationType, "
    "ClassesSleeves_Installation.DrawingPath, ClassesSleeves_Installation.JpegPath, Classes.IsSealingStripIncluded, "
    "ClassesSleeves_Installation.ClassesSleevesId, IsHorizontal, ExSuffix, InstallationTypes.IsMirror");

/// The selection of OpenForClassSleeve by which of the two ids are valid, placeholders
/// filled. A link with a class reads that class's strip flag; a link without a class is
/// joined to no class (its flag is Null), so that no installation comes once per class.
QString installationSelection(const CDatabaseId& classId, const CDatabaseId& sleeveId)
{
    // Used when a class id is given; the equality with Classes drops links that have no class.
    static const QString innerJoin = QStringLiteral(
        " from InstallationTypes, ClassesSleeves, ClassesSleeves_Installation, Classes  where  Classes.ClassId = "
        "ClassesSleeves.ClassId and  ClassesSleeves_Installation.ClassesSleevesId = ClassesSleeves.ClassesSleevesId "
        "and  InstallationTypes.InstallationTypeId = ClassesSleeves_Installation.InstallationTypeId");
    // The left join keeps links without a class. Its "where 1=1" lets later conditions be added
    // with "and", as they are to the inner join.
    static const QString outerJoin = QStringLiteral(
        " from ((InstallationTypes inner join ClassesSleeves_Installation on InstallationTypes.InstallationTypeId = "
        "ClassesSleeves_Installation.InstallationTypeId) inner join ClassesSleeves on "
        "ClassesSleeves_Installation.ClassesSleevesId = ClassesSleeves.ClassesSleevesId) left join Classes on "
        "Classes.ClassId = ClassesSleeves.ClassId where 1=1");
    QString sql;
    // A missing id is a condition in itself when the other one is given: with class 5 and no
    // sleeve, only links of class 5 whose SleeveId is Null qualify, not every link of class 5.
    // With neither id there is no condition on the link.
    if (classId.IsValid() && sleeveId.IsValid())
        FormatSql(sql, installationColumns + innerJoin + " and ClassesSleeves.ClassId = {*} and ClassesSleeves.SleeveId = {*}",
                  classId, sleeveId);
    else if (classId.IsValid())
        FormatSql(sql, installationColumns + innerJoin + " and ClassesSleeves.ClassId = {*} and IsNull(ClassesSleeves.SleeveId)",
                  classId);
    else if (sleeveId.IsValid())
        FormatSql(sql, installationColumns + outerJoin + " and ClassesSleeves.SleeveId = {*} and IsNull(ClassesSleeves.ClassId)",
                  sleeveId);
    else
        sql = installationColumns + outerJoin;
    return sql;
}

} // namespace

CInstallations::CInstallations(CMFCDaoDatabase* database) : CMFCDaoRecordset(database) {}

bool CInstallations::OpenForClassSleeve(const CDatabaseId& classId, const CDatabaseId& sleeveId,
                                        const CJBSProductsFilter* filter, const CDatabaseId& installationTypeId)
{
    QString sql = installationSelection(classId, sleeveId);
    // A null filter and a filter that doesn't ask for Ex both leave the types unrestricted.
    if (filter && filter->IsEx())
        sql += QStringLiteral(" and InstallationTypes.IsExCompatible = 1");
    // The conditions must be in place before the order clause is added below.
    AllowedIdQuery::AppendId(sql, QStringLiteral(" and InstallationTypes.InstallationTypeId = {*}"), installationTypeId);
    // Callers take the first row as the default installation: by type, then link.
    sql += QStringLiteral(" order by InstallationTypes.InstallationTypeId, ClassesSleeves_Installation.ClassesSleevesId");
    return Open(dbOpenSnapshot, sql);
}

bool CInstallations::FindByInstallationTypeId(const CDatabaseId& installationTypeId)
{
    return CatalogueRow::Find(*this, installationTypeKey, installationTypeId);
}

CDatabaseId CInstallations::GetInstallationTypeId() const
{
    return CatalogueRow::Id(*this, installationTypeKey);
}

QString CInstallations::GetInstallationType(const CDatabaseId& installationTypeId)
{
    // The null id skips the search and so uses the current row, while a valid id that isn't found
    // must not fall through to the name of some other row.
    if (installationTypeId.IsValid() && !FindByInstallationTypeId(installationTypeId))
        return QString();
    const long code = CatalogueRow::Long(*this, QStringLiteral("InstallationType"));
    // For example, kind code 3 reads text 10903.
    return StringTable::text(installationKindTextBase + static_cast<int>(code));
}

bool CInstallations::GetIsMirror(const CDatabaseId& installationTypeId)
{
    if (!CatalogueRow::Locate(*this, installationTypeKey, installationTypeId))
        return false;
    return CatalogueRow::Long(*this, QStringLiteral("IsMirror")) != 0;
}

int CInstallations::GetIsSealingStripIncluded(const CDatabaseId& installationTypeId)
{
    // The 0 returned here is also what a class without the strip gives, so callers can't tell the
    // two apart.
    if (!CatalogueRow::Locate(*this, installationTypeKey, installationTypeId))
        return 0;
    return CatalogueRow::Int(*this, QStringLiteral("IsSealingStripIncluded"));
}

QString CInstallations::GetJpegPath(const CDatabaseId& installationTypeId, const CDatabaseId& classesSleevesId)
{
    QString filter;
    // Both ids are needed: one installation type can occur with several links, each with its own
    // picture.
    FormatSql(filter, QStringLiteral("InstallationTypeId = {*} and ClassesSleevesId = {*}"), installationTypeId,
              classesSleevesId);
    if (!CatalogueRow::FindFirst(*this, filter))
        return QString();
    return CatalogueRow::Text(*this, QStringLiteral("JpegPath"));
}

std::vector<CDatabaseId> CInstallations::GetAllowedInstallationTypeIds(const CJBSProductsFilter& filter)
{
    const CDatabaseId sleeveId = filter.GetSleeveId();
    // Sleeves is joined from the left so that rows without a sleeve survive; an inner join would
    // remove them and leave the IsNull test below nothing to find.
    QString sql = QStringLiteral(
        "select distinct Materials_Installation_WallTypes.InstallationTypeId from Classes inner join "
        "(Materials_Installation_Walltypes left join Sleeves on Materials_Installation_WallTypes.SleeveId = "
        "Sleeves.SleeveId) on Classes.ClassId = Materials_Installation_Walltypes.ClassId where (1=1)");
    AllowedIdQuery::AppendId(sql, QStringLiteral(" and Classes.ClassId = {*}"), filter.GetClassId());
    // No sleeve in the filter narrows the result to rows without one, unlike an empty wall type or
    // material list, which adds no restriction.
    if (sleeveId.IsValid())
        AllowedIdQuery::AppendId(sql, QStringLiteral(" and Sleeves.SleeveId = {*}"), sleeveId);
    else
        sql += QStringLiteral(" and IsNull(Sleeves.SleeveId)");
    AllowedIdQuery::AppendIds(sql, QStringLiteral(" and Materials_Installation_WallTypes.WallTypeId in ({*})"),
                              filter.GetWallTypeIds());
    AllowedIdQuery::AppendIds(sql, QStringLiteral(" and Materials_Installation_WallTypes.MaterialId in ({*})"),
                              filter.GetMaterialIds());
    sql += QStringLiteral(" order by Materials_Installation_WallTypes.InstallationTypeId");
    // Collect works on this object, which is why the rows opened earlier are lost.
    return AllowedIdQuery::Collect(*this, sql, installationTypeKey);
}
