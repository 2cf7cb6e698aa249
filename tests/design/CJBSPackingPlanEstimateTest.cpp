#include "design/CJBSPackingPlan.h"

#include "DesignFixture.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace DesignCatalogue;

namespace {

/// What an estimate must leave as it was: one entry per sealed object.
struct ObjectState {
    const CJBSSealedObject* object;
    int kind, specialPos;
    double x, y, width, height;
    int cables;

    bool operator==(const ObjectState&) const = default;
};

std::vector<ObjectState> stateOf(const CJBSTransit& transit)
{
    std::vector<ObjectState> state;
    const CJBSSealedObjects& objects = transit.GetSealedObjects();
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CJBSSealedObject* object = objects.GetAt(i);
        ObjectState entry { object, object->GetKind(), object->GetSpecialPos(), 0, 0, 0, 0, 0 };
        object->GetPosition(entry.x, entry.y);
        object->GetExternalSize(entry.width, entry.height);
        if (const auto* module = dynamic_cast<const CJBSSealedModule*>(object))
            entry.cables = module->GetCables().GetCount();
        state.push_back(entry);
    }
    return state;
}

class PackingPlanEstimate : public DesignFixture {
protected:
    /// The corner filler loses its cut-out: the trial's corner modules then simply cover the
    /// lower half of the first section of the two-aperture frame.
    void SetUp() override
    {
        DesignFixture::SetUp();
        run({ QStringLiteral("update SealingModules set ExcludeRegionId = 1 where "
                             "SealingModuleId = %1")
                  .arg(CornerFiller60x60) });
    }

    /// `count` modules of catalogue module `moduleId`, each kept by a cable; a `size` other
    /// than 0 overrides the catalogue's square size.
    void addKept(CJBSTransit& transit, long moduleId, int count, double size = 0)
    {
        for (int i = 0; i < count; ++i) {
            CJBSSealedModule* module = addModule(transit, moduleId, { 10.0 });
            if (size > 0)
                module->SetExternalSize(size, size);
        }
    }

    int kept(const CJBSTransit& transit, bool placed)
    {
        int count = 0;
        const CJBSSealedObjects& objects = transit.GetSealedObjects();
        for (int i = 0; i < objects.GetCount(); ++i) {
            const CJBSSealedObject* object = objects.GetAt(i);
            if (object->GetKind() == CJBSSealedObject::KindModule && object->IsKept()
                && object->IsPlaced() == placed)
                ++count;
        }
        return count;
    }
};

