/*
 * Checks the geometry a packing plan derives from its transit's frame: section, aperture and bar
 * sizes, the packing area, where objects lie in it, and the share still free. Typically a test
 * sets frame data or places modules on a fixture transit, builds the plan over it and the shared
 * catalogue database, and compares the answers. Positions are upper-left corners with y growing
 * upwards, so a 60 x 60 object at (0, 120) covers y from 60 to 120.
 */
#include "design/CJBSPackingPlan.h"

#include "DesignFixture.h"
#include "catalogue/CTechnicalInfo.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

#include <gtest/gtest.h>

using namespace DesignCatalogue;

namespace {

class PackingPlanGeometry : public DesignFixture {
protected:
    /// A placed object of `transit` with the given size and upper-left corner.
    CJBSSealedModule* placed(CJBSTransit& transit, double width, double height, double x, double y)
    {
        // The catalogue module is just a carrier: the size set next replaces its own, so tests can
        // place sizes such as 120 x 119.997.
        CJBSSealedModule* module = addModule(transit, Module60x60);
        module->SetExternalSize(width, height);
        module->SetPosition(x, y);
        return module;
    }
};

TEST_F(PackingPlanGeometry, DraftQueriesOfBothFrames)
{
    struct Expected {
        long frame;
        double sectionWidth, sectionHeight, totalWidth, totalHeight;
        int countX, countY;
        // The extent counts apertures plus the bars between them: 2 x 130 + 10 = 270 across for
        // the first frame, and 130 down, where a single row has no bar.
        double spaceX, spaceY, barX, barY, extentWidth, extentHeight;
        int comprUnitType;
        double unitWidth, unitHeight;
        long coverPlate;
    };
    const Expected cases[] = {
        { FrameTwoApertures, 120, 120, 240, 120, 2, 1, 130, 130, 10, 10, 270, 130, 1, 120, 20,
            CoverPlateId },
        { FrameOneAperture, 120, 120, 120, 120, 1, 1, 120, 120, 0, 0, 120, 120, 0, 0, 0, 0 },
    };
    for (const Expected& e : cases) {
        SCOPED_TRACE(e.frame);
        CJBSTransit& transit = newTransit(e.frame);
        CJBSPackingPlan plan(&transit, &m_db);
        double x = -1;
        double y = -1;
        ASSERT_TRUE(plan.GetSectionSize(x, y));
        EXPECT_EQ(x, e.sectionWidth);
        EXPECT_EQ(y, e.sectionHeight);
        // Read from the transit's own frame, not through the plan, and after the plan was built
        // and queried; the order matters for what is checked.
        transit.GetSealedFrame().GetSize(x, y); // refreshed from the catalogue
        EXPECT_EQ(x, e.totalWidth);
        EXPECT_EQ(y, e.totalHeight);
        ASSERT_TRUE(plan.GetTotalPacking(x, y));
        EXPECT_EQ(x, e.totalWidth);
        EXPECT_EQ(y, e.totalHeight);
        int countX = -1;
        int countY = -1;
        ASSERT_TRUE(plan.GetApertureCounts(countX, countY));
        EXPECT_EQ(countX, e.countX);
        EXPECT_EQ(countY, e.countY);
        ASSERT_TRUE(plan.GetPackingSpace(x, y));
        EXPECT_EQ(x, e.spaceX);
        EXPECT_EQ(y, e.spaceY);
        ASSERT_TRUE(plan.GetInterSection(x, y));
        EXPECT_EQ(x, e.barX);
        EXPECT_EQ(y, e.barY);
        ASSERT_TRUE(plan.GetAperturesExtent(x, y));
        EXPECT_EQ(x, e.extentWidth);
        EXPECT_EQ(y, e.extentHeight);
        EXPECT_EQ(plan.GetComprUnitType(), e.comprUnitType);
        plan.GetComprUnitSize(x, y);
        EXPECT_EQ(x, e.unitWidth);
        EXPECT_EQ(y, e.unitHeight);
        const CDatabaseId coverPlate = plan.GetCoverPlateId();
        // An invalid id is mapped to 0, the table's value for a frame without a cover plate.
        EXPECT_EQ(coverPlate.IsValid() ? coverPlate.GetValue() : 0, e.coverPlate);
        EXPECT_EQ(plan.CanInstallCoverPlates(), e.coverPlate != 0);
        EXPECT_FALSE(plan.HasSpecialComprUnit());
        EXPECT_TRUE(plan.IsStayplateSupport());
    }
}

// The Ex filter blocks the installation, not the lookup: the plate id stays valid, so testing the
// id alone is not enough.
TEST_F(PackingPlanGeometry, CoverPlatesNeverInEx)
{
    CJBSTransit& transit = newTransit();
    transit.GetUIConfig().GetProductsFilter().SetEx(true);
    CJBSPackingPlan plan(&transit, &m_db);
    EXPECT_TRUE(plan.GetCoverPlateId().IsValid());
    EXPECT_FALSE(plan.CanInstallCoverPlates());
}

// A plan without a transit and a transit with an invalid draft id must give the same empty
// answers, with the out-parameters overwritten by 0 instead of keeping -1.
TEST_F(PackingPlanGeometry, WithoutADefinedFrameEveryQueryIsEmpty)
{
    CJBSTransit& transit = newTransit();
    transit.GetSealedFrame().SetDraftInfoId(CDatabaseId());
    CJBSPackingPlan plans[] = { CJBSPackingPlan(&m_db), CJBSPackingPlan(&transit, &m_db) };
    for (CJBSPackingPlan& plan : plans) {
        double x = -1;
        double y = -1;
        int countX = -1;
        int countY = -1;
        EXPECT_FALSE(plan.GetTotalPacking(x, y));
        EXPECT_FALSE(plan.GetApertureCounts(countX, countY));
        EXPECT_FALSE(plan.GetAperturesExtent(x, y));
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 0);
        EXPECT_EQ(countX, 0);
        EXPECT_EQ(countY, 0);
        EXPECT_EQ(plan.GetComprUnitType(), 0);
        EXPECT_FALSE(plan.GetCoverPlateId().IsValid());
        EXPECT_FALSE(plan.IsStayplateSupport());
        EXPECT_FALSE(plan.IsPackingFilled());
        // (0, 1) is inside the default frame's area, so the false result comes from the undefined
        // frame and not from the point.
        EXPECT_FALSE(plan.IsInsidePackingArea(0, 1));
    }
    // GetSectionSize is not part of the loop above; it is checked here, once the frame id is
    // cleared as well.
    transit.GetSealedFrame().SetFrameId(CDatabaseId());
    CJBSPackingPlan plan(&transit, &m_db);
    double width = -1;
    double height = -1;
    EXPECT_FALSE(plan.GetSectionSize(width, height));
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
}

