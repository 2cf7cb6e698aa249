/*
 * Checks line segments with hand-worked coordinates, mostly on a segment of length 10 along the x
 * axis. Distance queries yield a vector from the line to the point, and the nearest point,
 * distance and on-shape tests are checked for agreement with it, including when no vector exists.
 * Where a limited query misses the segment it falls back to an end point, subject to a distance
 * bound. Transforms and trims change the line in place and are checked through its ends, with
 * transforms reporting whether anything moved.
 */
#include "cad/shapes/RLine.h"

#include "ShapeTestSupport.h"
#include "cad/shapes/RBoundingBox.h"
#include "cad/shapes/RPolyline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RLine, VectorFromShapeOnSegmentAndCarrier)
{
    const RLine line(0, 0, 10, 0);
    // The bound matters when the foot falls beyond the ends. The point (0, -2) is 2 away and
    // passes a bound of 0.5, because its foot is on the segment; (13, 4) is 5 from the end point
    // and is accepted at 5.5 but refused at exactly 5.
    const struct {
        const char* name;
        RVector point;
        bool limited;
        double maximumDistance;
        RVector expected; // invalid: no vector
    } cases[] = {
        { "above the middle", RVector(4, 3), true, 1e300, RVector(0, 3) },
        { "foot at the start counts as on the segment", RVector(0, -2), true, 0.5, RVector(0, -2) },
        { "foot at the end", RVector(10, 1), true, 0.5, RVector(0, 1) },
        { "beyond the end: from the end point", RVector(13, 4), true, 1e300, RVector(3, 4) },
        { "beyond the end, nearer than the bound", RVector(13, 4), true, 5.5, RVector(3, 4) },
        { "beyond the end, not nearer than the bound", RVector(13, 4), true, 5, RVector::Invalid },
        { "beyond the end, unlimited: perpendicular", RVector(13, 4), false, 0, RVector(0, 4) },
        { "before the start", RVector(-1, 0), true, 1e300, RVector(-1, 0) },
    };
    for (const auto& c : cases) {
        const RVector v = line.VectorFromShape(c.point, c.limited, c.maximumDistance);
        // An invalid expected vector stands for "no result", which needs its own check because
        // there are no coordinates to compare.
        if (c.expected.IsValid())
            EXPECT_TRUE(vectorNear(v, c.expected)) << c.name;
        else
            EXPECT_FALSE(v.IsValid()) << c.name;
    }
    EXPECT_TRUE(vectorNear(line.NearestPointOnShape(RVector(4, 3), true, 1e300), RVector(4, 0)));
    // Measured from the end (10, 0), a 3-4-5 triangle, so the result is exact.
    EXPECT_EQ(line.DistanceTo(RVector(13, 4), true, 1e300), 5);
    EXPECT_TRUE(line.LiesOnShape(RVector(5, 1e-10), true, 1e-9));
    // One unit past the end is off the segment but still on the endless line through it.
    EXPECT_FALSE(line.LiesOnShape(RVector(11, 0), true, 1e-9));
    EXPECT_TRUE(line.LiesOnShape(RVector(11, 0), false, 1e-9));
}

TEST(RLine, DegenerateLineHasNoNearestPoint)
{
    // Whether a line is degenerate is judged in x-y alone, so 3 units of height do not give it a
    // direction.
    RLine line(RVector(1, 1), RVector(1 + 5e-7, 1, 3)); // 5e-7 apart in x-y, 3 in z
    EXPECT_FALSE(line.VectorFromShape(RVector(2, 2), false, 1e300).IsValid());
    EXPECT_FALSE(line.NearestPointOnShape(RVector(2, 2), true, 1e300).IsValid());
    // Even the line's own start has no distance, so callers must expect NaN here rather than 0.
    EXPECT_TRUE(std::isnan(line.DistanceTo(RVector(1, 1), true, 1e300)));
    EXPECT_FALSE(line.LiesOnShape(RVector(1, 1), true, 1));
    EXPECT_EQ(line.Angle(), 0);
    // Trimming takes the nearest point on the line; as there is none, the start itself becomes
    // invalid. Callers must rule out degenerate lines before trimming.
    line.TrimStartTo(RVector(2, 2));
    EXPECT_FALSE(line.StartPoint().IsValid());
}