TEST_F(PackingPlanEstimate, SectionsTheModulesFill)
{
    struct Case {
        const char* name;
        long frame;
        int modules60, modules40, modules130;
        int sections;
    };
    // The one-aperture frame has sections of 120 x 120 and neither corner modules nor a
    // compression unit. In the other frame the trial puts its corner modules into the lower
    // half of the first section, and a unit 20 high on top of every section.
    const Case cases[] = {
        { "no modules", FrameOneAperture, 0, 0, 0, 1 },
        { "one section full", FrameOneAperture, 4, 0, 0, 1 },
        { "one more module", FrameOneAperture, 5, 0, 0, 2 },
        { "larger than a section", FrameOneAperture, 0, 0, 1, 1000 },
        { "larger one left over", FrameOneAperture, 4, 0, 1, 1000 },
        { "40 mm left beside the corners", FrameTwoApertures, 0, 9, 0, 2 },
        { "too high beside the corners", FrameTwoApertures, 4, 0, 0, 1000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJBSTransit& transit = newTransit(c.frame);
        addKept(transit, Module60x60, c.modules60);
        addKept(transit, Module40x40, c.modules40);
        addKept(transit, Module120x120, c.modules130, 130);
        CJBSPackingPlan plan(&transit, &m_db);
        EXPECT_EQ(plan.EstimateSectionsNeeded(), c.sections);
    }
}

TEST_F(PackingPlanEstimate, ABoundStopsTheTrialOnceThatManySectionsAreFilled)
{
    // Nine 60 x 60 modules fill three sections of the one-aperture frame, four to a section;
    // a 130 x 130 module goes into none.
    struct Case {
        int modules60, modules130;
        int mostSections;
        int sections;
    };
    const Case cases[] = {
        { 9, 0, 1, 2 },
        { 9, 0, 2, 3 },
        { 9, 0, 3, 3 },
        { 9, 0, 7, 3 },
        { 0, 1, 1, 1000 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.modules60 << " + " << c.modules130 << " within " << c.mostSections);
        CJBSTransit& transit = newTransit(FrameOneAperture);
        addKept(transit, Module60x60, c.modules60);
        addKept(transit, Module120x120, c.modules130, 130);
        CJBSPackingPlan plan(&transit, &m_db);
        EXPECT_EQ(plan.EstimateSectionsNeeded(c.mostSections), c.sections);
    }
}

TEST_F(PackingPlanEstimate, TheTrialCannotStart)
{
    CJBSPackingPlan withoutTransit(&m_db);
    EXPECT_EQ(withoutTransit.EstimateSectionsNeeded(), 0);

    CJBSTransit& withoutFrame = newTransit();
    addKept(withoutFrame, Module60x60, 1);
    withoutFrame.GetSealedFrame().Reset();
    CJBSPackingPlan plan(&withoutFrame, &m_db);
    EXPECT_EQ(plan.EstimateSectionsNeeded(), 0);
}

TEST_F(PackingPlanEstimate, TheTransitIsLeftUnchanged)
{
    CJBSTransit& transit = newTransit();
    // In the trial three 40 x 40 modules go beside the corner modules, the rest into the
    // second section.
    addKept(transit, Module60x60, 2);
    addKept(transit, Module40x40, 5);
    CJBSSealedModule* placed = addModule(transit, Module40x40, { 8.0, 9.0 });
    placed->SetPosition(120, 40);
    CJBSPackingPlan placing(&transit, &m_db);
    placing.PlaceCompressionUnits();
    const std::vector<ObjectState> before = stateOf(transit);
    const int cables = transit.GetCablesPipes().GetCount();
    const CDatabaseId frameId = transit.GetSealedFrame().GetFrameId();
    const CDatabaseId draftId = transit.GetSealedFrame().GetDraftInfoId();

    CJBSPackingPlan plan(&transit, &m_db);
    ASSERT_TRUE(plan.CollectModuleGroups());
    EXPECT_EQ(plan.EstimateSectionsNeeded(), 2);
    EXPECT_EQ(plan.GetTransit(), &transit);
    EXPECT_EQ(stateOf(transit), before);
    EXPECT_EQ(transit.GetCablesPipes().GetCount(), cables);
    EXPECT_EQ(transit.GetSealedFrame().GetFrameId(), frameId);
    EXPECT_EQ(transit.GetSealedFrame().GetDraftInfoId(), draftId);

    // No group is left over the trial's modules, which are gone: a search of the groups
    // finds nothing until they are collected again.
    EXPECT_TRUE(plan.GetGroupsBySize().IsEmpty());
    EXPECT_TRUE(plan.GetGroupsByType().IsEmpty());
    plan.FindLargestModuleSize();
    double width = -1;
    double height = -1;
    plan.GetLargestModuleSize(width, height);
    EXPECT_EQ(width, 0.0);
    EXPECT_EQ(height, 0.0);
    ASSERT_TRUE(plan.CollectModuleGroups());
    EXPECT_EQ(plan.GetGroupsBySize().GetCount(), 2);
}

TEST_F(PackingPlanEstimate, EachEstimateReadsTheCatalogueAsItIsThen)
{
    // Five 60 x 60 modules need two sections of 120 x 120 but only one of 180 x 120: a plan
    // keeps nothing it read from the catalogue from one estimate to the next.
    CJBSTransit& transit = newTransit(FrameOneAperture);
    addKept(transit, Module60x60, 5);
    CJBSPackingPlan plan(&transit, &m_db);
    EXPECT_EQ(plan.EstimateSectionsNeeded(), 2);
    run({ QStringLiteral("update Frames set PackingX = 180 where FrameId = %1")
              .arg(FrameOneAperture) });
    EXPECT_EQ(plan.EstimateSectionsNeeded(), 1);
}

TEST_F(PackingPlanEstimate, EveryTrialLaysItsModulesOutFromACleanFence)
{
    // Power and signal cables do not go together: in a trial a module of one keeps to the
    // right of the modules of the other laid before it. Alone, three power modules fill the
    // first section and the signal module goes into the second. Signal modules laid by an
    // earlier trial of the same plan, over three sections of another frame, must not keep
    // the power modules out of both.
    CJBSCablesType* power = newCablesType(2);
    power->SetId(CDatabaseId(1));
    CJBSCablesType* signal = newCablesType(1);
    signal->SetId(CDatabaseId(2));
    CJBSTransit& transit = newTransit(FrameOneAperture);
    for (CJBSCablesType* type : { power, power, power, signal })
        addModule(transit, Module60x60, { 12.5 }, type);
    const long frameThreeAcross = 3;
    addFrame(frameThreeAcross, 120, 120, 3, 1);
    CJBSTransit& earlier = newTransit(frameThreeAcross);
    for (int i = 0; i < 10; ++i)
        addModule(earlier, Module60x60, { 20.0 }, signal);
    EXPECT_EQ(CJBSPackingPlan(&transit, &m_db).EstimateSectionsNeeded(), 2);

    struct Case {
        const char* name;
        std::function<void(CJBSPackingPlan&)> trial;
    };
    const Case cases[] = {
        { "an estimate", [](CJBSPackingPlan& plan) { plan.EstimateSectionsNeeded(); } },
        { "a placement trial",
          [](CJBSPackingPlan& plan) { plan.PlacesEveryModule(/*sequential=*/true, /*solid=*/0); } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJBSPackingPlan plan(&earlier, &m_db);
        c.trial(plan);
        plan.SetTransit(&transit);
        EXPECT_EQ(plan.EstimateSectionsNeeded(), 2);
    }
}

TEST_F(PackingPlanEstimate, ACompressionUnitCapsTheSectionsFill)
{
    // Without units three rows of 40 x 40 modules fill a section 120 high; under a unit 20
    // high only two fit, so 12 of the 18 modules find a place in the two sections.
    CJBSTransit& transit = newTransit();
    addKept(transit, Module40x40, 18);
    CJBSPackingPlan plan(&transit, &m_db);
    plan.PlaceCompressionUnits();
    EXPECT_TRUE(plan.AutoPlaceModules(/*sequential=*/true, /*solid=*/0, /*byType=*/false));
    EXPECT_EQ(kept(transit, /*placed=*/true), 12);
    EXPECT_EQ(kept(transit, /*placed=*/false), 6);
    const CJBSSealedObjects& objects = transit.GetSealedObjects();
    for (int i = 0; i < objects.GetCount(); ++i) {
        const CJBSSealedObject* object = objects.GetAt(i);
        if (object->GetKind() == CJBSSealedObject::KindModule && object->IsPlaced()) {
            EXPECT_LE(object->GetBoundingRect().top, 100) << i;
        }
    }
}

} // namespace
