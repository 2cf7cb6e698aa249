/*
 * Checks an ellipse class against references that do not rest on its own methods: hand-worked
 * values, Ramanujan's perimeter formula, a closed form for angles, and dense sweeps of points
 * taken from pointOn. The random tests use constant seeds, so a failing case number can be run
 * again, and scale their tolerances with the major radius. Throughout, the major axis is a vector
 * relative to the centre, parameters count counter-clockwise from its tip, and the last
 * constructor argument makes the arc run the other way.
 */
#include "cad/shapes/REllipse.h"

#include "ShapeTestSupport.h"
#include "cad/shapes/RMath.h"
#include "cad/shapes/RPolyline.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <tuple>

namespace {

// The distance from `point` to the full ellipse by a dense sweep of the parameter, refined by
// a ternary search around the best sample.
double bruteForceDistance(const REllipse& e, const RVector& point)
{
    // The samples stand about 0.0016 rad apart, close enough to pick the right valley of the
    // distance when the ellipse offers two local minima.
    const int samples = 4000;
    int best = 0;
    double bestDistance = 1e300;
    for (int i = 0; i < samples; ++i) {
        const double d = point.DistanceTo(pointOn(e, kTwoPi * i / samples));
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
        }
    }
    // The bracket reaches one sample to each side of the best one. With best = 0 it starts at a
    // small negative parameter, which keeps the best sample in the middle without a special case
    // for the seam.
    double low = kTwoPi * (best - 1) / samples;
    double high = kTwoPi * (best + 1) / samples;
    // Each round keeps two thirds of the bracket, so it shrinks to the resolution of a double
    // after some 80 rounds; the remaining ones cost time but change nothing that matters.
    for (int i = 0; i < 200; ++i) {
        const double m1 = low + (high - low) / 3;
        const double m2 = high - (high - low) / 3;
        // Dropping the outer third beside the worse probe is valid because the distance has a
        // single minimum inside so narrow a bracket.
        if (point.DistanceTo(pointOn(e, m1)) < point.DistanceTo(pointOn(e, m2)))
            high = m2;
        else
            low = m1;
    }
    return point.DistanceTo(pointOn(e, (low + high) / 2));
}

REllipse fullEllipse(const RVector& centre, const RVector& major, double ratio)
{
    // The parameters 0 and kTwoPi describe one whole turn, which IsFullEllipse accepts as closed.
    return REllipse(centre, major, ratio, 0, kTwoPi, false);
}

TEST(REllipse, RatioAboveOneSwapsTheAxesKeepingTheShape)
{
    // Ratio 2 makes the second axis 4 long, a quarter turn counter-clockwise from (0, 2), so it
    // becomes the major axis (-4, 0) with ratio 2 / 4 = 0.5. Parameters now count from that new
    // tip and drop by a quarter turn: 0 becomes 3π/2 and π becomes π/2.
    const REllipse e(RVector(0, 0), RVector(0, 2), 2, 0, kPi, false);
    EXPECT_TRUE(vectorNear(e.GetMajorPoint(), RVector(-4, 0), 1e-12));
    EXPECT_DOUBLE_EQ(e.GetRatio(), 0.5);
    EXPECT_NEAR(e.GetStartParam(), 3 * kHalfPi, 1e-12);
    EXPECT_NEAR(e.GetEndParam(), kHalfPi, 1e-12);
    // Parameter 0 of the given ellipse was the tip of its (0, 2) axis.
    EXPECT_TRUE(vectorNear(e.StartPoint(), RVector(0, 2), 1e-12));
    EXPECT_TRUE(vectorNear(e.EndPoint(), RVector(0, -2), 1e-12));

    // The setter must swap as the constructor does: a ratio of 3 on a major radius of 3 gives a
    // second axis of 9 pointing up, so the ratio ends as 3 / 9.
    REllipse set = fullEllipse(RVector(1, 1), RVector(3, 0), 0.5);
    set.SetRatio(3);
    EXPECT_TRUE(vectorNear(set.GetMajorPoint(), RVector(0, 9), 1e-12));
    EXPECT_NEAR(set.GetRatio(), 1.0 / 3, 1e-15);
    set.SetMinorPoint(RVector(-1, 0)); // the major axis turns to point up
    EXPECT_TRUE(vectorNear(set.GetMajorPoint(), RVector(0, 9), 1e-12));
    EXPECT_NEAR(set.GetRatio(), 1.0 / 9, 1e-15);
    // A new major axis leaves the ratio at 1/9, so the minor radius follows it: 4 · 1/9.
    set.SetMajorPoint(RVector(4, 0));
    EXPECT_DOUBLE_EQ(set.MajorRadius(), 4);
    EXPECT_DOUBLE_EQ(set.MinorRadius(), 4.0 / 9);
}

