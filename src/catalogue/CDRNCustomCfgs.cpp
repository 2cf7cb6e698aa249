/*
 * Builds SQL text that selects the classes and frames a product filter allows, and opens it on the
 * caller's recordset. Each query starts from a fixed select and join, appends conditions that each
 * begin with " and", and puts the order by last. The conditions come from two sources: the filter
 * passed to the call, and settings stored in the object, which last until they are set again.
 * TakeCablesOf fills those settings from a transit and returns the cable count to pass on, so it
 * belongs before the class queries for that transit.
 */
#include "catalogue/CDRNCustomCfgs.h"

#include "db/SqlTemplate.h"
#include "model/CJBSProductsFilter.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"

namespace {

/// A diameter or bound at or below this asks no condition.
constexpr double settingEpsilon = 1e-5;

/// Whether a draft of the frame has a material whose Yes/No column `flag` is set.
QString draftMaterialExists(const QString& flag)
{
    // The last parenthesis closes a group the caller has opened, so this text fits only at the end
    // of such a group. Frames is the outer query's table, while the three tables in the inner from
    // clause are the subquery's own: the material that satisfies the flag need not be the one the
    // outer row is joined with. The flag is pasted in as a column name, so pass only literal
    // names.
    return QStringLiteral("exists ( select Materials.%1 from Materials, FramesDraftsInfo, DraftMaterials where "
                          "Materials.MaterialId = DraftMaterials.MaterialId and DraftMaterials.DraftInfoId = "
                          "FramesDraftsInfo.DraftInfoId and FramesDraftsInfo.FrameId = Frames.FrameId and "
                          "Materials.%1 = true) )")
        .arg(flag);
}

QString formatted(const QString& format, const SqlParam& param)
{
    // Takes one value, so the format must hold exactly one {*}. A list of ids also counts as one
    // value.
    QString out;
    FormatSql(out, format, {param});
    return out;
}

/// The classes with their frames, the frames' drafts and materials, and the classes'
/// sleeves, installations and wall types.
const QString fullJoin = QStringLiteral(
    " from Classes, Frames, ClassCombinations, FramesDraftsInfo, DraftMaterials, Materials, ClassesSleeves, "
    "ClassesSleeves_Installation, InstallationTypes, WallTypes_Classes_Inst, WallTypes where Classes.ClassId = "
    "Frames.ClassId  and ClassCombinations.MainClassId = Classes.ClassId and Frames.FrameId = "
    "FramesDraftsInfo.FrameId and FramesDraftsInfo.DraftInfoId = DraftMaterials.DraftInfoId and "
    "DraftMaterials.MaterialId = Materials.MaterialId and Classes.ClassId = ClassesSleeves.ClassId and "
    "ClassesSleeves.ClassesSleevesId = ClassesSleeves_Installation.ClassesSleevesId and "
    "ClassesSleeves_Installation.InstallationTypeId = InstallationTypes.InstallationTypeId and "
    "ClassesSleeves_Installation.ClassesSleevesInstId = WallTypes_Classes_Inst.ClassesSleevesInstId and "
    "WallTypes_Classes_Inst.WallTypeId = WallTypes.WallTypeId");

// With DISTINCT, the Access engine accepts only selected columns in order by, so a query that uses
// this must select both Classes.Name and Classes.ClassId.
const QString classNameOrder = QStringLiteral(" order by Classes.Name, Classes.ClassId");
const QString frameOrder = QStringLiteral(" order by Frames.FrameId");

} // namespace

CDRNCustomCfgs::CDRNCustomCfgs(CDRNStorage* storage) : CDRNFrames(storage) {}

bool CDRNCustomCfgs::OpenClasses(const CJBSProductsFilter& filter, long cableCount, CMFCDaoRecordset& rs)
{
    // The conditions apply to one joined row, so a single frame must meet all of them; two frames
    // that each meet half do not qualify their class. DISTINCT lists a class once however many of
    // its frames pass.
    return rs.Open(dbOpenSnapshot,
                   QStringLiteral("select distinct Classes.ClassId, Classes.Name, Classes.SealingModulesType from "
                                  "Classes, Frames, ClassCombinations where Classes.ClassId = Frames.ClassId and "
                                  "ClassCombinations.MainClassId = Classes.ClassId ") +
                       classConditions(filter, cableCount) + classNameOrder);
}

