#ifndef KVX_CAD_SHAPES_RPOINT_H
#define KVX_CAD_SHAPES_RPOINT_H

#include "cad/shapes/RShape.h"

/// A single point. It has no length and intersects nothing.
class RPoint : public RShape {
public:
    /// The valid point (0, 0, 0).
    RPoint();
    explicit RPoint(const RVector& position);

    RVector GetPosition() const { return m_position; }
    void SetPosition(const RVector& position) { m_position = position; }

    std::unique_ptr<RShape> Clone() const override;
    RBoundingBox ComputeBounds() const override;
    void FlattenTo2D() override;
    /// 0.
    double Length() const override;
    /// point − position, whatever `limited` and `maximumDistance`.
    RVector VectorFromShape(
        const RVector& point, bool limited, double maximumDistance) const override;
    /// [position].
    std::vector<RVector> EndPointList() const override;
    /// [position].
    std::vector<RVector> MidPointList() const override;
    /// [position].
    std::vector<RVector> CentrePointList() const override;
    /// Empty.
    std::vector<RVector> PointsAtDistanceFromEnds(double distance, int from) const override;
    /// False for an invalid offset or one shorter than 1e-9.
    bool Translate(const RVector& offset) override;
    /// False for an angle below 1e-9 in absolute value.
    bool RotateAbout(double angle, const RVector& centre) override;
    bool ScaleAbout(const RVector& factors, const RVector& centre) override;
    bool MirrorAcross(const RLine& axis) override;
    bool MirrorLeftRight() override;
    bool MirrorUpDown() override;

private:
    RVector m_position = RVector::Null;
};

#endif
