/*
 * Supplies the common bodies that a concrete shape inherits, each built on a few operations the
 * shape must provide. Nearest point, distance, the on-shape test and point filtering all derive
 * from VectorFromShape, so a shape that answers that one correctly gets the others. The mirror,
 * uniform scale and box stretch variants likewise forward to their general forms.
 */
#include "cad/shapes/RShape.h"

#include "cad/shapes/RLine.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/ShapeIntersections.h"

#include <limits>

RShape::~RShape() = default;

bool RShape::IsSplineLike() const
{
    return false;
}

RVector RShape::NearestPointOnShape(
    const RVector& point, bool limited, double maximumDistance) const
{
    const RVector v = VectorFromShape(point, limited, maximumDistance);
    // The vector runs from the shape to the point, so subtracting it leads back: point (3, 4) with
    // vector (0, 4) gives (3, 0).
    return v.IsValid() ? point.Minus(v) : RVector::Invalid;
}

double RShape::DistanceTo(const RVector& point, bool limited, double maximumDistance) const
{
    const RVector v = VectorFromShape(point, limited, maximumDistance);
    return v.IsValid() ? v.Length() : std::numeric_limits<double>::quiet_NaN();
}

bool RShape::LiesOnShape(const RVector& point, bool limited, double tolerance) const
{
    // NaN, for no foot on the shape, is not below any tolerance.
    return DistanceTo(point, limited, 1e300) < tolerance;
}

std::vector<RVector> RShape::FilterPointsOnShape(
    const std::vector<RVector>& points, bool limited, double tolerance) const
{
    std::vector<RVector> onShape;
    for (const RVector& point : points) {
        if (LiesOnShape(point, limited, tolerance))
            onShape.push_back(point);
    }
    return onShape;
}

RVector RShape::VectorFromNearestEnd(const RVector& point) const
{
    return point.Minus(point.ClosestOf(EndPointList()));
}

double RShape::TangentAngleAt(double, int) const
{
    return std::numeric_limits<double>::quiet_NaN();
}

RVector RShape::PointAtLengthFraction(double fraction) const
{
    // Only bit 1 is passed, so the distance counts from the start: a quarter of length 8 asks for
    // the point at distance 2.
    const std::vector<RVector> points = PointsAtDistanceFromEnds(Length() * fraction, 1);
    return points.size() == 1 ? points.front() : RVector::Invalid;
}

bool RShape::Intersects(const RShape& other, bool limited) const
{
    return !IntersectionsWith(other, limited).empty();
}

bool RShape::ScaleUniformAbout(double factor, const RVector& centre)
{
    return ScaleAbout(RVector(factor, factor, factor), centre);
}

bool RShape::MirrorLeftRight()
{
    // The two points only fix the direction of the axis; its length of 1 has no influence on the
    // reflection.
    return MirrorAcross(RLine(RVector::Null, RVector(0, 1, 0)));
}

bool RShape::MirrorUpDown()
{
    return MirrorAcross(RLine(RVector::Null, RVector(1, 0, 0)));
}

bool RShape::StretchInside(const RPolyline&, const RVector&)
{
    return false;
}

bool RShape::StretchInsideBox(const RBoundingBox& box, const RVector& offset)
{
    // Goes through the virtual StretchInside, so a shape that overrides that one needs no box
    // version of its own.
    return StretchInside(box.ToPolyline(), offset);
}

std::vector<RVector> RShape::IntersectionsWith(
    const RShape& other, bool limited, bool same, bool force) const
{
    return IntersectShapes(*this, other, limited, same, force);
}
