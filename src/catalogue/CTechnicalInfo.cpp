/*
 * Joins drafts with their frames, classes, units and cover plates into snapshots, and reads sizes,
 * weights, ids and picture names from them. Getters that take a draft id go through locate, which
 * moves the set to the row of a valid id and stays on the current row for the null id; GetFrameId,
 * GetPerimeter and the like read the current row directly. The columns depend on the open: OpenAll
 * has draft columns only, OpenForClass adds packing columns and FrameId, and OpenForFrame adds the
 * packing, weight, unit, cover plate and ExclUnit columns but no FrameId.
 */
#include "catalogue/CTechnicalInfo.h"

#include "catalogue/CatalogueImportDefaults.h"
#include "catalogue/CatalogueRow.h"
#include "db/SqlTemplate.h"

#include <cmath>

namespace {

const QString draftKey = QStringLiteral("DraftInfoId");
// Sizes up to this limit count as zero, both for the unit height and for ApertureDiamMin.
constexpr double unitEpsilon = 1e-5;

// Starts a select list that each query continues with more columns or its from clause.
// FrameOpenings is computed here: 2 by 3 apertures give 6.
const QString draftColumns = QStringLiteral(
    "select DISTINCT DraftsInfo.DraftInfoId, DraftsInfo.DraftInfoName, DraftsInfo.DxfPath, DraftsInfo.ApertureNumX, "
    "DraftsInfo.ApertureNumY, DraftsInfo.ApertureNumX * DraftsInfo.ApertureNumY as FrameOpenings, "
    "DraftsInfo.ExternalX, DraftsInfo.ExternalY, DraftsInfo.ExternalZ, DraftsInfo.ExternalDiamMin, "
    "DraftsInfo.ExternalDiamMax, DraftsInfo.ApertureX, DraftsInfo.ApertureY, DraftsInfo.ApertureDiamMin, "
    "DraftsInfo.ApertureDiamMax, DraftsInfo.InterSectionX, DraftsInfo.InterSectionY, DraftsInfo.PackingSpaceX, "
    "DraftsInfo.PackingSpaceY, DraftsInfo.IsUseFlange");
// Begins with a comma because it follows draftColumns, and needs Frames and Frames_ComprUnits in
// the from clause. The totals multiply the packing size by the number of apertures: 3 across with
// a PackingX of 120 give a TotalPackingX of 360.
const QString packingColumns = QStringLiteral(
    ", DraftsInfo.ApertureNumX * Frames.PackingX as TotalPackingX, DraftsInfo.ApertureNumY * Frames.PackingY as "
    "TotalPackingY, Frames.ComprUnitType, Frames.PackingX,  Frames.PackingY, Frames.PackingDiamMin, "
    "Frames.PackingDiamMax, Frames_ComprUnits.ComprUnitExternalY");

QString withNumber(const QString& text, const CDatabaseId& id)
{
    return text.arg(id.GetValue());
}

} // namespace

CTechnicalInfo::CTechnicalInfo(CMFCDaoDatabase* database) : CMFCDaoRecordset(database) {}

bool CTechnicalInfo::OpenAll()
{
    return Open(dbOpenSnapshot, draftColumns + QStringLiteral(" from DraftsInfo order by DraftsInfo.DraftInfoId"));
}

