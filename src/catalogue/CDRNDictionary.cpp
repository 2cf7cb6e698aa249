/*
 * Answers one question at a time against the catalogue tables: open a recordset on the shared
 * storage, find a row, hand back one value or id. Questions by id mostly run through the lookup
 * template, and those by name through the filter helpers or the finder methods of the catalogue
 * sets. Filter questions let a query object fill a set and then search it for the class or frame,
 * while article questions pick draft and material from the transit and search a set of articles.
 * The storage pointer is the only state between calls, so the methods can be called in any order.
 * Failures are not reported apart: a query that does not open gives the same empty answer as a
 * missing row.
 */
#include "catalogue/CDRNDictionary.h"

#include "catalogue/CArticles.h"
#include "catalogue/CAttributes.h"
#include "catalogue/CClasses.h"
#include "catalogue/CComprUnits.h"
#include "catalogue/CCoverPlates.h"
#include "catalogue/CDRNCustomCfgs.h"
#include "catalogue/CDRNStandardCfgs.h"
#include "catalogue/CInstallClassesCombinations.h"
#include "catalogue/CInstallSleevesCombinations.h"
#include "catalogue/CMaterials.h"
#include "catalogue/CSealingModules.h"
#include "catalogue/CSleeves.h"
#include "catalogue/CStandardCfgs.h"
#include "catalogue/CStrips.h"
#include "catalogue/CTechnicalInfo.h"
#include "catalogue/CatalogueRow.h"
#include "db/CDRNStorage.h"
#include "db/SqlTemplate.h"
#include "model/CJBSArticle.h"
#include "model/CJBSProductsFilter.h"
#include "model/CJBSSealedObject.h"
#include "model/CJBSTransit.h"

namespace {

/// The catalogue word that starts the names of one class family ("KF B", "KF S W").
const QString shortFamilyPrefix = QStringLiteral("KF");

/// Opens a `Set` on `storage` with `open` and, when it opened, returns `read` of it;
/// otherwise the missing value of `read`'s result. The null `id` answers without opening.
template <typename Set, typename Open, typename Read>
auto lookup(CDRNStorage* storage, const CDatabaseId& id, Open open, Read read)
{
    using Result = decltype(read(std::declval<Set&>()));
    // Result{} value-initialises, so this one line yields "" for a QString, the null id for a
    // CDatabaseId, 0 for a number and false for a bool.
    if (!id.IsValid())
        return Result{};
    // The set lives only until this function returns. The lambdas passed as read have no declared
    // return type, so they return by value and nothing handed out refers to the closed set.
    Set set(storage);
    // The opening method is called without arguments. Methods whose set needs a language or a
    // query text to open therefore do the same steps by hand, as GetMaterialName and GetStripName
    // do.
    if (!(set.*open)())
        return Result{};
    return read(set);
}

// The blank is part of the test, so only whole-word matches are cut: with shortForm "KF B" becomes
// "KF", while a name such as "KFX" is returned unchanged. An empty name also comes back unchanged,
// which lets callers pass a failed lookup straight in.
QString shortened(const QString& className, bool shortForm)
{
    if (shortForm && className.startsWith(shortFamilyPrefix + QLatin1Char(' ')))
        return shortFamilyPrefix;
    return className;
}

/// The `idColumn` of the first row of `table` matching `filter`, on a snapshot of its own.
CDatabaseId findIdInTable(CDRNStorage* storage, const QString& table, const QString& filter, const QString& idColumn)
{
    // The plain recordset class is enough here, because the id is read by column name and no
    // catalogue-specific method is needed.
    CMFCDaoRecordset set(storage);
    // The table name is joined into the query text as it stands; the callers in this file pass
    // literals.
    if (!set.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("select * from ") + table))
        return CDatabaseId();
    // The query has no "order by", so when several rows match, which one counts as first depends
    // on the order the database delivers them.
    return CatalogueRow::FindFirst(set, filter) ? CatalogueRow::Id(set, idColumn) : CDatabaseId();
}

