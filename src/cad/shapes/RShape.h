#ifndef KVX_CAD_SHAPES_RSHAPE_H
#define KVX_CAD_SHAPES_RSHAPE_H

#include "cad/shapes/RBoundingBox.h"
#include "cad/shapes/RVector.h"

#include <memory>
#include <vector>

class RLine;
class RPolyline;

/// Abstract base of every shape of the CAD core. Shapes are values; lists of points and
/// shapes handed out are new lists owned by the caller. `limited` selects the shape's own
/// extent (segment, arc) rather than its unlimited carrier (infinite line, full circle);
/// `maximumDistance` bounds only a line's end-point fallback, 1e300 meaning no bound.
/// Operations that change a shape return true when they changed it.
///
/// The virtual operations are declared in a fixed order; the non-pure ones below carry the
/// common body that a shape keeps unless it supplies its own.
class RShape {
public:
    virtual ~RShape();

    /// A new heap copy of the same concrete class.
    virtual std::unique_ptr<RShape> Clone() const = 0;
    virtual bool IsSplineLike() const;
    /// point − `VectorFromShape`; invalid when that is.
    virtual RVector NearestPointOnShape(
        const RVector& point, bool limited, double maximumDistance) const;
    virtual RBoundingBox ComputeBounds() const = 0;
    /// Sets z of every defining point to 0.
    virtual void FlattenTo2D() = 0;
    virtual double Length() const = 0;
    /// The vector from the nearest point of the shape to `point`; invalid when there is none.
    virtual RVector VectorFromShape(
        const RVector& point, bool limited, double maximumDistance) const = 0;
    /// The 3-D length of `VectorFromShape`; NaN when that is invalid.
    virtual double DistanceTo(const RVector& point, bool limited, double maximumDistance) const;
    /// `DistanceTo` (without a bound) strictly below `tolerance`.
    virtual bool LiesOnShape(const RVector& point, bool limited, double tolerance) const;
    /// The points that lie on the shape, in their order.
    virtual std::vector<RVector> FilterPointsOnShape(
        const std::vector<RVector>& points, bool limited, double tolerance) const;
    /// point − the nearest valid entry of `EndPointList`.
    virtual RVector VectorFromNearestEnd(const RVector& point) const;
    virtual std::vector<RVector> EndPointList() const = 0;
    virtual std::vector<RVector> MidPointList() const = 0;
    virtual std::vector<RVector> CentrePointList() const = 0;
    /// The points `distance` along the shape from its start (bit 1 of `from`) and from its
    /// end (bit 2), the start's first.
    virtual std::vector<RVector> PointsAtDistanceFromEnds(double distance, int from) const = 0;
    /// The direction angle of the tangent there; NaN unless the shape says otherwise.
    virtual double TangentAngleAt(double distance, int from) const;
    /// The one point at `fraction` of the length from the start; invalid unless there is
    /// exactly one.
    virtual RVector PointAtLengthFraction(double fraction) const;
    /// Whether `IntersectionsWith` finds at least one point.
    virtual bool Intersects(const RShape& other, bool limited) const;
    virtual bool Translate(const RVector& offset) = 0;
    /// Counter-clockwise about `centre`.
    virtual bool RotateAbout(double angle, const RVector& centre) = 0;
    /// By the x, y, z factors about `centre`; false when the shape cannot take them.
    virtual bool ScaleAbout(const RVector& factors, const RVector& centre) = 0;
    virtual bool ScaleUniformAbout(double factor, const RVector& centre);
    /// Reflection across the infinite line through the axis's two points.
    virtual bool MirrorAcross(const RLine& axis) = 0;
    /// Reflection across the y axis.
    virtual bool MirrorLeftRight();
    /// Reflection across the x axis.
    virtual bool MirrorUpDown();
    /// Moves the defining points that `area` contains (border excluded) by `offset`; by
    /// default nothing moves and the result is false.
    virtual bool StretchInside(const RPolyline& area, const RVector& offset);
    /// `StretchInside` with the box's outline (`RBoundingBox::ToPolyline`).
    virtual bool StretchInsideBox(const RBoundingBox& box, const RVector& offset);

    /// The intersection points of this shape and `other` (`IntersectShapes`), in the order
    /// the pair's routine finds them. With `limited` both count only within their own extent.
    /// `same` asks for the self-intersections of a shape built of segments (`other` being this
    /// very shape); `force` lets two splines intersect.
    std::vector<RVector> IntersectionsWith(
        const RShape& other, bool limited, bool same = false, bool force = false) const;

protected:
    RShape() = default;
    RShape(const RShape&) = default;
    RShape& operator=(const RShape&) = default;
};

#endif