bool CTechnicalInfo::OpenForClass(const CDatabaseId& classId, const CDatabaseId& frameId, double cableDiameter)
{
    if (!classId.IsValid())
        return false;
    // The tables are joined by where conditions, so a frame without a Frames_ComprUnits row or a
    // class without a ClassCombinations row gives nothing. A class with several combinations would
    // repeat its rows; DISTINCT removes the repeats, as no ClassCombinations column is selected.
    QString sql = draftColumns + packingColumns +
                  QStringLiteral(", Frames.FrameId, Classes.Name, ExternalX * ExternalY, Classes.SealingModulesType") +
                  withNumber(QStringLiteral(
                                 " from DraftsInfo, FramesDraftsInfo, Frames, Classes, ClassCombinations, "
                                 "Frames_ComprUnits where Frames_ComprUnits.FrameId = Frames.FrameId and "
                                 "DraftsInfo.DraftInfoId = FramesDraftsInfo.DraftInfoId and FramesDraftsInfo.FrameId = "
                                 "Frames.FrameId and Frames.ClassId = Classes.ClassId and ClassCombinations.MainClassId "
                                 "= Classes.ClassId and Frames.ClassId = %1"),
                             classId);
    QString clause;
    if (frameId.IsValid()) {
        FormatSql(clause, QStringLiteral(" and Frames.FrameId = {*}"), frameId);
        sql += clause;
    }
    // A diameter of 0 means no cable restriction, and then inactive frames are listed too, because
    // IsActive is tested only here. Both ends of the range count: 10 to 20 takes a cable of
    // exactly 10 or 20.
    if (cableDiameter > 1e-6) {
        FormatSql(clause,
                  QStringLiteral(" and Frames.PackingDiamMin <= {*} and {*} <= Frames.PackingDiamMax and "
                                 "Frames.IsActive = 1"),
                  cableDiameter, cableDiameter);
        sql += clause;
    }
    // Fewest openings first, then the smallest outer area, so a draft of 1 by 2 openings comes
    // before one of 2 by 2. The two ids settle the remaining ties.
    sql += QStringLiteral(" order by ApertureNumX * ApertureNumY, ExternalX * ExternalY, DraftsInfo.DraftInfoId, "
                          "Frames.FrameId");
    return Open(dbOpenSnapshot, sql);
}

bool CTechnicalInfo::OpenForFrame(const CDatabaseId& frameId, const CDatabaseId& materialId, const CDatabaseId& draftId)
{
    QString condition = withNumber(
        QStringLiteral(" from DraftsInfo, FramesDraftsInfo, Frames, Frames_ComprUnits, Frames_CoverPlates, Classes, "
                       "ClassCombinations, DraftMaterials where DraftsInfo.DraftInfoId = FramesDraftsInfo.DraftInfoId "
                       "and FramesDraftsInfo.FrameId = Frames.FrameId and Frames.ClassId = Classes.ClassId and "
                       "ClassCombinations.MainClassId = Classes.ClassId and DraftsInfo.DraftInfoId = "
                       "DraftMaterials.DraftInfoId and FramesDraftsInfo.FrameId = %1 "),
        frameId);
    if (draftId.IsValid())
        condition += withNumber(QStringLiteral(" and DraftsInfo.DraftInfoId = %1"), draftId);
    // Without a material a draft can come out several times, with the weights of its different
    // materials. The getters search by draft alone, so pass a material when GetWeight has to give
    // the weight for that one.
    if (materialId.IsValid())
        condition += withNumber(QStringLiteral(" and DraftMaterials.MaterialId = %1"), materialId);
    // The ExclUnit columns take the unit's height off the packing height and leave the width
    // alone: a PackingY of 120 with a unit height of 60 gives a PackingExclUnitY of 60. Where
    // ComprUnitExternalY is Null the difference is Null as well.
    const QString sql =
        draftColumns + packingColumns +
        QStringLiteral(
            ", DraftMaterials.Weight , Frames.PackingX as PackingExclUnitX, Frames.PackingY - "
            "Frames_ComprUnits.ComprUnitExternalY as PackingExclUnitY, DraftsInfo.PackingSpaceX as "
            "PackingSpaceExclUnitX, DraftsInfo.PackingSpaceY - Frames_ComprUnits.ComprUnitExternalY as "
            "PackingSpaceExclUnitY, Frames_ComprUnits.ComprUnitId, Frames.SpecialComprUnitId, "
            "Frames_ComprUnits.ComprUnitExternalX, Frames_ComprUnits.ComprUnitPackPlnImg, "
            "Frames_ComprUnits.SpComprUnitPackPlnImg, Frames_ComprUnits.ComprUnitWeight, "
            "Frames_CoverPlates.CoverPlateId, Frames_CoverPlates.CoverPlateExternalX, "
            "Frames_CoverPlates.CoverPlateExternalY, Frames_CoverPlates.CoverPlatePackPlnImg, "
            "Classes.IsStayplateSupport as IsStayplateSupport, Classes.SealingModulesType as SealingModulesType") +
        condition +
        QStringLiteral(" and Frames.FrameId = Frames_ComprUnits.FrameId and Frames.FrameId = Frames_CoverPlates.FrameId "
                       "order by DraftsInfo.DraftInfoId, DraftMaterials.MaterialId");
    return Open(dbOpenSnapshot, sql);
}

