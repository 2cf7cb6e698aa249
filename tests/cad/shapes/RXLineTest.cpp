/*
 * Checks the infinite line RXLine and the one-sided RRay, both given by a base point and a
 * direction, with the second point being their sum. Since neither has an end to measure to,
 * lengths read NaN and fractions of the length give invalid points. For drawing, ClipToBox turns
 * them into a finite RLine; one template runs the case tables of both classes against the same
 * box. The remaining tests fix how edits move the base or turn the direction, and where a ray
 * departs from a line.
 */
#include "cad/shapes/RXLine.h"

#include "ShapeTestSupport.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/RRay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

namespace {

const RBoundingBox kBox(RVector(0, 0), RVector(10, 10));

struct ClipCase {
    const char* name;
    // The length of the direction matters as well: it places the second point, which ends the
    // segment returned when nothing is clipped.
    RVector base, direction;
    RVector start, end;
};

// The shape of each case's base and direction clips to the case's segment.
template <typename Shape> void expectClips(const std::vector<ClipCase>& cases)
{
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        const RLine clipped = Shape(c.base, c.direction).ClipToBox(kBox);
        EXPECT_TRUE(vectorNear(clipped.StartPoint(), c.start, 1e-9));
        EXPECT_TRUE(vectorNear(clipped.EndPoint(), c.end, 1e-9));
    }
}

TEST(RXLine, ClipToBoxGivesTheInsidePartInTheLinesDirection)
{
    // The line extends both ways, so pointing away from the box still crosses it, with the ends
    // exchanged. For the steep case, (4, 20) + t * (1, -10) meets y = 10 at t = 1 and y = 0 at t =
    // 2. The line that touches a corner passes through (0, 0) alone, one crossing, and comes back
    // unclipped, so a caller cannot take the result to lie in the box.
    expectClips<RXLine>({
        { "crossing", RVector(-5, 5), RVector(1, 0), RVector(0, 5), RVector(10, 5) },
        { "crossing backwards", RVector(-5, 5), RVector(-1, 0), RVector(10, 5), RVector(0, 5) },
        { "through two corners", RVector(-1, -1), RVector(2, 2), RVector(0, 0), RVector(10, 10) },
        { "steep", RVector(4, 20), RVector(1, -10), RVector(5, 10), RVector(6, 0) },
        // Fewer than two crossings: the segment from the base point to the second point.
        { "missing", RVector(-5, 20), RVector(3, 0), RVector(-5, 20), RVector(-2, 20) },
        { "touching a corner", RVector(5, -5), RVector(-1, 1), RVector(5, -5), RVector(4, -4) },
    });
}

TEST(RXLine, IsUnboundedAlongItsDirection)
{
    const RXLine line(RVector(1, 1), RVector(3, 4));
    EXPECT_EQ(line.SecondPoint(), RVector(4, 5));
    EXPECT_TRUE(std::isnan(line.Length()));
    EXPECT_FALSE(line.PointAtLengthFraction(0.5).IsValid());
    EXPECT_TRUE(line.EndPointList().empty());
    EXPECT_TRUE(line.MidPointList().empty());
    EXPECT_TRUE(line.CentrePointList().empty());
    EXPECT_TRUE(line.PointsAtDistanceFromEnds(1, 3).empty());
    EXPECT_FALSE(line.VectorFromNearestEnd(RVector(0, 0)).IsValid());
    EXPECT_EQ(line.DistanceFromStart(RVector(4, 5)), 1e300);
    EXPECT_NEAR(line.TangentAngleAt(100, 2), std::atan2(4, 3), 1e-12);
    // The bounds cover just the base and second point, not the unbounded extent.
    EXPECT_EQ(line.ComputeBounds().GetMinimum(), RVector(1, 1));
    EXPECT_EQ(line.ComputeBounds().GetMaximum(), RVector(4, 5));

    // Far beyond the second point the distance is still the perpendicular one.
    EXPECT_NEAR(line.DistanceTo(RVector(298.6, 402.8), true, 1e300), 3, 1e-9);
    // A direction of length 1e-7 is too short to define a line, so no vector is found.
    EXPECT_FALSE(
        RXLine(RVector(1, 1), RVector(1e-7, 0)).VectorFromShape(RVector(0, 0), false, 1e300).IsValid());

    const RXLine fromLine(RLine(2, 3, 5, 7));
    EXPECT_EQ(fromLine.GetBasePoint(), RVector(2, 3));
    EXPECT_EQ(fromLine.GetDirection(), RVector(3, 4));
}

