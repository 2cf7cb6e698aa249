/*
 * Puts tool bars into a main window and checks that arranging them in a column turns them
 * vertical, with one button to a row. The icon size is set before arranging, and positions are
 * read after the window is shown. A second bar is arranged while hidden and must stay so until
 * shown.
 */
#include "ui/controls/CToolBarColumns.h"

#include <QAction>
#include <QMainWindow>

#include <gtest/gtest.h>

namespace {

TEST(CToolBarColumns, ArrangedInAColumnEachButtonHasARowOfItsOwn)
{
    QMainWindow window;
    auto* bar = new CToolBarColumns(&window);
    window.addToolBar(Qt::TopToolBarArea, bar);
    for (const char* text : {"Чертёж ввода", "Масштаб", "Печать", "Экспорт DXF", "Свойства"})
        bar->addAction(QString::fromUtf8(text));
    bar->setIconSize(QSize(32, 32));
    bar->ArrangeInColumn();
    window.resize(600, 500);
    window.show();

    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    EXPECT_EQ(bar->contentsMargins(), QMargins(5, 5, 5, 5));
    QList<QRect> buttons;
    for (QAction* action : bar->actions())
        buttons << bar->widgetForAction(action)->geometry();
    ASSERT_EQ(buttons.size(), 5);
    // Centres may differ by one pixel from rounding, but each button must start strictly below the
    // bottom of the one before.
    for (int row = 1; row < buttons.size(); ++row) {
        EXPECT_NEAR(buttons[row].center().x(), buttons[0].center().x(), 1) << row;
        EXPECT_GT(buttons[row].top(), buttons[row - 1].bottom()) << row;
    }

    auto* hidden = new CToolBarColumns(&window);
    window.addToolBar(Qt::TopToolBarArea, hidden);
    hidden->addAction(QStringLiteral("Спецификация"));
    // Hidden explicitly, so isHidden() holds whatever the window's own state is.
    hidden->hide();
    hidden->ArrangeInColumn();
    EXPECT_TRUE(hidden->isHidden()) << "arranging shows no hidden bar";
    hidden->show();
    EXPECT_EQ(hidden->orientation(), Qt::Vertical);
}

} // namespace