bool CTechnicalInfo::FindByDraftInfoId(const CDatabaseId& draftId)
{
    return CatalogueRow::Find(*this, draftKey, draftId);
}

bool CTechnicalInfo::locate(const CDatabaseId& draftId)
{
    return CatalogueRow::Locate(*this, draftKey, draftId);
}

// Moves to the draft's row before reading; a draft not found leaves x and y as they were. The
// column names must not depend on the row, because the caller chooses them before the move.
bool CTechnicalInfo::pair(const QString& first, const QString& second, double& x, double& y,
                          const CDatabaseId& draftId)
{
    return locate(draftId) && CatalogueRow::Pair(*this, first, second, x, y);
}

// Reads the unit height from the current row, so the draft has to be located first. With a unit
// height of 60 the reduced column is used; at 1e-5 or less there is nothing to take off and the
// full PackingY serves.
QString CTechnicalInfo::heightExclUnitColumn() const
{
    return CatalogueRow::Double(*this, QStringLiteral("ComprUnitExternalY")) > unitEpsilon
               ? QStringLiteral("PackingExclUnitY")
               : QStringLiteral("PackingY");
}

bool CTechnicalInfo::GetApertureNumXY(long& x, long& y, const CDatabaseId& draftId)
{
    return locate(draftId) && CatalogueRow::Pair(*this, QStringLiteral("ApertureNumX"), QStringLiteral("ApertureNumY"), x, y);
}

bool CTechnicalInfo::GetApertureXY(double& x, double& y, const CDatabaseId& draftId)
{
    return pair(QStringLiteral("ApertureX"), QStringLiteral("ApertureY"), x, y, draftId);
}

bool CTechnicalInfo::GetApertureDiamMinMax(double& min, double& max, const CDatabaseId& draftId)
{
    return pair(QStringLiteral("ApertureDiamMin"), QStringLiteral("ApertureDiamMax"), min, max, draftId);
}

bool CTechnicalInfo::GetExternalDiamMinMax(double& min, double& max, const CDatabaseId& draftId)
{
    return pair(QStringLiteral("ExternalDiamMin"), QStringLiteral("ExternalDiamMax"), min, max, draftId);
}

// With withComprUnit the result is the size of the unit itself, not the draft's size with the unit
// added.
bool CTechnicalInfo::GetExternalXY(double& x, double& y, bool withComprUnit, const CDatabaseId& draftId)
{
    return withComprUnit ? pair(QStringLiteral("ComprUnitExternalX"), QStringLiteral("ComprUnitExternalY"), x, y, draftId)
                         : pair(QStringLiteral("ExternalX"), QStringLiteral("ExternalY"), x, y, draftId);
}

bool CTechnicalInfo::GetInterSectionXY(double& x, double& y, const CDatabaseId& draftId)
{
    return pair(QStringLiteral("InterSectionX"), QStringLiteral("InterSectionY"), x, y, draftId);
}

bool CTechnicalInfo::GetTotalPackingXY(double& x, double& y, const CDatabaseId& draftId)
{
    return pair(QStringLiteral("TotalPackingX"), QStringLiteral("TotalPackingY"), x, y, draftId);
}

bool CTechnicalInfo::GetPackingXY(double& x, double& y, bool withComprUnit, const CDatabaseId& draftId)
{
    // Locating must be finished before heightExclUnitColumn runs. Passing its result to pair would
    // pick the column from the row that was current before the move.
    if (!locate(draftId))
        return false;
    return withComprUnit ? CatalogueRow::Pair(*this, QStringLiteral("PackingX"), QStringLiteral("PackingY"), x, y)
                         : CatalogueRow::Pair(*this, QStringLiteral("PackingExclUnitX"), heightExclUnitColumn(), x, y);
}

