/*
 * Copies kind and diameter from each group's first cable and compares those copies, the kind first
 * and the diameter just between equals in kind.
 */
#include "model/lessDiamType.h"

#include "model/CJBSTransitCablesPipes.h"

namespace {

struct FirstCableInfo {
    double diameter = 0.0;
    bool isCable = true;
};

FirstCableInfo firstCableInfo(const CJBSTransitCablesPipes* group)
{
    FirstCableInfo info;
    if (group)
        group->GetFirstCableInfo(info.diameter, info.isCable);
    return info;
}

} // namespace

bool lessDiamType::operator()(
    const CJBSTransitCablesPipes* first, const CJBSTransitCablesPipes* second) const
{
    const FirstCableInfo a = firstCableInfo(first);
    const FirstCableInfo b = firstCableInfo(second);
    if (a.isCable != b.isCable)
        return !a.isCable;
    // 20.0 against 16.0 gives 4.0, so 20.0 comes first.
    return a.diameter - b.diameter > 1e-6;
}
