/*
 * Builds the module queries and searches their rows, both for modules that hold cables
 * (CablesPlacesNum above 0) and for fillers (CablesPlacesNum 0). One of the opening methods has to
 * run first; the Find methods then move the current row, and the Get methods read the row of a
 * given id. The columns that can be read depend on the opening method: the cable and filler
 * queries list theirs, while OpenAll and SelectModulesForClassType take whole SealingModules rows.
 * The FindLast methods lean on the size order of the cable and filler queries.
 */
#include "catalogue/CSealingModules.h"

#include "catalogue/CClasses.h"
#include "catalogue/CatalogueClassFamilies.h"
#include "catalogue/CatalogueRow.h"
#include "db/DbException.h"
#include "db/SqlTemplate.h"

#include <cmath>

namespace {

const QString moduleKey = QStringLiteral("SealingModuleId");
constexpr double epsilon = 1e-6;

/// Whether both sides are whole millimetres (sizes are stored as singles, so within 0.001).
bool hasWholeMillimetreSides(double width, double height)
{
    return std::fabs(width - std::round(width)) < 0.001 && std::fabs(height - std::round(height)) < 0.001;
}

/// The columns every cable and filler query selects before its own.
const QString moduleColumns = QStringLiteral(
    "SealingModules.SealingModuleId, SealingModules.ModuleName, SealingModules.MinValue, SealingModules.MaxValue, "
    "SealingModules.CablesPlacesNum, SealingModules.ExternalX, SealingModules.ExternalY, "
    "SealingModules.PackPlnImgSolid, SealingModules.PackPlnExImg, SealingModules.EMCType, "
    "SealingModules.DetailedType, SealingModules.IsWOC");
const QString regionColumns = QStringLiteral(
    "ExcludeRegions.LeftX as ExclLeftX, ExcludeRegions.BottomY as ExclBottomY, ExcludeRegions.ExternalX as "
    "ExclExternalX, ExcludeRegions.ExternalY as ExclExternalY");
// Height comes first, then width, so the last row that meets a filter is the tallest and, among
// equally tall ones, the widest. The FindLast methods would return an arbitrary size without this
// order.
const QString bySize =
    QStringLiteral(" order by SealingModules.ExternalY, SealingModules.ExternalX, SealingModules.SealingModuleId");

void append(QString& sql, const QString& format, std::initializer_list<SqlParam> params)
{
    QString clause;
    FormatSql(clause, format, params);
    sql += clause;
}

/// The SealingModulesType of class `classId`; 0 when it cannot be read.
long classModuleType(CMFCDaoDatabase* database, const CDatabaseId& classId)
{
    // A recordset of its own leaves the caller's set and current row untouched. To OpenForCable
    // the result 0 is a type like the others: it selects the group of detailed types 1 to 14 with
    // its four extras.
    CMFCDaoRecordset classes(database);
    if (!classes.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("select * from Classes")))
        return 0;
    if (!CatalogueRow::Find(classes, QStringLiteral("ClassId"), classId))
        return 0;
    return CatalogueRow::Long(classes, QStringLiteral("SealingModulesType"));
}

/// The modules that take a cable of `minDiameter` and one of `maxDiameter`: a condition of
/// the cable query and a find filter on its rows alike (both columns are of SealingModules
/// only).
QString diameterCondition(double minDiameter, double maxDiameter)
{
    QString condition;
    // The module's range has to cover the whole span, bounds included: for 18 and 22, a range of
    // 16 to 24 fits, but 20 to 24 and 16 to 21 do not.
    FormatSql(condition, QStringLiteral("MinValue <= {*} and {*} <= MaxValue"), {minDiameter, maxDiameter});
    return condition;
}

/// Both values cut to two decimals toward zero.
double cutToHundredths(double value)
{
    // For a positive size the result does not exceed the stored one: 13.337 becomes 13.33, where
    // rounding would give 13.34.
    return std::trunc(value * 100.0) / 100.0;
}

