#ifndef KVX_CAD_SHAPES_SHAPEHELPERS_P_H
#define KVX_CAD_SHAPES_SHAPEHELPERS_P_H

// Helpers shared by the shape sources; private to src/cad/shapes.

#include "cad/shapes/RMath.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/RVector.h"

#include <cmath>
#include <limits>
#include <numbers>

class REllipse;

namespace ShapeHelpers {

inline constexpr double kPi = std::numbers::pi;
inline constexpr double kHalfPi = std::numbers::pi / 2;
inline constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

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

/// `v` turned by `angle` about the origin in x-y, z and flag kept. Unlike `RVector::Rotate`,
/// which passes through the arc-cosine direction angle, this keeps full precision; frame
/// changes inside the geometry routines use it.
inline RVector rotated(const RVector& v, double angle)
{
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    return RVector(v.GetX() * c - v.GetY() * s, v.GetX() * s + v.GetY() * c, v.GetZ(), v.IsValid());
}

/// The most by which the sampled box of an ellipse (`REllipse::ComputeBounds`, samples 0.03
/// apart) falls short of the ellipse: 2e-4 of its major radius. The intersection routines grow
/// ellipse boxes by it before they compare boxes, so that no meeting point is lost near an
/// extreme.
double ellipseBoxShortfall(const REllipse& ellipse);

/// Whether the polar angle of `point` seen from the ellipse's centre lies within the range
/// from the polar angle of its start point to that of its end point, in the arc's direction.
/// The test by which elliptic arcs keep or drop points.
bool isInEllipseSweep(const REllipse& ellipse, const RVector& point);

} // namespace ShapeHelpers

#endif
