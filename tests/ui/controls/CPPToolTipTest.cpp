/*
 * Checks a tooltip's geometry and its behaviour over time. The placement and shape tests call
 * static functions with fixed sizes and need no window on the screen. The remaining tests share a
 * fixture with a real owner window: a forwarded mouse move arms the tip, a short delay runs in the
 * event loop, a callback supplies the text, and the tip shows. Further moves, clicks, keys or loss
 * of focus by the application then hide, keep or move it. These tests depend on the real cursor
 * position as well as on the events.
 */
#include "ui/controls/CPPToolTip.h"

#include "OpenedUrls.h"

#include <QApplication>
#include <QCursor>
#include <QDesktopServices>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QUrl>
#include <QWheelEvent>

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

namespace {

// QRect edges are inclusive, so the last column is 999 and the last row is 799.
const QRect screen(0, 0, 1000, 800);

TEST(CPPToolTipPlacement, CodesChangeToKeepTheTipOnTheScreen)
{
    // Each case: the code asked for, the mouse, the arrow's depth and offset; the code used,
    // the arrow point and the window's size. Bodies are 200 x 50.
    const struct {
        // The codes form groups of three by the side that carries the arrow: 0 to 2 top, 16 to 18
        // bottom, 32 to 34 left and 48 to 50 right. Within a group the first is the left or upper
        // part of the side, the second the right or lower part, and the third the middle. With
        // offset 16, code 1 puts the arrow at 200 - 16 = 184.
        int code;
        QPoint mouse;
        int depth;
        int offset;
        int used;
        QPoint arrow;
        QSize window;
    } cases[] = {
        // Above the mouse, its bottom-left corner there.
        {16, {500, 400}, 0, 0, 16, {0, 50}, {200, 50}},
        // Near the right edge: the arrow goes to the right part, or the middle when the tip
        // fits on neither side of the mouse; the window stays on the screen.
        {16, {900, 400}, 0, 0, 17, {200, 50}, {200, 50}},
        {16, {900, 400}, 16, 16, 17, {184, 66}, {200, 66}},
        // Near the top: below the mouse.
        {16, {500, 30}, 0, 0, 0, {0, 0}, {200, 50}},
        {16, {500, 30}, 16, 16, 0, {16, 0}, {200, 66}},
        // Near the left edge the arrow moves so that the window starts at the edge.
        {0, {5, 400}, 16, 16, 0, {5, 0}, {200, 66}},
        {17, {100, 400}, 0, 0, 16, {0, 50}, {200, 50}},
        // The sides: right of the mouse, flipped to its left near the right edge.
        {32, {500, 400}, 16, 16, 32, {0, 16}, {216, 50}},
        {32, {900, 400}, 16, 16, 48, {216, 16}, {216, 50}},
        {33, {500, 400}, 16, 16, 33, {0, 34}, {216, 50}},
        {49, {500, 400}, 16, 16, 49, {216, 34}, {216, 50}},
        {34, {500, 400}, 16, 16, 34, {0, 25}, {216, 50}},
        {50, {500, 400}, 16, 16, 50, {216, 25}, {216, 50}},
        {48, {100, 400}, 16, 16, 32, {0, 16}, {216, 50}},
        // Near the bottom the arrow goes to the lower part of the side, moved to keep the
        // window on the screen.
        {32, {500, 790}, 16, 16, 33, {0, 40}, {216, 50}},
        // The middle of the top and bottom sides.
        {2, {500, 400}, 16, 16, 2, {100, 0}, {200, 66}},
        {18, {500, 400}, 16, 16, 18, {100, 66}, {200, 66}},
        {1, {500, 400}, 16, 16, 1, {184, 0}, {200, 66}},
        {17, {500, 400}, 16, 16, 17, {184, 66}, {200, 66}},
    };
    // In the case near the bottom, code 33 would put the arrow at 50 - 16 = 34, and the window
    // would cover rows 756 to 805. Moving the arrow to 40 makes it 750 to 799, the last row of the
    // screen.
    for (const auto& test : cases) {
        const TipPlacement placed = CPPToolTip::PlaceTip(test.code, test.mouse, QSize(200, 50), screen, test.depth,
                                                         test.offset);
        EXPECT_EQ(placed.code, test.used) << test.code << " at " << test.mouse.x() << ',' << test.mouse.y();
        EXPECT_EQ(placed.arrow, test.arrow) << test.code << " at " << test.mouse.x() << ',' << test.mouse.y();
        EXPECT_EQ(placed.window, test.window) << test.code;
        // The arrow point is relative to the window's corner, so subtracting it from the mouse
        // position gives that corner: (500, 400) - (0, 50) puts the window at (500, 350).
        const QRect window(test.mouse - placed.arrow, placed.window);
        EXPECT_TRUE(screen.contains(window)) << test.code << " at " << test.mouse.x() << ',' << test.mouse.y();
    }
}

TEST(CPPToolTipPlacement, AWideTipNearTheRightEdgeIsCentredAndClampedToTheScreen)
{
    // The tip fits on neither side of the mouse: 200 + 250 is past 300, and 200 - 250 is below 0.
    // Centring puts the arrow at 125 and the window at columns 75 to 324, so the arrow moves by 25
    // to 150 and the window ends at 299.
    const QRect narrow(0, 0, 300, 800);
    const TipPlacement placed = CPPToolTip::PlaceTip(16, QPoint(200, 400), QSize(250, 40), narrow, 0, 0);
    EXPECT_EQ(placed.code, 18);
    EXPECT_EQ(placed.arrow, QPoint(150, 40));
    EXPECT_EQ(QRect(QPoint(200, 400) - placed.arrow, placed.window).right(), 299);
}

TEST(CPPToolTipShape, TheBalloonHasEllipticCornersAndAnArrow)
{
    CPPToolTip tip;
    tip.ApplyMetricPreset(true);
    // Arrow on the bottom side, at its left part: the body is 200 x 50 above a band of 16.
    const QRegion region = CPPToolTip::BuildTipRegion(16, QPoint(16, 66), QSize(200, 66), tip.GetMetrics());
    // The corner pixels are cut off while (8, 8) is already inside the curve. In the band below
    // the body, (18, 55) lies in the arrow, (26, 62) is outside because the arrow narrows towards
    // its point at (16, 66), and (100, 60) is away from it.
    const struct {
        QPoint point;
        bool inside;
    } points[] = {{{100, 25}, true}, {{8, 8}, true},     {{0, 0}, false},   {{199, 0}, false}, {{0, 25}, true},
                  {{18, 55}, true},  {{26, 62}, false},  {{100, 60}, false}, {{190, 49}, true}};
    for (const auto& test : points)
        EXPECT_EQ(region.contains(test.point), test.inside) << test.point.x() << ',' << test.point.y();

    // The other preset has neither rounded corners nor an arrow, so the region is the plain
    // rectangle.
    tip.ApplyMetricPreset(false);
    EXPECT_EQ(CPPToolTip::BuildTipRegion(16, QPoint(0, 50), QSize(200, 50), tip.GetMetrics()),
              QRegion(0, 0, 200, 50));
}

/// A shown window of its own with a tooltip over it that arms after 10 ms and answers with
/// `text`; the mouse is moved by setting the cursor and forwarding the move.
class ToolTipBehaviour : public testing::Test {
protected:
    ToolTipBehaviour()
    {
        owner.setGeometry(100, 100, 400, 300);
        owner.show();
        tip.Create(&owner);
        tip.AddToolWindow(&owner);
        tip.SetDefaultToolFlags(CPPToolTip::RearmOnMove);
        tip.SetTiming(CPPToolTip::ShowDelay, 10);
        // The callback counts its calls, so the tests can tell whether the tip got as far as
        // asking for a text.
        tip.EnableParentNotify([this](QWidget* window, QPoint&, TipTool& tool) {
            EXPECT_EQ(window, &owner);
            ++requests;
            tool.text = text;
        });
    }
    // Moves the cursor to the screen's corner, away from the owner window, so that the next test
    // does not start with it over the tool.
    ~ToolTipBehaviour() override { QCursor::setPos(0, 0); }

