#ifndef KVX_MODEL_CJBSSEALEDOBJECTS_H
#define KVX_MODEL_CJBSSEALEDOBJECTS_H

#include "model/CJBSContainer.h"
#include "model/CJBSSealedObject.h"

class CJBSSealedModule;

/// The sealed objects of a transit, in placement order, with the searches of the packing-plan
/// editor and the auto-design. The transit owns the objects: it deletes them when it removes
/// them or dies. Null entries are passed over.
class CJBSSealedObjects : public CJBSContainer<CJBSSealedObject> {
public:
    /// The first compression unit with an outline whose centre (integer halves) lies within
    /// the ranges, bounds included; null when none.
    CJBSSealedObject* FindCompressionUnitInRange(int xMin, int xMax, int yMin, int yMax) const;
    /// The first object with an outline that holds (x, y), edges included. `nonSpecialOnly`
    /// passes over objects with a special position, `specialOnly` over those without.
    CJBSSealedObject* FindObjectAtPoint(int x, int y, bool nonSpecialOnly, bool specialOnly) const;
    /// Appends every object with an outline, compression units excepted, that passes the same two
    /// filters and whose outline lies inside `rect`, edges included.
    void CollectObjectsInRect(const PlanRect& rect, bool nonSpecialOnly,
        CJBSContainer<CJBSSealedObject>& list, bool specialOnly) const;
    /// Modules that are kept and not placed.
    int CountUnplacedModules() const;
    /// Appends, from the last object to the first, the modules with free places whose
    /// diameter range holds `diameterMin` .. `diameterMax`.
    void CollectModulesForRange(
        CJBSContainer<CJBSSealedModule>& list, double diameterMin, double diameterMax) const;
    /// Appends, from the last object to the first, the modules that carry no cable.
    void CollectEmptyModules(CJBSContainer<CJBSSealedModule>& list) const;
    /// Appends, from the last object to the first, the modules that carry cables.
    void CollectModulesWithCables(CJBSContainer<CJBSSealedModule>& list) const;

    /// The module at `index`; null when that entry is no module.
    CJBSSealedModule* GetModuleAt(int index) const;

private:
    /// Appends, from the last object to the first, the modules that `wanted` accepts.
    template <class Wanted>
    void collectModules(CJBSContainer<CJBSSealedModule>& list, Wanted wanted) const
    {
        for (int i = GetCount() - 1; i >= 0; --i) {
            CJBSSealedModule* module = GetModuleAt(i);
            if (module && wanted(*module))
                list.Add(module);
        }
    }
};

#endif