QString emcSuffix(long emcType)
{
    switch (emcType) {
    case 2: return QStringLiteral(" ES");
    case 3: return QStringLiteral(" PE");
    case 4: return QStringLiteral(" ES B");
    case 5: return QStringLiteral(" PE B");
    case 6: return QStringLiteral(" BG");
    case 7: return QStringLiteral(" BG B");
    default: return QString();
    }
}

} // namespace

CSealingModules::CSealingModules(CMFCDaoDatabase* database) : CMFCDaoRecordset(database), m_database(database) {}

bool CSealingModules::OpenAll()
{
    return Open(dbOpenSnapshot, QStringLiteral("select * from SealingModules order by SealingModuleId"));
}

QString CSealingModules::className(const CDatabaseId& classId) const
{
    CClasses classes(m_database);
    if (!classes.OpenFramesClasses())
        return QString();
    return classes.GetName(classId, false);
}

// The inner join leaves out a module whose exclude region does not exist. The conditions then
// narrow the set in turn: the type range of the class, the family's exceptions, EMC type (0 admits
// all), diameter and IsWOC.
bool CSealingModules::OpenForCable(const CDatabaseId& classId, double minDiameter, double maxDiameter,
                                   bool plainOnly, long emcType)
{
    // Only a clearly negative diameter is refused. Zero, or rounding noise around it, means that
    // no diameter is asked for, and the diameter condition below is then left out along with
    // maxDiameter.
    if (minDiameter < -epsilon)
        return false;
    const long type = classModuleType(m_database, classId);
    const QString name = className(classId);
    const bool familyA = name == CatalogueClassFamilies::familyA();
    const bool familyB = name == CatalogueClassFamilies::familyB();

    QString sql = QStringLiteral("select ") + moduleColumns + QStringLiteral(", ") + regionColumns +
                  QStringLiteral(", SealingModules.MaxWeight from SealingModules, ExcludeRegions where "
                                 "ExcludeRegions.ExcludeRegionId = SealingModules.ExcludeRegionId and "
                                 "SealingModules.CablesPlacesNum > 0");
    if (type == 8) {
        append(sql, QStringLiteral(" and {*} <= SealingModules.DetailedType and SealingModules.DetailedType <= {*}"),
               {27L, 51L});
    } else if (type == 0 || type == 6) {
        // The bracket opened here is closed by the next clause. Without it, the or would let types
        // 52, 53, 71 and 72 bypass the other conditions, the join with ExcludeRegions among them.
        append(sql, QStringLiteral(" and ({*} <= SealingModules.DetailedType and SealingModules.DetailedType <= {*}"),
               {1L, 14L});
        append(sql, QStringLiteral(" or SealingModules.DetailedType in ({*}, {*}, {*}, {*}))"), {52L, 53L, 71L, 72L});
    } else {
        // 54 to 64 serves the class types that no branch or case here names. Type 1 gives 27 to
        // 33, or 27 to 51 for family A, whose wider range is thinned out below.
        long low = 54;
        long high = 64;
        switch (type) {
        case 1: low = 27; high = familyA ? 51 : 33; break;
        case 2: low = 38; high = 40; break;
        case 3: low = 41; high = 47; break;
        default: break;
        }
        append(sql, QStringLiteral(" and ({*} <= SealingModules.DetailedType and SealingModules.DetailedType <= {*})"),
               {low, high});
    }
    if (familyA || familyB) {
        // Cuts a block of types out of the range but keeps 48. For family A with class type 1, 27
        // to 51 without 38 to 50 leaves 27 to 37, 48 and 51.
        append(sql,
               QStringLiteral(" and (SealingModules.DetailedType < {*} or SealingModules.DetailedType > {*} or "
                              "SealingModules.DetailedType = {*})"),
               {familyA ? 38L : 41L, familyA ? 50L : 47L, 48L});
    }
    if (emcType != 0)
        append(sql, QStringLiteral(" and SealingModules.EMCType = {*}"), {emcType});
    if (minDiameter > epsilon)
        sql += QStringLiteral(" and ") + diameterCondition(minDiameter, maxDiameter) + QLatin1Char(' ');
    if (plainOnly)
        sql += QStringLiteral(" and SealingModules.IsWOC = 0");
    sql += bySize;
    return Open(dbOpenSnapshot, sql);
}

