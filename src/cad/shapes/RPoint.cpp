/*
 * Implements a shape that consists of one position. The measuring and listing methods answer from
 * m_position alone, and the transforms change it in place through RVector's own operations.
 * Translate and RotateAbout return false and leave the position untouched when the change is
 * negligible; the other transforms return true.
 */
#include "cad/shapes/RPoint.h"

#include "cad/shapes/ShapeHelpers_p.h"

using namespace ShapeHelpers;

RPoint::RPoint() = default;

RPoint::RPoint(const RVector& position)
    : m_position(position)
{
}

std::unique_ptr<RShape> RPoint::Clone() const
{
    return std::make_unique<RPoint>(*this);
}

RBoundingBox RPoint::ComputeBounds() const
{
    // Both corners are the position, so the box has no extent.
    return { m_position, m_position };
}

void RPoint::FlattenTo2D()
{
    m_position = flattened(m_position);
}

double RPoint::Length() const
{
    return 0;
}

RVector RPoint::VectorFromShape(const RVector& point, bool, double) const
{
    return point.Minus(m_position);
}

std::vector<RVector> RPoint::EndPointList() const
{
    return { m_position };
}

std::vector<RVector> RPoint::MidPointList() const
{
    return { m_position };
}

std::vector<RVector> RPoint::CentrePointList() const
{
    return { m_position };
}

std::vector<RVector> RPoint::PointsAtDistanceFromEnds(double, int) const
{
    // There is no length to measure a distance along, so neither argument matters.
    return {};
}

bool RPoint::Translate(const RVector& offset)
{
    // Tested before the position is touched, so false also means that nothing changed.
    if (isNegligibleOffset(offset))
        return false;
    m_position.Add(offset);
    return true;
}

bool RPoint::RotateAbout(double angle, const RVector& centre)
{
    if (isNegligibleAngle(angle))
        return false;
    m_position.RotateAround(angle, centre);
    return true;
}

bool RPoint::ScaleAbout(const RVector& factors, const RVector& centre)
{
    // Factors of 1 are not singled out: this returns true even if the position stays where it was.
    m_position.ScaleAround(factors, centre);
    return true;
}

bool RPoint::MirrorAcross(const RLine& axis)
{
    m_position.MirrorAcross(axis);
    return true;
}

bool RPoint::MirrorLeftRight()
{
    m_position.MirrorLeftRight();
    return true;
}

bool RPoint::MirrorUpDown()
{
    m_position.MirrorUpDown();
    return true;
}
