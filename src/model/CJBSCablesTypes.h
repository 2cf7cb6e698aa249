#ifndef KVX_MODEL_CJBSCABLESTYPES_H
#define KVX_MODEL_CJBSCABLESTYPES_H

#include "model/CJBSCablesType.h"
#include "model/CJBSContainer.h"

class CJBSSealedModule;

/// A list of cable types: the project's reference book (which owns its entries) or a cable
/// type's compatible types (which owns none).
class CJBSCablesTypes : public CJBSContainer<CJBSCablesType> {
public:
    /// The first type with an id equal to `id`, or null.
    CJBSCablesType* FindById(const CDatabaseId& id) const;

    /// True when for every ordered pair (a, b) of listed types the ids are equal or a is
    /// compatible with b; null entries are skipped.
    bool AreMutuallyCompatible() const;

    /// Appends the type of every cable (not pipe) of `module` that has one; a type may
    /// appear more than once. Nothing for a null module.
    void AddTypesOfModule(const CJBSSealedModule* module);
    /// True for a null module or an empty list; else whether every listed type
    /// `IsCompatibleWithModule`.
    bool AreCompatibleWithModule(const CJBSSealedModule* module) const;
};

#endif
