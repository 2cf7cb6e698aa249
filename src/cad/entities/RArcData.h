#ifndef KVX_CAD_ENTITIES_RARCDATA_H
#define KVX_CAD_ENTITIES_RARCDATA_H

#include "cad/document/REntityData.h"
#include "cad/shapes/RArc.h"

/// The data of an arc entity: the common attributes and the arc itself.
class RArcData : public REntityData, public RArc {
public:
    /// Default attributes, no document.
    RArcData(const RVector& centre, double radius, double startAngle, double endAngle,
        bool reversed);
    /// A copy of `other` in `document`; the linetype is kept.
    RArcData(RDocument* document, const RArcData& other);

    /// One new arc copying the geometry; the arguments are ignored.
    RShapeList getShapes(const RBoundingBox& queryBox, bool splitComplex) const override;
    RShape* asShape() override { return this; }
    const RShape* asShapeReadOnly() const override { return this; }
    /// Centre, start, end, then those quadrant points (0, 90, 180, 270 degrees) that lie on
    /// the arc, in that order.
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// The first matching rule wins: the centre moves the arc; the start or end point moves
    /// that end; any quadrant point, on the arc or not, sets the radius to the distance from
    /// the centre to `targetPoint`.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;
};

#endif
