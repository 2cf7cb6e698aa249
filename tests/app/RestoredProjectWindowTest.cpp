// A project window restored from maximised as a person restores it, with the button at the
// right of the menu bar, in the main window maximised on a screen of 1024 x 768: it lies in the
// client area, its title bar clear of the windows restored before it, and shows the project
// tree and the page whole, without scroll bars.
#include "ProjectTreeFixture.h"

#include "app/CDRNDoc.h"
#include "app/CMainFrame.h"
#include "app/FirstWindowPlacement.h"
#include "fw/CMDIChildWnd.h"
#include "fw/CView.h"
#include "support/QStringPrinter.h"
#include "support/ScreenPicture.h"
#include "support/ScriptedDialogs.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/dialogs/COpenProjectDlg.h"
#include "ui/views/CProjectTreeView.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <functional>

namespace {

const QString storedProject = QStringLiteral("Компрессорная КС-2, ввод кабелей");

class RestoredProjectWindow : public ProjectTreeFixture {
protected:
    /// The main window as it is maximised on a screen of 1024 x 768, with a project of three
    /// transits.
    void SetUp() override
    {
        ProjectTreeFixture::SetUp();
        mainFrame().resize(QSize(1024, 768).shrunkBy(leastWindowFrame));
        addTransits({ QStringLiteral("КВ-1 насосная №3, ось Б/4"),
            QStringLiteral("КВ-2 щитовая 0,4 кВ"), QStringLiteral("Проход трубный ТП-7") });
        QCoreApplication::processEvents();
    }

    QRect clientArea() const { return mainFrame().mdiArea()->viewport()->rect(); }

    static QMdiSubWindow* windowOf(const CDRNDoc* shown)
    {
        auto* frame = dynamic_cast<fw::CMDIChildWnd*>(shown->GetViews().front()->GetParentFrame());
        return frame ? frame->subWindow() : nullptr;
    }

    /// Clicks the restore button of the maximised active window; the window restored, or
    /// null when none was.
    QMdiSubWindow* restoreActiveWindow() const
    {
        QMdiSubWindow* window = mainFrame().mdiArea()->activeSubWindow();
        if (!window || !window->isMaximized()) {
            ADD_FAILURE() << "no maximised project window is active";
            return nullptr;
        }
        if (!UserActions::clickMenuBarRestoreButton(mainFrame()))
            return nullptr;
        const bool restored
            = QTest::qWaitFor([window] { return !window->isMaximized() && window->isVisible(); });
        EXPECT_TRUE(restored) << "the window is not restored";
        return restored ? window : nullptr;
    }

    /// What the picture of the restored `window` shows amiss: a part past the client area or
    /// the screen, a scroll bar, the tree or the page of the right pane cut.
    QStringList faultsOf(QMdiSubWindow* window, const QString& name) const
    {
        QStringList faults;
        saveUiSnapshot(&mainFrame(), QStringLiteral("project-window-restored-") + name);
        if (!clientArea().contains(window->geometry()))
            faults << QStringLiteral("%1 lies out of the client area").arg(name);
        if (!shownWholeOnScreen(window))
            faults << QStringLiteral("%1 is not whole in the screen's picture").arg(name);
        for (const QScrollBar* bar : window->findChildren<QScrollBar*>()) {
            if (bar->isVisible())
                faults << QStringLiteral("%1 shows a scroll bar in %2")
                              .arg(name, bar->parentWidget()->metaObject()->className());
        }
        auto* frame = qobject_cast<fw::CMDIChildWnd*>(window->widget());
        for (fw::CView* view : frame->GetActiveDocument()->GetViews()) {
            QWidget* shown = view->widget();
            if (shown->window() == window->window() && window->isAncestorOf(shown)
                && shown->isVisible() && !shownUncut(shown))
                faults << QStringLiteral("%1 shows %2 cut")
                              .arg(name, shown->metaObject()->className());
        }
        return faults;
    }
};

} // namespace

