/*
 * Cuts the infinite line of RXLine down to the half ahead of the base point. Limited distance
 * queries and box clipping take the carrier line's answer first and then compare its angle, seen
 * from the base point, with the ray's direction.
 */
#include "cad/shapes/RRay.h"

#include "cad/shapes/RMath.h"
#include "cad/shapes/ShapeHelpers_p.h"

#include <cmath>

using namespace ShapeHelpers;

RRay::RRay(const RVector& basePoint, const RVector& direction)
    : RXLine(basePoint, direction)
{
}

std::unique_ptr<RShape> RRay::Clone() const
{
    return std::make_unique<RRay>(*this);
}

RVector RRay::VectorFromShape(const RVector& point, bool limited, double maximumDistance) const
{
    if (!limited)
        return RXLine::VectorFromShape(point, false, maximumDistance);
    // Passing false keeps the nested distance query on the unlimited branch above, so this branch
    // does not call itself again.
    const RVector foot = NearestPointOnShape(point, false, 1e300);
    if (std::fabs(SignedAngleDelta(StartDirection(), m_basePoint.AngleTowards(foot))) < 0.1)
        return point.Minus(foot);
    return RVector::Invalid;
}

std::vector<RVector> RRay::PointsAtDistanceFromEnds(double distance, int from) const
{
    if (!(from & 1))
        return {};
    return { m_basePoint.Plus(polar(distance, m_direction.DirectionAngle())) };
}

bool RRay::StretchInside(const RPolyline& area, const RVector& offset)
{
    if (!isInStretchArea(m_basePoint, area))
        return false;
    m_basePoint.Add(offset);
    return true;
}

RLine RRay::ClipToBox(const RBoundingBox& box) const
{
    RLine clipped = RXLine::ClipToBox(box);
    if (box.ContainsPoint(m_basePoint))
        clipped.SetStartPoint(m_basePoint);
    if (!IsSameAngle(StartDirection(), m_basePoint.AngleTowards(clipped.EndPoint()), 0.1))
        return ToLine();
    return clipped;
}

RVector RRay::FootOffsetFromBase(const RVector& point)
{
    const RVector foot = NearestPointOnShape(point, false, 1e300);
    // The foot must be computed before the direction is overwritten. A point behind the base turns
    // the ray round: base (0, 0), direction (1, 0) and point (-3, 4) give the foot (-3, 0) and the
    // direction (-3, 0).
    m_direction = foot.Minus(m_basePoint);
    return m_direction;
}

bool RRay::Reverse()
{
    return false;
}