// Works for the reference tables that keep their text in a column called Name; the id column
// differs from table to table and has to be given.
CDatabaseId findIdByName(CDRNStorage* storage, const QString& table, const QString& name, const QString& idColumn)
{
    QString filter;
    FormatSql(filter, QStringLiteral("Name = {*}"), name);
    return findIdInTable(storage, table, filter, idColumn);
}

/// A combination of `main` with exactly `secondary`, or with none when it is not valid.
CDatabaseId findCombination(CDRNStorage* storage, const QString& table, const QString& kind,
                            const CDatabaseId& main, const CDatabaseId& secondary)
{
    // The kind builds the column names: "Class" gives MainClassId, SecondaryClassId and the result
    // column ClassCombinationId, "Sleeve" the matching sleeve columns. The table columns must keep
    // this naming pattern. The arg call fills %1 first, and FormatSql then fills the {*} places
    // with the ids in order.
    QString filter;
    // A missing secondary item is stored as Null, and in SQL a comparison with Null is never true.
    // It needs the IsNull test of the other branch; "= {*}" would find no row for it.
    if (secondary.IsValid())
        FormatSql(filter, QStringLiteral("Main%1Id = {*} and Secondary%1Id = {*}").arg(kind), main, secondary);
    else
        FormatSql(filter, QStringLiteral("Main%1Id = {*} and IsNull(Secondary%1Id)").arg(kind), main);
    return findIdInTable(storage, table, filter, kind + QStringLiteral("CombinationId"));
}

/// A name with " Ex" appended when `ex`; an empty name stays empty.
QString withEx(const QString& name, bool ex)
{
    // The empty check keeps a failed lookup recognisable: callers can go on testing the name for
    // emptiness whatever the ex flag is.
    return ex && !name.isEmpty() ? name + QStringLiteral(" Ex") : name;
}

/// The secondary item of a combination row found by `find`, on a snapshot of `table`.
template <typename Set, typename Find, typename Read>
CDatabaseId secondaryOfCombination(CDRNStorage* storage, const CDatabaseId& mainId, const CDatabaseId& combinationId,
                                   const QString& table, Find find, Read read)
{
    // The main id only decides whether the question makes sense. The row is found by the
    // combination id alone and is not compared with the main id.
    if (!mainId.IsValid() || !combinationId.IsValid())
        return CDatabaseId();
    Set set(storage);
    if (!set.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("select * from ") + table))
        return CDatabaseId();
    // The find call must come first, since read takes no id and so works on the row that find has
    // made current.
    return (set.*find)(combinationId) ? (set.*read)() : CDatabaseId();
}

/// A module display name's ending, cut off when present.
bool cutEnding(QString& text, const QString& ending)
{
    if (!text.endsWith(ending))
        return false;
    text.chop(ending.size());
    return true;
}

} // namespace

// Nothing is opened here. Every later call builds its recordsets on this pointer, so the storage
// must outlive the dictionary.
CDRNDictionary::CDRNDictionary(CDRNStorage* storage) : m_storage(storage) {}

QString CDRNDictionary::GetClassName(const CDatabaseId& classId, bool shortForm)
{
    return shortened(lookup<CClasses>(m_storage, classId, &CClasses::OpenAll,
                                      [&](CClasses& set) { return set.GetName(classId, false); }),
                     shortForm);
}

// Shortening comes before the ending is added, so "KF B" with both flags set becomes "KF Ex". In
// the other order the prefix test would cut the " Ex" away again.
QString CDRNDictionary::GetFrameClassName(const CDatabaseId& frameId, bool shortForm, bool ex)
{
    const QString name = shortened(lookup<CAttributes>(m_storage, frameId, &CAttributes::OpenAll,
                                                       [&](CAttributes& set) { return set.GetName(frameId); }),
                                   shortForm);
    // An unknown frame stays unnamed rather than becoming " Ex".
    return withEx(name, ex);
}

QString CDRNDictionary::GetComprUnitName(const CDatabaseId& comprUnitId, bool ex)
{
    return withEx(lookup<CComprUnits>(m_storage, comprUnitId, &CComprUnits::OpenAll,
                                      [&](CComprUnits& set) { return set.GetName(comprUnitId); }),
                  ex);
}

