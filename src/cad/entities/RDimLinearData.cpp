/*
 * Holds the two measured points shared by the linear kinds of dimension and keeps the definition
 * point in step with them. Edits go through the virtual adjustDefinitionPoint, by which a derived
 * kind decides where the definition point belongs, and end in update.
 */
#include "cad/entities/RDimLinearData.h"

#include "cad/entities/EntityDataHelpers_p.h"

RDimLinearData::RDimLinearData(RDocument* document)
    : RDimensionData(document)
{
}

RDimLinearData::RDimLinearData(
    const RDimensionData& data, const RVector& extensionPoint1, const RVector& extensionPoint2)
    : RDimensionData(data)
    , m_extensionPoint1(extensionPoint1)
    , m_extensionPoint2(extensionPoint2)
{
}

bool RDimLinearData::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    // Noted before the base call, which may move the definition point away from the grip.
    const bool wasDefinitionPoint = isSameGrip(referencePoint, m_definitionPoint);
    bool moved = RDimensionData::moveReferencePoint(referencePoint, targetPoint);
    if (isSameGrip(referencePoint, m_extensionPoint1)) {
        // Has to run before the extension point is overwritten, since it reads the old distance
        // and side from the old points.
        adjustDefinitionPoint(m_extensionPoint1, m_extensionPoint2, targetPoint, m_extensionPoint2);
        m_extensionPoint1 = targetPoint;
        m_autoTextPosition = true;
        moved = true;
    } else if (isSameGrip(referencePoint, m_extensionPoint2)) {
        adjustDefinitionPoint(m_extensionPoint1, m_extensionPoint2, m_extensionPoint1, targetPoint);
        m_extensionPoint2 = targetPoint;
        m_autoTextPosition = true;
        moved = true;
    } else if (wasDefinitionPoint) {
        // Old and new points are the same here, so this merely realigns the definition point; an
        // aligned dimension over (0, 0) and (10, 0) turns (4, 3) into (0, 3).
        adjustDefinitionPoint(
            m_extensionPoint1, m_extensionPoint2, m_extensionPoint1, m_extensionPoint2);
    }
    if (moved)
        update();
    return moved;
}

bool RDimLinearData::stretch(const RPolyline& area, const RVector& offset)
{
    return stretchAddedPoints(area, offset);
}

void RDimLinearData::setDefinitionPoint(const RVector& point)
{
    m_definitionPoint = point;
    adjustDefinitionPoint(
        m_extensionPoint1, m_extensionPoint2, m_extensionPoint1, m_extensionPoint2);
    update();
}

void RDimLinearData::updateTextData() const
{
    layOutLabel(true);
}

bool RDimLinearData::adjustDefinitionPoint(
    const RVector&, const RVector&, const RVector&, const RVector&)
{
    // By default the definition point stays where it is, and false reports that.
    return false;
}

void RDimLinearData::MoveDimensionLine(double distance)
{
    const RVector& nearer = m_extensionPoint1.DistanceTo(m_definitionPoint)
            < m_extensionPoint2.DistanceTo(m_definitionPoint)
        ? m_extensionPoint1
        : m_extensionPoint2;
    // With the nearer point at (0, 0) and the definition point at (0, 3), a distance of 2 leads to
    // (0, 5) and a negative one back towards the point. If the two coincide there is no direction,
    // and nothing changes.
    const RVector direction = m_definitionPoint.Minus(nearer).UnitVector();
    if (!direction.IsValid())
        return;
    m_definitionPoint.Add(direction.Scaled(distance));
    update();
}

std::vector<RVector*> RDimLinearData::addedPoints()
{
    return { &m_extensionPoint1, &m_extensionPoint2 };
}
