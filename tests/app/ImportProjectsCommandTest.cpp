// The import of project files driven through the menu of the running program.
#include "DocumentFixture.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "fw/CFrameWnd.h"
#include "fw/CMenu.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "platform/StringTable.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>

#include <cerrno>
#include <iterator>

namespace {

// Writes small project and journal files into a temporary folder, has them imported and compares
// the open documents and the messages shown with what each file should give. The answers for the
// file chooser and the message boxes are queued in prompts before the import starts, and prompts
// also records what was asked, so the checks read it afterwards. Two tests run the whole path from
// the menu item with files, one cancels the chooser, and one calls the application's list import
// directly because only that gives a return value.
const char importedFileDeclaration[] = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n\r\n";

class ImportProjectsCommandTest : public DocumentFixture {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test runs without a folder
    // to write in.
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    // Puts the XML declaration in front of the content, so callers pass only the root element. The
    // check is EXPECT because ASSERT needs a function returning void, and this one returns the
    // path.
    QString writeFile(const QString& name, const QByteArray& content)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(importedFileDeclaration + content) > 0);
        return path;
    }

    // Callers look at documents and messages right after this returns, so they count on the import
    // finishing inside trigger(). A failed ASSERT leaves only this helper, not the calling test.
    void chooseImportProjects()
    {
        QAction* item = app->GetMainWnd()->GetMenu()->findCommand(12729);
        ASSERT_TRUE(item);
        item->trigger();
    }

    // The folder and its files are deleted with the fixture, so the paths are good for one test
    // only.
    QTemporaryDir m_folder;
};

TEST_F(ImportProjectsCommandTest, EachChosenProjectFileOpensInAWindowOfItsOwnUnsaved)
{
    const QString first = writeFile(QStringLiteral("Причал №3.xml"),
        "<project name=\"Причал №3\" developer=\"Иванов И.И.\" version=\"1\">\r\n"
        "\t<cable journal_id=\"К-101\" diameter=\"14.3\" is_cable=\"1\">\r\n\t</cable>\r\n"
        "\t<transit name=\"Ввод 1\" comment=\"Кормовая переборка\">\r\n\t</transit>\r\n"
        "</project>\r\n");
    // The root element is a transit, not a project. It is chosen between the two good files to
    // show that a refusal does not stop the file after it.
    const QString transit = writeFile(QStringLiteral("Ввод.xml"),
        "<transit name=\"Ввод 7\" version=\"1\">\r\n</transit>\r\n");
    const QString second = writeFile(QStringLiteral("Насосная.xml"),
        "<project name=\"Насосная, отм. +4.200\" version=\"1\">\r\n"
        "\t<cable journal_id=\"Т-5\" diameter=\"57\" is_cable=\"0\">\r\n\t</cable>\r\n"
        "\t<cable journal_id=\"Т-6\" diameter=\"32.5\" is_cable=\"0\">\r\n\t</cable>\r\n"
        "</project>\r\n");
    // Taken before the import, so that the later check can tell that this document stayed open and
    // first in the list.
    CDRNDoc* empty = onlyDocument();
    ASSERT_TRUE(empty);
    prompts.answerOpenFiles({ first, transit, second });
    prompts.answerMessage(MessageService::Answer::Ok);
    chooseImportProjects();

    // The transit file opens nothing and is told; the others open in order, modified and not
    // stored.
    ASSERT_EQ(prompts.messages().size(), 1);
    // The reason is itself a filled text, set into the outer one beside the path. The two-argument
    // arg() replaces both places in one pass, so a percent sign in the path cannot be taken for a
    // place marker.
    EXPECT_EQ(prompts.messages().front().text,
        StringTable::text(24280).arg(QDir::toNativeSeparators(transit),
            StringTable::text(255).arg(StringTable::text(259), StringTable::text(258))));
    EXPECT_EQ(prompts.messages().front().icon, MessageService::Icon::Stop);
    const QList<CDRNDoc*> open = documents();
    // The empty document plus the two project files; the transit adds none.
    ASSERT_EQ(open.size(), 3);
    EXPECT_EQ(open.front(), empty);
    const struct {
        QString name;
        int cables;
        int transits;
    } expected[] = {
        { QStringLiteral("Причал №3"), 1, 1 },
        { QStringLiteral("Насосная, отм. +4.200"), 2, 0 },
    };
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Index 0 is the empty document, so row 0 of the expected values belongs to open[1] and
        // row 1 to open[2].
        CDRNDoc* document = open[i + 1];
        const CJBSProject& project = *document->GetProject();
        EXPECT_EQ(project.GetName(), expected[i].name);
        EXPECT_EQ(document->GetTitle(), expected[i].name);
        EXPECT_EQ(project.GetCablesPipes().GetCount(), expected[i].cables);
        EXPECT_EQ(project.GetTransits().GetCount(), expected[i].transits);
        // An invalid id here and a count of zero under the project's name below together show that
        // nothing was stored.
        EXPECT_FALSE(project.GetId().IsValid());
        EXPECT_TRUE(document->IsModified());
        EXPECT_EQ(storedProjects(expected[i].name), 0);
    }
    EXPECT_EQ(open[1]->GetProject()->GetDeveloper(), QStringLiteral("Иванов И.И."));
    EXPECT_EQ(open[1]->GetProject()->GetTransits().GetAt(0)->GetComment(), QStringLiteral("Кормовая переборка"));

    // One chooser served all three files.
    ASSERT_EQ(prompts.fileChoices().size(), 1);
    EXPECT_EQ(prompts.fileChoices().front().filter, StringTable::text(12764));
    EXPECT_TRUE(prompts.fileChoices().front().multiple);
}

