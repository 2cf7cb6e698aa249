/*
 * Checks the toolbars of the started program button by button: each picture, tip and command id.
 * The fixture gathers the main window's bar and the page bars of the one open project window into
 * a list, and the tests walk over it. Pictures are judged by their pixels, through helpers that
 * measure how much is drawn and whether a grabbed widget shows more than one colour. The test of
 * commands without a picture needs no project and fills a bar of its own. The last test builds a
 * small project and saves a snapshot of the window.
 */
#include "DocumentFixture.h"

#include "app/CChildFrame.h"
#include "app/CDRNDoc.h"
#include "app/CMainFrame.h"
#include "app/CommandIcons.h"
#include "fw/CMenu.h"
#include "fw/CView.h"
#include "model/CJBSTransit.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"

#include <QAction>
#include <QImage>
#include <QMainWindow>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

/// The share of the 32 by 32 picture of `action` that is not transparent.
double inkedShare(const QAction* action)
{
    const QImage picture = action->icon().pixmap(32, 32).toImage();
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x)
            inked += qAlpha(picture.pixel(x, y)) > 0 ? 1 : 0;
    }
    // Divides by the size the image really has, which need not be the 32 by 32 asked for. A null
    // image has no pixels, so the check returns 0 instead of dividing 0 by 0. With 256 inked
    // pixels of 32 by 32 the share is 256 / 1024 = 0.25.
    return picture.isNull() ? 0 : double(inked) / (picture.width() * picture.height());
}

/// Whether the grab of `widget` shows more than one colour.
bool showsSomething(QWidget& widget)
{
    const QImage shot = widget.grab().toImage();
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x) {
            // One pixel that differs from the top left one is enough; a widget painted in a single
            // colour runs through both loops and gives false.
            if (shot.pixel(x, y) != shot.pixel(0, 0))
                return true;
        }
    }
    return false;
}

// Separators are actions of the bar too, but carry neither picture nor tip, so they are left out
// before the checks.
QList<QAction*> buttonsOf(const QToolBar& bar)
{
    QList<QAction*> buttons;
    for (QAction* action : bar.actions()) {
        if (!action->isSeparator())
            buttons.append(action);
    }
    return buttons;
}

class ToolBarButtonsTest : public DocumentFixture {
protected:
    CMainFrame& mainFrame() const { return static_cast<CMainFrame&>(*app->GetMainWnd()); }

    CChildFrame& projectWindow() const
    {
        // Goes from the open document through its first view to the frame around it. Nothing is
        // checked on the way, so a caller needs exactly that: one open document with a view in a
        // CChildFrame.
        return *qobject_cast<CChildFrame*>(onlyDocument()->GetViews().front()->GetParentFrame());
    }

    /// The main toolbar, then the five page toolbars of the project window.
    QList<QToolBar*> everyToolBar() const
    {
        QList<QToolBar*> bars{mainFrame().GetMainToolBar()};
        for (const auto which : {CChildFrame::PackingPlanToolBar, CChildFrame::ConfiguredPackingPlanToolBar,
                                 CChildFrame::SpecificationToolBar, CChildFrame::DrawingToolBar,
                                 CChildFrame::DrawingsToolBar})
            bars.append(projectWindow().GetPageToolBar(which));
        return bars;
    }
};

} // namespace

TEST_F(ToolBarButtonsTest, EveryButtonShowsAPictureOfItsOwnInItsBarAndATip)
{
    for (const QToolBar* bar : everyToolBar()) {
        SCOPED_TRACE(bar->windowTitle().toStdString());
        const QList<QAction*> buttons = buttonsOf(*bar);
        ASSERT_FALSE(buttons.isEmpty());
        for (qsizetype i = 0; i < buttons.size(); ++i) {
            const QAction* button = buttons[i];
            SCOPED_TRACE(fw::CMenu::commandId(button));
            EXPECT_FALSE(button->toolTip().trimmed().isEmpty());
            EXPECT_EQ(button->text(), button->toolTip());
            // A drawing, neither an empty square nor a filled one.
            const double share = inkedShare(button);
            // For a 32 by 32 picture the two bounds let through 154 to 972 inked pixels of 1024.
            EXPECT_GT(share, 0.15);
            EXPECT_LT(share, 0.95);
            // Two buttons of one bar that look alike could not be told apart.
            for (qsizetype j = 0; j < i; ++j)
                EXPECT_NE(button->icon().pixmap(32, 32).toImage(), buttons[j]->icon().pixmap(32, 32).toImage())
                    << "looks like command " << fw::CMenu::commandId(buttons[j]);
        }
    }
}

