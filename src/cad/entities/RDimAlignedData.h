#ifndef KVX_CAD_ENTITIES_RDIMALIGNEDDATA_H
#define KVX_CAD_ENTITIES_RDIMALIGNEDDATA_H

#include "cad/entities/RDimLinearData.h"

/// The data of an aligned dimension: the distance between the extension points, with the
/// dimension line parallel to them at the distance and on the side of the definition point.
/// The shapes are built afresh on every request, which also writes the ends of the dimension
/// line and puts the definition point on its first end.
class RDimAlignedData : public RDimLinearData {
public:
    /// A copy of `other` in `document`, which gives it its by-layer linetype.
    RDimAlignedData(RDocument* document, const RDimAlignedData& other);
    /// The importer's form: `data` with the two measured points.
    RDimAlignedData(
        const RDimensionData& data, const RVector& extensionPoint1, const RVector& extensionPoint2);

    /// The two extension lines, then the dimension line and its two arrows.
    RShapeList getShapes(const RBoundingBox& queryBox, bool splitComplex) const override;
    /// The label point, the extension points and the two ends of the dimension line.
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// Dragging an end of the dimension line moves the dimension line through the target.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;
    double getMeasuredValue() const override;
    std::string getMeasuredValueText() const override;
    /// Keeps the dimension line at its distance and side from the measured points when they
    /// move, on the perpendicular through the new extension point 1.
    bool adjustDefinitionPoint(const RVector& oldPoint1, const RVector& oldPoint2,
        const RVector& newPoint1, const RVector& newPoint2) override;

    /// Results of the last `getShapes`.
    RVector getDimensionLineEnd1() const { return m_dimensionLineEnd1; }
    RVector getDimensionLineEnd2() const { return m_dimensionLineEnd2; }

private:
    mutable RVector m_dimensionLineEnd1;
    mutable RVector m_dimensionLineEnd2;
};

#endif
