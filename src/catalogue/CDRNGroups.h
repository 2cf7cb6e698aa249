#ifndef KVX_CATALOGUE_CDRNGROUPS_H
#define KVX_CATALOGUE_CDRNGROUPS_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

/// The category and active-mark lists of the cable and pipe reference books. The object is
/// never opened itself: each query opens the recordset the caller passes, as a snapshot.
class CDRNGroups : public CMFCDaoRecordset {
public:
    explicit CDRNGroups(CMFCDaoDatabase* database);

    /// The cable (`cables`) or pipe categories, by name.
    void OpenCategories(bool cables, CMFCDaoRecordset& rs);
    /// The active marks of category `categoryId`, by name: MarkId, Name and, for cables,
    /// Veins. The null id lists the cable marks without category, and no pipe mark.
    bool OpenActiveMarks(const CDatabaseId& categoryId, bool cables, CMFCDaoRecordset& rs);
};

#endif