TEST_F(RestoredProjectWindow, TheWindowOfTheStartShowsItsTreeAndPageWhole)
{
    QMdiSubWindow* window = windowOf(document);
    ASSERT_TRUE(window->isMaximized());
    ASSERT_EQ(restoreActiveWindow(), window);
    EXPECT_EQ(faultsOf(window, QStringLiteral("start")), QStringList());
    // Restored, it is smaller than the area: the main window's background shows beside it.
    EXPECT_LT(window->width(), clientArea().width());
    EXPECT_LT(window->height(), clientArea().height());

    // Maximised and restored again, it comes back where it was.
    const QRect restored = window->geometry();
    window->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isMaximized(); }));
    ASSERT_EQ(restoreActiveWindow(), window);
    EXPECT_EQ(window->geometry(), restored);

    // The main window made smaller while the project window is maximised: restored, the
    // project window is moved and shrunk into the smaller client area.
    window->showMaximized();
    ASSERT_TRUE(QTest::qWaitFor([window] { return window->isMaximized(); }));
    mainFrame().resize(QSize(800, 600).shrunkBy(leastWindowFrame));
    ASSERT_TRUE(
        QTest::qWaitFor([this, restored] { return clientArea().width() < restored.right(); }));
    ASSERT_EQ(restoreActiveWindow(), window);
    EXPECT_TRUE(clientArea().contains(window->geometry()))
        << window->geometry().width() << "x" << window->geometry().height();
}

TEST_F(RestoredProjectWindow, EveryWayAWindowOpensRestoresItWholeBelowTheTitleBarsOfTheOthers)
{
    const struct {
        const char* name;
        std::function<void()> open;
    } ways[] = {
        { "list",
            [this] {
                // The project stored, its window closed, and opened again from the project list.
                answerSaveDialog(storedProject);
                ASSERT_TRUE(chooseProjectItem(QStringLiteral("Сохранить")));
                closeWindow(document);
                QCoreApplication::processEvents();
                ScriptedDialogs dialogs;
                dialogs.handleNext<COpenProjectDlg>([](COpenProjectDlg& dialog) {
                    QTreeWidget* list = dialog.list();
                    const QList<QTreeWidgetItem*> rows
                        = list->findItems(storedProject, Qt::MatchExactly, 1);
                    ASSERT_EQ(rows.size(), 1);
                    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                        list->visualItemRect(rows.front()).center());
                    for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                        if (button->text() == QStringLiteral("Открыть"))
                            QTest::mouseClick(button, Qt::LeftButton);
                    }
                });
                ASSERT_TRUE(UserActions::chooseMenuItem(mainFrame(),
                    { QStringLiteral("Система"), QStringLiteral("Открыть проект...") }));
                ASSERT_EQ(dialogs.runs(), 1);
            } },
        { "new",
            [this] {
                mainFrame().activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&mainFrame()));
                QTest::keyClick(&mainFrame(), Qt::Key_N, Qt::ControlModifier);
            } },
        { "second-window",
            [this] {
                ASSERT_TRUE(UserActions::chooseMenuItem(
                    mainFrame(), { QStringLiteral("Окно"), QStringLiteral("Новое окно") }));
            } },
    };
    QList<QMdiSubWindow*> restored;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        const qsizetype before = mainFrame().mdiArea()->subWindowList().size();
        way.open();
        QCoreApplication::processEvents();
        ASSERT_EQ(mainFrame().mdiArea()->subWindowList().size(),
            way.name == std::string("list") ? before : before + 1);
        QMdiSubWindow* window = restoreActiveWindow();
        ASSERT_TRUE(window);
        EXPECT_EQ(faultsOf(window, QString::fromLatin1(way.name)), QStringList());
        // Each window restored stands below and right of the one before, whose title bar
        // stays in view.
        if (!restored.isEmpty()) {
            const int titleHeight
                = window->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, window);
            EXPECT_GE(window->y() - restored.back()->y(), titleHeight);
            EXPECT_GT(window->x(), restored.back()->x());
        }
        restored.append(window);
    }
}
