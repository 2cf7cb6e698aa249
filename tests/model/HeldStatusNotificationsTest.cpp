/*
 * Checks that a holding object silences the observers of a list of transits while it lives. On
 * leaving its scope it tells each observer once and puts the original observers back.
 */
#include "model/HeldStatusNotifications.h"

#include "ModelTestSupport.h"
#include "model/CJBSTransits.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

using namespace ModelTestSupport;

TEST(HeldStatusNotifications, ChecksOfManyTransitsTellEachObserverOnceAtTheEnd)
{
    // Two windows' trees, and a transit no tree shows.
    StatusCounter first;
    StatusCounter second;
    // One observer serves three transits and one transit has none, so duplicates and null are both
    // covered.
    StatusCounter* observers[] = { &first, &first, &second, nullptr, &first };
    std::vector<std::unique_ptr<CJBSTransit>> owned;
    CJBSTransits transits;
    for (StatusCounter* observer : observers) {
        owned.push_back(std::make_unique<CJBSTransit>());
        defineFrame(*owned.back(), 300.0, 200.0, 150.0, 100.0);
        owned.back()->SetStatusObserver(observer);
        transits.Add(owned.back().get());
    }
    {
        const HeldStatusNotifications held(transits);
        // Fifteen checks in all, none of which may reach a counter before held ends.
        for (int round = 0; round < 3; ++round) {
            for (const auto& transit : owned)
                transit->Validate();
        }
        EXPECT_EQ(first.calls, 0);
        EXPECT_EQ(second.calls, 0);
    }
    EXPECT_EQ(first.calls, 1);
    EXPECT_EQ(second.calls, 1);
    for (std::size_t i = 0; i < owned.size(); ++i)
        EXPECT_EQ(owned[i]->GetStatusObserver(), observers[i]) << i;
    // Afterwards every check tells again.
    owned.front()->Validate();
    EXPECT_GT(first.calls, 1);
}

} // namespace