TEST(REllipse, AxesFociAndFullness)
{
    // With radii 5 and 5 · 0.6 = 3 the foci lie √(25 − 9) = 4 from the centre along the major
    // axis, at y = 2 ± 4. Foci are absolute positions, whereas the minor point is relative to the
    // centre.
    const REllipse e = fullEllipse(RVector(1, 2), RVector(0, 5), 0.6);
    EXPECT_DOUBLE_EQ(e.MajorRadius(), 5);
    EXPECT_DOUBLE_EQ(e.MinorRadius(), 3);
    EXPECT_NEAR(e.MajorAxisAngle(), kHalfPi, 1e-12);
    EXPECT_TRUE(vectorNear(e.MinorPoint(), RVector(-3, 0), 1e-12));
    EXPECT_TRUE(pointsNear(e.FocusPoints(), { RVector(1, 6), RVector(1, -2) }, 1e-12));

    // Parameters that coincide after removing whole turns mean a full ellipse, so an arc of length
    // zero cannot be expressed. A gap of 1e-6 at either end is already enough to make it an arc.
    const struct {
        double start, end;
        bool full;
    } cases[] = {
        { 0, kTwoPi, true },
        { 1.5, 1.5, true },
        { kTwoPi, 0, true },
        { -kTwoPi, 3 * kTwoPi, true },
        { 0, kPi, false },
        { 0, kTwoPi - 1e-6, false },
        { 1e-6, kTwoPi, false },
    };
    for (const auto& c : cases) {
        const REllipse arc(RVector(0, 0), RVector(2, 0), 0.5, c.start, c.end, false);
        EXPECT_EQ(arc.IsFullEllipse(), c.full) << c.start << ".." << c.end;
    }
}

TEST(REllipse, LengthBySimpsonsRule)
{
    // Ramanujan's second approximation is far more exact than the rule's error here.
    const auto ramanujan = [](double a, double b) {
        // h is the squared relative difference of the radii: 0 for a circle, where the formula
        // reduces to 2πa, and 0.44 at ratio 0.2.
        const double h = std::pow((a - b) / (a + b), 2);
        return kPi * (a + b) * (1 + 3 * h / (10 + std::sqrt(4 - 3 * h)));
    };
    EXPECT_NEAR(fullEllipse(RVector(3, 3), RVector(0, 1), 1).Length(), kTwoPi, 1e-12);
    // 20 intervals per half turn: coarser for flatter ellipses.
    const struct {
        double ratio, relativeError;
    } cases[] = { { 1, 1e-15 }, { 0.9, 1e-9 }, { 0.5, 1e-6 }, { 0.2, 1e-4 } };
    // Dividing by the reference makes the bound a relative error, independent of the radius 7.
    for (const auto& c : cases) {
        const REllipse e = fullEllipse(RVector(0, 0), RVector(7, 0), c.ratio);
        EXPECT_NEAR(e.Length() / ramanujan(7, 7 * c.ratio), 1, c.relativeError) << "ratio " << c.ratio;
    }

    // From 4 counter-clockwise to π the arc passes parameter 0, so its length must equal the
    // pieces 4..2π and 0..π added together. Taking the difference of the parameters directly would
    // give a negative range.
    const REllipse arc(RVector(0, 0), RVector(10, 0), 0.5, 4, kPi, false);
    EXPECT_NEAR(arc.Length(), arc.ArcLengthBetween(4, kTwoPi) + arc.ArcLengthBetween(0, kPi), 1e-12);
    // Reversed, the same parameters bound the other part of the ellipse.
    const REllipse rest(RVector(0, 0), RVector(10, 0), 0.5, 4, kPi, true);
    EXPECT_NEAR(rest.Length(), arc.ArcLengthBetween(kPi, 4), 1e-12);
    // The two arcs and the full ellipse are integrated over different ranges, so their rule errors
    // differ and the sum agrees less closely than the comparisons above.
    EXPECT_NEAR(arc.Length() + rest.Length(), fullEllipse(RVector(0, 0), RVector(10, 0), 0.5).Length(), 1e-5);
    // Quarter arcs of a circle, whichever side of π.
    const REllipse upper(RVector(0, 0), RVector(2, 0), 1, 1, 1 + kHalfPi, false);
    // A quarter turn at radius 2 is 2 · π/2 = π long.
    EXPECT_NEAR(upper.Length(), kPi, 1e-12);
}

