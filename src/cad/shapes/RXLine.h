#ifndef KVX_CAD_SHAPES_RXLINE_H
#define KVX_CAD_SHAPES_RXLINE_H

#include "cad/shapes/RDirected.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RShape.h"

/// The infinite line through a base point in the direction of a vector. The direction's
/// length matters only as the distance to the second point (base point + direction), which
/// the box, the end point and the clipping fallback use.
class RXLine : public RShape, public RDirected {
public:
    /// Base point and direction invalid.
    RXLine() = default;
    RXLine(const RVector& basePoint, const RVector& direction);
    /// Through the line's start point towards its end point.
    explicit RXLine(const RLine& line);

    RVector GetBasePoint() const { return m_basePoint; }
    RVector GetDirection() const { return m_direction; }
    /// Base point + direction.
    RVector SecondPoint() const;
    /// The direction becomes `point` − base point.
    void SetSecondPoint(const RVector& point);
    /// The segment from the base point to the second point, the form in which the
    /// intersection routines take the line.
    RLine ToLine() const;

    std::unique_ptr<RShape> Clone() const override;
    /// The box of the base point and the second point.
    RBoundingBox ComputeBounds() const override;
    void FlattenTo2D() override;
    /// NaN.
    double Length() const override;
    /// The perpendicular vector from the unlimited line; invalid for a direction shorter than
    /// 1e-6 in x-y.
    RVector VectorFromShape(
        const RVector& point, bool limited, double maximumDistance) const override;
    /// Empty.
    std::vector<RVector> EndPointList() const override;
    /// Empty.
    std::vector<RVector> MidPointList() const override;
    /// Empty.
    std::vector<RVector> CentrePointList() const override;
    /// Empty.
    std::vector<RVector> PointsAtDistanceFromEnds(double distance, int from) const override;
    /// The direction angle of the direction, wherever asked.
    double TangentAngleAt(double distance, int from) const override;
    /// False for an invalid offset or one shorter than 1e-9.
    bool Translate(const RVector& offset) override;
    /// False for an angle below 1e-9 in absolute value.
    bool RotateAbout(double angle, const RVector& centre) override;
    bool ScaleAbout(const RVector& factors, const RVector& centre) override;
    bool MirrorAcross(const RLine& axis) override;
    /// The part of the line inside the box as a segment running in the line's direction;
    /// the segment from the base point to the second point when the line does not cross the
    /// box's outline at exactly two points.
    virtual RLine ClipToBox(const RBoundingBox& box) const;

    double StartDirection() const override;
    double EndDirection() const override;
    /// The base point.
    RVector StartPoint() const override;
    /// The second point.
    RVector EndPoint() const override;
    /// The base point moves to the second point and the direction is negated.
    bool Reverse() override;
    /// The base point becomes the foot of `point` on the line.
    void TrimStartTo(const RVector& point) override;
    /// The base point becomes the foot of `point` on the line and the direction is negated.
    void TrimEndTo(const RVector& point) override;
    int TrimEndFor(const RVector& trimPoint, const RVector& clickPoint) const override;

protected:
    RVector m_basePoint = RVector::Invalid;
    RVector m_direction = RVector::Invalid;
};

#endif
