#ifndef KVX_CAD_ENTITIES_RELLIPSEDATA_H
#define KVX_CAD_ENTITIES_RELLIPSEDATA_H

#include "cad/document/REntityData.h"
#include "cad/shapes/REllipse.h"

/// The data of an ellipse entity: the common attributes and the full ellipse or elliptic arc.
class REllipseData : public REntityData, public REllipse {
public:
    /// Default attributes, no document; a ratio above 1 swaps the axes.
    REllipseData(const RVector& centre, const RVector& majorPoint, double ratio,
        double startParam, double endParam, bool reversed);
    /// A copy of `other` in `document`; the linetype is kept.
    REllipseData(RDocument* document, const REllipseData& other);

    /// One new ellipse copying the geometry; the arguments are ignored.
    RShapeList getShapes(const RBoundingBox& queryBox, bool splitComplex) const override;
    RShape* asShape() override { return this; }
    const RShape* asShapeReadOnly() const override { return this; }
    /// The centre, both ends of the major axis, both ends of the minor axis, both foci, then
    /// the start and end point of an arc: seven points for a full ellipse, nine for an arc.
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// An arc's start or end point changes only that parameter; an end of the major axis
    /// turns and stretches it keeping the minor radius; an end of the minor axis sets the
    /// minor axis; the centre moves the ellipse. The foci cannot be moved.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;
};

#endif
