/*
 * Runs CFileManager on its real transfer folder, "kvx" in the system's temporary folder, and
 * checks the outcome on disk. CreateTempFile makes a uniquely named folder with an empty marker
 * file beside it; RemoveAll clears everything, and RemoveAllExcept spares the files it is given.
 * The later tests put links or other unsuitable folders in the way. The tests share this one fixed
 * path, with the clipboard tests too, so running them at the same time would make them delete each
 * other's files.
 */
#include "platform/CFileManager.h"

#include "support/QStringPrinter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

namespace {

void writeFile(const QString& path, const QByteArray& content = "<project version=\"1\"/>")
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

/// The paths below `folder` (folders with a trailing '/'), sorted.
QStringList treeOf(const QString& folder)
{
    QStringList paths;
    // Hidden entries are included, so a leftover cannot go unnoticed. Links are listed but not
    // entered.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        it.next();
        paths << QDir(folder).relativeFilePath(it.filePath()) + (it.fileInfo().isDir() ? QStringLiteral("/") : QString());
    }
    // The iterator promises no order. After sorting, "1F3A.tmp" stands before "1F3A/", as '.'
    // precedes '/', and the expected lists rely on that.
    paths.sort();
    return paths;
}

QString transferFolder()
{
    return QDir::tempPath() + QStringLiteral("/kvx/");
}

/// Each test starts without a transfer folder and leaves none behind.
class CFileManagerTest : public testing::Test {
protected:
    void SetUp() override { removeTransferFolder(); }
    void TearDown() override { removeTransferFolder(); }

    static void removeTransferFolder()
    {
        // The trailing '/' must go first: with it, the system would look at a link's target and
        // not at the link.
        const QString folder = transferFolder().chopped(1);
        // A link is removed as a file, because removeRecursively would empty the folder it points
        // to.
        if (QFileInfo(folder).isSymLink())
            QFile::remove(folder);
        else
            QDir(folder).removeRecursively();
    }
};

} // namespace

TEST_F(CFileManagerTest, EachTransferGetsAUniqueFolderBesideItsMarker)
{
    CFileManager transfer;
    ASSERT_EQ(transfer.GetFolder(), transferFolder());
    // In Qt's permission flags 0x0070 is the group and 0x0007 everyone else, so none of their bits
    // may be set.
    EXPECT_EQ(QFileInfo(transfer.GetFolder()).permissions() & 0x0077, 0) << "private to the user";

    const QString first = transfer.CreateTempFile();
    const QString second = transfer.CreateTempFile();
    EXPECT_NE(first, second);
    for (const QString& folder : { first, second }) {
        SCOPED_TRACE(folder.toStdString());
        // The folder name consists of upper-case hexadecimal digits. The temporary path is
        // escaped, as it may contain characters special to a pattern.
        const QRegularExpression unique(QRegularExpression::escape(transferFolder()) + QStringLiteral("[0-9A-F]+/"));
        EXPECT_TRUE(unique.match(folder).hasMatch());
        EXPECT_TRUE(QFileInfo(folder).isDir());
        // The marker for ".../1F3A/" is ".../1F3A.tmp", next to the folder and not in it.
        const QFileInfo marker(folder.chopped(1) + QStringLiteral(".tmp"));
        EXPECT_TRUE(marker.isFile());
        EXPECT_EQ(marker.size(), 0);
    }
    // Another object uses the folder as it is.
    EXPECT_TRUE(QFileInfo(CFileManager().CreateTempFile()).isDir());
    // Neither making nor destroying the second object removes a folder handed out earlier.
    EXPECT_TRUE(QFileInfo(first).isDir());
}