QString CDRNDictionary::GetCoverPlateName(const CDatabaseId& coverPlateId)
{
    return lookup<CCoverPlates>(m_storage, coverPlateId, &CCoverPlates::OpenAll,
                                [&](CCoverPlates& set) { return set.GetName(coverPlateId); });
}

// Opens the set by hand, because the language has to be given when the materials are opened and
// lookup has no way to pass it on.
QString CDRNDictionary::GetMaterialName(const CDatabaseId& materialId, long language)
{
    if (!materialId.IsValid())
        return QString();
    CMaterials materials(m_storage);
    if (!materials.OpenAll(language))
        return QString();
    return materials.GetMaterialName(materialId);
}

QString CDRNDictionary::GetMaterialNameInUiLanguage(const CDatabaseId& materialId)
{
    return GetMaterialName(materialId, GetUiLanguageId());
}

QString CDRNDictionary::GetDraftInfoName(const CDatabaseId& draftId)
{
    return lookup<CTechnicalInfo>(m_storage, draftId, &CTechnicalInfo::OpenAll,
                                  [&](CTechnicalInfo& set) { return set.GetDraftInfoName(draftId); });
}

QString CDRNDictionary::GetFrameType(const CDatabaseId& frameId)
{
    return lookup<CAttributes>(m_storage, frameId, &CAttributes::OpenAll,
                               [&](CAttributes& set) { return set.GetFrameType(frameId); });
}

QString CDRNDictionary::GetModuleDisplayName(const CDatabaseId& moduleId, bool ex)
{
    return lookup<CSealingModules>(m_storage, moduleId, &CSealingModules::OpenAll,
                                   [&](CSealingModules& set) { return set.GetDisplayName(moduleId, ex); });
}

// Both pictures come from the same row set; the flag only picks which value is read, and one
// picture does not stand in when the other is empty.
QString CDRNDictionary::GetModulePackPlanImages(const CDatabaseId& moduleId, bool ex)
{
    return lookup<CSealingModules>(m_storage, moduleId, &CSealingModules::OpenAll, [&](CSealingModules& set) {
        return ex ? set.GetPackPlnExImg(moduleId) : set.GetPackPlnImgSolid(moduleId);
    });
}

// Sleeve types and sleeves have separate ids. The methods taking a type id open the set with
// OpenAllTypes, those taking a sleeve id with OpenAll, and an id of one kind must not be passed to
// a method for the other. GetSleeveIdOfType leads from a type to its sleeve.
QString CDRNDictionary::GetSleeveTypeName(const CDatabaseId& typeId)
{
    return lookup<CSleeves>(m_storage, typeId, &CSleeves::OpenAllTypes,
                            [&](CSleeves& set) { return set.GetNameOfType(typeId); });
}

QString CDRNDictionary::GetSleeveTypeFullName(const CDatabaseId& typeId)
{
    return lookup<CSleeves>(m_storage, typeId, &CSleeves::OpenAllTypes,
                            [&](CSleeves& set) { return set.GetTypeFullName(typeId); });
}

QString CDRNDictionary::GetSleeveSpecification(const CDatabaseId& typeId)
{
    return lookup<CSleeves>(m_storage, typeId, &CSleeves::OpenAllTypes,
                            [&](CSleeves& set) { return set.GetSpecification(typeId); });
}

QString CDRNDictionary::GetSleeveName(const CDatabaseId& sleeveId)
{
    return lookup<CSleeves>(m_storage, sleeveId, &CSleeves::OpenAll,
                            [&](CSleeves& set) { return set.GetSleeveNameById(sleeveId); });
}

QString CDRNDictionary::GetStandardConfigName(const CDatabaseId& configId)
{
    return lookup<CStandardCfgs>(m_storage, configId, &CStandardCfgs::OpenAll,
                                 [&](CStandardCfgs& set) { return set.GetConfigName(configId); });
}

