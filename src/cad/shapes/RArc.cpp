/*
 * Holds an arc as centre, radius, two angles and a direction flag, and works out everything else
 * from these on demand. The signed sweep is the base: length, middle point and bulge come from it,
 * and the bulge in turn rebuilds the arc when one end moves. End points are not stored, so an edit
 * to the centre, radius or angles moves them at once. Edits work in place, and the angles and the
 * flag have to change together wherever the direction of travel flips.
 */
#include "cad/shapes/RArc.h"

#include "cad/shapes/RLine.h"
#include "cad/shapes/RMath.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/ShapeHelpers_p.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace ShapeHelpers;

RArc::RArc(const RVector& centre, double radius, double startAngle, double endAngle, bool reversed)
    : m_centre(centre)
    , m_radius(radius)
    , m_startAngle(startAngle)
    , m_endAngle(endAngle)
    , m_reversed(reversed)
{
}

RArc::RArc(double cx, double cy, double radius, double startAngle, double endAngle, bool reversed)
    : RArc(RVector(cx, cy, 0), radius, startAngle, endAngle, reversed)
{
}

// The bulge must not be 0, since the sine would be 0 and the radius infinite. From (0, 0) to (2,
// 0) with bulge 1 the sweep is π, the radius 1 and the offset 0, so the centre is (1, 0) and the
// arc runs from angle π through 3π/2 to 0.
RArc RArc::CreateFromBulge(const RVector& start, const RVector& end, double bulge)
{
    RArc arc;
    arc.m_reversed = bulge < 0;
    const double sweep = 4 * std::atan(bulge);
    const RVector middle = start.Plus(end).Divided(2);
    const double halfChord = start.DistanceTo(end) / 2;
    arc.m_radius = std::fabs(halfChord / std::sin(sweep / 2));
    // Distance from the chord's middle to the centre; the centre lies beyond the chord for
    // more than a half circle.
    double offset = std::sqrt(std::fabs(arc.m_radius * arc.m_radius - halfChord * halfChord));
    if (std::fabs(sweep) > kPi)
        offset = -offset;
    const double direction = start.AngleTowards(end) + (bulge > 0 ? kHalfPi : -kHalfPi);
    arc.m_centre = middle.Plus(polar(offset, direction));
    arc.m_startAngle = arc.m_centre.AngleTowards(start);
    arc.m_endAngle = arc.m_centre.AngleTowards(end);
    return arc;
}

// A single turn is added at most, so the stated range needs angles no more than one turn apart.
// Start 3π/2 and end π/2 give −π + 2π = π; with the flag set the same angles give −π.
double RArc::GetSweep() const
{
    if (!m_reversed) {
        const double sweep = m_endAngle - m_startAngle;
        return m_endAngle <= m_startAngle ? sweep + kTwoPi : sweep;
    }
    const double sweep = m_startAngle - m_endAngle;
    return -(m_endAngle >= m_startAngle ? sweep + kTwoPi : sweep);
}

// Rounding can leave the ends of a full circle a hair apart on either side, which makes the raw
// sweep nearly 0 or nearly 2π. The flag decides which of the two readings such an arc gets.
double RArc::GetAngleLength(bool allowZero) const
{
    const double length = std::fabs(GetSweep());
    if (!allowZero && length < 1e-9)
        return kTwoPi;
    if (allowZero && length > kTwoPi - 1e-9)
        return 0;
    return length;
}

// For a full turn this is the tangent of about π/2, a huge number, which the 1e6 limit in the move
// methods catches.
double RArc::GetBulge() const
{
    const double bulge = std::tan(std::fabs(GetSweep()) / 4);
    return m_reversed ? -bulge : bulge;
}

// The sweep is signed, so adding half of it goes the right way for both directions.
RVector RArc::MiddlePoint() const
{
    return m_centre.Plus(polar(m_radius, m_startAngle + GetSweep() / 2));
}

bool RArc::IsFullCircle() const
{
    return std::fabs(SignedAngleDelta(NormalizeAngle(m_startAngle), NormalizeAngle(m_endAngle)))
        < 1e-9;
}

bool RArc::HasValidGeometry() const
{
    return m_centre.IsValid() && m_radius > 0;
}

// The end point and bulge are read from the old arc before the new one replaces it. At the bulge
// limits a rebuild would divide by a sine near 0, so there the centre and radius stay, and the
// start lands on the point only if that lies on the circle.
void RArc::MoveStartPoint(const RVector& point)
{
    const double bulge = GetBulge();
    if (std::fabs(bulge) < 1e-6 || std::fabs(bulge) > 1e6) {
        m_startAngle = m_centre.AngleTowards(point);
        return;
    }
    *this = CreateFromBulge(point, EndPoint(), bulge);
}