bool CTechnicalInfo::GetPackingSpaceXY(double& x, double& y, bool withComprUnit, const CDatabaseId& draftId)
{
    return withComprUnit
               ? pair(QStringLiteral("PackingSpaceX"), QStringLiteral("PackingSpaceY"), x, y, draftId)
               : pair(QStringLiteral("PackingSpaceExclUnitX"), QStringLiteral("PackingSpaceExclUnitY"), x, y, draftId);
}

bool CTechnicalInfo::GetDisplayPackingXY(double& x, double& y, bool withComprUnit, const CDatabaseId& draftId)
{
    if (!locate(draftId))
        return false;
    // With the unit, the width is PackingSpaceX while the height is PackingY; GetPackingXY takes
    // both from the Packing columns.
    const QString width = withComprUnit ? QStringLiteral("PackingSpaceX") : QStringLiteral("PackingExclUnitX");
    const QString height = withComprUnit ? QStringLiteral("PackingY") : heightExclUnitColumn();
    // A column that cannot be read leaves the caller's x or y in place, so both should be set
    // before the call.
    double value = 0.0;
    if (GetDouble(width, value))
        x = value;
    if (GetDouble(height, value))
        y = value;
    // Only the width is rounded down: 120.7 becomes 120, and 0.6 becomes 0, which makes the result
    // false although x has already been written.
    x = std::floor(x);
    return x != 0.0 && y != 0.0;
}

bool CTechnicalInfo::GetCoverPlateExternalXY(double& x, double& y, const CDatabaseId& draftId)
{
    return pair(QStringLiteral("CoverPlateExternalX"), QStringLiteral("CoverPlateExternalY"), x, y, draftId);
}

bool CTechnicalInfo::GetFrameOpenings(long& count, const CDatabaseId& draftId)
{
    // A local takes the value so that count changes only on success.
    long value = 0;
    if (!locate(draftId) || !GetLong(QStringLiteral("FrameOpenings"), value))
        return false;
    count = value;
    return true;
}

long CTechnicalInfo::GetComprUnitType(const CDatabaseId& draftId)
{
    return locate(draftId) ? CatalogueRow::Long(*this, QStringLiteral("ComprUnitType")) : 0;
}

long CTechnicalInfo::GetSealingModulesType(const CDatabaseId& draftId)
{
    return locate(draftId) ? CatalogueRow::Long(*this, QStringLiteral("SealingModulesType")) : 0;
}

int CTechnicalInfo::GetIsStayplateSupport(const CDatabaseId& draftId)
{
    return locate(draftId) ? CatalogueRow::Int(*this, QStringLiteral("IsStayplateSupport")) : 0;
}

double CTechnicalInfo::GetWeight(const CDatabaseId& draftId)
{
    return locate(draftId) ? CatalogueRow::Double(*this, QStringLiteral("Weight")) : 0.0;
}

double CTechnicalInfo::GetComprUnitWeight(const CDatabaseId& draftId)
{
    return locate(draftId) ? CatalogueRow::Double(*this, QStringLiteral("ComprUnitWeight")) : 0.0;
}

QString CTechnicalInfo::GetDraftInfoName(const CDatabaseId& draftId)
{
    return locate(draftId) ? CatalogueRow::Text(*this, QStringLiteral("DraftInfoName")) : QString();
}

QString CTechnicalInfo::GetDxfPath(const CDatabaseId& draftId)
{
    return locate(draftId) ? CatalogueRow::Text(*this, QStringLiteral("DxfPath")) : QString();
}

QString CTechnicalInfo::GetComprUnitPackPlnImg(const CDatabaseId& draftId)
{
    return locate(draftId) ? CatalogueRow::Text(*this, QStringLiteral("ComprUnitPackPlnImg")) : QString();
}