// Opened by hand because the query text is an argument of Open; the null id is answered before any
// query runs, as in lookup.
QString CDRNDictionary::GetStripName(const CDatabaseId& stripId)
{
    if (!stripId.IsValid())
        return QString();
    CStrips strips(m_storage);
    if (!strips.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("select * from Strips order by StripId")))
        return QString();
    return strips.FindByStripId(stripId) ? strips.GetName(CDatabaseId()) : QString();
}

CDatabaseId CDRNDictionary::GetClassIdOfFrame(const CDatabaseId& frameId)
{
    return lookup<CClasses>(m_storage, frameId, &CClasses::OpenFramesClasses,
                            [&](CClasses& set) { return set.GetClassIdByFrameId(frameId); });
}

CDatabaseId CDRNDictionary::GetParentModuleId(const CDatabaseId& moduleId)
{
    return lookup<CSealingModules>(m_storage, moduleId, &CSealingModules::OpenAll,
                                   [&](CSealingModules& set) { return set.GetParentModuleId(moduleId); });
}

CDatabaseId CDRNDictionary::GetSleeveIdOfType(const CDatabaseId& typeId)
{
    return lookup<CSleeves>(m_storage, typeId, &CSleeves::OpenAllTypes,
                            [&](CSleeves& set) { return set.GetSleeveIdOfType(typeId); });
}

long CDRNDictionary::GetClassSealingModulesType(const CDatabaseId& classId)
{
    return lookup<CClasses>(m_storage, classId, &CClasses::OpenAll,
                            [&](CClasses& set) { return set.GetSealingModulesType(classId); });
}

long CDRNDictionary::GetFrameSealingModulesType(const CDatabaseId& frameId)
{
    return lookup<CAttributes>(m_storage, frameId, &CAttributes::OpenAll,
                               [&](CAttributes& set) { return set.GetSealingModulesType(frameId); });
}

double CDRNDictionary::GetStandardConfigWeight(const CDatabaseId& configId)
{
    return lookup<CStandardCfgs>(m_storage, configId, &CStandardCfgs::OpenAll,
                                 [&](CStandardCfgs& set) { return set.GetWeight(configId); });
}

bool CDRNDictionary::HasApertureDiam(const CDatabaseId& draftId)
{
    return lookup<CTechnicalInfo>(m_storage, draftId, &CTechnicalInfo::OpenAll,
                                  [&](CTechnicalInfo& set) { return set.HasApertureDiam(draftId); });
}

// The lambda holds references to the caller's x and y. When the id is null or the set does not
// open, the lambda never runs, so both keep the values they had, and the false result is the sign
// not to use them.
bool CDRNDictionary::GetModuleExternalXY(double& x, double& y, const CDatabaseId& moduleId)
{
    return lookup<CSealingModules>(m_storage, moduleId, &CSealingModules::OpenAll,
                                   [&](CSealingModules& set) { return set.GetExternalXY(x, y, moduleId); });
}

// Cable and pipe categories sit in two tables that share the id column name CategoryId. An id on
// its own does not say which table it came from, so the caller has to keep the cable flag with it.
CDatabaseId CDRNDictionary::FindCategoryId(const QString& name, bool cable)
{
    return findIdByName(m_storage, cable ? QStringLiteral("CategoriesCables") : QStringLiteral("CategoriesPipes"), name,
                        QStringLiteral("CategoryId"));
}

// For a cable, name and veins must both match, so marks with the same name and different veins are
// different entries. For a pipe the veins argument is ignored, and both the table and the id
// column are other ones.
CDatabaseId CDRNDictionary::FindMarkId(const QString& name, const QString& veins, bool cable)
{
    if (!cable)
        return findIdByName(m_storage, QStringLiteral("MarksPipes"), name, QStringLiteral("MarkPipeId"));
    QString filter;
    FormatSql(filter, QStringLiteral("Name = {*} and Veins = {*}"), name, veins);
    return findIdInTable(m_storage, QStringLiteral("MarksCables"), filter, QStringLiteral("MarkCableId"));
}

CDatabaseId CDRNDictionary::FindCableTypeId(const QString& name)
{
    return findIdByName(m_storage, QStringLiteral("CablesTypes"), name, QStringLiteral("CableTypeId"));
}

