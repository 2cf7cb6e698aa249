/*
 * Finds where two shapes meet by routing the pair, on its run-time classes, to a routine for those
 * two kinds. The dispatcher picks a row by the first shape's class and the row picks a column by
 * the second's; a row without a fitting column returns no value, and the dispatcher goes on to the
 * next class the first shape matches. Arcs are solved as full circles and rays as infinite lines,
 * and points outside the real extent are dropped afterwards. Explodable shapes are split into
 * segments, which come back to the basic line, arc and circle routines. No state is kept between
 * calls.
 */
#include "cad/shapes/ShapeIntersections.h"

#include "cad/shapes/EllipseIntersections.h"
#include "cad/shapes/IntersectionHelpers_p.h"
#include "cad/shapes/RArc.h"
#include "cad/shapes/RCircle.h"
#include "cad/shapes/REllipse.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RMath.h"
#include "cad/shapes/RRay.h"
#include "cad/shapes/RSpline.h"
#include "cad/shapes/RTriangle.h"
#include "cad/shapes/RXLine.h"
#include "cad/shapes/ShapeHelpers_p.h"

#include <cmath>
#include <cstdlib>
#include <optional>

using namespace IntersectionHelpers;

namespace {

using Points = std::vector<RVector>;
// A row of the dispatcher: the points, or nothing when the second shape matched no column.
using RowResult = std::optional<Points>;

// Null when the shape is of another kind. Derived classes match too, so wherever one kind derives
// from another the order of the tests decides which routine runs.
template <typename Kind> const Kind* as(const RShape& shape)
{
    return dynamic_cast<const Kind*>(&shape);
}

// Only the points on `shape` (limited) when `limited`, in order.
Points onShape(const RShape& shape, bool limited, Points points)
{
    return limited ? shape.FilterPointsOnShape(points, true, kOnShapeTolerance) : points;
}

// The columns of a line: `line` (taken as limited when `lineLimited`) against the second shape.
RowResult lineRow(const RLine& line, bool lineLimited, const RShape& second, bool limited)
{
    if (const auto* other = as<RLine>(second))
        return IntersectLineLine(line, *other, lineLimited, limited);
    if (const auto* arc = as<RArc>(second))
        return IntersectLineArc(line, *arc, lineLimited, limited);
    if (const auto* circle = as<RCircle>(second))
        return IntersectLineCircle(line, *circle, lineLimited);
    if (const auto* ellipse = as<REllipse>(second))
        return IntersectLineEllipse(line, *ellipse, lineLimited, limited);
    // Tested before the explodable column, so that a triangle gets the 3-D routine instead of
    // being taken apart.
    if (const auto* triangle = as<RTriangle>(second))
        return IntersectLineTriangle(line, *triangle, lineLimited, limited);
    // A ray matches here as well. It is first crossed as an infinite line, unlimited, and then
    // loses the points off its own extent; a plain infinite line has no extent to check.
    if (const auto* xline = as<RXLine>(second)) {
        const Points points = IntersectLineLine(line, xline->ToLine(), lineLimited, false);
        return as<RRay>(second) ? onShape(second, limited, points) : points;
    }
    if (const auto* explodable = as<RExplodable>(second))
        return IntersectLineExplodable(line, *explodable, lineLimited);
    // No value means "no column here" and lets the dispatcher try another row. An empty list would
    // be a final answer: the shapes were compared and do not meet.
    return std::nullopt;
}

// The infinite-line and ray columns of the rows after the line's: the row's shape against
// the carrier line, then for a ray the points on it.
RowResult carrierColumn(const RShape& first, const RShape& second, bool limited)
{
    const auto* xline = as<RXLine>(second);
    if (!xline)
        return std::nullopt;
    // The roles are swapped: the infinite line becomes the row's line, never limited, and the
    // row's own shape becomes the second one, to which `limited` applies.
    const RowResult points = lineRow(xline->ToLine(), false, first, limited);
    if (!points || !as<RRay>(second))
        return points;
    return onShape(second, limited, *points);
}

// The line routines take the line first, so the arguments change places here. The triangle and
// explodable routines get no `limited` because they treat the arc as limited in either case.
RowResult arcRow(const RArc& arc, const RShape& second, bool limited)
{
    if (const auto* line = as<RLine>(second))
        return IntersectLineArc(*line, arc, limited, limited);
    if (const auto* other = as<RArc>(second))
        return IntersectArcArc(arc, *other, limited);
    if (const auto* circle = as<RCircle>(second))
        return IntersectArcCircle(arc, *circle, limited);
    if (const auto* ellipse = as<REllipse>(second))
        return IntersectArcEllipse(arc, *ellipse, limited);
    if (const auto* triangle = as<RTriangle>(second))
        return IntersectArcTriangle(arc, *triangle);
    if (const auto* explodable = as<RExplodable>(second))
        return IntersectArcExplodable(arc, *explodable);
    return carrierColumn(arc, second, limited);
}

// Circles have no triangle column of their own. `limited` concerns the partner alone, since a full
// circle has no ends to check.
RowResult circleRow(const RCircle& circle, const RShape& second, bool limited)
{
    if (const auto* line = as<RLine>(second))
        return IntersectLineCircle(*line, circle, limited);
    if (const auto* arc = as<RArc>(second))
        return IntersectArcCircle(*arc, circle, limited);
    if (const auto* other = as<RCircle>(second))
        return IntersectCircleCircle(circle, *other);
    if (const auto* ellipse = as<REllipse>(second))
        return IntersectCircleEllipse(circle, *ellipse, limited);
    if (const auto* explodable = as<RExplodable>(second))
        return IntersectCircleExplodable(circle, *explodable);
    return carrierColumn(circle, second, limited);
}

RowResult ellipseRow(const REllipse& ellipse, const RShape& second, bool limited)
{
    if (const auto* line = as<RLine>(second))
        return IntersectLineEllipse(*line, ellipse, limited, limited);
    if (const auto* arc = as<RArc>(second))
        return IntersectArcEllipse(*arc, ellipse, limited);
    if (const auto* circle = as<RCircle>(second))
        return IntersectCircleEllipse(*circle, ellipse, limited);
    // The second ellipse is the reference of the pair.
    if (const auto* other = as<REllipse>(second))
        return IntersectEllipseEllipse(*other, ellipse, limited);
    if (const auto* explodable = as<RExplodable>(second))
        return IntersectEllipseExplodable(ellipse, *explodable);
    return carrierColumn(ellipse, second, limited);
}

// Triangles meet lines and arcs in 3-D; other partners take the triangle apart.
RowResult triangleRow(const RTriangle& triangle, const RShape& second, bool limited)
{
    if (const auto* line = as<RLine>(second))
        return IntersectLineTriangle(*line, triangle, limited, limited);
    if (const auto* arc = as<RArc>(second))
        return IntersectArcTriangle(*arc, triangle);
    // Circles and ellipses find no column here, so the dispatcher carries on to the explodable
    // row, which takes the triangle apart.
    return carrierColumn(triangle, second, limited);
}

// Has no column for another spline or a polyline; those pairs go on to the explodable row. That is
// also how a spline compared with itself gets there, which is why the dispatcher does not stop at
// `same` for splines.
RowResult splineRow(const RSpline& spline, const RShape& second, bool limited)
{
    if (const auto* line = as<RLine>(second))
        return IntersectLineExplodable(*line, spline, limited);
    if (const auto* arc = as<RArc>(second))
        return IntersectArcExplodable(*arc, spline);
    if (const auto* circle = as<RCircle>(second))
        return IntersectCircleExplodable(*circle, spline);
    if (const auto* ellipse = as<REllipse>(second))
        return IntersectEllipseExplodable(*ellipse, spline);
    return carrierColumn(spline, second, limited);
}

// `first` and `explodable` are the same object seen through two base classes: the segment routines
// need the second view, the carrier column the first.
RowResult explodableRow(
    const RShape& first, const RExplodable& explodable, const RShape& second, bool limited, bool same)
{
    // Self-intersection is settled before the other columns, because only the segment-by-segment
    // comparison knows which neighbours to leave out.
    const auto* otherExplodable = as<RExplodable>(second);
    if (same && otherExplodable)
        return IntersectExplodables(explodable, *otherExplodable, true);
    if (const auto* line = as<RLine>(second))
        return IntersectLineExplodable(*line, explodable, limited);
    if (const auto* arc = as<RArc>(second))
        return IntersectArcExplodable(*arc, explodable);
    if (const auto* circle = as<RCircle>(second))
        return IntersectCircleExplodable(*circle, explodable);
    if (const auto* ellipse = as<REllipse>(second))
        return IntersectEllipseExplodable(*ellipse, explodable);
    if (otherExplodable)
        return IntersectExplodables(explodable, *otherExplodable, same);
    return carrierColumn(first, second, limited);
}

// The shape's box grown by 0.01, and an ellipse's also by the shortfall of its sampled box.
RBoundingBox grownBox(const RShape& shape)
{
    RBoundingBox box = shape.ComputeBounds();
    const auto* ellipse = as<REllipse>(shape);
    // An ellipse with a major radius of 100 is grown by 0.01 + 0.02 = 0.03, any other shape by
    // 0.01. The margin also gives some width to the box of a horizontal or vertical line.
    return box.Grow(0.01 + (ellipse ? ShapeHelpers::ellipseBoxShortfall(*ellipse) : 0));
}

// Whether the grown boxes of the shapes overlap. Infinite lines and rays are not bounded by
// their boxes and always pass.
bool mayIntersect(const RShape& first, const RShape& second)
{
    // The box of an infinite line spans just its base point and second point, so comparing boxes
    // would lose crossings farther along.
    if (as<RXLine>(first) || as<RXLine>(second))
        return true;
    return grownBox(first).Overlaps(grownBox(second));
}

} // namespace