TEST(RLine, MeasuresAndPointLists)
{
    const RLine line(RVector(0, 0, 0), RVector(3, 4, 12));
    // The length includes z: √(9 + 16 + 144) = 13.
    EXPECT_EQ(line.Length(), 13);
    // A missing end gives a huge length instead of NaN, so comparisons such as "shorter than"
    // still work.
    EXPECT_EQ(RLine(RVector(0, 0), RVector::Invalid).Length(), 1e300);
    EXPECT_TRUE(std::isnan(RLine().Angle()));
    EXPECT_FALSE(RLine().HasValidEnds());
    EXPECT_TRUE(line.HasValidEnds());

    // The ends are given in mixed order, so minimum and maximum must be taken for each coordinate
    // separately.
    const RBoundingBox box = RLine(RVector(5, 1, 2), RVector(1, 3, 0)).ComputeBounds();
    EXPECT_EQ(box.GetMinimum(), RVector(1, 1, 0));
    EXPECT_EQ(box.GetMaximum(), RVector(5, 3, 2));
    EXPECT_FALSE(RLine(RVector(0, 0), RVector::Invalid).ComputeBounds().IsValid());

    const RLine flat(0, 0, 10, 0);
    EXPECT_TRUE(pointsNear(flat.EndPointList(), { RVector(0, 0), RVector(10, 0) }));
    EXPECT_TRUE(pointsNear(flat.MidPointList(), { RVector(5, 0) }));
    EXPECT_TRUE(pointsNear(flat.CentrePointList(), { RVector(5, 0) }));
    // The second argument selects the ends: 3 asks for both, 2 for the end alone and 0 for none.
    EXPECT_TRUE(pointsNear(flat.PointsAtDistanceFromEnds(2, 3), { RVector(2, 0), RVector(8, 0) }));
    EXPECT_TRUE(
        pointsNear(flat.PointsAtDistanceFromEnds(12, 2), { RVector(-2, 0) })); // not bounded
    EXPECT_TRUE(flat.PointsAtDistanceFromEnds(2, 0).empty());
    // The direction is the same everywhere on a line, so a distance of 123 on a length of 5 is
    // accepted.
    EXPECT_NEAR(RLine(0, 0, 0, 5).TangentAngleAt(123, 1), kHalfPi, 1e-12);
    EXPECT_EQ(flat.DistanceFromStart(RVector(3, 4)), 5); // to the point, not its foot
    EXPECT_EQ(flat.StartDirection(), 0);
    // Seen from the end back towards the start, hence π and not 0.
    EXPECT_NEAR(flat.EndDirection(), kPi, 1e-12);
}

TEST(RLine, TransformsRefuseNegligibleMoves)
{
    RLine line(0, 0, 10, 0);
    EXPECT_FALSE(line.Translate(RVector::Null));
    EXPECT_FALSE(line.Translate(RVector::Invalid));
    EXPECT_FALSE(line.Translate(RVector(5e-10, 0)));
    EXPECT_FALSE(line.RotateAbout(1e-10, RVector::Null));
    // Exact comparison: a refused move must not shift the ends even by a rounding error.
    EXPECT_EQ(line.StartPoint(), RVector(0, 0));
    EXPECT_EQ(line.EndPoint(), RVector(10, 0));

    // From here each step works on the result of the one before, so changing one step changes the
    // expected points of those after it.
    EXPECT_TRUE(line.Translate(RVector(1, 1)));
    EXPECT_TRUE(line.RotateAbout(kHalfPi, RVector(1, 1)));
    EXPECT_TRUE(pointsNear(line.EndPointList(), { RVector(1, 1), RVector(1, 11) }, 1e-9));
    // The fixed point (1, 1) is the start; the vertical length 10 takes the y factor 3 and ends at
    // 1 + 30.
    EXPECT_TRUE(line.ScaleAbout(RVector(2, 3, 1), RVector(1, 1)));
    EXPECT_TRUE(pointsNear(line.EndPointList(), { RVector(1, 1), RVector(1, 31) }, 1e-9));
    EXPECT_TRUE(line.ScaleUniformAbout(0.5, RVector(1, 1)));
    EXPECT_TRUE(pointsNear(line.EndPointList(), { RVector(1, 1), RVector(1, 16) }, 1e-9));
    EXPECT_TRUE(line.MirrorLeftRight());
    EXPECT_TRUE(pointsNear(line.EndPointList(), { RVector(-1, 1), RVector(-1, 16) }, 1e-7));
    EXPECT_TRUE(line.MirrorUpDown());
    EXPECT_TRUE(pointsNear(line.EndPointList(), { RVector(-1, -1), RVector(-1, -16) }, 1e-7));
    // Mirroring across y = x exchanges the coordinates, so (-1, -16) becomes (-16, -1).
    EXPECT_TRUE(line.MirrorAcross(RLine(0, 0, 1, 1)));
    EXPECT_TRUE(pointsNear(line.EndPointList(), { RVector(-1, -1), RVector(-16, -1) }, 1e-7));
    EXPECT_TRUE(line.Reverse());
    EXPECT_TRUE(pointsNear(line.EndPointList(), { RVector(-16, -1), RVector(-1, -1) }, 1e-7));

    RLine raised(RVector(1, 2, 3), RVector(4, 5, 6));
    raised.FlattenTo2D();
    EXPECT_EQ(raised.StartPoint(), RVector(1, 2, 0));
    EXPECT_EQ(raised.EndPoint(), RVector(4, 5, 0));
}

