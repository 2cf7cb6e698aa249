#include "design/CTrackingCursor.h"

#include "../model/ModelTestSupport.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace ModelTestSupport;

namespace {

/// A transit with a frame of 240 x 120 in sections of 120 x 60, and a cursor over it whose
/// margin is one section width.
class TrackingCursor : public ::testing::Test {
protected:
    void SetUp() override
    {
        defineFrame(transit, 240.0, 120.0, 120.0, 60.0);
        cursor.SetGeometry(&transit, 120, 60, 120, 120, 240, 120);
    }

    /// Picks `object` up at its top-left corner plus (5, -5).
    void pickUp(CJBSSealedObject* object)
    {
        cursor.Add(object);
        cursor.ResetGrab();
        const PlanRect rect = object->GetBoundingRect();
        cursor.TrackTo(rect.left + 5, rect.top - 5);
    }

    /// A module of the transit's size that the cursor holds as new, not in the transit.
    CJBSSealedModule* newModule(double width, double height)
    {
        CJBSSealedModule* module = transit.NewSealedModule(CDatabaseId(12), /*add=*/false);
        module->SetExternalSize(width, height);
        return module;
    }

    CJBSTransit transit;
    CTrackingCursor cursor;
};

} // namespace

TEST_F(TrackingCursor, ModulesOfEqualSizeSwapPlaces)
{
    CJBSSealedModule* a = addModule(transit, 40, 40, 0, 40);
    CJBSSealedModule* b = addModule(transit, 40, 40, 40, 40);
    pickUp(a);

    EXPECT_TRUE(cursor.TrackTo(47, 37)); // snapped to (40, 40): exactly over b
    ASSERT_EQ(cursor.GetOverlapped().size(), 1u);
    EXPECT_EQ(cursor.GetOverlapped().front(), b);
    std::vector<PlanRect> changed;
    EXPECT_FALSE(cursor.CommitPlacement(&changed));

    EXPECT_EQ(a->GetBoundingRect(), (PlanRect { 40, 40, 80, 0 }));
    EXPECT_EQ(b->GetBoundingRect(), (PlanRect { 0, 40, 40, 0 }));
    EXPECT_EQ(changed.size(), 4u);
}

TEST_F(TrackingCursor, PartialOverlapIsRefusedAndOwnOldPlaceAllowed)
{
    struct Case {
        int x;
        int y;
        bool valid;
        PlanRect outline;
    };
    // a at (0, 40) and b at (60, 40), both 40 x 40; the grab is 5 right of and 5 below a's corner.
    const Case cases[] = {
        { 12, 35, true, { 5, 40, 45, 0 } }, // over a's own old place only
        { 37, 35, false, { 30, 40, 70, 0 } }, // partly over b
        { 68, 35, true, { 60, 40, 100, 0 } }, // wholly over b: a swap
        { 27, 35, true, { 20, 40, 60, 0 } }, // touching b, half over its own old place
        { 113, 35, false, { 105, 40, 145, 0 } }, // across the section boundary at 120
        { 7, 258, false, { 0, 260, 40, 220 } }, // beyond the margin above the packing area
    };
    CJBSSealedModule* a = addModule(transit, 40, 40, 0, 40);
    addModule(transit, 40, 40, 60, 40);
    pickUp(a);
    for (const Case& c : cases) {
        EXPECT_EQ(cursor.TrackTo(c.x, c.y), c.valid) << c.x << "," << c.y;
        EXPECT_EQ(cursor.GetFirstOutline(), c.outline) << c.x << "," << c.y;
    }

    cursor.TrackTo(12, 35);
    EXPECT_FALSE(cursor.CommitPlacement());
    EXPECT_EQ(a->GetBoundingRect(), (PlanRect { 5, 40, 45, 0 }));
}

