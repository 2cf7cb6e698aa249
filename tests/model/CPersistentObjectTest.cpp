/*
 * Sets, reads and resets an id on a new object for a table of raw values; zero, negative and
 * oversized ones must read back as 0 without an id.
 */
#include "model/CPersistentObject.h"

#include <gtest/gtest.h>

TEST(CPersistentObject, CarriesTheNormalisedIdAndResetsIt)
{
    struct Case {
        long value;
        bool hasId;
        std::int32_t stored;
    };
    // 4294967296 is 2^32, whose low 32 bits are zero.
    const Case cases[] = { { 7, true, 7 }, { 1, true, 1 }, { 0, false, 0 }, { -5, false, 0 },
        { 4294967296L, false, 0 } };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        CPersistentObject object;
        EXPECT_FALSE(object.HasId());
        object.SetId(CDatabaseId(c.value));
        EXPECT_EQ(object.HasId(), c.hasId);
        EXPECT_EQ(object.GetId().GetValue(), c.stored);
        object.ResetId();
        EXPECT_FALSE(object.HasId());
        EXPECT_TRUE(object.GetId().IsEqual(CDatabaseId()));
    }
}
