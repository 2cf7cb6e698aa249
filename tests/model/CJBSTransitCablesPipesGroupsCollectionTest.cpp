/*
 * Checks that cables and pipes are sorted into groups by kind and diameter. Items are added one by
 * one, joining a matching group or opening a new one, and groups borrow the items they list.
 */
#include "model/CJBSTransitCablesPipesGroupsCollection.h"
#include "model/lessDiamType.h"

#include "ModelTestSupport.h"

#include <gtest/gtest.h>

namespace {

using namespace ModelTestSupport;

TEST(CJBSTransitCablesPipesGroupsCollection, EqualKindAndDiameterMakeOneGroupCablesFirstBySize)
{
    Cables cables;
    CJBSProjectCablePipe* pipe = cables.add(20.0);
    pipe->SetCable(false);
    CJBSProjectCablePipe* cable16 = cables.add(16.0);
    CJBSProjectCablePipe* cable10 = cables.add(10.0);
    CJBSProjectCablePipe* cable10Again = cables.add(10.0000004); // within the tolerance
    CJBSProjectCablePipe* pipe12 = cables.add(12.0);
    pipe12->SetCable(false);

    CJBSTransitCablesPipesGroupsCollection<lessDiamType> groups;
    for (CJBSProjectCablePipe* cable :
        { pipe, cable16, cable10, static_cast<CJBSProjectCablePipe*>(nullptr), cable10Again, pipe12 })
        groups.Add(cable);
    // Before sorting, groups stand in order of first appearance: pipe 20, cable 16, cable 10, pipe
    // 12. The null entry opens no group.
    ASSERT_EQ(groups.GetCount(), 4);
    EXPECT_EQ(groups.GetAt(2)->GetCount(), 2);
    EXPECT_EQ(groups.GetAt(2)->GetAt(1), cable10Again);

    groups.SortDescending();
    // With lessDiamType the sorted order is cables 10 and 16, then pipes 12 and 20.
    const CJBSProjectCablePipe* firstCables[] = { cable10, cable16, pipe12, pipe };
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(groups.GetAt(i)->GetAt(0), firstCables[i]) << i;
    // An index past the end yields null.
    EXPECT_EQ(groups.GetAt(4), nullptr);

    groups.Clear();
    EXPECT_EQ(groups.GetCount(), 0);
    EXPECT_DOUBLE_EQ(cable10->GetDiameter(), 10.0); // the cables outlive their groups
}

} // namespace