TEST_F(TrackingCursor, RefusedDropSnapsBack)
{
    CJBSSealedModule* a = addModule(transit, 40, 40, 0, 40);
    addModule(transit, 40, 40, 60, 40);
    pickUp(a);
    EXPECT_FALSE(cursor.TrackTo(37, 35));
    cursor.SnapBack();
    EXPECT_EQ(cursor.GetOutlines(), std::vector<PlanRect> { a->GetBoundingRect() });
}

TEST_F(TrackingCursor, CoverPlateClearsWhatLiesUnderIt)
{
    CJBSSealedModule* loose = addModule(transit, 40, 40, 0, 40);
    CJBSSealedModule* kept = addModule(transit, 40, 40, 60, 60);
    kept->SetSelected(true);
    CJBSSealedModule* beside = addModule(transit, 40, 40, 130, 60);
    auto* plate = new CJBSSealedObject(CJBSSealedObject::KindCoverPlate);
    plate->SetExternalSize(120, 60);
    cursor.Add(plate);

    // The pointer holds the plate's centre; cover plates snap to 10 mm.
    EXPECT_TRUE(cursor.TrackTo(63, 33));
    EXPECT_EQ(cursor.GetFirstOutline(), (PlanRect { 0, 60, 120, 0 }));
    cursor.ClearUnderOutlines();
    cursor.CommitPlacement();
    cursor.Release();

    const CJBSSealedObjects& objects = transit.GetSealedObjects();
    EXPECT_LT(objects.IndexOf(loose), 0);
    EXPECT_GE(objects.IndexOf(kept), 0);
    EXPECT_FALSE(kept->IsPlaced());
    EXPECT_EQ(beside->GetBoundingRect(), (PlanRect { 130, 60, 170, 20 }));
    EXPECT_GE(objects.IndexOf(plate), 0);
    EXPECT_EQ(plate->GetBoundingRect(), (PlanRect { 0, 60, 120, 0 }));
}

TEST_F(TrackingCursor, NewModulesGoOnlyOnFreePlacesAndSnapTowardThePackingArea)
{
    struct Case {
        int x;
        int y;
        bool valid;
        int left;
    };
    // A new 20 x 20 module is held at its centre and snaps to 5 mm, truncating toward zero.
    const Case cases[] = {
        { -13, 50, true, -20 }, // in the left margin: -23 goes to -20, not -25
        { -3, 50, false, -10 }, // reaching from the margin across the frame edge
        { 17, 50, true, 5 },
        { 53, 50, false, 40 }, // on the placed module
        { -124, 50, false, -130 }, // beyond the margin
    };
    addModule(transit, 40, 40, 40, 60);
    CJBSSealedModule* module = newModule(20, 20);
    cursor.Add(module);
    for (const Case& c : cases) {
        EXPECT_EQ(cursor.TrackTo(c.x, c.y), c.valid) << c.x;
        EXPECT_EQ(cursor.GetFirstOutline(), (PlanRect { c.left, 60, c.left + 20, 40 })) << c.x;
    }
    cursor.Release(); // the module never entered the transit: the cursor deletes it
    EXPECT_EQ(transit.GetSealedObjects().GetCount(), 1);
}