void RArc::MoveEndPoint(const RVector& point)
{
    const double bulge = GetBulge();
    if (std::fabs(bulge) < 1e-6 || std::fabs(bulge) > 1e6) {
        m_endAngle = m_centre.AngleTowards(point);
        return;
    }
    *this = CreateFromBulge(StartPoint(), point, bulge);
}

std::unique_ptr<RShape> RArc::Clone() const
{
    return std::make_unique<RArc>(*this);
}

RBoundingBox RArc::ComputeBounds() const
{
    const RVector start = StartPoint();
    const RVector end = EndPoint();
    double minX = std::min(start.GetX(), end.GetX());
    double minY = std::min(start.GetY(), end.GetY());
    double maxX = std::max(start.GetX(), end.GetX());
    double maxY = std::max(start.GetY(), end.GetY());
    // An arc with an invalid centre yields an invalid box, which RBoundingBox::ExtendBy leaves out
    // of a union.
    const bool valid = start.IsValid() && end.IsValid();
    // A huge radius with ends together is a nearly straight sliver, not a full circle.
    const bool sliver = start.DistanceTo(end) < 1e-6 && m_radius > 100000;
    if (!sliver) {
        // The arc runs counter-clockwise from a1 to a2; it passes angle 0 when it wraps.
        const double a1 = NormalizeAngle(m_reversed ? m_endAngle : m_startAngle);
        const double a2 = NormalizeAngle(m_reversed ? m_startAngle : m_endAngle);
        const bool wraps = a1 > a2 - 1e-12;
        // Comparisons are strict because an end point exactly on an axis angle is already in the
        // box. From 3π/2 to π/2 the range wraps, so maxX becomes cx + r, while π lies in neither
        // part and minX stays with the end points.
        const auto passes = [&](double theta) {
            return (a1 < theta && a2 > theta) || (wraps && (a1 < theta || a2 > theta));
        };
        const double cx = m_centre.GetX();
        const double cy = m_centre.GetY();
        if (wraps)
            maxX = std::max(maxX, cx + m_radius);
        if (passes(kHalfPi))
            maxY = std::max(maxY, cy + m_radius);
        if (passes(kPi))
            minX = std::min(minX, cx - m_radius);
        if (passes(3 * kHalfPi))
            minY = std::min(minY, cy - m_radius);
    }
    return { RVector(minX, minY, 0, valid), RVector(maxX, maxY, 0, valid) };
}

void RArc::FlattenTo2D()
{
    m_centre = flattened(m_centre);
}

double RArc::Length() const
{
    return GetAngleLength(false) * m_radius;
}

// The result leads from the nearest circle point to the given point, so inside the circle it
// points to the centre. With radius 5 round the origin, (3, 0) gives (−2, 0), and subtracting that
// from the point gives (5, 0).
RVector RArc::VectorFromShape(const RVector& point, bool limited, double) const
{
    if (limited
        && !IsAngleBetween(m_centre.AngleTowards(point), m_startAngle, m_endAngle, m_reversed))
        return RVector::Invalid;
    const RVector v = point.Minus(m_centre);
    return polar(v.Length() - m_radius, v.DirectionAngle());
}

std::vector<RVector> RArc::EndPointList() const
{
    return { StartPoint(), EndPoint() };
}

std::vector<RVector> RArc::MidPointList() const
{
    return { MiddlePoint() };
}

std::vector<RVector> RArc::CentrePointList() const
{
    return { m_centre };
}

// Bit 1 of `from` measures from the start and bit 2 from the end, both into the arc, with the
// start's point first. A distance of 5 on radius 10 is a step of 0.5 rad.
std::vector<RVector> RArc::PointsAtDistanceFromEnds(double distance, int from) const
{
    if (m_radius < 1e-9)
        return {};
    const double delta = distance / m_radius;
    std::vector<RVector> points;
    if (from & 1)
        points.push_back(PointAtAngle(m_reversed ? m_startAngle - delta : m_startAngle + delta));
    if (from & 2)
        points.push_back(PointAtAngle(m_reversed ? m_endAngle + delta : m_endAngle - delta));
    return points;
}

// The angle follows the arc's direction of travel and is not normalised. Asking for both ends at
// once yields two points and so NaN.
double RArc::TangentAngleAt(double distance, int from) const
{
    const std::vector<RVector> points = PointsAtDistanceFromEnds(distance, from);
    if (points.size() != 1)
        return std::numeric_limits<double>::quiet_NaN();
    return m_centre.AngleTowards(points.front()) + (m_reversed ? -kHalfPi : kHalfPi);
}

bool RArc::Translate(const RVector& offset)
{
    if (isNegligibleOffset(offset))
        return false;
    m_centre.Add(offset);
    return true;
}

bool RArc::RotateAbout(double angle, const RVector& centre)
{
    if (isNegligibleAngle(angle))
        return false;
    m_centre.RotateAround(angle, centre);
    // Turning a full circle about its centre changes none of its points, so its angles are left as
    // they are.
    if (!IsFullCircle()) {
        m_startAngle = NormalizeAngle(angle + m_startAngle);
        m_endAngle = NormalizeAngle(angle + m_endAngle);
    }
    return true;
}

