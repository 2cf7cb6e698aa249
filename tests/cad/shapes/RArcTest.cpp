/*
 * Exercises RArc, a circular arc held as a centre, a radius, a start and an end angle and a
 * reversed flag. The flag selects which of the two ways round the circle the arc takes, and the
 * signed sweep that follows from it underlies the lengths, bulges, midpoints and bounds expected
 * here. Hand-computed cases pin the behaviour at edges such as coinciding angles, a zero radius or
 * a point at the centre. Seeded random arcs check relations that must hold for arbitrary input:
 * bulge round trips, mirroring and bounding boxes.
 */
#include "cad/shapes/RArc.h"

#include "ShapeTestSupport.h"
#include "cad/shapes/RBoundingBox.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RPolyline.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>

namespace {

// Reversal takes the other way round the circle: 0 to π/2 sweeps π/2 counterclockwise but −3π/2
// clockwise. The bulge is tan(sweep / 4) and so carries the sweep's sign. GetAngleLength drops the
// sign, and its argument tells whether coinciding ends may count as 0 instead of a full turn.
TEST(RArc, SweepAngleLengthAndBulge)
{
    const struct {
        double start, end;
        bool reversed;
        double sweep, angleLength, angleLengthAllowingZero, bulge;
        bool fullCircle;
    } cases[] = {
        { 0, kHalfPi, false, kHalfPi, kHalfPi, kHalfPi, std::tan(kPi / 8), false },
        { 0, kHalfPi, true, -3 * kHalfPi, 3 * kHalfPi, 3 * kHalfPi, -std::tan(3 * kPi / 8), false },
        { kHalfPi, 0, false, 3 * kHalfPi, 3 * kHalfPi, 3 * kHalfPi, std::tan(3 * kPi / 8), false },
        { 1, 1, false, kTwoPi, kTwoPi, 0, std::tan(kHalfPi), true },
        { 1, 1, true, -kTwoPi, kTwoPi, 0, -std::tan(kHalfPi), true },
        { 0, kTwoPi, false, kTwoPi, kTwoPi, 0, std::tan(kHalfPi), true },
        // Angles 1e-12 apart: a sweep below 1e-9 reads as a full turn.
        { 1, 1 + 1e-12, false, 1e-12, kTwoPi, 1e-12, std::tan(0.25e-12), true },
    };
    for (const auto& c : cases) {
        const RArc arc(RVector(0, 0), 2, c.start, c.end, c.reversed);
        EXPECT_NEAR(arc.GetSweep(), c.sweep, 1e-12) << c.start << ".." << c.end;
        EXPECT_NEAR(arc.GetAngleLength(false), c.angleLength, 1e-12);
        EXPECT_NEAR(arc.GetAngleLength(true), c.angleLengthAllowingZero, 1e-12);
        // The length follows the variant that never gives 0, so equal angles on radius 2 measure 2
        // · 2π = 4π.
        EXPECT_NEAR(arc.Length(), 2 * c.angleLength, 1e-12);
        // In doubles tan(π/2) is about 1.6e16 and not infinite, so full turns need a tolerance
        // that scales with the expected value.
        EXPECT_NEAR(arc.GetBulge(), c.bulge, 1e-9 * std::max(1.0, std::fabs(c.bulge)));
        EXPECT_EQ(arc.IsFullCircle(), c.fullCircle);
    }
}

// The arc rises |bulge| times half the chord. For chord 10 and bulge 2 the rise is 10, the radius
// (25 + 100) / 20 = 6.25, and the centre lies 10 − 6.25 = 3.75 off the chord. A positive bulge
// runs counterclockwise, which is below a chord drawn left to right, so the centre has y = −3.75;
// bulge −2 mirrors that.
TEST(RArc, CreateFromBulge)
{
    const struct {
        RVector start, end;
        double bulge;
        RVector centre;
        double radius, startAngle, endAngle;
    } cases[] = {
        { RVector(0, 0), RVector(2, 0), 1, RVector(1, 0), 1, kPi, 0 },
        { RVector(0, 0), RVector(2, 0), -1, RVector(1, 0), 1, kPi, 0 },
        { RVector(0, 0), RVector(10, 0), 2, RVector(5, -3.75), 6.25, kPi - std::atan2(3.75, 5),
            std::atan2(3.75, 5) },
        { RVector(0, 0), RVector(10, 0), -2, RVector(5, 3.75), 6.25, kPi + std::atan2(3.75, 5),
            kTwoPi - std::atan2(3.75, 5) },
    };
    for (const auto& c : cases) {
        const RArc arc = RArc::CreateFromBulge(c.start, c.end, c.bulge);
        EXPECT_TRUE(vectorNear(arc.GetCenter(), c.centre, 1e-9)) << "bulge " << c.bulge;
        EXPECT_NEAR(arc.GetRadius(), c.radius, 1e-9);
        EXPECT_NEAR(arc.GetStartAngle(), c.startAngle, 1e-8);
        EXPECT_NEAR(arc.GetEndAngle(), c.endAngle, 1e-8);
        EXPECT_EQ(arc.IsReversed(), c.bulge < 0);
    }
}

// An arc built from two points and a bulge runs between those points and gives the bulge back.
TEST(RArc, CreateFromBulgeRoundTripsRandomBulges)
{
    // A fixed seed repeats the same numbers on each run, so the index printed by a failure leads
    // back to its arc.
    std::mt19937 random(11);
    std::uniform_real_distribution<double> coordinate(-100, 100);
    std::uniform_real_distribution<double> bulge(-20, 20);
    for (int i = 0; i < 2000; ++i) {
        const RVector start(coordinate(random), coordinate(random));
        const RVector end(coordinate(random), coordinate(random));
        const double b = bulge(random);
        // The radius is chord · (1 + b²) / (4 · |b|), which grows without limit as b nears 0, and
        // very close points leave the chord's direction poorly defined. Both would lose the digits
        // compared below.
        if (std::fabs(b) < 1e-3 || start.DistanceTo(end) < 1)
            continue;
        const RArc arc = RArc::CreateFromBulge(start, end, b);
        // The slope of tan(sweep / 4) is (1 + b²) / 4, so a small angle error grows with b². At b
        // = 20 the tolerance is 4e-4.
        EXPECT_NEAR(arc.GetBulge(), b, 1e-6 * std::max(1.0, b * b)) << i;
        EXPECT_TRUE(vectorNear(arc.StartPoint(), start, 1e-6)) << i;
        EXPECT_TRUE(vectorNear(arc.EndPoint(), end, 1e-6)) << i;
    }
}

TEST(RArc, MovingAnEndRebuildsTheArcUnlessItIsNearlyStraightOrFull)
{
    RArc half = RArc::CreateFromBulge(RVector(0, 0), RVector(2, 0), -1);
    // The bulge and the other end are kept, while centre and radius are derived anew: a half
    // circle now spans (0, 0) to (4, 0), so the centre is (2, 0) and the radius 2.
    half.MoveEndPoint(RVector(4, 0));
    EXPECT_TRUE(vectorNear(half.GetCenter(), RVector(2, 0)));
    EXPECT_NEAR(half.GetRadius(), 2, 1e-12);
    EXPECT_TRUE(half.IsReversed());
    EXPECT_NEAR(half.GetBulge(), -1, 1e-9);

    half.MoveStartPoint(RVector(2, 0));
    EXPECT_TRUE(vectorNear(half.StartPoint(), RVector(2, 0), 1e-9));
    EXPECT_TRUE(vectorNear(half.EndPoint(), RVector(4, 0), 1e-9));

    // Bulges below 1e-6 or above 1e6 only turn the end's angle.
    for (const double end : { 1e-7, kTwoPi - 1e-7 }) {
        RArc arc(RVector(0, 0), 3, 0, end, false);
        arc.MoveEndPoint(RVector(0, 10));
        // The exact comparisons show that centre and radius stay untouched. The end therefore
        // lands at (0, 3), in the direction of the target but not on it.
        EXPECT_EQ(arc.GetCenter(), RVector(0, 0));
        EXPECT_EQ(arc.GetRadius(), 3);
        EXPECT_NEAR(arc.GetEndAngle(), kHalfPi, 1e-12);
        EXPECT_EQ(arc.GetStartAngle(), 0);
    }
}

TEST(RArc, VectorFromShapeHasNoEndPointFallback)
{
    const RArc arc(RVector(0, 0), 2, 0, kHalfPi, false); // quarter in the first quadrant
    // The vector runs from the nearest point on the arc to the given point. Here the foot is (√2,
    // √2), on the ray from the centre through (3, 3).
    EXPECT_TRUE(vectorNear(arc.VectorFromShape(RVector(3, 3), true, 1e300),
        RVector(3, 3).Minus(RVector(std::sqrt(2), std::sqrt(2)))));
    // A point inside the circle gives a vector towards the centre: the foot is (2, 0), and (1, 0)
    // minus it is (−1, 0).
    EXPECT_TRUE(vectorNear(arc.VectorFromShape(RVector(1, 0), true, 1e300), RVector(-1, 0)));
    // Just below the start: outside the arc however near its end point.
    EXPECT_FALSE(arc.VectorFromShape(RVector(2, -0.001), true, 1e300).IsValid());
    // The invalid vector surfaces as a NaN distance, which compares false with everything, so
    // callers have to test for it.
    EXPECT_TRUE(std::isnan(arc.DistanceTo(RVector(2, -0.001), true, 1e300)));
    // Unlimited, the whole circle counts: the foot (0, −2) is not on the quarter, yet it is used.
    EXPECT_TRUE(vectorNear(arc.VectorFromShape(RVector(0, -5), false, 1e300), RVector(0, -3)));
    // The centre itself: direction 0, so the vector is (−r, 0, 0).
    EXPECT_TRUE(vectorNear(arc.VectorFromShape(RVector(0, 0), false, 1e300), RVector(-2, 0)));
    // The end angle itself still belongs to the limited arc.
    EXPECT_TRUE(arc.LiesOnShape(RVector(0, 2), true, 1e-9));
}

TEST(RArc, PointsTangentsAndDistancesAlongTheArc)
{
    const RArc ccw(RVector(0, 0), 2, 0, kPi, false);
    const RArc cw(RVector(0, 0), 2, kPi, 0, true); // the same upper half, clockwise
    // The second argument is a bit mask, 1 for the start and 2 for the end. An arc distance of π
    // on radius 2 is an angle of π/2, so from both ends of this half circle the same top point is
    // reached, and it is listed twice.
    EXPECT_TRUE(pointsNear(ccw.PointsAtDistanceFromEnds(kPi, 3), { RVector(0, 2), RVector(0, 2) }));
    // Clockwise, the distance is subtracted from the start angle: π − π/4 = 3π/4.
    EXPECT_TRUE(pointsNear(
        cw.PointsAtDistanceFromEnds(kPi / 2, 1), { RVector(-std::sqrt(2), std::sqrt(2)) }));
    // With radius 0 a distance along the arc corresponds to no angle, so the list is empty.
    EXPECT_TRUE(RArc(RVector(0, 0), 0, 0, 1, false).PointsAtDistanceFromEnds(1, 3).empty());

    EXPECT_NEAR(ccw.TangentAngleAt(0, 1), kHalfPi, 1e-12);
    EXPECT_NEAR(cw.TangentAngleAt(0, 1), kHalfPi, 1e-12);
    EXPECT_NEAR(ccw.TangentAngleAt(0, 2), kPi + kHalfPi, 1e-12); // not normalised
    // Asking for both ends at once has no single answer and yields NaN.
    EXPECT_TRUE(std::isnan(ccw.TangentAngleAt(1, 3)));

    // The point is projected radially first, so (0, 5) counts as (0, 2), a quarter turn of length
    // π from the start.
    EXPECT_NEAR(ccw.DistanceFromStart(RVector(0, 5)), kPi, 1e-12);
    EXPECT_NEAR(cw.DistanceFromStart(RVector(5, 5)), 2 * (3 * kPi / 4), 1e-12);
    EXPECT_NEAR(ccw.StartDirection(), kHalfPi, 1e-12);
    // The end direction looks back into the arc, not onwards along it: at (−2, 0) the
    // counterclockwise arc travels downwards, yet the result is π/2, upwards.
    EXPECT_NEAR(ccw.EndDirection(), kHalfPi, 1e-12);
    EXPECT_NEAR(cw.StartDirection(), kHalfPi, 1e-12);
    EXPECT_NEAR(cw.EndDirection(), kHalfPi, 1e-12);

    EXPECT_TRUE(vectorNear(RArc(RVector(0, 0), 1, 0, kHalfPi, false).MiddlePoint(),
        RVector(std::sqrt(0.5), std::sqrt(0.5))));
    // Reversed, the sweep is −3π/2, so the middle lies at −3π/4, in the third quadrant.
    EXPECT_TRUE(vectorNear(RArc(RVector(0, 0), 1, 0, kHalfPi, true).MiddlePoint(),
        RVector(-std::sqrt(0.5), -std::sqrt(0.5))));
    EXPECT_TRUE(pointsNear(ccw.MidPointList(), { RVector(0, 2) }));
    EXPECT_TRUE(pointsNear(ccw.CentrePointList(), { RVector(0, 0) }));
    EXPECT_TRUE(pointsNear(ccw.EndPointList(), { RVector(2, 0), RVector(-2, 0) }));

    // A click ahead of the trim point along the arc's direction gives 1.
    EXPECT_EQ(ccw.TrimEndFor(RVector(0, 2), RVector(-1, 1)), 1);
    EXPECT_EQ(ccw.TrimEndFor(RVector(0, 2), RVector(1, 1)), 0);
    EXPECT_EQ(cw.TrimEndFor(RVector(0, 2), RVector(1, 1)), 1);
    EXPECT_EQ(cw.TrimEndFor(RVector(0, 2), RVector(-1, 1)), 0);

    RArc trimmed = ccw;
    // Only the direction from the centre matters: (1, 1) is not on the circle of radius 2, yet the
    // start angle becomes π/4.
    trimmed.TrimStartTo(RVector(1, 1));
    trimmed.TrimEndTo(RVector(-1, 1));
    EXPECT_NEAR(trimmed.GetStartAngle(), kPi / 4, 1e-12);
    EXPECT_NEAR(trimmed.GetEndAngle(), 3 * kPi / 4, 1e-12);
    // Reversing swaps the two angles and flips the flag together, so the same points are covered
    // in the opposite order.
    EXPECT_TRUE(trimmed.Reverse());
    EXPECT_TRUE(trimmed.IsReversed());
    EXPECT_NEAR(trimmed.GetStartAngle(), 3 * kPi / 4, 1e-12);
}

TEST(RArc, ValidityOfItsGeometry)
{
    const RArc none;
    EXPECT_FALSE(none.HasValidGeometry());
    EXPECT_FALSE(none.StartPoint().IsValid()); // no centre, no point
    EXPECT_FALSE(none.ComputeBounds().IsValid());
    EXPECT_FALSE(RArc(RVector(0, 0), 0, 0, 1, false).HasValidGeometry());
    EXPECT_TRUE(RArc(0, 0, 1, 0, 1, false).HasValidGeometry());
    EXPECT_TRUE(dynamic_cast<RArc*>(RArc(0, 0, 1, 0, 1, false).Clone().get()));
}

TEST(RArc, Transforms)
{
    RArc quarter(RVector(1, 0), 1, 0, kHalfPi, false); // (2, 0) to (1, 1)
    // Offsets and angles of 1e-10 are too small to count as a change, which the false result
    // reports.
    EXPECT_FALSE(quarter.Translate(RVector(1e-10, 0)));
    EXPECT_FALSE(quarter.RotateAbout(-1e-10, RVector::Null));

    RArc scaled = quarter;
    // The radius follows the x factor alone, since an arc cannot become elliptical, while the
    // centre uses both factors.
    EXPECT_TRUE(scaled.ScaleAbout(RVector(2, 3, 1), RVector::Null));
    EXPECT_EQ(scaled.GetRadius(), 2);
    EXPECT_TRUE(vectorNear(scaled.GetCenter(), RVector(2, 0)));

    // A negative x factor mirrors the arc across its own vertical axis first: x → −x overall.
    RArc mirrored = quarter;
    EXPECT_TRUE(mirrored.ScaleAbout(RVector(-1, 1, 1), RVector::Null));
    EXPECT_EQ(mirrored.GetRadius(), 1);
    // The start point stays the start after mirroring, so the direction of travel has to flip.
    // Otherwise the arc would cover the other part of the circle.
    EXPECT_TRUE(mirrored.IsReversed());
    EXPECT_TRUE(vectorNear(mirrored.StartPoint(), RVector(-2, 0), 1e-7));
    EXPECT_TRUE(vectorNear(mirrored.EndPoint(), RVector(-1, 1), 1e-7));

    RArc rotated = quarter;
    EXPECT_TRUE(rotated.RotateAbout(kHalfPi, RVector::Null));
    EXPECT_TRUE(vectorNear(rotated.StartPoint(), RVector(0, 2), 1e-12));
    EXPECT_TRUE(vectorNear(rotated.EndPoint(), RVector(-1, 1), 1e-12));

    // For a full circle only the centre is rotated; the angles keep their values.
    RArc full(RVector(1, 0), 1, 0.5, 0.5, false);
    EXPECT_TRUE(full.RotateAbout(kHalfPi, RVector::Null));
    EXPECT_EQ(full.GetStartAngle(), 0.5);
    EXPECT_EQ(full.GetEndAngle(), 0.5);
    EXPECT_TRUE(vectorNear(full.GetCenter(), RVector(0, 1), 1e-12));

    RArc raised(RVector(1, 2, 3), 1, 0, 1, false);
    raised.FlattenTo2D();
    EXPECT_EQ(raised.GetCenter(), RVector(1, 2, 0));
}

// Mirroring maps the arc's points onto the mirrored arc and its ends onto the mirrored ends.
TEST(RArc, MirrorAcrossMapsThePointsOfTheArc)
{
    std::mt19937 random(5);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 200; ++i) {
        const RArc arc(RVector(unit(random) * 10, unit(random) * 10), 1 + unit(random) * 5,
            unit(random) * kTwoPi, unit(random) * kTwoPi, unit(random) < 0.5);
        // The second x is at least 20 and the first below 10, so the axis never shrinks to a
        // point.
        const RLine axis(RVector(unit(random) * 10, unit(random) * 10),
            RVector(unit(random) * 10 + 20, unit(random) * 10));
        RArc mirrored = arc;
        EXPECT_TRUE(mirrored.MirrorAcross(axis));
        // The two ends are left out because rounding could put them just outside the arc, where
        // the limited test has no fallback.
        for (int k = 1; k < 10; ++k) {
            // MirrorAcross changes the point in place and also returns the result, which the start
            // point check below uses.
            RVector point = arc.PointAtLengthFraction(k / 10.0);
            point.MirrorAcross(axis);
            EXPECT_TRUE(mirrored.LiesOnShape(point, true, 1e-6)) << i << " at " << k;
        }
        RVector start = arc.StartPoint();
        EXPECT_TRUE(vectorNear(mirrored.StartPoint(), start.MirrorAcross(axis), 1e-6)) << i;
    }
}

