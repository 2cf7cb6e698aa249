#ifndef KVX_CAD_SHAPES_RTRIANGLE_H
#define KVX_CAD_SHAPES_RTRIANGLE_H

#include "cad/shapes/RExplodable.h"
#include "cad/shapes/RShape.h"

#include <array>

/// A triangle of three 3-D corners; its edges run corner 0 → 1 → 2 → 0. Besides the filled
/// arrow heads it is the plane that lines are intersected with in 3-D.
class RTriangle : public RShape, public RExplodable {
public:
    RTriangle(const RVector& corner0, const RVector& corner1, const RVector& corner2);

    /// The arrow head whose tip is `tip`, pointing in the direction of `angle`, with its base
    /// `size` behind the tip along that direction and a half opening of 0.165 rad (z 0).
    static RTriangle ArrowHeadAt(const RVector& tip, double angle, double size);

    /// Corner 0, 1 or 2; the invalid vector for any other index.
    RVector GetCorner(int index) const;
    /// −(normal · corner 0): the plane is the set of p with normal · p + constant = 0.
    double PlaneConstant() const;
    /// Whether `point`, projected along the normal's largest axis, lies strictly inside the
    /// triangle (on an edge or a corner is outside). With `openWedge` the edge from corner 1
    /// to corner 2 does not bound it.
    bool IsPointInside(const RVector& point, bool openWedge) const;

    std::unique_ptr<RShape> Clone() const override;
    RBoundingBox ComputeBounds() const override;
    void FlattenTo2D() override;
    /// The perimeter.
    double Length() const override;
    /// The shortest of the edges' vectors (ties go to the later edge).
    RVector VectorFromShape(
        const RVector& point, bool limited, double maximumDistance) const override;
    /// The signed distance from the triangle's plane, positive on the side the normal points
    /// to. With `limited`, 1e300 unless the point's projection lies inside the triangle.
    /// `maximumDistance` plays no part.
    double DistanceTo(const RVector& point, bool limited, double maximumDistance) const override;
    /// The corners.
    std::vector<RVector> EndPointList() const override;
    /// The middles of the edges 0–1, 1–2 and 2–0.
    std::vector<RVector> MidPointList() const override;
    /// The middles of the edges, as `MidPointList`.
    std::vector<RVector> CentrePointList() const override;
    /// For each edge in turn, its points at that distance from both of its ends; `from`
    /// plays no part.
    std::vector<RVector> PointsAtDistanceFromEnds(double distance, int from) const override;
    /// Always true, also for a null or invalid offset.
    bool Translate(const RVector& offset) override;
    /// Always true, also for a zero angle.
    bool RotateAbout(double angle, const RVector& centre) override;
    bool ScaleAbout(const RVector& factors, const RVector& centre) override;
    bool MirrorAcross(const RLine& axis) override;
    bool MirrorLeftRight() override;
    bool MirrorUpDown() override;
    /// (corner 0 − corner 2) × (corner 1 − corner 2); invalid when a corner is.
    virtual RVector NormalVector() const;

    /// The three edges as lines.
    std::vector<std::shared_ptr<RShape>> SplitIntoSegments(int segments) const override;

private:
    RLine edge(int index) const;

    std::array<RVector, 3> m_corners;
};

#endif