TEST(RXLine, DirectedOperations)
{
    RXLine line(RVector(1, 1), RVector(2, 0));
    // The end direction looks back from the second point to the base, half a turn from the start
    // direction.
    EXPECT_DOUBLE_EQ(line.StartDirection(), 0);
    EXPECT_DOUBLE_EQ(line.EndDirection(), kPi);
    EXPECT_EQ(line.StartPoint(), RVector(1, 1));
    EXPECT_EQ(line.EndPoint(), RVector(3, 1));

    // Base and second point change places, so the direction becomes (-2, 0).
    EXPECT_TRUE(line.Reverse());
    EXPECT_EQ(line.GetBasePoint(), RVector(3, 1));
    EXPECT_EQ(line.SecondPoint(), RVector(1, 1));

    // Trimming the end puts the base on the foot and turns the line round.
    RXLine trimmed(RVector(0, 0), RVector(2, 0));
    trimmed.TrimEndTo(RVector(5, 3));
    EXPECT_EQ(trimmed.GetBasePoint(), RVector(5, 0));
    EXPECT_EQ(trimmed.SecondPoint(), RVector(3, 0));
    // Trimming the start moves the base to the foot (7, 0) but keeps the direction, which the trim
    // before had already turned to (-2, 0).
    trimmed.TrimStartTo(RVector(7, -1));
    EXPECT_EQ(trimmed.GetBasePoint(), RVector(7, 0));
    EXPECT_EQ(trimmed.GetDirection(), RVector(-2, 0));

    trimmed.SetSecondPoint(RVector(7, 4));
    EXPECT_EQ(trimmed.GetDirection(), RVector(0, 4));
    EXPECT_EQ(RXLine(RVector(0, 0), RVector(1, 0)).TrimEndFor(RVector(5, 0), RVector(8, 0)),
        RLine(0, 0, 1, 0).TrimEndFor(RVector(5, 0), RVector(8, 0)));
}

TEST(RXLine, TransformsMoveTheBaseAndTurnTheDirection)
{
    RXLine line(RVector(1, 0, 2), RVector(1, 1, 1));
    EXPECT_FALSE(line.Translate(RVector(0, 1e-10)));
    EXPECT_FALSE(line.RotateAbout(1e-10, RVector(0, 0)));
    EXPECT_TRUE(line.Translate(RVector(1, 1)));
    EXPECT_EQ(line.GetBasePoint(), RVector(2, 1, 2));
    EXPECT_EQ(line.GetDirection(), RVector(1, 1, 1));

    // The base (2, 1) turns about (2, 0) to (1, 0). The direction turns without regard to the
    // centre, from (1, 1) to (-1, 1), and both keep their z.
    EXPECT_TRUE(line.RotateAbout(kHalfPi, RVector(2, 0)));
    EXPECT_TRUE(vectorNear(line.GetBasePoint(), RVector(1, 0, 2), 1e-9));
    EXPECT_TRUE(vectorNear(line.GetDirection(), RVector(-1, 1, 1), 1e-9));

    // The base scales about the centre, y = 1 + (0 - 1) * 3 = -2, while the direction is just
    // multiplied by the factors.
    EXPECT_TRUE(line.ScaleAbout(RVector(2, 3, 1), RVector(1, 1, 0)));
    EXPECT_TRUE(vectorNear(line.GetBasePoint(), RVector(1, -2, 2), 1e-9));
    EXPECT_TRUE(vectorNear(line.GetDirection(), RVector(-2, 3, 1), 1e-9));

    line.FlattenTo2D();
    EXPECT_EQ(line.GetBasePoint().GetZ(), 0);
    EXPECT_EQ(line.GetDirection().GetZ(), 0);

    RXLine mirrored(RVector(1, 2), RVector(3, 1));
    EXPECT_TRUE(mirrored.MirrorAcross(RLine(0, 0, 1, 0)));
    EXPECT_TRUE(vectorNear(mirrored.GetBasePoint(), RVector(1, -2), 1e-9));
    EXPECT_TRUE(vectorNear(mirrored.GetDirection(), RVector(3, -1), 1e-9));

    const RPolyline area = kBox.ToPolyline();
    EXPECT_FALSE(mirrored.StretchInside(area, RVector(1, 0))); // an infinite line never stretches
}

