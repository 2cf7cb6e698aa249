/*
 * Builds SQL text for single frames and for material lists, and opens it as a snapshot in the
 * recordset the caller hands over. Material queries are put together from pieces: a select that
 * already has its where clause, then conditions that start with "and", then the sort order. The
 * pieces must be joined in that sequence, since a condition placed after the order clause is not
 * valid SQL.
 */
#include "catalogue/CDRNFrames.h"

#include "db/CDRNStorage.h"
#include "db/SqlTemplate.h"

namespace {

/// The material name column in the user-interface language, read at each call.
QString materialNameColumn()
{
    // Both columns are selected under the alias MaterialName, so readers of the rows don't depend
    // on the language.
    return GetUiLanguageId() != 0 ? QStringLiteral("Materials.ENUName") : QStringLiteral("Materials.RUSName");
}

const QString emcMaterialCondition = QStringLiteral(" and Materials.IsEMC = true");
const QString materialOrder = QStringLiteral(" order by Materials.MaterialId");

} // namespace

CDRNFrames::CDRNFrames(CDRNStorage* storage) : CMFCDaoRecordset(storage), m_storage(storage) {}

CDRNFrames::~CDRNFrames() = default;

bool CDRNFrames::OpenFrame(const CDatabaseId& frameId, CMFCDaoRecordset& rs)
{
    QString sql;
    // ClassCombinations supplies no column here. Its join drops frames whose class is no main
    // class, and it yields one row per combination of that class.
    FormatSql(sql,
              QStringLiteral("select Frames.FrameId, Frames.ClassId, Frames.FrameType, Frames.ImgJpg, Frames.ExImgJpg, "
                             "Frames.ExType, Classes.SealingModulesType, Frames.EMCType, Frames.PackingX, "
                             "Frames.PackingY from Frames, Classes, ClassCombinations where Frames.ClassId = "
                             "Classes.ClassId and ClassCombinations.MainClassId = Classes.ClassId and Frames.FrameId = "
                             "{*}"),
              frameId);
    return rs.Open(dbOpenSnapshot, sql);
}

void CDRNFrames::OpenDraftMaterials(const CDatabaseId& draftId, bool emcOnly, CMFCDaoRecordset& rs)
{
    QString sql;
    // The column name is put in for %1 before FormatSql fills {*}, because a column name is part
    // of the statement and not a value.
    FormatSql(sql,
              QStringLiteral("select Materials.MaterialId, Materials.IsEMC, Materials.IsEx, %1 as MaterialName from "
                             "Materials, DraftMaterials  where Materials.MaterialId = DraftMaterials.MaterialId  and "
                             "DraftMaterials.DraftInfoId = {*}")
                  .arg(materialNameColumn()),
              draftId);
    if (emcOnly)
        sql += emcMaterialCondition;
    rs.Open(dbOpenSnapshot, sql + materialOrder);
}

void CDRNFrames::OpenFrameMaterials(const CDatabaseId& frameId, bool emcOnly, CMFCDaoRecordset& rs)
{
    QString frame;
    FormatSql(frame, QStringLiteral(" and Frames.FrameId = {*}"), frameId);
    // The head has no placeholder of its own, so only the frame condition goes through FormatSql.
    rs.Open(dbOpenSnapshot, BuildFramesMaterialsQuery(emcOnly) + frame + materialOrder);
}

void CDRNFrames::SetPackingDiamMin(double) {}

void CDRNFrames::SetPackingDiamMax(double) {}

void CDRNFrames::SetMaxCables(long) {}

QString CDRNFrames::BuildFramesMaterialsQuery(bool emcOnly)
{
    // Needs distinct because drafts of one frame can share materials: if two drafts both list
    // material 7, the joins give it twice and the result holds it once.
    QString sql = QStringLiteral("select distinct Materials.MaterialId, Materials.IsEMC, Materials.IsEx, %1 as "
                                 "MaterialName from Materials, DraftMaterials, Frames, FramesDraftsInfo  where "
                                 "Materials.MaterialId = DraftMaterials.MaterialId  and FramesDraftsInfo.FrameId = "
                                 "Frames.FrameId and FramesDraftsInfo.DraftInfoId = DraftMaterials.DraftInfoId")
                      .arg(materialNameColumn());
    return emcOnly ? sql + emcMaterialCondition : sql;
}
