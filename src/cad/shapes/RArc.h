#ifndef KVX_CAD_SHAPES_RARC_H
#define KVX_CAD_SHAPES_RARC_H

#include "cad/shapes/RDirected.h"
#include "cad/shapes/RShape.h"

/// A circular arc: centre, radius, start and end angle (radians, stored as given) and a
/// reversed flag (clockwise when set). Equal start and end angles make a full circle.
class RArc : public RShape, public RDirected {
public:
    /// Invalid centre, radius 0, both angles 0, not reversed.
    RArc() = default;
    RArc(const RVector& centre, double radius, double startAngle, double endAngle, bool reversed);
    /// Centre (cx, cy, 0).
    RArc(double cx, double cy, double radius, double startAngle, double endAngle, bool reversed);

    /// The arc from `start` to `end` with the polyline bulge `bulge` = tan(sweep / 4);
    /// a negative bulge runs clockwise.
    static RArc CreateFromBulge(const RVector& start, const RVector& end, double bulge);

    RVector GetCenter() const { return m_centre; }
    double GetRadius() const { return m_radius; }
    double GetStartAngle() const { return m_startAngle; }
    double GetEndAngle() const { return m_endAngle; }
    bool IsReversed() const { return m_reversed; }

    /// The signed included angle: in (0, 2π] counter-clockwise, [−2π, 0) reversed; equal
    /// angles give a full turn.
    double GetSweep() const;
    /// |sweep|; without `allowZero` a value below 1e-9 reads as 2π, with it a value above
    /// 2π − 1e-9 reads as 0.
    double GetAngleLength(bool allowZero) const;
    /// tan(|sweep| / 4), negative when reversed.
    double GetBulge() const;
    /// The point halfway along the arc.
    RVector MiddlePoint() const;
    /// The normalised start and end angles differ by less than 1e-9.
    bool IsFullCircle() const;
    /// Valid centre and radius above 0.
    bool HasValidGeometry() const;
    /// Moves the start onto `point`: an arc of bulge below 1e-6 or above 1e6 in absolute value
    /// only turns its start angle; any other is rebuilt from `point`, its end and its bulge.
    void MoveStartPoint(const RVector& point);
    /// As `MoveStartPoint`, for the end.
    void MoveEndPoint(const RVector& point);

    std::unique_ptr<RShape> Clone() const override;
    /// The box of the end points, widened where the arc passes 0, π/2, π or 3π/2 (z 0).
    RBoundingBox ComputeBounds() const override;
    void FlattenTo2D() override;
    /// `GetAngleLength(false)` × radius.
    double Length() const override;
    /// The radial vector from the circle; with `limited` invalid for a point whose angle lies
    /// outside the arc (no end-point fallback).
    RVector VectorFromShape(
        const RVector& point, bool limited, double maximumDistance) const override;
    std::vector<RVector> EndPointList() const override;
    std::vector<RVector> MidPointList() const override;
    std::vector<RVector> CentrePointList() const override;
    /// Not bounded by the arc's extent; empty for a radius below 1e-9.
    std::vector<RVector> PointsAtDistanceFromEnds(double distance, int from) const override;
    /// NaN unless exactly one point is asked for.
    double TangentAngleAt(double distance, int from) const override;
    bool Translate(const RVector& offset) override;
    bool RotateAbout(double angle, const RVector& centre) override;
    /// A negative x or y factor first mirrors the arc across its own vertical or horizontal
    /// axis; only the x factor scales the radius.
    bool ScaleAbout(const RVector& factors, const RVector& centre) override;
    bool MirrorAcross(const RLine& axis) override;
    /// Both ends inside: a translation; one end inside: that end moves, the arc keeps its bulge.
    bool StretchInside(const RPolyline& area, const RVector& offset) override;
    /// (cx + r·cos a, cy + r·sin a, 0); invalid when the centre is.
    virtual RVector PointAtAngle(double angle) const;

    double StartDirection() const override;
    double EndDirection() const override;
    RVector StartPoint() const override;
    RVector EndPoint() const override;
    /// Swaps the angles and toggles the reversed flag.
    bool Reverse() override;
    /// The start angle becomes the angle from the centre to `point`.
    void TrimStartTo(const RVector& point) override;
    /// The end angle becomes the angle from the centre to `point`.
    void TrimEndTo(const RVector& point) override;
    int TrimEndFor(const RVector& trimPoint, const RVector& clickPoint) const override;
    /// The radius times the sweep from the start angle to the point's angle, in the arc's
    /// direction.
    double DistanceFromStart(const RVector& point) const override;

private:
    RVector m_centre = RVector::Invalid;
    double m_radius = 0;
    double m_startAngle = 0;
    double m_endAngle = 0;
    bool m_reversed = false;
};

#endif
