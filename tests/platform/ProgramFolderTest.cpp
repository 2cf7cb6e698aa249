/*
 * Checks that programFolder() is the temporary home's path while a TempKvxHome lives and the
 * executable's folder when KVX_HOME is unset, ending in a slash both times.
 */
#include "platform/ProgramFolder.h"

#include "support/TempKvxHome.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

TEST(ProgramFolder, FollowsKvxHomeWithTrailingSeparator)
{
    TempKvxHome home;
    EXPECT_EQ(programFolder(), home.path());
    EXPECT_TRUE(programFolder().endsWith(QLatin1Char('/')));
}

TEST(ProgramFolder, IsTheExecutableFolderWithoutKvxHome)
{
    const QByteArray saved = qgetenv("KVX_HOME");
    qunsetenv("KVX_HOME");
    const QString folder = programFolder();
    qputenv("KVX_HOME", saved);
    EXPECT_EQ(folder, QCoreApplication::applicationDirPath() + QLatin1Char('/'));
}
