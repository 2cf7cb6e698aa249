#ifndef KVX_MODEL_CJBSSEALEDMODULESGROUP_H
#define KVX_MODEL_CJBSSEALEDMODULESGROUP_H

#include "db/CDatabaseId.h"
#include "model/CJBSContainer.h"
#include "model/CJBSSealedModule.h"

#include <vector>

class CJBSCablesTypes;
class CJBSSealedModulesGroup;

/// What the group orderings compare, taken from a group's first module: the outer size
/// truncated to two decimals, the catalogue id, the distinct cable diameters in ascending
/// order and the sort order of the first cable's type. A null group, an empty one and one
/// that starts with a null entry have the empty key.
struct CJBSSealedModulesGroupKey {
    double width = 0.0;
    double height = 0.0;
    CDatabaseId typeId;
    std::vector<double> diameters;
    int firstCableTypeSortOrder = 0;

    static CJBSSealedModulesGroupKey of(const CJBSSealedModule* first);
    static CJBSSealedModulesGroupKey of(const CJBSSealedModulesGroup* group);
};

/// Sealing modules that the packing plan treats alike: same catalogue module, same outer size,
/// same cable diameters. The group never owns its modules. Its key comes from its first
/// module: the outer size truncated to two decimals, the catalogue id, the diameter of the
/// first cable, and the distinct cable diameters in ascending order.
class CJBSSealedModulesGroup : public CJBSContainer<CJBSSealedModule> {
public:
    /// Fills the key of the first module; false, with size (0, 0), the null id and diameter 0,
    /// when the group is empty or starts with a null entry.
    bool GetKey(double& width, double& height, CDatabaseId& typeId, double& firstDiameter) const;
    /// The distinct effective diameters of the first module's cables (within 1e-6),
    /// ascending; appended to `diameters`, which is then sorted.
    void GetCableDiameters(std::vector<double>& diameters) const;
    /// The first module's catalogue id; the null id for an empty group.
    CDatabaseId GetModuleTypeId() const;
    /// The sort order of the type of the first module's first cable; 0 without one.
    int GetFirstCableTypeSortOrder() const;
    int TotalCablePlaces() const;
    int TotalCables() const;
    /// The smallest and largest effective diameter of all cables of all modules; both 0
    /// when there is no cable.
    void GetCableDiameterRange(double& minimum, double& maximum) const;
    /// The first module that is not placed.
    CJBSSealedModule* FindUnplacedModule() const;
    /// The first kept, unplaced module that `types` accept (`AreCompatibleWithModule`); any
    /// such module when `types` is null or empty.
    CJBSSealedModule* FindUnplacedModule(const CJBSCablesTypes* types) const;
    /// The first module with a free place that `type` accepts (`IsCompatibleWithModule`); any
    /// such module when `type` is null.
    CJBSSealedModule* FindModuleWithFreePlace(const CJBSCablesType* type) const;
    /// Modules that are kept and not placed.
    int CountUnplacedModules() const;
    bool HasPlacedModule() const;
    /// Whether the group's key is the given one: sizes within 1e-6, equal type ids, and
    /// diameter lists of equal length whose values pair up within 1e-6.
    bool Matches(double width, double height, const CDatabaseId& typeId,
        const std::vector<double>& diameters) const;
};

/// The orderings of module groups in the packing plan's collections: strict orders on group
/// keys, and on group pointers through their keys (a null group counts as an empty one).

/// By catalogue id: a null id before any valid one, valid ids ascending.
struct lessId {
    bool operator()(
        const CJBSSealedModulesGroupKey& first, const CJBSSealedModulesGroupKey& second) const;
    bool operator()(
        const CJBSSealedModulesGroup* first, const CJBSSealedModulesGroup* second) const;
};

/// By size, height first: a height smaller by more than 0.001 comes first; heights within
/// 0.001 are ordered by width the same way.
struct lessSize {
    bool operator()(
        const CJBSSealedModulesGroupKey& first, const CJBSSealedModulesGroupKey& second) const;
    bool operator()(
        const CJBSSealedModulesGroup* first, const CJBSSealedModulesGroup* second) const;
};

/// `lessSize`, then `lessId`.
struct lessSizeId {
    bool operator()(
        const CJBSSealedModulesGroupKey& first, const CJBSSealedModulesGroupKey& second) const;
    bool operator()(
        const CJBSSealedModulesGroup* first, const CJBSSealedModulesGroup* second) const;
};

/// `lessSize`, then `lessId`, then the diameter lists: the shorter first, else the first
/// position whose values differ by more than 1e-6 decides, the smaller first.
struct lessSizeIdDiam {
    bool operator()(
        const CJBSSealedModulesGroupKey& first, const CJBSSealedModulesGroupKey& second) const;
    bool operator()(
        const CJBSSealedModulesGroup* first, const CJBSSealedModulesGroup* second) const;
};

/// By the sort order of the first cable's type, ascending; equal sort orders by `lessSizeId`.
struct lessSizeTypeId {
    bool operator()(
        const CJBSSealedModulesGroupKey& first, const CJBSSealedModulesGroupKey& second) const;
    bool operator()(
        const CJBSSealedModulesGroup* first, const CJBSSealedModulesGroup* second) const;
};

#endif
