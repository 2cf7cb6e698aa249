/*
 * Checks the map from a frame section to the cable types used in it. Sections are ordered by
 * column and then row, entries are created on first access, and adding a module copies the types
 * of its cables into the entry of its section.
 */
#include "model/CJBSSectionCablesTypes.h"

#include "ModelTestSupport.h"
#include "model/CJBSCablesType.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace ModelTestSupport;

TEST(CJBSSectionCablesTypes, SectionsRunByColumnThenRow)
{
    const lessSectionCoords less;
    EXPECT_TRUE(less(CFrameSectionCoords(0, 5), CFrameSectionCoords(1, 0)));
    EXPECT_TRUE(less(CFrameSectionCoords(1, 0), CFrameSectionCoords(1, 2)));
    EXPECT_FALSE(less(CFrameSectionCoords(1, 2), CFrameSectionCoords(1, 2)));
    EXPECT_EQ(CFrameSectionCoords().column, -1);
    EXPECT_EQ(CFrameSectionCoords().row, -1);

    CJBSSectionCablesTypes sections;
    // The section (0, 5) is requested twice and must yield one entry, so four requests leave three
    // sections.
    for (const CFrameSectionCoords& section : { CFrameSectionCoords(1, 2),
             CFrameSectionCoords(0, 5), CFrameSectionCoords(1, 0), CFrameSectionCoords(0, 5) })
        sections.GetOrCreate(section);
    std::vector<std::pair<int, int>> order;
    for (const auto& [section, types] : sections) {
        order.emplace_back(section.column, section.row);
        EXPECT_EQ(types->GetCount(), 0); // created empty
    }
    EXPECT_EQ(order, (std::vector<std::pair<int, int>> { { 0, 5 }, { 1, 0 }, { 1, 2 } }));
}

TEST(CJBSSectionCablesTypes, ModulesAddTheTypesOfTheirCablesButNotOfPipes)
{
    Cables cables;
    CJBSCablesType power;
    CJBSCablesType signal;
    CJBSProjectCablePipe* first = cables.add(10.0);
    first->SetCablesType(&power);
    CJBSProjectCablePipe* pipe = cables.add(10.0);
    // Marked as a pipe but given a type, so that its absence from the result is due to the pipe
    // flag.
    pipe->SetCable(false);
    pipe->SetCablesType(&signal);
    CJBSProjectCablePipe* untyped = cables.add(10.0);
    CJBSProjectCablePipe* again = cables.add(10.0);
    again->SetCablesType(&power);

    CJBSSealedModule module;
    for (CJBSProjectCablePipe* cable : { first, pipe, untyped, again })
        module.AddCable(cable);
    CJBSSectionCablesTypes sections;
    sections.AddModule(CFrameSectionCoords(0, 0), &module);
    sections.AddModule(CFrameSectionCoords(0, 0), nullptr);
    const CJBSCablesTypes& types = sections.GetOrCreate(CFrameSectionCoords(0, 0));
    // Four items leave two entries: the pipe and the untyped cable add nothing, and power is
    // listed once per cable instead of being merged. The null module adds nothing either.
    ASSERT_EQ(types.GetCount(), 2);
    EXPECT_EQ(types.GetAt(0), &power);
    EXPECT_EQ(types.GetAt(1), &power);
    sections.Clear();
    EXPECT_EQ(sections.begin(), sections.end());
}

} // namespace
