/*
 * Lays out a radius dimension: a line from the centre through the chord point to the label, with
 * an arrow on the arc. Edits mark the data dirty, and the next shape request rebuilds everything
 * from the two points.
 */
#include "cad/entities/RDimRadialData.h"

#include "cad/entities/DimensionHelpers_p.h"
#include "cad/entities/EntityDataHelpers_p.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RTriangle.h"

#include <memory>

RDimRadialData::RDimRadialData(RDocument* document, const RDimRadialData& other)
    : RDimRadialData(other)
{
    placeInDocument(*this, document, true);
}

RDimRadialData::RDimRadialData(const RDimensionData& data, const RVector& chordPoint)
    : RDimensionData(data)
    , m_chordPoint(chordPoint)
{
}

std::vector<RVector> RDimRadialData::getReferencePoints(int hint) const
{
    std::vector<RVector> points = RDimensionData::getReferencePoints(hint);
    // Equals the label point already in the list unless a side text position is valid.
    points.push_back(m_textPosition);
    points.push_back(m_chordPoint);
    return points;
}

bool RDimRadialData::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    if (!isSameGrip(referencePoint, m_chordPoint))
        return RDimensionData::moveReferencePoint(referencePoint, targetPoint);
    // Takes just the direction from the target: centre (0, 0), chord point (5, 0) and target (0,
    // 9) give (0, 5).
    m_chordPoint = m_definitionPoint.Plus(polar(
        m_definitionPoint.DistanceTo(m_chordPoint), m_definitionPoint.AngleTowards(targetPoint)));
    m_autoTextPosition = true;
    update();
    return true;
}

double RDimRadialData::getMeasuredValue() const
{
    return m_definitionPoint.DistanceTo(m_chordPoint);
}

std::string RDimRadialData::getMeasuredValueText() const
{
    return measuredLengthText();
}

void RDimRadialData::updateShapes() const
{
    if (!isDirty())
        return;
    m_shapes.clear();
    // Must run before the glyphs are fetched, since it places the label they are drawn from.
    const double length = PlaceRadialText(m_chordPoint);
    m_shapes = labelShapes();
    const double angle = m_definitionPoint.AngleTowards(m_chordPoint);
    m_shapes.push_back(
        std::make_shared<RLine>(m_definitionPoint, m_definitionPoint.Plus(polar(length, angle))));
    // Always a filled arrow, whatever the style's arrow kind.
    m_shapes.push_back(std::make_shared<RTriangle>(
        RTriangle::ArrowHeadAt(m_chordPoint, angle + kDimPi, GetArrowSize())));
    // Comes last because building the label marks the data dirty again.
    setDirty(false);
}

std::vector<RVector*> RDimRadialData::addedPoints()
{
    return { &m_chordPoint };
}