TEST_F(TrackingCursor, BandSelectsTheSameObjectsInEveryDirection)
{
    CJBSSealedModule* a = addModule(transit, 40, 40, 0, 40);
    CJBSSealedModule* b = addModule(transit, 40, 40, 40, 40);
    addModule(transit, 40, 40, 80, 40); // only partly inside the band
    transit.AddCompressionUnit(CDatabaseId(4), 40, 20, 0, 60, 1.5, QStringLiteral("cu"), 0);
    CJBSSealedModule* special = addModule(transit, 40, 40, 140, 60);
    special->SetSpecialPos(CJBSSealedObject::SpecialPosUpperLeft);

    struct Band {
        int left;
        int top;
        int right;
        int bottom;
    };
    const Band bands[] = {
        { -5, -3, 97, 71 }, { -5, 71, 97, -3 }, { 97, -3, -5, 71 }, { 97, 71, -5, -3 },
    };
    for (const Band& band : bands) {
        CJBSContainer<CJBSSealedObject> found;
        cursor.FindObjectsInBand(band.left, band.top, band.right, band.bottom, found);
        ASSERT_EQ(found.GetCount(), 2) << band.left << "," << band.top;
        EXPECT_EQ(found.GetAt(0), a);
        EXPECT_EQ(found.GetAt(1), b);
    }
    CJBSContainer<CJBSSealedObject> aroundSpecial;
    cursor.FindObjectsInBand(130, 70, 200, 0, aroundSpecial);
    EXPECT_EQ(aroundSpecial.GetCount(), 0);
    CJBSContainer<CJBSSealedObject> zeroWidth;
    cursor.FindObjectsInBand(20, 50, 20, 50, zeroWidth);
    EXPECT_EQ(zeroWidth.GetCount(), 0);
}

TEST_F(TrackingCursor, CompressionUnitMovesOnlyVerticallyInItsRow)
{
    CJBSSealedObject* unit
        = transit.AddCompressionUnit(CDatabaseId(4), 120, 20, 0, 40, 1.5, QStringLiteral("cu"), 0);
    struct Case {
        int x;
        int y;
        bool valid;
    };
    const Case cases[] = {
        { 5, 55, true }, // up to the top of its row (0..60), touching its old place
        { 5, 15, true }, // down to the bottom of its row
        { 5, 27, false }, // partly over its own old place
        { 25, 55, false }, // sideways
        { 5, 70, false }, // into the upper row
    };
    pickUp(unit);
    for (const Case& c : cases)
        EXPECT_EQ(cursor.TrackTo(c.x, c.y), c.valid) << c.x << "," << c.y;
}

TEST_F(TrackingCursor, RotationTriesBothQuarterTurns)
{
    CJBSSealedModule* oblong = addModule(transit, 40, 60, 0, 60);
    CJBSSealedModule* square = addModule(transit, 40, 40, 180, 40);
    cursor.Add(square);
    EXPECT_FALSE(cursor.CanRotate());
    cursor.Clear();

    cursor.Add(oblong);
    EXPECT_TRUE(cursor.CanRotate());
    EXPECT_TRUE(cursor.RotatePreview());
    const PlanRect turned = cursor.GetFirstOutline();
    EXPECT_EQ(turned.width(), 60);
    EXPECT_EQ(turned.height(), 40);

    // Boxed in: neither quarter turn fits, the module keeps its turn.
    cursor.Clear();
    CJBSSealedModule* boxed = addModule(transit, 40, 60, 120, 60);
    addModule(transit, 20, 60, 160, 60);
    addModule(transit, 40, 60, 80, 60);
    const int rotation = boxed->GetRotation();
    cursor.Add(boxed);
    EXPECT_FALSE(cursor.RotatePreview());
    EXPECT_EQ(boxed->GetRotation(), rotation);
    EXPECT_EQ(cursor.GetFirstOutline(), (PlanRect { 120, 60, 160, 0 }));
}

TEST_F(TrackingCursor, SectionCellAndCompressionUnitColumn)
{
    EXPECT_EQ(cursor.GetSectionCell({ 130, 50, 170, 10 }), (PlanRect { 120, 60, 240, 0 }));
    EXPECT_EQ(cursor.GetSectionCell({ 10, 119, 50, 79 }), (PlanRect { 0, 120, 120, 60 }));
    EXPECT_EQ(cursor.GetComprUnitRectInColumn(130, 20, 20), (PlanRect { 120, 40, 240, 20 }));
    EXPECT_EQ(cursor.GetComprUnitRectInColumn(10, 110, 20), (PlanRect { 0, 120, 120, 100 }));
    CTrackingCursor unsized;
    EXPECT_TRUE(unsized.GetSectionCell({ 1, 2, 3, 0 }).isNull());
}
