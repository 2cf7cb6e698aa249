#include "cad/shapes/EllipseIntersections.h"

#include "ShapeTestSupport.h"
#include "cad/shapes/RArc.h"
#include "cad/shapes/RCircle.h"
#include "cad/shapes/REllipse.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/ShapeIntersections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

namespace {

// The ellipse of the examples: radii 10 and 5 about the origin.
const REllipse kE(RVector(0, 0), RVector(10, 0), 0.5, 0, kTwoPi, false);

// x²/a² + y²/b² − 1 of the point in the full ellipse's frame: 0 on the ellipse.
double implicitValue(const REllipse& e, const RVector& p)
{
    const double angle = e.MajorAxisAngle();
    const RVector d = p.Minus(e.GetCenter());
    const double x = (d.GetX() * std::cos(angle) + d.GetY() * std::sin(angle)) / e.MajorRadius();
    const double y = (-d.GetX() * std::sin(angle) + d.GetY() * std::cos(angle)) / e.MinorRadius();
    return x * x + y * y - 1;
}

REllipse fullEllipse(const RVector& centre, double a, double angle, double ratio)
{
    return REllipse(centre, RVector(a * std::cos(angle), a * std::sin(angle)), ratio, 0, kTwoPi, false);
}

TEST(EllipseIntersections, ExamplesOfTheRoutines)
{
    // Lines: in the order of the line's parameter; along a tangent only the touching point.
    EXPECT_TRUE(pointsNear(IntersectLineEllipse(RLine(-20, 0, 20, 0), kE, true, true),
        { RVector(-10, 0), RVector(10, 0) }, 1e-12));
    EXPECT_TRUE(pointsNear(IntersectLineEllipse(RLine(20, 0, -20, 0), kE, true, true),
        { RVector(10, 0), RVector(-10, 0) }, 1e-12));
    EXPECT_TRUE(pointsNear(IntersectLineEllipse(RLine(-20, 5, 40, 5), kE, true, true),
        { RVector(0, 5) }, 1e-9));
    EXPECT_TRUE(IntersectLineEllipse(RLine(1, 1, 1, 1), kE, false, false).empty());
    EXPECT_TRUE(IntersectLineEllipse(RLine(-20, 6, 20, 6), kE, false, false).empty());
    EXPECT_TRUE(IntersectLineEllipse(RLine(-5, 0, 5, 0), kE, true, true).empty()); // inside

    // Circles: ascending along the circle's y, +x first; x = 0 once. Each y serves both signs
    // of x here, a double root that the solvers find to about 1e-8.
    const auto circle = [](double r) { return RCircle(RVector(0, 0), r); };
    EXPECT_TRUE(pointsNear(IntersectCircleEllipse(circle(5), kE, true),
        { RVector(0, -5), RVector(0, 5) }, 1e-9));
    EXPECT_TRUE(pointsNear(IntersectCircleEllipse(circle(10), kE, true),
        { RVector(10, 0), RVector(-10, 0) }, 1e-6));
    const double x = std::sqrt(32.0);
    const double y = std::sqrt(17.0);
    EXPECT_TRUE(pointsNear(IntersectCircleEllipse(circle(7), kE, true),
        { RVector(x, -y), RVector(-x, -y), RVector(x, y), RVector(-x, y) }, 1e-6));
    EXPECT_TRUE(IntersectCircleEllipse(circle(11), kE, true).empty());
    EXPECT_TRUE(IntersectCircleEllipse(circle(4), kE, true).empty());

    // Ellipses.
    EXPECT_TRUE(IntersectEllipseEllipse(kE, kE, true).empty());
    const REllipse shifted(RVector(5, 0), RVector(10, 0), 0.5, 0, kTwoPi, false);
    const double yShift = 5 * std::sqrt(1 - 0.0625);
    EXPECT_TRUE(pointsNear(IntersectEllipseEllipse(kE, shifted, false),
        { RVector(2.5, -yShift), RVector(2.5, yShift) }, 1e-9));
    const REllipse turned(RVector(0, 0), RVector(0, 10), 0.5, 0, kTwoPi, false);
    const double c = std::sqrt(20.0);
    EXPECT_TRUE(pointsNear(IntersectEllipseEllipse(kE, turned, false),
        { RVector(c, -c), RVector(-c, -c), RVector(c, c), RVector(-c, c) }, 1e-6));
    // Similar nested ellipses, concentric and aligned: no points.
    EXPECT_TRUE(IntersectEllipseEllipse(kE, REllipse(RVector(0, 0), RVector(-6, 0), 0.5, 0, kTwoPi, false), false).empty());

    // A flat ellipse is its major-axis segment.
    const REllipse flat(RVector(0, 0), RVector(10, 0), 1e-12, 0, kTwoPi, false);
    EXPECT_TRUE(samePoints(IntersectCircleEllipse(circle(5), flat, false),
        { RVector(-5, 0), RVector(5, 0) }, 1e-9));
    EXPECT_TRUE(samePoints(IntersectFullEllipses(flat, fullEllipse(RVector(0, 3), 5, 0, 1)),
        { RVector(-4, 0), RVector(4, 0) }, 1e-9));
}

TEST(EllipseIntersections, ArcsKeepThePointsWithinTheirRange)
{
    const REllipse upper(RVector(0, 0), RVector(10, 0), 0.5, 0, kPi, false);
    const RCircle circle(RVector(0, 0), 7);
    const double x = std::sqrt(32.0);
    const double y = std::sqrt(17.0);
    const std::vector<RVector> all { RVector(x, -y), RVector(-x, -y), RVector(x, y), RVector(-x, y) };
    // A circle against an elliptic arc respects the arc when limited.
    EXPECT_TRUE(samePoints(circle.IntersectionsWith(upper, true), { RVector(x, y), RVector(-x, y) }, 1e-6));
    EXPECT_TRUE(samePoints(upper.IntersectionsWith(circle, true), { RVector(x, y), RVector(-x, y) }, 1e-6));
    EXPECT_TRUE(samePoints(circle.IntersectionsWith(upper, false), all, 1e-6));
    REllipse lower = upper;
    lower.Reverse();
    lower.SetStartParam(kTwoPi);
    lower.SetEndParam(kPi); // clockwise from 2π back to π: the lower half
    EXPECT_TRUE(samePoints(lower.IntersectionsWith(circle, true), { RVector(x, -y), RVector(-x, -y) }, 1e-6));

    const RLine below(-20, -3, 20, -3);
    EXPECT_TRUE(upper.IntersectionsWith(below, true).empty());
    EXPECT_EQ(upper.IntersectionsWith(below, false).size(), 2u);
    EXPECT_EQ(lower.IntersectionsWith(below, true).size(), 2u);

    // Arcs of circles: on the arc and within the ellipse's range.
    const RArc right(RVector(0, 0), 7, -kHalfPi, kHalfPi, false);
    EXPECT_TRUE(samePoints(right.IntersectionsWith(kE, true), { RVector(x, -y), RVector(x, y) }, 1e-6));
    EXPECT_TRUE(samePoints(right.IntersectionsWith(upper, true), { RVector(x, y) }, 1e-6));
    EXPECT_TRUE(samePoints(upper.IntersectionsWith(right, true), { RVector(x, y) }, 1e-6));
    EXPECT_EQ(right.IntersectionsWith(upper, false).size(), 4u);

    // Two elliptic arcs.
    const REllipse turned(RVector(0, 0), RVector(0, 10), 0.5, 0, kPi, false); // the left half
    const double c = std::sqrt(20.0);
    EXPECT_TRUE(samePoints(upper.IntersectionsWith(turned, true), { RVector(-c, c) }, 1e-6));
    EXPECT_EQ(upper.IntersectionsWith(turned, false).size(), 4u);

    // The segments of a polyline, each against the ellipse arc.
    RPolyline chain;
    chain.AppendVertex(RVector(0, -8), 0);
    chain.AppendVertex(RVector(0, 8), 0);
    chain.AppendVertex(RVector(8, 8), 0);
    chain.AppendVertex(RVector(8, -8), 0);
    const double xAt8 = 8, yAt8 = 5 * std::sqrt(1 - 0.64);
    EXPECT_TRUE(samePoints(chain.IntersectionsWith(upper, true), { RVector(0, 5), RVector(xAt8, yAt8) }, 1e-6));
    EXPECT_TRUE(samePoints(kE.IntersectionsWith(chain, true),
        { RVector(0, -5), RVector(0, 5), RVector(xAt8, yAt8), RVector(xAt8, -yAt8) }, 1e-6));
}

// Closed forms for the ellipse of radii a and b, each case also turned and moved as a whole.
TEST(EllipseIntersections, ClosedForms)
{
    const struct {
        double a, b;
    } ellipses[] = { { 10, 5 }, { 3, 2.9 }, { 50, 1 }, { 7, 0.5 } };
    const struct {
        double angle;
        RVector offset;
    } placements[] = { { 0, RVector(0, 0) }, { 0.7, RVector(3, -2) }, { kHalfPi, RVector(-100, 40) },
        { 3.3, RVector(0.5, 0.5) } };
    for (const auto& radii : ellipses) {
        for (const auto& placement : placements) {
            const double a = radii.a;
            const double b = radii.b;
            const double angle = placement.angle;
            const RVector offset = placement.offset;
            SCOPED_TRACE(::testing::Message() << "radii " << a << ", " << b << " turned " << angle);
            const auto place = [&](RVector p) { return p.RotateAround(angle, RVector(0, 0)).Plus(offset); };
            const auto placeAll = [&](std::vector<RVector> points) {
                for (RVector& p : points)
                    p = place(p);
                return points;
            };
            const REllipse e(offset, RVector(a * std::cos(angle), a * std::sin(angle)), b / a, 0, kTwoPi, false);
            // Symmetric pairs meet in double roots of the polynomial: about 1e-8 relative.
            const double tolerance = 1e-6 * a;

            for (const double h : { 0.0, 0.3 * b, -0.9 * b }) {
                const double x = a * std::sqrt(1 - h * h / (b * b));
                const RLine line(place(RVector(-2 * a, h)), place(RVector(2 * a, h)));
                EXPECT_TRUE(pointsNear(line.IntersectionsWith(e, true),
                    placeAll({ RVector(-x, h), RVector(x, h) }), tolerance));
            }

            for (const double fraction : { 0.2, 0.5, 0.9 }) {
                const double r = b + fraction * (a - b);
                const double x = std::sqrt(a * a * (r * r - b * b) / (a * a - b * b));
                const double y = std::sqrt(r * r - x * x);
                const RCircle circle(offset, r);
                EXPECT_TRUE(samePoints(circle.IntersectionsWith(e, true),
                    placeAll({ RVector(x, y), RVector(-x, y), RVector(x, -y), RVector(-x, -y) }),
                    tolerance));
            }

            const double c = std::sqrt(a * a * b * b / (a * a + b * b));
            REllipse turned = e;
            turned.RotateAbout(kHalfPi, offset);
            EXPECT_TRUE(samePoints(e.IntersectionsWith(turned, true),
                placeAll({ RVector(c, c), RVector(-c, c), RVector(c, -c), RVector(-c, -c) }), tolerance));

            for (const double s : { 0.4 * a, 1.5 * a }) {
                REllipse moved = e;
                moved.Translate(place(RVector(s, 0)).Minus(offset));
                const double y = b * std::sqrt(1 - s * s / (4 * a * a));
                EXPECT_TRUE(samePoints(e.IntersectionsWith(moved, true),
                    placeAll({ RVector(s / 2, y), RVector(s / 2, -y) }), tolerance));
            }
        }
    }
}

// Lines against kE placed in several ways, against closed forms: crossings where the line
// meets the ellipse, a single point only where it runs along a tangent (within 0.01 rad where
// it meets the ellipse, or missing it by as little), whatever the line's length.
TEST(EllipseIntersections, LinesTouchOnlyAlongATangent)
{
    const double a = 10;
    const double b = 5;
    const auto across = [&](double h) { return a * std::sqrt(1 - h * h / (b * b)); };
    const struct {
        const char* name;
        RVector from, to;
        bool limited;
        std::vector<RVector> expected; ///< in the ellipse's frame
    } cases[] = {
        { "a long line through", RVector(-10, 4.5), RVector(210, 4.5), true,
            { RVector(-across(4.5), 4.5), RVector(across(4.5), 4.5) } },
        { "the same line unlimited", RVector(-10, 4.5), RVector(210, 4.5), false,
            { RVector(-across(4.5), 4.5), RVector(across(4.5), 4.5) } },
        { "the same line reversed", RVector(210, 4.5), RVector(-10, 4.5), true,
            { RVector(across(4.5), 4.5), RVector(-across(4.5), 4.5) } },
        { "a steep line", RVector(9.9, -80), RVector(9.9, 3), false,
            { RVector(9.9, -b * std::sqrt(1 - 0.99 * 0.99)), RVector(9.9, b * std::sqrt(1 - 0.99 * 0.99)) } },
        { "a tangent", RVector(-20, 5), RVector(40, 5), true, { RVector(0, 5) } },
        { "a tangent beyond the segment, unlimited", RVector(100, -5), RVector(300, -5), false, { RVector(0, -5) } },
        { "a tangent beyond the segment, limited", RVector(100, -5), RVector(300, -5), true, {} },
        { "crossing at 0.005 rad", RVector(-400, b * std::cos(0.005)), RVector(30, b * std::cos(0.005)), false,
            { RVector(0, b * std::cos(0.005)) } },
        { "crossing at 0.02 rad", RVector(-400, b * std::cos(0.02)), RVector(30, b * std::cos(0.02)), false,
            { RVector(-a * std::sin(0.02), b * std::cos(0.02)), RVector(a * std::sin(0.02), b * std::cos(0.02)) } },
        { "missing by the tangent angle", RVector(-30, b / std::cos(0.005)), RVector(500, b / std::cos(0.005)), false,
            { RVector(0, b / std::cos(0.005)) } },
        { "missing", RVector(-30, 6), RVector(500, 6), false, {} },
        { "no length", RVector(3, 1), RVector(3, 1), false, {} },
    };
    const struct {
        double angle;
        RVector offset;
    } placements[] = { { 0, RVector(0, 0) }, { 0.7, RVector(3, -2) }, { 2.9, RVector(-150, 420) } };
    for (const auto& placement : placements) {
        const auto place = [&](RVector p) { return p.RotateAround(placement.angle, RVector(0, 0)).Plus(placement.offset); };
        const REllipse e(placement.offset, place(RVector(a, 0)).Minus(placement.offset), b / a, 0, kTwoPi, false);
        for (const auto& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << ", turned " << placement.angle);
            std::vector<RVector> expected = c.expected;
            for (RVector& p : expected)
                p = place(p);
            EXPECT_TRUE(pointsNear(IntersectLineEllipse(RLine(place(c.from), place(c.to)), e, c.limited, c.limited),
                expected, 1e-9 * a));
        }
    }
}

