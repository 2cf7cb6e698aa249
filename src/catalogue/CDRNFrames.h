#ifndef KVX_CATALOGUE_CDRNFRAMES_H
#define KVX_CATALOGUE_CDRNFRAMES_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

#include <QString>

class CDRNStorage;
class CJBSProductsFilter;

/// The frame and material queries of a product filter. The object itself is never opened by
/// its queries: each query opens the recordset the caller passes (as a snapshot, closing it
/// first), so one object fills several recordsets in turn. A query that returns nothing
/// tells its outcome through the open state of that recordset.
class CDRNFrames : public CMFCDaoRecordset {
public:
    explicit CDRNFrames(CDRNStorage* storage);
    ~CDRNFrames() override;

    /// The storage the object was built on, for callers that build further recordsets.
    CDRNStorage* GetStorage() const { return m_storage; }

    /// The classes with a frame that passes `filter` and takes `cableCount` cables.
    virtual bool OpenClasses(const CJBSProductsFilter& filter, long cableCount, CMFCDaoRecordset& rs) = 0;
    /// The names and ids of the classes that pass `filter` for `cableCount` cables.
    virtual void OpenClassNames(const CJBSProductsFilter& filter, long cableCount, CMFCDaoRecordset& rs) = 0;
    /// The classes that pass `filter` with, unless `namesOnly`, each material, wall type and
    /// installation type the catalogue offers them.
    virtual void OpenClassCriteria(const CJBSProductsFilter& filter, CMFCDaoRecordset& rs, bool namesOnly,
                                   bool allowPlasticOnly) = 0;
    /// The frames of class `classId` that pass `filter`.
    virtual bool OpenFramesOfClass(const CDatabaseId& classId, const CJBSProductsFilter& filter,
                                   bool useCableDiameter, CMFCDaoRecordset& rs) = 0;
    /// One frame with its class's sealing-module type; empty when the frame's class is no
    /// main class of a class combination.
    virtual bool OpenFrame(const CDatabaseId& frameId, CMFCDaoRecordset& rs);
    /// The materials of one draft (only EMC materials when `emcOnly`): MaterialId, IsEMC,
    /// IsEx and MaterialName, the name in the user-interface language; by material id.
    virtual void OpenDraftMaterials(const CDatabaseId& draftId, bool emcOnly, CMFCDaoRecordset& rs);
    /// Each material of any draft of frame `frameId` once, with the columns of
    /// OpenDraftMaterials; by material id.
    virtual void OpenFrameMaterials(const CDatabaseId& frameId, bool emcOnly, CMFCDaoRecordset& rs);
    virtual void SetCableDiameter(double diameter) = 0;
    /// The bound and count setters do nothing here.
    virtual void SetPackingDiamMin(double bound);
    virtual void SetPackingDiamMax(double bound);
    virtual void SetMaxCables(long count);

private:
    /// The head of OpenFrameMaterials, up to its frame condition.
    static QString BuildFramesMaterialsQuery(bool emcOnly);

    CDRNStorage* m_storage;
};

#endif