// The box comes from samples 0.03 apart: it lies inside the true extent and falls short of it
// by no more than 2e-4 of the major radius.
TEST(REllipse, BoundsHugTheSampledArc)
{
    std::mt19937 random(17);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 200; ++i) {
        const double a = 1 + 50 * unit(random);
        const RVector centre(100 * unit(random) - 50, 100 * unit(random) - 50);
        const double angle = kTwoPi * unit(random);
        // The ratio stays between 0.05 and 1, so the constructor does not exchange the axes and
        // the parameters keep the meaning given here.
        const double ratio = 0.05 + 0.95 * unit(random);
        // Fullness changes with i modulo 3 and direction with i modulo 2, so full and partial
        // ellipses both occur in both directions.
        const bool full = i % 3 == 0;
        const double start = full ? 0 : kTwoPi * unit(random);
        const double end = full ? kTwoPi : kTwoPi * unit(random);
        const REllipse e(centre, RVector(a * std::cos(angle), a * std::sin(angle)), ratio, start,
            end, i % 2 == 1);

        // The true extent, from a fine sweep of the arc's parameters (counter-clockwise), itself
        // short by up to 2e-8 of the radius.
        double from = 0;
        double to = kTwoPi;
        if (!full) {
            // A reversed arc runs clockwise from start to end, so the same points are swept
            // counter-clockwise from end to start.
            from = NormalizeAngle(e.IsReversed() ? e.GetEndParam() : e.GetStartParam());
            to = NormalizeAngle(e.IsReversed() ? e.GetStartParam() : e.GetEndParam());
            // An arc through parameter 0 has its end below its beginning; adding a turn keeps the
            // sweep rising, for example 5..1 becomes 5..7.28.
            if (to <= from)
                to += kTwoPi;
        }
        // The box starts empty and grows by boxes of zero size, one for each sampled point.
        RBoundingBox exact;
        for (int k = 0; k <= 20000; ++k) {
            const RVector p = pointOn(e, from + (to - from) * k / 20000);
            exact.ExtendBy(RBoundingBox(p, p));
        }
        const RBoundingBox box = e.ComputeBounds();
        SCOPED_TRACE(i);
        EXPECT_EQ(box.GetMinimum().GetZ(), 0);
        // The sign lets one formula serve both sides. A true minimum of -5 against a box at -4.99
        // gives -1 · (-5 + 4.99) = 0.01, positive when the box falls short, just as for a maximum.
        for (const auto& [boxValue, exactValue, outward] :
            { std::tuple { box.GetMinimum().GetX(), exact.GetMinimum().GetX(), -1 },
                std::tuple { box.GetMinimum().GetY(), exact.GetMinimum().GetY(), -1 },
                std::tuple { box.GetMaximum().GetX(), exact.GetMaximum().GetX(), 1 },
                std::tuple { box.GetMaximum().GetY(), exact.GetMaximum().GetY(), 1 } }) {
            const double shortfall = outward * (exactValue - boxValue);
            // The small negative allowance covers the sweep's own error: where it misses an
            // extreme point, a correct box may reach slightly further out.
            EXPECT_GT(shortfall, -2e-8 * a);
            // Samples 0.03 apart miss an extreme point by at most 0.015 rad, which costs 1 − cos
            // 0.015 ≈ 1.1e-4 of the radius.
            EXPECT_LT(shortfall, 2e-4 * a);
        }
    }
}