    void moveTo(const QPoint& local)
    {
        // Both steps are needed: the event tells the tip about the move, and the cursor's real
        // position is looked at again when the delay ends.
        const QPoint global = owner.mapToGlobal(local);
        QCursor::setPos(global);
        QMouseEvent move(QEvent::MouseMove, local, global, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        tip.HandleParentMessage(&move);
    }
    // Runs the event loop until the tip is visible. The limit of 5 seconds is far above the 10 ms
    // delay, to allow for slow machines.
    bool waitForTip() { return QTest::qWaitFor([this] { return tip.isVisible(); }, 5000); }

    // Members are destroyed in reverse order, so the tip goes before the window it was created
    // for.
    QWidget owner;
    CPPToolTip tip;
    QString text = QStringLiteral("<b>Проход П-3</b><br>Не подобраны модули для 2 кабелей");
    int requests = 0;
};

TEST_F(ToolTipBehaviour, TheTipShowsAfterTheDelayAboveTheMouse)
{
    moveTo(QPoint(50, 150));
    // The delay can't end before the event loop runs, so the tip is still hidden here.
    EXPECT_FALSE(tip.isVisible());
    ASSERT_TRUE(waitForTip());
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(tip.GetTipState(), CPPToolTip::Shown);
    EXPECT_EQ(tip.GetCurrentToolWindow(), &owner);
    // Its body's bottom-left corner is at the mouse; the shadow adds 6 to the right and below.
    const QPoint mouse = owner.mapToGlobal(QPoint(50, 150));
    // The body ends one row above the mouse, and the 6 rows of shadow bring the last row to mouse
    // y - 1 + 6, which is y + 5.
    EXPECT_EQ(tip.geometry().bottomLeft(), mouse + QPoint(0, 5));
}

TEST_F(ToolTipBehaviour, MovesAtOnePositionDoNothingAndAMoveOverTheToolRearms)
{
    moveTo(QPoint(50, 150));
    ASSERT_TRUE(waitForTip());
    moveTo(QPoint(50, 150));
    EXPECT_TRUE(tip.isVisible());
    EXPECT_EQ(tip.GetTipState(), CPPToolTip::Shown);

    // A real change of position hides the tip at once and starts the delay again, so the text is
    // requested a second time.
    moveTo(QPoint(52, 151));
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(tip.GetTipState(), CPPToolTip::Hidden);
    ASSERT_TRUE(waitForTip());
    EXPECT_EQ(requests, 2);
}

TEST_F(ToolTipBehaviour, NothingShowsWhenTheCursorLeftBeforeTheDelayEnded)
{
    moveTo(QPoint(50, 150));
    // The cursor leaves without a forwarded event, so the delay keeps running and only its end can
    // notice. No request is counted, which shows that the cursor is checked before the text is
    // asked for.
    QCursor::setPos(owner.mapToGlobal(QPoint(-60, -60)));
    QTest::qWait(100);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(requests, 0);
}

TEST_F(ToolTipBehaviour, AnEmptyTextShowsNothing)
{
    text.clear();
    moveTo(QPoint(50, 150));
    QTest::qWait(100);
    EXPECT_FALSE(tip.isVisible());
    // The text has to be requested before it is known to be empty; after that the tip goes back to
    // its hidden state.
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(tip.GetTipState(), CPPToolTip::Hidden);
}

TEST_F(ToolTipBehaviour, AMoveOverTheShownToolActsByTheToolsBehaviour)
{
    // A behaviour of 0 acts like RearmOnMove here: the tip hides.
    const struct {
        int behaviour;
        bool visible;
        bool followed;
    } cases[] = {
        {0, false, false},
        {CPPToolTip::RearmOnMove, false, false},
        {CPPToolTip::KeepOnMove, true, false},
        {CPPToolTip::FollowMouse, true, true},
    };
    for (const auto& test : cases) {
        TipTool tool;
        // The mask marks the behaviour as the field that this record sets; the text still comes
        // from the callback.
        tool.setMask = TipTool::BehaviourField;
        tool.behaviour = test.behaviour;
        tip.RegisterTool(&owner, tool);
        moveTo(QPoint(50, 150));
        ASSERT_TRUE(waitForTip()) << test.behaviour;
        moveTo(QPoint(60, 160));
        EXPECT_EQ(tip.isVisible(), test.visible) << test.behaviour;
        if (test.followed) {
            // A following tip has its top-left corner at the mouse, unlike the first showing,
            // where the body's bottom-left corner is there.
            EXPECT_EQ(tip.pos(), owner.mapToGlobal(QPoint(60, 160)));
        }
        // Leaving the tool and pressing a button hides the tip before the next case. It also moves
        // the cursor away, since a move to an unchanged position would be ignored.
        moveTo(QPoint(-50, -50));
        QMouseEvent press(QEvent::MouseButtonPress, QPoint(), owner.mapToGlobal(QPoint(-50, -50)), Qt::RightButton,
                          Qt::RightButton, Qt::NoModifier);
        tip.HandleParentMessage(&press);
        ASSERT_FALSE(tip.isVisible());
    }
}

TEST_F(ToolTipBehaviour, ClicksKeysAndTheWheelHideTheTipAtOnce)
{
    const QPoint local(50, 150);
    const QPoint global = owner.mapToGlobal(local);
    QMouseEvent left(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent right(QEvent::MouseButtonPress, local, global, Qt::RightButton, Qt::RightButton, Qt::NoModifier);
    QMouseEvent twice(QEvent::MouseButtonDblClick, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QKeyEvent key(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QWheelEvent wheel(local, global, QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    const struct {
        QEvent* event;
        bool hides;
    } cases[] = {{&left, true}, {&right, true}, {&twice, true}, {&key, true}, {&wheel, true}, {&release, false}};
    int step = 0;
    for (const auto& test : cases) {
        // Shifts the mouse by one pixel per case, because a move at the same position does not arm
        // the tip.
        moveTo(local + QPoint(++step, 0));
        ASSERT_TRUE(waitForTip()) << step;
        // The events are handed over directly, without the event queue, so the result can be
        // checked straight after the call.
        tip.HandleParentMessage(test.event);
        EXPECT_EQ(tip.isVisible(), !test.hides) << step;
        EXPECT_EQ(tip.GetTipState(), test.hides ? CPPToolTip::Hidden : CPPToolTip::Shown) << step;
    }
}

TEST_F(ToolTipBehaviour, LeavingTheApplicationHidesTheTipAtOnce)
{
    moveTo(QPoint(50, 150));
    ASSERT_TRUE(waitForTip());
    // Emitting the signal by hand imitates the loss of focus without changing the real state of
    // the application.
    emit qApp->applicationStateChanged(Qt::ApplicationInactive);
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(tip.GetTipState(), CPPToolTip::Hidden);
}

TEST_F(ToolTipBehaviour, ClickingALinkInTheTipOpensItAndHidesTheTip)
{
    OpenedUrls opened;
    QDesktopServices::setUrlHandler(QStringLiteral("kvxtest"), &opened, "open");
    text = QStringLiteral("<a href=\"kvxtest://проход/3\">Проход П-3</a>");
    moveTo(QPoint(50, 150));
    ASSERT_TRUE(waitForTip());
    // Grabbing renders the tip right now, so the drawing pass that yields the link areas has run
    // before the click.
    tip.grab();
    // The text starts 3 right of and 1 below the tip's corner.
    const QPoint onLink = tip.mapToGlobal(QPoint(10, 8));
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(10, 8), onLink, Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The press goes through the owner's message path although its position lies on the tip. It
    // has to open the link as well as hide the tip, as other presses do.
    tip.HandleParentMessage(&press);
    QDesktopServices::unsetUrlHandler(QStringLiteral("kvxtest"));
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(opened.urls, QList<QUrl>({QUrl(QStringLiteral("kvxtest://проход/3"))}));
}

TEST_F(ToolTipBehaviour, FadingStepsTwentyPercentAndStopsAtTheToolsTransparency)
{
    tip.SetTiming(CPPToolTip::FadeInStep, 15);
    tip.SetTiming(CPPToolTip::FadeOutStep, 15);
    TipTool tool;
    tool.setMask = TipTool::TransparencyField;
    tool.transparency = 40;
    tip.RegisterTool(&owner, tool);
    // The transparency of every step, as the steps repaint the tip.
    QList<int> steps;
    struct PaintWatch : QObject {
        CPPToolTip* tip;
        QList<int>* steps;
        bool eventFilter(QObject*, QEvent* event) override
        {
            // Repeated paints at one transparency are recorded once. Returning false below lets
            // the paint go on as usual.
            if (event->type() == QEvent::Paint && (steps->isEmpty() || steps->last() != tip->GetTransparency()))
                *steps << tip->GetTransparency();
            return false;
        }
    } watch;
    // The filter uses both pointers at the first paint, so they are set before it is installed.
    watch.tip = &tip;
    watch.steps = &steps;
    tip.installEventFilter(&watch);

    moveTo(QPoint(50, 150));
    // Waits for the state and not for visibility, because a fading tip is visible before it
    // reaches its final transparency.
    ASSERT_TRUE(QTest::qWaitFor([this] { return tip.GetTipState() == CPPToolTip::Shown; }, 5000));
    EXPECT_EQ(tip.GetTransparency(), 40);
    // Another 50 ms is longer than three fade steps, so a fade that ran on past 40 would show up
    // in the list.
    QTest::qWait(50);
    // Paints recorded before the first step are skipped; from 80 on the values fall by 20 down to
    // the tool's 40.
    EXPECT_EQ(steps.mid(steps.indexOf(80)), QList<int>({80, 60, 40}));

    steps.clear();
    moveTo(QPoint(-50, -50));
    EXPECT_EQ(tip.GetTipState(), CPPToolTip::FadingOut);
    ASSERT_TRUE(QTest::qWaitFor([this] { return tip.GetTipState() == CPPToolTip::Hidden; }, 5000));
    EXPECT_FALSE(tip.isVisible());
    EXPECT_EQ(tip.GetTransparency(), 100);
    // Fading out climbs from 40 in steps of 20. The last value, 100, is not in the list because
    // the tip is hidden at that point and is not painted.
    EXPECT_EQ(steps, QList<int>({60, 80}));
}

} // namespace
