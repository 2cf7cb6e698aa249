#ifndef KVX_CATALOGUE_CWALLTYPES_H
#define KVX_CATALOGUE_CWALLTYPES_H

#include "db/CMFCDaoRecordset.h"

#include "db/CDatabaseId.h"

#include <vector>

class CJBSProductsFilter;

/// The wall types (`WallTypes`) that the catalogue allows for a product filter.
class CWallTypes : public CMFCDaoRecordset {
public:
    explicit CWallTypes(CMFCDaoDatabase* database);

    /// The wall types allowed for `filter`'s class, sleeve (without one: the links with and
    /// without a sleeve alike) and installation types, by id; empty when the query fails. An
    /// empty installation-type list does not restrict. Leaves the object closed.
    std::vector<CDatabaseId> GetAllowedWallTypeIds(const CJBSProductsFilter& filter);
};

#endif
