/*
 * Checks the geometry, image names, turning and selection of a single sealed object. The position
 * is the upper-left corner, with y growing upwards, and a PlanRect lists left, top, right and
 * bottom. Outline and exclusion region are derived from position and size on request, so tests set
 * the size and position first and then read the result. Setting a special position turns the
 * object and changes its size and region, and such turns add up over successive calls.
 */
#include "model/CJBSSealedObject.h"

#include <gtest/gtest.h>

namespace {

TEST(CJBSSealedObject, ANewObjectIsNotPlacedAndHasNoOutline)
{
    const CJBSSealedObject object(CJBSSealedObject::KindCoverPlate);
    EXPECT_FALSE(object.IsPlaced());
    EXPECT_TRUE(object.GetBoundingRect().isNull());
    EXPECT_TRUE(object.GetRect().isNull());
    // Even an opening of 1000 x 1000 is not intersected, because an unplaced object has no outline
    // to overlap it.
    EXPECT_FALSE(object.IntersectsArea(1000.0, 1000.0));
    EXPECT_FALSE(object.HasSpecialPos());
    EXPECT_FALSE(object.IsKept());
    double x = 0.0;
    double y = 0.0;
    object.GetPosition(x, y);
    // The value -1 in both coordinates stands for "not placed".
    EXPECT_EQ(x, -1.0);
    EXPECT_EQ(y, -1.0);
}

TEST(CJBSSealedObject, OutlineCentreAndExclusionRegionInTheOpening)
{
    CJBSSealedObject object(CJBSSealedObject::KindCompressionUnit);
    // The fractions show what gets truncated. The position becomes (10, 50) and the size 40 x 20
    // separately, so the right edge is 10 + 40 = 50; adding first would give 51.6 and an edge at
    // 51.
    object.SetExternalSize(40.7, 20.9);
    object.SetRect(5.0, 2.0, 10.0, 6.0); // left 5, bottom 2, 10 wide, 6 high
    EXPECT_EQ(object.GetRect(), (PlanRect { 5, 8, 15, 2 })); // unshifted while not placed

    object.SetPosition(10.9, 50.2);
    EXPECT_TRUE(object.IsPlaced());
    EXPECT_EQ(object.GetBoundingRect(), (PlanRect { 10, 50, 50, 30 }));
    // The region is stored relative to the lower-left corner of the object. That corner is at (10,
    // 30), so left 5 becomes 15 and bottom 2 becomes 32.
    EXPECT_EQ(object.GetRect(), (PlanRect { 15, 38, 25, 32 }));
    double x = 0.0;
    double y = 0.0;
    object.GetCenter(x, y);
    // The centre combines the truncated position with the untruncated size: 10 + 20.35 = 30.35 and
    // 50 - 10.45 = 39.55.
    EXPECT_DOUBLE_EQ(x, 10 + 40.7 / 2);
    EXPECT_DOUBLE_EQ(y, 50 - 20.9 / 2);

    // Half placed: an outline, but not placed.
    object.SetPosition(-1.0, 50.0);
    EXPECT_FALSE(object.IsPlaced());
    EXPECT_FALSE(object.GetBoundingRect().isNull());
    object.ClearPosition();
    EXPECT_TRUE(object.GetBoundingRect().isNull());
}

TEST(CJBSSealedObject, IntersectsAreaWhenTheOutlineOverlapsTheOpening)
{
    struct Case {
        double x;
        double y;
        bool intersects;
    };
    // A 20 x 10 object against the opening 100 x 60.
    const Case cases[] = {
        { 0, 10, true },
        { 80, 60, true },
        { 100, 30, false }, // left edge on the right border
        { -20, 30, false }, // right edge on the left border
        { 10, 70, false }, // bottom edge on the top border
        { 10, 0, false }, // top edge on the bottom border
        { -10, 65, true },
    };
    for (const Case& c : cases) {
        CJBSSealedObject object(CJBSSealedObject::KindCoverPlate);
        object.SetExternalSize(20.0, 10.0);
        object.SetPosition(c.x, c.y);
        EXPECT_EQ(object.IntersectsArea(100.0, 60.0), c.intersects) << c.x << ", " << c.y;
    }
}

TEST(CJBSSealedObject, ImagesGetTheJpgEndingOnce)
{
    struct Case {
        const char* name;
        const char* stored;
    };
    // The ending is recognised in any mix of upper and lower case and then left as written.
    // ".jpeg" is not taken for it and gets a second ending, and an empty name becomes just ".jpg".
    const Case cases[] = { { "plate", "plate.jpg" }, { "plate.JPG", "plate.JPG" },
        { "plate.Jpg", "plate.Jpg" }, { "plate.jpeg", "plate.jpeg.jpg" }, { "", ".jpg" } };
    for (const Case& c : cases) {
        CJBSSealedObject object(CJBSSealedObject::KindCoverPlate);
        object.SetImage(QString::fromUtf8(c.name));
        object.SetSecondImage(QString::fromUtf8(c.name));
        EXPECT_EQ(object.GetImage(), QString::fromUtf8(c.stored));
        EXPECT_EQ(object.GetSecondImage(), QString::fromUtf8(c.stored));
    }
}

TEST(CJBSSealedObject, SpecialPositionsTurnTheObjectRelativeToItsTurn)
{
    CJBSSealedObject plate(CJBSSealedObject::KindCoverPlate);
    plate.SetExternalSize(120.0, 60.0);
    plate.SetSpecialPos(CJBSSealedObject::SpecialPosLowerRight); // twice
    double width = 0.0;
    double height = 0.0;
    plate.GetExternalSize(width, height);
    EXPECT_EQ(width, 120.0);
    EXPECT_EQ(height, 60.0);
    // Turns are applied on top of the present orientation. Two turns left the sides at 120 x 60;
    // this one makes three, an odd number, so the sides are exchanged.
    plate.SetSpecialPos(CJBSSealedObject::SpecialPosUpperRight); // once more
    plate.GetExternalSize(width, height);
    EXPECT_EQ(width, 60.0);
    EXPECT_EQ(height, 120.0);
    EXPECT_EQ(plate.GetSpecialPos(), CJBSSealedObject::SpecialPosUpperRight);

    struct Case {
        int kind;
        int position;
        bool turned; // an odd number of turns exchanges the sides
    };
    // The same position number can mean different turns for different kinds: position 2 leaves a
    // compression unit alone but turns a module.
    const Case cases[] = {
        { CJBSSealedObject::KindCompressionUnit, 1, false }, // twice
        { CJBSSealedObject::KindCompressionUnit, 2, false }, // not at all
        { CJBSSealedObject::KindModule, 2, true },
        { CJBSSealedObject::KindModule, 8, true },
        { CJBSSealedObject::KindCoverPlate, 1, false },
        { CJBSSealedObject::KindCoverPlate, 3, false },
    };
    for (const Case& c : cases) {
        CJBSSealedObject object(c.kind);
        object.SetExternalSize(40.0, 20.0);
        object.SetSpecialPos(c.position);
        object.GetExternalSize(width, height);
        EXPECT_EQ(width, c.turned ? 20.0 : 40.0) << c.kind << " " << c.position;
    }
}

TEST(CJBSSealedObject, TheExclusionRegionTurnsWithTheObject)
{
    // A 60 x 40 object with a 10 x 20 notch in its lower-left corner.
    CJBSSealedObject object(CJBSSealedObject::KindCoverPlate);
    object.SetExternalSize(60.0, 40.0);
    // One clockwise turn takes a point (x, y) of an object of width w to (y, w - x). The notch
    // 0..10 by 0..20 with w = 60 becomes 0..20 by 50..60, which is the rectangle expected after
    // the first call.
    object.SetRect(0.0, 0.0, 10.0, 20.0);
    object.SetSpecialPos(CJBSSealedObject::SpecialPosUpperRight);
    // Turned clockwise the object is 40 x 60 and the notch 20 x 10 in its upper-left corner.
    EXPECT_EQ(object.GetRect(), (PlanRect { 0, 60, 20, 50 }));

    // The full turn must restore region and size together; if only one of them were turned, the
    // notch would leave its corner.
    object.SetSpecialPos(CJBSSealedObject::SpecialPosLowerLeft); // three more: a full turn
    EXPECT_EQ(object.GetRect(), (PlanRect { 0, 20, 10, 0 }));
    double width = 0.0;
    double height = 0.0;
    object.GetExternalSize(width, height);
    EXPECT_EQ(width, 60.0);
    EXPECT_EQ(height, 40.0);
}

TEST(CJBSSealedObject, KeptWhenSelected)
{
    CJBSSealedObject unit(CJBSSealedObject::KindCompressionUnit);
    // The unit is neither placed nor given a special position, so selection alone decides whether
    // it is kept.
    unit.SetSelected(true);
    EXPECT_TRUE(unit.IsKept());
    unit.SetSelected(false);
    EXPECT_FALSE(unit.IsKept());
}

} // namespace
