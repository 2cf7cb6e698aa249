#ifndef KVX_CAD_ENTITIES_RLINEDATA_H
#define KVX_CAD_ENTITIES_RLINEDATA_H

#include "cad/document/REntityData.h"
#include "cad/shapes/RLine.h"

/// The data of a line entity: the common attributes and the line segment itself.
class RLineData : public REntityData, public RLine {
public:
    /// Default attributes, no document.
    RLineData(const RVector& start, const RVector& end);
    /// A copy of `other` in `document`, which gives it its by-layer linetype.
    RLineData(RDocument* document, const RLineData& other);

    /// One new line copying the geometry; the arguments are ignored.
    RShapeList getShapes(const RBoundingBox& queryBox, bool splitComplex) const override;
    RShape* asShape() override { return this; }
    const RShape* asShapeReadOnly() const override { return this; }
    /// Start and end point.
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// Moves the start and, independently, the end when either matches `referencePoint`.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;
};

#endif
