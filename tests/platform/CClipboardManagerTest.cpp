/*
 * QMimeData objects are filled by hand and passed to CClipboardManager's static functions. Files
 * arrive in two ways: as URLs, whose paths are listed as they stand, or as virtual files, whose
 * names come in one descriptor and whose contents come in a separate format for each index.
 * Virtual files are saved below CFileManager's transfer folder, and the tests check both the
 * returned list and the disk. KeepTransferFiles works on such a list afterwards and strips it of
 * paths that are not existing files there.
 */
#include "platform/CClipboardManager.h"

#include "platform/CFileManager.h"
#include "support/QStringPrinter.h"
#include "support/VirtualFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

QByteArray cp1251(const QString& text)
{
    QStringEncoder encoder("windows-1251");
    // The encoder returns a lazy object that refers to the encoder and the text; the QByteArray
    // return type makes the conversion happen while both still exist.
    return encoder(text);
}

QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty result as an empty one, so existence has
    // to be checked separately.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void writeProjectFile(const QString& path)
{
    QFile file(path);
    // A failed ASSERT leaves only this helper, not the test that called it.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write("<project version=\"1\"/>");
}

/// Each test starts without a transfer folder and leaves none behind.
class CClipboardManagerTest : public testing::Test {
protected:
    void SetUp() override { CFileManager().RemoveAll(); }
    void TearDown() override { CFileManager().RemoveAll(); }

    /// The unique folder of `path`, which must lie directly in one inside the transfer folder.
    static QString uniqueFolderOf(const QString& path)
    {
        const QString folder = QFileInfo(path).path();
        // For /tmp/kvx/1F3A/a.xml the folder is /tmp/kvx/1F3A and its parent /tmp/kvx; the slash
        // is added because GetFolder ends in one. EXPECT is used because ASSERT cannot stand in a
        // function that returns a value.
        EXPECT_EQ(QFileInfo(folder).path() + QLatin1Char('/'), CFileManager().GetFolder()) << path.toStdString();
        return folder;
    }
};

} // namespace