CDatabaseId CSealingModules::SelectModuleForDiameter(const CDatabaseId& classId, double diameter, long emcType,
                                                     long tolerancePercent)
{
    if (diameter < epsilon)
        return CDatabaseId();
    // Every diameter reads the same rows, the class's modules: they are read once and kept,
    // and the modules that take the cable are found among them.
    if (!OpenForCable(classId, 0, 0, true, emcType))
        return CDatabaseId();
    return ChooseOpenModuleForDiameter(diameter, tolerancePercent);
}

// Works on the set that is already open, so a caller with many cables of one class can open it
// once and call this for each diameter.
CDatabaseId CSealingModules::ChooseOpenModuleForDiameter(double diameter, long tolerancePercent)
{
    if (diameter < epsilon || !IsOpen())
        return CDatabaseId();
    // A tolerance of 10 percent turns 20 into 22, and a module then has to take both: MinValue at
    // most 20 and MaxValue at least 22.
    const double upper = diameter * (1.0 + tolerancePercent / 100.0);
    const QString takesTheCable = diameterCondition(diameter, upper);
    // Modules whose sides are whole millimetres are chosen before the others: the fillers close
    // gaps of whole millimetres only, so a row of a module a third of 40 mm high (13.33) would
    // leave a strip that nothing fills. Such a module is taken only when no other takes the cable.
    CDatabaseId chosen[2];
    // Index 0 belongs to modules with whole millimetre sides, index 1 to the rest. A module
    // scoring above the start value would not be chosen.
    double best[2] = {1000000.0, 1000000.0};
    for (bool found = FindFirst(takesTheCable); found; found = FindNext(takesTheCable)) {
        if (CatalogueRow::Long(*this, QStringLiteral("CablesPlacesNum")) == 0)
            continue;
        const double min = CatalogueRow::Double(*this, QStringLiteral("MinValue"));
        const double max = CatalogueRow::Double(*this, QStringLiteral("MaxValue"));
        // Without a tolerance the nearest middle of the range wins: for 20, a range of 18 to 24
        // scores 1 and one of 10 to 25 scores 2.5. With a tolerance the MaxValue closest to the
        // upper diameter wins: at 22 the same ranges score 2 and 3.
        const double score = tolerancePercent == 0 ? std::fabs((min + max) * 0.5 - diameter) : std::fabs(max - upper);
        const int kind = hasWholeMillimetreSides(CatalogueRow::Double(*this, QStringLiteral("ExternalX")),
                                                 CatalogueRow::Double(*this, QStringLiteral("ExternalY")))
                             ? 0
                             : 1;
        // Equal scores keep the earlier row, which in the cable query's order is the lower, then
        // the narrower module.
        if (score < best[kind] - epsilon) {
            best[kind] = score;
            chosen[kind] = GetSealingModuleId();
        }
    }
    const CDatabaseId taken = chosen[0].IsValid() ? chosen[0] : chosen[1];
    // The loop has moved on from the chosen row, so the set is brought back to it for callers that
    // read the current row next.
    if (taken.IsValid())
        FindBySealingModuleId(taken);
    return taken;
}

