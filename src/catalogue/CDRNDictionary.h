#ifndef KVX_CATALOGUE_CDRNDICTIONARY_H
#define KVX_CATALOGUE_CDRNDICTIONARY_H

#include "db/CDatabaseId.h"

#include <QString>

class CArticles;
class CDRNStorage;
class CJBSArticle;
class CJBSProductsFilter;
class CJBSSealedObject;
class CJBSTransit;

/// Single questions about the catalogue and the reference books: a name by record id, a
/// record id by name, one value of an item, whether a reference-book entry is in use,
/// whether a class or frame passes a products filter, the article of a transit's draft.
/// Every call opens its own recordset, reads one row and closes it; nothing is cached. A
/// missing answer (an id that is not valid, a query that does not open, no row, a value
/// not read) is "", the null id, 0, 0.0 or false.
class CDRNDictionary {
public:
    /// The dictionary asks `storage`, which it does not own.
    explicit CDRNDictionary(CDRNStorage* storage);
    virtual ~CDRNDictionary() = default;

    /// The class name; with `shortForm` a name of the short family ("KF" and a blank
    /// first) is the bare family prefix.
    QString GetClassName(const CDatabaseId& classId, bool shortForm);
    /// The class name of the frame, shortened as in GetClassName, " Ex" appended with `ex`;
    /// "" for a frame that is not found.
    QString GetFrameClassName(const CDatabaseId& frameId, bool shortForm, bool ex);
    /// The unit's name, " Ex" appended with `ex`; "" for a unit that is not found.
    QString GetComprUnitName(const CDatabaseId& comprUnitId, bool ex);
    QString GetCoverPlateName(const CDatabaseId& coverPlateId);
    QString GetDraftInfoName(const CDatabaseId& draftId);
    QString GetFrameType(const CDatabaseId& frameId);
    /// The material's Russian name for language 0, its English name otherwise.
    QString GetMaterialName(const CDatabaseId& materialId, long language);
    /// GetMaterialName in the UI language.
    QString GetMaterialNameInUiLanguage(const CDatabaseId& materialId);
    QString GetModuleDisplayName(const CDatabaseId& moduleId, bool ex);
    /// The module's pack-plan picture file: the Ex one with `ex`, otherwise the solid one.
    QString GetModulePackPlanImages(const CDatabaseId& moduleId, bool ex);
    QString GetSleeveTypeName(const CDatabaseId& typeId);
    QString GetSleeveTypeFullName(const CDatabaseId& typeId);
    /// The kit name of the sleeve type; "" unless its sleeve goes into a specification as a kit.
    QString GetSleeveSpecification(const CDatabaseId& typeId);
    QString GetSleeveName(const CDatabaseId& sleeveId);
    QString GetStandardConfigName(const CDatabaseId& configId);
    QString GetStripName(const CDatabaseId& stripId);
    CDatabaseId GetClassIdOfFrame(const CDatabaseId& frameId);
    CDatabaseId GetParentModuleId(const CDatabaseId& moduleId);
    CDatabaseId GetSleeveIdOfType(const CDatabaseId& typeId);
    long GetClassSealingModulesType(const CDatabaseId& classId);
    long GetFrameSealingModulesType(const CDatabaseId& frameId);
    double GetStandardConfigWeight(const CDatabaseId& configId);
    /// True when the draft has round openings.
    bool HasApertureDiam(const CDatabaseId& draftId);
    /// The module's outer size into `x` and `y`; false, with both unchanged, when the module
    /// is not found.
    bool GetModuleExternalXY(double& x, double& y, const CDatabaseId& moduleId);

    CDatabaseId FindCategoryId(const QString& name, bool cable);
    /// A cable mark by name and veins; a pipe mark by name alone.
    CDatabaseId FindMarkId(const QString& name, const QString& veins, bool cable);
    CDatabaseId FindCableTypeId(const QString& name);
    CDatabaseId FindStripId(const QString& name);
    CDatabaseId FindCoverPlateId(const QString& name);
    CDatabaseId FindClassIdByName(const QString& className);
    CDatabaseId FindSleeveIdByName(const QString& sleeveName);
    /// The draft named `draftName` among the drafts of the frame (of the material when valid).
    CDatabaseId FindDraftIdByName(const CDatabaseId& frameId, const CDatabaseId& materialId, const QString& draftName);
    CDatabaseId FindFrameId(const QString& className, const QString& frameType);
    /// The sleeve type of the sleeve named `sleeveName` among the types allowed for the class
    /// and draft (CSleeves::OpenForClass).
    CDatabaseId FindSleeveTypeIdForClass(const QString& sleeveName, const CDatabaseId& classId,
                                         const CDatabaseId& draftId, bool emc, bool ex);
    /// The configuration named `configName` among those of the transit.
    CDatabaseId FindStandardConfigIdForTransit(const QString& configName, const CJBSTransit& transit);