std::vector<RVector> IntersectShapes(
    const RShape& first, const RShape& second, bool limited, bool same, bool force)
{
    // Skipped for unlimited shapes, which may meet outside their boxes: the segment from (0,0) to
    // (1,0) and the one from (5,-1) to (5,1) have separate boxes, yet their carrier lines cross at
    // (5,0).
    if (limited && !mayIntersect(first, second))
        return {};
    // Also covers a spline compared with itself, so its self-intersections need `force` as well as
    // `same`.
    if (!force && as<RSpline>(first) && as<RSpline>(second))
        return {};

    // The first shape's classes are tried in a fixed order; a row that has no column for the
    // second shape hands on to the next class the first shape has.
    if (const auto* line = as<RLine>(first)) {
        if (same)
            return {};
        if (RowResult points = lineRow(*line, limited, second, limited))
            return *points;
    }
    // Must come before the infinite-line branch, which a ray would match too, leaving its own
    // extent unchecked.
    if (const auto* ray = as<RRay>(first)) {
        if (same)
            return {};
        // The temporary is a plain infinite line, so the nested call takes the next branch and
        // cannot return to this one. It already limits the second shape; what remains is to keep
        // the points on the ray.
        const Points points = IntersectShapes(RXLine(ray->ToLine()), second, limited, false, force);
        return onShape(*ray, limited, points);
    }
    if (const auto* xline = as<RXLine>(first)) {
        if (same)
            return {};
        if (RowResult points = lineRow(xline->ToLine(), false, second, limited))
            return *points;
    }
    if (const auto* arc = as<RArc>(first)) {
        if (same)
            return {};
        if (RowResult points = arcRow(*arc, second, limited))
            return *points;
    }
    if (const auto* circle = as<RCircle>(first)) {
        if (same)
            return {};
        if (RowResult points = circleRow(*circle, second, limited))
            return *points;
    }
    if (const auto* ellipse = as<REllipse>(first)) {
        if (same)
            return {};
        if (RowResult points = ellipseRow(*ellipse, second, limited))
            return *points;
    }
    // With `same` a triangle stops here and does not reach the explodable row, so it has no
    // self-intersections.
    if (const auto* triangle = as<RTriangle>(first)) {
        if (same)
            return {};
        if (RowResult points = triangleRow(*triangle, second, limited))
            return *points;
    }
    if (const auto* spline = as<RSpline>(first)) {
        if (RowResult points = splineRow(*spline, second, limited))
            return *points;
    }
    if (const auto* explodable = as<RExplodable>(first)) {
        if (RowResult points = explodableRow(first, *explodable, second, limited, same))
            return *points;
    }
    return {};
}

