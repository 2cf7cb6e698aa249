/*
 * Reduces a group of sealing modules to a key taken from its first module, and orders and matches
 * groups by that key. The key factory and the group's getters share the helpers at the top, so
 * sizes are truncated and diameters merged the same way in both. The orderings build on each
 * other, from size and id up to those that add diameters or the cable type's sort order, and their
 * pointer overloads derive fresh keys and pass them to the key overloads. Totals, the diameter
 * range and the searches go through the modules themselves and pass over null entries.
 */
#include "model/CJBSSealedModulesGroup.h"

#include "model/CJBSCablesType.h"
#include "model/CJBSCablesTypes.h"
#include "model/CableDiameterRange_p.h"

#include <algorithm>
#include <cmath>

namespace {

// Absorbs floating-point noise when diameters are compared, and sizes too in Matches.
constexpr double diameterTolerance = 1e-6;
// Key sizes are truncated to steps of 0.01, so 0.001 lies below the smallest real difference and
// still treats noise as equality. This keeps near-equality transitive, which a strict ordering
// needs.
constexpr double sizeOrderTolerance = 0.001;

/// `value` truncated to two decimals.
double truncatedSize(double value)
{
    // For example, 60.129 becomes 6012.9, then 6012, then 60.12.
    return std::trunc(value * 100) / 100;
}

/// The distinct effective diameters of `module`'s cables (within the tolerance), appended to
/// `diameters`, which is then sorted.
void addCableDiameters(const CJBSSealedModule* module, std::vector<double>& diameters)
{
    // A null module counts as one without cables, so the vector is then only sorted.
    const int count = module ? module->GetCables().GetCount() : 0;
    for (int i = 0; i < count; ++i) {
        const CJBSProjectCablePipe* cable = module->GetCables().GetAt(i);
        if (!cable)
            continue;
        const double diameter = cable->GetDiameter();
        // The check also covers values the caller already had in the vector. Cables of 10, 12 and
        // 10 added to an empty vector leave 10 and 12.
        const bool known = std::any_of(diameters.begin(), diameters.end(),
            [&](double value) { return std::abs(value - diameter) <= diameterTolerance; });
        if (!known)
            diameters.push_back(diameter);
    }
    // Matches and lessSizeIdDiam compare lists position by position, so they depend on this order
    // and not on the order of the cables.
    std::sort(diameters.begin(), diameters.end());
}

/// The outer size of `module` truncated to two decimals.
void truncatedSizeOf(const CJBSSealedModule& module, double& width, double& height)
{
    module.GetExternalSize(width, height);
    width = truncatedSize(width);
    height = truncatedSize(height);
}

// A missing module, cable or type gives 0, so such a group sorts together with types whose sort
// order is 0.
int sortOrderOfFirstCableType(const CJBSSealedModule* module)
{
    const CJBSProjectCablePipe* cable = module ? module->GetCables().GetAt(0) : nullptr;
    const CJBSCablesType* type = cable ? cable->GetCablesType() : nullptr;
    return type ? type->GetSortOrder() : 0;
}

/// The first non-null module that `matches`, or null.
template <class Predicate>
CJBSSealedModule* findModule(const CJBSSealedModulesGroup& group, Predicate matches)
{
    const int count = group.GetCount();
    for (int i = 0; i < count; ++i) {
        CJBSSealedModule* module = group.GetAt(i);
        if (module && matches(*module))
            return module;
    }
    return nullptr;
}

// Adds up what `value` returns for each non-null module; with a callback that returns 1 or 0 it
// serves as a counter.
template <class Value> int sumOverModules(const CJBSSealedModulesGroup& group, Value value)
{
    int sum = 0;
    const int count = group.GetCount();
    for (int i = 0; i < count; ++i) {
        if (const CJBSSealedModule* module = group.GetAt(i))
            sum += value(*module);
    }
    return sum;
}

// The condition shared by CountUnplacedModules and the FindUnplacedModule overload that takes
// types, so that the count and the search agree.
bool isUnplacedKept(const CJBSSealedModule& module)
{
    return module.IsKept() && !module.IsPlaced();
}

} // namespace

// The key is a snapshot: later changes to the module do not reach it. The diameters go into a
// fresh vector, so the list holds this module's values alone.
CJBSSealedModulesGroupKey CJBSSealedModulesGroupKey::of(const CJBSSealedModule* first)
{
    CJBSSealedModulesGroupKey key;
    if (!first)
        return key;
    truncatedSizeOf(*first, key.width, key.height);
    key.typeId = first->GetComponentId();
    addCableDiameters(first, key.diameters);
    key.firstCableTypeSortOrder = sortOrderOfFirstCableType(first);
    return key;
}

