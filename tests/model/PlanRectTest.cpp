/*
 * Checks plan rectangles, given as left, top, right, bottom, and the conversion of doubles to int.
 * Overlap is tested over one table both as an area and as a rectangle.
 */
#include "model/PlanRect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(PlanRect, OverlapAndIntersection)
{
    struct Case {
        PlanRect a;
        PlanRect b;
        double area;
        PlanRect overlap;
    };
    // y upwards: top above bottom.
    const Case cases[] = {
        { { 0, 10, 10, 0 }, { 5, 20, 15, 5 }, 25.0, { 5, 10, 10, 5 } },
        { { 0, 10, 10, 0 }, { 2, 8, 4, 6 }, 4.0, { 2, 8, 4, 6 } }, // inside
        { { 0, 10, 10, 0 }, { 10, 10, 20, 0 }, 0.0, { 10, 10, 10, 0 } }, // touching edges
        { { 0, 10, 10, 0 }, { 0, 20, 10, 10 }, 0.0, { 0, 10, 10, 10 } },
        { { 0, 10, 10, 0 }, { 30, 40, 40, 30 }, 0.0, { 30, 10, 10, 30 } }, // apart
        { { 0, 10, 10, 0 }, {}, 0.0, { 0, 0, 0, 0 } }, // the null rectangle at a corner
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
            << c.b.left << "," << c.b.top << "," << c.b.right << "," << c.b.bottom);
        EXPECT_EQ(PlanRectOverlapArea(c.a, c.b), c.area);
        EXPECT_EQ(PlanRectOverlapArea(c.b, c.a), c.area);
        PlanRect overlap;
        // Touching rectangles share no area and give false, yet the result is still written. It
        // takes the larger left and bottom and the smaller right and top, so the pair that lies
        // apart gives the inverted 30, 10, 10, 30.
        EXPECT_EQ(PlanRectIntersect(c.a, c.b, &overlap), c.area > 0);
        EXPECT_EQ(overlap, c.overlap);
    }
}

TEST(PlanRect, ContainsIncludesTheEdges)
{
    const PlanRect rect { 0, 10, 20, 0 };
    EXPECT_TRUE(rect.contains(0, 0));
    EXPECT_TRUE(rect.contains(20, 10));
    EXPECT_FALSE(rect.contains(21, 5));
    EXPECT_FALSE(rect.contains(5, -1));
    EXPECT_TRUE(rect.contains(PlanRect { 0, 10, 20, 0 }));
    // Its top of 11 is one above the outer top of 10.
    EXPECT_FALSE(rect.contains(PlanRect { 5, 11, 10, 5 }));
    EXPECT_EQ(rect.width(), 20);
    EXPECT_EQ(rect.height(), 10);
    EXPECT_TRUE(PlanRect().isNull());
    EXPECT_FALSE(rect.isNull());
}

TEST(PlanRect, TruncationTowardsZeroHeldToTheIntRange)
{
    EXPECT_EQ(truncateToInt(2.9), 2);
    EXPECT_EQ(truncateToInt(-2.9), -2);
    // Values past the range stop at its ends, and NaN, which has no nearest end, becomes 0.
    EXPECT_EQ(truncateToInt(1e300), std::numeric_limits<int>::max());
    EXPECT_EQ(truncateToInt(-1e300), std::numeric_limits<int>::min());
    EXPECT_EQ(truncateToInt(std::nan("")), 0);
}

} // namespace
