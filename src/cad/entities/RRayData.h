#ifndef KVX_CAD_ENTITIES_RRAYDATA_H
#define KVX_CAD_ENTITIES_RRAYDATA_H

#include "cad/document/REntityData.h"
#include "cad/shapes/RRay.h"

/// The data of a ray entity: the common attributes and a half-infinite line from its base
/// point along its direction.
class RRayData : public REntityData, public RRay {
public:
    /// Default attributes, no document.
    RRayData(const RVector& basePoint, const RVector& direction);
    /// A copy of `other` in `document`, which gives it its by-layer linetype.
    RRayData(RDocument* document, const RRayData& other);

    /// One new ray copying the geometry; the arguments are ignored.
    RShapeList getShapes(const RBoundingBox& queryBox, bool splitComplex) const override;
    RShape* asShape() override { return this; }
    const RShape* asShapeReadOnly() const override { return this; }
    /// The base point and the second point (base point + direction).
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// The base point moves the line; the second point turns and stretches it.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;
};

#endif
