/*
 * Checks the dialog that asks for the folder of an exported book: its first state, the folder
 * picker, and what OK and Escape leave behind. The fixture shows the dialog without blocking, so a
 * test can click and type directly, then read result() and GetFolder().
 */
#include "ui/dialogs/CExportCatMarksCablesPipesDlg.h"

#include "fw/CommandIds.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "support/ScriptedPrompts.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/// Types `text` into `widget` key by key, Cyrillic included.
void typeInto(QWidget* widget, const QString& text)
{
    // The edit inserts the text of the key event, so letters without a key code of their own can
    // be sent as Key_unknown.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

class ExportBookDialogTest : public testing::Test {
protected:
    /// Shows the dialog without blocking, as its modal run would.
    void SetUp() override
    {
        m_dialog.Create();
        // Keyboard focus belongs to the active window; without this the hasFocus() check could
        // fail.
        QApplication::setActiveWindow(&m_dialog);
    }

    // Declared before the dialog, so it is there first and goes last.
    ScriptedPrompts m_prompts;
    CExportCatMarksCablesPipesDlg m_dialog { QStringLiteral("Марки труб.xml") };
};

TEST_F(ExportBookDialogTest, OpensOnTheProgramFolderWithoutItsSeparatorAndNamesTheFile)
{
    const QString folder = programFolder();
    ASSERT_TRUE(folder.endsWith(QLatin1Char('/')));
    // A program folder "/opt/kvx/" is shown as "/opt/kvx".
    EXPECT_EQ(m_dialog.folderEdit()->text(), folder.chopped(1));
    EXPECT_TRUE(m_dialog.folderEdit()->hasFocus());
    EXPECT_EQ(m_dialog.windowTitle(), StringTable::text(35009));
    EXPECT_EQ(m_dialog.okButton()->text(), StringTable::text(35010));
    EXPECT_EQ(m_dialog.fileLine()->text(), QStringLiteral("Справочник будет сохранён в файл Марки труб.xml"));
    EXPECT_TRUE(m_dialog.GetFolder().isEmpty());
}

TEST_F(ExportBookDialogTest, BrowsingReplacesTheFolderUnlessThePickerIsCancelled)
{
    const QString start = m_dialog.folderEdit()->text();
    m_prompts.answerFolder(QString());
    QTest::mouseClick(m_dialog.browseButton(), Qt::LeftButton);
    EXPECT_EQ(m_dialog.folderEdit()->text(), start);
    m_prompts.answerFolder(QStringLiteral("/srv/обмен/справочники"));
    QTest::mouseClick(m_dialog.browseButton(), Qt::LeftButton);
    EXPECT_EQ(m_dialog.folderEdit()->text(), QStringLiteral("/srv/обмен/справочники"));

    // The cancelled run is recorded too, hence two entries; the first shows that the picker starts
    // at the folder in the edit.
    ASSERT_EQ(m_prompts.fileChoices().size(), 2);
    EXPECT_EQ(m_prompts.fileChoices()[0].title, StringTable::text(35008));
    EXPECT_EQ(m_prompts.fileChoices()[0].fileName, start);
    EXPECT_TRUE(m_dialog.GetFolder().isEmpty()) << "only OK takes the folder";
}

TEST_F(ExportBookDialogTest, OkTakesTheFolderAsTypedAndCancelTakesNothing)
{
    // The edit opens filled, and typing would otherwise mix with the program folder.
    m_dialog.folderEdit()->clear();
    typeInto(m_dialog.folderEdit(), QStringLiteral("нет такой папки"));
    QTest::mouseClick(m_dialog.okButton(), Qt::LeftButton);
    EXPECT_EQ(m_dialog.result(), fw::IdOk);
    // The folder need not exist: the text comes back as typed.
    EXPECT_EQ(m_dialog.GetFolder(), QStringLiteral("нет такой папки"));

    // A second dialog, because the first has already ended with OK.
    CExportCatMarksCablesPipesDlg cancelled(QStringLiteral("Типы кабелей.xml"));
    cancelled.Create();
    QTest::keyClick(&cancelled, Qt::Key_Escape);
    EXPECT_EQ(cancelled.result(), fw::IdCancel);
    EXPECT_TRUE(cancelled.GetFolder().isEmpty());
}

} // namespace