CDatabaseId CDRNDictionary::FindStripId(const QString& name)
{
    return findIdByName(m_storage, QStringLiteral("Strips"), name, QStringLiteral("StripId"));
}

CDatabaseId CDRNDictionary::FindCoverPlateId(const QString& name)
{
    CCoverPlates plates(m_storage);
    if (!plates.OpenAll())
        return CDatabaseId();
    return plates.GetCoverPlateIdByName(name);
}

CDatabaseId CDRNDictionary::FindClassIdByName(const QString& className)
{
    CClasses classes(m_storage);
    classes.OpenAll();
    return classes.GetClassIdByName(className);
}

CDatabaseId CDRNDictionary::FindSleeveIdByName(const QString& sleeveName)
{
    CSleeves sleeves(m_storage);
    sleeves.OpenAll();
    return sleeves.GetSleeveIdByName(sleeveName);
}

// Only the frame is required. The material id may be null and is passed on as it is, so the check
// must not be widened to it.
CDatabaseId CDRNDictionary::FindDraftIdByName(const CDatabaseId& frameId, const CDatabaseId& materialId,
                                              const QString& draftName)
{
    if (!frameId.IsValid())
        return CDatabaseId();
    CTechnicalInfo drafts(m_storage);
    if (!drafts.OpenForFrame(frameId, materialId, CDatabaseId()))
        return CDatabaseId();
    return drafts.GetDraftInfoIdByName(draftName);
}

// Both parts are needed to tell a frame, since one class name can go with several frame types. An
// empty part ends the search before the set is opened.
CDatabaseId CDRNDictionary::FindFrameId(const QString& className, const QString& frameType)
{
    if (className.isEmpty() || frameType.isEmpty())
        return CDatabaseId();
    CClasses frames(m_storage);
    if (!frames.OpenFrameTypes())
        return CDatabaseId();
    return frames.GetFrameIdByNameAndType(className, frameType);
}

// The search is limited to types opened for this class and draft with the given emc and ex flags,
// so the same sleeve name can give another type id, or none, for another class.
CDatabaseId CDRNDictionary::FindSleeveTypeIdForClass(const QString& sleeveName, const CDatabaseId& classId,
                                                     const CDatabaseId& draftId, bool emc, bool ex)
{
    if (sleeveName.isEmpty() || !classId.IsValid() || !draftId.IsValid())
        return CDatabaseId();
    CSleeves types(m_storage);
    types.OpenForClass(classId, draftId, CDatabaseId(), emc, ex);
    return types.GetTypeIdByName(sleeveName);
}

CDatabaseId CDRNDictionary::FindStandardConfigIdForTransit(const QString& configName, const CJBSTransit& transit)
{
    if (configName.isEmpty())
        return CDatabaseId();
    CDRNStandardCfgs configs(m_storage);
    if (!configs.OpenForTransit(&transit))
        return CDatabaseId();
    return configs.FindConfigIdByName(configName);
}

