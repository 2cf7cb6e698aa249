/*
 * Holds a segment as its two end points and works out angle, length and middle from them on each
 * call, so an edit has only the ends to update. Moving, turning, scaling and mirroring treat both
 * ends alike, while stretching decides for each end separately. Distance queries project onto the
 * infinite line first and look at the segment's limits afterwards; trimming uses the unlimited
 * form and can therefore lengthen the line as well as shorten it.
 */
#include "cad/shapes/RLine.h"

#include "cad/shapes/RMath.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/ShapeHelpers_p.h"

#include <cmath>

using namespace ShapeHelpers;

namespace {

// Moves `point` by `offset` when the area holds it; true when it moved.
bool stretchPoint(RVector& point, const RPolyline& area, const RVector& offset)
{
    if (!isInStretchArea(point, area))
        return false;
    point.Add(offset);
    return true;
}

} // namespace

RLine::RLine(const RVector& start, const RVector& end)
    : m_start(start)
    , m_end(end)
{
}

RLine::RLine(double x1, double y1, double x2, double y2)
    : m_start(x1, y1, 0)
    , m_end(x2, y2, 0)
{
}

double RLine::Angle() const
{
    return m_start.AngleTowards(m_end);
}

RVector RLine::MiddlePoint() const
{
    return m_start.Plus(m_end).Divided(2);
}

bool RLine::HasPointOnLeft(const RVector& point) const
{
    // For a line from (0, 0) to (1, 0) the point (0, 1) needs a turn of π/2 and is on the left;
    // (0, -1) needs 3π/2 and is not.
    return CounterClockwiseAngleDelta(Angle(), m_start.AngleTowards(point)) < kPi;
}

bool RLine::HasValidEnds() const
{
    return m_start.IsValid() && m_end.IsValid();
}

void RLine::SetStartPoint(const RVector& point)
{
    m_start = point;
}

void RLine::SetEndPoint(const RVector& point)
{
    m_end = point;
}

std::unique_ptr<RShape> RLine::Clone() const
{
    return std::make_unique<RLine>(*this);
}

RBoundingBox RLine::ComputeBounds() const
{
    return { RVector::Minimum(m_start, m_end), RVector::Maximum(m_start, m_end) };
}

void RLine::FlattenTo2D()
{
    m_start = flattened(m_start);
    m_end = flattened(m_end);
}

double RLine::Length() const
{
    return m_start.DistanceTo(m_end);
}

RVector RLine::VectorFromShape(const RVector& point, bool limited, double maximumDistance) const
{
    const RVector d = m_end.Minus(m_start);
    const RVector w = point.Minus(m_start);
    // Ends this close give no usable direction, and coinciding ones would make the division below
    // 0 / 0.
    if (d.Length2D() < 1e-6)
        return RVector::Invalid;
    // t is the foot's place along the line, 0 at the start and 1 at the end. From (0, 0) to (4, 0)
    // the point (1, 3) gives t = 4/16 = 0.25, foot (1, 0) and result (0, 3).
    const double t = RVector::Dot(w, d) / RVector::Dot(d, d);
    if (limited && (t < 0 || t > 1)) {
        const RVector fromEnd = VectorFromNearestEnd(point);
        // `maximumDistance` applies to this fallback only, and a distance equal to it is already
        // refused.
        return maximumDistance > fromEnd.Length() ? fromEnd : RVector::Invalid;
    }
    return point.Minus(m_start.Plus(d.Scaled(t)));
}

std::vector<RVector> RLine::EndPointList() const
{
    return { m_start, m_end };
}

std::vector<RVector> RLine::MidPointList() const
{
    return { MiddlePoint() };
}

std::vector<RVector> RLine::CentrePointList() const
{
    return MidPointList();
}

std::vector<RVector> RLine::PointsAtDistanceFromEnds(double distance, int from) const
{
    const RVector along = polar(distance, Angle());
    std::vector<RVector> points;
    // `from` is a set of bits: 1 asks for the point from the start, 2 for the one from the end,
    // and 3 gives both in that order.
    if (from & 1)
        points.push_back(m_start.Plus(along));
    if (from & 2)
        points.push_back(m_end.Minus(along));
    return points;
}

double RLine::TangentAngleAt(double, int) const
{
    return Angle();
}

bool RLine::Translate(const RVector& offset)
{
    if (isNegligibleOffset(offset))
        return false;
    m_start.Add(offset);
    m_end.Add(offset);
    return true;
}

bool RLine::RotateAbout(double angle, const RVector& centre)
{
    if (isNegligibleAngle(angle))
        return false;
    m_start.RotateAround(angle, centre);
    m_end.RotateAround(angle, centre);
    return true;
}

bool RLine::ScaleAbout(const RVector& factors, const RVector& centre)
{
    // Unequal factors are fine here, unlike for the ellipse, because a scaled straight line stays
    // straight.
    m_start.ScaleAround(factors, centre);
    m_end.ScaleAround(factors, centre);
    return true;
}

bool RLine::MirrorAcross(const RLine& axis)
{
    m_start.MirrorAcross(axis);
    m_end.MirrorAcross(axis);
    return true;
}

bool RLine::MirrorLeftRight()
{
    m_start.MirrorLeftRight();
    m_end.MirrorLeftRight();
    return true;
}

bool RLine::MirrorUpDown()
{
    m_start.MirrorUpDown();
    m_end.MirrorUpDown();
    return true;
}

bool RLine::StretchInside(const RPolyline& area, const RVector& offset)
{
    // Both calls run before the results are combined; inside the || a moved start would keep the
    // end from being tested.
    const bool startMoved = stretchPoint(m_start, area, offset);
    const bool endMoved = stretchPoint(m_end, area, offset);
    return startMoved || endMoved;
}

double RLine::StartDirection() const
{
    return m_start.AngleTowards(m_end);
}

double RLine::EndDirection() const
{
    return m_end.AngleTowards(m_start);
}

RVector RLine::StartPoint() const
{
    return m_start;
}

RVector RLine::EndPoint() const
{
    return m_end;
}

bool RLine::Reverse()
{
    std::swap(m_start, m_end);
    return true;
}

void RLine::TrimStartTo(const RVector& point)
{
    // The foot lies on the same infinite line, so trimming one end leaves the carrier for trimming
    // the other, as long as the ends stay apart.
    m_start = NearestPointOnShape(point, false, 1e300);
}

void RLine::TrimEndTo(const RVector& point)
{
    m_end = NearestPointOnShape(point, false, 1e300);
}

int RLine::TrimEndFor(const RVector& trimPoint, const RVector& clickPoint) const
{
    // Compares the line's direction with that from the click back to the trim point, which are
    // opposite when the click lies ahead. On a line along x with trim point (5, 0), a click at (8,
    // 0) gives delta π and 1, one at (2, 0) gives 0 and 0. An invalid end makes delta NaN, both
    // comparisons fail and the result is 0.
    double delta = std::fabs(Angle() - clickPoint.AngleTowards(trimPoint));
    if (delta > kPi)
        delta = kTwoPi - delta;
    return delta >= kHalfPi ? 1 : 0;
}

double RLine::DistanceFromStart(const RVector& point) const
{
    return m_start.DistanceTo(point);
}
