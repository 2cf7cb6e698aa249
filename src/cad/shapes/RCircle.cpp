/*
 * Implements the shape operations for a circle that is only a centre and a radius. With no start
 * or end, the end, middle and distance queries return empty lists, and moves, turns and mirrorings
 * touch the centre alone.
 */
#include "cad/shapes/RCircle.h"

#include "cad/shapes/ShapeHelpers_p.h"

#include <cmath>

using namespace ShapeHelpers;

RCircle::RCircle(const RVector& centre, double radius)
    : m_centre(centre)
    , m_radius(radius)
{
}

std::unique_ptr<RShape> RCircle::Clone() const
{
    return std::make_unique<RCircle>(*this);
}

// The extent has z 0, so both corners keep the centre's z.
RBoundingBox RCircle::ComputeBounds() const
{
    const RVector extent(m_radius, m_radius, 0);
    return { m_centre.Minus(extent), m_centre.Plus(extent) };
}

void RCircle::FlattenTo2D()
{
    m_centre = flattened(m_centre);
}

double RCircle::Length() const
{
    return kTwoPi * m_radius;
}

RVector RCircle::VectorFromShape(const RVector& point, bool, double) const
{
    const RVector v = point.Minus(m_centre);
    // At the centre no direction is nearest, so there is no meaningful vector to return.
    if (v.Length() < 1e-9)
        return RVector::Invalid;
    return polar(v.Length() - m_radius, v.DirectionAngle());
}

std::vector<RVector> RCircle::EndPointList() const
{
    return {};
}

std::vector<RVector> RCircle::MidPointList() const
{
    return {};
}

std::vector<RVector> RCircle::CentrePointList() const
{
    return { m_centre };
}

std::vector<RVector> RCircle::PointsAtDistanceFromEnds(double, int) const
{
    return {};
}

bool RCircle::Translate(const RVector& offset)
{
    if (isNegligibleOffset(offset))
        return false;
    m_centre.Add(offset);
    return true;
}

// A negligible angle returns false and leaves the centre untouched.
bool RCircle::RotateAbout(double angle, const RVector& centre)
{
    if (isNegligibleAngle(angle))
        return false;
    m_centre.RotateAround(angle, centre);
    return true;
}

// The centre takes the signed factors, the radius only the size of x: factors (−2, 3) turn radius
// 4 into 8.
bool RCircle::ScaleAbout(const RVector& factors, const RVector& centre)
{
    m_centre.ScaleAround(factors, centre);
    m_radius = std::fabs(factors.GetX() * m_radius);
    return true;
}

bool RCircle::MirrorAcross(const RLine& axis)
{
    m_centre.MirrorAcross(axis);
    return true;
}

bool RCircle::MirrorLeftRight()
{
    m_centre.MirrorLeftRight();
    return true;
}

bool RCircle::MirrorUpDown()
{
    m_centre.MirrorUpDown();
    return true;
}
