#ifndef KVX_CAD_SHAPES_RRAY_H
#define KVX_CAD_SHAPES_RRAY_H

#include "cad/shapes/RXLine.h"

/// The half-infinite line that starts at its base point and runs through its second point.
/// A ray keeps its direction: it cannot be reversed.
class RRay : public RXLine {
public:
    /// Base point and direction invalid.
    RRay() = default;
    RRay(const RVector& basePoint, const RVector& direction);

    std::unique_ptr<RShape> Clone() const override;
    /// Unlimited: as the infinite line's. Limited: the vector from the foot on the carrier
    /// line when that foot lies ahead of the base point (within 0.1 rad of the ray's
    /// direction), else invalid.
    RVector VectorFromShape(
        const RVector& point, bool limited, double maximumDistance) const override;
    /// Bit 1 of `from`: the point `distance` along the ray from its base; otherwise empty.
    std::vector<RVector> PointsAtDistanceFromEnds(double distance, int from) const override;
    /// Moves the base point when `area` holds it (border excluded).
    bool StretchInside(const RPolyline& area, const RVector& offset) override;
    /// The infinite line's clip, started at the base point when the box holds it; the segment
    /// from the base point to the second point when the clip does not run ahead of the base.
    RLine ClipToBox(const RBoundingBox& box) const override;
    /// The second point becomes the foot of `point` on the carrier line, the base point
    /// staying; returns the new direction.
    virtual RVector FootOffsetFromBase(const RVector& point);

    /// False; nothing changes.
    bool Reverse() override;
};

#endif
