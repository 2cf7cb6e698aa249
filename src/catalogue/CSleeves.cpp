/*
 * Builds the sleeve queries, opens them as snapshots and reads columns from the row the set stands
 * on. The class queries are put together from the helpers below: a left join onto one of two
 * views, the shared class condition, optional restrictions, then the sort. A caller opens a set
 * first; a successful search moves the current row, which getters without an id and null-id calls
 * then read. The open method decides which columns exist: type getters need a set with TypeId, as
 * from OpenAllTypes or OpenForClass, and GetWeight needs one with Weight, as from
 * OpenDraftMaterialWeight.
 */
#include "catalogue/CSleeves.h"

#include "catalogue/CatalogueRow.h"
#include "db/SqlTemplate.h"
#include "model/CJBSProductsFilter.h"

namespace {

const QString typeKey = QStringLiteral("TypeId");
const QString sleeveKey = QStringLiteral("SleeveId");

/// The sleeve-type columns of `view` (Sleeves_Configs or Sleeves_Configs_EMC) for every link
/// of a class, the links without a type included.
QString typesOfClassLinks(const QString& view)
{
    // A single arg call replaces every %1 with the view name. The left join keeps a link whose
    // sleeve is not in the view, with Null in all selected columns, and DISTINCT merges links that
    // lead to the same type.
    return QStringLiteral("select DISTINCT %1.Name, %1.SpecificationType, %1.SpecificationKitName, %1.SleeveId, "
                          "%1.TypeId, %1.DraftInfoId, %1.InternalDiam, %1.UseWithEx, %1.DraftInfoName, %1.ImgJpg, "
                          "%1.DxfPath, %1.ExternalDiamMin, %1.ExternalDiamMax, %1.ApertureDiamMin, "
                          "%1.ApertureDiamMax from ClassesSleeves left outer join %1 on ClassesSleeves.SleeveId = "
                          "%1.SleeveId")
        .arg(view);
}

// Leaves out TypeId and the other type columns, so that DISTINCT folds the types of one sleeve
// into a single row. With TypeId in the list, a sleeve with three types would come out three
// times.
QString sleevesOfClassLinks(const QString& view)
{
    return QStringLiteral("select DISTINCT %1.Name, %1.SleeveId, %1.UseWithEx, %1.ImgJpg from ClassesSleeves left "
                          "outer join %1 on  ClassesSleeves.SleeveId = %1.SleeveId ")
        .arg(view);
}

QString sleeveTypesView(bool emc)
{
    return emc ? QStringLiteral("Sleeves_Configs_EMC") : QStringLiteral("Sleeves_Configs");
}

/// The class condition shared by the class queries: the class's links, provided that one of
/// them names a sleeve.
void appendClassLinks(QString& sql, const CDatabaseId& classId)
{
    QString condition;
    // The id is passed twice, once for each placeholder. The exists test does not depend on the
    // outer row, so it lets through all links of the class or none: with one link to sleeve 5 and
    // one to Null both pass, with only the Null link the query gives no row.
    FormatSql(condition,
              QStringLiteral(" where ClassesSleeves.ClassId = {*} and exists(select SleeveId from ClassesSleeves "
                             "where ClassId = {*} and not IsNull(SleeveId))"),
              classId, classId);
    sql += condition;
}

/// Rows of a type (or sleeve) first by `key`, the row of a link without one last.
QString orderNullLast(const QString& view, const QString& key)
{
    return QStringLiteral(" order by IsNull(%1.%2), %1.%2").arg(view, key);
}

} // namespace

CSleeves::CSleeves(CMFCDaoDatabase* database) : CMFCDaoRecordset(database) {}

bool CSleeves::OpenAll()
{
    return Open(dbOpenSnapshot, QStringLiteral("select * from Sleeves order by SleeveId"));
}

bool CSleeves::OpenAllTypes()
{
    return Open(dbOpenSnapshot, QStringLiteral("select * from Sleeves_Configs order by TypeId"));
}