TEST(RRay, ClipToBoxStartsAtTheBaseAndRunsAhead)
{
    // With the base inside, the segment starts there: (2, 4) runs along (-1, -1) for two steps to
    // (0, 2). The case pointing away has the data of the line's backwards crossing, but a ray does
    // not reach behind its base and so returns base to second point.
    expectClips<RRay>({
        { "base inside", RVector(5, 5), RVector(1, 0), RVector(5, 5), RVector(10, 5) },
        { "base inside, diagonal", RVector(2, 4), RVector(-1, -1), RVector(2, 4), RVector(0, 2) },
        { "entering", RVector(-5, 5), RVector(1, 0), RVector(0, 5), RVector(10, 5) },
        { "pointing away", RVector(-5, 5), RVector(-1, 0), RVector(-5, 5), RVector(-6, 5) },
        { "missing", RVector(-5, 20), RVector(1, 0), RVector(-5, 20), RVector(-4, 20) },
    });
}

TEST(RRay, CountsOnlyAheadOfItsBaseWhenLimited)
{
    const RRay ray(RVector(0, 0), RVector(2, 0));
    const RVector behind(-3, 4);
    // The foot (-3, 0) lies behind the base. A limited distance is then NaN, which needs
    // std::isnan as it equals nothing; unlimited, the ray is measured as a whole line.
    EXPECT_TRUE(std::isnan(ray.DistanceTo(behind, true, 1e300)));
    EXPECT_DOUBLE_EQ(ray.DistanceTo(behind, false, 1e300), 4);
    EXPECT_TRUE(vectorNear(ray.VectorFromShape(RVector(5, -2), true, 1e300), RVector(0, -2)));

    // Selector 2 yields nothing because a ray has no far end, and 3 gives the same as 1. The
    // distance is true length, not a multiple of the direction (2, 0).
    EXPECT_TRUE(ray.PointsAtDistanceFromEnds(5, 2).empty());
    EXPECT_TRUE(pointsNear(ray.PointsAtDistanceFromEnds(5, 1), { RVector(5, 0) }));
    EXPECT_TRUE(pointsNear(ray.PointsAtDistanceFromEnds(5, 3), { RVector(5, 0) }));
    EXPECT_TRUE(std::isnan(ray.Length()));
    EXPECT_FALSE(ray.PointAtLengthFraction(0.5).IsValid());
}

TEST(RRay, KeepsItsClassAndDirection)
{
    RRay ray(RVector(1, 1), RVector(1, 0));
    const std::unique_ptr<RShape> copy = ray.Clone();
    const RShape& cloned = *copy;
    EXPECT_EQ(typeid(cloned), typeid(RRay));
    // A ray copied into an RXLine loses its class, and the clone is then a plain line.
    const std::unique_ptr<RShape> lineCopy = RXLine(ray).Clone();
    const RShape& lineCloned = *lineCopy;
    EXPECT_EQ(typeid(lineCloned), typeid(RXLine));

    // Unlike a line, a ray refuses to reverse and stays unchanged.
    EXPECT_FALSE(ray.Reverse());
    EXPECT_EQ(ray.GetBasePoint(), RVector(1, 1));
    EXPECT_EQ(ray.GetDirection(), RVector(1, 0));

    // The second point moves to the foot; the base stays.
    EXPECT_EQ(ray.FootOffsetFromBase(RVector(6, 4)), RVector(5, 0));
    EXPECT_EQ(ray.GetBasePoint(), RVector(1, 1));
    EXPECT_EQ(ray.SecondPoint(), RVector(6, 1));

    const RPolyline area = kBox.ToPolyline();
    // Only the base decides: (1, 1) is inside and moves by the offset. The ray below starts
    // outside and stays, although it runs through the area.
    EXPECT_TRUE(ray.StretchInside(area, RVector(2, 2)));
    EXPECT_EQ(ray.GetBasePoint(), RVector(3, 3));
    RRay outside(RVector(20, 20), RVector(-1, -1));
    EXPECT_FALSE(outside.StretchInside(area, RVector(2, 2)));
    EXPECT_EQ(outside.GetBasePoint(), RVector(20, 20));
}

} // namespace
