#ifndef KVX_CAD_ENTITIES_RSPLINEDATA_H
#define KVX_CAD_ENTITIES_RSPLINEDATA_H

#include "cad/document/REntityData.h"
#include "cad/shapes/RSpline.h"

/// The data of a spline entity: the common attributes and the spline's defining data
/// (degree, control points, knots, weights, fit points, tangents, periodic flag). Its extent
/// is the spline shape's: without an evaluated curve it has none.
class RSplineData : public REntityData, public RSpline {
public:
    /// A copy of every field of `spline`; default attributes, no document.
    explicit RSplineData(const RSpline& spline);
    /// A copy of `other` in `document`, which gives it its by-layer linetype.
    RSplineData(RDocument* document, const RSplineData& other);

    /// One new spline copying every field; the arguments are ignored.
    RShapeList getShapes(const RBoundingBox& queryBox, bool splitComplex) const override;
    RShape* asShape() override { return this; }
    const RShape* asShapeReadOnly() const override { return this; }
    /// The fit points when there are any, else the control points.
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// Every control point, and then every fit point, at `referencePoint` moves to
    /// `targetPoint`, whichever list gave the grips; the cache is dropped only when one moved.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;
};

#endif