// The borders are treated differently on each axis: x includes 0 and excludes 240, y excludes 0
// and includes 120. An upper-left corner at x = 240 or y = 0 would leave its object wholly
// outside.
TEST_F(PackingPlanGeometry, InsidePackingArea)
{
    struct Case {
        double x, y;
        bool inside;
    };
    const Case cases[] = {
        { 0, 120, true },
        { 0, 1, true },
        { 239.9, 0.1, true },
        { 240, 1, false },
        { 0, 0, false },
        { -0.1, 60, false },
        { 10, 120.1, false },
    };
    CJBSTransit& transit = newTransit();
    CJBSPackingPlan plan(&transit, &m_db);
    for (const Case& c : cases)
        EXPECT_EQ(plan.IsInsidePackingArea(c.x, c.y), c.inside) << c.x << ", " << c.y;
}

// An object counts as outside when no part of it overlaps the area. At x = 200 it runs to 260 but
// still covers 40 mm of the area; at y = 180 it covers 120 to 180 and merely touches the top.
TEST_F(PackingPlanGeometry, ObjectOutsidePacking)
{
    struct Case {
        const char* name;
        double x, y;
        bool outside;
    };
    // A 60 x 60 object at the given upper-left corner, in the 240 x 120 packing area.
    const Case cases[] = {
        { "inside", 180, 120, false },
        { "overlapping the right edge", 200, 120, false },
        { "touching the right edge", 240, 120, true },
        { "touching the left edge", -60, 60, true },
        { "touching the bottom", 0, 0, true },
        { "touching the top", 0, 180, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJBSTransit& transit = newTransit();
        placed(transit, 60, 60, c.x, c.y);
        addModule(transit, Module60x60); // not placed: never outside
        CJBSPackingPlan plan(&transit, &m_db);
        EXPECT_EQ(plan.HasObjectOutsidePacking(), c.outside);
    }
}

// The uncovered area decides, with a small allowance: a height of 119.997 leaves 120 x 0.003 =
// 0.36 square millimetres and passes, 119 leaves 120 and fails.
TEST_F(PackingPlanGeometry, PackingFilled)
{
    struct Case {
        const char* name;
        // 0 selects the four 60 x 60 objects, which cover 4 x 3600 = 14400, exactly one section.
        double secondHeight;
        bool cutOut;
        bool filled;
    };
    // A 120 x 120 object in the left section; in the right one a 120 x `secondHeight` object,
    // or four 60 x 60 objects of which one has a 20 x 20 cut-out.
    const Case cases[] = {
        { "covered", 120, false, true },
        { "short by less than half a square millimetre", 119.997, false, true },
        { "short by a millimetre strip", 119, false, false },
        { "four modules", 0, false, true },
        { "a cut-out counts as uncovered", 0, true, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJBSTransit& transit = newTransit();
        placed(transit, 120, 120, 0, 120);
        // If its 3600 were counted, it would hide both the 120 mm² strip and the 400 mm² cut-out.
        placed(transit, 60, 60, 500, 500); // outside: never counted
        if (c.secondHeight > 0) {
            placed(transit, 120, c.secondHeight, 120, 120);
        } else {
            placed(transit, 60, 60, 120, 120);
            placed(transit, 60, 60, 180, 120);
            placed(transit, 60, 60, 180, 60);
            CJBSSealedModule* corner = placed(transit, 60, 60, 120, 60);
            if (c.cutOut)
                corner->SetRect(0, 0, 20, 20);
        }
        CJBSPackingPlan plan(&transit, &m_db);
        EXPECT_EQ(plan.IsPackingFilled(), c.filled);
    }
}

// The rectangle's centre is divided by the section size cut to whole millimetres. From 119 to 121
// the centre is 120, and 120 / 120 = 1, so a centre on the boundary belongs to the higher section.
// A size of 120.6 also gives column 1, where the uncut size would give 0; a size of 0.5 is cut to
// 0 and no section is known.
TEST_F(PackingPlanGeometry, SectionOfRect)
{
    struct Case {
        const char* name;
        double section;
        int left, top, right, bottom;
        bool known;
        int column, row;
    };
    const Case cases[] = {
        { "first section", 120, 0, 120, 120, 0, true, 0, 0 },
        { "second section", 120, 120, 120, 240, 0, true, 1, 0 },
        { "centre on the boundary", 120, 119, 60, 121, 0, true, 1, 0 },
        { "second row", 120, 0, 240, 60, 130, true, 0, 1 },
        { "section of 120.6 divides by 120", 120.6, 100, 60, 140, 0, true, 1, 0 },
        { "section below a millimetre", 0.5, 0, 1, 1, 0, false, -1, -1 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJBSTransit& transit = newTransit();
        // A complete frame geometry is used as it stands.
        transit.GetSealedFrame().SetSize(2 * c.section, 2 * c.section);
        transit.GetSealedFrame().SetSectionSize(c.section, c.section);
        CJBSPackingPlan plan(&transit, &m_db);
        // No case expects 7, so the -1 of an unknown section must have been written by the call.
        CFrameSectionCoords coords(7, 7);
        EXPECT_EQ(plan.GetSectionOfRect(c.left, c.top, c.right, c.bottom, coords), c.known);
        EXPECT_EQ(coords.column, c.column);
        EXPECT_EQ(coords.row, c.row);
    }

    CJBSTransit& transit = newTransit();
    transit.GetSealedFrame().SetFrameId(CDatabaseId());
    CJBSPackingPlan plan(&transit, &m_db);
    CFrameSectionCoords coords(7, 7);
    EXPECT_FALSE(plan.GetSectionOfRect(0, 10, 10, 0, coords));
    EXPECT_EQ(coords.column, -1);
}

// Translates packing coordinates into frame coordinates. An edge on a section border moves out to
// the aperture edge and sets its flag; other edges shift by (130 - 120) / 2 = 5, so the object at
// (30, 90) gets left 35 and top 95. The second column starts after one aperture and one bar, at
// 130 + 10 = 140.
TEST_F(PackingPlanGeometry, ObjectFrameRects)
{
    struct Case {
        const char* name;
        double width, height, x, y;
        CJBSPackingPlan::FrameRect rect;
        int flags;
    };
    // Sections 120 x 120, apertures 130 x 130, bars 10 (top, bottom, left, right).
    const int all = CJBSPackingPlan::EdgeLeft | CJBSPackingPlan::EdgeTop
        | CJBSPackingPlan::EdgeRight | CJBSPackingPlan::EdgeBottom;
    const Case cases[] = {
        { "whole first section", 120, 120, 0, 120, { 130, 0, 0, 130 }, all },
        { "whole second section", 120, 120, 120, 120, { 130, 0, 140, 270 }, all },
        { "inside the first section", 60, 60, 30, 90, { 95, 35, 35, 95 }, 0 },
        { "upper-left corner", 60, 60, 0, 120, { 130, 65, 0, 65 },
            CJBSPackingPlan::EdgeLeft | CJBSPackingPlan::EdgeTop },
        { "lower-right corner", 60, 60, 60, 60, { 65, 0, 65, 130 },
            CJBSPackingPlan::EdgeRight | CJBSPackingPlan::EdgeBottom },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJBSTransit& transit = newTransit();
        CJBSSealedModule* module = placed(transit, c.width, c.height, c.x, c.y);
        CJBSPackingPlan plan(&transit, &m_db);
        CJBSPackingPlan::FrameRect rect;
        CJBSPackingPlan::FrameRect cutOut { 1, 1, 1, 1 };
        int flags = -1;
        plan.GetObjectFrameRects(module, rect, cutOut, flags);
        EXPECT_EQ(rect.top, c.rect.top);
        EXPECT_EQ(rect.bottom, c.rect.bottom);
        EXPECT_EQ(rect.left, c.rect.left);
        EXPECT_EQ(rect.right, c.rect.right);
        EXPECT_EQ(flags, c.flags);
    }
}

// The module's left edge moves to the aperture edge at 140, but the cut-out takes the 5 mm shift
// on both sides and keeps its 20 mm: 145 to 165 across, 5 to 25 up.
TEST_F(PackingPlanGeometry, CutOutMovesWithoutWidening)
{
    CJBSTransit& transit = newTransit();
    CJBSSealedModule* corner = placed(transit, 60, 60, 120, 60);
    corner->SetRect(0, 0, 20, 20);
    CJBSPackingPlan plan(&transit, &m_db);
    CJBSPackingPlan::FrameRect rect;
    CJBSPackingPlan::FrameRect cutOut;
    int flags = 0;
    plan.GetObjectFrameRects(corner, rect, cutOut, flags);
    EXPECT_EQ(rect.left, 140);
    EXPECT_EQ(rect.bottom, 0);
    EXPECT_EQ(cutOut.left, 145);
    EXPECT_EQ(cutOut.right, 165);
    EXPECT_EQ(cutOut.bottom, 5);
    EXPECT_EQ(cutOut.top, 25);

    // The out-parameters still hold the previous result here, so a null module has to reset them.
    plan.GetObjectFrameRects(nullptr, rect, cutOut, flags);
    EXPECT_EQ(rect.right, 0);
    EXPECT_EQ(cutOut.top, 0);
    EXPECT_EQ(flags, 0);
}

// The module takes 3600 x 2 / 4 = 1800. Of 24000 usable that is 7.5 percent, leaving 92.5; of
// 14400 it is 12.5 percent, leaving 87.5.
TEST_F(PackingPlanGeometry, PackingReservePercent)
{
    struct Case {
        long frame;
        double reserve;
    };
    // A 60 x 60 module of 4 places carrying 2 cables takes 1800 square millimetres. The
    // usable area leaves out the compression unit's 20 mm: 2 x 120 x 100, or 120 x 120.
    const Case cases[] = { { FrameTwoApertures, 92.5 }, { FrameOneAperture, 87.5 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        CJBSTransit& transit = newTransit(c.frame);
        addModule(transit, Module60x60, { 10.0, 12.0 });
        addModule(transit, Module40x40); // no cables: takes nothing
        CJBSPackingPlan plan(&transit, &m_db);
        CTechnicalInfo set(&m_db);
        // The information has to be opened before the reserve is asked for; a closed one yields
        // -1, as the end of the test shows.
        ASSERT_TRUE(plan.OpenTechnicalInfo(set));
        EXPECT_DOUBLE_EQ(plan.GetPackingReservePercent(set), c.reserve);
    }
    CJBSTransit& transit = newTransit();
    CJBSPackingPlan plan(&transit, &m_db);
    CTechnicalInfo closed(&m_db);
    EXPECT_EQ(plan.GetPackingReservePercent(closed), -1);
}

} // namespace
