/*
 * Exercises RCircle, a centre and a radius without ends, so the lists of end points, midpoints and
 * distances from ends are empty. Distance queries work along the ray from the centre, and
 * transforms change the centre and, when scaling, the radius.
 */
#include "cad/shapes/RCircle.h"

#include "ShapeTestSupport.h"
#include "cad/shapes/RBoundingBox.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RPolyline.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(RCircle, GeometryAndRadialVector)
{
    const RCircle circle(RVector(1, 2), 3);
    EXPECT_NEAR(circle.Length(), 6 * kPi, 1e-12);
    EXPECT_EQ(circle.ComputeBounds().GetMinimum(), RVector(-2, -1));
    EXPECT_EQ(circle.ComputeBounds().GetMaximum(), RVector(4, 5));
    EXPECT_FALSE(RCircle().ComputeBounds().IsValid());
    EXPECT_TRUE(circle.EndPointList().empty());
    EXPECT_TRUE(circle.MidPointList().empty());
    EXPECT_TRUE(circle.PointsAtDistanceFromEnds(1, 3).empty());
    EXPECT_TRUE(pointsNear(circle.CentrePointList(), { RVector(1, 2) }));

    // limited and the maximum distance play no part.
    EXPECT_TRUE(vectorNear(circle.VectorFromShape(RVector(1, 7), true, 0), RVector(0, 2)));
    // Inside the circle the vector points inwards: the foot is (4, 2), and (2, 2) minus it is (−2,
    // 0).
    EXPECT_TRUE(vectorNear(circle.VectorFromShape(RVector(2, 2), false, 1e300), RVector(-2, 0)));
    // The centre has no direction to a nearest point, so the result is invalid, whereas RArc falls
    // back to direction 0.
    EXPECT_FALSE(circle.VectorFromShape(RVector(1, 2), false, 1e300).IsValid()); // the centre
    EXPECT_TRUE(vectorNear(circle.NearestPointOnShape(RVector(10, 2), true, 1e300), RVector(4, 2)));
    EXPECT_TRUE(circle.LiesOnShape(RVector(1, -1), true, 1e-9));
}

TEST(RCircle, Transforms)
{
    // Each step works on the result of the one before, so the order of the calls matters for the
    // expected centres.
    RCircle circle(RVector(1, 2, 5), 3);
    EXPECT_FALSE(circle.Translate(RVector::Invalid));
    EXPECT_FALSE(circle.RotateAbout(1e-10, RVector::Null));
    EXPECT_TRUE(circle.Translate(RVector(1, 0)));
    EXPECT_TRUE(vectorNear(circle.GetCenter(), RVector(2, 2, 5)));
    circle.FlattenTo2D();
    EXPECT_EQ(circle.GetCenter(), RVector(2, 2, 0));
    EXPECT_TRUE(circle.RotateAbout(kHalfPi, RVector::Null));
    EXPECT_TRUE(vectorNear(circle.GetCenter(), RVector(-2, 2), 1e-12));
    // The centre (−2, 2) becomes (4, 6), using both factors with their signs, while the radius
    // becomes 3 · |−2| = 6.
    EXPECT_TRUE(circle.ScaleAbout(RVector(-2, 3, 1), RVector::Null));
    EXPECT_TRUE(vectorNear(circle.GetCenter(), RVector(4, 6), 1e-12));
    EXPECT_EQ(circle.GetRadius(), 6); // |x factor| only
    EXPECT_TRUE(circle.MirrorLeftRight());
    EXPECT_TRUE(vectorNear(circle.GetCenter(), RVector(-4, 6), 1e-7));
    EXPECT_TRUE(circle.MirrorUpDown());
    EXPECT_TRUE(vectorNear(circle.GetCenter(), RVector(-4, -6), 1e-7));
    // The axis is the line y = x, which swaps the coordinates: (−4, −6) becomes (−6, −4).
    EXPECT_TRUE(circle.MirrorAcross(RLine(0, 0, 1, 1)));
    EXPECT_TRUE(vectorNear(circle.GetCenter(), RVector(-6, -4), 1e-7));
    EXPECT_EQ(circle.GetRadius(), 6);
}

} // namespace