// The box holds every point of the arc and touches its extremes.
TEST(RArc, BoundsMatchDenseSampling)
{
    std::mt19937 random(7);
    std::uniform_real_distribution<double> unit(0, 1);
    for (int i = 0; i < 300; ++i) {
        const double radius = 0.5 + unit(random) * 50;
        // Angles in [−π, π), some exactly on an axis direction, so that the sweep from the
        // raw angles is the arc's.
        const auto angle = [&] {
            // One angle in five is −π, −π/2, 0 or π/2, where an end of the arc coincides with an
            // extreme of the circle.
            return unit(random) < 0.2 ? -kPi + kHalfPi * std::floor(unit(random) * 4)
                                      : unit(random) * kTwoPi - kPi;
        };
        const RArc arc(RVector(unit(random) * 100 - 50, unit(random) * 100 - 50), radius, angle(),
            angle(), unit(random) < 0.5);
        const RBoundingBox box = arc.ComputeBounds();
        ASSERT_TRUE(box.IsValid());
        // A step is at most 2π / 20000, so the nearest sample lies within 1.6e-4 of an extreme's
        // angle and misses it by about 1.2e-8 of the radius, well below the allowed reach.
        const int samples = 20000;
        double minX = 1e300, minY = 1e300, maxX = -1e300, maxY = -1e300;
        for (int k = 0; k <= samples; ++k) {
            // Adding the signed sweep follows the arc's own direction. Both ends are sampled,
            // since an extreme often lies there.
            const RVector p = arc.PointAtAngle(arc.GetStartAngle() + arc.GetSweep() * k / samples);
            minX = std::min(minX, p.GetX());
            minY = std::min(minY, p.GetY());
            maxX = std::max(maxX, p.GetX());
            maxY = std::max(maxY, p.GetY());
        }
        const double slack = 1e-9 * radius;
        const double reach = radius * 1e-6; // what the sampling may miss of an extreme
        // The first four checks make the box large enough to hold the samples, allowing for
        // rounding; the last four keep it from being larger than needed.
        EXPECT_LE(box.GetMinimum().GetX(), minX + slack) << i;
        EXPECT_LE(box.GetMinimum().GetY(), minY + slack) << i;
        EXPECT_GE(box.GetMaximum().GetX(), maxX - slack) << i;
        EXPECT_GE(box.GetMaximum().GetY(), maxY - slack) << i;
        EXPECT_GE(box.GetMinimum().GetX(), minX - reach) << i;
        EXPECT_GE(box.GetMinimum().GetY(), minY - reach) << i;
        EXPECT_LE(box.GetMaximum().GetX(), maxX + reach) << i;
        EXPECT_LE(box.GetMaximum().GetY(), maxY + reach) << i;
    }
}