TEST(RLine, StretchMovesEndsStrictlyInsideTheArea)
{
    const RPolyline area = RBoundingBox(RVector(-1, -1), RVector(5, 5)).ToPolyline();
    // Each end is judged by itself: one inside moves, one outside or on the border stays, so a
    // line can be stretched as well as shifted.
    const struct {
        RLine line;
        bool moved;
        RVector start, end;
    } cases[] = {
        { RLine(0, 0, 10, 0), true, RVector(1, 2), RVector(10, 0) },
        { RLine(0, 0, 4, 4), true, RVector(1, 2), RVector(5, 6) },
        { RLine(5, 0, 10, 0), false, RVector(5, 0), RVector(10, 0) }, // start on the border
        { RLine(6, 0, 10, 0), false, RVector(6, 0), RVector(10, 0) },
    };
    // The case is copied because the table is const and stretching changes the line.
    for (auto c : cases) {
        EXPECT_EQ(c.line.StretchInside(area, RVector(1, 2)), c.moved);
        EXPECT_TRUE(pointsNear(c.line.EndPointList(), { c.start, c.end }));
    }
    RLine line(0, 0, 10, 0);
    // The corners are given in reverse order, and the box must still contain the start.
    EXPECT_TRUE(line.StretchInsideBox(RBoundingBox(RVector(5, 5), RVector(-1, -1)), RVector(0, 1)));
    EXPECT_EQ(line.StartPoint(), RVector(0, 1));
}

TEST(RLine, SidesOfPointsAndClicks)
{
    // Left is taken in the direction from start to end. Points on the line's extension have no
    // side, so the table fixes one: ahead counts as left, behind as right.
    const RLine line(0, 0, 10, 0);
    const struct {
        RVector point;
        bool left;
    } sides[] = {
        { RVector(5, 1), true }, { RVector(5, -1), false },
        { RVector(20, 0), true }, // straight ahead
        { RVector(-5, 0), false }, // straight behind
    };
    for (const auto& c : sides)
        EXPECT_EQ(line.HasPointOnLeft(c.point), c.left) << ::testing::PrintToString(c.point);

    // The second point is compared with the first along the line: 8 lies towards the end from 5
    // and gives 1, 2 lies towards the start and gives 0.
    EXPECT_EQ(line.TrimEndFor(RVector(5, 0), RVector(8, 1)), 1);
    EXPECT_EQ(line.TrimEndFor(RVector(5, 0), RVector(2, -1)), 0);

    RLine trimmed = line;
    // Trimming moves an end to the foot of the point, so the height 7 is dropped.
    trimmed.TrimStartTo(RVector(3, 7));
    // The foot may lie past the old end; a trim can lengthen the line.
    trimmed.TrimEndTo(RVector(12, -2));
    EXPECT_TRUE(pointsNear(trimmed.EndPointList(), { RVector(3, 0), RVector(12, 0) }));
}

} // namespace