bool CSleeves::OpenForClass(const CDatabaseId& classId, const CDatabaseId& draftId, const CDatabaseId& sleeveId,
                            bool emc, bool ex)
{
    const QString view = sleeveTypesView(emc);
    QString sql = typesOfClassLinks(view);
    appendClassLinks(sql, classId);
    QString condition;
    if (draftId.IsValid()) {
        // Both ends of the draft's range count: for an aperture of 100 to 150 an InternalDiam of
        // 100 or 150 stays and 151 goes. The IsNull branch keeps types without a diameter and
        // links that found no type, which the comparison alone would drop.
        FormatSql(condition,
                  QStringLiteral(" and (((select ApertureDiamMin from DraftsInfo where DraftInfoId = {*}) <= "
                                 "InternalDiam and InternalDiam <= (select ApertureDiamMax from DraftsInfo where "
                                 "DraftInfoId = {*})) or IsNull(InternalDiam))"),
                  draftId, draftId);
        sql += condition;
    }
    if (sleeveId.IsValid()) {
        FormatSql(condition, QStringLiteral(" and ClassesSleeves.SleeveId = {*}"), sleeveId);
        sql += condition;
    }
    // A comparison with Null is not true in SQL, so this condition also removes the row of a link
    // that found no type.
    if (ex)
        sql += QStringLiteral(" and UseWithEx = 1");
    sql += orderNullLast(view, typeKey);
    return Open(dbOpenSnapshot, sql);
}

bool CSleeves::OpenNamesForClass(const CDatabaseId& classId, bool emc, bool ex)
{
    const QString view = sleeveTypesView(emc);
    QString sql = sleevesOfClassLinks(view);
    appendClassLinks(sql, classId);
    if (ex)
        sql += QStringLiteral(" and UseWithEx = 1");
    sql += orderNullLast(view, sleeveKey);
    return Open(dbOpenSnapshot, sql);
}

bool CSleeves::OpenForFilter(const CJBSProductsFilter& filter)
{
    const std::vector<CDatabaseId> wallTypeIds = filter.GetWallTypeIds();
    const std::vector<CDatabaseId> installationTypeIds = filter.GetInstallationTypeIds();
    QString sql;
    // The left join brings in rows whose SleeveId has no match in Sleeves, but the test
    // Sleeves.SleeveId <> 0 is not true for Null and takes them out again.
    FormatSql(sql,
              QStringLiteral("select distinct Materials_Installation_WallTypes.SleeveId, Sleeves.Name from Classes "
                             "inner join (Materials_Installation_Walltypes left join Sleeves on "
                             "Materials_Installation_WallTypes.SleeveId = Sleeves.SleeveId) on Classes.ClassId = "
                             "Materials_Installation_Walltypes.ClassId where Classes.ClassId = {*} and "
                             "Sleeves.SleeveId <> 0"),
              filter.GetClassId());
    QString condition;
    if (!wallTypeIds.empty()) {
        FormatSql(condition, QStringLiteral(" and Materials_Installation_WallTypes.WallTypeId in ({*})"), wallTypeIds);
        sql += condition;
    }
    if (!installationTypeIds.empty()) {
        FormatSql(condition, QStringLiteral(" and Materials_Installation_WallTypes.InstallationTypeId in ({*})"),
                  installationTypeIds);
        sql += condition;
    }
    if (filter.IsEx())
        sql += QStringLiteral(" and Sleeves.UseWithEx = 1");
    sql += QStringLiteral(" order by Materials_Installation_WallTypes.SleeveId");
    return Open(dbOpenSnapshot, sql);
}

bool CSleeves::OpenDraftMaterialWeight(const CDatabaseId& draftId, const CDatabaseId& materialId)
{
    QString sql;
    // Selects Weight alone, so GetWeight is the getter for this set; there is no id column to
    // search by.
    FormatSql(sql, QStringLiteral("select Weight from DraftMaterials  where DraftInfoId = {*} and MaterialId = {*}"),
              draftId, materialId);
    return Open(dbOpenSnapshot, sql);
}

bool CSleeves::FindByTypeId(const CDatabaseId& typeId)
{
    return CatalogueRow::Find(*this, typeKey, typeId);
}

bool CSleeves::FindBySleeveId(const CDatabaseId& sleeveId)
{
    return CatalogueRow::Find(*this, sleeveKey, sleeveId);
}

CDatabaseId CSleeves::GetTypeId() const
{
    return CatalogueRow::Id(*this, typeKey);
}

CDatabaseId CSleeves::GetSleeveId() const
{
    return CatalogueRow::Id(*this, sleeveKey);
}

double CSleeves::GetWeight() const
{
    return CatalogueRow::Double(*this, QStringLiteral("Weight"));
}

CDatabaseId CSleeves::GetDraftInfoId(const CDatabaseId& typeId)
{
    return CatalogueRow::Locate(*this, typeKey, typeId) ? CatalogueRow::Id(*this, QStringLiteral("DraftInfoId"))
                                                        : CDatabaseId();
}

