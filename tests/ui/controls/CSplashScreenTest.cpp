/*
 * Builds the splash window with its flag set and cleared, and checks the state the constructor
 * leaves. With true it is visible at once, titled and centred on the primary screen; with false it
 * stays hidden and untitled. A further test shows two more widgets: the splash's own child leaves
 * it visible, while a separate window hides it.
 */
#include "ui/controls/CSplashScreen.h"

#include <QGuiApplication>
#include <QScreen>

#include <gtest/gtest.h>

namespace {

TEST(CSplashScreen, ShownCentredWithTitleAndPicture)
{
    CSplashScreen splash(true);
    ASSERT_TRUE(splash.isVisible());
    EXPECT_EQ(splash.windowTitle(), QStringLiteral("KVX - инициализация ..."));
    EXPECT_FALSE(splash.size().isEmpty());
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Integer halving drops an odd pixel: a 1920 px screen and a 401 px window give an offset of
    // 759.
    EXPECT_EQ(splash.x(), screen.x() + (screen.width() - splash.width()) / 2);
    EXPECT_EQ(splash.y(), screen.y() + (screen.height() - splash.height()) / 2);
    EXPECT_TRUE(splash.testAttribute(Qt::WA_ShowWithoutActivating));

    // The picture covers the window: its centre is not the window's own background.
    const QImage shot = splash.grab().toImage();
    EXPECT_NE(shot.pixelColor(2, 2), splash.palette().color(QPalette::Window));
}

TEST(CSplashScreen, GivesWayToAnyWindowThatAppears)
{
    CSplashScreen splash(true);
    QWidget child(&splash);
    child.show();
    EXPECT_TRUE(splash.isVisible()) << "its own parts do not hide it";

    // Having no parent makes this a window of its own, unlike the child above.
    QWidget message;
    message.show();
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(message.isVisible());
}

TEST(CSplashScreen, NotShownWhenSuppressed)
{
    CSplashScreen splash(false);
    EXPECT_FALSE(splash.isVisible());
    EXPECT_TRUE(splash.windowTitle().isEmpty());
}

} // namespace
