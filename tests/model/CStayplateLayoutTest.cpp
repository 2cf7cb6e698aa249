/*
 * Places sealed objects in a 400 x 100 frame of two sections and checks which horizontal lines the
 * layout reports. The helper class owns the objects, layoutOf feeds them to a new layout, and the
 * tests then ask for partly filled lines and for finished stayplate lines. Coordinates grow
 * upwards and an object's position is its top-left corner. A module counts towards the line at its
 * top edge.
 */
#include "model/CStayplateLayout.h"

#include "model/CJBSSealedModule.h"
#include "model/CJBSSealedObjects.h"

#include <gtest/gtest.h>

namespace {

/// Sealed objects owned by the test.
class Objects {
public:
    // The list holds the raw pointers made in add, so they are deleted here when the test is done.
    ~Objects() { objects.RemoveAll(/*bDelete=*/true); }

    // The returned pointer stays owned by the list; tests use it to adjust an object before the
    // layout is built.
    CJBSSealedObject* add(
        double width, double height, double x, double y, int kind = CJBSSealedObject::KindModule)
    {
        CJBSSealedObject* object = kind == CJBSSealedObject::KindModule
            ? new CJBSSealedModule
            : new CJBSSealedObject(kind);
        object->SetExternalSize(width, height);
        object->SetPosition(x, y);
        objects.Add(object);
        return object;
    }

    CJBSSealedObjects objects;
};

// A frame of two sections of 200 x 100 side by side.
constexpr int frameWidth = 400;
constexpr int frameHeight = 100;
constexpr int sectionWidth = 200;
constexpr int sectionHeight = 100;

CStayplateLayout layoutOf(const Objects& objects)
{
    CStayplateLayout layout(frameWidth, frameHeight, sectionWidth, sectionHeight);
    EXPECT_TRUE(layout.AddSealedObjects(&objects.objects));
    return layout;
}

TEST(CStayplateLayout, ALineFilledAcrossTheSectionBecomesAStayplateLine)
{
    Objects objects;
    objects.add(120, 40, 200, 40); // top at 40: line 8 of the second section
    {
        // 120 of the 200 wide section is covered, so the line is begun but not finished.
        const CStayplateLayout layout = layoutOf(objects);
        EXPECT_TRUE(layout.HasPartlyFilledLine());
        EXPECT_EQ(layout.GetLineCount(), 0);
    }
    objects.add(80, 40, 320, 40);
    const CStayplateLayout layout = layoutOf(objects);
    EXPECT_FALSE(layout.HasPartlyFilledLine());
    ASSERT_EQ(layout.GetLineCount(), 1);
    // Left, top, right, bottom: the whole width of the second section, one unit either side of the
    // line at 40.
    EXPECT_EQ(layout.GetLine(0), (PlanRect { 200, 41, 400, 39 }));
    EXPECT_TRUE(layout.GetLine(1).isNull());
    EXPECT_TRUE(layout.GetLine(-1).isNull());
}

TEST(CStayplateLayout, ObjectsThatAreNotEntered)
{
    struct Case {
        const char* what;
        double width;
        double height;
        double x;
        double y;
    };
    // In the last three cases the centres lie at y 120, x 440 and y -10, outside the 400 x 100
    // frame. In the first the centre is inside, at y 80, and the top alone decides.
    const Case cases[] = {
        { "top on the section boundary", 120, 40, 0, 100 },
        { "centre above the grid", 120, 40, 0, 140 },
        { "centre right of the grid", 120, 40, 380, 60 },
        { "centre below the frame", 120, 40, 0, 10 },
    };
    for (const Case& c : cases) {
        Objects objects;
        objects.add(c.width, c.height, c.x, c.y);
        EXPECT_FALSE(layoutOf(objects).HasPartlyFilledLine()) << c.what;
    }
    Objects unplaced;
    // A 120 x 40 module here would begin a line, so it is the cleared position that keeps it out.
    unplaced.add(120, 40, 0, 60)->ClearPosition();
    EXPECT_FALSE(layoutOf(unplaced).HasPartlyFilledLine());
}

TEST(CStayplateLayout, AnOvercoveredLineIsNeitherRecordedNorPartlyFilled)
{
    Objects objects;
    // The widths are summed although the objects overlap from 80 to 120; their union, 0 to 200,
    // would exactly fill the section.
    objects.add(120, 40, 0, 60);
    objects.add(120, 40, 80, 60); // 240 on a line of a 200 wide section
    const CStayplateLayout layout = layoutOf(objects);
    EXPECT_FALSE(layout.HasPartlyFilledLine());
    EXPECT_EQ(layout.GetLineCount(), 0);
}

TEST(CStayplateLayout, TheExclusionRegionDoesNotCover)
{
    Objects objects;
    objects.add(200, 40, 0, 60)->SetRect(0, 0, 50, 40);
    EXPECT_TRUE(layoutOf(objects).HasPartlyFilledLine()); // covers 150 of 200
}

TEST(CStayplateLayout, ACompressionUnitCountsOnlyWhenItReachesTheRowBottom)
{
    struct Case {
        double height;
        bool partly;
    };
    // A 120 wide unit with its top at 60: it reaches the floor of its row when 60 high.
    const Case cases[] = { { 60, true }, { 70, true }, { 59, false } };
    // The bottoms lie at 0, -10 and 1, so a gap of one unit above the floor is enough to leave the
    // unit out.
    for (const Case& c : cases) {
        Objects objects;
        objects.add(120, c.height, 0, 60, CJBSSealedObject::KindCompressionUnit);
        EXPECT_EQ(layoutOf(objects).HasPartlyFilledLine(), c.partly) << c.height;
    }
}

TEST(CStayplateLayout, SectionsWithoutSizeGiveNoLines)
{
    Objects objects;
    objects.add(120, 40, 0, 60);
    objects.add(60, 40, 0, 60, CJBSSealedObject::KindCompressionUnit);
    // A height of 3 is positive yet still gives no line. The objects are accepted all the same;
    // false is the answer to a null list.
    for (const auto& [width, height] : { std::pair { 0, 100 }, std::pair { 200, 0 },
             std::pair { -5, 100 }, std::pair { 200, 3 } }) {
        CStayplateLayout layout(frameWidth, frameHeight, width, height);
        EXPECT_TRUE(layout.AddSealedObjects(&objects.objects));
        EXPECT_FALSE(layout.HasPartlyFilledLine()) << width << " x " << height;
        EXPECT_EQ(layout.GetLineCount(), 0);
    }
    CStayplateLayout layout(frameWidth, frameHeight, sectionWidth, sectionHeight);
    EXPECT_FALSE(layout.AddSealedObjects(nullptr));
}

} // namespace
