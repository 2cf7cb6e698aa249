/*
 * Checks how a plan chooses and builds a module to close a gap of given width and height.
 * CreateFillerModule brings the parts together: unless the plan is set to solid, it tries the type
 * of a module group in the transit, then the spare set, then the solid fillers; a solid plan uses
 * the fillers alone. The group step and the cap on the size rest on state collected from the
 * transit beforehand, so modules have to be added before the plan collects. The tests take the
 * searches one by one first and then the whole path.
 */
#include "design/CJBSPackingPlan.h"

#include "DesignFixture.h"
#include "catalogue/CSealingModules.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

#include <gtest/gtest.h>

#include <memory>

using namespace DesignCatalogue;

namespace {

class PackingPlanFillers : public DesignFixture {
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        m_transit = &newTransit();
    }

    /// A plan whose groups and largest module size are collected from the transit.
    std::unique_ptr<CJBSPackingPlan> collectedPlan(int solid = 0)
    {
        auto plan = std::make_unique<CJBSPackingPlan>(m_transit, &m_db);
        plan->SetSolid(solid);
        EXPECT_TRUE(plan->CollectModuleGroups());
        // The largest size is taken from the groups collected just above; without groups it comes
        // out as 0 x 0, so the two calls cannot be swapped.
        plan->FindLargestModuleSize();
        return plan;
    }

    CJBSTransit* m_transit = nullptr;
};

// Turns an invalid id into 0, so that the case tables can write 0 for nothing found and GetValue
// is not asked of an invalid id.
long idValue(const CDatabaseId& id)
{
    return id.IsValid() ? id.GetValue() : 0;
}

TEST_F(PackingPlanFillers, FillerSearchOrder)
{
    struct Case {
        const char* name;
        bool solid;
        double width, height;
        long expected;
        bool rotated;
    };
    // Without groups nothing caps the size. Of several matching rows the largest is taken.
    const Case cases[] = {
        { "spare exact", false, 40, 60, Module40x60, false },
        { "spare turned", false, 60, 40, Module40x60, true },
        { "spare narrower", false, 50, 60, Module40x60, false },
        { "spare smaller", false, 100, 50, Module40x40, false },
        { "spare none", false, 20, 20, 0, false },
        { "solid exact", true, 20, 60, Filler20x60, false },
        { "solid never turned", true, 60, 20, Filler20x10, false },
        { "solid narrower, corner filler left out", true, 60, 60, Filler20x60, false },
        { "solid smaller", true, 50, 50, Filler20x10, false },
        { "solid largest that fits", true, 200, 200, Filler120x120, false },
        { "solid none", true, 5, 5, 0, false },
    };
    CJBSPackingPlan plan(m_transit, &m_db);
    // A gap of 50 x 60 takes the 40 x 60 row at full height, while 100 x 50 is too low for it and
    // falls to 40 x 40. The solid gap of 60 x 20 would suit Filler20x60 on its side, but fillers
    // are not turned, so Filler20x10 is the answer.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CSealingModules set(&m_db);
        // The search sees only the rows of the set it is handed, so the set opened here has to
        // agree with the solid flag passed below.
        ASSERT_TRUE(
            c.solid ? plan.OpenFillerModules(set, /*noSpecial=*/true) : plan.OpenSpareModules(set));
        // Starts as the opposite of the expected value, so the check fails unless the search
        // writes the flag, even when it finds nothing.
        bool rotated = !c.rotated;
        EXPECT_EQ(
            idValue(plan.FindFillerModuleId(c.width, c.height, set, c.solid, rotated)), c.expected);
        EXPECT_EQ(rotated, c.rotated);
    }
}

TEST_F(PackingPlanFillers, RowsOfOneSizeAreTakenInIdOrder)
{
    // Rows of equal size come in id order, whatever order they were written in, so the
    // search always ends on the same one.
    run({ moduleRow(109, QStringLiteral("M40b"), 38, 1, 0, 100, 2, 40, 60),
        moduleRow(100, QStringLiteral("M40a"), 38, 1, 0, 100, 2, 40, 60) });
    CJBSPackingPlan plan(m_transit, &m_db);
    CSealingModules set(&m_db);
    ASSERT_TRUE(plan.OpenSpareModules(set));
    bool rotated = false;
    // Among equal rows the last one read wins: 109 comes after 100 in id order, although it was
    // written first.
    EXPECT_EQ(idValue(plan.FindFillerModuleId(40, 60, set, false, rotated)), 109);
    // The turned search settles a tie in the same way.
    EXPECT_EQ(idValue(plan.FindFillerModuleId(60, 40, set, false, rotated)), 109);
    EXPECT_TRUE(rotated);
}