void CDRNCustomCfgs::OpenClassNames(const CJBSProductsFilter& filter, long cableCount, CMFCDaoRecordset& rs)
{
    QString sql = QStringLiteral("select distinct Classes.Name, Classes.ClassId");
    const QString lists = idListConditions(filter);
    // The id lists name tables that only the full join brings in. That join is inner, so it would
    // also drop classes without sleeve, installation or wall-type rows; it is used only when a
    // list asks for it.
    if (lists.isEmpty())
        sql += QStringLiteral(" from Classes, Frames, ClassCombinations where Classes.ClassId = Frames.ClassId and "
                              "ClassCombinations.MainClassId = Classes.ClassId ");
    else
        sql += fullJoin + lists;
    sql += activeCondition() + plasticCondition() + productConditions(filter) + packingBoundConditions();
    // A single cable must fit the frame's packing range.
    if (cableCount == 1)
        sql += cableDiameterCondition();
    rs.Open(dbOpenSnapshot, sql + cableCountCondition(cableCount) + classNameOrder);
}

void CDRNCustomCfgs::OpenClassCriteria(const CJBSProductsFilter& filter, CMFCDaoRecordset& rs, bool namesOnly,
                                       bool allowPlasticOnly)
{
    QString sql = QStringLiteral("select distinct Classes.Name, Classes.ClassId");
    // The extra columns make one row per combination. They must match the extra order by columns
    // added at the end, under the same test.
    if (!namesOnly)
        sql += QStringLiteral(", Materials.MaterialId, WallTypes.WallTypeId, InstallationTypes.InstallationTypeId");
    sql += fullJoin;
    if (!namesOnly && filter.GetClassId().IsValid())
        sql += formatted(QStringLiteral(" and Classes.ClassId = {*}"), filter.GetClassId());
    if (filter.GetSleeveId().IsValid())
        sql += formatted(QStringLiteral(" and ClassesSleeves.SleeveId = {*}"), filter.GetSleeveId());
    sql += idListConditions(filter) + activeCondition();
    // Follows the argument, not the setting of AllowPlasticOnlyClasses, which has no effect on
    // this query.
    if (!allowPlasticOnly)
        sql += QStringLiteral(" and Classes.UseWithOnlyPlastic = 0");
    sql += productConditions(filter) + classNameOrder;
    // Continues the order by list that classNameOrder has just begun, so no condition may be
    // appended after it.
    if (!namesOnly)
        sql += QStringLiteral(", Materials.MaterialId, WallTypes.WallTypeId, InstallationTypes.InstallationTypeId");
    rs.Open(dbOpenSnapshot, sql);
}

bool CDRNCustomCfgs::OpenFramesOfClass(const CDatabaseId& classId, const CJBSProductsFilter& filter,
                                       bool useCableDiameter, CMFCDaoRecordset& rs)
{
    QString sql;
    FormatSql(sql,
              QStringLiteral("select DISTINCT Frames.FrameId, Frames.ClassId, Frames.FrameType, Frames.ImgJpg, "
                             "Frames.EMCType, Frames.ExImgJpg, Frames.ExType, Frames.PackingX, Frames.PackingY, "
                             "Frames.IsActive, Classes.SealingModulesType, Classes.Name from Frames, Classes, "
                             "ClassCombinations where Frames.ClassId = Classes.ClassId and Frames.ClassId = {*} and "
                             "ClassCombinations.MainClassId = Classes.ClassId"),
              classId);
    // Activity, plastic-only and packing-bound conditions are left out here. The flag for the
    // cable diameter adds something only once a diameter above 1e-5 is stored.
    sql += BuildExCondition(filter) + BuildEmcCondition(filter);
    if (useCableDiameter)
        sql += cableDiameterCondition();
    return rs.Open(dbOpenSnapshot, sql + frameOrder);
}

void CDRNCustomCfgs::SetCableDiameter(double diameter)
{
    m_cableDiameter = diameter < 0.0 ? -1.0 : diameter;
}

void CDRNCustomCfgs::SetPackingDiamMin(double bound)
{
    m_packingDiamMin = bound;
}

void CDRNCustomCfgs::SetPackingDiamMax(double bound)
{
    m_packingDiamMax = bound;
}

void CDRNCustomCfgs::SetMaxCables(long count)
{
    m_maxCables = static_cast<double>(count);
}

void CDRNCustomCfgs::AllowPlasticOnlyClasses(bool allowed)
{
    m_plasticOnlyClassesAllowed = allowed;
}