    /// True when a stored project cable refers to the entry: with `category` its cable or
    /// pipe category (by `cable`), with `mark` its cable or pipe mark, with `cableType` its
    /// cable type.
    bool IsReferenceInUse(const CDatabaseId& id, bool category, bool mark, bool cableType, bool cable);
    /// The combination of exactly this main and secondary class (a null secondary id: the
    /// combination without a secondary class).
    CDatabaseId FindClassCombinationId(const CDatabaseId& mainClassId, const CDatabaseId& secondaryClassId);
    CDatabaseId FindSleeveCombinationId(const CDatabaseId& mainSleeveId, const CDatabaseId& secondarySleeveId);
    /// The secondary class of the class combination; the null id when either id is not valid
    /// or the combination has none.
    CDatabaseId GetSecondaryClassId(const CDatabaseId& mainClassId, const CDatabaseId& classCombinationId);
    CDatabaseId GetSecondarySleeveId(const CDatabaseId& mainSleeveId, const CDatabaseId& sleeveCombinationId);

    /// Takes a module display name apart: the module name, whether it ends in " woc" and the
    /// EMC type its suffix stands for (1 without a suffix, 0 for a lone " B").
    QString ParseModuleDisplayName(const QString& displayName, bool& woc, long& emcType);
    /// The module that GetModuleDisplayName (without Ex) names so; `noCablePlaces` tells a
    /// filler module and is meaningful only for a valid result.
    CDatabaseId FindModuleIdByDisplayName(const QString& displayName, bool& noCablePlaces);
    /// The name of a placed module (its display name), cover plate or compression unit.
    QString GetSealedObjectName(const CJBSSealedObject& object, bool ex);
    /// The module the specification lists for `count` of `moduleId`: its parent with the
    /// parent count, or the module itself with `count`. Returns the parent's id (null
    /// without a parent); `name` and `specificationCount` are "" and 0 for an unknown module.
    CDatabaseId GetModuleForSpecification(const CDatabaseId& moduleId, long count, QString& name,
                                          long& specificationCount, bool ex);

    /// True when the class is among the classes that pass the filter with `cableCount` cables;
    /// a class for plastic pipes only passes only where `plasticOnlyClasses` allows them.
    bool IsClassInFilter(const CDatabaseId& classId, const CJBSProductsFilter& filter, long cableCount,
                         bool plasticOnlyClasses = false);
    /// True when the frame of the class passes the filter; with the null frame id as
    /// IsClassInFilter.
    bool IsFrameInFilter(const CDatabaseId& classId, const CDatabaseId& frameId, const CJBSProductsFilter& filter,
                         long cableCount, bool plasticOnlyClasses = false);
    /// Whether the class offers EMC protection, explosion protection or fire resistance at all.
    bool IsClassEMC(const CDatabaseId& classId);
    bool IsClassEx(const CDatabaseId& classId);
    bool IsClassFireResistant(const CDatabaseId& classId);
    /// True when the transit's frame is made in the transit's material (an EMC material when
    /// the filter asks EMC) and that material has an article for the frame's draft.
    bool HasMaterialArticle(const CJBSTransit& transit);
    /// Fills `article` for the transit's frame draft in the frame's material, the sleeve's
    /// material as second material; with `sleeveFirst` and a sleeve, for the sleeve's draft
    /// in the sleeve's material with the frame's material second.
    void GetTransitArticle(const CJBSTransit& transit, bool sleeveFirst, CJBSArticle& article,
                           const CDatabaseId& partId);
    /// The same, searching `articles`: a set opened with CArticles::OpenAll that the caller
    /// keeps for many lookups.
    void GetTransitArticle(const CJBSTransit& transit, bool sleeveFirst, CJBSArticle& article,
                           const CDatabaseId& partId, CArticles& articles);
    /// Fills `article` from `articles` (opened with CArticles::OpenAll) for the transit's
    /// draft (the sleeve's with `sleeveFirst` and a sleeve) in the given materials, with the
    /// transit's frame and installation type as further keys: the local number first when
    /// the filter prefers local products, then the main one.
    void GetFrameArticle(const CJBSTransit& transit, bool sleeveFirst, CJBSArticle& article,
                         const CDatabaseId& materialId, const CDatabaseId& secondMaterialId,
                         const CDatabaseId& partId, CArticles& articles);

private:
    bool isClassInDefaultFilterWith(const CDatabaseId& classId, void (CJBSProductsFilter::*set)(bool));

    CDRNStorage* m_storage;
};

#endif
