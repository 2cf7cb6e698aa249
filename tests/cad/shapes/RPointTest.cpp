/*
 * Checks a point shape as the degenerate case of the common shape interface, then moves it through
 * the transforms. The first test reads a fixed point through its bounds, point lists and distance
 * queries. The second carries one point through a chain of transforms, so each expected position
 * depends on all the steps before it.
 */
#include "cad/shapes/RPoint.h"

#include "ShapeTestSupport.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RPolyline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RPoint, IsASinglePositionWithoutExtent)
{
    const RPoint origin;
    EXPECT_EQ(origin.GetPosition(), RVector(0, 0, 0));

    const RPoint point(RVector(2, 3, 4));
    EXPECT_EQ(point.ComputeBounds().GetMinimum(), RVector(2, 3, 4));
    EXPECT_EQ(point.ComputeBounds().GetMaximum(), RVector(2, 3, 4));
    EXPECT_EQ(point.Length(), 0);
    for (const auto& list : { point.EndPointList(), point.MidPointList(), point.CentrePointList() })
        EXPECT_TRUE(pointsNear(list, { RVector(2, 3, 4) }));
    EXPECT_TRUE(point.PointsAtDistanceFromEnds(1, 3).empty());
    // A point has no direction, and NaN says so. It needs isnan, since NaN compares unequal even
    // to itself.
    EXPECT_TRUE(std::isnan(point.TangentAngleAt(1, 1)));
    // The vector to the point whatever the limits.
    EXPECT_TRUE(vectorNear(point.VectorFromShape(RVector(5, 7, 4), true, 0), RVector(3, 4, 0)));
    EXPECT_DOUBLE_EQ(point.DistanceTo(RVector(5, 7, 4), false, 1e300), 5);

    RPoint flat = point;
    flat.FlattenTo2D();
    EXPECT_EQ(flat.GetPosition(), RVector(2, 3, 0));
}

TEST(RPoint, TransformsRefuseNegligibleMovesAndNeverStretch)
{
    RPoint point(RVector(2, 0));
    EXPECT_FALSE(point.Translate(RVector(1e-10, 0)));
    EXPECT_FALSE(point.Translate(RVector::Invalid));
    EXPECT_FALSE(point.RotateAbout(1e-10, RVector(0, 0)));
    EXPECT_EQ(point.GetPosition(), RVector(2, 0));

    EXPECT_TRUE(point.Translate(RVector(1, 1)));
    EXPECT_EQ(point.GetPosition(), RVector(3, 1));
    // The offset from the centre (0, 1) turns to (-1, 0), which puts the point at (2, 0).
    EXPECT_TRUE(point.RotateAbout(kHalfPi, RVector(3, 0)));
    EXPECT_TRUE(vectorNear(point.GetPosition(), RVector(2, 0), 1e-9));
    // The offset (1, -1) from the base scales to (2, -3), giving (3, -2).
    EXPECT_TRUE(point.ScaleAbout(RVector(2, 3, 1), RVector(1, 1)));
    EXPECT_TRUE(vectorNear(point.GetPosition(), RVector(3, -2), 1e-9));
    EXPECT_TRUE(point.MirrorLeftRight());
    EXPECT_TRUE(vectorNear(point.GetPosition(), RVector(-3, -2), 1e-9));
    EXPECT_TRUE(point.MirrorUpDown());
    EXPECT_TRUE(vectorNear(point.GetPosition(), RVector(-3, 2), 1e-9));
    // Mirroring across y = x swaps the coordinates: (-3, 2) becomes (2, -3).
    EXPECT_TRUE(point.MirrorAcross(RLine(0, 0, 1, 1)));
    EXPECT_TRUE(vectorNear(point.GetPosition(), RVector(2, -3), 1e-9));

    const RPolyline area = RBoundingBox(RVector(-10, -10), RVector(10, 10)).ToPolyline();
    // The point lies inside the area, yet the stretch is refused and the position stays.
    EXPECT_FALSE(point.StretchInside(area, RVector(1, 0)));
    EXPECT_TRUE(vectorNear(point.GetPosition(), RVector(2, -3), 1e-9));
}

} // namespace