long CDRNCustomCfgs::TakeCablesOf(const CJBSTransit& transit)
{
    const CJBSTransitCablesPipes& cables = transit.GetCablesPipes();
    const long count = cables.GetCount();
    // Stays at -1.0, which asks no packing condition, unless the transit supplies a range.
    double smallest = -1.0;
    double largest = -1.0;
    transit.GetCableDiameterRange(smallest, largest);
    SetPackingDiamMin(smallest);
    SetPackingDiamMax(largest);
    SetMaxCables(count);
    const CJBSProjectCablePipe* single = count == 1 ? cables.GetAt(0) : nullptr;
    // Also resets the diameter when there is not exactly one item, so that none remains from an
    // earlier transit.
    SetCableDiameter(single ? single->GetDiameter() : -1.0);
    // A transit that routes nothing yet is refused no class for what it routes.
    AllowPlasticOnlyClasses(count == 0 || transit.RoutesPlasticPipesOnly());
    // With -1 the count condition holds for every limit of zero or more, and OpenClassNames skips
    // its single-cable test, which runs only for 1. The packing bounds set above still apply.
    return single && !single->IsCable() && !single->IsPlastic() ? -1 : count;
}

bool CDRNCustomCfgs::OpenFramesForFilter(const CDatabaseId& classId, const CDatabaseId& sleeveId,
                                         const CJBSProductsFilter& filter, bool useCableDiameter,
                                         CMFCDaoRecordset& rs, const CDatabaseId& materialId,
                                         const CDatabaseId& installationTypeId)
{
    QString sql;
    FormatSql(sql,
              QStringLiteral("select DISTINCT Frames.FrameId, Frames.FrameId, Frames.ClassId, Frames.FrameType, "
                             "Frames.ImgJpg, Frames.EMCType, Frames.ExImgJpg, Frames.ExType, Frames.PackingX, "
                             "Frames.PackingY, Frames.IsActive, Classes.SealingModulesType, Classes.Name from Frames, "
                             "Classes, ClassCombinations, FramesDraftsInfo, DraftMaterials, Materials , "
                             "ClassesSleeves, ClassesSleeves_Installation, InstallationTypes where Frames.ClassId = "
                             "Classes.ClassId and Frames.FrameId = FramesDraftsInfo.FrameId and "
                             "FramesDraftsInfo.DraftInfoId = DraftMaterials.DraftInfoId and DraftMaterials.MaterialId "
                             "= Materials.MaterialId and Classes.ClassId = ClassesSleeves.ClassId and "
                             "ClassesSleeves.ClassesSleevesId = ClassesSleeves_Installation.ClassesSleevesId and "
                             "ClassesSleeves_Installation.InstallationTypeId = InstallationTypes.InstallationTypeId "
                             "and Frames.ClassId = {*} and ClassCombinations.MainClassId = Classes.ClassId"),
              classId);
    // An id that is not valid only drops its own condition. The joins remain, so a frame without
    // any draft material, or whose class has no sleeve installation, is left out even when all
    // three ids are null.
    if (sleeveId.IsValid())
        sql += formatted(QStringLiteral(" and ClassesSleeves.SleeveId = {*}"), sleeveId);
    if (materialId.IsValid())
        sql += formatted(QStringLiteral(" and Materials.MaterialId = {*}"), materialId);
    if (installationTypeId.IsValid())
        sql += formatted(QStringLiteral(" and InstallationTypes.InstallationTypeId = {*}"), installationTypeId);
    sql += BuildExCondition(filter) + BuildEmcCondition(filter);
    if (useCableDiameter)
        sql += cableDiameterCondition();
    return rs.Open(dbOpenSnapshot, sql + frameOrder);
}

bool CDRNCustomCfgs::OpenFrameClasses(const CJBSProductsFilter& filter, long cableCount, CMFCDaoRecordset& rs)
{
    return rs.Open(dbOpenSnapshot,
                   QStringLiteral("select DISTINCT Frames.FrameId, Classes.Name, Classes.ClassId, Classes.SideNum from "
                                  "Classes, Frames, ClassCombinations  where Classes.ClassId = Frames.ClassId and "
                                  "ClassCombinations.MainClassId = Classes.ClassId") +
                       classConditions(filter, cableCount) + QStringLiteral(" order by Classes.Name, Frames.FrameId"));
}

bool CDRNCustomCfgs::OpenFrameCableLimits(const CJBSProductsFilter& filter, CMFCDaoRecordset& rs)
{
    // Leaves the cable count out and returns MaxCablesNo instead, so one result serves for
    // comparing several counts.
    return rs.Open(dbOpenSnapshot,
                   QStringLiteral("select DISTINCT Frames.FrameId, Classes.ClassId, Frames.MaxCablesNo from Classes, "
                                  "Frames, ClassCombinations where Classes.ClassId = Frames.ClassId and "
                                  "ClassCombinations.MainClassId = Classes.ClassId") +
                       classConditionsForAnyCount(filter));
}

QString CDRNCustomCfgs::BuildExCondition(const CJBSProductsFilter& filter)
{
    if (!filter.IsEx())
        return QString();
    // In SQL, and binds tighter than or, so the material test applies to type 0 alone; type 2
    // passes without it. The group opened here is closed by the text of draftMaterialExists.
    return QStringLiteral(" and (Frames.ExType = %1 or Frames.ExType = %2 and %3").arg(2).arg(0).arg(
        draftMaterialExists(QStringLiteral("IsEx")));
}

