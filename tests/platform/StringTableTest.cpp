#include "platform/StringTable.h"

#include <gtest/gtest.h>

TEST(StringTable, GivesTheTextOfAnIdAndEmptyForAMissingOne)
{
    EXPECT_EQ(StringTable::text(151),
              QStringLiteral("KVX не может открыть базу данных, так как она занята другим процессом"));
    EXPECT_TRUE(StringTable::contains(151));
    EXPECT_TRUE(StringTable::text(-1).isEmpty());
    EXPECT_FALSE(StringTable::contains(-1));
}
