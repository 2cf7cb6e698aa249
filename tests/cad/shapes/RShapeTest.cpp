/*
 * Tests the behaviour shapes share through their base class, using concrete shapes as carriers.
 * Distance, filtering and on-shape checks are tried on a line and an arc, and the defaults on
 * shapes that keep them. The last tests copy one shape of each listed kind through the base
 * pointer and compare it with its original, then stretch a line by a box.
 */
#include "cad/shapes/RShape.h"

#include "ShapeTestSupport.h"
#include "cad/shapes/RArc.h"
#include "cad/shapes/RCircle.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/REllipse.h"
#include "cad/shapes/RPoint.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/RRay.h"
#include "cad/shapes/RSpline.h"
#include "cad/shapes/RTriangle.h"

#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>

// The common bodies every shape gets unless it brings its own.
namespace {

TEST(RShape, OnShapeTestsAreStrictAndDropPointsWithoutAFoot)
{
    const RLine line(0, 0, 10, 0);
    // Even a point exactly on the line fails with tolerance 0, because a distance of 0 is not
    // below 0.
    EXPECT_FALSE(line.LiesOnShape(RVector(5, 0), true, 0)); // strictly below the tolerance
    EXPECT_TRUE(line.LiesOnShape(RVector(5, 0), true, 1e-12));
    // The arc has no foot for a point outside its angles.
    const RArc arc(RVector(0, 0), 1, 0, kHalfPi, false);
    // The point lies on the full circle but outside the quarter the arc covers. Neither a large
    // tolerance nor a large search range makes up for the missing foot.
    EXPECT_FALSE(arc.LiesOnShape(RVector(0, -1), true, 1));
    EXPECT_TRUE(std::isnan(arc.DistanceTo(RVector(0, -1), true, 1e300)));
    EXPECT_FALSE(arc.NearestPointOnShape(RVector(0, -1), true, 1e300).IsValid());

    const RVector on(5, 0);
    // One point lies 1 off the line, one is invalid and one is past the end. The repeated point
    // must come back twice, as the filter keeps order and duplicates.
    const std::vector<RVector> points { on, RVector(5, 1), RVector::Invalid, on, RVector(11, 0) };
    EXPECT_TRUE(pointsNear(line.FilterPointsOnShape(points, true, 1e-9), { on, on }));
    // Without the limit to the segment the line runs on, so (11, 0) is accepted too.
    EXPECT_TRUE(
        pointsNear(line.FilterPointsOnShape(points, false, 1e-9), { on, on, RVector(11, 0) }));
}

TEST(RShape, NearestEndAndLengthFraction)
{
    const RLine line(0, 0, 10, 0);
    // The end (10, 0) is nearer, and the vector runs from it to the point: (8 - 10, 1 - 0).
    EXPECT_TRUE(vectorNear(line.VectorFromNearestEnd(RVector(8, 1)), RVector(-2, 1)));
    // A circle has no ends to measure from, so the result is invalid.
    EXPECT_FALSE(RCircle(RVector(0, 0), 1).VectorFromNearestEnd(RVector(3, 0)).IsValid());

    EXPECT_TRUE(vectorNear(line.PointAtLengthFraction(0.5), RVector(5, 0)));
    EXPECT_TRUE(vectorNear(line.PointAtLengthFraction(1.5), RVector(15, 0))); // not clamped
    // Half the length of the half circle is a quarter turn, which leads to (0, 1).
    EXPECT_TRUE(vectorNear(
        RArc(RVector(0, 0), 1, 0, kPi, false).PointAtLengthFraction(0.5), RVector(0, 1)));
    EXPECT_FALSE(RCircle(RVector(0, 0), 1).PointAtLengthFraction(0.5).IsValid());
}

TEST(RShape, DefaultsOfTheBases)
{
    RCircle circle(RVector(1, 1), 2);
    EXPECT_FALSE(circle.IsSplineLike());
    EXPECT_TRUE(std::isnan(circle.TangentAngleAt(1, 1)));
    const RPolyline area = RBoundingBox(RVector(-10, -10), RVector(10, 10)).ToPolyline();
    // The whole circle lies inside the area and still does not move. The base refuses stretching,
    // and shapes that support it bring their own body.
    EXPECT_FALSE(circle.StretchInside(area, RVector(1, 0)));
    EXPECT_FALSE(
        circle.StretchInsideBox(RBoundingBox(RVector(-10, -10), RVector(10, 10)), RVector(1, 0)));
    EXPECT_EQ(circle.GetCenter(), RVector(1, 1));

    RPolyline path;
    path.AppendVertex(RVector(0, 0), 0);
    path.AppendVertex(RVector(1, 0), 0);
    // The base answers 1e300 for a distance it cannot give, even for a point on the path. Callers
    // must not take it for a real length.
    EXPECT_EQ(path.DistanceFromStart(RVector(1, 0)), 1e300);

    // The arc keeps the base mirror bodies: the same as mirroring across the axes.
    RArc arc(RVector(2, 3), 1, 0.2, 1.2, false);
    // The copy is mirrored across the y axis by an explicit line, as a reference for the shortcut.
    RArc expected = arc;
    EXPECT_TRUE(arc.MirrorLeftRight());
    expected.MirrorAcross(RLine(0, 0, 0, 1));
    EXPECT_TRUE(vectorNear(arc.StartPoint(), expected.StartPoint(), 1e-12));
    EXPECT_TRUE(vectorNear(arc.GetCenter(), RVector(-2, 3), 1e-7));
    EXPECT_TRUE(arc.MirrorUpDown());
    EXPECT_TRUE(vectorNear(arc.GetCenter(), RVector(-2, -3), 1e-7));

    // Both the radius and the distance of the centre from the base point double.
    EXPECT_TRUE(circle.ScaleUniformAbout(2, RVector::Null));
    EXPECT_EQ(circle.GetRadius(), 4);
    EXPECT_TRUE(vectorNear(circle.GetCenter(), RVector(2, 2)));
}

TEST(RShape, CloneKeepsTheConcreteClassAndGeometry)
{
    RPolyline polyline;
    polyline.AppendVertex(RVector(0, 0), 0.5);
    polyline.AppendVertex(RVector(4, 0), 0);
    // The list is filled inside a lambda because unique_ptr cannot be copied out of an initializer
    // list, while the result can still be const.
    const std::vector<std::unique_ptr<RShape>> shapes = [&] {
        std::vector<std::unique_ptr<RShape>> list;
        list.push_back(std::make_unique<RLine>(0, 0, 3, 4));
        list.push_back(std::make_unique<RArc>(RVector(1, 1), 2, 0, 1, true));
        list.push_back(std::make_unique<RCircle>(RVector(1, 1), 2));
        list.push_back(std::make_unique<RPolyline>(polyline));
        list.push_back(std::make_unique<RPoint>(RVector(1, 2)));
        list.push_back(std::make_unique<RXLine>(RVector(1, 2), RVector(3, 1)));
        list.push_back(std::make_unique<RRay>(RVector(1, 2), RVector(3, 1)));
        list.push_back(std::make_unique<REllipse>(RVector(1, 2), RVector(3, 1), 0.5, 1, 2, true));
        list.push_back(std::make_unique<RTriangle>(RVector(0, 0), RVector(3, 1), RVector(1, 2)));
        list.push_back(std::make_unique<RSpline>());
        return list;
    }();
    for (const auto& shape : shapes) {
        const std::unique_ptr<RShape> copy = shape->Clone();
        // The references give typeid a polymorphic object, so it reports the concrete class and
        // not RShape.
        const RShape& original = *shape;
        const RShape& cloned = *copy;
        EXPECT_EQ(typeid(cloned), typeid(original));
        // A NaN length never equals itself, so shapes without a defined length are let through.
        EXPECT_TRUE(copy->Length() == shape->Length() || std::isnan(shape->Length()));
        EXPECT_EQ(copy->ComputeBounds().GetMaximum(), shape->ComputeBounds().GetMaximum());
    }
}

// The box outline is the same rectangle whichever way round its corners were given.
TEST(RShape, StretchInsideBoxUsesTheBoxOutline)
{
    // The two boxes name the same opposite corners in swapped order and must behave alike.
    for (const RBoundingBox& box : { RBoundingBox(RVector(10, 10), RVector(0, 0)),
             RBoundingBox(RVector(0, 0), RVector(10, 10)) }) {
        EXPECT_TRUE(pointsNear(box.ToPolyline().EndPointList(), box.Corners2D()));
        RLine line(5, 5, 20, 5);
        // Only the start (5, 5) is inside the box and moves. The end at x = 20 stays, so the line
        // changes its slope.
        EXPECT_TRUE(line.StretchInsideBox(box, RVector(1, 1)));
        EXPECT_EQ(line.StartPoint(), RVector(6, 6));
        EXPECT_EQ(line.EndPoint(), RVector(20, 5));
    }
}

} // namespace