// A circle concentric with a nearly circular ellipse, of a radius between the ellipse's two,
// crosses it in four points: x² = a²(r² − b²)/(a² − b²), y² = b²(a² − r²)/(a² − b²).
TEST(EllipseIntersections, ConcentricCirclesCrossNearlyCircularEllipsesInFourPoints)
{
    const double a = 7.5;
    for (const double ratio : { 0.999, 0.9995, 0.9999, 0.99995, 0.999999 }) {
        for (const double angle : { 0.0, 0.3, 1.2 }) {
            for (const double fraction : { 0.25, 0.5, 0.75 }) {
                SCOPED_TRACE(::testing::Message() << "ratio " << ratio << " turned " << angle << " radius at " << fraction);
                const RVector centre(-3, 41);
                const REllipse e = fullEllipse(centre, a, angle, ratio);
                const double b = a * ratio;
                const double r = b + fraction * (a - b);
                const double x = a * std::sqrt((r * r - b * b) / (a * a - b * b));
                const double y = b * std::sqrt((a * a - r * r) / (a * a - b * b));
                std::vector<RVector> expected { RVector(x, y), RVector(-x, y), RVector(x, -y), RVector(-x, -y) };
                for (RVector& p : expected)
                    p = p.RotateAround(angle, RVector(0, 0)).Plus(centre);
                const RCircle circle(centre, r);
                EXPECT_TRUE(samePoints(IntersectCircleEllipse(circle, e, true), expected, 1e-6 * a));
                EXPECT_TRUE(samePoints(e.IntersectionsWith(circle, true), expected, 1e-6 * a));
            }
        }
    }
}

