/*
 * Checks how modules are sorted into groups, the step that decides in which order a placement
 * takes them. Modules are added to a fixture transit, then grouped either one by one with
 * AddModuleToGroups or all together by collecting, and the resulting keys and counts are compared
 * in order. The comparator of a collection settles both which modules are equivalent and how the
 * groups are ordered. Groups refer to modules that belong to the transit, so one module can sit in
 * several collections at once.
 */
#include "design/CJBSPackingPlan.h"

#include "DesignFixture.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

#include <gtest/gtest.h>

#include <vector>

using namespace DesignCatalogue;

namespace {

struct GroupKey {
    double width;
    double height;
    // Holds the id of the catalogue module, not of a cable type; 0 stands for an invalid id.
    long typeId;
};

// A template because the comparator is part of the collection's type. GetKey also returns a
// diameter, which is dropped here as the key comparisons do not use it.
template <class Less>
std::vector<GroupKey> keysOf(const CJBSSealedModulesGroupsCollection<Less>& collection)
{
    std::vector<GroupKey> keys;
    for (int i = 0; i < collection.GetCount(); ++i) {
        GroupKey key {};
        CDatabaseId typeId;
        double diameter = 0.0;
        collection.GetAt(i)->GetKey(key.width, key.height, typeId, diameter);
        key.typeId = typeId.IsValid() ? typeId.GetValue() : 0;
        keys.push_back(key);
    }
    return keys;
}

void expectKeys(const std::vector<GroupKey>& actual, const std::vector<GroupKey>& expected)
{
    // Comes first because the loop indexes both lists by the expected size. A failed ASSERT leaves
    // this helper, not the calling test.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_DOUBLE_EQ(actual[i].width, expected[i].width);
        EXPECT_DOUBLE_EQ(actual[i].height, expected[i].height);
        EXPECT_EQ(actual[i].typeId, expected[i].typeId);
    }
}

class PackingPlanGroups : public DesignFixture {
protected:
    /// A module of `transit` with the given outer size, kept by one cable.
    CJBSSealedModule* sizedModule(CJBSTransit& transit, long moduleId, double width, double height,
        CJBSCablesType* type = nullptr)
    {
        // The cable makes the module eligible for CollectModuleGroups, which skips modules that
        // neither carry a cable nor are selected.
        CJBSSealedModule* module = addModule(transit, moduleId, { 10.0 }, type);
        module->SetExternalSize(width, height);
        return module;
    }
};

