/*
 * Checks the points shared by pairs of shapes, through IntersectionsWith and in places through
 * pair routines such as IntersectLineLine. Cases worked out by hand come first, compared with
 * pointsNear, where the order of the points counts, or with samePoints, where it does not.
 * Randomised tests with fixed seeds follow: they build shapes whose common points are known from
 * the construction, or compare the two orders of a pair with each other. The limited flag runs
 * through these tests and decides whether points beyond a segment's ends, an arc's sweep or a
 * ray's base are dropped.
 */
#include "cad/shapes/ShapeIntersections.h"

#include "ShapeTestSupport.h"
#include "cad/shapes/RArc.h"
#include "cad/shapes/RCircle.h"
#include "cad/shapes/REllipse.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RPoint.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/RRay.h"
#include "cad/shapes/RSpline.h"
#include "cad/shapes/RTriangle.h"
#include "cad/shapes/RXLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>

namespace {

using Shape = std::shared_ptr<RShape>;

// A bulge belongs to the segment that starts at its vertex, and vertices past the end of `bulges`
// get 0, a straight segment. So { 1 } with two vertices makes a single half circle, and an empty
// list makes straight edges throughout.
RPolyline polyline(const std::vector<RVector>& vertices, bool closed = false,
    const std::vector<double>& bulges = {})
{
    RPolyline result;
    for (std::size_t i = 0; i < vertices.size(); ++i)
        result.AppendVertex(vertices[i], i < bulges.size() ? bulges[i] : 0);
    result.SetClosed(closed);
    return result;
}

// A line as the entity layer's data classes are: a class derived from the shape.
class DerivedXLine : public RXLine {
public:
    using RXLine::RXLine;
};

TEST(ShapeIntersections, PairsOfLinesCirclesAndArcs)
{
    // A row holds one pair, its flag and its points. The numbers can be followed by hand: circles
    // of radius 5 about (0, 0) and (6, 0) meet at x = 3, where y = ±sqrt(25 - 9) = ±4. Several
    // rows repeat a pair with the other flag to show what limiting drops.
    const struct {
        const char* name;
        Shape first, second;
        bool limited;
        // The order matters, because pointsNear compares by index: the line from x = -10 to 10
        // lists the circle's point (5, 0) before (-5, 0). An empty list also stands for pairs
        // without a definite point, such as collinear lines or equal circles, and for lines with
        // too small a determinant: 1e-3 * 2e-4 = 2e-7 lies below the limit of 1e-6, although those
        // two cross at (0, 0).
        std::vector<RVector> expected;
    } cases[] = {
        { "crossing lines", std::make_shared<RLine>(0, 0, 10, 0),
            std::make_shared<RLine>(5, -5, 5, 5), true, { RVector(5, 0) } },
        { "lines apart, limited", std::make_shared<RLine>(0, 0, 10, 0),
            std::make_shared<RLine>(5, 1, 5, 5), true, {} },
        { "lines apart, unlimited", std::make_shared<RLine>(0, 0, 10, 0),
            std::make_shared<RLine>(5, 1, 5, 5), false, { RVector(5, 0) } },
        { "meeting at an end", std::make_shared<RLine>(0, 0, 10, 0),
            std::make_shared<RLine>(10, 0, 10, 5), true, { RVector(10, 0) } },
        { "collinear overlap", std::make_shared<RLine>(0, 0, 10, 0),
            std::make_shared<RLine>(5, 0, 15, 0), false, {} },
        { "short lines count as parallel", std::make_shared<RLine>(0, 0, 1e-3, 0),
            std::make_shared<RLine>(0, -1e-4, 0, 1e-4), false, {} },
        { "line through circle", std::make_shared<RLine>(-10, 0, 10, 0),
            std::make_shared<RCircle>(RVector(0, 0), 5), true, { RVector(5, 0), RVector(-5, 0) } },
        { "tangent line", std::make_shared<RLine>(-10, 5, 10, 5),
            std::make_shared<RCircle>(RVector(0, 0), 5), true, { RVector(0, 5) } },
        { "tangent point off the segment", std::make_shared<RLine>(4, 5, 10, 5),
            std::make_shared<RCircle>(RVector(0, 0), 5), true, {} },
        { "tangent point of the carrier", std::make_shared<RLine>(4, 5, 10, 5),
            std::make_shared<RCircle>(RVector(0, 0), 5), false, { RVector(0, 5) } },
        { "line ending inside", std::make_shared<RLine>(0, 0, 10, 0),
            std::make_shared<RCircle>(RVector(0, 0), 5), true, { RVector(5, 0) } },
        { "zero-length line", std::make_shared<RLine>(5, 0, 5, 0),
            std::make_shared<RCircle>(RVector(0, 0), 3), false, {} },
        { "circles touching", std::make_shared<RCircle>(RVector(0, 0), 5),
            std::make_shared<RCircle>(RVector(10, 0), 5), true, { RVector(5, 0) } },
        { "circles crossing", std::make_shared<RCircle>(RVector(0, 0), 5),
            std::make_shared<RCircle>(RVector(6, 0), 5), true, { RVector(3, -4), RVector(3, 4) } },
        { "circles touching inside", std::make_shared<RCircle>(RVector(0, 0), 4),
            std::make_shared<RCircle>(RVector(2, 0), 2), true, { RVector(4, 0) } },
        // Rounding leaves these just short of touching: they keep their point all the same.
        { "circles touching inside, rounded", std::make_shared<RCircle>(RVector(0, 0), 5),
            std::make_shared<RCircle>(RVector(3, 0), 2), true, { RVector(5, 0) } },
        { "smaller circle first, touching inside", std::make_shared<RCircle>(RVector(3, 0), 2),
            std::make_shared<RCircle>(RVector(0, 0), 5), true, { RVector(5, 0) } },
        { "concentric equal circles", std::make_shared<RCircle>(RVector(1, 1), 5),
            std::make_shared<RCircle>(RVector(1, 1), 5), false, {} },
        { "concentric circles", std::make_shared<RCircle>(RVector(1, 1), 5),
            std::make_shared<RCircle>(RVector(1, 1), 3), false, {} },
        { "circle inside circle", std::make_shared<RCircle>(RVector(0, 0), 5),
            std::make_shared<RCircle>(RVector(1, 0), 2), false, {} },
        { "line and upper half circle", std::make_shared<RLine>(-10, 3, 10, 3),
            std::make_shared<RArc>(RVector(0, 0), 5, 0, kPi, false), true,
            { RVector(4, 3), RVector(-4, 3) } },
        { "line and lower half circle", std::make_shared<RLine>(-10, 3, 10, 3),
            std::make_shared<RArc>(RVector(0, 0), 5, kPi, 0, false), true, {} },
        { "line and lower half circle, unlimited", std::make_shared<RLine>(-10, 3, 10, 3),
            std::make_shared<RArc>(RVector(0, 0), 5, kPi, 0, false), false,
            { RVector(4, 3), RVector(-4, 3) } },
        { "arcs", std::make_shared<RArc>(RVector(0, 0), 5, 0, kPi, false),
            std::make_shared<RArc>(RVector(6, 0), 5, kHalfPi, kPi, false), true, { RVector(3, 4) } },
        { "arcs, unlimited", std::make_shared<RArc>(RVector(0, 0), 5, 0, kPi, false),
            std::make_shared<RArc>(RVector(6, 0), 5, kHalfPi, kPi, false), false,
            { RVector(3, -4), RVector(3, 4) } },
        { "arc and circle", std::make_shared<RArc>(RVector(0, 0), 5, kPi, 0, false),
            std::make_shared<RCircle>(RVector(6, 0), 5), true, { RVector(3, -4) } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<RVector> points = c.first->IntersectionsWith(*c.second, c.limited);
        EXPECT_TRUE(pointsNear(points, c.expected, 1e-9));
        // The yes/no query has to agree with the list of points for the same flag, including the
        // rows that expect nothing.
        EXPECT_EQ(c.first->Intersects(*c.second, c.limited), !c.expected.empty());
    }
}

TEST(ShapeIntersections, InfiniteLinesAndRays)
{
    // The ray runs from the origin towards +x, so x = -5 lies behind its base. Limited, that point
    // is dropped; unlimited, the ray counts as its whole carrier line and the point comes back,
    // whichever shape is asked.
    const RRay ray(RVector(0, 0), RVector(1, 0));
    const RLine behind(-5, -1, -5, 1);
    EXPECT_TRUE(ray.IntersectionsWith(behind, true).empty());
    EXPECT_TRUE(pointsNear(ray.IntersectionsWith(behind, false), { RVector(-5, 0) }));
    EXPECT_TRUE(behind.IntersectionsWith(ray, true).empty());
    EXPECT_TRUE(pointsNear(behind.IntersectionsWith(ray, false), { RVector(-5, 0) }));

    // Far from the box of their two points, infinite lines and rays still meet limited shapes;
    // a class derived from the infinite line as well.
    const RLine far(1000, -1, 1000, 1);
    EXPECT_TRUE(pointsNear(ray.IntersectionsWith(far, true), { RVector(1000, 0) }));
    EXPECT_TRUE(pointsNear(far.IntersectionsWith(ray, true), { RVector(1000, 0) }));
    // The derived class has to be treated as an infinite line as well. Taken for a plain segment
    // from (0, 0) to (1, 0), it would lose the point at x = 1000.
    const DerivedXLine derived(RVector(0, 0), RVector(1, 0));
    EXPECT_TRUE(pointsNear(far.IntersectionsWith(derived, true), { RVector(1000, 0) }));
    EXPECT_TRUE(pointsNear(derived.IntersectionsWith(far, true), { RVector(1000, 0) }));

    const RXLine xline(RVector(0, 3), RVector(1, 0));
    const RCircle circle(RVector(100, 0), 5);
    // At y = 3 the circle of radius 5 about (100, 0) has x = 100 ± sqrt(25 - 9), which gives 104
    // and 96. The infinite line has no ends, so limiting removes neither.
    EXPECT_TRUE(pointsNear(xline.IntersectionsWith(circle, true), { RVector(104, 3), RVector(96, 3) }));
    EXPECT_TRUE(pointsNear(circle.IntersectionsWith(xline, true), { RVector(104, 3), RVector(96, 3) }));
    // A ray keeps the points ahead of its base.
    const RRay fromInside(RVector(100, 3), RVector(-1, 0));
    // The base (100, 3) lies inside the circle and the ray runs towards -x, so 96 is ahead of it
    // and 104 behind. Without the limit both points return, as the size check below shows.
    EXPECT_TRUE(pointsNear(fromInside.IntersectionsWith(circle, true), { RVector(96, 3) }));
    EXPECT_TRUE(pointsNear(circle.IntersectionsWith(fromInside, true), { RVector(96, 3) }));
    EXPECT_EQ(circle.IntersectionsWith(fromInside, false).size(), 2u);

    // The second direction has length 2, which must not shift the meeting point.
    EXPECT_TRUE(pointsNear(xline.IntersectionsWith(RXLine(RVector(7, 0), RVector(0, 2)), true),
        { RVector(7, 3) }));
    // Starting at y = 0 and pointing down, this ray moves away from the line y = 3, while the
    // upward ray below reaches it at (8, 3). Both orders are checked, since the limit belongs to
    // the ray wherever it stands in the pair.
    EXPECT_TRUE(RRay(RVector(8, 0), RVector(0, -1)).IntersectionsWith(xline, true).empty());
    EXPECT_TRUE(xline.IntersectionsWith(RRay(RVector(8, 0), RVector(0, -1)), true).empty());
    EXPECT_TRUE(pointsNear(RRay(RVector(8, 0), RVector(0, 1)).IntersectionsWith(xline, true),
        { RVector(8, 3) }));
    EXPECT_TRUE(xline.IntersectionsWith(xline, true, true).empty()); // same: nothing
}

TEST(ShapeIntersections, ShapesTakenApartIntoSegments)
{
    // Two segments meeting at (5, 5), crossed there by a line: the point once per segment.
    const RPolyline corner = polyline({ RVector(0, 0), RVector(5, 5), RVector(10, 0) });
    const RLine through(0, 5, 10, 5);
    // Points on a shared vertex are not merged: (5, 5) ends the first segment and starts the
    // second, so it is listed for both. Code that counts crossings has to allow for such
    // duplicates.
    EXPECT_TRUE(pointsNear(corner.IntersectionsWith(through, true), { RVector(5, 5), RVector(5, 5) }));
    EXPECT_TRUE(pointsNear(through.IntersectionsWith(corner, true), { RVector(5, 5), RVector(5, 5) }));

    // A self-crossing open chain of four segments: each crossing twice with `same`.
    const RPolyline zigzag
        = polyline({ RVector(0, 0), RVector(10, 10), RVector(10, 0), RVector(0, 10), RVector(0, 5) });
    // The first segment y = x and the third one, x + y = 10, cross at (5, 5), and the pair is met
    // once from either side. Consecutive segments share a vertex but are skipped, or (10, 10),
    // (10, 0) and (0, 10) would be listed too.
    EXPECT_TRUE(samePoints(zigzag.IntersectionsWith(zigzag, true, true),
        { RVector(5, 5), RVector(5, 5) }, 1e-9));
    // Closed, the first and the last segment are not neighbours: their vertex counts.
    const RPolyline square
        = polyline({ RVector(0, 0), RVector(4, 0), RVector(4, 4), RVector(0, 4) }, true);
    // Opposite edges are parallel and give nothing. The skip of neighbours goes by position in the
    // chain without wrapping round, so edges 0 and 3 are compared, once from either side, and
    // yield (0, 0) twice, while the other three corners stay out.
    EXPECT_TRUE(samePoints(square.IntersectionsWith(square, true, true),
        { RVector(0, 0), RVector(0, 0) }, 1e-9));

    // Bulged segments meet as arcs.
    const RPolyline bulged = polyline({ RVector(-5, 0), RVector(5, 0) }, false, { 1 });
    // Bulge 1 is a half circle turning counterclockwise, here from (-5, 0) through (0, -5) to (5,
    // 0). At y = -3 it has x = ±sqrt(25 - 9) = ±4.
    EXPECT_TRUE(samePoints(bulged.IntersectionsWith(RLine(-10, -3, 10, -3), true),
        { RVector(4, -3), RVector(-4, -3) }, 1e-9));
    // Both circles have radius 5 and their centres are 5 apart, so they meet halfway at y = -2.5,
    // where x² = 25 - 6.25 = 18.75. Both points lie on the lower half that the bulge covers.
    EXPECT_TRUE(samePoints(RCircle(RVector(0, -5), 5).IntersectionsWith(bulged, true),
        { RVector(std::sqrt(18.75), -2.5), RVector(-std::sqrt(18.75), -2.5) }, 1e-9));

    // Other shapes do not meet themselves.
    const RLine line(0, 0, 1, 1);
    // The last argument tells that both operands are one shape. Without that knowledge a line is
    // merely collinear with itself; with it, the answer is empty from the start.
    EXPECT_TRUE(line.IntersectionsWith(line, false, true).empty());
    const RCircle circle(RVector(0, 0), 1);
    EXPECT_TRUE(circle.IntersectionsWith(circle, false, true).empty());
}

TEST(ShapeIntersections, PointsSplinesAndTriangles)
{
    // The point lies in the middle of the line, and still the pair gives nothing: a point takes no
    // part in intersections, not even with itself.
    const RPoint point(RVector(0, 0));
    const RLine line(-1, 0, 1, 0);
    EXPECT_TRUE(point.IntersectionsWith(line, false).empty());
    EXPECT_TRUE(line.IntersectionsWith(point, false).empty());
    EXPECT_TRUE(point.IntersectionsWith(point, false).empty());

    RSpline spline;
    for (const RVector& p : { RVector(0, 0), RVector(1, 2), RVector(3, 2), RVector(4, 0) })
        spline.AppendControlPoint(p);
    EXPECT_TRUE(spline.IntersectionsWith(spline, false, false, false).empty());
    EXPECT_TRUE(spline.IntersectionsWith(spline, false, false, true).empty()); // no segments
    // The line passes through the spline's first control point (0, 0), yet this pair is expected
    // to stay empty.
    EXPECT_TRUE(spline.IntersectionsWith(line, false).empty());

    // In 3-D a line pierces the triangle's plane.
    const RTriangle triangle(RVector(0, 0, 0), RVector(4, 0, 0), RVector(0, 4, 0));
    const RLine vertical(RVector(1, 1, -5), RVector(1, 1, 5));
    // The point (1, 1) lies inside the triangle, since 1 + 1 < 4, and the segment spans z = -5 to
    // 5, so neither shape's limits drop the hit at z = 0.
    EXPECT_TRUE(pointsNear(vertical.IntersectionsWith(triangle, true), { RVector(1, 1, 0) }));
    EXPECT_TRUE(pointsNear(triangle.IntersectionsWith(vertical, true), { RVector(1, 1, 0) }));
    // This segment starts at z = 1 and goes up. It reaches the plane z = 0 only when extended,
    // which separates the limited answer from the unlimited one.
    const RLine above(RVector(1, 1, 1), RVector(1, 1, 5));
    EXPECT_TRUE(above.IntersectionsWith(triangle, true).empty());
    EXPECT_TRUE(pointsNear(above.IntersectionsWith(triangle, false), { RVector(1, 1, 0) }));
    const RLine outside(RVector(5, 5, -5), RVector(5, 5, 5));
    // Unlimited also lifts the triangle's own border: 5 + 5 > 4 puts (5, 5) outside its edges, but
    // the plane is still hit there. The call below limits both shapes and loses the point, and as
    // the segment itself crosses z = 0, it is the triangle that drops it.
    EXPECT_TRUE(pointsNear(outside.IntersectionsWith(triangle, false), { RVector(5, 5, 0) }));
    EXPECT_TRUE(IntersectLineTriangle(outside, triangle, true, true).empty());
    EXPECT_TRUE(triangle.IntersectionsWith(RTriangle(triangle), true, true).empty());

    // In the drawing plane lines and arcs run parallel to the triangle's plane.
    EXPECT_TRUE(RLine(-1, 1, 5, 1).IntersectionsWith(triangle, true).empty());
    // Drawn on paper, both the line and the arc cross edges of this triangle. The pair is
    // nevertheless computed against the triangle's plane, and a curve lying in that plane pierces
    // it nowhere, so the answer is empty.
    EXPECT_TRUE(RArc(RVector(0, 0), 2, 0, kPi, false).IntersectionsWith(triangle, true).empty());
    // Other partners take the triangle apart into its edges.
    EXPECT_TRUE(samePoints(triangle.IntersectionsWith(RCircle(RVector(0, 0), 2), true),
        { RVector(2, 0), RVector(0, 2) }, 1e-9));
    // The vertical x = 1 meets the edge y = 0 at (1, 0) and the slanted edge x + y = 4 at (1, 3).
    // The circle above misses the slanted edge, whose distance from the origin is 4 / sqrt(2),
    // about 2.83, against a radius of 2.
    EXPECT_TRUE(samePoints(triangle.IntersectionsWith(polyline({ RVector(1, -1), RVector(1, 5) }), true),
        { RVector(1, 0), RVector(1, 3) }, 1e-9));
}

// Random shapes of every kind in the drawing plane.
Shape randomShape(std::mt19937& random, int kind)
{
    std::uniform_real_distribution<double> coordinate(-10, 10);
    std::uniform_real_distribution<double> unit(0, 1);
    const auto point = [&] { return RVector(coordinate(random), coordinate(random)); };
    switch (kind) {
    case 0:
        return std::make_shared<RLine>(point(), point());
    case 1:
        return std::make_shared<RArc>(point(), 1 + 8 * unit(random), kTwoPi * unit(random),
            kTwoPi * unit(random), unit(random) < 0.5);
    case 2:
        return std::make_shared<RCircle>(point(), 1 + 8 * unit(random));
    case 3: {
        // The major radius lies between 1 and 9 and the ratio below between 0.1 and 1, so the
        // ellipse never collapses to a line and its major axis stays the longer one.
        const double a = 1 + 8 * unit(random);
        const double angle = kTwoPi * unit(random);
        // About half of the ellipses are full, given as 0 to 2π, and the others are arcs, so both
        // forms meet every other kind.
        const bool full = unit(random) < 0.5;
        return std::make_shared<REllipse>(point(), RVector(a * std::cos(angle), a * std::sin(angle)),
            0.1 + 0.9 * unit(random), full ? 0 : kTwoPi * unit(random),
            full ? kTwoPi : kTwoPi * unit(random), unit(random) < 0.5);
    }
    case 4:
        // The second segment gets a random bulge from -1 to 1, at most a half circle either way.
        // The 0.5 belongs to the closing segment from the last vertex to the first, so it has an
        // effect only when the polyline is closed.
        return std::make_shared<RPolyline>(polyline({ point(), point(), point(), point() },
            unit(random) < 0.5, { 0, 2 * unit(random) - 1, 0, 0.5 }));
    case 5:
        return std::make_shared<RRay>(point(), point());
    case 6:
        return std::make_shared<RXLine>(point(), point());
    // The caller passes kinds 0 to 7, so kind 7 is the one that arrives here.
    default:
        return std::make_shared<RTriangle>(point(), point(), point());
    }
}

// Whichever shape comes first, the pair has the same points: each pair's routine serves both
// orders, and the ellipse pairs are computed in the other ellipse's frame.
TEST(ShapeIntersections, OrderOfThePairDoesNotMatter)
{
    // The fixed seed repeats the same sequence of shapes, so the pair number in a failure message
    // leads back to the same pair on the next run of the same build.
    std::mt19937 random(2024);
    int compared = 0;
    int withPoints = 0;
    for (int i = 0; i < 6000; ++i) {
        const int firstKind = i % 8;
        // The second kind advances once the first has gone through its eight values, so 64
        // consecutive values of i cover every ordered pair of kinds. For example i = 10 gives
        // kinds 2 and 1, a circle with an arc. The 6000 rounds visit each combination at least 93
        // times.
        const int secondKind = (i / 8) % 8;
        const Shape first = randomShape(random, firstKind);
        const Shape second = randomShape(random, secondKind);
        for (const bool limited : { true, false }) {
            const std::vector<RVector> forward = first->IntersectionsWith(*second, limited);
            const std::vector<RVector> backward = second->IntersectionsWith(*first, limited);
            SCOPED_TRACE(::testing::Message() << "pair " << i << " kinds " << firstKind << ", "
                                              << secondKind << (limited ? " limited" : ""));
            // The two directions may list their points in different order, hence samePoints. The
            // tolerance is wider than in the tables above because the ellipse pairs go through a
            // change of frame that differs between the directions.
            EXPECT_TRUE(samePoints(forward, backward, 1e-6));
            ++compared;
            withPoints += forward.empty() ? 0 : 1;
        }
    }
    // Two empty lists also count as equal, so the comparison alone would pass if nothing ever met.
    // With 6000 pairs and both flags there are 12000 comparisons, of which more than 3000 must
    // have points.
    EXPECT_GT(withPoints, compared / 4); // the random pairs do meet
}

// Nearly parallel lines: a point is given exactly when the determinant reaches 1e-6, and it
// lies on both lines however far along them it runs.
TEST(ShapeIntersections, NearlyParallelLines)
{
    std::mt19937 random(99);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 2000; ++i) {
        const RVector through(20 * unit(random) - 10, 20 * unit(random) - 10);
        const double angle = kTwoPi * unit(random);
        // The exponent runs evenly from -2 down to -9, so the angle between the lines covers seven
        // decades on both sides of the threshold, turning either way.
        const double turn = std::pow(10, -2 - 7 * unit(random)) * (unit(random) < 0.5 ? -1 : 1);
        const double length = 0.5 + 20 * unit(random);
        // Shifts the start along the line's own direction, so the carrier passes through `through`
        // for any offset. The segment need not reach it: offset -3 with length 0.5 ends 2.5 short,
        // which is why the intersection below is asked for without limits.
        const auto lineAt = [&](double a, double offset) {
            const RVector start = through.Plus(RVector(std::cos(a), std::sin(a)).Scaled(offset));
            return RLine(start, start.Plus(RVector(length * std::cos(a), length * std::sin(a))));
        };
        const RLine l1 = lineAt(angle, -3 * unit(random));
        const RLine l2 = lineAt(angle + turn, -3 * unit(random));
        // The cross product of the two direction vectors, both of the same length. The limit is
        // therefore on the product and not on the angle: length 1 with a turn of 1e-6 and length
        // 10 with a turn of 1e-8 both give about 1e-6.
        const double determinant = std::pow(length, 2) * std::sin(turn);
        const std::vector<RVector> points = IntersectLineLine(l1, l2, false, false);
        SCOPED_TRACE(i);
        if (std::fabs(determinant) < 0.9e-6) {
            EXPECT_TRUE(points.empty());
            continue;
        }
        if (std::fabs(determinant) < 1.1e-6)
            continue; // on the threshold rounding decides
        ASSERT_EQ(points.size(), 1u);
        EXPECT_LT(l1.DistanceTo(points[0], false, 1e300), 1e-6);
        EXPECT_LT(l2.DistanceTo(points[0], false, 1e300), 1e-6);
        // The error along the lines grows as the angle shrinks, so the bound is divided by the
        // sine: 1e-4 for a turn of 1e-2, but 10 units for a turn of 1e-7. The distances to the two
        // lines above stay strict, since sliding along them costs nothing there.
        EXPECT_LT(points[0].DistanceTo(through), 1e-6 / std::fabs(std::sin(turn)));
    }
}

// Lines near tangency and circles near touching give one point close to the touching point;
// clear crossings give two points on both shapes.
TEST(ShapeIntersections, TangencyOfLinesAndCircles)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 2000; ++i) {
        const RVector centre(20 * unit(random) - 10, 20 * unit(random) - 10);
        const double radius = 0.5 + 10 * unit(random);
        const double angle = kTwoPi * unit(random);
        const RVector normal(std::cos(angle), std::sin(angle));
        // The point of the circle in the direction of `normal`. The tangent line, the touching
        // circles and the chord below are all built from it, so the expected answers come from the
        // construction and not from the code under test.
        const RVector touching = centre.Plus(normal.Scaled(radius));
        SCOPED_TRACE(i);

        // A line at distance radius ± up to 5e-5 from the centre touches.
        const RVector along(-normal.GetY(), normal.GetX());
        const RVector foot = touching.Plus(normal.Scaled(1e-4 * (unit(random) - 0.5)));
        // Thirty units to either side exceed the largest radius of 10.5, so the ends of the
        // segment never cut off a point and the limited call sees the full line.
        const RLine tangent(foot.Minus(along.Scaled(30)), foot.Plus(along.Scaled(30)));
        const std::vector<RVector> touch = IntersectShapes(tangent, RCircle(centre, radius), true, false, false);
        // One point is demanded even when the line cuts slightly into the circle. With radius 10
        // and a depth of 5e-5 the true crossings lie about 0.03 to either side of the touching
        // point, yet a single point within 1e-4 of it has to come back.
        ASSERT_EQ(touch.size(), 1u);
        EXPECT_LT(touch[0].DistanceTo(touching), 1e-4);

        // Circles touching from outside, their centre distance off by up to 5e-10, and from
        // inside, up to 1e-9 closer (where the computation finds no crossing).
        const double r2 = 0.1 + 5 * unit(random);
        // The second entry puts one circle inside the other. If the first is larger, they touch at
        // `touching`; if the second is, it encloses the first and touches on the far side. With
        // radius 1, r2 = 3 and distance 2 along the normal, the second circle reaches back to 2 -
        // 3 = -1, the first circle's opposite point.
        const struct {
            double distance;
            RVector touching;
        } touchingCircles[] = {
            { radius + r2 + 1e-9 * (unit(random) - 0.5), touching },
            { std::fabs(radius - r2) - 1e-9 * unit(random),
                radius > r2 ? touching : centre.Minus(normal.Scaled(radius)) },
        };
        for (const auto& t : touchingCircles) {
            if (std::fabs(radius - r2) < 1e-3)
                continue; // equal radii touch inside only when concentric
            const RCircle other(centre.Plus(normal.Scaled(t.distance)), r2);
            const std::vector<RVector> points = IntersectCircleCircle(RCircle(centre, radius), other);
            ASSERT_EQ(points.size(), 1u) << "centre distance " << t.distance;
            EXPECT_LT(points[0].DistanceTo(t.touching), 1e-4);
        }

        // A clear crossing.
        const double depth = radius * (0.01 + 0.9 * unit(random));
        // The depth is 1 to 91 percent of the radius, so the chord passes the centre at 0.09 to
        // 0.99 of the radius. Even the shallowest one has a half length of about 0.14 radii, far
        // from the range where two points merge into one.
        const RVector inner = touching.Minus(normal.Scaled(depth));
        const RLine chord(inner.Minus(along.Scaled(30)), inner.Plus(along.Scaled(30)));
        const std::vector<RVector> crossing = IntersectLineCircle(chord, RCircle(centre, radius), true);
        ASSERT_EQ(crossing.size(), 2u);
        for (const RVector& p : crossing) {
            // Here the exact positions are not precomputed. It is enough that a point lies on the
            // circle and on the line at once.
            EXPECT_NEAR(p.DistanceTo(centre), radius, 1e-9);
            EXPECT_LT(chord.DistanceTo(p, false, 1e300), 1e-9);
        }
    }
}

} // namespace
