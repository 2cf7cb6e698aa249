#ifndef KVX_CAD_ENTITIES_RXLINEDATA_H
#define KVX_CAD_ENTITIES_RXLINEDATA_H

#include "cad/document/REntityData.h"
#include "cad/shapes/RXLine.h"

/// The data of a construction line entity: the common attributes and an infinite line
/// through its base point along its direction.
class RXLineData : public REntityData, public RXLine {
public:
    /// Default attributes, no document.
    RXLineData(const RVector& basePoint, const RVector& direction);
    /// A copy of `other` in `document`, which gives it its by-layer linetype.
    RXLineData(RDocument* document, const RXLineData& other);

    /// One new construction line copying the geometry; the arguments are ignored.
    RShapeList getShapes(const RBoundingBox& queryBox, bool splitComplex) const override;
    RShape* asShape() override { return this; }
    const RShape* asShapeReadOnly() const override { return this; }
    /// The base point and the second point (base point + direction).
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// The base point moves the line; the second point turns and stretches it.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;
};

#endif
