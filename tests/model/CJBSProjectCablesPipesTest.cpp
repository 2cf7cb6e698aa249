/*
 * Checks lookups by journal id and by id in the map of a project's cables, and an index of journal
 * ids that the map rebuilds on request. The map is ordered by id, with null ids first in the order
 * of adding, and lookups with several matches give the first in that order.
 */
#include "model/CJBSProjectCablesPipes.h"

#include <gtest/gtest.h>

namespace {

/// A project's cables: (id, journal id) pairs, owned by the map.
class CJBSProjectCablesPipesTest : public testing::Test {
protected:
    void SetUp() override
    {
        const std::pair<long, const char*> rows[]
            = { { 7, "K2" }, { 0, "K2" }, { 3, "" }, { 5, "K1" }, { 0, "" }, { 9, "K2" } };
        for (const auto& row : rows) {
            auto* cable = new CJBSProjectCablePipe;
            cable->SetId(CDatabaseId(row.first));
            cable->SetJournalId(QString::fromUtf8(row.second));
            cables.Add(cable);
        }
    }

    void TearDown() override { cables.RemoveAll(true); }

    CJBSProjectCablesPipes cables;
};

TEST_F(CJBSProjectCablesPipesTest, LookupsTakeTheFirstCableInIdOrder)
{
    const CJBSProjectCablePipe* k2 = cables.FindByJournalId(QStringLiteral("K2"));
    ASSERT_NE(k2, nullptr);
    EXPECT_FALSE(k2->HasId()); // null ids come first
    EXPECT_EQ(cables.FindByJournalId(QStringLiteral("k2")), nullptr);
    EXPECT_EQ(cables.FindByIdLinear(CDatabaseId(9))->GetJournalId(), QStringLiteral("K2"));
    EXPECT_EQ(cables.FindByIdLinear(CDatabaseId(4)), nullptr);
    // Both rows without an id match, and the K2 row was added first.
    EXPECT_EQ(cables.FindByIdLinear(CDatabaseId()), k2);
}

TEST_F(CJBSProjectCablesPipesTest, TheJournalIdIndexSkipsEmptyIdsAndKeepsTheFirst)
{
    const auto& index = cables.RebuildJournalIdIndex();
    ASSERT_EQ(index.size(), 2u);
    EXPECT_EQ(index.begin()->first, QStringLiteral("K1"));
    EXPECT_EQ(index.at(QStringLiteral("K2")), cables.FindByJournalId(QStringLiteral("K2")));

    // The first entry is the K2 cable without an id, which the index points to. The reference
    // taken above sees the index emptied, and after a rebuild K2 leads to id 7, ahead of 9.
    cables.Erase(cables.Begin(), true);
    EXPECT_TRUE(index.empty()); // no pointer to a deleted cable stays behind
    EXPECT_EQ(cables.RebuildJournalIdIndex().at(QStringLiteral("K2"))->GetId().GetValue(), 7);
}

} // namespace