// 120.0005 and 60.0009 are cut to 120.00 and 60.00 and match the first module, while 60.02 keeps
// its second decimal and starts a group of its own. Both outcomes return true.
TEST_F(PackingPlanGroups, SizesWithinTheToleranceShareAGroup)
{
    struct Case {
        double width;
        double height;
        bool shared;
    };
    // Against a first module of 120 x 60. The group key cuts sizes to two decimals before the
    // 0.001 mm tolerance applies.
    const Case cases[] = {
        { 120.0005, 60.0004, true },
        { 120.0, 60.0009, true },
        { 120.0, 60.02, false },
        { 120.02, 60.0, false },
        { 119.99, 60.0, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        CJBSTransit& transit = newTransit();
        CJBSSealedModulesGroupsCollection<lessSize> collection;
        EXPECT_TRUE(CJBSPackingPlan::AddModuleToGroups(
            collection, sizedModule(transit, Module60x60, 120, 60)));
        EXPECT_TRUE(CJBSPackingPlan::AddModuleToGroups(
            collection, sizedModule(transit, Module60x60, c.width, c.height)));
        EXPECT_EQ(collection.GetCount(), c.shared ? 1 : 2);
        EXPECT_EQ(collection.GetAt(0)->GetCount(), c.shared ? 2 : 1);
    }
}

// The same four modules are judged three ways. By size they form one group, by size and id d
// stands apart, and by diameter c does too. Repeated diameters count once, so a with 10, 20 and b
// with 10, 20, 10 stay together.
TEST_F(PackingPlanGroups, EachComparatorDecidesWhatIsEquivalent)
{
    CJBSTransit& transit = newTransit();
    CJBSSealedModule* a = addModule(transit, Module60x60, { 10.0, 20.0 });
    CJBSSealedModule* b = addModule(transit, Module60x60, { 10.0, 20.0, 10.0 });
    CJBSSealedModule* c = addModule(transit, Module60x60, { 20.0 });
    CJBSSealedModule* d = addModule(transit, Module60x60);
    d->SetComponentId(CDatabaseId(Module40x60)); // same size, another catalogue module

    CJBSSealedModulesGroupsCollection<lessSize> bySize;
    CJBSSealedModulesGroupsCollection<lessSizeId> bySizeId;
    CJBSSealedModulesGroupsCollection<lessSizeIdDiam> byDiameter;
    for (CJBSSealedModule* module : { a, b, c, d }) {
        EXPECT_TRUE(CJBSPackingPlan::AddModuleToGroups(bySize, module));
        EXPECT_TRUE(CJBSPackingPlan::AddModuleToGroups(bySizeId, module));
        EXPECT_TRUE(CJBSPackingPlan::AddModuleToGroups(byDiameter, module));
    }
    EXPECT_EQ(bySize.GetCount(), 1);
    EXPECT_EQ(bySizeId.GetCount(), 2);
    ASSERT_EQ(byDiameter.GetCount(), 3);
    EXPECT_EQ(byDiameter.GetAt(0)->GetCount(), 2); // diameters 10, 20 twice
    EXPECT_EQ(byDiameter.GetAt(0)->GetAt(1), b);

    // A null module is refused and leaves the group of four as it was.
    EXPECT_FALSE(CJBSPackingPlan::AddModuleToGroups(bySize, nullptr));
    EXPECT_EQ(bySize.GetAt(0)->GetCount(), 4);
}

// Height decides before width, so 30 x 60 precedes 40 x 40. A selected module is collected without
// a cable, and one that already has a position is collected too; the last 120 x 120 module meets
// neither condition, which leaves its group at one.
TEST_F(PackingPlanGroups, CollectedBySizeTallestThenWidestFirst)
{
    CJBSTransit& transit = newTransit();
    addModule(transit, Module40x40, { 10.0 });
    addModule(transit, Module30x60, { 10.0 })->SetPosition(0, 60);
    addModule(transit, Module120x120, { 10.0 });
    addModule(transit, Module60x60, { 10.0 });
    addModule(transit, Module40x60)->SetSelected(true);
    addModule(transit, Module60x60, { 12.0 });
    addModule(transit, Module120x120); // neither selected nor carrying a cable
    CJBSPackingPlan plan(&transit, &m_db);

    ASSERT_TRUE(plan.CollectModuleGroups());

    expectKeys(keysOf(plan.GetGroupsBySize()),
        { { 120, 120, Module120x120 }, { 60, 60, Module60x60 }, { 40, 60, Module40x60 },
            { 30, 60, Module30x60 }, { 40, 40, Module40x40 } });
    EXPECT_EQ(plan.GetGroupsBySize().GetAt(0)->GetCount(), 1);
    EXPECT_EQ(plan.GetGroupsBySize().GetAt(1)->GetCount(), 2);
    EXPECT_TRUE(plan.GetGroupsByType().IsEmpty());
}

// The cable type outranks size: the 30 x 60 module of sort order 3 comes first and the untyped 120
// x 120 one last. Within one type the larger module leads.
TEST_F(PackingPlanGroups, CollectedByTypeHighestSortOrderFirstAndUntypedLast)
{
    CJBSTransit& transit = newTransit();
    CJBSCablesType* low = newCablesType(1);
    CJBSCablesType* high = newCablesType(3);
    addModule(transit, Module120x120, { 10.0 });
    addModule(transit, Module40x40, { 10.0 }, low);
    addModule(transit, Module60x60, { 10.0 }, low);
    addModule(transit, Module30x60, { 10.0 }, high);
    CJBSPackingPlan plan(&transit, &m_db);
    plan.SetByType(true);

    ASSERT_TRUE(plan.CollectModuleGroups());

    expectKeys(keysOf(plan.GetGroupsByType()),
        { { 30, 60, Module30x60 }, { 60, 60, Module60x60 }, { 40, 40, Module40x40 },
            { 120, 120, Module120x120 } });
    EXPECT_TRUE(plan.GetGroupsBySize().IsEmpty());
}

TEST_F(PackingPlanGroups, ByTypeEqualKeysFallBackToSizeThenId)
{
    // Under lessSize a WOC and a plain module of one size share a group; under
    // lessSizeTypeId, without cable types, they part by id, the higher id first.
    CJBSTransit& transit = newTransit();
    addModule(transit, ModuleWoc120x120, { 10.0 });
    addModule(transit, Module120x120, { 10.0 });
    CJBSPackingPlan plan(&transit, &m_db);
    ASSERT_TRUE(plan.CollectModuleGroups());
    ASSERT_EQ(plan.GetGroupsBySize().GetCount(), 1);
    // A shared group reports a single module id, here that of the WOC module, which was added
    // first.
    EXPECT_EQ(plan.GetGroupsBySize().GetAt(0)->GetModuleTypeId().GetValue(), ModuleWoc120x120);

    plan.SetByType(true);
    // Collecting again is what fills the collection for the mode just set.
    ASSERT_TRUE(plan.CollectModuleGroups());
    expectKeys(keysOf(plan.GetGroupsByType()),
        { { 120, 120, ModuleWoc120x120 }, { 120, 120, Module120x120 } });
}

TEST_F(PackingPlanGroups, CollectingByDiameterPutsTheShorterListAfter)
{
    CJBSTransit& transit = newTransit();
    addModule(transit, Module60x60, { 20.0 });
    addModule(transit, Module60x60, { 10.0, 20.0 });
    addModule(transit, Module60x60, { 10.0, 20.0, 10.0 });
    CJBSSealedModulesGroupsCollection<lessSizeIdDiam> collection;
    // Seeds the collection with a module of another transit, which must be gone after collecting.
    CJBSPackingPlan::AddModuleToGroups(
        collection, addModule(newTransit(), Module40x40, { 5.0 })); // cleared first

    ASSERT_TRUE(CollectModuleGroupsByDiameter(transit.GetSealedObjects(), collection));

    ASSERT_EQ(collection.GetCount(), 2);
    EXPECT_EQ(collection.GetAt(0)->GetCount(), 2);
    std::vector<double> diameters;
    collection.GetAt(1)->GetCableDiameters(diameters);
    EXPECT_EQ(diameters, std::vector<double> { 20.0 });
}

// A group replaces the stored size as a whole when it exceeds it in one dimension, so the result
// is no maximum per dimension: 120 x 60 followed by 60 x 120 gives 60 x 120, not 120 x 120.
// Grouping by type fixes that order; by size the taller group would come first.
TEST_F(PackingPlanGroups, LargestModuleSizeIsTheLastGroupThatExceeded)
{
    struct Case {
        const char* name;
        double firstWidth, firstHeight, secondWidth, secondHeight;
        double width, height;
    };
    // Groups in this order (the first has the higher cable-type sort order).
    const Case cases[] = {
        { "taller after wider", 120, 60, 60, 120, 60, 120 },
        { "smaller after larger", 120, 120, 60, 60, 120, 120 },
        { "cut to hundredths", 60.1299, 60.004, 40, 40, 60.12, 60 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CJBSTransit& transit = newTransit();
        sizedModule(transit, Module60x60, c.firstWidth, c.firstHeight, newCablesType(2));
        sizedModule(transit, Module40x40, c.secondWidth, c.secondHeight, newCablesType(1));
        CJBSPackingPlan plan(&transit, &m_db);
        plan.SetByType(true);
        ASSERT_TRUE(plan.CollectModuleGroups());
        // Works on the collected groups, so it has to follow CollectModuleGroups.
        plan.FindLargestModuleSize();
        double width = -1;
        double height = -1;
        plan.GetLargestModuleSize(width, height);
        EXPECT_DOUBLE_EQ(width, c.width);
        EXPECT_DOUBLE_EQ(height, c.height);
    }
}

// The inner block destroys the plan while its groups are filled, so the checks after it show that
// the modules and their cables outlive it.
TEST_F(PackingPlanGroups, ThePlanNeverDeletesModules)
{
    CJBSTransit& transit = newTransit();
    CJBSSealedModule* module = addModule(transit, Module60x60, { 10.0 });
    {
        CJBSPackingPlan plan(&transit, &m_db);
        ASSERT_TRUE(plan.CollectModuleGroups());
        plan.SetTransit(nullptr); // the groups stay
        EXPECT_EQ(plan.GetGroupsBySize().GetCount(), 1);
        // Collecting without a transit succeeds and empties the groups that SetTransit had kept.
        EXPECT_TRUE(plan.CollectModuleGroups());
        EXPECT_TRUE(plan.GetGroupsBySize().IsEmpty());
        plan.SetTransit(&transit);
        ASSERT_TRUE(plan.CollectModuleGroups());
    }
    ASSERT_EQ(transit.GetSealedObjects().GetCount(), 1);
    EXPECT_EQ(transit.GetSealedObjects().GetAt(0), module);
    EXPECT_EQ(module->GetCables().GetCount(), 1);
}

} // namespace
