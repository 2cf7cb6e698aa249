/*
 * Checks a triangle in two roles: as a piece of a plane in space, with a normal, signed distances
 * and an inside test, and as a closed outline of three edges that answers the general shape
 * questions. Edge i runs from corner i to the next corner, the last one back to corner 0, and the
 * expected lists follow that order. The transform test changes one triangle step by step, so its
 * expectations build on one another.
 */
#include "cad/shapes/RTriangle.h"

#include "ShapeTestSupport.h"
#include "cad/shapes/RLine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

namespace {

TEST(RTriangle, ArrowHeadPointsAlongItsAngle)
{
    const RTriangle head = RTriangle::ArrowHeadAt(RVector(10, 0), 0, 2);
    // The tip is corner 0 and the base lies the size behind it, at x = 10 - 2 = 8. The base
    // corners stand 2 * tan(0.165), about 0.333, to either side.
    const double halfBase = 2 * std::tan(0.165);
    EXPECT_TRUE(vectorNear(head.GetCorner(0), RVector(10, 0)));
    EXPECT_TRUE(vectorNear(head.GetCorner(1), RVector(8, -halfBase), 1e-12));
    EXPECT_TRUE(vectorNear(head.GetCorner(2), RVector(8, halfBase), 1e-12));
    EXPECT_NEAR(halfBase, 0.3330, 1e-4);

    const RTriangle up = RTriangle::ArrowHeadAt(RVector(0, 0), kHalfPi, 1);
    EXPECT_NEAR(up.GetCorner(1).GetY(), -1, 1e-12);
    EXPECT_NEAR(up.GetCorner(2).GetY(), -1, 1e-12);
    // Indexes outside 0 to 2 give an invalid vector.
    EXPECT_FALSE(up.GetCorner(3).IsValid());
    EXPECT_FALSE(up.GetCorner(-1).IsValid());
}

TEST(RTriangle, PlaneDistanceAndInsideTest)
{
    // In the plane z = 1, normal (0, 0, 1).
    const RTriangle t(RVector(0, 0, 1), RVector(4, 0, 1), RVector(0, 4, 1));
    // The normal is the cross product of (4, 0, 0) and (0, 4, 0) and is not scaled to length 1.
    // The constant is minus its dot product with a corner, -(16 * 1).
    EXPECT_TRUE(vectorNear(t.NormalVector(), RVector(0, 0, 16)));
    EXPECT_DOUBLE_EQ(t.PlaneConstant(), -16);

    // Distances are signed by the side of the normal: z = 3 gives (16 * 3 - 16) / 16 = 2 and z =
    // -2 gives -3. When limited, a point whose foot is not strictly inside gets 1e300 instead.
    const struct {
        RVector point;
        double unlimited, limited;
    } cases[] = {
        { RVector(1, 1, 3), 2, 2 },
        { RVector(1, 1, -2), -3, -3 },
        { RVector(5, 5, 3), 2, 1e300 }, // above a point outside
        { RVector(2, 0, 4), 3, 1e300 }, // above an edge: not inside
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(t.DistanceTo(c.point, false, 0), c.unlimited);
        EXPECT_DOUBLE_EQ(t.DistanceTo(c.point, true, 0), c.limited);
    }

    EXPECT_TRUE(t.IsPointInside(RVector(1, 1, 1), false));
    EXPECT_TRUE(t.IsPointInside(RVector(1, 1, 7), false)); // projected along the normal
    for (const RVector& border : { RVector(0, 0, 1), RVector(4, 0, 1), RVector(2, 2, 1), RVector(2, 0, 1) })
        EXPECT_FALSE(t.IsPointInside(border, false));
    EXPECT_FALSE(t.IsPointInside(RVector(3, 3, 1), false));
    EXPECT_TRUE(t.IsPointInside(RVector(3, 3, 1), true)); // the open wedge at corner 0

    // A vertical triangle projects onto the plane its normal does not cross.
    const RTriangle wall(RVector(0, 0, 0), RVector(4, 0, 0), RVector(0, 0, 4));
    // This normal runs along y, so y is dropped and (1, 5, 1) is judged as (1, 1) in x-z. In x-y
    // the triangle would collapse to a line.
    EXPECT_TRUE(wall.IsPointInside(RVector(1, 5, 1), false));
    EXPECT_FALSE(RTriangle(RVector::Invalid, RVector(1, 0), RVector(0, 1)).NormalVector().IsValid());
}

TEST(RTriangle, EdgesAsAShape)
{
    const RTriangle t(RVector(0, 0), RVector(4, 0), RVector(0, 3));
    EXPECT_DOUBLE_EQ(t.Length(), 12);
    EXPECT_TRUE(pointsNear(t.EndPointList(), { RVector(0, 0), RVector(4, 0), RVector(0, 3) }));
    const std::vector<RVector> middles { RVector(2, 0), RVector(2, 1.5), RVector(0, 1.5) };
    EXPECT_TRUE(pointsNear(t.MidPointList(), middles));
    EXPECT_TRUE(pointsNear(t.CentrePointList(), middles));
    EXPECT_TRUE(std::isnan(t.TangentAngleAt(1, 1)));
    // The choice of ends makes no difference for a closed outline. Each edge gives one point from
    // either end: edge 1 has direction (-0.8, 0.6), hence (4, 0) leads to (3.2, 0.6).
    for (const int from : { 0, 1, 2, 3 }) {
        EXPECT_TRUE(pointsNear(t.PointsAtDistanceFromEnds(1, from),
            { RVector(1, 0), RVector(3, 0), RVector(3.2, 0.6), RVector(0.8, 2.4), RVector(0, 2),
                RVector(0, 1) },
            1e-12));
    }
    EXPECT_EQ(t.ComputeBounds().GetMinimum(), RVector(0, 0));
    EXPECT_EQ(t.ComputeBounds().GetMaximum(), RVector(4, 3));

    // The nearest edge: (2, −1) is nearest to edge 0; (0.5, 0.5) is as near to edge 0 as to
    // edge 2, and the later edge wins the tie.
    EXPECT_TRUE(vectorNear(t.VectorFromShape(RVector(2, -1), true, 1e300), RVector(0, -1)));
    EXPECT_TRUE(vectorNear(t.VectorFromShape(RVector(0.5, 0.5), true, 1e300), RVector(0.5, 0)));

    const auto segments = t.SplitIntoSegments(7);
    ASSERT_EQ(segments.size(), 3u);
    const RShape& last = *segments[2];
    EXPECT_EQ(typeid(last), typeid(RLine));
    EXPECT_TRUE(pointsNear(segments[2]->EndPointList(), { RVector(0, 3), RVector(0, 0) }));
}

TEST(RTriangle, TransformsAlwaysReportAChange)
{
    RTriangle t(RVector(0, 0), RVector(2, 0), RVector(0, 2));
    // Even a move by nothing returns true, so the result cannot be used to detect a real change.
    EXPECT_TRUE(t.Translate(RVector(0, 0, 0)));
    EXPECT_TRUE(t.RotateAbout(0, RVector(0, 0)));
    EXPECT_EQ(t.GetCorner(1), RVector(2, 0));

    EXPECT_TRUE(t.Translate(RVector(1, 1)));
    EXPECT_EQ(t.GetCorner(0), RVector(1, 1));
    // Corner 1 is followed from here on: (3, 1) turns about (1, 1) to (1, 3), and doubling its
    // distance from that centre gives (1, 5).
    EXPECT_TRUE(t.RotateAbout(kHalfPi, RVector(1, 1)));
    EXPECT_TRUE(vectorNear(t.GetCorner(1), RVector(1, 3), 1e-9));
    EXPECT_TRUE(t.ScaleAbout(RVector(2, 2, 2), RVector(1, 1)));
    EXPECT_TRUE(vectorNear(t.GetCorner(1), RVector(1, 5), 1e-9));
    EXPECT_TRUE(t.MirrorLeftRight());
    EXPECT_TRUE(vectorNear(t.GetCorner(1), RVector(-1, 5), 1e-9));
    EXPECT_TRUE(t.MirrorUpDown());
    EXPECT_TRUE(vectorNear(t.GetCorner(1), RVector(-1, -5), 1e-9));
    EXPECT_TRUE(t.MirrorAcross(RLine(0, 0, 1, 1)));
    EXPECT_TRUE(vectorNear(t.GetCorner(1), RVector(-5, -1), 1e-9));

    RTriangle raised(RVector(0, 0, 1), RVector(2, 0, 2), RVector(0, 2, 3));
    raised.FlattenTo2D();
    EXPECT_EQ(raised.GetCorner(2), RVector(0, 2, 0));
}

} // namespace
