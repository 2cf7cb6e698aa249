#ifndef KVX_CAD_ENTITIES_RPOLYLINEDATA_H
#define KVX_CAD_ENTITIES_RPOLYLINEDATA_H

#include "cad/document/REntityData.h"
#include "cad/shapes/RPolyline.h"

/// The data of a polyline entity: the common attributes, the polyline itself and whether the
/// linetype pattern runs on over the whole polyline (`polylineGen`) or starts again on every
/// segment.
class RPolylineData : public REntityData, public RPolyline {
public:
    /// A copy of `polyline` with `polylineGen` set; default attributes, no document.
    explicit RPolylineData(const RPolyline& polyline);
    /// `polyline` taken over, without a copy of its vertices.
    explicit RPolylineData(RPolyline&& polyline);
    /// A copy of `other` in `document`, which gives it its by-layer linetype.
    RPolylineData(RDocument* document, const RPolylineData& other);
    /// `other` taken over into `document`.
    RPolylineData(RDocument* document, RPolylineData&& other);

    bool getPolylineGen() const { return m_polylineGen; }
    void setPolylineGen(bool polylineGen) { m_polylineGen = polylineGen; }

    /// With `splitComplex` the segments, closing one included; otherwise one new polyline.
    RShapeList getShapes(const RBoundingBox& queryBox, bool splitComplex) const override;
    RShape* asShape() override { return this; }
    const RShape* asShapeReadOnly() const override { return this; }
    /// One box per segment, in segment order.
    std::vector<RBoundingBox> getBoundingBoxes(bool entityBoxFlag) const override;
    /// The vertices in order.
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// The intersections of the segments with `other`'s shapes (its segments when it is a
    /// polyline), concatenated pair by pair. With `same` each pair of different segments is
    /// tested once and points at the ends of either segment are left out, so that only true
    /// self-crossings remain. A valid `queryBox` limits both sides to the shapes meeting it.
    std::vector<RVector> getIntersectionPoints(const REntityData& other, bool limited,
        bool same, const RBoundingBox& queryBox, bool splitComplex) const override;
    using REntityData::getIntersectionPoints;
    /// Every vertex at `referencePoint` moves to `targetPoint`; true when one did.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;

private:
    bool m_polylineGen = true;
};

#endif
