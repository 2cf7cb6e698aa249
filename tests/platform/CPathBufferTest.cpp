/*
 * Checks CPathBuffer first as a string and then on disk. A folder path is held with a trailing
 * separator, so Append can add the next part directly; CreateDirectories and RemoveTree then act
 * on the path built so far. The disk tests work in a temporary folder of their own.
 */
#include "platform/CPathBuffer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

void createFile(const QString& path)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("x");
}

} // namespace

TEST(CPathBuffer, KeepsATrailingSeparatorThroughAppends)
{
    CPathBuffer path(QStringLiteral("/a"));
    EXPECT_EQ(path.path(), QStringLiteral("/a/"));
    // The flag says whether the new part is a folder: true closes it with a separator, false
    // leaves it open as a file name.
    EXPECT_TRUE(path.Append(QStringLiteral("b"), true));
    EXPECT_EQ(path.path(), QStringLiteral("/a/b/"));
    EXPECT_TRUE(path.Append(QStringLiteral("file.xml"), false));
    EXPECT_EQ(path.path(), QStringLiteral("/a/b/file.xml"));

    EXPECT_EQ(CPathBuffer(QStringLiteral("/a/")).path(), QStringLiteral("/a/"));
    // A backslash counts as a trailing separator too, so no '/' is added behind it.
    EXPECT_EQ(CPathBuffer(QStringLiteral("C:\\a\\")).path(), QStringLiteral("C:\\a\\"));
}

TEST(CPathBuffer, CreatesEveryFolderUpToTheLastSeparator)
{
    QTemporaryDir root;
    CPathBuffer path(root.path());
    path.Append(QStringLiteral("a"), true);
    path.Append(QStringLiteral("b"), true);
    // Without a separator behind it this part is taken for a file name, and no folder is made for
    // it.
    path.Append(QStringLiteral("not-a-folder"), false);
    EXPECT_TRUE(path.CreateDirectories());
    EXPECT_TRUE(QFileInfo(root.path() + QStringLiteral("/a/b")).isDir());
    EXPECT_FALSE(QFileInfo::exists(root.path() + QStringLiteral("/a/b/not-a-folder")));
    // Folders that exist already are no failure.
    EXPECT_TRUE(path.CreateDirectories());
}

TEST(CPathBuffer, RefusesAnEmptyOrOverlongPath)
{
    EXPECT_FALSE(CPathBuffer(QString()).CreateDirectories());
    EXPECT_FALSE(CPathBuffer(QString()).RemoveTree());
    // The five characters of "/tmp/" put the path over the limit, whatever is appended later.
    const QString overlong = QStringLiteral("/tmp/") + QString(CPathBuffer::maxPathLength(), QLatin1Char('x'));
    EXPECT_FALSE(CPathBuffer(overlong).CreateDirectories());
}

TEST(CPathBuffer, RemoveTreeLeavesNothingBehind)
{
    QTemporaryDir root;
    const QString tree = root.path() + QStringLiteral("/tree");
    ASSERT_TRUE(QDir().mkpath(tree + QStringLiteral("/sub/deeper")));
    createFile(tree + QStringLiteral("/top.txt"));
    // Directory listings leave out dot files unless asked, and one left behind would keep its
    // folder from being removed.
    createFile(tree + QStringLiteral("/.hidden"));
    createFile(tree + QStringLiteral("/sub/deeper/inner.txt"));

    EXPECT_TRUE(CPathBuffer(tree).RemoveTree());
    EXPECT_FALSE(QFileInfo::exists(tree));
    // The tree is gone by now, and removing nothing counts as failure.
    EXPECT_FALSE(CPathBuffer(tree).RemoveTree());
}

TEST(CPathBuffer, RemoveTreeNeverFollowsSymbolicLinks)
{
    QTemporaryDir root;
    const QString outside = root.path() + QStringLiteral("/outside");
    ASSERT_TRUE(QDir().mkpath(outside));
    createFile(outside + QStringLiteral("/keep.txt"));
    const QString tree = root.path() + QStringLiteral("/tree");
    ASSERT_TRUE(QDir().mkpath(tree));
    // Links are met in two places: this one inside the tree, and the next as the path given to
    // RemoveTree.
    ASSERT_TRUE(QFile::link(outside, tree + QStringLiteral("/link")));
    const QString linkToOutside = root.path() + QStringLiteral("/direct-link");
    ASSERT_TRUE(QFile::link(outside, linkToOutside));

    EXPECT_TRUE(CPathBuffer(tree).RemoveTree());
    EXPECT_FALSE(QFileInfo::exists(tree));
    // The constructor adds a separator, and a link's path with one behind it resolves to the
    // target. RemoveTree must still delete the link and spare the folder it points to.
    EXPECT_TRUE(CPathBuffer(linkToOutside).RemoveTree());
    EXPECT_FALSE(QFileInfo(linkToOutside).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(outside + QStringLiteral("/keep.txt")));
}
