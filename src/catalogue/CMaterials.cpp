/*
 * Reads the material book through one recordset: the Open methods fill it with a snapshot, and the
 * Find and Get methods then read it at its current row. Each query that selects a name passes
 * through withNameColumn, so readers ask for MaterialName whatever the language. An Open call has
 * to come before a lookup, and a lookup by a valid id moves the current row for whoever reads
 * next. GetAllowedMaterialIds stands apart: it runs its own query on the same object, so a set
 * that was open is lost.
 */
#include "catalogue/CMaterials.h"

#include "catalogue/AllowedIdQuery.h"
#include "catalogue/CatalogueRow.h"
#include "db/CDRNStorage.h"
#include "db/SqlTemplate.h"
#include "model/CJBSProductsFilter.h"

namespace {

const QString materialKey = QStringLiteral("MaterialId");

/// `sql` with its name column put in: the English name for a language other than 0.
QString withNameColumn(const char* sql, long languageId)
{
    // The %1 is filled here, before FormatSql sees the text, so a {*} marker for an id passes
    // through untouched. With languageId 1 the column becomes Materials.ENUName, with 0
    // Materials.RUSName.
    return QString::fromLatin1(sql).arg(languageId != 0 ? QStringLiteral("Materials.ENUName")
                                                        : QStringLiteral("Materials.RUSName"));
}

} // namespace

CMaterials::CMaterials(CMFCDaoDatabase* database) : CMFCDaoRecordset(database) {}

bool CMaterials::OpenAll(long languageId)
{
    return Open(dbOpenSnapshot, withNameColumn("select Materials.MaterialId, %1 as MaterialName from Materials "
                                               "order by Materials.MaterialId",
                                               languageId));
}

bool CMaterials::OpenForDraft(const CDatabaseId& draftId, long languageId)
{
    // Callers take the first row as the draft's material: by material id.
    QString sql;
    FormatSql(sql,
              withNameColumn("select DraftMaterials.MaterialId, %1 as MaterialName  from DraftMaterials, Materials  "
                             "where  DraftMaterials.DraftInfoId = {*}  and DraftMaterials.MaterialId = "
                             "Materials.MaterialId order by DraftMaterials.MaterialId",
                             languageId),
              draftId);
    return Open(dbOpenSnapshot, sql);
}

void CMaterials::OpenForSleeve(const CDatabaseId& sleeveId, bool emcOnly, CMaterials& target)
{
    // Distinct is needed because several types of a sleeve can lead to the same material; two
    // types whose drafts both use material 5 would otherwise give it two rows.
    QString sql = withNameColumn("select distinct Materials.MaterialId, Materials.IsEMC, Materials.IsEx, %1 as "
                                 "MaterialName from Materials, DraftMaterials, SleevesTypes where "
                                 "Materials.MaterialId = DraftMaterials.MaterialId  and SleevesTypes.DraftInfoId = "
                                 "DraftMaterials.DraftInfoId",
                                 GetUiLanguageId());
    if (emcOnly)
        sql += QStringLiteral(" and Materials.IsEMC = true");
    // The sleeve condition comes last because it carries the order by clause, which must follow
    // the optional EMC condition.
    QString sleeve;
    FormatSql(sleeve, QStringLiteral(" and SleevesTypes.SleeveId = {*} order by Materials.MaterialId"), sleeveId);
    target.Open(dbOpenSnapshot, sql + sleeve);
}

bool CMaterials::FindByMaterialId(const CDatabaseId& materialId)
{
    return CatalogueRow::Find(*this, materialKey, materialId);
}

CDatabaseId CMaterials::GetMaterialId() const
{
    return CatalogueRow::Id(*this, materialKey);
}

QString CMaterials::GetMaterialName(const CDatabaseId& materialId)
{
    if (!CatalogueRow::Locate(*this, materialKey, materialId))
        return QString();
    return CatalogueRow::Text(*this, QStringLiteral("MaterialName"));
}

std::vector<CDatabaseId> CMaterials::GetAllowedMaterialIds(const CJBSProductsFilter& filter)
{
    const std::vector<CDatabaseId> installationTypeIds = filter.GetInstallationTypeIds();
    // These are all inner joins, so a class without an installation row contributes no material.
    // Distinct folds the many frames and installations that lead to one material.
    QString sql = QStringLiteral(
        "select distinct DraftMaterials.MaterialId from DraftMaterials, DraftsInfo, FramesDraftsInfo, Frames, "
        "Classes, ClassesSleeves, Classessleeves_Installation where DraftMaterials.DraftInfoId = "
        "DraftsInfo.DraftInfoId and DraftsInfo.DraftInfoId = FramesDraftsInfo.DraftInfoId and "
        "FramesDraftsInfo.FrameId = Frames.FrameId and Frames.ClassId = Classes.ClassId and Classes.ClassId = "
        "ClassesSleeves.ClassId and ClassesSleeves.ClassesSleevesId = Classessleeves_Installation.ClassesSleevesId");
    AllowedIdQuery::AppendId(sql, QStringLiteral(" and Classes.ClassId = {*}"), filter.GetClassId());
    AllowedIdQuery::AppendIds(sql, QStringLiteral(" and Classessleeves_Installation.InstallationTypeId in ({*})"),
                              installationTypeIds);
    return AllowedIdQuery::Collect(*this, sql + QStringLiteral(" order by DraftMaterials.MaterialId"), materialKey);
}