TEST(REllipse, NearestPointMatchesABruteForceSearch)
{
    std::mt19937 random(23);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 300; ++i) {
        const double a = 1 + 20 * unit(random);
        const double angle = kTwoPi * unit(random);
        // Nearly circular ellipses too.
        const double ratio = i % 5 == 0 ? 1 - 1e-9 * unit(random) : 0.05 + 0.95 * unit(random);
        const REllipse e = fullEllipse(
            RVector(10 * unit(random), 10 * unit(random)), RVector(a * std::cos(angle), a * std::sin(angle)), ratio);
        // Distances up to three major radii place points both inside and outside the ellipse.
        const double r = 3 * a * unit(random);
        const double direction = kTwoPi * unit(random);
        const RVector point = e.GetCenter().Plus(RVector(r * std::cos(direction), r * std::sin(direction)));
        // With the limit to the arc off and a bound of 1e300, neither the arc's ends nor the
        // distance can rule out a result.
        const RVector foot = e.NearestPointOnShape(point, false, 1e300);
        SCOPED_TRACE(i);
        ASSERT_TRUE(foot.IsValid());
        // Distance and foot are checked separately: a point on the ellipse need not be the nearest
        // one, and a right distance says nothing about the foot.
        EXPECT_NEAR(e.DistanceTo(point, false, 1e300), bruteForceDistance(e, point), 1e-6 * a);
        EXPECT_LT(bruteForceDistance(e, foot), 1e-6 * a); // the foot lies on the ellipse
    }
}

TEST(REllipse, NearestPointSpecialCasesAndLimits)
{
    const REllipse e = fullEllipse(RVector(1, 1), RVector(10, 0), 0.5);
    // On the major axis and at the centre the vertex (a, 0) is taken.
    EXPECT_TRUE(vectorNear(e.NearestPointOnShape(RVector(21, 1), false, 1e300), RVector(11, 1)));
    EXPECT_TRUE(vectorNear(e.NearestPointOnShape(RVector(1, 1), false, 1e300), RVector(11, 1)));
    EXPECT_TRUE(vectorNear(e.NearestPointOnShape(RVector(-19, 1), false, 1e300), RVector(-9, 1)));
    // The point lies on the minor axis beyond the vertex (1, 6), which is its foot, 3 away.
    EXPECT_TRUE(vectorNear(e.NearestPointOnShape(RVector(1, 9), false, 1e300), RVector(1, 6), 1e-9));

    // The upper half only: a point below has its foot outside the arc.
    const REllipse upper(RVector(1, 1), RVector(10, 0), 0.5, 0, kPi, false);
    // The foot (1, -4) belongs to parameter 3π/2, outside 0..π. A limited query then gives an
    // invalid vector and a NaN distance; it does not fall back to the nearer end of the arc as
    // RLine does.
    EXPECT_FALSE(upper.VectorFromShape(RVector(1, -9), true, 1e300).IsValid());
    EXPECT_TRUE(std::isnan(upper.DistanceTo(RVector(1, -9), true, 1e300)));
    // Without the limit the full ellipse counts, and the distance is from y = -4 to y = -9.
    EXPECT_NEAR(upper.DistanceTo(RVector(1, -9), false, 1e300), 5, 1e-9);
    EXPECT_NEAR(upper.DistanceTo(RVector(1, 9), true, 1e300), 3, 1e-9);
    // Reversed, the same parameters bound the lower half.
    const REllipse lower(RVector(1, 1), RVector(10, 0), 0.5, 0, kPi, true);
    EXPECT_NEAR(lower.DistanceTo(RVector(1, -9), true, 1e300), 5, 1e-9);
    EXPECT_FALSE(lower.LiesOnShape(RVector(1, 6), true, 1e-4));
}

TEST(REllipse, ParamFromAngleAgreesWithTheClosedForm)
{
    // Both ends of the turn must come back exactly. Folding kTwoPi to 0 would lose the difference
    // between the start and the end of a full turn.
    EXPECT_EQ(fullEllipse(RVector(0, 0), RVector(3, 0), 0.5).ParamFromAngle(0), 0);
    EXPECT_EQ(fullEllipse(RVector(0, 0), RVector(3, 0), 0.5).ParamFromAngle(kTwoPi), kTwoPi);
    for (const double ratio : { 1.0, 1 - 1e-12, 1 - 1e-6, 0.999, 0.5, 0.1, 0.01 }) {
        // Placement and turn of the ellipse play no part: the angle is taken in its frame.
        const REllipse e = fullEllipse(RVector(5, -3), RVector(4 * std::cos(1.1), 4 * std::sin(1.1)), ratio);
        // The offset of 1e-4 keeps the angles off the axes, and the last one still lies below a
        // full turn, so no expected value jumps between 0 and 2π.
        for (int i = 1; i < 720; ++i) {
            const double angle = kTwoPi * i / 720 + 1e-4;
            // The point at parameter t is (a·cos t, a·ratio·sin t), so the tangent of its angle is
            // ratio · tan t; solving for t gives this atan2. At ratio 0.5 an angle of 45° gives
            // atan2(1, 0.5) ≈ 1.107. Normalising moves the negative half of atan2's range to
            // π..2π.
            const double expected = NormalizeAngle(std::atan2(std::sin(angle), ratio * std::cos(angle)));
            const double parameter = e.ParamFromAngle(angle);
            ASSERT_FALSE(std::isnan(parameter)) << "ratio " << ratio << " angle " << angle;
            EXPECT_NEAR(parameter, expected, 1e-6) << "ratio " << ratio << " angle " << angle;
        }
    }
}