CJBSSealedModulesGroupKey CJBSSealedModulesGroupKey::of(const CJBSSealedModulesGroup* group)
{
    return of(group ? group->GetAt(0) : nullptr);
}

// The outputs are reset before the first module is looked at, so they are defined even when the
// result is false. A first module without cables still gives true, with `firstDiameter` left at 0.
// That diameter belongs to the first cable in the list, which need not be the thinnest.
bool CJBSSealedModulesGroup::GetKey(
    double& width, double& height, CDatabaseId& typeId, double& firstDiameter) const
{
    width = 0.0;
    height = 0.0;
    typeId = CDatabaseId();
    firstDiameter = 0.0;
    const CJBSSealedModule* first = GetAt(0);
    if (!first)
        return false;
    truncatedSizeOf(*first, width, height);
    typeId = first->GetComponentId();
    if (const CJBSProjectCablePipe* cable = first->GetCables().GetAt(0))
        firstDiameter = cable->GetDiameter();
    return true;
}

// Pass an empty vector to get the group's own list; values already in it would be merged in.
void CJBSSealedModulesGroup::GetCableDiameters(std::vector<double>& diameters) const
{
    addCableDiameters(GetAt(0), diameters);
}

CDatabaseId CJBSSealedModulesGroup::GetModuleTypeId() const
{
    const CJBSSealedModule* first = GetAt(0);
    return first ? first->GetComponentId() : CDatabaseId();
}

int CJBSSealedModulesGroup::GetFirstCableTypeSortOrder() const
{
    return sortOrderOfFirstCableType(GetAt(0));
}

int CJBSSealedModulesGroup::TotalCablePlaces() const
{
    return sumOverModules(
        *this, [](const CJBSSealedModule& module) { return module.GetCablesPlacesNum(); });
}

int CJBSSealedModulesGroup::TotalCables() const
{
    return sumOverModules(
        *this, [](const CJBSSealedModule& module) { return module.GetCables().GetCount(); });
}

// Unlike the key, this takes in the cables of every module and not just the first one's.
void CJBSSealedModulesGroup::GetCableDiameterRange(double& minimum, double& maximum) const
{
    CableDiameterRange range;
    for (int i = 0; i < GetCount(); ++i) {
        if (const CJBSSealedModule* module = GetAt(i))
            range.add(module->GetCables());
    }
    range.get(minimum, maximum, /*none=*/0.0);
}

// Does not ask whether the module is kept, so it can return one that CountUnplacedModules leaves
// out.
CJBSSealedModule* CJBSSealedModulesGroup::FindUnplacedModule() const
{
    return findModule(*this, [](const CJBSSealedModule& module) { return !module.IsPlaced(); });
}

CJBSSealedModule* CJBSSealedModulesGroup::FindUnplacedModule(const CJBSCablesTypes* types) const
{
    // When `types` is null this is true, and the || below then stops before the pointer is used.
    const bool anyType = !types || types->GetCount() == 0;
    return findModule(*this, [&](const CJBSSealedModule& module) {
        return isUnplacedKept(module) && (anyType || types->AreCompatibleWithModule(&module));
    });
}

CJBSSealedModule* CJBSSealedModulesGroup::FindModuleWithFreePlace(const CJBSCablesType* type) const
{
    return findModule(*this, [&](const CJBSSealedModule& module) {
        return module.HasFreePlaces() && (!type || type->IsCompatibleWithModule(&module));
    });
}

int CJBSSealedModulesGroup::CountUnplacedModules() const
{
    return sumOverModules(
        *this, [](const CJBSSealedModule& module) { return isUnplacedKept(module) ? 1 : 0; });
}

bool CJBSSealedModulesGroup::HasPlacedModule() const
{
    return findModule(*this, [](const CJBSSealedModule& module) { return module.IsPlaced(); })
        != nullptr;
}

// The arguments must have the form of a key: sizes already truncated to two decimals and diameters
// ascending. A width of 60.129 does not match a group whose own width is 60.12, and the list 12,
// 10 does not match 10, 12.
bool CJBSSealedModulesGroup::Matches(double width, double height, const CDatabaseId& typeId,
    const std::vector<double>& diameters) const
{
    std::vector<double> own;
    GetCableDiameters(own);
    if (own.size() != diameters.size())
        return false;
    for (std::size_t i = 0; i < own.size(); ++i) {
        if (std::abs(own[i] - diameters[i]) > diameterTolerance)
            return false;
    }
    double ownWidth = 0.0;
    double ownHeight = 0.0;
    CDatabaseId ownTypeId;
    double firstDiameter = 0.0;
    // The result can be ignored because a missing first module leaves size 0 and the null id,
    // which are then compared like any other key.
    GetKey(ownWidth, ownHeight, ownTypeId, firstDiameter);
    return std::abs(ownWidth - width) < diameterTolerance
        && std::abs(ownHeight - height) < diameterTolerance && ownTypeId.IsEqual(typeId);
}

