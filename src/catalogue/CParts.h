#ifndef KVX_CATALOGUE_CPARTS_H
#define KVX_CATALOGUE_CPARTS_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

/// The parts a frame draft takes (`Parts` joined with `FramesParts`), with their amounts.
class CParts : public CMFCDaoRecordset {
public:
    explicit CParts(CMFCDaoDatabase* database);

    /// The draft's parts list: PartId, PartName, Amount. Callers test afterwards whether the
    /// set is open and not at its end.
    void OpenForDraft(const CDatabaseId& draftId);

    bool FindByPartId(const CDatabaseId& partId);

    CDatabaseId GetPartId() const;
    /// The amount of the first row of `partId`; -1 for a part the draft does not take, the
    /// null id or an amount not read. Leaves the set on that row.
    long GetAmount(const CDatabaseId& partId);
};

#endif
