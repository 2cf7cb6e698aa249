/*
 * Exercises how a packing plan puts cables into sealed modules, and how it replaces, removes and
 * adds whole sets of modules in a transit. The fixture sets up one transit with a journal as its
 * observer and a plan over it; a test fills the transit through the fixture's helpers, calls the
 * plan and reads the transit's object list back. Order in that list matters: surviving modules
 * keep theirs and new ones are appended, so a new module is found by its index. Removed modules
 * are looked up in the journal, in the order they went.
 */
#include "design/CJBSPackingPlan.h"

#include "DesignFixture.h"
#include "catalogue/CDRNStandardCfgs.h"
#include "catalogue/CSealingModules.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace DesignCatalogue;

namespace {

class PackingPlanCableAssignment : public DesignFixture {
protected:
    void SetUp() override
    {
        DesignFixture::SetUp();
        m_transit = &newTransit();
        // Attached before a test body runs, so the journal sees the removals a test causes; the
        // group tests then compare its entries with modules that are no longer in the transit.
        m_transit->SetObserver(&m_journal);
        m_plan = std::make_unique<CJBSPackingPlan>(m_transit, &m_db);
    }

    int objectCount() const { return m_transit->GetSealedObjects().GetCount(); }
    // The cast gives null for an object that is not a sealed module.
    CJBSSealedModule* moduleAt(int index) const
    {
        return dynamic_cast<CJBSSealedModule*>(m_transit->GetSealedObjects().GetAt(index));
    }
    /// A new cable that is in the transit's list but in no module.
    CJBSProjectCablePipe* freeCable(double diameter, CJBSCablesType* type = nullptr)
    {
        CJBSProjectCablePipe* cable = newCable(diameter, type);
        m_transit->GetCablesPipes().Add(cable);
        return cable;
    }
    // The one number serves both newCablesType and the database id, so types made with different
    // numbers also have different ids.
    CJBSCablesType* typeWithId(long id)
    {
        CJBSCablesType* type = newCablesType(static_cast<int>(id));
        type->SetId(CDatabaseId(id));
        return type;
    }

    RemovedObjectsJournal m_journal;
    CJBSTransit* m_transit = nullptr;
    // Declared after the journal, so it is destroyed before it.
    std::unique_ptr<CJBSPackingPlan> m_plan;
};

TEST_F(PackingPlanCableAssignment, CableGoesIntoTheModuleWithAFreePlace)
{
    // The full module's group (diameter 20) sorts before the free one's (diameter 10).
    CJBSSealedModule* full = addModule(*m_transit, Module40x60, { 20, 20 });
    CJBSSealedModule* free = addModule(*m_transit, Module40x60, { 10 });
    // Module40x60 has two places: 20 and 20 fill the first module, 10 leaves one place in the
    // second. The diameter 15 equals neither of theirs, so a matching diameter is not needed.
    CJBSProjectCablePipe* cable = freeCable(15);

    ASSERT_TRUE(m_plan->AssignCableToModule(cable, CDatabaseId(Module40x60), /*allowNew=*/false));
    EXPECT_EQ(free->GetCables().GetCount(), 2);
    EXPECT_TRUE(free->ContainsCable(cable));
    EXPECT_EQ(full->GetCables().GetCount(), 2);
    EXPECT_EQ(objectCount(), 2);

    // Both full now: without a new module allowed nothing changes.
    CJBSProjectCablePipe* another = freeCable(12);
    EXPECT_FALSE(m_plan->AssignCableToModule(another, CDatabaseId(Module40x60), false));
    EXPECT_EQ(objectCount(), 2);
    // The refused cable stays in the transit's list without a module, which lets the same cable be
    // offered again below.
    EXPECT_FALSE(m_transit->IsCableInModules(another));

    // Allowed, a new module of the type is made from the catalogue, appended and unplaced.
    ASSERT_TRUE(m_plan->AssignCableToModule(another, CDatabaseId(Module40x60), true));
    ASSERT_EQ(objectCount(), 3);
    CJBSSealedModule* made = moduleAt(2);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetComponentId().GetValue(), Module40x60);
    EXPECT_TRUE(made->ContainsCable(another));
    EXPECT_FALSE(made->IsPlaced());
    EXPECT_EQ(made->GetCablesPlacesNum(), 2);
    double width = 0.0;
    double height = 0.0;
    made->GetExternalSize(width, height);
    EXPECT_DOUBLE_EQ(width, 40);
    EXPECT_DOUBLE_EQ(height, 60);
    EXPECT_FALSE(made->GetName().isEmpty());
}

