/*
 * Handles a dimension across a full diameter, given by its two end points. Dragging an end rotates
 * both about their middle, so the measured length survives. Unlike a value computed on request,
 * the shapes are cached: updateShapes rebuilds them when the data is dirty and otherwise returns
 * at once.
 */
#include "cad/entities/RDimDiametricData.h"

#include "cad/entities/DimensionHelpers_p.h"
#include "cad/entities/EntityDataHelpers_p.h"

RDimDiametricData::RDimDiametricData(RDocument* document, const RDimDiametricData& other)
    : RDimDiametricData(other)
{
    placeInDocument(*this, document, true);
}

RDimDiametricData::RDimDiametricData(const RDimensionData& data, const RVector& chordPoint)
    : RDimensionData(data)
    , m_chordPoint(chordPoint)
{
}

std::vector<RVector> RDimDiametricData::getReferencePoints(int hint) const
{
    std::vector<RVector> points = RDimensionData::getReferencePoints(hint);
    points.push_back(labelPoint());
    points.push_back(m_chordPoint);
    return points;
}

bool RDimDiametricData::moveReferencePoint(
    const RVector& referencePoint, const RVector& targetPoint)
{
    RVector* dragged = nullptr;
    RVector* fixed = nullptr;
    if (isSameGrip(referencePoint, m_chordPoint)) {
        dragged = &m_chordPoint;
        fixed = &m_definitionPoint;
    } else if (isSameGrip(referencePoint, m_definitionPoint)) {
        dragged = &m_definitionPoint;
        fixed = &m_chordPoint;
    } else {
        return RDimensionData::moveReferencePoint(referencePoint, targetPoint);
    }
    // Middle and half are computed before either end is written, because dragged and fixed point
    // at the very fields they are read from. With ends (10, 0) and (0, 0), dragging the first
    // towards (5, 9) gives (5, 5) and (5, -5): the target sets the direction, not the length.
    const RVector middle = m_chordPoint.Plus(m_definitionPoint).Scaled(0.5);
    const RVector half = polar(middle.DistanceTo(*dragged), middle.AngleTowards(targetPoint));
    *dragged = middle.Plus(half);
    *fixed = middle.Minus(half);
    m_autoTextPosition = true;
    update();
    return true;
}

double RDimDiametricData::getMeasuredValue() const
{
    return m_definitionPoint.DistanceTo(m_chordPoint);
}

std::string RDimDiametricData::getMeasuredValueText() const
{
    return measuredLengthText();
}

void RDimDiametricData::updateShapes() const
{
    if (!isDirty())
        return;
    m_shapes.clear();
    // The label is placed before its glyphs are collected, so that they are taken at the new
    // position.
    PlaceRadialText(m_chordPoint);
    m_shapes = labelShapes();
    for (const auto& shape : GetDimensionLineShapes(m_chordPoint, m_definitionPoint, true, true))
        m_shapes.push_back(shape);
    setDirty(false);
}

void RDimDiametricData::updateTextData() const
{
    layOutLabel(true);
}

std::vector<RVector*> RDimDiametricData::addedPoints()
{
    return { &m_chordPoint };
}