TEST_F(ToolBarButtonsTest, TheTipsAreTheSecondLinesOfTheCommandTexts)
{
    struct Case {
        int command;
        const char* tip;
    };
    // Texts with a status prompt before the tip, one whose prompt differs from it, and plain ones.
    const Case cases[] = {
        {24267, "Выполнить автопроектирование"},
        {24268, "Очистить результаты проектирования"},
        {13166, "Экспорт"},
        {24274, "Пошаговое создание"},
        {fw::IdFileNew, "Новый проект"},
        {10711, "Параллельное авт. размещение"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        // The search does not stop at the first match: where several bars carry the command, the
        // button found last is the one checked.
        const QAction* found = nullptr;
        for (const QToolBar* bar : everyToolBar()) {
            for (const QAction* action : bar->actions())
                found = fw::CMenu::commandId(action) == c.command ? action : found;
        }
        ASSERT_TRUE(found);
        EXPECT_EQ(found->toolTip(), QString::fromUtf8(c.tip));
    }
}

TEST(CommandIcons, AButtonOfACommandWithoutAPictureShowsItsText)
{
    QMainWindow window;
    QToolBar* bar = window.addToolBar(QStringLiteral("Проба"));
    const int drawn = fw::IdFileOpen;
    // A command id that no toolbar of the program carries, with and without a text.
    const int plain = 57602;
    const int unnamed = 31999;
    // The order of the ids fixes the indexes used below: buttons[0] is the drawn command,
    // buttons[1] the plain one.
    for (const int id : {drawn, plain, unnamed})
        fw::CMenu::setCommandId(bar->addAction(QString()), id);
    window.show();

    // The ids must be set before this call, as nothing else tells the three actions apart.
    CommandIcons::decorate(bar);

    const QList<QAction*> buttons = bar->actions();
    auto* drawnButton = qobject_cast<QToolButton*>(bar->widgetForAction(buttons[0]));
    auto* plainButton = qobject_cast<QToolButton*>(bar->widgetForAction(buttons[1]));
    EXPECT_FALSE(buttons[0]->icon().isNull());
    EXPECT_EQ(drawnButton->toolButtonStyle(), Qt::ToolButtonIconOnly);
    EXPECT_TRUE(buttons[1]->icon().isNull());
    EXPECT_EQ(plainButton->toolButtonStyle(), Qt::ToolButtonTextOnly);
    // An id without a picture gives a null icon, and so does 0, instead of failing.
    EXPECT_TRUE(CommandIcons::icon(unnamed).isNull());
    EXPECT_TRUE(CommandIcons::icon(0).isNull());
}

TEST_F(ToolBarButtonsTest, TheMainWindowSnapshotShowsAProjectAndEveryMainToolBarPicture)
{
    CDRNDoc* document = onlyDocument();
    document->RenameProject(QStringLiteral("Сухогруз «Кама», пр. 00301"));
    for (const char* name : {"Ввод ГРЩ-1 (палуба 2)", "Ввод К-14", "Переборка №31"})
        ASSERT_TRUE(document->RenameTransit(document->CreateNewTransit(), QString::fromUtf8(name)));
    document->RefreshProjectTree(true);
    QMainWindow& window = mainFrame();
    // The width matters: Qt hides the buttons that do not fit on a toolbar behind its extension
    // arrow, and the loop below requires each button to be visible.
    window.resize(1100, 720);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    app->OnIdle(0);

    for (QAction* action : buttonsOf(*mainFrame().GetMainToolBar())) {
        SCOPED_TRACE(fw::CMenu::commandId(action));
        QWidget* button = mainFrame().GetMainToolBar()->widgetForAction(action);
        ASSERT_TRUE(button && button->isVisible());
        EXPECT_TRUE(showsSomething(*button));
    }
    EXPECT_TRUE(UserActions::menuBarTexts(window).contains(QStringLiteral("Текущий проект")));
    saveUiSnapshot(&window, QStringLiteral("main-window"));
}
