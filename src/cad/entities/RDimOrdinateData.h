#ifndef KVX_CAD_ENTITIES_RDIMORDINATEDATA_H
#define KVX_CAD_ENTITIES_RDIMORDINATEDATA_H

#include "cad/entities/RDimensionData.h"

/// The data of an ordinate dimension: the x or y distance of the feature point from the
/// definition point (the origin), shown by a leader from the feature point to the leader end
/// point, where the label sits. The shapes, the two or three leader segments, are built
/// afresh on every request, which also places the label; the label is not among them.
class RDimOrdinateData : public RDimensionData {
public:
    /// A copy of `other` in `document`, which gives it its by-layer linetype.
    RDimOrdinateData(RDocument* document, const RDimOrdinateData& other);
    /// The importer's form: `data` with the leader end point, then the feature point; the
    /// importer sets the measured axis afterwards (`setMeasuresX`).
    RDimOrdinateData(
        const RDimensionData& data, const RVector& leaderEndPoint, const RVector& featurePoint);

    RShapeList getShapes(const RBoundingBox& queryBox, bool splitComplex) const override;
    /// The definition point, the label point, the leader end point and the feature point.
    std::vector<RVector> getReferencePoints(int hint) const override;
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;
    /// Moves the leader end point and the feature point inside `area`.
    bool stretch(const RPolyline& area, const RVector& offset) override;
    /// The distance along x (or y) from the origin; the linear factor does not apply.
    double getMeasuredValue() const override;
    std::string getMeasuredValueText() const override;

    RVector getFeaturePoint() const { return m_featurePoint; }
    RVector getLeaderEndPoint() const { return m_leaderEndPoint; }
    /// True: the x distance is measured and the leader runs vertically.
    bool measuresX() const { return m_measuresX; }
    void setMeasuresX(bool measuresX);

protected:
    std::vector<RVector*> addedPoints() override;

private:
    RVector m_featurePoint;
    RVector m_leaderEndPoint;
    bool m_measuresX = false;
};

#endif
