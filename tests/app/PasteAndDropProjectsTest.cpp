// Project files pasted from the clipboard or dropped onto the main window, and the clean-up
// of the clipboard's transfer folder when the program ends.
#include "DocumentFixture.h"
#include "WindowDrops.h"

#include "app/CDRNDoc.h"
#include "app/CMainFrame.h"
#include "model/CJBSProject.h"
#include "platform/CClipboardManager.h"
#include "platform/CFileManager.h"
#include "support/QStringPrinter.h"
#include "support/UserActions.h"
#include "support/VirtualFiles.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMdiArea>
#include <QMimeData>
#include <QTemporaryDir>
#include <QUrl>

namespace {

// Path through the menu bar, from the menu to its item.
const QStringList pasteProject { QStringLiteral("Система"), QStringLiteral("Вставить проект") };

// Must stay above the two files below: constants of one source file are initialised from top to
// bottom, and both are built from this one.
const QByteArray xmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n\r\n";
// The root element makes this a project file, and its name attribute is the document name expected
// after pasting or dropping.
const QByteArray projectFile = xmlDeclaration
    + "<project name=\"Причал №3\" developer=\"Иванов И.И.\" version=\"1\">\r\n"
      "\t<cable journal_id=\"К-101\" diameter=\"14.3\" is_cable=\"1\">\r\n\t</cable>\r\n"
      "</project>\r\n";
// Well-formed but rooted in `transit`, so it must not pass for a project. Its name and project_uid
// come back as rootName and rootProjectUid in the last test.
const QByteArray transitFile = xmlDeclaration
    + "<transit name=\"Ввод 7\" project_uid=\"{5A0C7E1B-3D4F-4E2A-9B61-0F2D8C3E7A14}\" version=\"1\">\r\n"
      "</transit>\r\n";

// A failure to open is recorded but returns only from this helper; the test itself goes on.
void writeFile(const QString& path, const QByteArray& content)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

/// Files on the clipboard as a copy of the program or a file manager puts them there.
void copyFiles(const QStringList& paths)
{
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const QString& path : paths)
        urls.append(QUrl::fromLocalFile(path));
    data->setUrls(urls);
    // The clipboard takes ownership of the data, so it is not deleted here.
    QApplication::clipboard()->setMimeData(data);
}

class PasteAndDropProjectsTest : public DocumentFixture {
protected:
    // The clipboard and the transfer folder outlive a single test. Both are cleared in TearDown,
    // and the folder is emptied here too, because some tests count its subfolders or expect it to
    // be gone.
    void SetUp() override
    {
        ASSERT_TRUE(outside.isValid());
        CFileManager().RemoveAll();
    }
    void TearDown() override
    {
        QApplication::clipboard()->clear();
        CFileManager().RemoveAll();
    }

    CMainFrame& mainFrame() const { return *qobject_cast<CMainFrame*>(app->GetMainWnd()); }

    /// A file copied by the program: in a unique folder of the transfer folder.
    static QString transferFile(const QString& name, const QByteArray& content)
    {
        // The name is appended without a separator, so CreateTempFile() has to return a folder
        // path that already ends in one.
        const QString path = CFileManager().CreateTempFile() + name;
        writeFile(path, content);
        return path;
    }

    QString outsideFile(const QString& name, const QByteArray& content) const
    {
        const QString path = outside.filePath(name);
        writeFile(path, content);
        return path;
    }

    // Names in the order of documents(). The tests expect a newly opened project at the end.
    QStringList documentNames() const
    {
        QStringList names;
        for (CDRNDoc* document : documents())
            names << document->GetProject()->GetName();
        return names;
    }

    QTemporaryDir outside;
};

} // namespace

TEST_F(PasteAndDropProjectsTest, AProjectFileCopiedByTheProgramIsPastedAsAProject)
{
    // Joining gives the plain name if one document is open. With two, the text would be "A|B" and
    // the comparison below would fail, so the test also demands exactly one document at the start.
    const QString before = documentNames().join(QLatin1Char('|'));
    copyFiles({ transferFile(QStringLiteral("Причал №3.xml"), projectFile) });
    ASSERT_TRUE(UserActions::isMenuItemEnabled(mainFrame(), pasteProject));
    ASSERT_TRUE(UserActions::chooseMenuItem(mainFrame(), pasteProject));
    EXPECT_EQ(documentNames(), QStringList({ before, QStringLiteral("Причал №3") }));
}

