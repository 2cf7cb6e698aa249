/*
 * Checks the ordering of groups of cables and pipes by building two groups from a table of
 * specifications and comparing them. Pipe groups go before cable groups, and within a kind the
 * larger diameter goes first.
 */
#include "model/lessDiamType.h"
#include "model/CJBSTransitCablesPipes.h"

#include <gtest/gtest.h>

namespace {

TEST(lessDiamType, PipesComeFirstThenTheLargerDiameter)
{
    // When empty is set, the other two values go to a cable that is not added to the group, so
    // they cannot affect the comparison.
    struct Group {
        bool empty;
        bool isCable;
        double diameter;
    };
    struct Case {
        Group a;
        Group b;
        bool less;
    };
    const Group emptyGroup { true, true, 0 };
    const Case cases[] = {
        { { false, false, 10 }, { false, true, 50 }, true }, // a pipe group before a cable group
        { { false, true, 50 }, { false, false, 10 }, false },
        { { false, true, 20 }, { false, true, 10 }, true }, // the larger diameter first
        { { false, true, 10 }, { false, true, 20 }, false },
        { { false, true, 10.0000005 }, { false, true, 10 }, false }, // within the tolerance
        { { false, true, 10.00001 }, { false, true, 10 }, true },
        { { false, true, 5 }, emptyGroup, true }, // an empty group is a cable of diameter 0
        { emptyGroup, { false, true, 5 }, false },
        { { false, false, 5 }, emptyGroup, true },
    };
    // Diameters 0.0000005 apart count as equal, while 0.00001 apart are ordered.
    for (const Case& c : cases) {
        // Declared before the groups, which are given pointers to them.
        CJBSProjectCablePipe cables[2];
        CJBSTransitCablesPipes groups[2];
        const Group* specs[2] = { &c.a, &c.b };
        for (int i = 0; i < 2; ++i) {
            cables[i].SetCable(specs[i]->isCable);
            cables[i].SetDiameter(specs[i]->diameter);
            if (!specs[i]->empty)
                groups[i].Add(&cables[i]);
        }
        EXPECT_EQ(lessDiamType()(&groups[0], &groups[1]), c.less)
            << c.a.isCable << " " << c.a.diameter << " vs " << c.b.isCable << " " << c.b.diameter;
    }
    const CJBSTransitCablesPipes empty;
    // With null on either side the answer is false, so neither goes first.
    EXPECT_FALSE(lessDiamType()(nullptr, &empty));
    EXPECT_FALSE(lessDiamType()(&empty, nullptr));
}

} // namespace