TEST_F(CClipboardManagerTest, AFileListYieldsItsLocalXmlFilesInAnyLetterCase)
{
    struct Case {
        const char* what;
        QList<QUrl> urls;
        QStringList expected;
    };
    // The paths need not exist, since URLs are chosen by scheme and extension alone. "/tmp/xml" is
    // left out because it has no dot.
    const Case cases[] = {
        { "upper-case, txt and bak extensions",
            { QUrl::fromLocalFile(QStringLiteral("/home/иван/Причал №3.XML")),
                QUrl::fromLocalFile(QStringLiteral("/home/иван/журнал.txt")),
                QUrl::fromLocalFile(QStringLiteral("/home/иван/Ввод.xml.bak")) },
            { QStringLiteral("/home/иван/Причал №3.XML") } },
        { "no xml file", { QUrl::fromLocalFile(QStringLiteral("/tmp/a.csv")) }, {} },
        { "a name that is only the extension, a remote file and a folder",
            { QUrl::fromLocalFile(QStringLiteral("/tmp/.xml")), QUrl(QStringLiteral("https://example.org/a.xml")),
                QUrl::fromLocalFile(QStringLiteral("/tmp/xml")) },
            { QStringLiteral("/tmp/.xml") } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QMimeData data;
        data.setUrls(c.urls);
        // Offering URLs is enough here, even when none of them is an XML file.
        EXPECT_TRUE(CClipboardManager::HasFiles(data));
        // The earlier entry shows that results are appended and the caller's list is not cleared.
        QStringList list { QStringLiteral("earlier") };
        EXPECT_TRUE(CClipboardManager::GetXmlFileList(data, list));
        EXPECT_EQ(list, QStringList { QStringLiteral("earlier") } + c.expected);
    }
}

TEST_F(CClipboardManagerTest, VirtualFilesAreSavedIntoUniqueFoldersOfTheirOwn)
{
    QMimeData data;
    // The CR LF line ends and the non-ASCII letters must reach the disk byte for byte.
    const QByteArray project = "<project name=\"Причал №3\" version=\"1\">\r\n</project>\r\n";
    const QByteArray name = cp1251(QStringLiteral("Причал №3.xml"));
    // The map keys are positions in the name list. Key 3 is absent, so "missing.xml" has a name
    // but no contents, while key 2 offers contents that are empty.
    VirtualFiles::offer(data, { name, name, "empty.xml", "missing.xml", "notes.txt" },
        { { 0, project }, { 1, project + "<!-- 2 -->" }, { 2, QByteArray() }, { 4, "text" } });
    EXPECT_TRUE(CClipboardManager::HasFiles(data));

    QStringList list;
    ASSERT_TRUE(CClipboardManager::GetXmlFileList(data, list));
    // Five names give four entries, so list[3] is "notes.txt", the fifth name. The ASSERT protects
    // the indexing below.
    ASSERT_EQ(list.size(), 4) << list.join(QLatin1Char('|')).toStdString();
    // Two files of one name land in two folders; both are listed.
    EXPECT_EQ(QFileInfo(list[0]).fileName(), QStringLiteral("Причал №3.xml"));
    EXPECT_EQ(QFileInfo(list[1]).fileName(), QStringLiteral("Причал №3.xml"));
    EXPECT_NE(uniqueFolderOf(list[0]), uniqueFolderOf(list[1]));
    EXPECT_EQ(contentsOf(list[0]), project);
    EXPECT_EQ(contentsOf(list[1]), project + "<!-- 2 -->");
    // An empty file is listed with no file; one whose contents are not offered is skipped;
    // any extension is listed.
    EXPECT_EQ(QFileInfo(list[2]).fileName(), QStringLiteral("empty.xml"));
    // Called just for the check inside it; the returned folder is not needed.
    uniqueFolderOf(list[2]);
    EXPECT_FALSE(QFileInfo::exists(list[2]));
    EXPECT_EQ(QFileInfo(list[3]).fileName(), QStringLiteral("notes.txt"));
}

TEST_F(CClipboardManagerTest, HostileVirtualFileNamesStayInsideTheTransferFolder)
{
    // This folder exists, so saving under the absolute name would succeed and be caught by the
    // last check.
    QTemporaryDir outside;
    const QByteArray hostile[] = {
        "../../x.xml",
        QFile::encodeName(outside.filePath(QStringLiteral("absolute.xml"))),
        "a/b.xml",
        QByteArray(300, 'n'),
        "line\nfeed.xml",
        "..",
        ".",
        "",
        "sub/",
    };
    QMimeData data;
    QMap<int, QByteArray> contents;
    // Every record has contents, so a name that is not listed was dropped because of the name
    // itself.
    for (int i = 0; i < int(std::size(hostile)); ++i)
        contents[i] = "<project version=\"1\"/>";
    VirtualFiles::offer(data, QList<QByteArray>(std::begin(hostile), std::end(hostile)), contents);

    QStringList list;
    // Unusable names are skipped and do not make the whole call fail.
    ASSERT_TRUE(CClipboardManager::GetXmlFileList(data, list));
    // Five of the nine names survive, in the order offered. Folder parts are cut off, the line
    // feed becomes '_', and "..", ".", the empty name and "sub/" leave no file name. The long one
    // ends at 255 characters, the usual limit of a Linux file system.
    QStringList names;
    for (const QString& path : list) {
        SCOPED_TRACE(path.toStdString());
        uniqueFolderOf(path);
        EXPECT_TRUE(QFileInfo(path).isFile());
        names << QFileInfo(path).fileName();
    }
    // The 300-byte name fills the 260-byte field without an end.
    EXPECT_EQ(names, QStringList({ QStringLiteral("x.xml"), QStringLiteral("absolute.xml"), QStringLiteral("b.xml"),
                         QString(255, QLatin1Char('n')), QStringLiteral("line_feed.xml") }));
    EXPECT_TRUE(QDir(outside.path()).isEmpty());
}

TEST_F(CClipboardManagerTest, ADescriptorShorterThanItsCountIsRefused)
{
    const QByteArray twoRecords = VirtualFiles::descriptor({ "a.xml", "b.xml" });
    struct Case {
        const char* what;
        QByteArray descriptor;
    };
    // The first case passes its length because a plain literal would end at the zero byte. In the
    // last, the count times the record size does not fit in 32 bits, while a single record
    // follows.
    const Case cases[] = {
        { "no count", QByteArray("\x02\x00", 2) },
        { "one record cut short", twoRecords.chopped(1) },
        { "a count that wraps around", VirtualFiles::descriptor({ "a.xml" }, 0xFFFFFFFFu) },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QMimeData data;
        data.setData(CClipboardManager::fileGroupDescriptorFormat(), c.descriptor);
        // Contents for the first record are present, so the refusal comes from the descriptor
        // alone.
        data.setData(CClipboardManager::fileContentsFormat(0), "<project/>");
        QStringList list;
        EXPECT_FALSE(CClipboardManager::GetXmlFileList(data, list));
        EXPECT_TRUE(list.isEmpty());
    }
    // Contents without a list of names cannot be saved.
    QMimeData contentsOnly;
    contentsOnly.setData(CClipboardManager::fileContentsFormat(0), "<project/>");
    QStringList list;
    EXPECT_TRUE(CClipboardManager::HasFiles(contentsOnly));
    EXPECT_FALSE(CClipboardManager::GetXmlFileList(contentsOnly, list));
}

TEST_F(CClipboardManagerTest, TextIsReadAndOtherDataOffersNoFiles)
{
    QMimeData data;
    // The old text shows that a failed read clears the caller's string.
    QString text = QStringLiteral("old");
    EXPECT_FALSE(CClipboardManager::GetText(data, text));
    EXPECT_EQ(text, QString());
    data.setText(QStringLiteral("К-101 ВВГнг 3x2,5"));
    EXPECT_TRUE(CClipboardManager::GetText(data, text));
    EXPECT_EQ(text, QStringLiteral("К-101 ВВГнг 3x2,5"));

    EXPECT_FALSE(CClipboardManager::HasFiles(data));
    QStringList list;
    // Having no files is a success with an empty list, unlike the damaged descriptors above, which
    // return false.
    EXPECT_TRUE(CClipboardManager::GetXmlFileList(data, list));
    EXPECT_TRUE(list.isEmpty());
}

TEST_F(CClipboardManagerTest, KeepTransferFilesKeepsOnlyExistingFilesInTheTransferFolder)
{
    CFileManager transfer;
    // The returned folder path ends in a separator, so file names are appended directly.
    const QString unique = transfer.CreateTempFile();
    const QString inside = unique + QStringLiteral("Причал №3.xml");
    const QString gone = unique + QStringLiteral("Ввод 7.xml");
    writeProjectFile(inside);
    QTemporaryDir outside;
    const QString outsideFile = outside.filePath(QStringLiteral("Причал №3.xml"));
    writeProjectFile(outsideFile);
    // The file behind this link exists and its path begins with the transfer folder, yet it really
    // lies outside.
    ASSERT_TRUE(QFile::link(outside.path(), unique + QStringLiteral("link")));

    // The "../" path leads back to the valid file but is dropped all the same, as are the folder
    // itself and the empty string. The valid path stands twice and stays twice, so duplicates are
    // not merged.
    QStringList list { outsideFile, inside, gone, unique + QStringLiteral("link/Причал №3.xml"),
        unique + QStringLiteral("../") + QDir(unique).dirName() + QStringLiteral("/Причал №3.xml"),
        unique.chopped(1), QString(), inside };
    CClipboardManager::KeepTransferFiles(list);
    EXPECT_EQ(list, QStringList({ inside, inside }));
}
