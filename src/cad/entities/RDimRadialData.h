#ifndef KVX_CAD_ENTITIES_RDIMRADIALDATA_H
#define KVX_CAD_ENTITIES_RDIMRADIALDATA_H

#include "cad/entities/RDimensionData.h"

/// The data of a radial dimension: the radius from the definition point (the centre) to the
/// chord point on the arc. Its shapes are cached: the label glyphs, the line from the centre
/// through the chord point on under the label, and a filled arrow on the chord point.
class RDimRadialData : public RDimensionData {
public:
    /// A copy of `other` in `document`, which gives it its by-layer linetype.
    RDimRadialData(RDocument* document, const RDimRadialData& other);
    /// The importer's form: `data` with the point on the arc.
    RDimRadialData(const RDimensionData& data, const RVector& chordPoint);

    /// The definition point, the label point, the text position and the chord point.
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// The chord point turns about the centre towards the target, keeping the radius.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;
    double getMeasuredValue() const override;
    std::string getMeasuredValueText() const override;
    void updateShapes() const override;

    RVector getChordPoint() const { return m_chordPoint; }

protected:
    std::vector<RVector*> addedPoints() override;

private:
    RVector m_chordPoint;
};

#endif