TEST_F(PackingPlanFillers, SpareSetLeavesOutWocModulesUnlessAsked)
{
    CJBSPackingPlan plan(m_transit, &m_db);
    CSealingModules spares(&m_db);
    ASSERT_TRUE(plan.OpenSpareModules(spares));
    EXPECT_FALSE(spares.FindBySealingModuleId(CDatabaseId(ModuleWoc120x120)));
    EXPECT_FALSE(spares.FindBySealingModuleId(CDatabaseId(Filler20x60)));
    CSealingModules all(&m_db);
    // This wider set of the class does hold the WOC module, so its absence above comes from the
    // spare filter and not from the catalogue.
    ASSERT_TRUE(plan.OpenModulesForClass(all));
    EXPECT_TRUE(all.FindBySealingModuleId(CDatabaseId(ModuleWoc120x120)));
    CSealingModules fillers(&m_db);
    ASSERT_TRUE(plan.OpenFillerModules(fillers, /*noSpecial=*/false));
    EXPECT_TRUE(fillers.FindBySealingModuleId(CDatabaseId(CornerFiller60x60)));

    m_transit->GetSealedFrame().Reset();
    // Both sets are selected through the sealed frame, so after its reset neither opens, not even
    // the spare set that was open before.
    EXPECT_FALSE(plan.OpenSpareModules(spares));
    EXPECT_FALSE(plan.OpenFillerModules(fillers, true));
}

TEST_F(PackingPlanFillers, SpareTypeComesFromAGroupThatLeavesNoNarrowStrip)
{
    struct Case {
        double width, height;
        bool exactHeight;
        long expected;
    };
    // One group of 60 x 60 modules and one of 120 x 40.
    const Case cases[] = {
        { 120, 120, false, Module60x60 },
        { 60, 60, false, Module60x60 },
        { 80, 60, false, Module60x60 },
        { 79.99, 60, false, 0 },
        { 70, 60, false, 0 },
        { 50, 60, false, 0 },
        { 120, 60, true, Module60x60 },
        { 120, 60.5, true, 0 },
        { 120, 61, false, Module40x40 },
    };
    addModule(*m_transit, Module60x60, { 10.0 });
    // Only the module's own size changes. The group is formed with 120 x 40, while the id the
    // search returns is still Module40x40.
    addModule(*m_transit, Module40x40, { 10.0 })->SetExternalSize(120, 40);
    auto plan = collectedPlan();
    // What a group's module leaves over must be 0 or at least 20. In width, 80 - 60 = 20 passes,
    // while 79.99 leaves 19.99 and is refused. The same holds for height: at 61 the 60 x 60 group
    // would leave 1, so the group 40 high, which leaves 21, is taken. With exact height even 60.5
    // against 60 is refused.
    for (const Case& c : cases) {
        SCOPED_TRACE(
            testing::Message() << c.width << " x " << c.height << (c.exactHeight ? " exact" : ""));
        EXPECT_EQ(idValue(plan->FindSpareModuleType(c.width, c.height, c.exactHeight)), c.expected);
    }
}

TEST_F(PackingPlanFillers, ExactHeightRefusesALowerGroup)
{
    addModule(*m_transit, Module40x40, { 10.0 })->SetExternalSize(120, 40);
    auto plan = collectedPlan();
    // The remaining height is 60 - 40 = 20, just enough to be accepted; exact height below allows
    // no remainder at all.
    EXPECT_EQ(idValue(plan->FindSpareModuleType(120, 60, /*exactHeight=*/false)), Module40x40);
    EXPECT_FALSE(plan->FindSpareModuleType(120, 60, /*exactHeight=*/true).IsValid());
}