TEST_F(PackingPlanCableAssignment, ModulesOfAnotherTypeOrOfIncompatibleCablesAreNotUsed)
{
    CJBSCablesType* power = typeWithId(1);
    CJBSCablesType* signal = typeWithId(2);
    CJBSCablesType* control = typeWithId(3);
    // This one link separates the last two cases: control is tied to power, signal to nothing.
    control->AddCompatible(power);
    CJBSSealedModule* typed = addModule(*m_transit, Module60x60, { 10 }, power);
    // It has a free place, one cable in two places, but is of another type than the cases ask for,
    // so it must not be used even when a new module has to be made instead.
    addModule(*m_transit, Module40x60, { 10 });

    struct Case {
        const char* name;
        CJBSCablesType* type;
        bool intoTyped;
    };
    const Case cases[] = {
        { "no type", nullptr, true },
        { "same type", power, true },
        { "compatible type", control, true },
        { "incompatible type", signal, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case starts with one power cable in the four places. Cables of the case before are
        // taken out but not deleted, because the transit's list still holds them; the first cable
        // of that list, made along with this module, is then put back.
        typed->GetCables().RemoveAll(/*bDelete=*/false);
        typed->AddCable(m_transit->GetCablesPipes().GetAt(0));
        // Counted anew in each case, as it is also the index a newly appended module gets: with
        // two modules before the call, the new one is at index 2.
        const int before = objectCount();
        CJBSProjectCablePipe* cable = freeCable(10, c.type);
        // A new module is allowed in every case, so success alone says nothing; the checks below
        // tell reuse from creation.
        ASSERT_TRUE(m_plan->AssignCableToModule(cable, CDatabaseId(Module60x60), true));
        EXPECT_EQ(typed->ContainsCable(cable), c.intoTyped);
        EXPECT_EQ(objectCount(), c.intoTyped ? before : before + 1);
        if (!c.intoTyped) {
            EXPECT_EQ(moduleAt(before)->GetComponentId().GetValue(), Module60x60);
            EXPECT_TRUE(moduleAt(before)->ContainsCable(cable));
        }
    }
}

TEST_F(PackingPlanCableAssignment, AssignmentFailsWithoutTransitOrCatalogueModule)
{
    CJBSPackingPlan withoutTransit(&m_db);
    // Permission to make a new module does not help here: the cable is in the fixture's transit,
    // but this plan has none to search or append to.
    EXPECT_FALSE(withoutTransit.AssignCableToModule(freeCable(10), CDatabaseId(Module40x60), true));

    // A filler is not among the class's cable modules: no module is made for it.
    EXPECT_FALSE(m_plan->AssignCableToModule(freeCable(10), CDatabaseId(Filler20x60), true));
    EXPECT_EQ(objectCount(), 0);
}

TEST_F(PackingPlanCableAssignment, GroupChangeMovesTheCablesAndJournalsTheOldModules)
{
    CJBSSealedModule* first = addModule(*m_transit, Module40x60, { 10, 20 });
    // The same diameters in the other order. The key below lists them as 10, 20 and still covers
    // this module, so the order of the cables does not split a group.
    CJBSSealedModule* second = addModule(*m_transit, Module40x60, { 20, 10 });
    second->SetSelected(true);
    second->SetPosition(0, 60);
    // Size and type match the key and only the diameter differs, so this module has to survive.
    CJBSSealedModule* other = addModule(*m_transit, Module40x60, { 30 });
    std::vector<CJBSProjectCablePipe*> cables;
    // The transit lists cables in the order their modules were made: the first four belong to the
    // group, the fifth to the module of diameter 30.
    for (int i = 0; i < 4; ++i)
        cables.push_back(m_transit->GetCablesPipes().GetAt(i));

    CSealingModules set(&m_db);
    ASSERT_TRUE(set.OpenAll());
    const CJBSPackingPlan::ModuleGroupKey key { 40, 60, CDatabaseId(Module40x60), { 10, 20 } };

    // An unknown new type changes nothing.
    m_plan->ChangeModuleGroupType(key, CDatabaseId(999), set);
    // The unknown type must be noticed before the group is taken apart, or its cables would be
    // left without modules.
    EXPECT_EQ(objectCount(), 3);
    EXPECT_TRUE(m_journal.removed.empty());

    m_plan->ChangeModuleGroupType(key, CDatabaseId(Module60x60), set);
    // The selected, placed module goes as well: the whole group is replaced.
    ASSERT_EQ(m_journal.removed.size(), 2u);
    EXPECT_EQ(m_journal.removed[0].get(), first);
    EXPECT_EQ(m_journal.removed[1].get(), second);
    // Four cables fill exactly one module of four places.
    ASSERT_EQ(objectCount(), 2);
    // It moves from index 2 to 0 because the two modules before it are gone; the replacement comes
    // after it.
    EXPECT_EQ(moduleAt(0), other);
    CJBSSealedModule* made = moduleAt(1);
    EXPECT_EQ(made->GetComponentId().GetValue(), Module60x60);
    EXPECT_EQ(made->GetCables().GetCount(), 4);
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(made->ContainsCable(cables[i])) << i;
    // This also covers the fifth cable, which was never to be moved.
    EXPECT_TRUE(m_transit->AreAllCablesInModules());
}

TEST_F(PackingPlanCableAssignment, GroupRemovalEmptiesTheModulesAndKeepsSelectedOnes)
{
    CJBSSealedModule* plain = addModule(*m_transit, Module40x40, { 10 });
    CJBSSealedModule* selected = addModule(*m_transit, Module40x40, { 10 });
    selected->SetSelected(true);
    // Placed so that the loss of its position can be seen after the removal.
    selected->SetPosition(0, 40);
    CJBSSealedModule* other = addModule(*m_transit, Module40x40, { 12 });

    // 11 lies between the diameters present, 10 and 12, and matches neither: a near diameter is
    // not enough.
    EXPECT_FALSE(m_plan->RemoveMatchingModuleGroup({ 40, 40, CDatabaseId(Module40x40), { 11 } }));
    EXPECT_EQ(objectCount(), 3);

    // Unlike a change of type, a removal spares the selected module. It stays in the list but
    // gives up its cable and its position, while the plain one leaves and is journaled.
    EXPECT_TRUE(m_plan->RemoveMatchingModuleGroup({ 40, 40, CDatabaseId(Module40x40), { 10 } }));
    ASSERT_EQ(m_journal.removed.size(), 1u);
    EXPECT_EQ(m_journal.removed[0].get(), plain);
    ASSERT_EQ(objectCount(), 2);
    EXPECT_EQ(moduleAt(0), selected);
    EXPECT_TRUE(selected->IsEmpty());
    EXPECT_FALSE(selected->IsPlaced());
    EXPECT_EQ(moduleAt(1), other);
    EXPECT_EQ(other->GetCables().GetCount(), 1);
}

TEST_F(PackingPlanCableAssignment, StandardConfigurationSelectsFreeModulesFirst)
{
    // The configuration asks for three modules of 60 x 60 and one of 40 x 40.
    run({ "insert into StandardConfigs(ConfigId, ConfigName, FrameId, ImgJpg, Weight) values "
          "(1, 'C1', 1, 'c1.jpg', 1)",
        QStringLiteral("insert into StdCfgCableGroups(SealingModuleId, ConfigId, ModulesNum) "
                       "values (%1, 1, 3)")
            .arg(Module60x60),
        QStringLiteral("insert into StdCfgCableGroups(SealingModuleId, ConfigId, ModulesNum) "
                       "values (%1, 1, 1)")
            .arg(Module40x40) });
    CJBSSealedModule* unkept = addModule(*m_transit, Module60x60);
    // Its cable keeps it, so it does not count towards the three modules asked for: 3 less the one
    // free module leaves 2 to make.
    CJBSSealedModule* carrying = addModule(*m_transit, Module60x60, { 10 });

    CDRNStandardCfgs configurations(&m_db);
    CSealingModules* rows = configurations.OpenModules(CDatabaseId(1));
    ASSERT_NE(rows, nullptr);
    m_plan->AddModulesFromConfiguration(m_transit, *rows);
    // The plan closes the set it was given, so a caller who wants the rows again has to reopen it.
    EXPECT_FALSE(rows->IsOpen());

    // The unkept module is selected, two new 60 x 60 and one 40 x 40 are made.
    ASSERT_EQ(objectCount(), 5);
    EXPECT_TRUE(unkept->IsSelected());
    EXPECT_FALSE(carrying->IsSelected());
    struct Made {
        long id;
        double width, height;
        int places;
    };
    const Made made[] = { { Module60x60, 60, 60, 4 }, { Module60x60, 60, 60, 4 },
        { Module40x40, 40, 40, 2 } };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // The two modules added beforehand hold indexes 0 and 1, so the new ones start at 2, in
        // the order of the configuration's rows.
        const CJBSSealedModule* module = moduleAt(2 + i);
        ASSERT_NE(module, nullptr);
        EXPECT_EQ(module->GetComponentId().GetValue(), made[i].id);
        EXPECT_TRUE(module->IsSelected());
        EXPECT_FALSE(module->IsPlaced());
        double width = 0.0;
        double height = 0.0;
        module->GetExternalSize(width, height);
        EXPECT_DOUBLE_EQ(width, made[i].width);
        EXPECT_DOUBLE_EQ(height, made[i].height);
        EXPECT_EQ(module->GetCablesPlacesNum(), made[i].places);
        EXPECT_FALSE(module->GetName().isEmpty());
        // The suffix goes with the Ex products filter, which this test does not turn on.
        EXPECT_FALSE(module->GetName().endsWith(QStringLiteral(" Ex")));
    }
}

} // namespace
