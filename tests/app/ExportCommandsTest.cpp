// The export commands driven through the menus of the running program.
#include "DocumentFixture.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "fw/CFrameWnd.h"
#include "fw/CMenu.h"
#include "model/CJBSProject.h"
#include "platform/StringTable.h"
#include "support/OrdinaryFileAccess.h"
#include "support/ScriptedDialogs.h"
#include "ui/dialogs/CExportCatMarksCablesPipesDlg.h"
#include "ui/dialogs/CExportProjectsDlg.h"
#include "ui/dialogs/CSaveProjectDlg.h"
#include "xml/exchange/CDRNXMLio.h"

#include <QAction>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeWidget>

namespace {

/// Types `text` into `widget` key by key, Cyrillic included.
void typeInto(QWidget* widget, const QString& text)
{
    // Each character travels as the event's text, with Qt::Key_unknown as the key, so letters that
    // have no Qt key code of their own can still be typed.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

/// The files of `folder`, hidden ones included.
QStringList filesOf(const QString& folder)
{
    // Hidden files are listed so that a stray one also breaks the comparisons below. Subfolders
    // are left out, and a folder that doesn't exist gives an empty list.
    return QDir(folder).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

// GoogleTest builds a new fixture for each test, so every test starts with an empty m_folder and
// its own dialog handlers. A test queues its handlers and answers first and then triggers the
// command, because the dialogs open and are answered while the command runs.
class ExportCommandsTest : public DocumentFixture {
protected:
    void SetUp() override { ASSERT_TRUE(m_folder.isValid()); }

    /// Chooses the item of command `command` in the main window's menu.
    void chooseMenuItem(int command)
    {
        // A failed ASSERT here leaves only this helper; the calling test carries on and fails at
        // its later checks.
        QAction* item = app->GetMainWnd()->GetMenu()->findCommand(command);
        ASSERT_TRUE(item) << command;
        item->trigger();
    }

    ScriptedDialogs dialogs;
    // Removed from disk with its contents when the fixture is destroyed.
    QTemporaryDir m_folder;
};

TEST_F(ExportCommandsTest, ReferenceBookExportWritesTheNamedFileIntoTheChosenFolder)
{
    const struct {
        int command;
        QString fileName;
        ExchangeFileKind kind;
    } books[] = {
        { 12737, QStringLiteral("Категории кабелей.xml"), ExchangeFileKind::CableCategories },
        { 12738, QStringLiteral("Марки кабелей.xml"), ExchangeFileKind::CableMarks },
        { 12739, QStringLiteral("Категории труб.xml"), ExchangeFileKind::PipeCategories },
        { 12740, QStringLiteral("Марки труб.xml"), ExchangeFileKind::PipeMarks },
        { 14098, QStringLiteral("Типы кабелей.xml"), ExchangeFileKind::CableTypes },
    };
    // Reads each exported file back, so the test checks what was written as well as the file name.
    CDRNXMLio io(app->GetStorage());
    for (const auto& book : books) {
        SCOPED_TRACE(book.command);
        // A folder per command, such as "12737" under m_folder, lets the file list be compared
        // with exactly one name.
        const QString folder = m_folder.filePath(QString::number(book.command));
        ASSERT_TRUE(QDir().mkpath(folder));
        dialogs.handleNext<CExportCatMarksCablesPipesDlg>([&](CExportCatMarksCablesPipesDlg& dialog) {
            EXPECT_EQ(dialog.fileLine()->text(),
                StringTable::text(35011).replace(QStringLiteral("%s"), book.fileName));
            // The answer has to be queued before the click that asks for a folder.
            prompts.answerFolder(folder);
            QTest::mouseClick(dialog.browseButton(), Qt::LeftButton);
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        });
        chooseMenuItem(book.command);
        EXPECT_EQ(filesOf(folder), QStringList { book.fileName });
        EXPECT_EQ(io.DetectXmlKind(QDir(folder).filePath(book.fileName)), book.kind);
    }
    // The checks inside a handler run only if its dialog opens, so the count proves that all five
    // did.
    EXPECT_EQ(dialogs.runs(), 5);
    ASSERT_EQ(prompts.fileChoices().size(), 5);
    EXPECT_EQ(prompts.fileChoices().front().title, StringTable::text(35008));
    // The first folder choice starts at the sandbox path less its last character.
    EXPECT_EQ(prompts.fileChoices().front().fileName, sandbox.path().chopped(1));
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(ExportCommandsTest, CancelledReferenceBookExportWritesNothing)
{
    // The sandbox may already hold files, so the listing is compared with this one and not with an
    // empty list.
    const QStringList before = filesOf(sandbox.path());
    dialogs.handleNext<CExportCatMarksCablesPipesDlg>(
        [](CExportCatMarksCablesPipesDlg& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    chooseMenuItem(12738);
    EXPECT_EQ(dialogs.runs(), 1);
    EXPECT_EQ(filesOf(sandbox.path()), before);
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(ExportCommandsTest, ExportIntoAReadOnlyFolderIsReportedAndLeavesNoFile)
{
    const QString folder = m_folder.filePath(QStringLiteral("только чтение"));
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(OrdinaryFileAccess::makeReadOnlyFolder(m_folder.path(), folder));
    prompts.answerMessage(MessageService::Answer::Ok);
    dialogs.handleNext<CExportCatMarksCablesPipesDlg>([&](CExportCatMarksCablesPipesDlg& dialog) {
        dialog.folderEdit()->clear();
        typeInto(dialog.folderEdit(), folder);
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    });
    {
        // Lives only while the command runs, which includes the dialog handler queued above, and
        // is gone before the folder is listed.
        OrdinaryFileAccess access;
        chooseMenuItem(12740);
    }
    EXPECT_TRUE(filesOf(folder).isEmpty());
    // Stops the test here if there is no message, since front() on an empty list is undefined.
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().front().icon, MessageService::Icon::Stop);
    const QString message = prompts.messages().front().text;
    EXPECT_TRUE(message.contains(QDir(folder).filePath(QStringLiteral("Марки труб.xml"))))
        << message.toStdString();
}

TEST_F(ExportCommandsTest, ProjectsChosenInTheListAreWrittenUnderTheirNamesMadeSafe)
{
    CDRNDoc* document = onlyDocument();
    ASSERT_TRUE(document);
    dialogs.handleNext<CSaveProjectDlg>([](CSaveProjectDlg& dialog) {
        dialog.nameEdit()->clear();
        typeInto(dialog.nameEdit(), QStringLiteral("Причал: ввод 2?"));
        QTest::keyClick(dialog.nameEdit(), Qt::Key_Return);
    });
    // Saving opens the dialog handled above, which names the project; the export list is then
    // searched for that name.
    ASSERT_TRUE(document->DoFileSave());
    // The folder is not created here, so the export has to make it before it can write the file.
    const QString folder = m_folder.filePath(QStringLiteral("проекты"));

    dialogs.handleNext<CExportProjectsDlg>([&](CExportProjectsDlg& dialog) {
        // Looks for the name in column 1 exactly as typed, with the colon and question mark still
        // in it.
        const QList<QTreeWidgetItem*> rows
            = dialog.list()->findItems(QStringLiteral("Причал: ввод 2?"), Qt::MatchExactly, 1);
        ASSERT_EQ(rows.size(), 1);
        rows.front()->setSelected(true);
        dialog.nameEdit()->clear();
        typeInto(dialog.nameEdit(), folder);
        QTest::keyClick(dialog.nameEdit(), Qt::Key_Return);
    });
    chooseMenuItem(12730);
    EXPECT_EQ(dialogs.runs(), 2);
    // The colon and the question mark each become an underscore, while the spaces stay.
    const QString path = QDir(folder).filePath(QStringLiteral("Причал_ ввод 2_.xml"));
    EXPECT_EQ(filesOf(folder), QStringList { QFileInfo(path).fileName() });
    CDRNXMLio io(app->GetStorage());
    EXPECT_EQ(io.DetectXmlKind(path), ExchangeFileKind::Project);
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(ExportCommandsTest, ProjectWindowExportAddsTheExtensionUnlessTheNameHasIt)
{
    CDRNDoc* document = onlyDocument();
    ASSERT_TRUE(document);
    // The slash can't be part of a file name, so the suggested name checked below has an
    // underscore in its place.
    document->GetProject()->SetName(QStringLiteral("Ввод/кормовой"));
    QAction* item = app->GetMainWnd()->GetMenu()->findCommand(12728);
    ASSERT_TRUE(item);
    // Only the end of the name counts, in either letter case: "Носовой.XML" is kept, while
    // "ввод.xml.bak" ends in .bak and gains .xml.
    const struct {
        QString chosen;
        QString written;
    } cases[] = {
        { QStringLiteral("Кормовой ввод"), QStringLiteral("Кормовой ввод.xml") },
        { QStringLiteral("Носовой.XML"), QStringLiteral("Носовой.XML") },
        { QStringLiteral("ввод.xml.bak"), QStringLiteral("ввод.xml.bak.xml") },
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.chosen.toStdString());
        prompts.answerSaveFile(m_folder.filePath(test.chosen));
        item->trigger();
        CDRNXMLio io(app->GetStorage());
        EXPECT_EQ(io.DetectXmlKind(m_folder.filePath(test.written)), ExchangeFileKind::Project);
    }
    // Three files for three cases also shows that nothing was left under a chosen name that lacked
    // the extension.
    EXPECT_EQ(filesOf(m_folder.path()).size(), 3);
    ASSERT_EQ(prompts.fileChoices().size(), 3);
    EXPECT_EQ(prompts.fileChoices().front().fileName, QStringLiteral("Ввод_кормовой"));
    EXPECT_EQ(prompts.fileChoices().front().filter, StringTable::text(12764));
    EXPECT_TRUE(prompts.fileChoices().front().confirmOverwrite);

    // Cancelled: nothing is written.
    prompts.answerSaveFile(QString());
    // The empty path queued above stands for a cancelled choice, so the count must stay at three.
    item->trigger();
    EXPECT_EQ(filesOf(m_folder.path()).size(), 3);
    EXPECT_TRUE(prompts.messages().isEmpty());
}

} // namespace