TEST_F(PackingPlanFillers, CreateFillerModule)
{
    struct Case {
        const char* name;
        int solid;
        bool wocGroup;
        double width, height;
        long expected;
        double moduleWidth, moduleHeight;
    };
    // The transit has a group of 60 x 60 modules, and in some cases one of WOC 120 x 120.
    const Case cases[] = {
        { "spare of the group's type", 0, false, 120, 120, Module60x60, 60, 60 },
        { "spare capped at the largest module", 0, false, 70, 60, Module60x60, 60, 60 },
        { "spare exact from the set", 0, false, 40, 60, Module40x60, 40, 60 },
        { "WOC type never chosen", 0, true, 120, 120, Module120x120, 120, 120 },
        { "solid only fillers", 1, false, 60, 60, Filler20x60, 20, 60 },
        { "solid largest fitting", 1, false, 150, 150, Filler120x120, 120, 120 },
        { "spare then solid", 0, false, 20, 20, Filler20x10, 20, 10 },
        { "nothing fits", 1, false, 5, 5, 0, 0, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh transit for each case, so that fillers made in earlier cases do not join the
        // groups or the largest size.
        CJBSTransit& transit = newTransit();
        m_transit = &transit;
        addModule(transit, Module60x60, { 10.0 });
        if (c.wocGroup)
            addModule(transit, ModuleWoc120x120, { 10.0 });
        // Collected only after the modules are in, since collectedPlan() reads the transit as it
        // stands and m_transit already points to the new one.
        auto plan = collectedPlan(c.solid);
        const int before = transit.GetSealedObjects().GetCount();

        // For 70 x 60 the group's type is refused because 10 would be left over; the size is then
        // capped to 60 x 60 and the spare set has an exact row. For 20 x 20 no spare fits, so the
        // solid fillers are tried and give 20 x 10. The WOC case differs from the first only by
        // its extra group, and yields the ordinary module of 120 x 120.
        CJBSSealedModule* module
            = plan->CreateFillerModule(c.width, c.height, /*exactHeight=*/false, /*add=*/true);

        if (c.expected == 0) {
            EXPECT_EQ(module, nullptr);
            // A failed search leaves nothing behind in the transit.
            EXPECT_EQ(transit.GetSealedObjects().GetCount(), before);
            continue;
        }
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(transit.GetSealedObjects().GetCount(), before + 1);
        EXPECT_EQ(module->GetComponentId().GetValue(), c.expected);
        // The new module is appended without a position; placing it is a separate step.
        EXPECT_FALSE(module->IsPlaced());
        double width = 0;
        double height = 0;
        module->GetExternalSize(width, height);
        EXPECT_EQ(width, c.moduleWidth);
        EXPECT_EQ(height, c.moduleHeight);
        EXPECT_EQ(module->GetImage(), QStringLiteral("solid.jpg"));
    }
}

TEST_F(PackingPlanFillers, TurnedSpareModuleIsRotatedOnce)
{
    CJBSPackingPlan plan(m_transit, &m_db);
    // With add off the module does not enter the transit and belongs to the caller, hence the
    // unique_ptr.
    std::unique_ptr<CJBSSealedModule> module(plan.CreateFillerModule(60, 40, false, /*add=*/false));
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(m_transit->GetSealedObjects().GetCount(), 0); // the caller owns it
    EXPECT_EQ(module->GetComponentId().GetValue(), Module40x60);
    EXPECT_EQ(module->GetRotation(), CJBSSealedModule::RotationQuarter);
    double width = 0;
    double height = 0;
    module->GetExternalSize(width, height);
    // The catalogue size 40 x 60 reads as 60 x 40 after one quarter turn; swapping it a second
    // time would give 40 x 60 again and miss the gap.
    EXPECT_EQ(width, 60);
    EXPECT_EQ(height, 40);
    EXPECT_EQ(module->GetCablesPlacesNum(), 2);
}

TEST_F(PackingPlanFillers, RowsAreReadOncePerCatalogueRunAndAnewOutsideOne)
{
    CJBSPackingPlan plan(m_transit, &m_db);
    // Compares the values that stem from the catalogue row and the turn. Exact equality of the
    // sizes is fine, as both modules are made from the same row.
    auto same = [](const CJBSSealedModule& a, const CJBSSealedModule& b) {
        double widthA = 0, heightA = 0, widthB = 0, heightB = 0;
        a.GetExternalSize(widthA, heightA);
        b.GetExternalSize(widthB, heightB);
        EXPECT_EQ(a.GetComponentId(), b.GetComponentId());
        EXPECT_EQ(a.GetRotation(), b.GetRotation());
        EXPECT_EQ(widthA, widthB);
        EXPECT_EQ(heightA, heightB);
        EXPECT_EQ(a.GetRect(), b.GetRect());
        EXPECT_EQ(a.GetName(), b.GetName());
        EXPECT_EQ(a.GetWeight(), b.GetWeight());
        EXPECT_EQ(a.GetCablesPlacesNum(), b.GetCablesPlacesNum());
    };
    {
        // While this object lives, the plan may reuse rows it has read. The inner block ends its
        // life before the catalogue is changed below.
        const CJBSPackingPlan::CatalogueRun run(plan);
        // The same gap twice: the second module is made from what the first search found,
        // turned as the first one was.
        CJBSSealedModule* first = plan.CreateFillerModule(60, 40, false, true);
        CJBSSealedModule* second = plan.CreateFillerModule(60, 40, false, true);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // What is reused is the search result, not the module: each call makes an object of its
        // own.
        EXPECT_NE(first, second);
        EXPECT_EQ(second->GetRotation(), CJBSSealedModule::RotationQuarter);
        same(*first, *second);
    }
    // Changes the very row the run had read, so a plan still holding on to it would show the old
    // weight and name.
    run({ QStringLiteral("update SealingModules set MaxWeight = 7.25, ModuleName = 'Н-40' where SealingModuleId = %1")
              .arg(Module40x60) });
    CJBSSealedModule* changed = plan.CreateFillerModule(60, 40, false, true);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->GetWeight(), 7.25);
    EXPECT_TRUE(changed->GetName().startsWith(QStringLiteral("Н-40")));
}