std::vector<RVector> IntersectLineLine(
    const RLine& line1, const RLine& line2, bool limited1, bool limited2)
{
    if (!line1.HasValidEnds() || !line2.HasValidEnds())
        return {};
    const RVector p1 = line1.StartPoint();
    const RVector p2 = line1.EndPoint();
    const RVector q1 = line2.StartPoint();
    const RVector q2 = line2.EndPoint();
    // Each line is written as a·x + b·y = c and the pair solved by Cramer's rule. For (0,0)-(4,4)
    // and (0,4)-(4,0): a1 = 4, b1 = -4, c1 = 0, a2 = -4, b2 = -4, c2 = -16, the determinant is -32
    // and the point is (-64 / -32, -64 / -32) = (2,2).
    const double a1 = p2.GetY() - p1.GetY();
    const double b1 = p1.GetX() - p2.GetX();
    const double c1 = a1 * p1.GetX() + b1 * p1.GetY();
    const double a2 = q2.GetY() - q1.GetY();
    const double b2 = q1.GetX() - q2.GetX();
    const double c2 = a2 * q1.GetX() + b2 * q1.GetY();
    const double determinant = a1 * b2 - a2 * b1;
    if (std::fabs(determinant) < 1e-6)
        return {};
    const RVector point(
        (b2 * c1 - b1 * c2) / determinant, (a1 * c2 - a2 * c1) / determinant, 0);
    if (limited1 && !line1.LiesOnShape(point, true, kOnShapeTolerance))
        return {};
    if (limited2 && !line2.LiesOnShape(point, true, kOnShapeTolerance))
        return {};
    return { point };
}

