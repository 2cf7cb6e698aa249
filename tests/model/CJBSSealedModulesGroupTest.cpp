/*
 * Checks how a group of modules derives its key, its totals and its place in a sort. The fixture
 * builds modules and wraps one in a group; further modules may be added, and the group answers
 * from the raw pointers it was given. Size, type and diameters come from the first module, while
 * totals, ranges and searches run over the whole group. The ordering functors then compare groups
 * by these derived values, so two groups that differ only below the second decimal count as equal.
 */
#include "model/CJBSSealedModulesGroup.h"

#include "ModelTestSupport.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSCablesTypes.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace ModelTestSupport;

/// Modules and groups owned by the test.
class Modules {
public:
    // Builds one module with four cable places, however many diameters are passed. The same type,
    // or null, is set on each new cable. The module belongs to the fixture, so the returned
    // pointer is for use only and is valid while the fixture lives.
    CJBSSealedModule* add(double width, double height, long typeId,
        const std::vector<double>& diameters = {}, CJBSCablesType* type = nullptr)
    {
        m_modules.push_back(std::make_unique<CJBSSealedModule>());
        // The raw pointer survives later growth of the vector, because growth moves the unique_ptr
        // and not the module it points to.
        CJBSSealedModule* module = m_modules.back().get();
        module->SetExternalSize(width, height);
        module->SetComponentId(CDatabaseId(typeId));
        module->SetCablesPlacesNum(4);
        for (double diameter : diameters) {
            CJBSProjectCablePipe* cable = m_cables.add(diameter);
            cable->SetCablesType(type);
            module->AddCable(cable);
        }
        return module;
    }

    /// A group of one new module.
    CJBSSealedModulesGroup* group(double width, double height, long typeId,
        const std::vector<double>& diameters = {}, CJBSCablesType* type = nullptr)
    {
        // The group receives a module that m_modules already owns. Both vectors live in the same
        // fixture, so a group and its module go out of use together.
        m_groups.push_back(std::make_unique<CJBSSealedModulesGroup>());
        m_groups.back()->Add(add(width, height, typeId, diameters, type));
        return m_groups.back().get();
    }

private:
    // Members are destroyed in reverse order of declaration: groups first, then modules, then
    // cables. Nothing is left pointing at a destroyed object if this order is kept.
    Cables m_cables;
    std::vector<std::unique_ptr<CJBSSealedModule>> m_modules;
    std::vector<std::unique_ptr<CJBSSealedModulesGroup>> m_groups;
};

TEST(CJBSSealedModulesGroup, KeyOfTheFirstModule)
{
    Modules modules;
    // The size is chosen to tell truncation from rounding: 20.019 becomes 20.01, where rounding
    // would give 20.02. The diameters are out of order and repeated, so the list read later must
    // be sorted and reduced.
    CJBSSealedModulesGroup* group = modules.group(40.004, 20.019, 7, { 12.0, 10.0, 12.0 });
    // Differs from the first module in size, type and diameter. None of it may show up in the key,
    // and 30.0 must be absent from the diameter list.
    group->Add(modules.add(60.0, 60.0, 8, { 30.0 }));
    double width = 0.0;
    double height = 0.0;
    CDatabaseId typeId;
    double firstDiameter = 0.0;
    EXPECT_TRUE(group->GetKey(width, height, typeId, firstDiameter));
    EXPECT_DOUBLE_EQ(width, 40.0); // truncated to two decimals
    EXPECT_DOUBLE_EQ(height, 20.01);
    EXPECT_EQ(typeId.GetValue(), 7);
    // The first diameter follows the order in which cables were added, hence 12; the list read
    // next is sorted and starts with 10.
    EXPECT_EQ(firstDiameter, 12.0);
    std::vector<double> diameters;
    group->GetCableDiameters(diameters);
    EXPECT_EQ(diameters, (std::vector<double> { 10.0, 12.0 }));
    // The arguments are compared with the truncated key. A diameter that is off by 0.0000005 still
    // matches, while a missing diameter or another type id does not.
    EXPECT_TRUE(group->Matches(40.0, 20.01, CDatabaseId(7), { 10.0, 12.0000005 }));
    EXPECT_FALSE(group->Matches(40.0, 20.01, CDatabaseId(7), { 10.0 }));
    EXPECT_FALSE(group->Matches(40.0, 20.01, CDatabaseId(8), { 10.0, 12.0 }));
    // The size passed in is not truncated first: 40.004 is compared with the key's 40.0 and fails.
    // Callers have to pass values obtained from GetKey.
    EXPECT_FALSE(group->Matches(40.004, 20.01, CDatabaseId(7), { 10.0, 12.0 }));

    const CJBSSealedModulesGroup empty;
    // The variables still hold 40.0, 20.01 and id 7 from the first group, so the zero width and
    // invalid id below show that a failed GetKey resets its outputs.
    EXPECT_FALSE(empty.GetKey(width, height, typeId, firstDiameter));
    EXPECT_EQ(width, 0.0);
    EXPECT_FALSE(typeId.IsValid());
    EXPECT_FALSE(empty.GetModuleTypeId().IsValid());
    EXPECT_EQ(empty.GetFirstCableTypeSortOrder(), 0);
}

