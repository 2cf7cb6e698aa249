// The program's own icon where a person sees a window's icon: the main window, the menu bar
// of a maximised project window and the title bar of a restored one.
#include "DocumentFixture.h"

#include "app/CDRNApp.h"
#include "app/CommandIcons.h"
#include "fw/CFrameWnd.h"
#include "fw/CMDIChildWnd.h"
#include "support/ScreenPicture.h"
#include "support/UiSnapshot.h"

#include <QImage>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QStyle>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using ProgramIcon = DocumentFixture;

/// Whether `shown` holds the program's icon at one of the small sizes a bar draws it at.
bool showsProgramIcon(const QImage& shown)
{
    for (int size = 12; size <= 24; ++size) {
        if (containsPicture(shown, CommandIcons::programIcon().pixmap(size).toImage()))
            return true;
    }
    return false;
}

TEST_F(ProgramIcon, StandsInTheMenuBarAndTheTitleBarsOfTheProgramsWindows)
{
    fw::CFrameWnd* mainWindow = app->GetMainWnd();
    const QImage own = CommandIcons::programIcon().pixmap(32).toImage();
    EXPECT_EQ(mainWindow->windowIcon().pixmap(32).toImage(), own) << "the main window's";
    EXPECT_NE(own, mainWindow->style()->standardIcon(QStyle::SP_TitleBarMenuButton).pixmap(32).toImage())
        << "not the toolkit's";

    // The project window opens maximised: its window button stands at the menu bar's left.
    auto* frame = dynamic_cast<fw::CMDIChildWnd*>(onlyDocument()->GetViews().front()->GetParentFrame());
    ASSERT_TRUE(frame);
    QMdiSubWindow* projectWindow = frame->subWindow();
    ASSERT_TRUE(projectWindow->isMaximized());
    QWidget* windowButton = mainWindow->menuBar()->cornerWidget(Qt::TopLeftCorner);
    ASSERT_TRUE(windowButton && windowButton->isVisible());
    EXPECT_TRUE(showsProgramIcon(windowButton->grab().toImage())) << "in the menu bar";
    EXPECT_TRUE(shownWholeOnScreen(windowButton));

    // Restored, it shows the icon in its own title bar.
    projectWindow->showNormal();
    ASSERT_TRUE(QTest::qWaitFor([projectWindow] { return !projectWindow->isMaximized(); }));
    const int titleHeight = projectWindow->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, projectWindow);
    const QImage titleBar = projectWindow->grab(QRect(0, 0, projectWindow->width(), titleHeight + 4)).toImage();
    saveUiSnapshot(projectWindow, QStringLiteral("project-window-restored"));
    EXPECT_TRUE(showsProgramIcon(titleBar)) << "in the project window's title bar";
}

} // namespace
