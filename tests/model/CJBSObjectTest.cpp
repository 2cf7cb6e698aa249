/*
 * Checks the state a new object starts with and that its modified flag, name and uid read back as
 * set; the flag follows SetModified in both directions.
 */
#include "model/CJBSObject.h"

#include <gtest/gtest.h>

TEST(CJBSObject, StartsUnmodifiedPlainAndWithoutObserver)
{
    CJBSObject object;
    EXPECT_EQ(object.GetKind(), CJBSObject::KindObject);
    EXPECT_FALSE(object.IsModified());
    EXPECT_EQ(object.GetObserver(), nullptr);
    EXPECT_TRUE(object.GetName().isEmpty());
    EXPECT_TRUE(object.GetUid().isEmpty());

    object.SetModified(true);
    object.SetName(QStringLiteral("Ввод 1"));
    object.SetUid(QStringLiteral("0A1B"));
    EXPECT_TRUE(object.IsModified());
    EXPECT_EQ(object.GetName(), QStringLiteral("Ввод 1"));
    EXPECT_EQ(object.GetUid(), QStringLiteral("0A1B"));
    object.SetModified(false);
    EXPECT_FALSE(object.IsModified());
}
