#ifndef KVX_CAD_SHAPES_INTERSECTIONHELPERS_P_H
#define KVX_CAD_SHAPES_INTERSECTIONHELPERS_P_H

// Helpers shared by the intersection sources; private to src/cad/shapes.

#include "cad/shapes/RArc.h"
#include "cad/shapes/RExplodable.h"
#include "cad/shapes/RLine.h"

#include <vector>

namespace IntersectionHelpers {

/// The tolerance within which a point lies on a limited shape.
inline constexpr double kOnShapeTolerance = 1e-4;

inline void append(std::vector<RVector>& to, const std::vector<RVector>& points)
{
    to.insert(to.end(), points.begin(), points.end());
}

/// The points of `onLine` for each line segment and of `onArc` for each arc segment of the
/// explodable, segment by segment in order; segments of other classes are skipped.
template <typename OnLine, typename OnArc>
std::vector<RVector> overSegments(const RExplodable& explodable, OnLine&& onLine, OnArc&& onArc)
{
    std::vector<RVector> points;
    for (const auto& segment : explodable.SplitIntoSegments(-1)) {
        if (const auto* line = dynamic_cast<const RLine*>(segment.get()))
            append(points, onLine(*line));
        else if (const auto* arc = dynamic_cast<const RArc*>(segment.get()))
            append(points, onArc(*arc));
    }
    return points;
}

} // namespace IntersectionHelpers

#endif
