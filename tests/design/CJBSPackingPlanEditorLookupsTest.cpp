/*
 * Checks the plan's lookups that turn catalogue rows into menu entries, filler widths and tooltip
 * texts. A flag chooses between two sets, solid fillers and spare modules, and the tests compare
 * the answers with names read separately from the catalogue. Where there is no transit or nothing
 * is found, the lookups answer with null, 0 or an empty text.
 */
#include "design/CJBSPackingPlan.h"

#include "DesignFixture.h"
#include "catalogue/CSealingModules.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"

#include <gtest/gtest.h>

#include <vector>

using namespace DesignCatalogue;

namespace {

class PackingPlanEditorLookups : public DesignFixture {
protected:
    // Reads the expected text through a set of its own, so the tests need no literal names. EXPECT
    // is used because ASSERT cannot return from a function that yields a value.
    QString displayName(long id)
    {
        CSealingModules set(&m_db);
        EXPECT_TRUE(set.OpenAll());
        return set.GetDisplayName(CDatabaseId(id), /*ex=*/false);
    }
};

TEST_F(PackingPlanEditorLookups, FillerMenusListTheSetsInTheirOrder)
{
    CJBSTransit& transit = newTransit();
    CJBSPackingPlan plan(&transit, &m_db);
    struct Case {
        bool solid;
        std::vector<long> ids;
    };
    // Lowest first, then narrowest; the corner filler is a special type and left out.
    const Case cases[] = {
        { false, { Module40x40, Module30x60, Module40x60, Module60x60, Module120x120 } },
        { true, { Filler20x10, Filler10x60, Filler20x60, Filler60x100, Filler120x120 } },
    };
    // Height decides before width: Module40x40 leads with its height of 40, and Module40x60
    // precedes Module60x60 because at equal height 40 is narrower.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.solid);
        CJBSPackingPlan::FillerMenu menu;
        ASSERT_EQ(plan.FillFillerMenu(c.solid, &menu, 10850), &menu);
        ASSERT_EQ(menu.size(), c.ids.size());
        for (std::size_t i = 0; i < c.ids.size(); ++i) {
            // The last argument of the call is the first command id and the rest count up from it,
            // so five entries take 10850 to 10854.
            EXPECT_EQ(menu[i].commandId, 10850 + static_cast<int>(i));
            EXPECT_EQ(menu[i].moduleId.GetValue(), c.ids[i]);
            EXPECT_EQ(menu[i].text, displayName(c.ids[i]));
        }
    }
}

TEST_F(PackingPlanEditorLookups, EmptyFillerSetGivesNoMenu)
{
    // Solid fillers are found through these rows of the frame, so deleting them empties that set
    // only.
    run({ QStringLiteral("delete from FramesSealingModules where FrameId = %1").arg(FrameOneAperture) });
    CJBSTransit& transit = newTransit(FrameOneAperture);
    CJBSPackingPlan plan(&transit, &m_db);
    CJBSPackingPlan::FillerMenu menu { { QStringLiteral("kept"), 1, CDatabaseId() } };

    EXPECT_EQ(plan.FillFillerMenu(/*solid=*/true, &menu, 10850), nullptr);
    ASSERT_EQ(menu.size(), 1u);
    EXPECT_EQ(menu[0].text, QStringLiteral("kept"));
    // The spare set of the class is not empty.
    EXPECT_EQ(plan.FillFillerMenu(/*solid=*/false, &menu, 10850), &menu);
    // Entries are appended, not replaced: the one kept entry and the five spares make 6.
    EXPECT_EQ(menu.size(), 6u);

    CJBSPackingPlan withoutTransit(&m_db);
    EXPECT_EQ(withoutTransit.FillFillerMenu(false, &menu, 10850), nullptr);
}

TEST_F(PackingPlanEditorLookups, FillerWidthComesFromTheChosenSet)
{
    CJBSTransit& transit = newTransit();
    CJBSPackingPlan plan(&transit, &m_db);
    EXPECT_DOUBLE_EQ(plan.GetFillerWidth(/*solid=*/true, CDatabaseId(Filler20x60)), 20);
    EXPECT_DOUBLE_EQ(plan.GetFillerWidth(/*solid=*/false, CDatabaseId(Module40x60)), 40);
    // The id exists in the catalogue but belongs to the other set, so it counts as not found and
    // gives 0.
    EXPECT_DOUBLE_EQ(plan.GetFillerWidth(/*solid=*/true, CDatabaseId(Module40x60)), 0);
    EXPECT_DOUBLE_EQ(plan.GetFillerWidth(/*solid=*/false, CDatabaseId(Filler20x60)), 0);
    CJBSPackingPlan withoutTransit(&m_db);
    EXPECT_DOUBLE_EQ(withoutTransit.GetFillerWidth(true, CDatabaseId(Filler20x60)), 0);
}

TEST_F(PackingPlanEditorLookups, TooltipListsCablesOnlyWhenOneHasAJournalId)
{
    CJBSTransit& transit = newTransit();
    CJBSPackingPlan plan(&transit, &m_db);
    CJBSSealedModule* module = addModule(transit, Module60x60, { 10, 12 });
    CJBSSealedModule* filler = addModule(transit, Filler20x60);
    const QString caption = QStringLiteral("Module");
    const QString header = QStringLiteral("Cables:");
    const QString moduleLine = caption + QLatin1Char(' ') + displayName(Module60x60);

    // Both cables lack a journal id, so neither the header nor a list is written.
    EXPECT_EQ(plan.GetModuleTooltip(module, caption, header), moduleLine);
    EXPECT_EQ(plan.GetModuleTooltip(filler, caption, header),
        caption + QLatin1Char(' ') + displayName(Filler20x60));

    // One id is enough to list every cable: the second still gets its number, followed by an empty
    // text.
    module->GetCables().GetAt(0)->SetJournalId(QStringLiteral("A1"));
    EXPECT_EQ(plan.GetModuleTooltip(module, caption, header),
        moduleLine + QStringLiteral("\nCables:\n1. A1\n2. "));

    EXPECT_TRUE(plan.GetModuleTooltip(nullptr, caption, header).isEmpty());
    CJBSPackingPlan withoutTransit(&m_db);
    EXPECT_TRUE(withoutTransit.GetModuleTooltip(module, caption, header).isEmpty());
}

} // namespace