TEST_F(PasteAndDropProjectsTest, PasteIsDisabledWithoutAProjectFileOfTheTransferFolder)
{
    struct Case {
        const char* what;
        QStringList files;
    };
    // The files are all written while this array is built, so each case runs with the others'
    // files on disk as well; only the clipboard's list differs.
    const Case cases[] = {
        { "a transit file", { transferFile(QStringLiteral("Ввод 7.xml"), transitFile) } },
        { "a project file from elsewhere", { outsideFile(QStringLiteral("Причал №3.xml"), projectFile) } },
        { "a project file that is gone", { CFileManager().CreateTempFile() + QStringLiteral("Причал №3.xml") } },
        { "a project file without the xml extension", { transferFile(QStringLiteral("Причал №3.txt"), projectFile) } },
        { "no file", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        copyFiles(c.files);
        EXPECT_FALSE(UserActions::isMenuItemEnabled(mainFrame(), pasteProject));
    }
    // Text that merely looks like a file name is not a file list.
    QApplication::clipboard()->setText(QStringLiteral("Причал №3.xml"));
    EXPECT_FALSE(UserActions::isMenuItemEnabled(mainFrame(), pasteProject));
}

TEST_F(PasteAndDropProjectsTest, AProjectOfferedByAnotherProgramIsSavedOnceHoweverOftenPasteIsOffered)
{
    // Every look at the menu updates the paste command; the offered file is saved into the
    // transfer folder for the first look only, until the clipboard changes.
    auto* data = new QMimeData;
    // The content is keyed by the index of its name: entry 0 belongs to "Berth 3.xml".
    VirtualFiles::offer(*data, { "Berth 3.xml" }, { { 0, projectFile } });
    QApplication::clipboard()->setMimeData(data);
    const QDir transfer(CFileManager().GetFolder());
    for (int look = 0; look < 3; ++look)
        EXPECT_TRUE(UserActions::isMenuItemEnabled(mainFrame(), pasteProject));
    // Each saved file gets its own subfolder, so three saves would leave three. SetUp emptied the
    // folder, hence the exact count of 1.
    EXPECT_EQ(transfer.entryList(QDir::Dirs | QDir::NoDotAndDotDot).size(), 1);

    QApplication::clipboard()->setText(QStringLiteral("Причал №3.xml"));
    EXPECT_FALSE(UserActions::isMenuItemEnabled(mainFrame(), pasteProject));
}

TEST_F(PasteAndDropProjectsTest, ProjectFilesDroppedOntoTheMainWindowOpenAsProjects)
{
    const QString before = documentNames().join(QLatin1Char('|'));
    QMimeData transit;
    transit.setUrls({ QUrl::fromLocalFile(outsideFile(QStringLiteral("Ввод 7.xml"), transitFile)) });
    // A drop with no project among its files is refused.
    EXPECT_FALSE(WindowDrops::dragAndDrop(mainFrame().mdiArea()->viewport(), transit));

    // Dragged from anywhere: the drop is not limited to the transfer folder.
    QMimeData projects;
    // One project is enough for the drop to be accepted; the journal beside it opens nothing, so a
    // single name is added.
    projects.setUrls({ QUrl::fromLocalFile(outsideFile(QStringLiteral("Причал №3.xml"), projectFile)),
        QUrl::fromLocalFile(outsideFile(QStringLiteral("Журнал.csv"), "К-101;14,3\r\n")) });
    EXPECT_TRUE(WindowDrops::dragAndDrop(mainFrame().mdiArea()->viewport(), projects));
    EXPECT_EQ(documentNames(), QStringList({ before, QStringLiteral("Причал №3") }));
}

TEST_F(PasteAndDropProjectsTest, TheEndOfARunKeepsOnlyTheFilesTheClipboardStillOffers)
{
    const QString offered = transferFile(QStringLiteral("Причал №3.xml"), projectFile);
    const QString other = transferFile(QStringLiteral("Ввод 7.xml"), transitFile);
    copyFiles({ offered });
    endRun();
    EXPECT_TRUE(QFileInfo::exists(offered));
    // The marker sits beside the file's folder and not in it: for a file in folder X it is X.tmp.
    EXPECT_TRUE(QFileInfo::exists(QFileInfo(offered).path() + QStringLiteral(".tmp")));
    // The whole unique folder goes, not just the file in it.
    EXPECT_FALSE(QFileInfo::exists(QFileInfo(other).path()));

    // A second run whose clipboard no longer offers the file: its end also removes what the first
    // run had kept, down to the transfer folder itself.
    restart();
    QApplication::clipboard()->setText(QStringLiteral("К-101"));
    endRun();
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + QStringLiteral("/kvx")));
}