TEST_F(CFileManagerTest, RemoveAllExceptKeepsAListedFileItsFolderAndItsMarkerAndNothingElse)
{
    CFileManager transfer;
    const QString kept = transfer.CreateTempFile();
    const QString other = transfer.CreateTempFile();
    const QString empty = transfer.CreateTempFile();
    // Listed, but its file is gone: its folder and marker go as well.
    const QString gone = transfer.CreateTempFile();
    writeFile(kept + QStringLiteral("Причал №3.xml"));
    writeFile(kept + QStringLiteral("Ввод 7.xml"));
    writeFile(other + QStringLiteral("Причал №3.xml"));
    // A nested folder makes the clean-up go more than one level deep.
    ASSERT_TRUE(QDir().mkdir(other + QStringLiteral("sub")));
    writeFile(other + QStringLiteral("sub/deep.xml"));
    writeFile(transfer.GetFolder() + QStringLiteral("stray.txt"));

    // Names match exactly: another letter case names another file.
    transfer.RemoveAllExcept({ kept + QStringLiteral("Причал №3.xml"), kept + QStringLiteral("ВВОД 7.xml"),
        gone + QStringLiteral("Ввод 9.xml") });

    const QString keptName = QDir(kept).dirName();
    // The comparison covers the whole tree, so the second file in the kept folder, the stray file
    // and the three other folders with their markers must be gone.
    EXPECT_EQ(treeOf(transfer.GetFolder()),
        QStringList({ keptName + QStringLiteral(".tmp"), keptName + QStringLiteral("/"),
            keptName + QStringLiteral("/Причал №3.xml") }));

    // With nothing left to keep, the transfer folder goes whole.
    ASSERT_TRUE(QFile::remove(kept + QStringLiteral("Причал №3.xml")));
    transfer.RemoveAllExcept({ kept + QStringLiteral("Причал №3.xml") });
    EXPECT_FALSE(QFileInfo::exists(transfer.GetFolder()));

    // Clearing a folder that is already gone does no harm, and asking for its path afterwards does
    // not create it again.
    transfer.RemoveAll();
    EXPECT_FALSE(QFileInfo::exists(transfer.GetFolder()));
}

TEST_F(CFileManagerTest, CleanUpRemovesPlantedLinksWithoutFollowingThem)
{
    // These are the link targets, a file and a folder with a file in it; both files must outlive
    // each pass.
    QTemporaryDir outside;
    writeFile(outside.filePath(QStringLiteral("Насосная.xml")));
    ASSERT_TRUE(QDir().mkdir(outside.filePath(QStringLiteral("folder"))));
    writeFile(outside.filePath(QStringLiteral("folder/Ввод.xml")));

    for (const bool keepSomething : { false, true }) {
        SCOPED_TRACE(keepSomething ? "all but one file" : "all");
        CFileManager transfer;
        const QString unique = transfer.CreateTempFile();
        writeFile(unique + QStringLiteral("kept.xml"));
        // One link leads to a folder and sits inside the unique folder, the other leads to a file
        // and sits directly in the transfer folder, so both levels of the clean-up meet one.
        ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("folder")), unique + QStringLiteral("folder-link")));
        ASSERT_TRUE(QFile::link(outside.filePath(QStringLiteral("Насосная.xml")), transfer.GetFolder() + QStringLiteral("file-link.xml")));
        if (keepSomething)
            transfer.RemoveAllExcept({ unique + QStringLiteral("kept.xml") });
        else
            transfer.RemoveAll();
        // isSymLink asks about the link itself, while exists would follow it to the target.
        EXPECT_FALSE(QFileInfo(unique + QStringLiteral("folder-link")).isSymLink());
        EXPECT_FALSE(QFileInfo(transfer.GetFolder() + QStringLiteral("file-link.xml")).isSymLink());
        EXPECT_EQ(QFileInfo::exists(unique + QStringLiteral("kept.xml")), keepSomething);
        EXPECT_TRUE(QFileInfo::exists(outside.filePath(QStringLiteral("Насосная.xml"))));
        EXPECT_TRUE(QFileInfo::exists(outside.filePath(QStringLiteral("folder/Ввод.xml"))));
    }
}

TEST_F(CFileManagerTest, AFolderThatIsNotTheUsersOwnIsNotUsed)
{
    QTemporaryDir elsewhere;
    writeFile(elsewhere.filePath(QStringLiteral("Причал.xml")));
    const QString folder = transferFolder().chopped(1);

    // An open folder of the user's is made private.
    ASSERT_TRUE(QDir().mkdir(folder));
    // The mode is set explicitly, since the umask would have kept mkdir from granting full access.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0777), 0);
    EXPECT_EQ(CFileManager().GetFolder(), transferFolder());
    EXPECT_EQ(QFileInfo(folder).permissions() & 0x0077, 0);
    removeTransferFolder();

    // A link in the folder's place, planted before the program ran.
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder));
    CFileManager linked;
    // An empty path marks the object as unusable. CreateTempFile then returns an empty path too,
    // and both clean-up calls leave the link's target alone.
    EXPECT_EQ(linked.GetFolder(), QString());
    EXPECT_EQ(linked.CreateTempFile(), QString());
    linked.RemoveAll();
    linked.RemoveAllExcept({});
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList({ QStringLiteral("Причал.xml") }));
    removeTransferFolder();

    // A folder of another user (only root can make one for the test).
    if (::geteuid() != 0)
        return;
    ASSERT_TRUE(QDir().mkdir(folder));
    // Root runs this part, so any owner other than 0 would serve.
    ASSERT_EQ(::chown(QFile::encodeName(folder).constData(), 4242, 4242), 0);
    EXPECT_EQ(CFileManager().GetFolder(), QString());
}
