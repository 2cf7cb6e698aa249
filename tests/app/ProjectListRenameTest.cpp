#include "AutoDesignDialogDriver.h"
#include "SettingsPageFixture.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "fw/WidgetMessageService.h"
#include "model/CJBSProject.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/ScriptedDialogs.h"
#include "support/UserActions.h"
#include "ui/controls/CColorList.h"
#include "ui/dialogs/COpenProjectDlg.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDeadlineTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

/// The started program's window showing the stored project «Котельная №1», with the closed
/// stored projects «Насосная №1» and «Насосная №2»; the project list is opened from the
/// menu and driven through its widgets, its messages shown as real message boxes.
class ProjectListRename : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        for (const QString& name : { QStringLiteral("Насосная №1"), QStringLiteral("Насосная №2") }) {
            CDRNDoc* other = app->OpenProjectById(CDatabaseId(), QString());
            ASSERT_TRUE(other);
            answerSaveDialog(name);
            ASSERT_TRUE(other->DoFileSave());
            closeWindow(other);
        }
        saveAs(QStringLiteral("Котельная №1"));
        ASSERT_EQ(documents().size(), 1);
    }

    /// The message boxes shown while `action` runs, each answered with its default button.
    QStringList messagesWhile(const std::function<void()>& action)
    {
        QStringList shown;
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box || !box->isVisible())
                return;
            shown << box->text();
            box->defaultButton() ? box->defaultButton()->click() : box->accept();
        });
        watch.start(10);
        action();
        return shown;
    }

    /// The list's name editor in sight; null when none is.
    static QLineEdit* shownEditor(QTreeWidget* list)
    {
        for (QLineEdit* editor : list->findChildren<QLineEdit*>()) {
            if (editor->isVisible())
                return editor;
        }
        return nullptr;
    }

    /// Right-clicks the row of `name` in `list`, chooses «Переименовать» in its popup once the
    /// popup holds the keyboard, and waits for the name's editor to open.
    static void chooseRename(QTreeWidget* list, const QString& name)
    {
        choosePopupItem(list, name, QStringLiteral("Переименовать"));
        ASSERT_TRUE(QTest::qWaitFor([list] { return shownEditor(list) != nullptr; }))
            << "the name is edited in place";
    }

    /// Right-clicks the row of `name` in `list` and chooses `item` in its popup once the popup
    /// holds the keyboard.
    static void choosePopupItem(QTreeWidget* list, const QString& name, const QString& item)
    {
        const QList<QTreeWidgetItem*> rows = list->findItems(name, Qt::MatchExactly, 1);
        ASSERT_EQ(rows.size(), 1);
        const QPoint point = list->visualItemRect(rows.front()).center();
        QTest::mouseClick(list->viewport(), Qt::RightButton, {}, point);
        bool chosen = false;
        QDeadlineTimer deadline(5000);
        QTimer watch;
        QObject::connect(&watch, &QTimer::timeout, [&] {
            auto* popup = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (chosen || !popup)
                return;
            // The window system hands the keyboard to the popup after it shows: a choice made
            // before that would see the focus move once more and close the editor it opened.
            if (QGuiApplication::focusWindow() != popup->windowHandle() && !deadline.hasExpired())
                return;
            for (QAction* action : popup->actions()) {
                if (action->text() == item && action->isEnabled()) {
                    popup->setActiveAction(action);
                    chosen = true;
                    QTest::keyClick(popup, Qt::Key_Return);
                    return;
                }
            }
            popup->close();
        });
        watch.start(5);
        QContextMenuEvent click(QContextMenuEvent::Mouse, point, list->viewport()->mapToGlobal(point));
        QApplication::sendEvent(list->viewport(), &click);
        ASSERT_TRUE(chosen) << "the popup offers " << item.toStdString();
    }

    /// Types `text` into the list's name editor over what it shows and confirms with Enter.
    static void typeName(QTreeWidget* list, const QString& text)
    {
        QLineEdit* editor = shownEditor(list);
        ASSERT_TRUE(editor) << "the name is edited in place";
        QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(editor, Qt::Key_Backspace);
        AutoDesignDialogDriver::typeText(editor, text);
        QTest::keyClick(editor, Qt::Key_Return);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
};