TEST_F(PasteAndDropProjectsTest, TheEndOfARunLeavesNoEmptyFolderAndNoMarkerBehind)
{
    // The clipboard still names a copy whose file is gone, and a copy failed after its folder
    // was made: neither leaves anything once the program ends.
    const QString gone = transferFile(QStringLiteral("Причал №3.xml"), projectFile);
    const QString failed = CFileManager().CreateTempFile();
    ASSERT_FALSE(failed.isEmpty());
    // The outside file exists and is on the clipboard, yet it must not keep the transfer folder
    // alive.
    copyFiles({ gone, outsideFile(QStringLiteral("Ввод 7.xml"), transitFile) });
    // Removed only after copying, so the clipboard names a file that no longer exists while its
    // folder is still there.
    ASSERT_TRUE(QFile::remove(gone));
    endRun();
    EXPECT_FALSE(QFileInfo::exists(QDir::tempPath() + QStringLiteral("/kvx")));
}

TEST_F(PasteAndDropProjectsTest, ProjectAndKindQueriesOnFileLists)
{
    const QString outsideProject = outsideFile(QStringLiteral("Причал №3.xml"), projectFile);
    // The list is passed in and may be changed by the query: with false, names outside the
    // transfer folder are dropped from it; with true they are accepted, and even the empty name
    // stays.
    QStringList names { outsideProject };
    EXPECT_FALSE(app->HasProjectXml(names, false));
    EXPECT_TRUE(names.isEmpty()) << "a name outside the transfer folder leaves the list";
    names = { QString(), outsideProject };
    EXPECT_TRUE(app->HasProjectXml(names, true));
    EXPECT_EQ(names.size(), 2);

    const QString transit = transferFile(QStringLiteral("Ввод 7.xml"), transitFile);
    // Has the xml extension but no XML inside, so its kind must come from the content.
    const QString journal = transferFile(QStringLiteral("Журнал.xml"), "К-101;14,3\r\n");
    names = { journal, transit };
    EXPECT_FALSE(app->HasProjectXml(names, false));
    // Works on the list the previous call has already been given, so that call must have left the
    // transit in it. One file of a wanted kind is enough.
    EXPECT_TRUE(app->HasXmlOfKinds(names, { ExchangeFileKind::Transit, ExchangeFileKind::CablesPipesGroup }, false));

    // Starts with one stale entry. Three names, one of them empty, must give two results, which
    // shows that the list is replaced and the empty name skipped.
    QList<XmlFileInfo> infos { XmlFileInfo() };
    app->InspectXmlFiles({ transit, QString(), journal }, infos);
    ASSERT_EQ(infos.size(), 2);
    EXPECT_EQ(infos[0].fileName, transit);
    EXPECT_EQ(infos[0].kind, ExchangeFileKind::Transit);
    EXPECT_EQ(infos[0].rootProjectUid, QStringLiteral("{5A0C7E1B-3D4F-4E2A-9B61-0F2D8C3E7A14}"));
    EXPECT_EQ(infos[0].rootName, QStringLiteral("Ввод 7"));
    // A file of no known kind does not take over the root texts of the file before it.
    EXPECT_EQ(infos[1].kind, ExchangeFileKind::Unknown);
    EXPECT_EQ(infos[1].rootProjectUid, QString());
    EXPECT_EQ(infos[1].rootName, QString());
}