// Random pairs of ellipses in general position: every point found lies on both, and as many
// are found as the second ellipse's equation changes sign along the first.
TEST(EllipseIntersections, GeneralPairsAgreeWithASignCount)
{
    std::mt19937 random(31);
    std::uniform_real_distribution<double> unit(0, 1);
    int tested = 0;
    for (int i = 0; i < 3000; ++i) {
        const REllipse e1 = fullEllipse(RVector(4 * unit(random), 4 * unit(random)), 2 + 8 * unit(random),
            kTwoPi * unit(random), 0.1 + 0.9 * unit(random));
        const REllipse e2 = fullEllipse(RVector(4 * unit(random), 4 * unit(random)), 2 + 8 * unit(random),
            kTwoPi * unit(random), 0.1 + 0.9 * unit(random));
        // The second ellipse's equation along the first.
        const int samples = 4000;
        const double step = kTwoPi / samples;
        std::vector<double> values(samples + 1);
        for (int k = 0; k <= samples; ++k)
            values[k] = implicitValue(e2, pointOn(e1, k * step));
        int signChanges = 0;
        bool nearTangent = false;
        for (int k = 1; k < samples; ++k) {
            signChanges += (values[k] > 0) != (values[k - 1] > 0) ? 1 : 0;
            // Where the value nearly vanishes without a clear slope the count depends on
            // tolerances: such pairs are left out.
            const double slope = (values[k + 1] - values[k - 1]) / (2 * step);
            nearTangent = nearTangent || (std::fabs(values[k]) < 1e-2 && std::fabs(slope) < 0.1);
        }
        signChanges += (values[samples] > 0) != (values[samples - 1] > 0) ? 1 : 0;
        if (nearTangent)
            continue;
        ++tested;
        SCOPED_TRACE(i);
        const std::vector<RVector> points = e1.IntersectionsWith(e2, true);
        EXPECT_EQ(static_cast<int>(points.size()), signChanges);
        for (const RVector& p : points) {
            EXPECT_LT(std::fabs(implicitValue(e1, p)), 1e-7);
            EXPECT_LT(std::fabs(implicitValue(e2, p)), 1e-7);
        }
    }
    EXPECT_GT(tested, 2000);
}

