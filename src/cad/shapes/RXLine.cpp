/*
 * Represents an endless line by a base point and a direction vector whose length is kept as given.
 * The second point is not stored but computed as base plus direction, and `ToLine` turns the pair
 * into a finite line to which measuring and clipping are handed. Having no ends, the shape returns
 * empty point lists and a NaN length. Transformations must treat the two fields differently: the
 * base is a position, the direction a difference of positions.
 */
#include "cad/shapes/RXLine.h"

#include "cad/shapes/RMath.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/ShapeHelpers_p.h"
#include "cad/shapes/ShapeIntersections.h"

#include <limits>

using namespace ShapeHelpers;

RXLine::RXLine(const RVector& basePoint, const RVector& direction)
    : m_basePoint(basePoint)
    , m_direction(direction)
{
}

RXLine::RXLine(const RLine& line)
    : m_basePoint(line.StartPoint())
    , m_direction(line.EndPoint().Minus(line.StartPoint()))
{
}

RVector RXLine::SecondPoint() const
{
    return m_basePoint.Plus(m_direction);
}

// The direction is measured from the current base, so a new base has to be set before this call.
void RXLine::SetSecondPoint(const RVector& point)
{
    m_direction = point.Minus(m_basePoint);
}

RLine RXLine::ToLine() const
{
    return RLine(m_basePoint, SecondPoint());
}

std::unique_ptr<RShape> RXLine::Clone() const
{
    return std::make_unique<RXLine>(*this);
}

RBoundingBox RXLine::ComputeBounds() const
{
    // These are the bounds of the piece between base and second point only, not of the endless
    // line.
    return ToLine().ComputeBounds();
}

void RXLine::FlattenTo2D()
{
    m_basePoint = flattened(m_basePoint);
    m_direction = flattened(m_direction);
}

double RXLine::Length() const
{
    return std::numeric_limits<double>::quiet_NaN();
}

RVector RXLine::VectorFromShape(const RVector& point, bool, double maximumDistance) const
{
    // The caller's limit is ignored, since the line does not stop at its two defining points.
    return ToLine().VectorFromShape(point, false, maximumDistance);
}

std::vector<RVector> RXLine::EndPointList() const
{
    return {};
}

std::vector<RVector> RXLine::MidPointList() const
{
    return {};
}

std::vector<RVector> RXLine::CentrePointList() const
{
    return {};
}

std::vector<RVector> RXLine::PointsAtDistanceFromEnds(double, int) const
{
    return {};
}

double RXLine::TangentAngleAt(double, int) const
{
    return m_direction.DirectionAngle();
}

bool RXLine::Translate(const RVector& offset)
{
    if (isNegligibleOffset(offset))
        return false;
    // A shift leaves the direction alone; the second point follows because it is computed from the
    // base.
    m_basePoint.Add(offset);
    return true;
}

bool RXLine::RotateAbout(double angle, const RVector& centre)
{
    if (isNegligibleAngle(angle))
        return false;
    m_basePoint.RotateAround(angle, centre);
    // The direction turns about the origin, not about `centre`, which would mix a position into a
    // difference.
    m_direction.Rotate(angle);
    return true;
}

bool RXLine::ScaleAbout(const RVector& factors, const RVector& centre)
{
    m_basePoint.ScaleAround(factors, centre);
    // Scaling by (2, 1) about (1, 0) takes base (3, 0) and direction (1, 1) to (5, 0) and (2, 1).
    // Their sum (7, 1) is just where the old second point (4, 1) goes.
    m_direction.ScaleAround(factors, RVector::Null);
    return true;
}

bool RXLine::MirrorAcross(const RLine& axis)
{
    // The second point must be taken before the base is mirrored, because it is derived from the
    // base.
    RVector second = SecondPoint();
    m_basePoint.MirrorAcross(axis);
    second.MirrorAcross(axis);
    m_direction = second.Minus(m_basePoint);
    return true;
}

RLine RXLine::ClipToBox(const RBoundingBox& box) const
{
    const RLine carrier = ToLine();
    const RPolyline outline = box.ToPolyline();
    std::vector<RVector> crossings;
    for (const RVector& candidate : IntersectLineExplodable(carrier, outline, false)) {
        // Crossings beyond the box's border are dropped here.
        if (!outline.LiesOnShape(candidate, true, 1e-4))
            continue;
        // A line through a corner meets both edges there: keep the corner once.
        const int nearest = candidate.ClosestIndexOf(crossings);
        // The diagonal of a square meets all four edges, twice at each of two corners; this leaves
        // the two points needed.
        if (nearest >= 0 && candidate.AlmostEquals(crossings[nearest], 1e-9))
            continue;
        crossings.push_back(candidate);
    }
    // A line that misses the box, or touches it at one corner, comes back as the unclipped piece
    // from base to second point.
    if (crossings.size() != 2)
        return carrier;
    RLine clipped(crossings[0], crossings[1]);
    // The crossings come in the order they were found, which may run against the line; reversing
    // restores its direction. The 0.01 tolerance absorbs rounding, as the opposite direction is π
    // away.
    if (!IsSameAngle(clipped.StartDirection(), StartDirection(), 0.01))
        clipped.Reverse();
    return clipped;
}

double RXLine::StartDirection() const
{
    return m_direction.DirectionAngle();
}

double RXLine::EndDirection() const
{
    return SecondPoint().AngleTowards(m_basePoint);
}

RVector RXLine::StartPoint() const
{
    return m_basePoint;
}

RVector RXLine::EndPoint() const
{
    return SecondPoint();
}

bool RXLine::Reverse()
{
    // The old base is needed after it is overwritten: base (1, 0) with direction (2, 0) becomes
    // base (3, 0) with direction (−2, 0).
    const RVector oldBase = m_basePoint;
    m_basePoint = SecondPoint();
    m_direction = oldBase.Minus(m_basePoint);
    return true;
}

void RXLine::TrimStartTo(const RVector& point)
{
    // Only the base moves; the direction keeps its value, so the second point shifts by the same
    // amount.
    m_basePoint = NearestPointOnShape(point, false, 1e300);
}

void RXLine::TrimEndTo(const RVector& point)
{
    m_basePoint = NearestPointOnShape(point, false, 1e300);
    m_direction = m_direction.Negate();
}

int RXLine::TrimEndFor(const RVector& trimPoint, const RVector& clickPoint) const
{
    return ToLine().TrimEndFor(trimPoint, clickPoint);
}