// Serves class types 0, 1, 6 and 9. For another type it returns false without running a query, so
// the set stays as it was. An emcType of 0 is matched literally here.
bool CSealingModules::SelectModulesForClassType(long sealingModulesType, long emcType)
{
    QString sql;
    // The bracket left open here is closed just before the order by, after the optional or clause.
    // It keeps the EMC condition in force for the extra types 51, 52, 53, 71 and 72.
    const QString head = QStringLiteral(
        "select * from SealingModules where SealingModules.EMCType={*} and ({*} <= SealingModules.DetailedType and "
        "SealingModules.DetailedType <= {*}");
    if (sealingModulesType == 0 || sealingModulesType == 6) {
        append(sql, head, {emcType, 1L, 14L});
        append(sql, QStringLiteral(" or SealingModules.DetailedType in ({*}, {*}, {*}, {*})"), {52L, 53L, 71L, 72L});
    } else if (sealingModulesType == 1) {
        append(sql, head, {emcType, 27L, 33L});
        append(sql, QStringLiteral(" or SealingModules.DetailedType in ({*})"), {51L});
    } else if (sealingModulesType == 9) {
        append(sql, head, {emcType, 54L, 64L});
    } else {
        return false;
    }
    sql += QStringLiteral(") order by SealingModules.MinValue, SealingModules.ModuleName, SealingModules.SealingModuleId");
    return Open(dbOpenSnapshot, sql);
}

// A valid frameId picks the frame alone, and classId then serves only the family test. With the
// null id the frames of the class are taken together, so a module listed for three of them comes
// three times, each row with the SpecialPos of its own frame.
bool CSealingModules::OpenFillersForFrame(const CDatabaseId& frameId, const CDatabaseId& classId, long emcType,
                                          bool leaveOutSpecialTypes)
{
    const QString name = className(classId);
    QString sql = QStringLiteral("select ") + moduleColumns + QStringLiteral(", FramesSealingModules.SpecialPos, ") +
                  regionColumns +
                  QStringLiteral(", SealingModules.MinWeight, SealingModules.MaxWeight from FramesSealingModules, "
                                 "SealingModules, ExcludeRegions where SealingModules.SealingModuleId = "
                                 "FramesSealingModules.SealingModuleId and ExcludeRegions.ExcludeRegionId = "
                                 "SealingModules.ExcludeRegionId");
    if (frameId.IsValid()) {
        append(sql, QStringLiteral(" and FramesSealingModules.FrameId = {*}"), {frameId});
    } else {
        append(sql,
               QStringLiteral(" and FramesSealingModules.FrameId in (select DISTINCT FrameId from Frames where "
                              "ClassId = {*})"),
               {classId});
    }
    sql += QStringLiteral(" and SealingModules.CablesPlacesNum = 0");
    if (emcType != 0)
        append(sql, QStringLiteral(" and SealingModules.EMCType = {*}"), {emcType});
    if (leaveOutSpecialTypes)
        append(sql, QStringLiteral(" and SealingModules.DetailedType not in ({*}, {*}, {*})"), {21L, 24L, 26L});
    if (name == CatalogueClassFamilies::familyA() || name == CatalogueClassFamilies::familyB()) {
        append(sql, QStringLiteral(" and {*} <= SealingModules.DetailedType and SealingModules.DetailedType <= {*}"),
               {27L, 51L});
    }
    sql += bySize + QStringLiteral(", FramesSealingModules.FrameId");
    return Open(dbOpenSnapshot, sql);
}

bool CSealingModules::FindBySealingModuleId(const CDatabaseId& moduleId)
{
    return CatalogueRow::Find(*this, moduleKey, moduleId);
}

bool CSealingModules::FindByDetailedTypeAndEMCType(long detailedType, long emcType, CDatabaseId& moduleId)
{
    QString filter;
    FormatSql(filter, QStringLiteral("DetailedType = {*} and EMCType = {*}"), detailedType, emcType);
    const bool found = CatalogueRow::FindFirst(*this, filter);
    moduleId = found ? GetSealingModuleId() : CDatabaseId();
    return found;
}

// An empty moduleName adds no condition and so admits modules of every name. A closed set and a
// database error both count as no match; on success the found row is the current one.
bool CSealingModules::findLast(const QString& filter, const QString& moduleName)
{
    QString full = filter;
    if (!moduleName.isEmpty())
        append(full, QStringLiteral(" and ModuleName = {*}"), {moduleName});
    if (!IsOpen())
        return false;
    try {
        return FindLast(full);
    } catch (const DbException&) {
        return false;
    }
}