TEST(REllipse, SetAngleReportsFailureByTrue)
{
    REllipse e(RVector(0, 0), RVector(10, 0), 0.5, 0, kTwoPi, false);
    // False means the angle was set, the reverse of SwitchMajorMinor and the transforms, which
    // return true on success.
    EXPECT_FALSE(e.SetStartAngle(kPi / 4));
    EXPECT_NEAR(e.StartPointAngle(), kPi / 4, 1e-9);
    EXPECT_FALSE(e.SetEndAngle(3 * kPi / 4));
    EXPECT_NEAR(e.EndPointAngle(), 3 * kPi / 4, 1e-9);
    // The setter takes an angle but stores a parameter: at 135° and ratio 0.5 its tangent is -1 /
    // 0.5 = -2, hence π − atan 2 ≈ 2.034.
    EXPECT_NEAR(e.GetEndParam(), kPi - std::atan(2), 1e-9);

    // A flat ellipse meets no ray: the parameter stays.
    REllipse flat(RVector(0, 0), RVector(10, 0), 0, 0.5, 1, false);
    EXPECT_TRUE(flat.SetStartAngle(1));
    // Exact comparison, since a refused angle must leave the stored value untouched.
    EXPECT_EQ(flat.GetStartParam(), 0.5);
    EXPECT_TRUE(flat.SetEndAngle(2));
    EXPECT_EQ(flat.GetEndParam(), 1);
}

TEST(REllipse, TangentsThroughAPointTouchTheEllipse)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 200; ++i) {
        const double a = 1 + 10 * unit(random);
        const double angle = kTwoPi * unit(random);
        const REllipse e = fullEllipse(RVector(3, 4), RVector(a * std::cos(angle), a * std::sin(angle)),
            0.1 + 0.9 * unit(random));
        const double direction = kTwoPi * unit(random);
        // The ellipse lies within a circle of its major radius, so at 1.05 · a or more the point
        // is outside in each direction and has two tangents.
        const double r = a * (1.05 + 3 * unit(random));
        const RVector point = e.GetCenter().Plus(RVector(r * std::cos(direction), r * std::sin(direction)));
        const std::vector<RLine> tangents = e.TangentsThroughPoint(point);
        SCOPED_TRACE(i);
        ASSERT_EQ(tangents.size(), 2u);
        for (const RLine& tangent : tangents) {
            // Each tangent runs from the given point to the point of contact, so the end of the
            // line is the touching point.
            EXPECT_EQ(tangent.StartPoint(), point);
            const RVector touching = tangent.EndPoint();
            EXPECT_LT(e.DistanceTo(touching, false, 1e300), 1e-7 * a);
            // The line does not enter the ellipse: its middle and a point beyond the touching
            // point lie outside.
            const RVector beyond = touching.Plus(touching.Minus(point).Scaled(0.5));
            for (const RVector& p : { tangent.MiddlePoint(), beyond }) {
                // Turning the point back by the axis angle and dividing by the radii maps the
                // ellipse to the unit circle, where a sum of squares above 1 means outside.
                const RVector local = p.Minus(e.GetCenter());
                const double x = (local.GetX() * std::cos(angle) + local.GetY() * std::sin(angle)) / e.MajorRadius();
                const double y = (-local.GetX() * std::sin(angle) + local.GetY() * std::cos(angle)) / e.MinorRadius();
                // The slack allows for rounding where a tested point lies very close to the curve.
                EXPECT_GT(x * x + y * y, 1 - 1e-9);
            }
        }
    }

    const REllipse e = fullEllipse(RVector(0, 0), RVector(10, 0), 0.5);
    EXPECT_TRUE(e.TangentsThroughPoint(RVector(1, 1)).empty()); // inside
    EXPECT_TRUE(e.TangentsThroughPoint(RVector(0, 5)).empty()); // on the ellipse
    EXPECT_TRUE(e.TangentsThroughPoint(RVector(0, 0)).empty()); // the centre
    // On the extension of the minor axis the construction runs with the axes exchanged.
    const std::vector<RLine> fromAbove = e.TangentsThroughPoint(RVector(0, 10));
    ASSERT_EQ(fromAbove.size(), 2u);
    // At y = 2.5 the ellipse has x = 10 · √(1 − (2.5 / 5)²) = 10 · √0.75 ≈ 8.66.
    const double x = 10 * std::sqrt(0.75); // touching at y = b² / 10 = 2.5
    EXPECT_TRUE(pointsNear({ fromAbove[0].EndPoint(), fromAbove[1].EndPoint() },
        { RVector(-x, 2.5), RVector(x, 2.5) }, 1e-9));
}

