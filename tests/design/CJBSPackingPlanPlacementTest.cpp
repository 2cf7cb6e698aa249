/*
 * Checks where the automatic placement puts modules and which fillers it creates to close the
 * gaps. A test adds modules, and sometimes a corner object or compression unit, to a transit, runs
 * AutoPlaceModules, and compares upper-left corners; two tests call ChooseModule and FillSection
 * directly to pin down the row rule and the filler sizes. Sections are filled from the bottom up,
 * so the lowest row of 60 mm modules has its corners at y = 60. Fillers are appended to the
 * transit behind the objects added earlier, which is how the tests tell them apart.
 */
#include "design/CJBSPackingPlan.h"

#include "DesignFixture.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using namespace DesignCatalogue;

namespace {

/// A placed object as the tests expect it: catalogue id and upper-left corner.
struct Placed {
    long id;
    int x, y;

    // Lets whole lists of positions be compared in one expectation; the stream operator below
    // makes a failed one readable.
    bool operator==(const Placed&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Placed& placed)
{
    return out << placed.id << " at (" << placed.x << ", " << placed.y << ")";
}

Placed placedOf(const CJBSSealedObject& object)
{
    double x = 0;
    double y = 0;
    object.GetPosition(x, y);
    // Positions are cut to whole millimetres, so a deviation below one millimetre would not show
    // up in a comparison.
    return { object.GetComponentId().GetValue(), static_cast<int>(x), static_cast<int>(y) };
}

/// Every placed object of `transit` that the test did not put there itself, in container
/// order: the fillers made by the placement.
std::vector<Placed> fillersOf(const CJBSTransit& transit, int firstFiller)
{
    std::vector<Placed> fillers;
    const CJBSSealedObjects& objects = transit.GetSealedObjects();
    // The caller passes the number of objects it added itself as the first index. Objects without
    // a position are skipped.
    for (int i = firstFiller; i < objects.GetCount(); ++i) {
        if (objects.GetAt(i)->IsPlaced())
            fillers.push_back(placedOf(*objects.GetAt(i)));
    }
    return fillers;
}

std::vector<Placed> positionsOf(const std::vector<CJBSSealedModule*>& modules)
{
    std::vector<Placed> positions;
    for (const CJBSSealedModule* module : modules)
        positions.push_back(placedOf(*module));
    return positions;
}

/// Extra frames of the placement tests.
enum : long {
    /// Three 120 x 120 apertures side by side.
    FrameThreeAcross = 3,
    /// 2 x 2 apertures of 125 x 125: a packing area of 250 x 250.
    Frame250 = 4,
    /// Sections without width.
    FrameWithoutSections = 5,
};

class PackingPlanPlacement : public DesignFixture {
protected:
    /// `count` modules of catalogue module `moduleId`, each kept by one cable of `type`.
    std::vector<CJBSSealedModule*> addModules(
        CJBSTransit& transit, long moduleId, int count, CJBSCablesType* type = nullptr)
    {
        // The returned order is the order of adding, so expected positions can be listed module by
        // module.
        std::vector<CJBSSealedModule*> modules;
        for (int i = 0; i < count; ++i)
            modules.push_back(addModule(transit, moduleId, { 10.0 }, type));
        return modules;
    }
};

// The first section is completed before the second is started: the lower row from left to right,
// then the upper one. The second section is closed with spare modules, which is why the packing
// counts as filled.
TEST_F(PackingPlanPlacement, FourModulesFillTheFirstSectionRowByRow)
{
    CJBSTransit& transit = newTransit();
    const auto modules = addModules(transit, Module60x60, 4);
    CJBSPackingPlan plan(&transit, &m_db);

    ASSERT_TRUE(plan.AutoPlaceModules(/*sequential=*/true, /*solid=*/0, /*byType=*/false));

    EXPECT_EQ(positionsOf(modules),
        (std::vector<Placed> { { Module60x60, 0, 60 }, { Module60x60, 60, 60 },
            { Module60x60, 0, 120 }, { Module60x60, 60, 120 } }));
    EXPECT_EQ(transit.GetSealedObjects().CountUnplacedModules(), 0);
    EXPECT_TRUE(plan.IsPackingFilled());
}

// With solid 0 a gap takes spare modules of the group's own catalogue type, with solid 1 a single
// solid filler. A WOC module is not repeated as a spare; the plain module of the same size takes
// its place.
TEST_F(PackingPlanPlacement, GapsAreClosedWithSpareModulesBeforeSolidFillers)
{
    struct Case {
        const char* name;
        long moduleId;
        int count;
        int solid;
        std::vector<Placed> fillers;
    };
    // The modules fill the first of two sections; the fillers close the second.
    const Case cases[] = {
        { "spare modules of the group's type", Module60x60, 4, 0,
            { { Module60x60, 120, 60 }, { Module60x60, 180, 60 }, { Module60x60, 120, 120 },
                { Module60x60, 180, 120 } } },
        { "solid fillers only", Module60x60, 4, 1, { { Filler120x120, 120, 120 } } },
        { "never a WOC spare", ModuleWoc120x120, 1, 0, { { Module120x120, 120, 120 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJBSTransit& transit = newTransit();
        addModules(transit, c.moduleId, c.count);
        CJBSPackingPlan plan(&transit, &m_db);

        ASSERT_TRUE(plan.AutoPlaceModules(true, c.solid, false));

        EXPECT_EQ(fillersOf(transit, c.count), c.fillers);
        EXPECT_TRUE(plan.IsPackingFilled());
    }
}

// Six modules fill one and a half sections. Sequentially, four complete the first section and two
// start the second; in parallel, each of the three columns gets two in its bottom row. The solid
// fillers close the rest either way.
TEST_F(PackingPlanPlacement, ParallelPlacementFillsTheFirstRowOfEveryColumnFirst)
{
    struct Case {
        bool sequential;
        std::vector<Placed> modules;
    };
    const Case cases[] = {
        { true,
            { { Module60x60, 0, 60 }, { Module60x60, 60, 60 }, { Module60x60, 0, 120 },
                { Module60x60, 60, 120 }, { Module60x60, 120, 60 }, { Module60x60, 180, 60 } } },
        { false,
            { { Module60x60, 0, 60 }, { Module60x60, 60, 60 }, { Module60x60, 120, 60 },
                { Module60x60, 180, 60 }, { Module60x60, 240, 60 }, { Module60x60, 300, 60 } } },
    };
    addFrame(FrameThreeAcross, 120, 120, 3, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sequential ? "sequential" : "parallel");
        CJBSTransit& transit = newTransit(FrameThreeAcross);
        const auto modules = addModules(transit, Module60x60, 6);
        CJBSPackingPlan plan(&transit, &m_db);

        ASSERT_TRUE(plan.AutoPlaceModules(c.sequential, 1, false));

        EXPECT_EQ(positionsOf(modules), c.modules);
        EXPECT_TRUE(plan.IsPackingFilled());
    }
}

// Columns and rows end by different rules. The column at 240 starts within the 250 and is filled
// although it reaches 360, while a third row would end at 360, above 250, and is left out.
TEST_F(PackingPlanPlacement, OnlyRowsOfSectionsThatFitInFullAreFilled)
{
    // A packing area of 250 x 250 cut into sections of 120: three section columns, each
    // starting inside, and two rows; the third row would reach beyond the packing area. The
    // parallel placement ends each column there too, though no fill height ever equals 250.
    addFrame(Frame250, 125, 125, 2, 2);
    const std::vector<Placed> expected { { Filler120x120, 0, 120 }, { Filler120x120, 120, 120 },
        { Filler120x120, 240, 120 }, { Filler120x120, 0, 240 }, { Filler120x120, 120, 240 },
        { Filler120x120, 240, 240 } };
    for (bool sequential : { true, false }) {
        SCOPED_TRACE(sequential ? "sequential" : "parallel");
        CJBSTransit& transit = newTransit(Frame250);
        // Replaces the catalogue geometry of 2 x 125 with sections that do not divide the area
        // evenly.
        transit.GetSealedFrame().SetSize(250, 250);
        transit.GetSealedFrame().SetSectionSize(120, 120);
        CJBSPackingPlan plan(&transit, &m_db);

        ASSERT_TRUE(plan.AutoPlaceModules(sequential, 1, false));

        EXPECT_EQ(fillersOf(transit, 0), expected);
    }
}

// A module keeps the row when it has the wanted height and its width divides the wanted width; the
// wanted width then becomes the free width, so 120 turns into 80. Otherwise a filler that does
// both is preferred: for a wanted width of 80, 30 leaves a remainder of 20, while the 20 mm filler
// fits four times. Without such a filler the module is used after all, and the wanted size stays
// unchanged. An empty wanted size is set from the free width and the module's height, here 120 x
// 40.
TEST_F(PackingPlanPlacement, RowRule)
{
    struct Case {
        const char* name;
        int solid;
        long moduleId;
        double moduleWidth, moduleHeight;
        double wantedWidth, wantedHeight;
        double freeWidth, freeHeight;
        long expected; // 0: nothing chosen
        bool filler;
        double wantedWidthAfter, wantedHeightAfter;
    };
    // After a 40 x 60 module started a row of a 120-wide section the wanted size is 120 x 60.
    const Case cases[] = {
        { "no wanted size: the module sets it", 0, Module40x40, 40, 40, 0, 0, 120, 120, Module40x40,
            false, 120, 40 },
        { "same height, width divides", 0, Module40x60, 40, 60, 120, 60, 80, 60, Module40x60, false,
            80, 60 },
        { "30 divides 120", 0, Module30x60, 30, 60, 120, 60, 80, 60, Module30x60, false, 80, 60 },
        { "lower module gives way to a dividing filler", 1, Module40x40, 40, 40, 120, 60, 80, 60,
            Filler20x60, true, 120, 60 },
        { "lower module stays without a dividing filler", 0, Module40x40, 40, 40, 120, 60, 80, 60,
            Module40x40, false, 120, 60 },
        { "30 does not divide 80: filler", 1, Module30x60, 30, 60, 80, 60, 50, 60, Filler20x60,
            true, 80, 60 },
        { "30 does not divide 80: spare breaks it too", 0, Module30x60, 30, 60, 80, 60, 50, 60,
            Module30x60, false, 80, 60 },
        { "narrower than a millimetre divides nothing", 1, Module30x60, 0.5, 60, 120, 60, 80, 60,
            Filler20x60, true, 120, 60 },
        { "nothing fits", 1, Module40x40, 40, 40, 120, 60, 20, 20, 0, false, 120, 60 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJBSTransit& transit = newTransit();
        CJBSSealedModule* module = addModule(transit, c.moduleId, { 10.0 });
        module->SetExternalSize(c.moduleWidth, c.moduleHeight);
        CJBSPackingPlan plan(&transit, &m_db);
        // ChooseModule is called without AutoPlaceModules, so the test prepares the filler mode,
        // the groups and the largest size itself.
        plan.SetSolid(c.solid);
        ASSERT_TRUE(plan.CollectModuleGroups());
        plan.FindLargestModuleSize();
        double wantedWidth = c.wantedWidth;
        double wantedHeight = c.wantedHeight;

        CJBSSealedModule* chosen
            = plan.ChooseModule(0, 0, c.freeWidth, c.freeHeight, wantedWidth, wantedHeight);

        if (c.expected == 0) {
            EXPECT_EQ(chosen, nullptr);
        } else {
            ASSERT_NE(chosen, nullptr);
            EXPECT_EQ(chosen->GetComponentId().GetValue(), c.expected);
            // Compared by pointer, because a spare can have the same catalogue id as the module it
            // would replace.
            EXPECT_EQ(chosen != module, c.filler);
        }
        // Only a filler that keeps the row enters the transit.
        EXPECT_EQ(transit.GetSealedObjects().GetCount(), c.filler ? 2 : 1);
        EXPECT_EQ(wantedWidth, c.wantedWidthAfter);
        EXPECT_EQ(wantedHeight, c.wantedHeightAfter);
    }
}

// No modules are added, so just the solid fillers compete. A height of 100 takes two 60 x 100
// fillers side by side; a full section takes one of 120 x 120.
TEST_F(PackingPlanPlacement, FillerSizeForAFreeRectangle)
{
    struct Case {
        double height;
        std::vector<Placed> fillers;
    };
    // Nothing of the groups fits: a section-wide gap short of a full section is closed with
    // half-width fillers.
    const Case cases[] = {
        { 100, { { Filler60x100, 0, 100 }, { Filler60x100, 60, 100 } } },
        { 120, { { Filler120x120, 0, 120 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        CJBSTransit& transit = newTransit();
        CJBSPackingPlan plan(&transit, &m_db);
        plan.SetSolid(1);
        double top = 0;

        ASSERT_TRUE(plan.FillSection(0, 120, 0, c.height, top, /*recurse=*/false));

        EXPECT_EQ(fillersOf(transit, 0), c.fillers);
        // The out-parameter reports the height reached, which has to equal the full height of the
        // gap.
        EXPECT_EQ(top, c.height);
    }
}

// The free strip beside the corner object is filled before the rest of its section. With the
// lower-left corner taken, the first module goes to (60, 60) and the next two form the row above.
// With the upper-right one taken, the first goes to (0, 120) and the next two fill the row below.
// Three modules complete the section in both cases, so the fourth starts the second one at (120,
// 60).
TEST_F(PackingPlanPlacement, CornerObjectsAreFilledAroundFirst)
{
    struct Case {
        const char* name;
        int specialPos;
        int x, y;
        std::vector<Placed> modules;
    };
    const Case cases[] = {
        { "lower-left corner raises the floor", CJBSSealedObject::SpecialPosLowerLeft, 0, 60,
            { { Module60x60, 60, 60 }, { Module60x60, 0, 120 }, { Module60x60, 60, 120 },
                { Module60x60, 120, 60 } } },
        { "upper-right corner lowers the ceiling", CJBSSealedObject::SpecialPosUpperRight, 60, 120,
            { { Module60x60, 0, 120 }, { Module60x60, 0, 60 }, { Module60x60, 60, 60 },
                { Module60x60, 120, 60 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJBSTransit& transit = newTransit();
        CJBSSealedModule* corner = transit.NewSealedModule(CDatabaseId(Filler60x100), true);
        // Overrides the 60 x 100 catalogue size, so that the corner object takes exactly a quarter
        // of the section.
        corner->SetExternalSize(60, 60);
        corner->SetSpecialPos(c.specialPos);
        corner->SetPosition(c.x, c.y);
        const auto modules = addModules(transit, Module60x60, 4);
        CJBSPackingPlan plan(&transit, &m_db);

        ASSERT_TRUE(plan.AutoPlaceModules(true, 0, false));

        EXPECT_EQ(positionsOf(modules), c.modules);
        EXPECT_EQ(placedOf(*corner), (Placed { Filler60x100, c.x, c.y }));
        EXPECT_TRUE(plan.IsPackingFilled());
    }
}

// The unit is 20 mm high with its top at 120, so 120 x 100 remains below it and takes two 60 x 100
// fillers. The second section has no unit and takes a full-size filler.
TEST_F(PackingPlanPlacement, CompressionUnitCapsItsSection)
{
    CJBSTransit& transit = newTransit();
    transit.AddCompressionUnit(
        CDatabaseId(ComprUnitId), 120, 20, 0, 120, 0.5, QStringLiteral("cu"), 0);
    CJBSPackingPlan plan(&transit, &m_db);

    ASSERT_TRUE(plan.AutoPlaceModules(true, 1, false));

    // Index 0 is the compression unit itself, hence the start at 1.
    EXPECT_EQ(fillersOf(transit, 1),
        (std::vector<Placed> {
            { Filler60x100, 0, 100 }, { Filler60x100, 60, 100 }, { Filler120x120, 120, 120 } }));
}

// Both modules have the same size, and the place at (60, 60) beside the first one would be free.
// The incompatible cable type alone sends the second module to the section at x = 120.
TEST_F(PackingPlanPlacement, ModuleOfAnIncompatibleCableTypeGoesToAnotherSection)
{
    CJBSCablesType* power = newCablesType(1);
    power->SetId(CDatabaseId(1));
    CJBSCablesType* signal = newCablesType(1);
    signal->SetId(CDatabaseId(2));
    CJBSTransit& transit = newTransit();
    CJBSSealedModule* first = addModules(transit, Module60x60, 1, power).front();
    CJBSSealedModule* second = addModules(transit, Module60x60, 1, signal).front();
    CJBSPackingPlan plan(&transit, &m_db);

    ASSERT_TRUE(plan.AutoPlaceModules(true, 1, false));

    EXPECT_EQ(placedOf(*first), (Placed { Module60x60, 0, 60 }));
    EXPECT_EQ(placedOf(*second), (Placed { Module60x60, 120, 60 }));

    // Compatible types share a section.
    signal->AddCompatible(power);
    power->AddCompatible(signal);
    // Unplacing keeps the modules alive, so the pointers above stay valid and the same plan can
    // run again.
    transit.RemoveAllSealedObjects(/*unplaceOnly=*/true);
    ASSERT_TRUE(plan.AutoPlaceModules(true, 1, false));
    EXPECT_EQ(placedOf(*second), (Placed { Module60x60, 60, 60 }));
}

TEST_F(PackingPlanPlacement, FailsWithoutSizesOrWhenAGapCannotBeFilled)
{
    // The one-aperture frame has only a 120 x 120 solid filler: nothing closes the gap
    // beside a 60 x 60 module, and the run stops with the module left in place.
    CJBSTransit& narrow = newTransit(FrameOneAperture);
    CJBSSealedModule* module = addModules(narrow, Module60x60, 1).front();
    CJBSPackingPlan plan(&narrow, &m_db);
    // A gap that cannot be closed makes the run fail, but nothing is rolled back: the module keeps
    // the position it was given.
    EXPECT_FALSE(plan.AutoPlaceModules(true, 1, false));
    EXPECT_EQ(placedOf(*module), (Placed { Module60x60, 0, 60 }));

    addFrame(FrameWithoutSections, 0, 120, 2, 1);
    for (bool sequential : { true, false }) {
        SCOPED_TRACE(sequential ? "sequential" : "parallel");
        CJBSPackingPlan withoutTransit(&m_db);
        EXPECT_FALSE(withoutTransit.AutoPlaceModules(sequential, 1, false));

        CJBSTransit& unknown = newTransit();
        // Without a valid class id the run has to fail before it places anything, so the module
        // must still be unplaced.
        unknown.GetSealedFrame().SetClassId(CDatabaseId());
        CJBSSealedModule* unplaced = addModules(unknown, Module60x60, 1).front();
        CJBSPackingPlan unknownPlan(&unknown, &m_db);
        EXPECT_FALSE(unknownPlan.AutoPlaceModules(sequential, 1, false));
        EXPECT_FALSE(unplaced->IsPlaced());

        // Sections of width 0 must make both placement modes fail.
        CJBSTransit& flat = newTransit(FrameWithoutSections);
        CJBSPackingPlan flatPlan(&flat, &m_db);
        EXPECT_FALSE(flatPlan.AutoPlaceModules(sequential, 1, false));
    }
}

// A module without a place is no failure, unlike a gap that stays open. The 130 x 130 module
// exceeds the 120 mm section and comes first in size order, yet it does not hold up the smaller
// one, which still starts at (0, 60).
TEST_F(PackingPlanPlacement, ModulesThatFitNowhereStayUnplaced)
{
    for (bool sequential : { true, false }) {
        SCOPED_TRACE(sequential ? "sequential" : "parallel");
        CJBSTransit& transit = newTransit();
        CJBSSealedModule* large = addModules(transit, Module120x120, 1).front();
        large->SetExternalSize(130, 130);
        const auto fitting = addModules(transit, Module60x60, 1);
        CJBSPackingPlan plan(&transit, &m_db);

        EXPECT_TRUE(plan.AutoPlaceModules(sequential, 1, false));

        EXPECT_FALSE(large->IsPlaced());
        EXPECT_EQ(positionsOf(fitting), (std::vector<Placed> { { Module60x60, 0, 60 } }));
        EXPECT_EQ(transit.GetSealedObjects().CountUnplacedModules(), 1);
    }
}

} // namespace