bool CSealingModules::FindLastExactSize(double x, double y, const QString& moduleName, bool rotated)
{
    QString filter;
    // A rotated search swaps the sides: x 40 and y 20 then look for a module 20 wide and 40 high.
    FormatSql(filter, QStringLiteral("ExternalY = {*} and ExternalX = {*}"), rotated ? x : y, rotated ? y : x);
    return findLast(filter, moduleName);
}

// With the height fixed, the last match in size order is the widest module not wider than x: for x
// 50, widths of 20, 40 and 60 give 40.
bool CSealingModules::FindLastSameHeight(double x, double y, const QString& moduleName)
{
    QString filter;
    FormatSql(filter, QStringLiteral("ExternalY = {*} and ExternalX <= {*}"), y, x);
    return findLast(filter, moduleName);
}

// x and y go in as the free space and come out as the size of the module found; without a match
// they keep their values. Height wins over width: in a space 60 wide and 40 high, a module of 20
// by 40 is taken before one of 60 by 20.
bool CSealingModules::FindLastFitting(double& x, double& y, const QString& moduleName)
{
    QString filter;
    FormatSql(filter, QStringLiteral("ExternalY <= {*} and ExternalX <= {*}"), y, x);
    if (!findLast(filter, moduleName))
        return false;
    x = cutToHundredths(CatalogueRow::Double(*this, QStringLiteral("ExternalX")));
    y = cutToHundredths(CatalogueRow::Double(*this, QStringLiteral("ExternalY")));
    return true;
}

bool CSealingModules::FindFirstAtSpecialPos(CDatabaseId& moduleId)
{
    // SpecialPos comes from FramesSealingModules, which only OpenFillersForFrame joins, so that
    // set has to be open.
    QString filter;
    FormatSql(filter, QStringLiteral("SpecialPos <> {*}"), 0L);
    const bool found = CatalogueRow::FindFirst(*this, filter);
    moduleId = found ? GetSealingModuleId() : CDatabaseId();
    return found;
}

CDatabaseId CSealingModules::GetModuleIdByName(const QString& moduleName, bool woc, long emcType)
{
    QString filter;
    FormatSql(filter, QStringLiteral("ModuleName = {*}"), moduleName);
    filter += woc ? QStringLiteral(" AND IsWOC <> 0") : QStringLiteral(" AND IsWOC = 0");
    // Here 0 is an EMC type to match, not a wildcard as in OpenForCable and OpenFillersForFrame.
    append(filter, QStringLiteral(" and EMCType = {*}"), {emcType});
    return CatalogueRow::FindFirst(*this, filter) ? GetSealingModuleId() : CDatabaseId();
}

QString CSealingModules::GetDisplayName(const CDatabaseId& moduleId, bool ex)
{
    if (!locate(moduleId))
        return QString();
    // The suffixes follow a fixed order: a module M20 of EMC type 4 with IsWOC set and ex true
    // reads "M20 ES B woc Ex".
    QString name;
    if (!GetString(QStringLiteral("ModuleName"), name))
        return QString();
    name += emcSuffix(CatalogueRow::Long(*this, QStringLiteral("EMCType")));
    if (CatalogueRow::Int(*this, QStringLiteral("IsWOC")) != 0)
        name += QStringLiteral(" woc");
    if (ex)
        name += QStringLiteral(" Ex");
    return name;
}

long CSealingModules::GetParentModulesCount(const CDatabaseId& moduleId, long partCount)
{
    if (!locate(moduleId))
        return 0;
    // The cable and filler queries do not select this column, so the set has to hold whole module
    // rows. The count is rounded up: 7 parts at 3 to a parent give 2 with a remainder, hence 3.
    // The test for zero also guards the division.
    const long part = CatalogueRow::Long(*this, QStringLiteral("ParentModulePart"));
    if (part <= 0)
        return 0;
    return partCount / part + (partCount % part != 0 ? 1 : 0);
}

