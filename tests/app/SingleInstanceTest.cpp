/*
 * Checks that the default socket lies in an existing, writable folder closed to group and others,
 * and that two instances without a socket name can both claim.
 */
#include "app/SingleInstance.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

TEST(SingleInstanceTest, TheUsersSocketLiesInAFolderOnlyTheUserCanEnter)
{
    const QString name = SingleInstance::defaultSocketName();
    ASSERT_FALSE(name.isEmpty());
    const QFileInfo folder(QFileInfo(name).absolutePath());
    EXPECT_TRUE(folder.isDir());
    EXPECT_TRUE(folder.isWritable());
    const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
        | QFile::WriteOther | QFile::ExeOther;
    // One leftover bit is enough to fail: a folder of mode 0755 keeps read and enter for both.
    EXPECT_EQ(folder.permissions() & others, QFile::Permissions()) << name.toStdString();
}

TEST(SingleInstanceTest, WithoutASocketNameEveryStartRunsUnguarded)
{
    SingleInstance first{ QString() };
    SingleInstance second{ QString() };
    EXPECT_TRUE(first.claim());
    EXPECT_TRUE(second.claim());
}

} // namespace
