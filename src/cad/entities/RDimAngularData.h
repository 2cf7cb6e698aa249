#ifndef KVX_CAD_ENTITIES_RDIMANGULARDATA_H
#define KVX_CAD_ENTITIES_RDIMANGULARDATA_H

#include "cad/entities/RDimensionData.h"

/// The data of an angular dimension: the angle between the line from line 1 start to line 1
/// end and the line from line 2 start to the definition point, shown as an arc through the
/// arc point, which also chooses which of the four angles between the lines is measured.
/// The shapes are built afresh on every request: two extension lines, the arc and its two
/// arrows; the label is not among them.
class RDimAngularData : public RDimensionData {
public:
    /// The arc that `ChooseArc` picks: from `startAngle` to `endAngle` about the centre,
    /// clockwise when `reversed`, with the measured point of each line.
    struct ArcChoice {
        double startAngle = 0;
        double endAngle = 0;
        bool reversed = false;
        RVector point1;
        RVector point2;
        bool found = false;
    };

    /// A copy of `other` in `document`, which gives it its by-layer linetype.
    RDimAngularData(RDocument* document, const RDimAngularData& other);
    /// The importer's form: `data` (whose definition point ends line 2) with the other
    /// points.
    RDimAngularData(const RDimensionData& data, const RVector& line1Start, const RVector& line1End,
        const RVector& line2Start, const RVector& arcPoint);

    /// Empty when the lines are parallel.
    RShapeList getShapes(const RBoundingBox& queryBox, bool splitComplex) const override;
    /// The definition point, the label point twice and the four added points.
    std::vector<RVector> getReferencePoints(int hint) const override;
    bool moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint) override;
    /// The sweep of the chosen arc in radians.
    double getMeasuredValue() const override;
    std::string getMeasuredValueText() const override;

    /// Where the two lines, taken as infinite, meet; invalid when they are parallel.
    RVector GetCenter() const;
    /// The first of the arcs between the lines (either direction of each line, counter-
    /// clockwise before clockwise) that passes through the arc point and sweeps at most π;
    /// without one the last arc tried, not found.
    ArcChoice ChooseArc() const;

    RVector getLine1Start() const { return m_line1Start; }
    RVector getLine1End() const { return m_line1End; }
    RVector getLine2Start() const { return m_line2Start; }
    RVector getArcPoint() const { return m_arcPoint; }

protected:
    std::vector<RVector*> addedPoints() override;

private:
    RVector m_line1Start;
    RVector m_line1End;
    RVector m_line2Start;
    RVector m_arcPoint;
};

#endif