std::vector<RVector> IntersectLineArc(
    const RLine& line, const RArc& arc, bool limitedLine, bool limitedArc)
{
    // The line is limited inside the circle routine and the arc afterwards, so each limit can be
    // switched on without the other.
    const Points points
        = IntersectLineCircle(line, RCircle(arc.GetCenter(), arc.GetRadius()), limitedLine);
    return onShape(arc, limitedArc, points);
}

std::vector<RVector> IntersectLineCircle(const RLine& line, const RCircle& circle, bool limitedLine)
{
    const RVector centre = circle.GetCenter();
    const double radius = circle.GetRadius();
    // The vector runs from the line to the centre, so the centre minus it is the foot of the
    // perpendicular. The huge maximum distance keeps far lines from being cut off.
    const RVector fromLine = line.VectorFromShape(centre, false, 1e300);
    // Near-tangent crossings are merged into the foot: with radius 5 and a distance of 4.99995 the
    // two crossings lie about 0.022 to either side of it.
    if (std::fabs(fromLine.Length() - radius) < 1e-4)
        return onShape(line, limitedLine, { centre.Minus(fromLine) });

    const RVector start = line.StartPoint();
    const RVector d = line.EndPoint().Minus(start);
    // Written as a negated comparison so that a NaN length is turned away too; it also keeps `dd`
    // from being a zero divisor below.
    if (!(d.Length() >= 1e-6))
        return {};
    const RVector h = start.Minus(centre);
    const double dh = RVector::Dot(d, h);
    const double dd = GuardedPower(d.Length(), 2);
    // Solves |h + t·d| = radius for t, with the factor 2 of the quadratic cancelled. For the line
    // (-10,3)-(10,3) and radius 5 about the origin: dh = -200, dd = 400, the discriminant is 40000
    // - 400·84 = 6400 and the root 80, so t is 0.7 and 0.3, giving (4,3) and (-4,3).
    const double discriminant
        = GuardedPower(dh, 2) - dd * (GuardedPower(h.Length(), 2) - GuardedPower(radius, 2));
    if (discriminant < 0)
        return {};
    const double root = std::sqrt(discriminant);
    Points points { start.Plus(d.Scaled((-dh + root) / dd)) };
    // With a discriminant this close to 0 both values of t practically coincide, and the point is
    // listed once.
    if (std::fabs(discriminant) >= 1e-9)
        points.push_back(start.Plus(d.Scaled((-dh - root) / dd)));
    return onShape(line, limitedLine, points);
}