TEST(REllipse, SwitchMajorMinorKeepsThePoints)
{
    // The cases cover a plain arc, a circle, a full ellipse and an arc that passes parameter 0.
    const struct {
        double ratio, start, end;
    } cases[] = { { 0.5, 0.3, 2.5 }, { 1, 0.3, 2.5 }, { 0.2, 0, kTwoPi }, { 0.7, 5, 1 } };
    for (const auto& c : cases) {
        REllipse e(RVector(1, 2), RVector(3, 4), c.ratio, c.start, c.end, false);
        // The switch works in place, so the untouched copy supplies the expected points and
        // length.
        const REllipse before = e;
        EXPECT_TRUE(e.SwitchMajorMinor());
        EXPECT_TRUE(vectorNear(e.StartPoint(), before.StartPoint(), 1e-9));
        EXPECT_TRUE(vectorNear(e.EndPoint(), before.EndPoint(), 1e-9));
        // The parameters move by a quarter turn, which must not open a full ellipse into an arc.
        EXPECT_EQ(e.IsFullEllipse(), before.IsFullEllipse());
        EXPECT_NEAR(e.Length(), before.Length(), 1e-9);
    }
    // A minor radius of 5 · 1e-10 is too small to serve as a major axis, so the switch is refused
    // and the ellipse keeps its axis.
    REllipse flat(RVector(1, 2), RVector(3, 4), 1e-10, 0, 1, false);
    EXPECT_FALSE(flat.SwitchMajorMinor());
    EXPECT_EQ(flat.GetMajorPoint(), RVector(3, 4));
}