// A circle touching an ellipse from outside at a random point meets it there, in one point or
// two close ones: along a tangent the acceptance bound of 5e-5 on the second ellipse's equation
// admits points some 1e-3 of the radius away.
TEST(EllipseIntersections, TangentCircles)
{
    std::mt19937 random(41);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 2000; ++i) {
        const double a = 1 + 10 * unit(random);
        const REllipse e = fullEllipse(RVector(10 * unit(random), 10 * unit(random)), a,
            kTwoPi * unit(random), 0.2 + 0.8 * unit(random));
        const double t = kTwoPi * unit(random);
        const RVector touching = pointOn(e, t);
        // The outward normal there: the gradient of the ellipse's equation.
        const RVector major = e.GetMajorPoint();
        const RVector minor = RVector(-major.GetY(), major.GetX(), 0).Scaled(e.GetRatio());
        const RVector tangent = major.Scaled(-std::sin(t)).Plus(minor.Scaled(std::cos(t)));
        const RVector normal = RVector(tangent.GetY(), -tangent.GetX(), 0).UnitVector();
        const double r = a * (0.1 + unit(random));
        const RCircle circle(touching.Plus(normal.Scaled(r)), r);
        SCOPED_TRACE(i);
        const std::vector<RVector> points = circle.IntersectionsWith(e, true);
        ASSERT_FALSE(points.empty());
        ASSERT_LE(points.size(), 2u);
        for (const RVector& p : points)
            EXPECT_LT(p.DistanceTo(touching), 1e-2 * a);
    }
}