TEST_F(PackingPlanFillers, ExFilterTakesTheExPicture)
{
    // The filter belongs to the transit's configuration, not to the plan, and is set before the
    // module is made.
    m_transit->GetUIConfig().GetProductsFilter().SetEx(true);
    CJBSPackingPlan plan(m_transit, &m_db);
    CJBSSealedModule* module = plan.CreateFillerModule(60, 60, false, true);
    ASSERT_NE(module, nullptr);
    EXPECT_EQ(module->GetImage(), QStringLiteral("ex.jpg"));
    EXPECT_TRUE(module->GetName().endsWith(QStringLiteral(" Ex")));
}

TEST_F(PackingPlanFillers, ModulesWithoutAreaAreNeverMade)
{
    // Catalogue rows of zero size would fit every gap and close none.
    run({ moduleRow(107, QStringLiteral("Z0"), 38, 1, 0, 100, 1, 0, 0),
        moduleRow(206, QStringLiteral("Z1"), 20, 1, 0, 0, 0, 0, 0),
        "insert into FramesSealingModules(SealingModuleId, FrameId, SpecialPos) values (206, 1, "
        "0)" });
    CJBSSealedModule* empty = addModule(*m_transit, 107, { 10.0 }); // a group of zero size
    auto plan = collectedPlan();
    // The zero-size group would pass the rule on strips, since 20 - 0 leaves 20 both ways; only
    // its missing area rules it out.
    EXPECT_FALSE(plan->FindSpareModuleType(20, 20, false).IsValid());

    CJBSSealedModule* module = plan->CreateFillerModule(20, 20, false, true);
    ASSERT_NE(module, nullptr);
    // The zero-size spare row is passed over as well, so the search goes on to the solid fillers.
    EXPECT_EQ(module->GetComponentId().GetValue(), Filler20x10);

    plan->SetSolid(1);
    // No real filler fits 5 x 5, so only the zero-size row 206 could be chosen here, and it must
    // not be.
    EXPECT_EQ(plan->CreateFillerModule(5, 5, false, true), nullptr);
    // These are the zero-size module added first and the one filler made above; the failed call
    // added nothing.
    EXPECT_EQ(m_transit->GetSealedObjects().GetCount(), 2);
    EXPECT_EQ(m_transit->GetSealedObjects().GetAt(0), empty);
}

TEST_F(PackingPlanFillers, NoFillerWithoutTransitOrClass)
{
    CJBSPackingPlan withoutTransit(&m_db);
    EXPECT_EQ(withoutTransit.CreateFillerModule(60, 60, false, true), nullptr);
    EXPECT_FALSE(withoutTransit.FindSpareModuleType(60, 60, false).IsValid());

    // Without a class there is no spare set, and the solid attempt is not made.
    m_transit->GetSealedFrame().SetClassId(CDatabaseId());
    CJBSPackingPlan plan(m_transit, &m_db);
    // The missing spare set ends the attempt with null. This differs from a spare set without a
    // fitting row, after which the solid fillers are tried.
    EXPECT_EQ(plan.CreateFillerModule(60, 60, false, true), nullptr);
    // A solid plan goes straight to the fillers, which hang on the frame and not on its class, so
    // it still finds one.
    plan.SetSolid(1);
    CJBSSealedModule* solid = plan.CreateFillerModule(60, 60, false, true);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(solid->GetComponentId().GetValue(), Filler20x60);
}

} // namespace
