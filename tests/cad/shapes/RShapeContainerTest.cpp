/*
 * Checks a container that holds shapes by shared pointer and applies transforms to all of them.
 * Because ownership is shared, a change made through one container shows in every other holder of
 * the same shape.
 */
#include "cad/shapes/RShapeContainer.h"

#include "ShapeTestSupport.h"
#include "cad/shapes/RCircle.h"
#include "cad/shapes/RLine.h"

#include <gtest/gtest.h>

namespace {

TEST(RShapeContainer, SharesItsShapesAndSkipsNull)
{
    RShapeContainer container;
    EXPECT_FALSE(container.ComputeBounds().IsValid());

    const auto line = std::make_shared<RLine>(0, 0, 2, 1);
    container.AddShape(nullptr);
    container.AddShape(line);
    // The null is dropped here as well, so code walking the list meets no empty pointers.
    container.AppendShapes({ std::make_shared<RCircle>(RVector(5, 5), 1), nullptr });
    ASSERT_EQ(container.GetShapes().size(), 2u);
    EXPECT_EQ(container.GetShapes().front(), line);

    RShapeContainer copy;
    copy.AppendShapesOf(container);
    ASSERT_EQ(copy.GetShapes().size(), 2u);
    copy.TranslateAll(RVector(1, 0));
    EXPECT_EQ(line->StartPoint(), RVector(1, 0)); // the shapes are shared, not copied

    const RBoundingBox box = container.ComputeBounds();
    // The shared shapes moved by 1: the line starts at (1, 0) and the circle of radius 1 is
    // centred at (6, 5), reaching (7, 6).
    EXPECT_EQ(box.GetMinimum(), RVector(1, 0));
    EXPECT_EQ(box.GetMaximum(), RVector(7, 6));

    // Clearing drops the references of this container alone.
    copy.Clear();
    EXPECT_TRUE(copy.GetShapes().empty());
    EXPECT_EQ(container.GetShapes().size(), 2u);
}

TEST(RShapeContainer, WholeContainerTransformsSkipDegenerateArguments)
{
    RShapeContainer container;
    const auto line = std::make_shared<RLine>(1, 1, 3, 1);
    container.AddShape(line);

    container.TranslateAll(RVector(0, 0, 0));
    container.TranslateAll(RVector::Invalid);
    // A zero or nearly zero factor would flatten the shapes beyond recovery, so the whole call is
    // skipped.
    container.ScaleAll(RVector(0, 1, 1), RVector(0, 0));
    container.ScaleAll(RVector(2, 1e-11, 1), RVector(0, 0));
    EXPECT_EQ(line->StartPoint(), RVector(1, 1));
    EXPECT_EQ(line->EndPoint(), RVector(3, 1));

    // The offset (2, 0) of the end becomes (-4, 0), and the quarter turn below makes it (0, -4).
    container.ScaleAll(RVector(-2, 3, 1), RVector(1, 1));
    EXPECT_EQ(line->EndPoint(), RVector(-3, 1));
    container.RotateAll(RVector(1, 1), kHalfPi);
    EXPECT_TRUE(vectorNear(line->EndPoint(), RVector(1, -3), 1e-9));
}

} // namespace