TEST(REllipse, TransformsKeepTheEllipsePointsOnTheImage)
{
    const REllipse original(RVector(2, 1), RVector(4, 3), 0.4, 0.5, 2.5, false);
    // Each transform with the same map applied to a point.
    const struct {
        // The ellipse transform and the point map are written separately; the loop below checks
        // that transforming the shape and transforming its points give the same result.
        const char* name;
        std::function<bool(REllipse&)> transform;
        std::function<RVector(RVector)> map;
    } cases[] = {
        { "translate", [](REllipse& e) { return e.Translate(RVector(3, -1)); },
            [](RVector p) { return p.Plus(RVector(3, -1)); } },
        { "rotate", [](REllipse& e) { return e.RotateAbout(1, RVector(-1, 2)); },
            [](RVector p) { return p.RotateAround(1, RVector(-1, 2)); } },
        { "scale", [](REllipse& e) { return e.ScaleAbout(RVector(2, 2, 1), RVector(1, 1)); },
            [](RVector p) { return p.ScaleAround(RVector(2, 2, 1), RVector(1, 1)); } },
        { "scale negative x", [](REllipse& e) { return e.ScaleAbout(RVector(-2, 2, 1), RVector(1, 1)); },
            [](RVector p) { return p.ScaleAround(RVector(-2, 2, 1), RVector(1, 1)); } },
        { "scale negative", [](REllipse& e) { return e.ScaleAbout(RVector(-3, -3, 1), RVector(0, 0)); },
            [](RVector p) { return p.ScaleAround(RVector(-3, -3, 1), RVector(0, 0)); } },
        { "mirror", [](REllipse& e) { return e.MirrorAcross(RLine(0, -1, 2, 3)); },
            [](RVector p) { return p.MirrorAcross(RLine(0, -1, 2, 3)); } },
        { "mirror left-right", [](REllipse& e) { return e.MirrorLeftRight(); },
            [](RVector p) { return p.MirrorLeftRight(); } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case, because the transforms change the ellipse in place.
        REllipse e = original;
        ASSERT_TRUE(c.transform(e));
        // Start must map to start even under mirroring, so a transform may not exchange the ends
        // to make up for the changed direction.
        EXPECT_TRUE(vectorNear(e.StartPoint(), c.map(original.StartPoint()), 1e-9));
        EXPECT_TRUE(vectorNear(e.EndPoint(), c.map(original.EndPoint()), 1e-9));
        // The samples cover the whole ellipse, beyond the arc, and therefore use the unlimited
        // distance.
        for (double t = 0; t < kTwoPi; t += 0.1)
            EXPECT_LT(e.DistanceTo(c.map(pointOn(original, t)), false, 1e300), 1e-7);
        // The middle of the arc stays on the arc.
        const RVector middle = c.map(pointOn(original, 1.5));
        // The ends alone do not settle which part of the ellipse is meant. A mirror that kept both
        // ends but lost the direction would select the complementary arc, and this point would
        // fall off it.
        EXPECT_TRUE(e.LiesOnShape(middle, true, 1e-6));
    }

    REllipse e = original;
    // Factors of unequal size are refused, while (-2, 2) above is accepted: the size of x and y
    // must match, not the sign.
    EXPECT_FALSE(e.ScaleAbout(RVector(2, 3, 1), RVector(0, 0)));
    EXPECT_FALSE(e.Translate(RVector(1e-10, 0)));
    // The negative angle shows that the size is compared with the tolerance; a plain "less than"
    // would also refuse large negative turns.
    EXPECT_FALSE(e.RotateAbout(-1e-10, RVector(0, 0)));
    EXPECT_EQ(e.GetCenter(), original.GetCenter());
    EXPECT_EQ(e.GetMajorPoint(), original.GetMajorPoint());

    // A full ellipse keeps its parameters when mirrored.
    REllipse full = fullEllipse(RVector(1, 1), RVector(2, 1), 0.5);
    EXPECT_TRUE(full.MirrorAcross(RLine(0, 0, 0, 1)));
    EXPECT_EQ(full.GetStartParam(), 0);
    EXPECT_EQ(full.GetEndParam(), kTwoPi);
    EXPECT_FALSE(full.IsReversed());
}

TEST(REllipse, MovingAnEnd)
{
    REllipse e(RVector(0, 0), RVector(10, 0), 0.5, 0, kHalfPi, false);
    REllipse parameterOnly = e;
    parameterOnly.MoveEndPoint(RVector(-20, 0.001), true);
    // The parameter is found from y / ratio against x: 0.001 / 0.5 over 20 is 1e-4 short of π. How
    // far the point lies from the ellipse plays no part.
    EXPECT_NEAR(parameterOnly.GetEndParam(), kPi - 1e-4, 1e-9); // y counts twice at ratio 0.5
    parameterOnly.MoveStartPoint(RVector(0, -7), true);
    EXPECT_NEAR(parameterOnly.GetStartParam(), 3 * kHalfPi, 1e-12);

    // Scaled and turned about the start: the start stays, the end lands on the point.
    REllipse moved = e;
    // The chord from the start turns from (-10, 5) to (10, 10) and grows by √200 / √125 ≈ 1.26;
    // centre and axes follow the same motion.
    moved.MoveEndPoint(RVector(20, 10), false);
    EXPECT_TRUE(vectorNear(moved.StartPoint(), RVector(10, 0), 1e-9));
    EXPECT_TRUE(vectorNear(moved.EndPoint(), RVector(20, 10), 1e-9));
    // Back to the original arc, since the previous move changed its centre and axes.
    moved = e;
    moved.MoveStartPoint(RVector(0, 10), false);
    EXPECT_TRUE(vectorNear(moved.StartPoint(), RVector(0, 10), 1e-9));
    EXPECT_TRUE(vectorNear(moved.EndPoint(), RVector(0, 5), 1e-9));

    // The target on the fixed end: nothing happens.
    moved = e;
    // The target is the start itself, so the chord would shrink to zero and the ellipse would
    // collapse to a point.
    moved.MoveEndPoint(RVector(10, 0), false);
    EXPECT_EQ(moved.GetMajorPoint(), e.GetMajorPoint());
    EXPECT_EQ(moved.GetCenter(), e.GetCenter());
}

TEST(REllipse, DirectedOperations)
{
    REllipse e(RVector(1, 1), RVector(0, 4), 0.5, 0, kHalfPi, false);
    EXPECT_TRUE(vectorNear(e.StartPoint(), RVector(1, 5)));
    EXPECT_TRUE(vectorNear(e.EndPoint(), RVector(-1, 1)));
    EXPECT_TRUE(pointsNear(e.EndPointList(), { RVector(1, 5), RVector(-1, 1) }));
    // The arc leaves its top point towards the left, which is π.
    EXPECT_NEAR(e.StartDirection(), kPi, 1e-12);
    // The end direction looks back into the arc: travel at (-1, 1) is downwards, so the opposite
    // is up, π/2.
    EXPECT_NEAR(e.EndDirection(), kHalfPi, 1e-12);
    EXPECT_NEAR(e.StartPointAngle(), 0, 1e-12);
    EXPECT_NEAR(e.EndPointAngle(), kHalfPi, 1e-12);
    // Even the start point itself gives 1e300, so the value cannot be used as a distance here.
    EXPECT_EQ(e.DistanceFromStart(RVector(1, 5)), 1e300);
    // The result is 1 when the second point lies further along the arc than the first, and 0 when
    // it lies before it.
    EXPECT_EQ(e.TrimEndFor(RVector(1, 5), RVector(-1, 1)), 1);
    EXPECT_EQ(e.TrimEndFor(RVector(-1, 1), RVector(1, 5)), 0);

    EXPECT_TRUE(e.Reverse());
    EXPECT_TRUE(e.IsReversed());
    // Reversing exchanges the ends and the direction flag together, so the same points stay
    // covered and the two directions swap.
    EXPECT_TRUE(vectorNear(e.StartPoint(), RVector(-1, 1)));
    EXPECT_NEAR(e.StartDirection(), kHalfPi, 1e-12);
    EXPECT_NEAR(e.EndDirection(), kPi, 1e-12);

    // The point straight below the centre is opposite the upward major axis, hence parameter π.
    e.TrimStartTo(RVector(1, -9)); // the parameter of the point's direction
    EXPECT_NEAR(e.GetStartParam(), kPi, 1e-12);
    e.TrimEndTo(RVector(-3, 1));
    EXPECT_NEAR(e.GetEndParam(), kHalfPi, 1e-12);

    // On a circle the directions are the tangents of the arc.
    const REllipse circle(RVector(0, 0), RVector(2, 0), 1, 0.4, 2.0, false);
    EXPECT_NEAR(circle.StartDirection(), 0.4 + kHalfPi, 1e-12);
    // Travel at parameter 2 points to 2 + π/2; looking back subtracts a quarter turn instead.
    EXPECT_NEAR(circle.EndDirection(), 2.0 - kHalfPi, 1e-12);
}

TEST(REllipse, PlainListsAndDefaults)
{
    // A default ellipse carries an invalid centre, and its bounds are invalid too rather than a
    // box around the origin.
    const REllipse none;
    EXPECT_FALSE(none.GetCenter().IsValid());
    EXPECT_FALSE(none.ComputeBounds().IsValid());
    EXPECT_EQ(none.GetRatio(), 0);

    // Centre and major axis both have a z part, so that FlattenTo2D has something to clear in
    // each.
    REllipse e(RVector(1, 1, 2), RVector(3, 0, 1), 0.5, 0, kTwoPi, false);
    EXPECT_TRUE(e.MidPointList().empty());
    EXPECT_TRUE(pointsNear(e.CentrePointList(), { RVector(1, 1, 2) }));
    EXPECT_TRUE(e.PointsAtDistanceFromEnds(1, 3).empty());
    EXPECT_TRUE(std::isnan(e.TangentAngleAt(1, 1)));
    // A full ellipse lists its start twice.
    const std::vector<RVector> ends = e.EndPointList();
    ASSERT_EQ(ends.size(), 2u);
    EXPECT_TRUE(vectorNear(ends[0], ends[1], 1e-12));
    const RPolyline area = RBoundingBox(RVector(-10, -10), RVector(10, 10)).ToPolyline();
    // The area contains the whole ellipse, and stretching is still refused.
    EXPECT_FALSE(e.StretchInside(area, RVector(1, 1)));

    e.FlattenTo2D();
    EXPECT_EQ(e.GetCenter().GetZ(), 0);
    EXPECT_EQ(e.GetMajorPoint().GetZ(), 0);
    e.SetCenter(RVector(5, 5));
    EXPECT_EQ(e.Clone()->CentrePointList().front(), RVector(5, 5));
}

} // namespace
