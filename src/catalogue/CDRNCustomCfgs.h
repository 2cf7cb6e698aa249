#ifndef KVX_CATALOGUE_CDRNCUSTOMCFGS_H
#define KVX_CATALOGUE_CDRNCUSTOMCFGS_H

#include "catalogue/CDRNFrames.h"

class CJBSTransit;

/// The classes and frames of the catalogue that a product filter allows. The settings of
/// the object persist between queries: active classes only (fixed at construction), whether
/// the classes for plastic pipes only are listed (not at construction), the diameter of a
/// transit's single cable and a lower and an upper packing-diameter bound; a diameter or
/// bound asks a condition only above 1e-5.
///
/// Frames.EMCType is a bit set of the frame's EMC variants (1 plain, 2 EMC at any level but
/// 3 to 7, 4 to 64 the levels 3 to 7); 0 counts as plain, and as EMC only when a draft of
/// the frame has an EMC material. Frames.ExType 2 is an Ex frame; 0 counts as Ex only when a
/// draft of the frame has an Ex material.
class CDRNCustomCfgs : public CDRNFrames {
public:
    explicit CDRNCustomCfgs(CDRNStorage* storage);

    /// ClassId, Name and SealingModulesType of the classes (active; for plastic pipes only
    /// where allowed) with a frame that passes the filter's Ex, EMC and fire-resistance wishes
    /// and the packing bounds and takes `cableCount` cables; by name.
    bool OpenClasses(const CJBSProductsFilter& filter, long cableCount, CMFCDaoRecordset& rs) override;
    /// Name and ClassId of the classes that pass as in OpenClasses; with one cable its
    /// diameter must lie in a frame's packing range. When the filter names materials, wall
    /// types or installation types, only classes that offer one of each are listed.
    void OpenClassNames(const CJBSProductsFilter& filter, long cableCount, CMFCDaoRecordset& rs) override;
    /// Name and ClassId (and, unless `namesOnly`, MaterialId, WallTypeId and
    /// InstallationTypeId: one row per combination the catalogue offers) of the classes with
    /// sleeve, installation and wall-type rows that pass the filter's wishes, class (unless
    /// `namesOnly`), sleeve and id lists; no diameter, bound or cable-count condition.
    void OpenClassCriteria(const CJBSProductsFilter& filter, CMFCDaoRecordset& rs, bool namesOnly,
                           bool allowPlasticOnly) override;
    /// The frames of class `classId` that pass the filter's Ex and EMC wishes (and, with
    /// `useCableDiameter`, whose packing range holds the cable diameter), inactive frames
    /// included; by frame id.
    bool OpenFramesOfClass(const CDatabaseId& classId, const CJBSProductsFilter& filter, bool useCableDiameter,
                           CMFCDaoRecordset& rs) override;
    /// A negative diameter is stored as -1.0.
    void SetCableDiameter(double diameter) override;
    void SetPackingDiamMin(double bound) override;
    void SetPackingDiamMax(double bound) override;
    void SetMaxCables(long count) override;
    /// Whether the class queries list the classes for plastic pipes only besides the others.
    void AllowPlasticOnlyClasses(bool allowed);
    /// Takes the settings from the cables and pipes of `transit`: the packing bounds of their
    /// smallest and largest diameter, their number, the diameter of a single one, and the
    /// classes for plastic pipes only allowed exactly when it routes plastic pipes alone or
    /// nothing yet (TransitFrameRule refuses an empty transit nothing). Returns
    /// the cable count its class list asks for: -1 for a single pipe that is not plastic,
    /// which every class is offered to, else the number of items.
    long TakeCablesOf(const CJBSTransit& transit);
    /// The frames of OpenFramesOfClass that also have a draft, a material and a sleeve and
    /// installation row of their class, restricted to each of `sleeveId`, `materialId` and
    /// `installationTypeId` that is valid.
    virtual bool OpenFramesForFilter(const CDatabaseId& classId, const CDatabaseId& sleeveId,
                                     const CJBSProductsFilter& filter, bool useCableDiameter, CMFCDaoRecordset& rs,
                                     const CDatabaseId& materialId, const CDatabaseId& installationTypeId);

    /// FrameId, Name, ClassId and SideNum of each frame whose class passes as in
    /// OpenClasses; by class name and frame id.
    bool OpenFrameClasses(const CJBSProductsFilter& filter, long cableCount, CMFCDaoRecordset& rs);
    /// FrameId, ClassId and MaxCablesNo of the frames OpenFrameClasses lists for some number of
    /// cables: each takes as many as its MaxCablesNo (any number when it is Null).
    bool OpenFrameCableLimits(const CJBSProductsFilter& filter, CMFCDaoRecordset& rs);

    /// " and ..." asking for Ex frames when the filter asks for Ex; "" otherwise.
    static QString BuildExCondition(const CJBSProductsFilter& filter);
    /// " and ..." asking for frames in the filter's EMC bit (or of EMC type 0 with an EMC
    /// material) when the filter asks for EMC, and for plain frames (EMC type 0 or odd)
    /// otherwise.
    static QString BuildEmcCondition(CJBSProductsFilter filter);

private:
    QString activeCondition() const;
    QString plasticCondition() const;
    /// The Ex, EMC and fire-resistance conditions of the filter.
    static QString productConditions(const CJBSProductsFilter& filter);
    QString packingBoundConditions() const;
    QString cableDiameterCondition() const;
    static QString cableCountCondition(long cableCount);
    /// The conditions of classConditions but the cable count.
    QString classConditionsForAnyCount(const CJBSProductsFilter& filter) const;
    /// The conditions on the filter's material, wall-type and installation-type lists that
    /// are not empty.
    static QString idListConditions(const CJBSProductsFilter& filter);
    /// The class conditions of OpenClasses and OpenFrameClasses.
    QString classConditions(const CJBSProductsFilter& filter, long cableCount) const;

    bool m_activeOnly = true;
    bool m_plasticOnlyClassesAllowed = false;
    double m_cableDiameter = -1.0;
    double m_packingDiamMin = -1.0;
    double m_packingDiamMax = -1.0;
    // Kept as set; the queries take the cable count as an argument instead.
    [[maybe_unused]] double m_maxCables = 0.0;
};

#endif
