#ifndef KVX_CAD_ENTITIES_RPOINTDATA_H
#define KVX_CAD_ENTITIES_RPOINTDATA_H

#include "cad/document/REntityData.h"
#include "cad/shapes/RPoint.h"

/// The data of a point entity: the common attributes and the point's position.
class RPointData : public REntityData, public RPoint {
public:
    /// Default attributes, no document.
    explicit RPointData(const RVector& position);
    /// A copy of `other` in `document`, which gives it its by-layer linetype.
    RPointData(RDocument* document, const RPointData& other);

    /// One new point at the position; the arguments are ignored.
    RShapeList getShapes(const RBoundingBox& queryBox, bool splitComplex) const override;
    RShape* asShape() override { return this; }
    const RShape* asShapeReadOnly() const override { return this; }
    /// The position.
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// The position moves when it matches `referencePoint`.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;
};

#endif