// Gives the getters one rule: a valid id is searched and its row becomes current, while the null
// id reads the row the set is on.
bool CSealingModules::locate(const CDatabaseId& moduleId)
{
    return CatalogueRow::Locate(*this, moduleKey, moduleId);
}

long CSealingModules::GetCablesPlacesNum(const CDatabaseId& moduleId)
{
    return locate(moduleId) ? CatalogueRow::Long(*this, QStringLiteral("CablesPlacesNum")) : 0;
}

long CSealingModules::GetDetailedType(const CDatabaseId& moduleId)
{
    return locate(moduleId) ? CatalogueRow::Long(*this, QStringLiteral("DetailedType")) : 0;
}

long CSealingModules::GetEMCType(const CDatabaseId& moduleId)
{
    return locate(moduleId) ? CatalogueRow::Long(*this, QStringLiteral("EMCType")) : 0;
}

int CSealingModules::GetIsWOC(const CDatabaseId& moduleId)
{
    return locate(moduleId) ? CatalogueRow::Int(*this, QStringLiteral("IsWOC")) : 0;
}

long CSealingModules::GetModulesNum(const CDatabaseId& moduleId)
{
    return locate(moduleId) ? CatalogueRow::Long(*this, QStringLiteral("ModulesNum")) : 0;
}

double CSealingModules::GetMinValue(const CDatabaseId& moduleId)
{
    return locate(moduleId) ? CatalogueRow::Double(*this, QStringLiteral("MinValue")) : 0.0;
}

double CSealingModules::GetMaxValue(const CDatabaseId& moduleId)
{
    return locate(moduleId) ? CatalogueRow::Double(*this, QStringLiteral("MaxValue")) : 0.0;
}

double CSealingModules::GetMaxWeight(const CDatabaseId& moduleId)
{
    return locate(moduleId) ? CatalogueRow::Double(*this, QStringLiteral("MaxWeight")) : 0.0;
}

bool CSealingModules::GetExternalXY(double& x, double& y, const CDatabaseId& moduleId)
{
    return locate(moduleId) &&
           CatalogueRow::Pair(*this, QStringLiteral("ExternalX"), QStringLiteral("ExternalY"), x, y);
}

bool CSealingModules::GetExcludeRegion(double& left, double& bottom, double& width, double& height,
                                       const CDatabaseId& moduleId)
{
    // The region columns exist only under the aliases of regionColumns, which OpenForCable and
    // OpenFillersForFrame select.
    return locate(moduleId) &&
           CatalogueRow::Pair(*this, QStringLiteral("ExclLeftX"), QStringLiteral("ExclBottomY"), left, bottom) &&
           CatalogueRow::Pair(*this, QStringLiteral("ExclExternalX"), QStringLiteral("ExclExternalY"), width, height);
}

CDatabaseId CSealingModules::GetParentModuleId(const CDatabaseId& moduleId)
{
    // Like ParentModulePart, this column is read from a set of OpenAll or
    // SelectModulesForClassType, not from the cable or filler queries.
    return locate(moduleId) ? CatalogueRow::Id(*this, QStringLiteral("ParentModuleId")) : CDatabaseId();
}

QString CSealingModules::pictureName(const CDatabaseId& moduleId, const QString& column)
{
    if (!locate(moduleId))
        return QString();
    // A row without a picture has no file name, not the bare extension.
    QString name;
    return GetString(column, name) && !name.isEmpty() ? name + QStringLiteral(".jpg") : QString();
}

QString CSealingModules::GetPackPlnImgSolid(const CDatabaseId& moduleId)
{
    return pictureName(moduleId, QStringLiteral("PackPlnImgSolid"));
}

QString CSealingModules::GetPackPlnExImg(const CDatabaseId& moduleId)
{
    return pictureName(moduleId, QStringLiteral("PackPlnExImg"));
}

CDatabaseId CSealingModules::GetSealingModuleId() const
{
    return CatalogueRow::Id(*this, moduleKey);
}
