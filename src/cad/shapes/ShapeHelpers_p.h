#ifndef KVX_CAD_SHAPES_SHAPEHELPERS_P_H
#define KVX_CAD_SHAPES_SHAPEHELPERS_P_H

// Helpers shared by the shape sources; private to src/cad/shapes.

#include "cad/shapes/RPolyline.h"
#include "cad/shapes/RVector.h"

#include <cmath>
#include <numbers>

namespace ShapeHelpers {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kTwoPi = 2 * std::numbers::pi;
inline constexpr double kHalfPi = std::numbers::pi / 2;

/// The vector of `length` at `angle` (z 0), valid when both are finite.
inline RVector polar(double length, double angle)
{
    RVector v;
    v.AssignPolar(length, angle);
    return v;
}

/// Whether a stretch moves `point`: the area holds it, a point on the border excluded.
inline bool isInStretchArea(const RVector& point, const RPolyline& area)
{
    return area.Contains(point, false, 1e-9);
}

/// A translation that shapes refuse: invalid, or shorter than 1e-9.
inline bool isNegligibleOffset(const RVector& offset)
{
    return !offset.IsValid() || offset.Length() < 1e-9;
}

/// A rotation that shapes refuse: below 1e-9 in absolute value.
inline bool isNegligibleAngle(double angle)
{
    return std::fabs(angle) < 1e-9;
}

/// `point` with z set to 0, keeping its flag.
inline RVector flattened(const RVector& point)
{
    return RVector(point.GetX(), point.GetY(), 0, point.IsValid());
}

} // namespace ShapeHelpers

#endif
