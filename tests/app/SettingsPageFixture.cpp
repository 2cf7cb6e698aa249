/*
 * Drives the project window for tests through its own widgets (tree nodes, toolbar buttons, text
 * fields and menu commands) and reads the outcome from the document and the recorded prompts.
 * SetUp must have succeeded first, since the helpers work on the `document` and `project` it sets.
 * openStored moves both pointers to the opened document, so later calls act on that one. The
 * ASSERT_* checks end only the helper they stand in; a test that must not go on after a failure
 * has to check for it itself.
 */
#include "SettingsPageFixture.h"

#include "AutoDesignDialogDriver.h"

#include "fw/CFrameWnd.h"
#include "fw/CWinApp.h"
#include "model/CJBSProject.h"
#include "platform/StringTable.h"
#include "support/ScriptedDialogs.h"
#include "support/UserActions.h"
#include "ui/controls/CColorList.h"
#include "ui/dialogs/COpenProjectDlg.h"
#include "ui/views/CDxfSpecificView.h"
#include "ui/views/CProjectTreeView.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTreeWidget>

#include <optional>

void SettingsPageFixture::SetUp()
{
    document = onlyDocument();
    ASSERT_TRUE(document);
    project = document->GetProject();
    ASSERT_TRUE(project);
}

CProjectTreeView* SettingsPageFixture::tree() const
{
    return findView<CProjectTreeView>();
}

QMainWindow& SettingsPageFixture::mainWindow() const
{
    return *app->GetMainWnd();
}

void SettingsPageFixture::clickNode(int type, const CJBSObject* object) const
{
    clickNodeIn(tree(), type, object);
}

void SettingsPageFixture::clickProjectNode() const
{
    clickNode(ProjectTreeNodes::ProjectNode, project);
}

void SettingsPageFixture::clickButton(int id)
{
    UserActions::clickToolBarButton(mainWindow(), id);
}

void SettingsPageFixture::saveSheetFromMenu(CDxfSpecificView& view)
{
    clickButton(CDxfSpecificView::SaveMenuCommand);
    ASSERT_TRUE(view.GetSaveMenu()->isVisible());
    // Triggering the action from code does not close the popup as a click would, so the menu is
    // hidden by hand afterwards.
    view.GetSaveMenu()->actions().at(0)->trigger();
    view.GetSaveMenu()->hide();
}

bool SettingsPageFixture::isButtonEnabled(int id)
{
    return UserActions::isToolBarButtonEnabled(mainWindow(), id);
}

void SettingsPageFixture::retype(QLineEdit* edit, const QString& text)
{
    ASSERT_TRUE(edit);
    QTest::mouseClick(edit, Qt::LeftButton);
    // The first key typed replaces the selection; for an empty `text` no key would follow, hence
    // the separate Delete.
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty())
        QTest::keyClick(edit, Qt::Key_Delete);
    else
        AutoDesignDialogDriver::typeText(edit, text);
    ASSERT_EQ(edit->text(), text);
}

void SettingsPageFixture::retype(QComboBox* combo, const QString& text)
{
    ASSERT_TRUE(combo);
    // A combo that is not editable has no line edit, so the null check of the other overload fails
    // the test.
    retype(combo->lineEdit(), text);
}

void SettingsPageFixture::checkReserveTexts(double empty, const std::function<QComboBox*()>& show,
    const std::function<void()>& leave, const std::function<double()>& stored)
{
    struct Case {
        const char* text;
        std::optional<double> stored;
    };
    // No value marks a refused text: a decimal comma, a number below 0 or above 100, or something
    // other than a plain number. 100 itself is still accepted.
    const Case cases[] = {
        { "12.5", 12.5 },
        { "12,5", std::nullopt },
        { "-1", std::nullopt },
        { "101", std::nullopt },
        { "100", 100 },
        { "", empty },
        { "0.75", 0.75 },
        { "семь", std::nullopt },
        { "5%", std::nullopt },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        retype(show(), QString::fromUtf8(c.text));
        // Messages of earlier cases stay in the list, so only the growth counts: one for "101",
        // none for "100".
        const qsizetype before = prompts.messages().size();
        if (!c.stored)
            prompts.answerMessage(MessageService::Answer::Ok);
        leave();
        EXPECT_DOUBLE_EQ(stored(), c.stored.value_or(0.0));
        ASSERT_EQ(prompts.messages().size(), before + (c.stored ? 0 : 1));
        if (!c.stored) {
            EXPECT_EQ(prompts.messages().back().text, StringTable::text(14536));
            EXPECT_EQ(prompts.messages().back().icon, MessageService::Icon::Stop);
        }
    }
}

void SettingsPageFixture::checkChangesMarkModified(
    CJBSObject* object, const std::function<void()>& reshow, const std::vector<UserChange>& changes)
{
    for (const UserChange& change : changes) {
        SCOPED_TRACE(change.what);
        // Cleared before the page is shown, so that the two ASSERTs fail if showing alone sets a
        // flag, and the EXPECTs can only be met by the change.
        markUnmodified(object);
        reshow();
        ASSERT_FALSE(document->IsModified());
        ASSERT_FALSE(object->IsModified());
        change.make();
        EXPECT_TRUE(document->IsModified());
        EXPECT_TRUE(object->IsModified());
    }
}

void SettingsPageFixture::openStored(const QString& name)
{
    ScriptedDialogs dialogs;
    // Registered before the menu command that brings up the dialog. Column 1 is compared with the
    // whole name, and exactly one row may match.
    dialogs.handleNext<COpenProjectDlg>([&](COpenProjectDlg& dialog) {
        const QList<QTreeWidgetItem*> rows = dialog.list()->findItems(name, Qt::MatchExactly, 1);
        ASSERT_EQ(rows.size(), 1);
        rows.front()->setSelected(true);
        dialog.OnOK();
    });
    ASSERT_TRUE(UserActions::chooseMenuItem(
        mainWindow(), { QStringLiteral("Система"), QStringLiteral("Открыть проект...") }));
    ASSERT_EQ(dialogs.runs(), 1);
    // The last document in the list is taken for the opened one; the name check below confirms it.
    document = documents().back();
    project = document->GetProject();
    ASSERT_EQ(project->GetName(), name);
}

void SettingsPageFixture::saveAs(const QString& name)
{
    answerSaveDialog(name);
    ASSERT_TRUE(UserActions::chooseMenuItem(
        mainWindow(), { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") }));
    ASSERT_FALSE(document->IsModified());
}
