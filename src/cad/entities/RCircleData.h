#ifndef KVX_CAD_ENTITIES_RCIRCLEDATA_H
#define KVX_CAD_ENTITIES_RCIRCLEDATA_H

#include "cad/document/REntityData.h"
#include "cad/shapes/RCircle.h"

/// The data of a circle entity: the common attributes and the circle itself.
class RCircleData : public REntityData, public RCircle {
public:
    /// Default attributes, no document.
    RCircleData(const RVector& centre, double radius);
    /// A copy of `other` in `document`; the linetype is kept.
    RCircleData(RDocument* document, const RCircleData& other);

    /// One new circle copying the geometry; the arguments are ignored.
    RShapeList getShapes(const RBoundingBox& queryBox, bool splitComplex) const override;
    RShape* asShape() override { return this; }
    const RShape* asShapeReadOnly() const override { return this; }
    /// The centre, then the quadrant points at 0, 90, 180 and 270 degrees.
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// The centre moves the circle; a quadrant point sets the radius to the distance from
    /// the centre to `targetPoint`.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;
};

#endif
