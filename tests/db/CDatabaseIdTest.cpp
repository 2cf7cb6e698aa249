/*
 * Pins down the rules of a database id: a value of zero or less becomes the one null id, valid ids
 * compare by value, and null sorts before them. The ordering matters because DatabaseIdLess serves
 * as the key order of a map.
 */
#include "db/CDatabaseId.h"

#include <gtest/gtest.h>

#include <map>

TEST(CDatabaseId, NormalisesEveryNonPositiveValueToNull)
{
    for (const CDatabaseId& id : {CDatabaseId(), CDatabaseId(0), CDatabaseId(-5)}) {
        EXPECT_FALSE(id.IsValid());
        EXPECT_EQ(id.GetValue(), 0);
        EXPECT_TRUE(id.IsEqual(CDatabaseId()));
        EXPECT_FALSE(id.IsNotEqual(CDatabaseId(-1)));
    }
    CDatabaseId id(7);
    // SetValue returns what it stored, not what it was given: -3 comes back as 0, while 12 comes
    // back as 12.
    EXPECT_EQ(id.SetValue(-3), 0);
    EXPECT_FALSE(id.IsValid());
    EXPECT_EQ(id.SetValue(12), 12);
    id.SetNull();
    EXPECT_EQ(id.GetValue(), CDatabaseId::GetNullValue());
}

TEST(CDatabaseId, ComparesValidIdsByValueAndNeverEqualsNullToValid)
{
    const CDatabaseId seven(7);
    const CDatabaseId null;
    EXPECT_FALSE(seven.IsEqual(null));
    EXPECT_TRUE(seven.IsNotEqual(null));
    EXPECT_TRUE(seven == CDatabaseId(7));
    EXPECT_TRUE(seven.IsNotEqual(CDatabaseId(8)));
}

TEST(CDatabaseId, LessOrdersNullFirstAndTreatsTwoNullsAsEquivalent)
{
    EXPECT_TRUE(LessDatabaseId(CDatabaseId(), CDatabaseId(1)));
    EXPECT_FALSE(LessDatabaseId(CDatabaseId(1), CDatabaseId()));
    // Both are null, so neither is less; a map then takes them for one key.
    EXPECT_FALSE(LessDatabaseId(CDatabaseId(), CDatabaseId(-4)));
    EXPECT_TRUE(LessDatabaseId(CDatabaseId(2), CDatabaseId(3)));
    EXPECT_FALSE(LessDatabaseId(CDatabaseId(3), CDatabaseId(3)));

    std::map<CDatabaseId, int, DatabaseIdLess> byId;
    byId[CDatabaseId(5)] = 1;
    byId[CDatabaseId()] = 2;
    byId[CDatabaseId(-1)] = 3; // the same key as the null id
    EXPECT_EQ(byId.size(), 2u);
    EXPECT_EQ(byId.begin()->second, 3);
}