TEST_F(ImportProjectsCommandTest, CancelledChooserOpensNothing)
{
    // An empty list stands for a cancelled chooser.
    prompts.answerOpenFiles({});
    chooseImportProjects();
    EXPECT_EQ(documents().size(), 1);
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(ImportProjectsCommandTest, FileListImportIsTrueOnlyWhenEveryFileWasImported)
{
    const QString project = writeFile(QStringLiteral("Цех.xml"), "<project name=\"Цех\" version=\"1\"></project>\r\n");
    const QString old = writeFile(QStringLiteral("Старый.xml"), "<project name=\"Старый\"></project>\r\n");
    // With no files there is nothing to fail, so the result is true.
    EXPECT_TRUE(app->ImportProjectFileList({}));
    // An empty name is passed over without a message and without turning the result false; only
    // the real file adds a document, 1 + 1 = 2.
    EXPECT_TRUE(app->ImportProjectFileList({ QString(), project }));
    EXPECT_EQ(documents().size(), 2);
    // A file without version opens nothing and is told, and the file after it is still
    // imported.
    prompts.answerMessage(MessageService::Answer::Ok);
    EXPECT_FALSE(app->ImportProjectFileList({ old, project }));
    // The same project file was imported before, yet it opens one more document, 2 + 1 = 3.
    EXPECT_EQ(documents().size(), 3);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().front().text,
        StringTable::text(24280).arg(QDir::toNativeSeparators(old), StringTable::text(257)));

}

// Files the import cannot take are told one by one as the menu's import meets them, each with
// its name and why, and open nothing: one that cannot be opened with the system's reason; a
// journal, in either code page and with or without a byte-order mark, as holding no project; a
// project file that breaks off where it breaks off.
TEST_F(ImportProjectsCommandTest, EachFileItCannotTakeIsToldWithItsNameAndWhy)
{
    const QString missing = m_folder.filePath(QStringLiteral("Нет такого.xml"));
    const QString folder = m_folder.filePath(QStringLiteral("Папка проекта.xml"));
    // A folder bearing a file's name exists but cannot be opened as a file, which gives a
    // different system reason than a missing path.
    ASSERT_TRUE(QDir().mkpath(folder));
    QFile folderAsFile(folder);
    // This failed open also fills errorString(), which the expected message below is built from.
    ASSERT_FALSE(folderAsFile.open(QIODevice::ReadOnly));
    // Unlike writeFile, this adds no declaration, so the bytes on disk are exactly those given,
    // including a leading mark or another code page.
    const auto writeRaw = [this](const QString& name, const QByteArray& bytes) {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size());
        return path;
    };
    const QString journal = QStringLiteral("№ кабеля;Марка;Жилы;Наружный диаметр, мм;Трасса\r\n"
                                           "1Э-001;КВВГЭнг(А)-FRHF;7х1,5;12,4;ЩР-1\r\n");
    QStringEncoder toCp1251("windows-1251");
    const QString cp1251 = writeRaw(QStringLiteral("Журнал Э-3.csv"), toCp1251(journal));
    const QString withMark = writeRaw(QStringLiteral("Журнал Э-3 (UTF-8).csv"), "\xEF\xBB\xBF" + journal.toUtf8());
    // The declaration is wrapped in a QByteArray because two plain character arrays cannot be
    // joined with +.
    const QString projectWithMark = writeRaw(QStringLiteral("Причал №5.xml"),
        "\xEF\xBB\xBF" + QByteArray(importedFileDeclaration) + "<project name=\"Причал №5\" version=\"1\"></project>\r\n");
    const QString refused = StringTable::text(24280);
    const QString noProject = StringTable::text(256).arg(StringTable::text(258));
    // The order of the rows matters: the files are chosen in it, and message i is compared with
    // row i.
    const struct {
        const char* what;
        QString path;
        QString told;
    } cases[] = {
        { "a file that is not there", missing,
            refused.arg(QDir::toNativeSeparators(missing), StringTable::text(254).arg(qt_error_string(ENOENT))) },
        { "a folder", folder,
            refused.arg(QDir::toNativeSeparators(folder), StringTable::text(254).arg(folderAsFile.errorString())) },
        { "a journal in code page 1251", cp1251, refused.arg(QDir::toNativeSeparators(cp1251), noProject) },
        { "a journal in UTF-8 with its mark", withMark, refused.arg(QDir::toNativeSeparators(withMark), noProject) },
        { "a project file with a byte-order mark", projectWithMark,
            StringTable::text(24275).arg(QDir::toNativeSeparators(projectWithMark)).arg(1).arg(1).arg(StringTable::text(24277)) },
    };
    QStringList chosen;
    for (const auto& c : cases) {
        chosen << c.path;
        // Each refused file shows its own message, so one answer is queued per row.
        prompts.answerMessage(MessageService::Answer::Ok);
    }
    prompts.answerOpenFiles(chosen);
    chooseImportProjects();

    // Must stop the test on a mismatch, since the loop below indexes the messages by row.
    ASSERT_EQ(prompts.messages().size(), qsizetype(std::size(cases)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].what);
        EXPECT_EQ(prompts.messages()[qsizetype(i)].text, cases[i].told);
        EXPECT_EQ(prompts.messages()[qsizetype(i)].icon, MessageService::Icon::Stop);
    }
    EXPECT_EQ(documents().size(), 1);
}

} // namespace
