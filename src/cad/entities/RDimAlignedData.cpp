/*
 * Computes an aligned dimension, whose dimension line runs parallel to the two measured points.
 * getShapes turns the definition point into a distance and a side, derives both line ends from
 * them and stores the results in mutable fields. The grips work with those stored ends, so they
 * reflect the latest getShapes. adjustDefinitionPoint carries the same distance and side over to
 * moved points.
 */
#include "cad/entities/RDimAlignedData.h"

#include "cad/entities/DimensionHelpers_p.h"
#include "cad/entities/EntityDataHelpers_p.h"
#include "cad/shapes/RLine.h"

#include <limits>
#include <memory>

namespace {

constexpr double kUnbounded = std::numeric_limits<double>::infinity();

} // namespace

RDimAlignedData::RDimAlignedData(RDocument* document, const RDimAlignedData& other)
    : RDimAlignedData(other)
{
    placeInDocument(*this, document, true);
}

RDimAlignedData::RDimAlignedData(
    const RDimensionData& data, const RVector& extensionPoint1, const RVector& extensionPoint2)
    : RDimLinearData(data, extensionPoint1, extensionPoint2)
{
}

RShapeList RDimAlignedData::getShapes(const RBoundingBox&, bool) const
{
    const double offset = GetExtensionLineOffset();
    const double extension = GetExtensionLineExtension();
    const RLine measured(m_extensionPoint1, m_extensionPoint2);
    const double angle = m_extensionPoint1.AngleTowards(m_extensionPoint2);
    const double side
        = measured.HasPointOnLeft(m_definitionPoint) ? angle + kDimHalfPi : angle - kDimHalfPi;
    // For points (0, 0) and (10, 0) and definition point (4, 3), the side is 90 degrees and the
    // distance 3, so the ends become (0, 3) and (10, 3).
    const double distance = measured.DistanceTo(m_definitionPoint, false, kUnbounded);
    const RVector toLine = polar(distance, side);
    m_dimensionLineEnd1 = m_extensionPoint1.Plus(toLine);
    m_dimensionLineEnd2 = m_extensionPoint2.Plus(toLine);
    // This slides the definition point along the dimension line, which keeps its distance and
    // side, so a repeated call gives the same ends.
    m_definitionPoint = m_dimensionLineEnd1;

    RShapeList shapes {
        std::make_shared<RLine>(m_extensionPoint1.Plus(polar(offset, side)),
            m_dimensionLineEnd1.Plus(polar(extension, side))),
        std::make_shared<RLine>(m_extensionPoint2.Plus(polar(offset, side)),
            m_dimensionLineEnd2.Plus(polar(extension, side))),
    };
    for (const auto& shape :
        GetDimensionLineShapes(m_dimensionLineEnd1, m_dimensionLineEnd2, true, true))
        shapes.push_back(shape);
    return shapes;
}

std::vector<RVector> RDimAlignedData::getReferencePoints(int) const
{
    return { labelPoint(), m_extensionPoint1, m_extensionPoint2, m_dimensionLineEnd1,
        m_dimensionLineEnd2 };
}

bool RDimAlignedData::moveReferencePoint(const RVector& referencePoint, const RVector& targetPoint)
{
    const bool moved = RDimLinearData::moveReferencePoint(referencePoint, targetPoint);
    if (isSameGrip(referencePoint, m_dimensionLineEnd1)
        || isSameGrip(referencePoint, m_dimensionLineEnd2)) {
        // The first end can coincide with the definition point, which the base call may then have
        // moved already; the target set here has the last word.
        m_definitionPoint = targetPoint;
        m_autoTextPosition = true;
        update();
        return true;
    }
    if (moved)
        update();
    return moved;
}

double RDimAlignedData::getMeasuredValue() const
{
    return m_extensionPoint1.DistanceTo(m_extensionPoint2);
}

std::string RDimAlignedData::getMeasuredValueText() const
{
    return measuredLengthText();
}

bool RDimAlignedData::adjustDefinitionPoint(const RVector& oldPoint1, const RVector& oldPoint2,
    const RVector& newPoint1, const RVector& newPoint2)
{
    const RLine oldLine(oldPoint1, oldPoint2);
    const double distance = oldLine.DistanceTo(m_definitionPoint, false, kUnbounded);
    const double angle = newPoint1.AngleTowards(newPoint2);
    const double side
        = oldLine.HasPointOnLeft(m_definitionPoint) ? angle + kDimHalfPi : angle - kDimHalfPi;
    // With old points (0, 0) and (10, 0), definition point (0, 3) and the second point moved to
    // (0, 10), the side turns to 180 degrees and the candidate is (-3, 0).
    const RVector candidate = newPoint1.Plus(polar(distance, side));
    if (!candidate.IsValid())
        return false;
    m_definitionPoint = candidate;
    return true;
}