bool lessId::operator()(
    const CJBSSealedModulesGroupKey& first, const CJBSSealedModulesGroupKey& second) const
{
    return LessDatabaseId(first.typeId, second.typeId);
}

bool lessSize::operator()(
    const CJBSSealedModulesGroupKey& first, const CJBSSealedModulesGroupKey& second) const
{
    // Heights 60.00 and 60.01 differ by -0.01, so the first comes first whatever the widths. If
    // the first height is the larger one, the height test in the return below fails and the result
    // is false.
    if (first.height - second.height < -sizeOrderTolerance)
        return true;
    return std::abs(first.height - second.height) < sizeOrderTolerance
        && first.width - second.width < -sizeOrderTolerance;
}

namespace {

/// -1 when `Less` puts `first` before `second`, 1 when it puts `second` first, else 0.
template <class Less>
int orderBy(const CJBSSealedModulesGroupKey& first, const CJBSSealedModulesGroupKey& second)
{
    // A single false from `Less` can mean either equal or greater, so the reverse question is
    // needed before a later criterion may decide.
    if (Less()(first, second))
        return -1;
    return Less()(second, first) ? 1 : 0;
}

} // namespace

bool lessSizeId::operator()(
    const CJBSSealedModulesGroupKey& first, const CJBSSealedModulesGroupKey& second) const
{
    if (const int bySize = orderBy<lessSize>(first, second))
        return bySize < 0;
    return lessId()(first, second);
}

bool lessSizeIdDiam::operator()(
    const CJBSSealedModulesGroupKey& first, const CJBSSealedModulesGroupKey& second) const
{
    // Size, then id, each asked once in both directions.
    if (const int bySize = orderBy<lessSize>(first, second))
        return bySize < 0;
    if (const int byId = orderBy<lessId>(first, second))
        return byId < 0;
    const std::vector<double>& a = first.diameters;
    const std::vector<double>& b = second.diameters;
    // Equal lengths also make the shared index below valid for both lists. A list holding only 30
    // comes before 10, 12 because it is shorter.
    if (a.size() != b.size())
        return a.size() < b.size();
    for (std::size_t i = 0; i < a.size(); ++i) {
        // For 10, 12 against 10, 14 the first position decides nothing and the second returns
        // true.
        if (b[i] - diameterTolerance > a[i])
            return true;
        if (a[i] > b[i] + diameterTolerance)
            return false;
    }
    // Equal lists must give false in both directions, or the ordering would not be strict.
    return false;
}

// Diameters take no part here: groups that differ only in them are equivalent, and a std::set
// using this ordering would keep just one of them.
bool lessSizeTypeId::operator()(
    const CJBSSealedModulesGroupKey& first, const CJBSSealedModulesGroupKey& second) const
{
    if (first.firstCableTypeSortOrder != second.firstCableTypeSortOrder)
        return first.firstCableTypeSortOrder < second.firstCableTypeSortOrder;
    return lessSizeId()(first, second);
}

namespace {

// Both keys are rebuilt for every comparison, diameter lists included. A collection sorted by
// group pointers therefore loses its order if the first module of a group it holds changes in a
// way the ordering compares. Passing keys selects the key overload, so the pointer overloads do
// not call themselves.
template <class Less>
bool isLess(const CJBSSealedModulesGroup* first, const CJBSSealedModulesGroup* second)
{
    return Less()(CJBSSealedModulesGroupKey::of(first), CJBSSealedModulesGroupKey::of(second));
}

} // namespace

bool lessId::operator()(
    const CJBSSealedModulesGroup* first, const CJBSSealedModulesGroup* second) const
{
    return isLess<lessId>(first, second);
}

bool lessSize::operator()(
    const CJBSSealedModulesGroup* first, const CJBSSealedModulesGroup* second) const
{
    return isLess<lessSize>(first, second);
}

bool lessSizeId::operator()(
    const CJBSSealedModulesGroup* first, const CJBSSealedModulesGroup* second) const
{
    return isLess<lessSizeId>(first, second);
}

bool lessSizeIdDiam::operator()(
    const CJBSSealedModulesGroup* first, const CJBSSealedModulesGroup* second) const
{
    return isLess<lessSizeIdDiam>(first, second);
}

bool lessSizeTypeId::operator()(
    const CJBSSealedModulesGroup* first, const CJBSSealedModulesGroup* second) const
{
    return isLess<lessSizeTypeId>(first, second);
}
