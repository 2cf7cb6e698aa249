/*
 * Intersects two rectangles whose y grows upwards, for callers that need the shared area or the
 * shared rectangle.
 */
#include "model/PlanRect.h"

#include <algorithm>

namespace {

PlanRect overlapOf(const PlanRect& a, const PlanRect& b)
{
    // Separate rectangles give crossed edges: 0 to 10 and 20 to 30 yield left 20, right 10.
    return PlanRect { std::max(a.left, b.left), std::min(a.top, b.top), std::min(a.right, b.right),
        std::max(a.bottom, b.bottom) };
}

} // namespace

double PlanRectOverlapArea(const PlanRect& a, const PlanRect& b)
{
    const PlanRect overlap = overlapOf(a, b);
    // Two negative extents would otherwise multiply to a positive area.
    if (overlap.left >= overlap.right || overlap.bottom >= overlap.top)
        return 0.0;
    // The cast comes first so that the product cannot overflow int.
    return static_cast<double>(overlap.width()) * overlap.height();
}

bool PlanRectIntersect(const PlanRect& a, const PlanRect& b, PlanRect* overlap)
{
    const PlanRect shared = overlapOf(a, b);
    if (overlap)
        *overlap = shared;
    return shared.left < shared.right && shared.bottom < shared.top;
}
