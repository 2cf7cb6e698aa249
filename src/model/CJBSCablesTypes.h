#ifndef KVX_MODEL_CJBSCABLESTYPES_H
#define KVX_MODEL_CJBSCABLESTYPES_H

#include "model/CJBSCablesType.h"
#include "model/CJBSContainer.h"

/// A list of cable types: the project's reference book (which owns its entries) or a cable
/// type's compatible types (which owns none).
class CJBSCablesTypes : public CJBSContainer<CJBSCablesType> {
public:
    /// The first type with an id equal to `id`, or null.
    CJBSCablesType* FindById(const CDatabaseId& id) const;

    /// True when for every ordered pair (a, b) of listed types the ids are equal or a is
    /// compatible with b; null entries are skipped.
    bool AreMutuallyCompatible() const;
};

#endif