TEST(CJBSSealedModulesGroup, DiametersAreDistinctWithinTheTolerance)
{
    Modules modules;
    // Both lists must shrink to exactly 10 and 12. In the second, 10.0000005 merges into 10
    // instead of becoming a third entry, and the exact value 10.0 is the one reported.
    for (const std::vector<double>& cables :
        { std::vector<double> { 10, 12, 10 }, std::vector<double> { 12, 10, 10.0000005 } }) {
        std::vector<double> diameters;
        modules.group(40, 20, 1, cables)->GetCableDiameters(diameters);
        EXPECT_EQ(diameters, (std::vector<double> { 10.0, 12.0 }));
    }
}

TEST(CJBSSealedModulesGroup, TotalsRangeAndSearches)
{
    Modules modules;
    CJBSCablesType power;
    power.SetId(CDatabaseId(1));
    CJBSCablesType signal;
    signal.SetId(CDatabaseId(2));
    // Three modules with four places each give 12 places. The cables are 8 and 16 here, none in
    // `free` and 4 in `carrying`, so there are three cables ranging from 4 to 16.
    CJBSSealedModulesGroup* group = modules.group(40, 20, 1, { 8.0, 16.0 }, &power);
    CJBSSealedModule* placed = group->GetAt(0);
    placed->SetPosition(0.0, 20.0);
    CJBSSealedModule* free = modules.add(40, 20, 1);
    CJBSSealedModule* carrying = modules.add(40, 20, 1, { 4.0 }, &power);
    group->Add(free);
    group->Add(carrying);
    // A null module must change none of the totals or searches below.
    group->Add(nullptr);

    EXPECT_EQ(group->TotalCablePlaces(), 12);
    EXPECT_EQ(group->TotalCables(), 3);
    double minimum = 0.0;
    double maximum = 0.0;
    group->GetCableDiameterRange(minimum, maximum);
    EXPECT_EQ(minimum, 4.0);
    EXPECT_EQ(maximum, 16.0);
    EXPECT_TRUE(group->HasPlacedModule());
    // Called without an argument, the search returns the empty `free`. Called with a list of
    // types, even a null one, it passes over `free` and returns `carrying`, which holds a cable.
    EXPECT_EQ(group->FindUnplacedModule(), free);
    EXPECT_EQ(group->CountUnplacedModules(), 1); // the free module is not kept
    EXPECT_EQ(group->FindUnplacedModule(nullptr), carrying);

    CJBSCablesTypes signalOnly;
    signalOnly.Add(&signal);
    EXPECT_EQ(group->FindUnplacedModule(&signalOnly), nullptr); // signal does not accept power
    // Compatibility is what changes the answer: `carrying` holds a power cable, and the list names
    // only signal, so it is found once signal lists power as compatible.
    signal.AddCompatible(&power);
    EXPECT_EQ(group->FindUnplacedModule(&signalOnly), carrying);
    // Emptied without deleting, because `signal` is a local variable that the list must not free.
    signalOnly.RemoveAll(false);

    // With no type given, the first module with room wins, placed or not: `placed` uses two of its
    // four places.
    EXPECT_EQ(group->FindModuleWithFreePlace(nullptr), placed);
    CJBSCablesType other;
    other.SetId(CDatabaseId(3));
    EXPECT_EQ(group->FindModuleWithFreePlace(&other), free); // the only one without power

    const CJBSSealedModulesGroup empty;
    // The variables still hold 4 and 16, so the zeros prove that an empty group writes its
    // outputs.
    empty.GetCableDiameterRange(minimum, maximum);
    EXPECT_EQ(minimum, 0.0);
    EXPECT_EQ(maximum, 0.0);
}

