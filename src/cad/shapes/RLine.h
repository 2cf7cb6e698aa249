#ifndef KVX_CAD_SHAPES_RLINE_H
#define KVX_CAD_SHAPES_RLINE_H

#include "cad/shapes/RDirected.h"
#include "cad/shapes/RShape.h"

/// The straight segment from a start point to an end point (3-D; angles in the x-y plane).
/// Either end may be the invalid vector.
class RLine : public RShape, public RDirected {
public:
    /// Both ends invalid.
    RLine() = default;
    RLine(const RVector& start, const RVector& end);
    /// From (x1, y1, 0) to (x2, y2, 0).
    RLine(double x1, double y1, double x2, double y2);

    /// Direction angle from start to end: NaN when an end is invalid, 0 when the ends are at
    /// most 1e-6 apart in x-y.
    double Angle() const;
    /// (start + end) / 2.
    RVector MiddlePoint() const;
    /// Whether the counter-clockwise turn from the line's direction to the direction from the
    /// start to `point` is below π (straight ahead counts as left, straight behind does not).
    bool HasPointOnLeft(const RVector& point) const;
    bool HasValidEnds() const;
    void SetStartPoint(const RVector& point);
    void SetEndPoint(const RVector& point);

    std::unique_ptr<RShape> Clone() const override;
    /// Invalid when an end is.
    RBoundingBox ComputeBounds() const override;
    void FlattenTo2D() override;
    /// 3-D distance from start to end; 1e300 when an end is invalid.
    double Length() const override;
    /// Perpendicular vector from the line (unlimited) or the segment; with `limited` a foot
    /// outside the segment falls back to the nearer end, within `maximumDistance`. Invalid
    /// for ends closer than 1e-6 in x-y.
    RVector VectorFromShape(
        const RVector& point, bool limited, double maximumDistance) const override;
    std::vector<RVector> EndPointList() const override;
    std::vector<RVector> MidPointList() const override;
    std::vector<RVector> CentrePointList() const override;
    /// Not bounded by the line's length.
    std::vector<RVector> PointsAtDistanceFromEnds(double distance, int from) const override;
    /// `Angle`, wherever asked.
    double TangentAngleAt(double distance, int from) const override;
    /// False for an invalid offset or one shorter than 1e-9.
    bool Translate(const RVector& offset) override;
    /// False for an angle below 1e-9 in absolute value.
    bool RotateAbout(double angle, const RVector& centre) override;
    bool ScaleAbout(const RVector& factors, const RVector& centre) override;
    bool MirrorAcross(const RLine& axis) override;
    bool MirrorLeftRight() override;
    bool MirrorUpDown() override;
    bool StretchInside(const RPolyline& area, const RVector& offset) override;

    double StartDirection() const override;
    double EndDirection() const override;
    RVector StartPoint() const override;
    RVector EndPoint() const override;
    bool Reverse() override;
    /// The start becomes the foot of `point` on the infinite line.
    void TrimStartTo(const RVector& point) override;
    /// The end becomes the foot of `point` on the infinite line.
    void TrimEndTo(const RVector& point) override;
    int TrimEndFor(const RVector& trimPoint, const RVector& clickPoint) const override;
    /// The 3-D distance from the start to `point` itself, not to its foot.
    double DistanceFromStart(const RVector& point) const override;

private:
    RVector m_start = RVector::Invalid;
    RVector m_end = RVector::Invalid;
};

#endif