// Nearly circular ellipses make the leading coefficients of the intersection polynomial
// nearly vanish. They meet circles, lines and each other where circles of their radius would:
// as many points, each on both shapes.
TEST(EllipseIntersections, NearlyCircularEllipses)
{
    std::mt19937 random(53);
    std::uniform_real_distribution<double> unit(0, 1);
    int tested = 0;
    for (int i = 0; i < 600; ++i) {
        const double flattening = std::pow(10, -3 - 12 * unit(random));
        const double a = 1 + 10 * unit(random);
        const RVector centre(10 * unit(random), 10 * unit(random));
        const double angle = kTwoPi * unit(random);
        const REllipse e = fullEllipse(centre, a, angle, 1 - flattening);
        const double direction = kTwoPi * unit(random);
        const RVector away(std::cos(direction), std::sin(direction));
        const double distance = a * (0.3 + 1.4 * unit(random));
        const double r = a * (0.5 + unit(random));
        // Circles of that size near touching have a count that depends on tolerances.
        if (std::fabs(distance - (a + r)) < 0.05 * a || std::fabs(distance - std::fabs(a - r)) < 0.05 * a)
            continue;
        ++tested;
        SCOPED_TRACE(::testing::Message() << i << " flattening " << flattening);
        const RCircle circle(centre.Plus(away.Scaled(distance)), r);
        const std::size_t expected = IntersectCircleCircle(RCircle(centre, a), circle).size();
        const auto onBoth = [&](const std::vector<RVector>& points, const RShape& other) {
            EXPECT_EQ(points.size(), expected);
            for (const RVector& p : points) {
                EXPECT_LT(e.DistanceTo(p, false, 1e300), 1e-7 * a);
                EXPECT_LT(other.DistanceTo(p, false, 1e300), 1e-7 * a);
            }
        };
        onBoth(circle.IntersectionsWith(e, true), circle);
        onBoth(e.IntersectionsWith(circle, true), circle);
        const REllipse other = fullEllipse(circle.GetCenter(), r, kTwoPi * unit(random), 1 - flattening);
        onBoth(e.IntersectionsWith(other, true), other);

        const RVector along(-away.GetY(), away.GetX());
        const RVector through = centre.Plus(away.Scaled(a * 0.9 * unit(random)));
        const RLine line(through.Minus(along.Scaled(3 * a)), through.Plus(along.Scaled(3 * a)));
        const std::vector<RVector> crossings = line.IntersectionsWith(e, true);
        ASSERT_EQ(crossings.size(), 2u);
        for (const RVector& p : crossings) {
            EXPECT_LT(e.DistanceTo(p, false, 1e300), 1e-7 * a);
            EXPECT_LT(line.DistanceTo(p, false, 1e300), 1e-9 * a);
        }
    }
    EXPECT_GT(tested, 400);
}

TEST(EllipseIntersections, DegenerateEllipsesGiveNoInvalidPoints)
{
    // Two flat ellipses on one line: their segments overlap, like collinear lines, in no point.
    const REllipse flat1(RVector(0, 0), RVector(10, 0), 0, 0, kTwoPi, false);
    const REllipse flat2(RVector(5, 0), RVector(10, 0), 0, 0, kTwoPi, false);
    for (const RVector& p : flat1.IntersectionsWith(flat2, false))
        EXPECT_TRUE(p.IsValid());
    EXPECT_TRUE(REllipse().IntersectionsWith(kE, false).empty());
}

} // namespace