// The mirror axes pass through the arc's own centre, so mirroring changes only angles and flag,
// and the signed factors then place the centre. Two negative factors toggle the flag twice, which
// amounts to a half turn.
bool RArc::ScaleAbout(const RVector& factors, const RVector& centre)
{
    if (factors.GetX() < 0)
        MirrorAcross(RLine(m_centre, m_centre.Plus(RVector(0, 1, 0))));
    if (factors.GetY() < 0)
        MirrorAcross(RLine(m_centre, m_centre.Plus(RVector(1, 0, 0))));
    m_centre.ScaleAround(factors, centre);
    m_radius = std::fabs(factors.GetX() * m_radius);
    return true;
}

// Mirroring across the x axis turns a counter-clockwise arc from 0 to π/2 into a clockwise one
// from 0 to the direction of −π/2. A full circle needs only its centre moved.
bool RArc::MirrorAcross(const RLine& axis)
{
    m_centre.MirrorAcross(axis);
    if (IsFullCircle())
        return true;
    m_reversed = !m_reversed;
    // The angles turn as directions do: reflected across the axis's direction through the
    // origin. Start stays start; the reversed flag keeps the arc on the same points.
    const RLine direction(RVector::Null, axis.EndPoint().Minus(axis.StartPoint()));
    RVector start = polar(1, m_startAngle);
    RVector end = polar(1, m_endAngle);
    m_startAngle = start.MirrorAcross(direction).DirectionAngle();
    m_endAngle = end.MirrorAcross(direction).DirectionAngle();
    return true;
}

// Only the end points are tested, so an arc that merely passes through the area stays unchanged
// and false is returned.
bool RArc::StretchInside(const RPolyline& area, const RVector& offset)
{
    const RVector start = StartPoint();
    const RVector end = EndPoint();
    const bool startInside = isInStretchArea(start, area);
    const bool endInside = isInStretchArea(end, area);
    if (startInside && endInside)
        return Translate(offset);
    if (startInside) {
        MoveStartPoint(start.Plus(offset));
        return true;
    }
    if (endInside) {
        MoveEndPoint(end.Plus(offset));
        return true;
    }
    return false;
}

// Start, end and bounds all go through this virtual method, so an override affects them too.
RVector RArc::PointAtAngle(double angle) const
{
    return RVector(m_centre.GetX() + m_radius * std::cos(angle),
        m_centre.GetY() + m_radius * std::sin(angle), 0, m_centre.IsValid());
}

double RArc::StartDirection() const
{
    return NormalizeAngle(m_reversed ? m_startAngle - kHalfPi : m_startAngle + kHalfPi);
}

// Points from the end back into the arc, against the travel, as the start direction points into it
// from the start. A counter-clockwise arc ending at π/2 gives 0.
double RArc::EndDirection() const
{
    return NormalizeAngle(m_reversed ? m_endAngle + kHalfPi : m_endAngle - kHalfPi);
}

RVector RArc::StartPoint() const
{
    return PointAtAngle(m_startAngle);
}

RVector RArc::EndPoint() const
{
    return PointAtAngle(m_endAngle);
}

// Both steps are needed: swapping the angles alone would select the rest of the circle.
bool RArc::Reverse()
{
    std::swap(m_startAngle, m_endAngle);
    m_reversed = !m_reversed;
    return true;
}

// Only the point's direction counts; the radius stays, so a point off the circle is projected onto
// it along the ray from the centre.
void RArc::TrimStartTo(const RVector& point)
{
    m_startAngle = m_centre.AngleTowards(point);
}

void RArc::TrimEndTo(const RVector& point)
{
    m_endAngle = m_centre.AngleTowards(point);
}

// The click counts as ahead when it lies within half a turn counter-clockwise of the trim point.
// With the trim at angle 0 and the click at π/4 the result is 1, or 0 for a reversed arc.
int RArc::TrimEndFor(const RVector& trimPoint, const RVector& clickPoint) const
{
    const double delta = CounterClockwiseAngleDelta(
        m_centre.AngleTowards(trimPoint), m_centre.AngleTowards(clickPoint));
    const bool clickAhead = delta <= kPi;
    return clickAhead != m_reversed ? 1 : 0;
}

// Swapping the arguments measures clockwise travel. For radius 10, start 0 and a point at π/2 this
// gives about 15.7, reversed about 47.1; a point past the end is measured on round the circle.
double RArc::DistanceFromStart(const RVector& point) const
{
    const double angle = m_centre.AngleTowards(point);
    return m_radius
        * (m_reversed ? CounterClockwiseAngleDelta(angle, m_startAngle)
                      : CounterClockwiseAngleDelta(m_startAngle, angle));
}
