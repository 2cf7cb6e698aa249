#ifndef KVX_CAD_ENTITIES_RSOLIDDATA_H
#define KVX_CAD_ENTITIES_RSOLIDDATA_H

#include "cad/document/REntityData.h"
#include "cad/shapes/RPolyline.h"

class RExporter;

/// The data of a solid: three or four corners kept as the vertices of a closed polyline, in
/// the order they were given (first, second, third, fourth), every bulge 0.
class RSolidData : public REntityData, public RPolyline {
public:
    /// No corners: only a starting point that a solid with corners is assigned to.
    RSolidData();
    RSolidData(const RVector& first, const RVector& second, const RVector& third,
        const RVector& fourth);
    RSolidData(const RVector& first, const RVector& second, const RVector& third);
    /// A copy of `other` in `document`, which gives it its by-layer linetype.
    RSolidData(RDocument* document, const RSolidData& other);

    /// One new closed polyline of the corners in their stored order; the arguments are
    /// ignored.
    RShapeList getShapes(const RBoundingBox& queryBox, bool splitComplex) const override;
    RShape* asShape() override { return this; }
    const RShape* asShapeReadOnly() const override { return this; }
    /// The corners in their stored order.
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// Every corner at `referencePoint` moves to `targetPoint`; true when one did.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;

    /// Hands the outline to `exporter` as one closed polyline in drawing order: corners 1, 2,
    /// 4 (when there is a fourth), 3. A solid of fewer than three corners has no outline and
    /// exports nothing.
    void exportOutline(RExporter& exporter) const;
};

#endif