TEST_F(ProjectListRename, EveryRefusedRenameKeepsTheListOpenAndTheStoredName)
{
    fw::WidgetMessageService boxes([](const QString&) { return MessageService::ApplyToAllAnswer {}; });
    struct Case {
        const char* why;
        QString typed;
        int message;
    };
    const Case refused[] = {
        { "the open project's name", QStringLiteral("Котельная №1"), 11803 },
        { "the open project's name in other letters", QStringLiteral("КОТЕЛЬНАЯ №1"), 11803 },
        { "another stored project's name", QStringLiteral("насосная №1"), 11800 },
        { "an empty name", QString(), 11817 },
        { "blanks only", QStringLiteral("   "), 11817 },
    };
    ScriptedDialogs dialogs;
    dialogs.handleNext<COpenProjectDlg>([&](COpenProjectDlg& dialog) {
        QTreeWidget* list = dialog.list();
        for (const Case& c : refused) {
            SCOPED_TRACE(c.why);
            chooseRename(list, QStringLiteral("Насосная №2"));
            const QStringList shown = messagesWhile([&] { typeName(list, c.typed); });
            EXPECT_EQ(shown, QStringList { StringTable::text(c.message) });
            ASSERT_TRUE(dialog.isVisible());
            EXPECT_EQ(list->findItems(QStringLiteral("Насосная №2"), Qt::MatchExactly, 1).size(), 1);
            EXPECT_EQ(storedProjects(QStringLiteral("Насосная №2")), 1);
        }
        // A free name is taken, silently, and so is the project's own name in other letters.
        chooseRename(list, QStringLiteral("Насосная №2"));
        EXPECT_TRUE(messagesWhile([&] { typeName(list, QStringLiteral("Насосная №3")); }).isEmpty());
        EXPECT_EQ(storedProjects(QStringLiteral("Насосная №3")), 1);
        EXPECT_EQ(storedProjects(QStringLiteral("Насосная №2")), 0);
        chooseRename(list, QStringLiteral("Насосная №3"));
        EXPECT_TRUE(messagesWhile([&] { typeName(list, QStringLiteral("НАСОСНАЯ №3")); }).isEmpty());
        EXPECT_EQ(list->findItems(QStringLiteral("НАСОСНАЯ №3"), Qt::MatchExactly | Qt::MatchCaseSensitive, 1).size(), 1);
        EXPECT_TRUE(columnOf(*app->GetStorage(), QStringLiteral("select ProjectName as n from Project order by ProjectName"))
                        .split(QLatin1Char(','))
                        .contains(QStringLiteral("НАСОСНАЯ №3")));
        EXPECT_TRUE(dialog.isVisible());
        dialog.OnCancel();
    });
    ASSERT_TRUE(UserActions::chooseMenuItem(
        mainWindow(), { QStringLiteral("Система"), QStringLiteral("Открыть проект...") }));
    EXPECT_EQ(dialogs.runs(), 1);
    EXPECT_EQ(documents().size(), 1);
    EXPECT_EQ(storedProjects(QStringLiteral("Котельная №1")), 1);
}

// «Создать копию» where a stored project already has the copy's name, in any letter case,
// says the name is the cause and keeps the list as it was; a free name makes the copy.
TEST_F(ProjectListRename, ACopyWhoseNameIsTakenSaysSoAndMakesNone)
{
    fw::WidgetMessageService boxes([](const QString&) { return MessageService::ApplyToAllAnswer {}; });
    CDRNDoc* other = app->OpenProjectById(CDatabaseId(), QString());
    ASSERT_TRUE(other);
    answerSaveDialog(QStringLiteral("КОПИЯ НАСОСНАЯ №2"));
    ASSERT_TRUE(other->DoFileSave());
    closeWindow(other);
    const QString copyOfFirst = StringTable::text(11798).arg(QStringLiteral("Насосная №1"));
    const QString copyOfSecond = StringTable::text(11798).arg(QStringLiteral("Насосная №2"));
    ScriptedDialogs dialogs;
    dialogs.handleNext<COpenProjectDlg>([&](COpenProjectDlg& dialog) {
        QTreeWidget* list = dialog.list();
        const int rows = list->topLevelItemCount();
        // The first copy is made, silently; the second finds its name taken by it.
        EXPECT_TRUE(messagesWhile([&] { choosePopupItem(list, QStringLiteral("Насосная №1"), QStringLiteral("Создать копию")); })
                        .isEmpty());
        EXPECT_EQ(list->topLevelItemCount(), rows + 1);
        const struct {
            const char* what;
            QString source;
            QString copy;
        } taken[] = {
            { "the copy made before", QStringLiteral("Насосная №1"), copyOfFirst },
            { "a project named so in capitals", QStringLiteral("Насосная №2"), copyOfSecond },
        };
        for (const auto& c : taken) {
            SCOPED_TRACE(c.what);
            const QStringList shown
                = messagesWhile([&] { choosePopupItem(list, c.source, QStringLiteral("Создать копию")); });
            EXPECT_EQ(shown, QStringList { StringTable::text(330).arg(c.copy) });
            EXPECT_EQ(list->topLevelItemCount(), rows + 1);
            EXPECT_TRUE(dialog.isVisible());
        }
        dialog.OnCancel();
    });
    ASSERT_TRUE(UserActions::chooseMenuItem(
        mainWindow(), { QStringLiteral("Система"), QStringLiteral("Открыть проект...") }));
    EXPECT_EQ(dialogs.runs(), 1);
    // The three projects of the start, the one in capitals and the one copy.
    EXPECT_EQ(numberOf(*app->GetStorage(), QStringLiteral("select count(*) as n from Project")), 5);
    EXPECT_EQ(storedProjects(copyOfFirst), 1);
}

} // namespace
