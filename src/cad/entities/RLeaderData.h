#ifndef KVX_CAD_ENTITIES_RLEADERDATA_H
#define KVX_CAD_ENTITIES_RLEADERDATA_H

#include "cad/document/REntityData.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/RTriangle.h"

/// The data of a leader: a polyline with an arrow head at its first vertex when the flag is
/// set. The arrow head is never stored: it follows the first segment on every request.
class RLeaderData : public REntityData, public RPolyline {
public:
    /// No document, no vertices, the arrow head on.
    RLeaderData();
    /// A copy of `other` in `document`, which gives it its by-layer linetype.
    RLeaderData(RDocument* document, const RLeaderData& other);

    bool hasArrowHead() const { return m_arrowHead; }
    void setArrowHead(bool arrowHead) { m_arrowHead = arrowHead; }

    /// The arrow head: its tip on the first vertex, its body `getArrowSize` long along the
    /// first segment's start direction, half opened by 0.165 rad.
    RTriangle getArrowHead() const;
    /// The dimension style's arrow size (see `dimensionArrowSize`) times `getArrowScaleFactor`;
    /// the document's dimension scale does not apply to leaders.
    double getArrowSize() const;
    /// 1.0.
    double getArrowScaleFactor() const { return 1.0; }

    /// A copy of the polyline, then the arrow head when the flag is set; the arguments are
    /// ignored. The box of the leader thus includes its arrow head.
    RShapeList getShapes(const RBoundingBox& queryBox, bool splitComplex) const override;
    RShape* asShape() override { return this; }
    const RShape* asShapeReadOnly() const override { return this; }
    /// The vertices in order.
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// Every vertex at `referencePoint` moves to `targetPoint`; true when one did.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;

private:
    bool m_arrowHead = true;
};

#endif