QString CDRNCustomCfgs::BuildEmcCondition(CJBSProductsFilter filter)
{
    // The backslash is Access integer division, so dividing by a bit's value and taking mod 2
    // tests that bit. Here it is bit 1: type 5 gives 5 mod 2 = 1 and passes, type 6 gives 0 and
    // fails.
    if (!filter.IsEmc())
        return QStringLiteral(" and (Frames.EMCType = %1 or ((Frames.EMCType \\ %2) mod 2 > 0))").arg(0).arg(1);
    return QStringLiteral(" and ( ((Frames.EMCType \\ %1) mod 2 > 0)  or Frames.EMCType = %2 and %3")
        .arg(filter.GetEmcTypeMask())
        .arg(0)
        .arg(draftMaterialExists(QStringLiteral("IsEMC")));
}

QString CDRNCustomCfgs::activeCondition() const
{
    return m_activeOnly ? QStringLiteral(" and Classes.IsActive = 1") : QString();
}

QString CDRNCustomCfgs::plasticCondition() const
{
    return m_plasticOnlyClassesAllowed ? QString() : QStringLiteral(" and Classes.UseWithOnlyPlastic = 0");
}

QString CDRNCustomCfgs::productConditions(const CJBSProductsFilter& filter)
{
    // Never empty: a filter without an EMC wish still restricts the result to plain frames. Fire
    // resistance, by contrast, is a column of the class.
    QString sql = BuildExCondition(filter) + BuildEmcCondition(filter);
    if (filter.IsFireResistant())
        sql += QStringLiteral(" and Classes.IsFireResistance = 1");
    return sql;
}

QString CDRNCustomCfgs::packingBoundConditions() const
{
    QString sql;
    // The frame's range must enclose the whole span. For bounds 8 and 30, a frame packing 5 to 35
    // passes and one packing 10 to 35 does not. Each bound is tested by itself, so one may be
    // unset.
    if (m_packingDiamMin > settingEpsilon)
        sql += formatted(QStringLiteral(" and Frames.PackingDiamMin <= {*}"), m_packingDiamMin);
    if (m_packingDiamMax > settingEpsilon)
        sql += formatted(QStringLiteral(" and {*} <= Frames.PackingDiamMax"), m_packingDiamMax);
    return sql;
}

QString CDRNCustomCfgs::cableDiameterCondition() const
{
    if (m_cableDiameter <= settingEpsilon)
        return QString();
    QString sql;
    FormatSql(sql, QStringLiteral(" and Frames.PackingDiamMin <= {*} and {*} <= Frames.PackingDiamMax"),
              m_cableDiameter, m_cableDiameter);
    return sql;
}

QString CDRNCustomCfgs::cableCountCondition(long cableCount)
{
    // Null means no limit and has to be tested apart, since a comparison with Null is not true.
    // For 4 cables, limits of Null, 4 and 6 pass and 3 fails. The column has no table prefix, so
    // no other joined table may have one of the same name.
    return formatted(QStringLiteral(" and (MaxCablesNo is null or {*} <= MaxCablesNo )"), cableCount);
}

QString CDRNCustomCfgs::idListConditions(const CJBSProductsFilter& filter)
{
    QString sql;
    const auto append = [&sql](const QString& format, const std::vector<CDatabaseId>& ids) {
        // An empty list means no restriction, and "in ()" would not be valid SQL. If all three are
        // empty the result is empty too, which OpenClassNames uses to choose its join.
        if (!ids.empty())
            sql += formatted(format, ids);
    };
    append(QStringLiteral(" and Materials.MaterialId in ({*})"), filter.GetMaterialIds());
    append(QStringLiteral(" and WallTypes.WallTypeId in ({*})"), filter.GetWallTypeIds());
    append(QStringLiteral(" and InstallationTypes.InstallationTypeId in ({*})"), filter.GetInstallationTypeIds());
    return sql;
}

QString CDRNCustomCfgs::classConditions(const CJBSProductsFilter& filter, long cableCount) const
{
    return classConditionsForAnyCount(filter) + cableCountCondition(cableCount);
}

QString CDRNCustomCfgs::classConditionsForAnyCount(const CJBSProductsFilter& filter) const
{
    // Shared by the class list, the frame list and the cable limits, so a condition added here
    // changes all three alike. OpenClassNames assembles the same parts itself and would need the
    // change as well.
    return activeCondition() + productConditions(filter) + plasticCondition() + packingBoundConditions();
}
