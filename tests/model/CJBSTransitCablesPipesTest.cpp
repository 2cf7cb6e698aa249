/*
 * Checks a list of cables and pipes that borrows its entries: information on the first entry,
 * lookup by journal id and collection of the ids.
 */
#include "model/CJBSTransitCablesPipes.h"
#include "model/CCablesPipes.h"
#include "model/CJBSMark.h"

#include <gtest/gtest.h>

namespace {

TEST(CJBSTransitCablesPipes, FirstCableInfoJournalIdsAndLookupNeverOwnTheCables)
{
    CJBSTransitCablesPipes list;
    // Both start values differ from the expected defaults, so an empty list is seen to write them.
    double diameter = -1;
    bool isCable = false;
    list.GetFirstCableInfo(diameter, isCable);
    EXPECT_EQ(diameter, 0.0);
    EXPECT_TRUE(isCable);

    CJBSMark mark(false);
    mark.SetDiameter(32.0);
    CJBSProjectCablePipe pipe;
    pipe.SetCable(false);
    pipe.SetMark(&mark);
    pipe.SetJournalId(QStringLiteral("T-1"));
    CJBSProjectCablePipe unnumbered;
    CJBSProjectCablePipe cable;
    cable.SetJournalId(QStringLiteral("T-1"));
    list.Add(&pipe);
    list.Add(&unnumbered);
    list.Add(&cable);

    list.GetFirstCableInfo(diameter, isCable);
    // The diameter comes from the mark, as none was set on the pipe itself.
    EXPECT_EQ(diameter, 32.0);
    EXPECT_FALSE(isCable);
    // Two entries share this id; the first one is returned.
    EXPECT_EQ(list.FindByJournalId(QStringLiteral("T-1")), &pipe);
    EXPECT_EQ(list.FindByJournalId(QStringLiteral("T-2")), nullptr);

    QStringList journalIds { QStringLiteral("before") };
    // Ids are appended after existing content, and an entry without an id still contributes an
    // empty string, so positions match the list.
    list.GetJournalIds(journalIds);
    EXPECT_EQ(journalIds,
        (QStringList {
            QStringLiteral("before"), QStringLiteral("T-1"), QString(), QStringLiteral("T-1") }));

    const CCablesPipes single(&cable);
    EXPECT_EQ(single.GetCount(), 1);
    EXPECT_EQ(single.GetAt(0), &cable);
}

} // namespace
