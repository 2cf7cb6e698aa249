#ifndef KVX_CAD_ENTITIES_RDIMDIAMETRICDATA_H
#define KVX_CAD_ENTITIES_RDIMDIAMETRICDATA_H

#include "cad/entities/RDimensionData.h"

/// The data of a diametric dimension: the diameter between the definition point and the
/// chord point, its two ends. Its shapes are cached: the label glyphs beyond the chord point,
/// then the diameter with an arrow at each end. A label that does not fit on a short diameter
/// moves beyond its end, as on the linear kinds.
class RDimDiametricData : public RDimensionData {
public:
    /// A copy of `other` in `document`, which gives it its by-layer linetype.
    RDimDiametricData(RDocument* document, const RDimDiametricData& other);
    /// The importer's form: `data` (whose definition point is one end) with the other end.
    RDimDiametricData(const RDimensionData& data, const RVector& chordPoint);

    /// The definition point, the label point twice and the chord point.
    std::vector<RVector> getReferencePoints(int hint) const override;
    /// Dragging either end turns the diameter about its middle towards the target, keeping
    /// its length.
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;
    double getMeasuredValue() const override;
    std::string getMeasuredValueText() const override;
    void updateShapes() const override;
    void updateTextData() const override;

    RVector getChordPoint() const { return m_chordPoint; }

protected:
    std::vector<RVector*> addedPoints() override;

private:
    RVector m_chordPoint;
};

#endif