QString CTechnicalInfo::GetSpComprUnitPackPlnImg(const CDatabaseId& draftId)
{
    return locate(draftId) ? CatalogueRow::Text(*this, QStringLiteral("SpComprUnitPackPlnImg")) : QString();
}

QString CTechnicalInfo::GetCoverPlatePackPlnImg(const CDatabaseId& draftId)
{
    return locate(draftId) ? CatalogueRow::Text(*this, QStringLiteral("CoverPlatePackPlnImg")) : QString();
}

CDatabaseId CTechnicalInfo::GetComprUnitId(const CDatabaseId& draftId)
{
    return locate(draftId) ? CatalogueRow::Id(*this, QStringLiteral("ComprUnitId")) : CDatabaseId();
}

CDatabaseId CTechnicalInfo::GetSpecialComprUnitId(const CDatabaseId& draftId)
{
    return locate(draftId) ? CatalogueRow::Id(*this, QStringLiteral("SpecialComprUnitId")) : CDatabaseId();
}

CDatabaseId CTechnicalInfo::GetCoverPlateId(const CDatabaseId& draftId)
{
    return locate(draftId) ? CatalogueRow::Id(*this, QStringLiteral("CoverPlateId")) : CDatabaseId();
}

// A draft that is not found also counts as having no plate, because GetCoverPlateId then gives the
// null id.
bool CTechnicalInfo::HasCoverPlate(const CDatabaseId& draftId)
{
    return GetCoverPlateId(draftId).IsValid();
}

bool CTechnicalInfo::HasApertureDiam(const CDatabaseId& draftId)
{
    return locate(draftId) && std::fabs(CatalogueRow::Double(*this, QStringLiteral("ApertureDiamMin"))) > unitEpsilon;
}

CDatabaseId CTechnicalInfo::GetDraftInfoId() const
{
    return CatalogueRow::Id(*this, draftKey);
}

CDatabaseId CTechnicalInfo::GetFrameId() const
{
    return CatalogueRow::Id(*this, QStringLiteral("FrameId"));
}

// Works on the current row without searching. It multiplies the area of one opening, unit height
// taken off, by the number of openings: 120 by 60 with 2 by 1 openings gives 14400. A size or
// count that cannot be read makes the result 0.
double CTechnicalInfo::GetPackingAreaExclUnit() const
{
    double x = 0.0;
    double y = 0.0;
    long countX = 0;
    long countY = 0;
    if (!CatalogueRow::Pair(*this, QStringLiteral("PackingExclUnitX"), heightExclUnitColumn(), x, y) ||
        !CatalogueRow::Pair(*this, QStringLiteral("ApertureNumX"), QStringLiteral("ApertureNumY"), countX, countY))
        return 0.0;
    return x * y * countX * countY;
}

double CTechnicalInfo::GetPerimeter() const
{
    // A draft with an aperture diameter is measured as a circle, an ExternalDiamMax of 100 giving
    // 314; any other as a rectangle, 100 by 50 giving 300.
    if (std::fabs(CatalogueRow::Double(*this, QStringLiteral("ApertureDiamMin"))) > unitEpsilon)
        return CatalogueRow::Double(*this, QStringLiteral("ExternalDiamMax")) * 3.14;
    return (CatalogueRow::Double(*this, QStringLiteral("ExternalX")) +
            CatalogueRow::Double(*this, QStringLiteral("ExternalY"))) *
           2.0;
}

// Searches the open rows only and, on success, leaves the set on the draft found, which null-id
// getters then read.
CDatabaseId CTechnicalInfo::GetDraftInfoIdByName(const QString& name)
{
    QString filter;
    FormatSql(filter, QStringLiteral("DraftInfoName = {*}"), name);
    return CatalogueRow::FindFirst(*this, filter) ? GetDraftInfoId() : CDatabaseId();
}

// Needs an open set that contains the default draft, otherwise the null id comes back.
CDatabaseId CTechnicalInfo::GetDefaultImportDraftId()
{
    return GetDraftInfoIdByName(CatalogueImportDefaults::draftName());
}
