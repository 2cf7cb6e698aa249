/*
 * Checks that the shape casts look at the dynamic type behind a shared RShape pointer and hand
 * back the same object, or an empty pointer when the type does not fit or the input is null. A
 * class derived from RLine still passes as a line.
 */
#include "cad/shapes/ShapeCasts.h"

#include "cad/shapes/RArc.h"
#include "cad/shapes/RCircle.h"
#include "cad/shapes/REllipse.h"
#include "cad/shapes/RLine.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/RSpline.h"

#include <gtest/gtest.h>

namespace {

// A shape class of the entity layer's kind: derived from a shape.
class DerivedLine : public RLine {
public:
    using RLine::RLine;
};

TEST(ShapeCasts, GiveTheSameSharedShapeOrNull)
{
    const std::shared_ptr<RShape> line = std::make_shared<DerivedLine>(0, 0, 1, 1);
    const std::shared_ptr<RLine> asLine = CastShapeToLine(line);
    ASSERT_TRUE(asLine);
    EXPECT_EQ(asLine.get(), line.get());
    // The two owners here are line and asLine. The count has to be read before directed is made
    // below, since that pointer shares the object too.
    EXPECT_EQ(line.use_count(), 2); // ownership is shared, not copied
    const std::shared_ptr<RDirected> directed = CastShapeToDirected(line);
    ASSERT_TRUE(directed);
    EXPECT_EQ(directed->EndPoint(), RVector(1, 1));
    EXPECT_FALSE(CastShapeToArc(line));
    EXPECT_FALSE(CastShapeToCircle(line));
    EXPECT_FALSE(CastShapeToEllipse(line));
    EXPECT_FALSE(CastShapeToPolyline(line));
    EXPECT_FALSE(CastShapeToSpline(line));

    EXPECT_TRUE(CastShapeToArc(std::make_shared<RArc>()));
    EXPECT_TRUE(CastShapeToCircle(std::make_shared<RCircle>()));
    EXPECT_TRUE(CastShapeToEllipse(std::make_shared<REllipse>()));
    EXPECT_TRUE(CastShapeToPolyline(std::make_shared<RPolyline>()));
    EXPECT_TRUE(CastShapeToSpline(std::make_shared<RSpline>()));
    EXPECT_TRUE(CastShapeToDirected(std::make_shared<RSpline>()));
    // A circle has no start and end to be directed by, unlike the line and the spline above.
    EXPECT_FALSE(CastShapeToDirected(std::make_shared<RCircle>()));
    EXPECT_FALSE(CastShapeToLine(nullptr));
}

} // namespace
