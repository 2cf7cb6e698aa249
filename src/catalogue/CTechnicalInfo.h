#ifndef KVX_CATALOGUE_CTECHNICALINFO_H
#define KVX_CATALOGUE_CTECHNICALINFO_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

#include <QString>

/// Frame drafts with their frame, class, compression unit, cover plate and materials. The
/// draft getters take the draft id last: a valid id is searched with FindByDraftInfoId, the
/// null id reads the current row. "With the compression unit" sizes include the unit's
/// height; the others leave it out.
class CTechnicalInfo : public CMFCDaoRecordset {
public:
    explicit CTechnicalInfo(CMFCDaoDatabase* database);

    /// Every draft, by id.
    bool OpenAll();
    /// The drafts of the frames of class `classId` (only frame `frameId` when valid; only
    /// active frames whose packing range holds `cableDiameter` when it is above 1e-6): fewest
    /// openings first, then the smallest outer area, then by draft and frame id. False,
    /// keeping the previous query, for a class id that is not valid.
    bool OpenForClass(const CDatabaseId& classId, const CDatabaseId& frameId, double cableDiameter);
    /// The drafts of frame `frameId` (only `draftId` when valid), one row per draft and
    /// material (only `materialId` when valid) with that material's weight, by draft id.
    bool OpenForFrame(const CDatabaseId& frameId, const CDatabaseId& materialId, const CDatabaseId& draftId);

    bool FindByDraftInfoId(const CDatabaseId& draftId);

    bool GetApertureNumXY(long& x, long& y, const CDatabaseId& draftId);
    bool GetApertureXY(double& x, double& y, const CDatabaseId& draftId);
    bool GetApertureDiamMinMax(double& min, double& max, const CDatabaseId& draftId);
    bool GetExternalDiamMinMax(double& min, double& max, const CDatabaseId& draftId);
    /// The compression unit's outer size with `withComprUnit`, otherwise the draft's.
    bool GetExternalXY(double& x, double& y, bool withComprUnit, const CDatabaseId& draftId);
    bool GetInterSectionXY(double& x, double& y, const CDatabaseId& draftId);
    /// The packing area of the whole draft: opening counts times the opening's packing size.
    bool GetTotalPackingXY(double& x, double& y, const CDatabaseId& draftId);
    /// The packing size of one opening; without the unit a frame without a compression unit
    /// keeps its whole height.
    bool GetPackingXY(double& x, double& y, bool withComprUnit, const CDatabaseId& draftId);
    bool GetPackingSpaceXY(double& x, double& y, bool withComprUnit, const CDatabaseId& draftId);
    /// The packing size shown to the user: the width rounded down to a whole number; a value
    /// not read leaves the caller's. True when both are non-zero.
    bool GetDisplayPackingXY(double& x, double& y, bool withComprUnit, const CDatabaseId& draftId);
    bool GetCoverPlateExternalXY(double& x, double& y, const CDatabaseId& draftId);
    bool GetFrameOpenings(long& count, const CDatabaseId& draftId);
    long GetComprUnitType(const CDatabaseId& draftId);
    long GetSealingModulesType(const CDatabaseId& draftId);
    int GetIsStayplateSupport(const CDatabaseId& draftId);
    /// The draft's weight in the row's material.
    double GetWeight(const CDatabaseId& draftId);
    double GetComprUnitWeight(const CDatabaseId& draftId);
    QString GetDraftInfoName(const CDatabaseId& draftId);
    /// The drawing template of the draft.
    QString GetDxfPath(const CDatabaseId& draftId);
    QString GetComprUnitPackPlnImg(const CDatabaseId& draftId);
    QString GetSpComprUnitPackPlnImg(const CDatabaseId& draftId);
    QString GetCoverPlatePackPlnImg(const CDatabaseId& draftId);
    CDatabaseId GetComprUnitId(const CDatabaseId& draftId);
    CDatabaseId GetSpecialComprUnitId(const CDatabaseId& draftId);
    CDatabaseId GetCoverPlateId(const CDatabaseId& draftId);
    bool HasCoverPlate(const CDatabaseId& draftId);
    /// True for round openings (ApertureDiamMin above 1e-5).
    bool HasApertureDiam(const CDatabaseId& draftId);

    CDatabaseId GetDraftInfoId() const;
    CDatabaseId GetFrameId() const;
    /// The packing area of the current draft without the compression units; 0 when a value
    /// is missing.
    double GetPackingAreaExclUnit() const;
    /// The outer perimeter of the current draft: 3.14 times the outer diameter for round
    /// openings, else twice the outer width plus height.
    double GetPerimeter() const;
    /// The first row named `name`; the null id when none.
    CDatabaseId GetDraftInfoIdByName(const QString& name);
    /// GetDraftInfoIdByName with the spreadsheet import's default draft name
    /// (CatalogueImportDefaults); open OpenForFrame on the default frame first.
    CDatabaseId GetDefaultImportDraftId();

private:
    bool locate(const CDatabaseId& draftId);
    bool pair(const QString& first, const QString& second, double& x, double& y, const CDatabaseId& draftId);
    /// The opening's height without the compression unit: PackingExclUnitY when the frame
    /// has a unit, else PackingY.
    QString heightExclUnitColumn() const;
};

#endif