std::vector<RVector> IntersectLineTriangle(
    const RLine& line, const RTriangle& triangle, bool limitedLine, bool limitedTriangle)
{
    const RVector normal = triangle.NormalVector();
    // A triangle with its corners in one line has no normal and hence no plane; a line of no
    // length has no direction.
    if (!(normal.Length() >= 1e-12) || !(line.Length() >= 1e-12))
        return {};
    const RVector start = line.StartPoint();
    const RVector direction = line.EndPoint().Minus(start);
    // The fraction of the way from start to end at which the plane is reached. For the plane z = 0
    // and a line from z = 4 to z = -4 with normal (0,0,1), t = -4 / -8 = 0.5.
    const double t = RVector::Dot(normal, triangle.GetCorner(2).Minus(start))
        / RVector::Dot(normal, direction);
    if (limitedLine && (t < 0 || t > 1))
        return {};
    const RVector point = start.Plus(direction.Scaled(t));
    // A line parallel to the plane divides by 0 above. A NaN t passes the range test, as both its
    // comparisons are false, so the point itself has to be checked here.
    if (!point.IsValid())
        return {};
    if (limitedTriangle && !triangle.IsPointInside(point, false))
        return {};
    return { point };
}

std::vector<RVector> IntersectLineExplodable(
    const RLine& line, const RExplodable& explodable, bool limitedLine)
{
    // The segments are limited whatever `limitedLine` says; otherwise the extensions of each
    // segment would add points that are not on the shape.
    return overSegments(
        explodable,
        [&](const RLine& segment) { return IntersectLineLine(line, segment, limitedLine, true); },
        [&](const RArc& segment) { return IntersectLineArc(line, segment, limitedLine, true); });
}

std::vector<RVector> IntersectArcArc(const RArc& arc1, const RArc& arc2, bool limited)
{
    // Goes through the dispatcher with `limited` set, so circles whose boxes are apart are
    // dismissed before any solving. No point is lost, since each arc lies on its full circle.
    const Points points = IntersectShapes(RCircle(arc1.GetCenter(), arc1.GetRadius()),
        RCircle(arc2.GetCenter(), arc2.GetRadius()), true, false, false);
    return onShape(arc2, limited, onShape(arc1, limited, points));
}

std::vector<RVector> IntersectArcCircle(const RArc& arc, const RCircle& circle, bool limited)
{
    const Points points
        = IntersectShapes(RCircle(arc.GetCenter(), arc.GetRadius()), circle, true, false, false);
    return onShape(arc, limited, points);
}

std::vector<RVector> IntersectArcTriangle(const RArc& arc, const RTriangle& triangle)
{
    // The arc's plane as a triangle, crossed by the triangle's edges.
    const RTriangle arcPlane(arc.GetCenter(), arc.StartPoint(), arc.EndPoint());
    Points crossings;
    // The edges run 0-1, 1-2 and 2-0; the remainder closes the loop.
    for (int i = 0; i < 3; ++i) {
        const RLine edge(triangle.GetCorner(i), triangle.GetCorner((i + 1) % 3));
        append(crossings, edge.IntersectionsWith(arcPlane, true));
    }
    // A triangle cutting through a plane does so along a segment that ends on two of its edges.
    // With fewer crossings there is no line to intersect with the arc.
    if (crossings.size() < 2)
        return {};
    return RLine(crossings[0], crossings[1]).IntersectionsWith(arc, true);
}