TEST(RArc, BoundsOfFullAndSliverArcs)
{
    const RBoundingBox full = RArc(RVector(1, 2), 3, 0.7, 0.7, true).ComputeBounds();
    EXPECT_TRUE(vectorNear(full.GetMinimum(), RVector(-2, -1)));
    EXPECT_TRUE(vectorNear(full.GetMaximum(), RVector(4, 5)));

    // Ends within 1e-6 on a radius above 100000: only the ends' box.
    const RArc sliver(RVector(0, 0), 200000, 1, 1 + 1e-12, false);
    const RBoundingBox box = sliver.ComputeBounds();
    EXPECT_LT(box.GetWidth(), 1e-6);
    EXPECT_LT(box.GetHeight(), 1e-6);
    EXPECT_TRUE(
        vectorNear(box.GetMinimum(), RVector(200000 * std::cos(1), 200000 * std::sin(1)), 1e-6));
}

TEST(RArc, StretchMovesTheEndsInside)
{
    const RPolyline area = RBoundingBox(RVector(-5, -1), RVector(0.5, 5)).ToPolyline();
    const RArc arc(RVector(0, 0), 1, 0, kPi, false); // (1, 0) over (0, 1) to (−1, 0)

    RArc onlyEnd = arc;
    // The area ends at x = 0.5, so it holds the end (−1, 0) but not the start (1, 0). The end
    // moves and the bulge stays 1, giving a larger half circle.
    EXPECT_TRUE(onlyEnd.StretchInside(area, RVector(-1, 0)));
    EXPECT_TRUE(vectorNear(onlyEnd.StartPoint(), RVector(1, 0), 1e-9));
    EXPECT_TRUE(vectorNear(onlyEnd.EndPoint(), RVector(-2, 0), 1e-9));
    EXPECT_NEAR(onlyEnd.GetBulge(), 1, 1e-9);

    RArc both = arc;
    // With both ends inside, the arc moves as a whole. The box is given with its corners in
    // descending order, which must not matter.
    EXPECT_TRUE(both.StretchInsideBox(RBoundingBox(RVector(5, 5), RVector(-5, -5)), RVector(0, 1)));
    EXPECT_TRUE(vectorNear(both.GetCenter(), RVector(0, 1)));

    RArc neither = arc;
    // The top of the arc, (0, 1), lies in this area, but only the ends count, so nothing moves.
    EXPECT_FALSE(neither.StretchInside(
        RBoundingBox(RVector(-0.5, -1), RVector(0.5, 5)).ToPolyline(), RVector(1, 1)));
    EXPECT_EQ(neither.GetCenter(), RVector(0, 0));
}

} // namespace