// The && stops before Pair when the type is not found, so min and max then keep the caller's
// values.
bool CSleeves::GetApertureDiamMinMax(const CDatabaseId& typeId, double& min, double& max)
{
    return CatalogueRow::Locate(*this, typeKey, typeId) &&
           CatalogueRow::Pair(*this, QStringLiteral("ApertureDiamMin"), QStringLiteral("ApertureDiamMax"), min, max);
}

bool CSleeves::GetExternalDiamMinMax(const CDatabaseId& typeId, double& min, double& max)
{
    return CatalogueRow::Locate(*this, typeKey, typeId) &&
           CatalogueRow::Pair(*this, QStringLiteral("ExternalDiamMin"), QStringLiteral("ExternalDiamMax"), min, max);
}

QString CSleeves::GetNameOfType(const CDatabaseId& typeId)
{
    return CatalogueRow::Locate(*this, typeKey, typeId) ? CatalogueRow::Text(*this, QStringLiteral("Name")) : QString();
}

QString CSleeves::GetTypeImgJpg(const CDatabaseId& typeId)
{
    return CatalogueRow::Locate(*this, typeKey, typeId) ? CatalogueRow::Text(*this, QStringLiteral("ImgJpg"))
                                                        : QString();
}

QString CSleeves::GetTypeFullName(const CDatabaseId& typeId)
{
    // This call also leaves the set on the type's row, so DraftInfoName below comes from the same
    // row. Sleeve name A and draft name B give "A B".
    const QString name = GetNameOfType(typeId);
    if (name.isEmpty())
        return QString();
    return name + QLatin1Char(' ') + CatalogueRow::Text(*this, QStringLiteral("DraftInfoName"));
}

// Uses Find rather than Locate, so a null id is not answered from whatever row happens to be
// current. GetSleeveId then reads the row just found.
CDatabaseId CSleeves::GetSleeveIdOfType(const CDatabaseId& typeId)
{
    return FindByTypeId(typeId) ? GetSleeveId() : CDatabaseId();
}

QString CSleeves::GetSpecification(const CDatabaseId& typeId)
{
    if (!FindByTypeId(typeId))
        return QString();
    if (CatalogueRow::Long(*this, QStringLiteral("SpecificationType")) != 1)
        return QString();
    return CatalogueRow::Text(*this, QStringLiteral("SpecificationKitName"));
}

QString CSleeves::GetDxfPath(const CDatabaseId& typeId)
{
    return CatalogueRow::Locate(*this, typeKey, typeId) ? CatalogueRow::Text(*this, QStringLiteral("DxfPath"))
                                                        : QString();
}

double CSleeves::GetPerimeter(const CDatabaseId& typeId)
{
    double min = 0.0;
    double max = 0.0;
    // A maximum that was not read counts as 0.
    if (CatalogueRow::Locate(*this, typeKey, typeId))
        CatalogueRow::Pair(*this, QStringLiteral("ExternalDiamMin"), QStringLiteral("ExternalDiamMax"), min, max);
    // An ExternalDiamMax of 100 gives 314.
    return max * 3.14;
}

QString CSleeves::GetSleeveName(const CDatabaseId& sleeveId)
{
    return CatalogueRow::Locate(*this, sleeveKey, sleeveId) ? CatalogueRow::Text(*this, QStringLiteral("Name"))
                                                            : QString();
}

QString CSleeves::GetSleeveImgJpg(const CDatabaseId& sleeveId)
{
    return CatalogueRow::Locate(*this, sleeveKey, sleeveId) ? CatalogueRow::Text(*this, QStringLiteral("ImgJpg"))
                                                            : QString();
}

QString CSleeves::GetSleeveNameById(const CDatabaseId& sleeveId)
{
    return FindBySleeveId(sleeveId) ? CatalogueRow::Text(*this, QStringLiteral("Name")) : QString();
}

namespace {

// Searches the rows already open, so the result depends on which query was opened and how it was
// sorted.
bool findByName(CMFCDaoRecordset& set, const QString& name)
{
    if (name.isEmpty())
        return false;
    QString filter;
    FormatSql(filter, QStringLiteral("Name = {*}"), name);
    return CatalogueRow::FindFirst(set, filter);
}

} // namespace

CDatabaseId CSleeves::GetSleeveIdByName(const QString& name)
{
    return findByName(*this, name) ? GetSleeveId() : CDatabaseId();
}

// In the type views Name is the sleeve's name, so several types can share it; the first matching
// row in the open order decides which type is returned.
CDatabaseId CSleeves::GetTypeIdByName(const QString& name)
{
    return findByName(*this, name) ? GetTypeId() : CDatabaseId();
}
