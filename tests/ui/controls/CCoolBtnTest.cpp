/*
 * Checks a split button: its main part sends an ordinary click, and an arrow part at the right
 * edge opens a menu whose items send command ids. The fixture supplies the button, its two menu
 * items and a helper that clicks at a given position and deals with the menu if one opens. Signal
 * spies then show which of the two signals was sent, with and without menu items, when the button
 * is disabled, and when the mouse is dragged away.
 */
#include "ui/controls/CCoolBtn.h"

#include <QApplication>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

constexpr int pickModules = 32871;
constexpr int pickModulesByConfiguration = 32872;

/// The split button of the modules page: "Подобрать" with two ways of picking modules.
class CoolBtnTest : public testing::Test {
protected:
    void SetUp() override
    {
        button.setText(QStringLiteral("Подобрать"));
        // The tests aim by position: at this width, 140 / 3 = 46 falls on the main part and 140 -
        // 4 = 136 on the arrow.
        button.resize(140, 26);
    }
    void addItems()
    {
        // The order matters: this item becomes action 0 and the next one action 1, the numbers
        // clickAt uses to choose.
        EXPECT_EQ(button.AddMenuItem(pickModules, QStringLiteral("Подобрать модули")), 1);
        EXPECT_EQ(button.AddMenuItem(pickModulesByConfiguration, QStringLiteral("Подобрать по конфигурации")), 1);
    }
    /// Clicks `x` on the button; an open menu gets the item at `chosenItem` clicked (-1: the
    /// menu is closed with Escape). Whether a menu opened.
    bool clickAt(int x, int chosenItem = -1)
    {
        bool menuOpened = false;
        // Set before the click, because a menu that runs its own event loop holds up mouseClick
        // until it is closed; the timer fires inside that loop and closes it.
        QTimer::singleShot(0, [&] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu)
                return;
            menuOpened = true;
            if (chosenItem < 0)
                QTest::keyClick(menu, Qt::Key_Escape);
            else
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[chosenItem]).center());
        });
        QTest::mouseClick(&button, Qt::LeftButton, {}, QPoint(x, button.height() / 2));
        // If no menu held up the click, the timer fires here. It must run before the return, since
        // it writes to the local menuOpened by reference.
        QApplication::processEvents();
        return menuOpened;
    }
    CCoolBtn button;
};

TEST_F(CoolBtnTest, MenuHoldsTwoItemsWithTheDefaultInBold)
{
    addItems();
    // The menu takes two items; a third is refused with 0 and leaves the menu unchanged.
    EXPECT_EQ(button.AddMenuItem(32873, QStringLiteral("Третий способ")), 0);
    ASSERT_EQ(button.GetMenu()->actions().size(), 2);
    // With true the first argument is a position, with false a command id. Making another item the
    // default takes the bold type off the old one.
    EXPECT_TRUE(button.SetDefaultMenuItem(0, true));
    EXPECT_EQ(button.GetMenu()->defaultAction(), button.GetMenu()->actions()[0]);
    EXPECT_TRUE(button.GetMenu()->actions()[0]->font().bold());
    EXPECT_FALSE(button.GetMenu()->actions()[1]->font().bold());
    EXPECT_TRUE(button.SetDefaultMenuItem(pickModulesByConfiguration, false));
    EXPECT_FALSE(button.GetMenu()->actions()[0]->font().bold());
    EXPECT_TRUE(button.GetMenu()->actions()[1]->font().bold());
    // Valid positions are 0 and 1, and 32873 was never added, so both calls fail.
    EXPECT_FALSE(button.SetDefaultMenuItem(2, true));
    EXPECT_FALSE(button.SetDefaultMenuItem(32873, false));
}

TEST_F(CoolBtnTest, MainAndArrowPartsSendTheirCommands)
{
    addItems();
    button.show();
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QSignalSpy commands(&button, &CCoolBtn::menuCommand);
    struct Click {
        const char* what;
        int x;
        int chosenItem;
        bool menuOpens;
        int clicks;
        QList<int> commands;
    };
    const int arrowX = button.width() - 4;
    const std::vector<Click> steps{
        {"main part", button.width() / 3, -1, false, 1, {}},
        {"arrow, second item", arrowX, 1, true, 0, {pickModulesByConfiguration}},
        {"arrow, first item", arrowX, 0, true, 0, {pickModules}},
        {"arrow, menu closed", arrowX, -1, true, 0, {}},
    };
    for (const Click& step : steps) {
        // Emptied for each step, so the expected numbers count that step alone.
        clicks.clear();
        commands.clear();
        EXPECT_EQ(clickAt(step.x, step.chosenItem), step.menuOpens) << step.what;
        EXPECT_EQ(clicks.size(), step.clicks) << step.what;
        QList<int> sent;
        // The signal's first argument is the id of the chosen item.
        for (const QList<QVariant>& command : commands)
            sent << command[0].toInt();
        EXPECT_EQ(sent, step.commands) << step.what;
    }
}

TEST_F(CoolBtnTest, WithoutItemsTheArrowPlaceIsTheMainPart)
{
    button.show();
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    // With no items to offer, position 136 acts as the main part: one click and no menu.
    EXPECT_FALSE(clickAt(button.width() - 4));
    EXPECT_EQ(clicks.size(), 1);
}

TEST_F(CoolBtnTest, DisabledButtonLooksGreyAndSendsNothing)
{
    addItems();
    button.show();
    const QImage enabled = button.grab().toImage();
    button.setEnabled(false);
    const QImage disabled = button.grab().toImage();
    EXPECT_NE(enabled, disabled);
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QSignalSpy commands(&button, &CCoolBtn::menuCommand);
    EXPECT_FALSE(clickAt(button.width() / 3));
    // Item 0 would be chosen if a menu did open, so the empty command list below would catch it.
    EXPECT_FALSE(clickAt(button.width() - 4, 0));
    EXPECT_TRUE(clicks.isEmpty());
    EXPECT_TRUE(commands.isEmpty());
}

TEST_F(CoolBtnTest, DraggingOffTheMainPartReleasesIt)
{
    button.show();
    QSignalSpy clicks(&button, &QAbstractButton::clicked);
    QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(20, 10));
    EXPECT_TRUE(button.isDown());
    // Built by hand to carry the left button as still held. The point (200, 60) lies outside the
    // 140 by 26 button.
    QMouseEvent move(QEvent::MouseMove, QPointF(200, 60), button.mapToGlobal(QPointF(200, 60)), Qt::NoButton,
                     Qt::LeftButton, {});
    QApplication::sendEvent(&button, &move);
    EXPECT_FALSE(button.isDown());
    // The release comes after the button has already let go, so it must not count as a click.
    QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(200, 60));
    EXPECT_TRUE(clicks.isEmpty());
}

} // namespace