std::vector<RVector> IntersectArcExplodable(const RArc& arc, const RExplodable& explodable)
{
    return overSegments(
        explodable,
        [&](const RLine& segment) { return IntersectLineArc(segment, arc, true, true); },
        [&](const RArc& segment) { return IntersectArcArc(arc, segment, true); });
}

std::vector<RVector> IntersectCircleCircle(const RCircle& circle1, const RCircle& circle2)
{
    const RVector c1 = circle1.GetCenter();
    const double r1 = circle1.GetRadius();
    const double r2 = circle2.GetRadius();
    const RVector u = circle2.GetCenter().Minus(c1);
    const double d = u.Length();
    // Handled before the general solution, where rounding could push `k` to either side of 0. With
    // radii 2 and 3 and centres 5 apart, the point lies 2 from the first centre towards the
    // second.
    if (std::fabs(d - (r1 + r2)) < 1e-6) {
        RVector towards = u;
        return { c1.Plus(towards.SetLength2D(r1)) };
    }
    // `d` is a divisor below, so centres that coincide must leave here; a NaN distance does too.
    if (!(d >= 1e-9))
        return {};
    const double dd = GuardedPower(d, 2);
    // `lambda` is the position of the common chord as a fraction of the way between the centres,
    // and `k` the squared half chord in units of that distance. For two radii of 5 and centres
    // (0,0) and (6,0): lambda = 0.5, k = 25/36 - 0.25 = 4/9, h = 2/3, so the points are (3,-4) and
    // (3,4).
    const double lambda = ((r1 * r1 - r2 * r2) / dd + 1) * 0.5;
    double k = r1 * r1 / dd - lambda * lambda;
    if (k < 0) {
        // Circles that touch from inside can round k just below 0: they keep their point.
        if (std::fabs(d - std::fabs(r1 - r2)) >= 1e-6)
            return {};
        // With `h` then 0 both points fall on the middle of the chord, and the comparison at the
        // end merges them into one.
        k = 0;
    }
    const double h = std::sqrt(k);
    const RVector middle = c1.Plus(u.Scaled(lambda));
    const RVector across(u.GetY(), -u.GetX(), 0);
    const RVector p1 = middle.Plus(across.Scaled(h));
    const RVector p2 = middle.Minus(across.Scaled(h));
    if (p1.AlmostEquals(p2, 1e-4))
        return { p1 };
    return { p1, p2 };
}

std::vector<RVector> IntersectCircleExplodable(const RCircle& circle, const RExplodable& explodable)
{
    return overSegments(
        explodable,
        [&](const RLine& segment) { return IntersectLineCircle(segment, circle, true); },
        [&](const RArc& segment) { return IntersectArcCircle(segment, circle, true); });
}

std::vector<RVector> IntersectExplodables(
    const RExplodable& explodable1, const RExplodable& explodable2, bool same)
{
    const auto segments1 = explodable1.SplitIntoSegments(-1);
    const auto segments2 = same ? segments1 : explodable2.SplitIntoSegments(-1);
    Points points;
    // The neighbour test adds 1 on either side instead of subtracting, because the indices are
    // unsigned and 0 - 1 would wrap round.
    for (std::size_t i = 0; i < segments1.size(); ++i) {
        for (std::size_t j = 0; j < segments2.size(); ++j) {
            // A segment meets its neighbours at their shared vertices, not at a crossing.
            if (same && (i == j || i + 1 == j || j + 1 == i))
                continue;
            // The dispatcher is used because the kinds of the segments are known only at run time;
            // with `limited` set, its box test also dismisses distant pairs early.
            append(points, IntersectShapes(*segments1[i], *segments2[j], true, false, false));
        }
    }
    return points;
}