// The flags choose which columns of ProjectCables are searched, and the first hit ends the search.
// With all three flags false the answer is false. A query that does not open also gives false, so
// false does not prove that the entry is unused.
bool CDRNDictionary::IsReferenceInUse(const CDatabaseId& id, bool category, bool mark, bool cableType, bool cable)
{
    CMFCDaoRecordset cables(m_storage);
    if (!cables.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from ProjectCables")))
        return false;
    // One open recordset serves up to three searches, each with its own filter for the same id.
    auto refers = [&](const QString& column) {
        QString filter;
        FormatSql(filter, column + QStringLiteral(" = {*}"), id);
        return CatalogueRow::FindFirst(cables, filter);
    };
    // The project table has separate columns for cable and pipe references, so the cable flag must
    // match the table the id came from: a pipe category id searched in CategoryCableId could hit
    // an unrelated cable category with the same number.
    if (category && refers(cable ? QStringLiteral("CategoryCableId") : QStringLiteral("CategoryPipeId")))
        return true;
    if (mark && refers(cable ? QStringLiteral("MarkCableId") : QStringLiteral("MarkPipeId")))
        return true;
    // Cable types have a single column, so the cable flag plays no part here.
    return cableType && refers(QStringLiteral("CableTypeId"));
}

CDatabaseId CDRNDictionary::FindClassCombinationId(const CDatabaseId& mainClassId,
                                                   const CDatabaseId& secondaryClassId)
{
    return findCombination(m_storage, QStringLiteral("ClassCombinations"), QStringLiteral("Class"), mainClassId,
                           secondaryClassId);
}

CDatabaseId CDRNDictionary::FindSleeveCombinationId(const CDatabaseId& mainSleeveId,
                                                    const CDatabaseId& secondarySleeveId)
{
    return findCombination(m_storage, QStringLiteral("SleeveCombinations"), QStringLiteral("Sleeve"), mainSleeveId,
                           secondarySleeveId);
}

CDatabaseId CDRNDictionary::GetSecondaryClassId(const CDatabaseId& mainClassId, const CDatabaseId& classCombinationId)
{
    return secondaryOfCombination<CInstallClassesCombinations>(
        m_storage, mainClassId, classCombinationId, QStringLiteral("ClassCombinations"),
        &CInstallClassesCombinations::FindByClassCombinationId, &CInstallClassesCombinations::GetSecondaryClassId);
}

CDatabaseId CDRNDictionary::GetSecondarySleeveId(const CDatabaseId& mainSleeveId,
                                                 const CDatabaseId& sleeveCombinationId)
{
    return secondaryOfCombination<CInstallSleevesCombinations>(
        m_storage, mainSleeveId, sleeveCombinationId, QStringLiteral("SleeveCombinations"),
        &CInstallSleevesCombinations::FindBySleeveCombinationId, &CInstallSleevesCombinations::GetSecondarySleeveId);
}

// Endings are taken off from right to left, so the order of the cuts is the reverse of their order
// in the name. "M ES B woc" loses " woc", then " B", then " ES", which leaves "M" with woc true
// and emcType 4. " Ex" is not among the endings: "M B woc Ex" comes back whole, with woc false and
// emcType 1.
QString CDRNDictionary::ParseModuleDisplayName(const QString& displayName, bool& woc, long& emcType)
{
    QString name = displayName;
    woc = cutEnding(name, QStringLiteral(" woc"));
    // This has to be cut before the EMC endings are tested, because it follows them in the name.
    // In "M B ES" it is not at the end, so b stays false and the result is "M B" with type 2.
    const bool b = cutEnding(name, QStringLiteral(" B"));
    // The " B" does not shift the type by a fixed amount: ES goes from 2 to 4, PE from 3 to 5, BG
    // from 6 to 7, and a name without an EMC ending from 1 to 0. That is why each pair is spelled
    // out.
    if (cutEnding(name, QStringLiteral(" ES")))
        emcType = b ? 4 : 2;
    else if (cutEnding(name, QStringLiteral(" PE")))
        emcType = b ? 5 : 3;
    else if (cutEnding(name, QStringLiteral(" BG")))
        emcType = b ? 7 : 6;
    else
        emcType = b ? 0 : 1;
    return name;
}

// The reverse of GetModuleDisplayName: the name is split first, and the module must then match in
// all three parts, so modules sharing a base name are told apart by woc and emcType.
CDatabaseId CDRNDictionary::FindModuleIdByDisplayName(const QString& displayName, bool& noCablePlaces)
{
    bool woc = false;
    long emcType = 0;
    const QString name = ParseModuleDisplayName(displayName, woc, emcType);
    CSealingModules modules(m_storage);
    if (!modules.OpenAll())
        return CDatabaseId();
    const CDatabaseId moduleId = modules.GetModuleIdByName(name, woc, emcType);
    noCablePlaces = modules.GetCablesPlacesNum(moduleId) == 0;
    return moduleId;
}

QString CDRNDictionary::GetSealedObjectName(const CJBSSealedObject& object, bool ex)
{
    const CDatabaseId componentId = object.GetComponentId();
    // The kind decides which table the component id belongs to, so the id must not be looked up
    // before the kind is known. Kinds other than 0 and 2 are treated as compression units. Cover
    // plates have no Ex form of the name, so ex is ignored for them.
    switch (object.GetKind()) {
    case 0:
        return GetModuleDisplayName(componentId, ex);
    case 2:
        return GetCoverPlateName(componentId);
    default:
        return GetComprUnitName(componentId, ex);
    }
}

CDatabaseId CDRNDictionary::GetModuleForSpecification(const CDatabaseId& moduleId, long count, QString& name,
                                                      long& specificationCount, bool ex)
{
    // Both outputs are reset before the first possible return, so values from an earlier call
    // cannot survive a null id or a set that does not open.
    name.clear();
    specificationCount = 0;
    if (!moduleId.IsValid())
        return CDatabaseId();
    CSealingModules modules(m_storage);
    if (!modules.OpenAll())
        return CDatabaseId();
    const CDatabaseId parentId = modules.GetParentModuleId(moduleId);
    if (parentId.IsValid()) {
        // The count is asked with the id of the module itself, because the conversion depends on
        // which child is being counted; the name is then that of the parent.
        specificationCount = modules.GetParentModulesCount(moduleId, count);
        name = modules.GetDisplayName(parentId, ex);
        return parentId;
    }
    specificationCount = count;
    name = modules.GetDisplayName(moduleId, ex);
    // The id is null on this path, the same result as for an early return. A caller that gets the
    // null id has to look at name to tell a module without a parent from a failed question.
    return parentId;
}

bool CDRNDictionary::IsClassInFilter(const CDatabaseId& classId, const CJBSProductsFilter& filter, long cableCount,
                                     bool plasticOnlyClasses)
{
    if (!classId.IsValid())
        return false;
    CClasses classes(m_storage);
    CDRNCustomCfgs query(m_storage);
    // The permission has to be set before OpenClasses, which runs the query and fills the classes
    // set.
    query.AllowPlasticOnlyClasses(plasticOnlyClasses);
    query.OpenClasses(filter, cableCount, classes);
    // The query reports nothing back that is used here, so the test for a current row comes first
    // and keeps the search from running on an empty set.
    return CatalogueRow::HasCurrentRow(classes) && classes.FindByClassId(classId);
}

bool CDRNDictionary::IsFrameInFilter(const CDatabaseId& classId, const CDatabaseId& frameId,
                                     const CJBSProductsFilter& filter, long cableCount, bool plasticOnlyClasses)
{
    // The frame is tested before the class, so a null frame id turns the question into one about
    // the class, and a null class id is then refused there.
    if (!frameId.IsValid())
        return IsClassInFilter(classId, filter, cableCount, plasticOnlyClasses);
    if (!classId.IsValid())
        return false;
    CClasses frames(m_storage);
    CDRNCustomCfgs query(m_storage);
    query.AllowPlasticOnlyClasses(plasticOnlyClasses);
    query.OpenFrameClasses(filter, cableCount, frames);
    return CatalogueRow::HasCurrentRow(frames) && frames.FindByClassId(classId) &&
           CatalogueRow::Find(frames, QStringLiteral("FrameId"), frameId);
}

// The filter is a new one with a single property switched on by the setter passed in. The cable
// count is 0 and plasticOnlyClasses keeps its default of false, so the answer depends on the class
// and that one property, not on a transit's own filter.
bool CDRNDictionary::isClassInDefaultFilterWith(const CDatabaseId& classId, void (CJBSProductsFilter::*set)(bool))
{
    CJBSProductsFilter filter;
    (filter.*set)(true);
    return IsClassInFilter(classId, filter, 0);
}

bool CDRNDictionary::IsClassEMC(const CDatabaseId& classId)
{
    return isClassInDefaultFilterWith(classId, &CJBSProductsFilter::SetEmc);
}

bool CDRNDictionary::IsClassEx(const CDatabaseId& classId)
{
    return isClassInDefaultFilterWith(classId, &CJBSProductsFilter::SetEx);
}

bool CDRNDictionary::IsClassFireResistant(const CDatabaseId& classId)
{
    return isClassInDefaultFilterWith(classId, &CJBSProductsFilter::SetFireResistant);
}

bool CDRNDictionary::HasMaterialArticle(const CJBSTransit& transit)
{
    const CDatabaseId frameId = transit.GetSealedFrame().GetFrameId();
    const CDatabaseId materialId = transit.GetSealedFrame().GetMaterialId();
    if (!frameId.IsValid() || !materialId.IsValid())
        return false;
    CMaterials materials(m_storage);
    CDRNCustomCfgs query(m_storage);
    query.OpenFrameMaterials(frameId, transit.GetUIConfig().GetProductsFilter().IsEmc(), materials);
    // Being offered for the frame comes before having an article: a material outside the frame's
    // list is refused without opening the articles at all.
    if (!CatalogueRow::HasCurrentRow(materials) || !materials.FindByMaterialId(materialId))
        return false;
    CJBSArticle article;
    CArticles articles(m_storage);
    articles.OpenAll();
    // Asks for the frame's own draft with no second material and no part, even when the transit
    // has a sleeve. The answer can therefore differ from what GetTransitArticle finds, since that
    // passes the sleeve's material as a further key.
    GetFrameArticle(transit, false, article, materialId, CDatabaseId(), CDatabaseId(), articles);
    return !article.IsArticleEmpty();
}

void CDRNDictionary::GetTransitArticle(const CJBSTransit& transit, bool sleeveFirst, CJBSArticle& article,
                                       const CDatabaseId& partId)
{
    CArticles articles(m_storage);
    articles.OpenAll();
    GetTransitArticle(transit, sleeveFirst, article, partId, articles);
}

void CDRNDictionary::GetTransitArticle(const CJBSTransit& transit, bool sleeveFirst, CJBSArticle& article,
                                       const CDatabaseId& partId, CArticles& articles)
{
    const CJBSSealedSleeve* sleeve = transit.GetSleeveIfDefined();
    const CDatabaseId frameMaterialId = transit.GetSealedFrame().GetMaterialId();
    // Both conditions count: without a sleeve the flag has no effect and the call below is used.
    // GetFrameArticle applies the same test when it picks the draft, so draft and first material
    // come from the same part. Change the two tests together.
    if (sleeveFirst && sleeve) {
        GetFrameArticle(transit, sleeveFirst, article, sleeve->GetMaterialId(), frameMaterialId, partId, articles);
        return;
    }
    GetFrameArticle(transit, sleeveFirst, article, frameMaterialId, sleeve ? sleeve->GetMaterialId() : CDatabaseId(),
                    partId, articles);
}

void CDRNDictionary::GetFrameArticle(const CJBSTransit& transit, bool sleeveFirst, CJBSArticle& article,
                                     const CDatabaseId& materialId, const CDatabaseId& secondMaterialId,
                                     const CDatabaseId& partId, CArticles& articles)
{
    const CDatabaseId installationTypeId = transit.GetInstallation().GetMainInstallationTypeId();
    // The frame id stays a key even when the draft is the sleeve's, so a sleeve article is
    // searched in connection with the frame it is used with.
    const CDatabaseId frameId = transit.GetSealedFrame().GetFrameId();
    const CJBSSealedSleeve* sleeve = transit.GetSleeveIfDefined();
    const CDatabaseId draftId =
        sleeveFirst && sleeve ? sleeve->GetDraftId() : transit.GetSealedFrame().GetDraftInfoId();
    const CJBSProductsFilter& filter = transit.GetUIConfig().GetProductsFilter();
    const long language = transit.GetUIConfig().GetLanguageFlag();
    auto find = [&](bool localNumbering) {
        articles.FindArticle(draftId, materialId, filter.IsEx(), localNumbering, language, article, partId, frameId,
                             secondMaterialId, installationTypeId, QString());
    };
    // With local products preferred, the first search uses the local numbering, and the second
    // runs only if that left the article empty. Without the preference there is just the main
    // search.
    if (filter.IsLocalProductPreferred())
        find(true);
    // The test reads the caller's article, so callers should pass an empty one: an article that
    // arrives filled, without the local preference, is left as it is and no search is made.
    if (article.IsArticleEmpty())
        find(false);
}
