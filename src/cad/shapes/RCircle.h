#ifndef KVX_CAD_SHAPES_RCIRCLE_H
#define KVX_CAD_SHAPES_RCIRCLE_H

#include "cad/shapes/RShape.h"

/// A full circle: centre and radius.
class RCircle : public RShape {
public:
    /// Invalid centre, radius 0.
    RCircle() = default;
    RCircle(const RVector& centre, double radius);

    RVector GetCenter() const { return m_centre; }
    void SetCenter(const RVector& centre) { m_centre = centre; }
    double GetRadius() const { return m_radius; }

    std::unique_ptr<RShape> Clone() const override;
    RBoundingBox ComputeBounds() const override;
    void FlattenTo2D() override;
    /// 2π × radius.
    double Length() const override;
    /// The radial vector from the circle; invalid for a point within 1e-9 of the centre.
    /// `limited` and `maximumDistance` play no part.
    RVector VectorFromShape(
        const RVector& point, bool limited, double maximumDistance) const override;
    /// Empty.
    std::vector<RVector> EndPointList() const override;
    /// Empty.
    std::vector<RVector> MidPointList() const override;
    std::vector<RVector> CentrePointList() const override;
    /// Empty.
    std::vector<RVector> PointsAtDistanceFromEnds(double distance, int from) const override;
    bool Translate(const RVector& offset) override;
    bool RotateAbout(double angle, const RVector& centre) override;
    /// Only the x factor scales the radius.
    bool ScaleAbout(const RVector& factors, const RVector& centre) override;
    bool MirrorAcross(const RLine& axis) override;
    bool MirrorLeftRight() override;
    bool MirrorUpDown() override;

private:
    RVector m_centre = RVector::Invalid;
    double m_radius = 0;
};

#endif
