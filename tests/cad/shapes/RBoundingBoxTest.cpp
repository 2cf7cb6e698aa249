/*
 * Exercises RBoundingBox, a box spanned by two corners that may be given in any order. The corners
 * keep that order, which shows in the corner lists and the polyline, while queries such as
 * minimum, width and containment work on sorted values. Boundaries count as part of the box in
 * containment and overlap tests. A box without valid corners acts as the empty start of a union,
 * and the triangle test checks that the surface is complete and faces outwards.
 */
#include "cad/shapes/RBoundingBox.h"

#include "ShapeTestSupport.h"
#include "cad/shapes/RPolyline.h"
#include "cad/shapes/RTriangle.h"

#include <gtest/gtest.h>

namespace {

TEST(RBoundingBox, KeepsItsCornersAsGivenAndSortsThemForQueries)
{
    const RBoundingBox box(RVector(5, 5, 0), RVector(1, 1, 0));
    EXPECT_TRUE(box.IsValid());
    EXPECT_EQ(box.GetMinimum(), RVector(1, 1, 0));
    EXPECT_EQ(box.GetMaximum(), RVector(5, 5, 0));
    EXPECT_EQ(box.GetWidth(), 4);
    EXPECT_EQ(box.GetHeight(), 4);
    EXPECT_EQ(box.GetCenter(), RVector(3, 3, 0));
    EXPECT_TRUE(box.ContainsPoint(RVector(3, 3, 0)));
    // A point on the edge is inside, and the comparison has no tolerance: 0.999 is already out.
    EXPECT_TRUE(box.ContainsPoint(RVector(1, 5, 0)));
    EXPECT_FALSE(box.ContainsPoint(RVector(0.999, 3, 0)));
    // The inner box has unsorted corners and touches two edges, yet it counts as contained.
    EXPECT_TRUE(box.ContainsBox(RBoundingBox(RVector(2, 2), RVector(5, 1))));
    EXPECT_FALSE(box.ContainsBox(RBoundingBox(RVector(2, 2), RVector(6, 1))));
    // The list starts at the first corner as given, (5, 5), and goes round from there instead of
    // starting at the minimum.
    EXPECT_TRUE(pointsNear(
        box.Corners2D(), { RVector(5, 5), RVector(1, 5), RVector(1, 1), RVector(5, 1) }));
    EXPECT_TRUE(pointsNear(box.ToPolyline().EndPointList(), box.Corners2D()));
    EXPECT_TRUE(box.ToPolyline().IsClosed());

    const RBoundingBox deep(RVector(0, 0, -1), RVector(2, 3, 4));
    // The four corners at the first corner's z come first, then the same ring at the second
    // corner's z, so index i + 4 lies above or below index i.
    EXPECT_TRUE(pointsNear(deep.Corners3D(),
        { RVector(0, 0, -1), RVector(2, 0, -1), RVector(2, 3, -1), RVector(0, 3, -1),
            RVector(0, 0, 4), RVector(2, 0, 4), RVector(2, 3, 4), RVector(0, 3, 4) }));

    RBoundingBox grown = box;
    // Growing sorts the corners: the first becomes the minimum and the second the maximum. It also
    // widens z, so the flat box gets a depth of 2.
    grown.Grow(1);
    const std::vector<RVector> corners = grown.Corners3D();
    EXPECT_EQ(corners[0], RVector(0, 0, -1)); // c1
    EXPECT_EQ(corners[6], RVector(6, 6, 1)); // c2
}

TEST(RBoundingBox, ValidityOfConstructionAndUnion)
{
    const RBoundingBox none;
    EXPECT_FALSE(none.IsValid());
    EXPECT_FALSE(RBoundingBox(RVector(1, 1), RVector::Invalid).GetCenter().IsValid());
    // Growing an invalid box must not make it valid.
    EXPECT_FALSE(RBoundingBox(none).Grow(1).IsValid());

    const RBoundingBox around(RVector(2, 3, 9, false), 1);
    EXPECT_TRUE(around.IsValid()); // the centre's flag and z are not consulted
    EXPECT_EQ(around.GetMinimum(), RVector(1, 2, 0));
    EXPECT_EQ(around.GetMaximum(), RVector(3, 4, 0));

    const RBoundingBox a(RVector(0, 0), RVector(1, 1));
    RBoundingBox unionBox = none;
    // An invalid box takes over the first box added, so a union can start from a default one.
    // Adding an invalid box changes nothing.
    unionBox.ExtendBy(a);
    EXPECT_EQ(unionBox.GetMinimum(), a.GetMinimum());
    EXPECT_EQ(unionBox.GetMaximum(), a.GetMaximum());
    unionBox.ExtendBy(none);
    EXPECT_EQ(unionBox.GetMaximum(), RVector(1, 1));
    // The added box spans 2 to 3 in x and −1 to 0.5 in y once sorted, so only the minimum y and
    // the maximum x and z change.
    unionBox.ExtendBy(RBoundingBox(RVector(3, -1, 2), RVector(2, 0.5, 2)));
    EXPECT_EQ(unionBox.GetMinimum(), RVector(0, -1, 0));
    EXPECT_EQ(unionBox.GetMaximum(), RVector(3, 1, 2));
}

TEST(RBoundingBox, BoxesThatTouchOverlap)
{
    const RBoundingBox box(RVector(0, 0), RVector(1, 1));
    const struct {
        RBoundingBox other;
        bool overlaps;
    } cases[] = {
        { RBoundingBox(RVector(1, 0), RVector(2, 1)), true }, // shared edge
        { RBoundingBox(RVector(1, 1), RVector(2, 2)), true }, // shared corner
        { RBoundingBox(RVector(0.2, 0.2), RVector(0.8, 0.8)), true }, // inside
        { RBoundingBox(RVector(1 + 1e-12, 0), RVector(2, 1)), false },
        { RBoundingBox(RVector(0, 0, 1), RVector(1, 1, 2)), false }, // above in z
        { RBoundingBox(RVector(0, -2), RVector(1, -1e-9)), false },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(box.Overlaps(c.other), c.overlaps);
        // Overlap must not depend on which box is asked, and IsOutside must be its exact opposite.
        EXPECT_EQ(c.other.Overlaps(box), c.overlaps);
        EXPECT_EQ(box.IsOutside(c.other), !c.overlaps);
    }
}

// Two triangles per face, every one turned so that its normal points out of the box: the
// surface closes and nothing is inside out.
TEST(RBoundingBox, ToTrianglesCoversTheSurfaceFacingOutwards)
{
    const RBoundingBox box(RVector(-1, 0, -2), RVector(1, 2, 3));
    const std::vector<RTriangle> triangles = box.ToTriangles();
    // This stops the test on a wrong count, because index 11 is read below.
    ASSERT_EQ(triangles.size(), 12u);
    const RVector centre = box.GetCenter();
    double area = 0;
    for (const RTriangle& triangle : triangles) {
        const RVector normal = triangle.NormalVector();
        // The normal is an unnormalised cross product, so its length is twice the triangle's area.
        area += normal.Length() / 2;
        const RVector centroid = triangle.GetCorner(0)
                                     .Plus(triangle.GetCorner(1))
                                     .Plus(triangle.GetCorner(2))
                                     .Divided(3);
        // The centroid lies on a face, so a positive product with the vector from the centre means
        // that the normal points outwards.
        EXPECT_GT(RVector::Dot(normal, centroid.Minus(centre)), 0);
    }
    const double w = 2, h = 2, d = 5;
    // The faces add up to 2 · (4 + 10 + 10) = 48. A missing or doubled triangle would change the
    // sum.
    EXPECT_NEAR(area, 2 * (w * h + w * d + h * d), 1e-12);
    const std::vector<RVector> corners = box.Corners3D();
    // The order of triangles and of their corners is fixed too: the first ends and the last begins
    // at corner 5, (1, 0, 3).
    EXPECT_EQ(triangles[0].GetCorner(2), corners[5]);
    EXPECT_EQ(triangles[11].GetCorner(0), corners[5]);
}

} // namespace
