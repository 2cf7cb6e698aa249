#ifndef KVX_CATALOGUE_CSLEEVES_H
#define KVX_CATALOGUE_CSLEEVES_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

#include <QString>

class CJBSProductsFilter;

/// Sleeves (`Sleeves`) and sleeve types (the saved queries `Sleeves_Configs` and
/// `Sleeves_Configs_EMC`, one row per type with its sleeve and draft). Getters "by type id" or
/// "by sleeve id" search a valid id first and read the current row for the null id; the
/// strict ones give the missing value for the null id.
class CSleeves : public CMFCDaoRecordset {
public:
    explicit CSleeves(CMFCDaoDatabase* database);

    /// Every sleeve (SleeveId, Name, ImgJpg...), by sleeve id.
    bool OpenAll();
    /// Every sleeve type, by type id.
    bool OpenAllTypes();
    /// The sleeve types allowed for class `classId`: with a valid `draftId` only those whose
    /// internal diameter lies within the draft's aperture range, with a valid `sleeveId` only
    /// that sleeve's, with `ex` only Ex sleeves, with `emc` from the EMC types. A link of the
    /// class that finds no type gives one row of Null type columns; a class without any link
    /// to a sleeve gives no row. Types come first by type id, the Null row last, so the first
    /// row is the type a new transit gets.
    bool OpenForClass(const CDatabaseId& classId, const CDatabaseId& draftId, const CDatabaseId& sleeveId, bool emc,
                      bool ex);
    /// The distinct sleeves (Name, SleeveId, UseWithEx, ImgJpg) allowed for class `classId`,
    /// under the same rules as OpenForClass, by sleeve id (the Null row last).
    bool OpenNamesForClass(const CDatabaseId& classId, bool emc, bool ex);
    /// The distinct sleeves (SleeveId, Name) the filter's class, wall types, installation
    /// types and Ex flag allow; an empty id list does not restrict. By sleeve id.
    bool OpenForFilter(const CJBSProductsFilter& filter);
    /// The `DraftMaterials` row (Weight) of one draft in one material.
    bool OpenDraftMaterialWeight(const CDatabaseId& draftId, const CDatabaseId& materialId);

    bool FindByTypeId(const CDatabaseId& typeId);
    bool FindBySleeveId(const CDatabaseId& sleeveId);

    CDatabaseId GetTypeId() const;
    CDatabaseId GetSleeveId() const;
    double GetWeight() const;

    CDatabaseId GetDraftInfoId(const CDatabaseId& typeId);
    /// ApertureDiamMin, then ApertureDiamMax; max is not written when min is not read.
    bool GetApertureDiamMinMax(const CDatabaseId& typeId, double& min, double& max);
    /// ExternalDiamMin, then ExternalDiamMax, as GetApertureDiamMinMax.
    bool GetExternalDiamMinMax(const CDatabaseId& typeId, double& min, double& max);
    /// The name of the type's sleeve.
    QString GetNameOfType(const CDatabaseId& typeId);
    QString GetTypeImgJpg(const CDatabaseId& typeId);
    /// "<sleeve name> <draft name>"; "" when the sleeve name is empty.
    QString GetTypeFullName(const CDatabaseId& typeId);
    /// Strict: the null id gives the null id.
    CDatabaseId GetSleeveIdOfType(const CDatabaseId& typeId);
    /// Strict: the kit name when the type's sleeve goes into a specification as a kit
    /// (SpecificationType 1), otherwise "".
    QString GetSpecification(const CDatabaseId& typeId);
    /// The type's drawing template.
    QString GetDxfPath(const CDatabaseId& typeId);
    /// The type's outer perimeter: ExternalDiamMax times 3.14; 0 when ExternalDiamMin or
    /// ExternalDiamMax is not read or the type is not found.
    double GetPerimeter(const CDatabaseId& typeId);

    QString GetSleeveName(const CDatabaseId& sleeveId);
    QString GetSleeveImgJpg(const CDatabaseId& sleeveId);
    /// Strict: the null id gives "".
    QString GetSleeveNameById(const CDatabaseId& sleeveId);

    /// The first row named `name`; the null id for an empty name, without searching.
    CDatabaseId GetSleeveIdByName(const QString& name);
    CDatabaseId GetTypeIdByName(const QString& name);
};

#endif
