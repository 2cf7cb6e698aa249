/*
 * Searches a transit's sealed objects by linear scans over the list. Searches for a single object
 * return the first match from the front, while the module collections run from the back through
 * collectModules. The collecting methods append to the caller's list without clearing it.
 */
#include "model/CJBSSealedObjects.h"

#include "model/CJBSSealedModule.h"

namespace {

// With both flags set no object passes; with neither, all do.
bool passesSpecialFilters(const CJBSSealedObject& object, bool nonSpecialOnly, bool specialOnly)
{
    if (nonSpecialOnly && object.HasSpecialPos())
        return false;
    return !(specialOnly && !object.HasSpecialPos());
}

} // namespace

CJBSSealedModule* CJBSSealedObjects::GetModuleAt(int index) const
{
    // The cast gives null for a null entry as well as for another kind of object, so callers need
    // just one check.
    return dynamic_cast<CJBSSealedModule*>(GetAt(index));
}

CJBSSealedObject* CJBSSealedObjects::FindCompressionUnitInRange(
    int xMin, int xMax, int yMin, int yMax) const
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        CJBSSealedObject* object = GetAt(i);
        if (!object || object->GetKind() != CJBSSealedObject::KindCompressionUnit)
            continue;
        const PlanRect bounds = object->GetBoundingRect();
        // Without an outline there is no centre to test, so unplaced units must be left out here.
        if (bounds.isNull())
            continue;
        // Integer division: edges 10 and 25 give a centre of 17.
        const int x = (bounds.left + bounds.right) / 2;
        const int y = (bounds.top + bounds.bottom) / 2;
        if (xMin <= x && x <= xMax && yMin <= y && y <= yMax)
            return object;
    }
    return nullptr;
}

// Where outlines overlap, the object earlier in the list wins among those that pass the filters.
CJBSSealedObject* CJBSSealedObjects::FindObjectAtPoint(
    int x, int y, bool nonSpecialOnly, bool specialOnly) const
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        CJBSSealedObject* object = GetAt(i);
        if (object && passesSpecialFilters(*object, nonSpecialOnly, specialOnly)
            && object->ContainsPoint(x, y))
            return object;
    }
    return nullptr;
}

void CJBSSealedObjects::CollectObjectsInRect(const PlanRect& rect, bool nonSpecialOnly,
    CJBSContainer<CJBSSealedObject>& list, bool specialOnly) const
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        CJBSSealedObject* object = GetAt(i);
        if (!object || object->GetKind() == CJBSSealedObject::KindCompressionUnit
            || !passesSpecialFilters(*object, nonSpecialOnly, specialOnly))
            continue;
        const PlanRect bounds = object->GetBoundingRect();
        // The whole outline has to fit; an object that only partly overlaps `rect` is left out.
        if (!bounds.isNull() && rect.contains(bounds))
            list.Add(object);
    }
}

// Objects that are not modules come back as null from GetModuleAt and are not counted.
int CJBSSealedObjects::CountUnplacedModules() const
{
    int unplaced = 0;
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        const CJBSSealedModule* module = GetModuleAt(i);
        if (module && module->IsKept() && !module->IsPlaced())
            ++unplaced;
    }
    return unplaced;
}

void CJBSSealedObjects::CollectModulesForRange(
    CJBSContainer<CJBSSealedModule>& list, double diameterMin, double diameterMax) const
{
    collectModules(list, [&](const CJBSSealedModule& module) {
        if (!module.HasFreePlaces())
            return false;
        double minimum = 0.0;
        double maximum = 0.0;
        module.GetDiameterRange(minimum, maximum);
        // The module must cover the whole requested range: one for 10 to 14 accepts 11 to 13 but
        // not 9 to 12.
        return minimum <= diameterMin && diameterMax <= maximum;
    });
}

// Complements CollectModulesWithCables: each module goes to exactly one of the two, whether placed
// or not.
void CJBSSealedObjects::CollectEmptyModules(CJBSContainer<CJBSSealedModule>& list) const
{
    collectModules(list, [](const CJBSSealedModule& module) { return module.IsEmpty(); });
}

void CJBSSealedObjects::CollectModulesWithCables(CJBSContainer<CJBSSealedModule>& list) const
{
    collectModules(list, [](const CJBSSealedModule& module) { return !module.IsEmpty(); });
}