TEST(CJBSSealedModulesGroup, SizeOrderingComparesHeightFirstWithinAThousandth)
{
    struct Case {
        double widthA, heightA, widthB, heightB;
        bool aBeforeB;
        bool bBeforeA;
    };
    // Sizes are cut to two decimals before comparison. 40.004 and 40.001 both become 40.00 and
    // tie, whereas 40.01 keeps its last digit and sorts after 40. Two false flags mean that
    // neither group precedes the other.
    const Case cases[] = {
        { 100, 40, 50, 60, true, false }, // the lower one first, whatever the width
        { 100, 20.0005, 50, 20, false, true }, // equal heights: the narrower first
        { 40.004, 20, 40.001, 20, false, false }, // both keys are 40 x 20
        { 40.01, 20, 40, 20, false, true },
        { 120, 60, 120, 60.002, false, false }, // 60.002 is truncated to 60
        { 120, 60, 120, 60.01, true, false },
    };
    for (const Case& c : cases) {
        Modules modules;
        const CJBSSealedModulesGroup* a = modules.group(c.widthA, c.heightA, 1);
        const CJBSSealedModulesGroup* b = modules.group(c.widthB, c.heightB, 1);
        SCOPED_TRACE(testing::Message()
            << c.widthA << "x" << c.heightA << " against " << c.widthB << "x" << c.heightB);
        // Comparing in both directions catches a functor that calls two equal groups less than
        // each other, which would break sorting and ordered containers.
        EXPECT_EQ(lessSize()(a, b), c.aBeforeB);
        EXPECT_EQ(lessSize()(b, a), c.bBeforeA);
    }
}

TEST(CJBSSealedModulesGroup, CombinedOrderings)
{
    Modules modules;
    CJBSCablesType sortOne;
    sortOne.SetSortOrder(1);
    // The groups share a size or an id wherever possible, so that each comparison is settled by
    // the next criterion. The size of 40 x 20 is common to the first five, and id 5 to four of
    // those.
    const CJBSSealedModulesGroup* noId = modules.group(40, 20, 0);
    const CJBSSealedModulesGroup* id5 = modules.group(40, 20, 5, { 10, 20 });
    const CJBSSealedModulesGroup* id5Twenty = modules.group(40, 20, 5, { 20 });
    const CJBSSealedModulesGroup* id5Again = modules.group(40, 20, 5, { 20, 10, 10 });
    const CJBSSealedModulesGroup* id5Thicker = modules.group(40, 20, 5, { 10, 25 });
    const CJBSSealedModulesGroup* id3Taller = modules.group(40, 30, 3);
    const CJBSSealedModulesGroup* typed = modules.group(40, 30, 9, { 10 }, &sortOne);

    EXPECT_TRUE(lessId()(noId, id5));
    EXPECT_FALSE(lessId()(id5, noId));
    // A group must not precede itself, as a strict ordering requires.
    EXPECT_FALSE(lessId()(noId, noId));
    EXPECT_TRUE(lessSizeId()(noId, id5));
    EXPECT_TRUE(lessSizeId()(id5, id3Taller)); // size before id
    // The two groups differ only in their diameters, which this functor ignores.
    EXPECT_FALSE(lessSizeId()(id5, id5Twenty));

    // Length is compared before content: {20} precedes {10, 20} although 20 is larger than 10.
    EXPECT_TRUE(lessSizeIdDiam()(id5Twenty, id5)); // the shorter list first
    // id5Again was built from 20, 10, 10, which reduces to the same sorted list {10, 20}. Lists of
    // equal length are then compared value by value, so {10, 20} precedes {10, 25}.
    EXPECT_FALSE(lessSizeIdDiam()(id5, id5Again)); // equal lists
    EXPECT_FALSE(lessSizeIdDiam()(id5Again, id5));
    EXPECT_TRUE(lessSizeIdDiam()(id5, id5Thicker));
    EXPECT_FALSE(lessSizeIdDiam()(id5Thicker, id5));
    EXPECT_TRUE(lessSizeIdDiam()(id5Thicker, id3Taller));

    // Groups without typed cable have sort order 0 and come before sort order 1.
    EXPECT_TRUE(lessSizeTypeId()(id3Taller, typed));
    EXPECT_TRUE(lessSizeTypeId()(id5, typed));
    EXPECT_FALSE(lessSizeTypeId()(typed, id5));
    EXPECT_TRUE(lessSizeTypeId()(noId, id3Taller)); // equal sort orders: size, then id
    // A null group is a legal operand and sorts before a group whose first cable type has sort
    // order 1.
    EXPECT_TRUE(lessSizeTypeId()(nullptr, typed));
}

} // namespace
