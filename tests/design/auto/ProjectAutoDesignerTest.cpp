/*
 * Checks how a run over a whole project walks its transits, reports progress, marks what changed
 * and stops on a cancel. The fixture hands each designer the same project, recording steps and
 * recording host, so a test starts a run and then reads the records and the transits. Some tests
 * run the loop directly on the test thread with a progress recorder. The dialog tests go through
 * AutoDesignProject, where a fake dialog spins an event loop while a worker designs. The design
 * word must be on the project before a run, because it decides which operations are taken.
 */
#include "RecordingDesignSteps.h"
#include "RecordingHost.h"
#include "RecordingProgress.h"

#include "design/auto/AutoDesignChoice.h"
#include "design/auto/ProgressDisplay.h"
#include "design/auto/ProjectAutoDesigner.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectUIConfig.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"
#include "model/CJBSTransits.h"
#include "platform/StringTable.h"
#include "platform/UiThread.h"

#include <QEventLoop>
#include <QString>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// A design word is a sum of bits: 7 is 1 + 2 + 4, all three operations, and 2 alone is the frame
// choice.
constexpr int AllOperations = 7;
constexpr int SelectFrameOnly = 2;

class ProjectAutoDesignerTest : public ::testing::Test {
protected:
    ProjectAutoDesignerTest() : project(CJBSTransitUIConfig())
    {
        choice.multiCableFrameClass = CDatabaseId(11);
        choice.frameBorder = QStringLiteral("A4");
        // The transits of these tests have no cables, so the frame choice by itself is enough to
        // design them. Tests that need another design word set it before they start the run.
        project.GetUIConfig().SetMassOperationType(SelectFrameOnly);
    }

    /// Transits without cables and class: select frame designs each of them.
    void addTransits(int count)
    {
        for (int i = 0; i < count; ++i)
            project.GetTransits().AddWithOwner(new CJBSTransit(), false);
    }
    CJBSTransit& transit(int index) { return *project.GetTransits().GetAt(index); }
    /// Gives `transit` a class and a frame that one compression unit fills: it is whole.
    static void fillFrame(CJBSTransit& transit)
    {
        transit.GetSealedFrame().SetClassId(CDatabaseId(7));
        transit.GetSealedFrame().SetSize(100.0, 100.0);
        transit.AddCompressionUnit(CDatabaseId(1), 100.0, 100.0, 0.0, 100.0, 0.0, QString(), 0);
    }
    /// Gives `transit` the drawing options a run gives.
    void giveRunOptions(CJBSTransit& transit) const
    {
        transit.GetUIConfig().SetFrameBorder(choice.frameBorder);
        transit.GetUIConfig().SetShowTransitName(choice.showTransitName);
    }
    // A transit counts as designed once a step is recorded for it. The completion of the frame's
    // material is not recorded, so it cannot make a transit look designed.
    bool isDesigned(int index) { return !steps.operationsOf(transit(index)).empty(); }

    ProjectAutoDesigner designer()
    {
        // The designer works on the fixture's own project, steps, host and lock, so designers from
        // repeated calls add to the same records. Tests that run more than once clear the records
        // they compare.
        ProjectAutoDesigner result(project, choice, steps, host, modelLock);
        // The wait for the dialog's window polls at this interval; one millisecond keeps a test
        // with a late window short.
        result.SetWindowPollInterval(std::chrono::milliseconds(1));
        return result;
    }

    AutoDesignChoice choice;
    RecordingDesignSteps steps;
    RecordingHost host;
    std::recursive_mutex modelLock;
    CJBSProject project;
};

// The position is the share of transits done, in percent and rounded up. With three transits the
// first gives 33.3, so 34. The second stage fills only the upper half of the bar: with four
// transits the first gives 50 + 12.5, so 63.
TEST(ProgressPosition, RoundsUpAndEndsAtTheFullBar)
{
    struct Case {
        int count;
        bool secondStage;
        std::vector<int> positions;
    };
    const Case cases[] = {
        { 1, false, { 100 } },
        { 3, false, { 34, 67, 100 } },
        { 4, true, { 63, 75, 88, 100 } },
    };
    for (const Case& c : cases) {
        std::vector<int> positions;
        for (int i = 0; i < c.count; ++i)
            positions.push_back(ProjectAutoDesigner::ProgressPosition(i, c.count, c.secondStage));
        EXPECT_EQ(positions, c.positions) << c.count;
    }
    // Counts at which a floating-point ceiling overshoots the bar.
    for (int count : { 11, 22, 39, 300 }) {
        EXPECT_EQ(ProjectAutoDesigner::ProgressPosition(count - 1, count, false), 100) << count;
        EXPECT_EQ(ProjectAutoDesigner::ProgressPosition(count - 1, count, true), 100) << count;
    }
}

TEST_F(ProjectAutoDesignerTest, TheFirstStageDesignsEveryTransitAndClosesTheDialog)
{
    addTransits(3);
    // The second transit already has its frame filled in, and the run's drawing options:
    // select frame leaves it alone.
    fillFrame(transit(1));
    giveRunOptions(transit(1));
    RecordingProgress progress;
    // The first two window tests answer no and the third yes, so the run has to poll at least
    // three times before it goes on.
    progress.windowMissingTests = 2;

    EXPECT_EQ(designer().AutoDesignThreadProc(progress), 0);

    EXPECT_GT(progress.windowTests, 2);
    EXPECT_EQ(progress.text, StringTable::text(40126));
    EXPECT_EQ(progress.positions, (std::vector<int> { 34, 67, 100 }));
    EXPECT_TRUE(isDesigned(0));
    EXPECT_FALSE(isDesigned(1));
    EXPECT_TRUE(isDesigned(2));
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(transit(i).GetUIConfig().GetFrameBorder(), QStringLiteral("A4")) << i;
    EXPECT_EQ(progress.closes, 1);
    // A run that completes also ends with the cancelled flag set, so the flag alone does not tell
    // a user's cancel from a normal end. The cancel tests look at the number of closes and the
    // designed transits as well.
    EXPECT_TRUE(progress.cancelled);
    EXPECT_TRUE(progress.workerFinished);
    // Within one refresh interval the tree is refreshed once, for the transit designed last,
    // and every designed transit is marked modified.
    const std::vector<CJBSObject*> modified { &transit(2), &project };
    EXPECT_EQ(host.modifiedObjects, modified);
    EXPECT_EQ(host.packingPlanNodes, 1);
    EXPECT_TRUE(transit(0).IsModified());
    EXPECT_FALSE(transit(1).IsModified());
    EXPECT_TRUE(transit(2).IsModified());
}

// A run leaves whole transits alone: one it gives other drawing options is marked changed,
// and a run that changes no transit leaves the project unmodified.
TEST_F(ProjectAutoDesignerTest, ARunMarksModifiedOnlyWhatItChanged)
{
    addTransits(2);
    fillFrame(transit(0));
    fillFrame(transit(1));
    giveRunOptions(transit(0));
    giveRunOptions(transit(1));
    // Only the border differs from the run's choice, so the run changes this transit without any
    // design step. The first transit already has both options and must stay unmarked.
    transit(1).GetUIConfig().SetFrameBorder(QStringLiteral("A3"));
    RecordingProgress first;
    designer().AutoDesignThreadProc(first);
    EXPECT_FALSE(isDesigned(0));
    EXPECT_FALSE(isDesigned(1));
    EXPECT_FALSE(transit(0).IsModified());
    EXPECT_TRUE(transit(1).IsModified());
    EXPECT_EQ(transit(1).GetUIConfig().GetFrameBorder(), choice.frameBorder);
    EXPECT_EQ(host.modifiedObjects, (std::vector<CJBSObject*> { &transit(1), &project }));

    // The mark and the host's list are cleared so that whatever the second run reports is its own.
    // The transit now has the run's border, so nothing is left to change.
    transit(1).SetModified(false);
    host.modifiedObjects.clear();
    RecordingProgress second;
    designer().AutoDesignThreadProc(second);
    EXPECT_FALSE(transit(0).IsModified());
    EXPECT_FALSE(transit(1).IsModified());
    EXPECT_TRUE(host.modifiedObjects.empty());
    EXPECT_EQ(second.closes, 1);
}

TEST_F(ProjectAutoDesignerTest, TheTreeIsRefreshedOncePerIntervalAndAfterTheLastDesignedTransit)
{
    struct Case {
        const char* name;
        std::chrono::milliseconds interval;
        int cancelAtPos;
        std::vector<int> refreshed; ///< the transits refreshed, in order
    };
    // An interval of zero has passed after every transit, so all four are refreshed. Within an
    // hour only the transit designed last is. Four transits report 25, 50, 75 and 100, so a cancel
    // at 50 comes after the second one, and index 1 is the last designed.
    const Case cases[] = {
        { "every_transit_when_each_takes_the_interval", std::chrono::milliseconds(0), -1, { 0, 1, 2, 3 } },
        { "the_last_within_one_interval", std::chrono::hours(1), -1, { 3 } },
        { "the_last_before_a_cancel", std::chrono::hours(1), 50, { 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.GetTransits().RemoveAll(true);
        host.modifiedObjects.clear();
        addTransits(4);
        RecordingProgress progress;
        progress.cancelAtPos = c.cancelAtPos;
        ProjectAutoDesigner run = designer();
        run.SetRefreshInterval(c.interval);
        run.AutoDesignAllTransits(progress, false);
        std::vector<CJBSObject*> expected;
        for (const int index : c.refreshed)
            expected.push_back(&transit(index));
        // Only transits are expected here: the loop itself does not report the project.
        // AutoDesignThreadProc adds it after the loop, as the first-stage test shows.
        EXPECT_EQ(host.modifiedObjects, expected);
    }
}

TEST_F(ProjectAutoDesignerTest, EndsOfTheRunByStageAndDesignWord)
{
    struct Case {
        const char* name;
        int transits;
        int designWord;
        bool secondStage;
        int closes;
        std::vector<int> positions;
    };
    // A run with nothing to do still closes the dialog, in either stage, and reports no position.
    // A second stage that does design leaves the dialog open, and its two transits fill the upper
    // half: 50 + 25 gives 75, then 100.
    const Case cases[] = {
        { "no_transits", 0, AllOperations, false, 1, {} },
        { "empty_word", 2, 0, false, 1, {} },
        { "empty_word_second_stage", 2, 0, true, 1, {} },
        { "second_stage_leaves_the_dialog", 2, SelectFrameOnly, true, 0, { 75, 100 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        project.GetTransits().RemoveAll(true);
        addTransits(c.transits);
        project.GetUIConfig().SetMassOperationType(c.designWord);
        RecordingProgress progress;
        designer().AutoDesignAllTransits(progress, c.secondStage);
        EXPECT_EQ(progress.closes, c.closes);
        EXPECT_EQ(progress.workerFinished, c.closes == 1);
        EXPECT_EQ(progress.positions, c.positions);
    }
}

TEST_F(ProjectAutoDesignerTest, CancelBetweenTransitsKeepsTheTransitsDesignedSoFar)
{
    addTransits(5);
    RecordingProgress progress;
    // Five transits report in steps of 20, so 40 is reached after the second. The cancel is seen
    // before the third starts, which therefore gets neither a design nor the drawing options.
    progress.cancelAtPos = 40;
    designer().AutoDesignAllTransits(progress, false);
    EXPECT_TRUE(isDesigned(0));
    EXPECT_TRUE(isDesigned(1));
    for (int i = 2; i < 5; ++i) {
        EXPECT_FALSE(isDesigned(i)) << i;
        EXPECT_TRUE(transit(i).GetUIConfig().GetFrameBorder().isEmpty()) << i;
    }
    EXPECT_TRUE(progress.workerFinished);
    // A cancelled loop marks the worker finished but does not close the dialog, because the cancel
    // path is already ending it.
    EXPECT_EQ(progress.closes, 0);
}

TEST_F(ProjectAutoDesignerTest, ACancelledRunDoesNotWaitForTheWindow)
{
    addTransits(1);
    RecordingProgress progress;
    // At one test per millisecond this window would take more than a quarter of an hour to appear,
    // so the test ends quickly only if the wait also looks at the cancelled flag.
    progress.windowMissingTests = 1000000;
    progress.cancelled = true;
    designer().AutoDesignAllTransits(progress, false);
    EXPECT_FALSE(isDesigned(0));
    EXPECT_TRUE(progress.workerFinished);
}

TEST_F(ProjectAutoDesignerTest, TheSingleTransitRunFollowsTheDesignWord)
{
    addTransits(1);
    // With an empty design word the single run does nothing at all: even the drawing options are
    // left as they were.
    project.GetUIConfig().SetMassOperationType(0);
    designer().AutoDesignTransit(transit(0));
    EXPECT_FALSE(isDesigned(0));
    EXPECT_TRUE(transit(0).GetUIConfig().GetFrameBorder().isEmpty());

    project.GetUIConfig().SetMassOperationType(SelectFrameOnly);
    designer().AutoDesignTransit(transit(0));
    EXPECT_TRUE(isDesigned(0));
    EXPECT_EQ(transit(0).GetUIConfig().GetFrameBorder(), QStringLiteral("A4"));
    // The run for a single transit reports that transit alone, not the project.
    EXPECT_EQ(host.modifiedObjects, std::vector<CJBSObject*> { &transit(0) });
}

TEST_F(ProjectAutoDesignerTest, ClearingRemovesEveryDesign)
{
    addTransits(2);
    for (int i = 0; i < 2; ++i) {
        transit(i).GetSealedFrame().SetClassId(CDatabaseId(7));
        transit(i).SetModulesType(4);
    }
    designer().ClearDesignResults();
    for (int i = 0; i < 2; ++i) {
        EXPECT_FALSE(transit(i).GetSealedFrame().GetClassId().IsValid());
        EXPECT_EQ(transit(i).GetModulesType(), 0);
    }
}

/// A modal progress dialog without widgets: an event loop that Close and the cancel button
/// end through the cancel path.
class FakeProgressDisplay : public ProgressDisplay {
public:
    void Prepare(const QString& value, int maximum) override
    {
        caption = value;
        this->maximum = maximum;
    }
    void RunModal(const std::function<void()>& cancelPath) override
    {
        // The cancel path is kept before the loop starts, because Close and the cancel button can
        // only arrive while exec is running and both need it.
        m_cancelPath = cancelPath;
        m_running = true;
        m_loop.exec();
    }
    bool IsWindowCreated() const override { return m_running; }
    void SetText(const QString& value) override { text = value; }
    void SetPos(int position) override { positions.push_back(position); }
    void Close() override { endThroughCancel(); }

    /// The user's cancel button.
    void PressCancel()
    {
        // Set only by the button, so a test can tell a user's cancel from a Close by the run,
        // although both end the dialog the same way.
        cancelPressed = true;
        endThroughCancel();
    }

    QString caption;
    int maximum = 0;
    QString text;
    std::vector<int> positions;
    // Atomic because the worker reads it in a loop while the UI thread sets it.
    std::atomic<bool> cancelPressed{false};

private:
    void endThroughCancel()
    {
        // Whichever of Close and the button comes first ends the dialog. A later call finds it no
        // longer running and must not take the cancel path a second time.
        if (!m_running)
            return;
        m_cancelPath();
        m_running = false;
        m_loop.quit();
    }

    std::function<void()> m_cancelPath;
    bool m_running = false;
    QEventLoop m_loop;
};

TEST_F(ProjectAutoDesignerTest, AWorkerRunReportsToTheDialogAndClosesIt)
{
    addTransits(3);
    FakeProgressDisplay display;
    designer().AutoDesignProject(display);

    EXPECT_EQ(display.caption, StringTable::text(40130));
    EXPECT_EQ(display.maximum, 100);
    EXPECT_EQ(display.text, StringTable::text(40126));
    EXPECT_EQ(display.positions, (std::vector<int> { 34, 67, 100 }));
    EXPECT_FALSE(display.cancelPressed);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(isDesigned(i)) << i;
    ASSERT_FALSE(host.modifiedObjects.empty());
    EXPECT_EQ(host.modifiedObjects.back(), &project);
}

TEST_F(ProjectAutoDesignerTest, CancelDuringTheThirdOfFiveTransitsCompletesItAndStops)
{
    addTransits(5);
    FakeProgressDisplay display;
    // The address is taken here, before the worker starts, so the hook only has to compare
    // pointers.
    CJBSTransit* third = &transit(2);
    // The hook holds the worker inside the third transit until the button has been pressed on the
    // UI thread, so the cancel is certain to arrive in the middle of a design.
    steps.onChooseFrame = [&](CJBSTransit& current) {
        if (&current != third)
            return;
        EXPECT_FALSE(UiThread::isCurrent());
        // Queued rather than called directly, because the press quits the event loop that runs on
        // the UI thread.
        UiThread::invokeQueued([&display] { display.PressCancel(); });
        // The transit is still being designed when the user's cancel arrives.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!display.cancelPressed && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    };
    designer().AutoDesignProject(display);

    ASSERT_TRUE(display.cancelPressed);
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(isDesigned(i)) << i;
        EXPECT_EQ(transit(i).GetUIConfig().GetFrameBorder(), QStringLiteral("A4")) << i;
    }
    for (int i = 3; i < 5; ++i) {
        EXPECT_FALSE(isDesigned(i)) << i;
        EXPECT_TRUE(transit(i).GetUIConfig().GetFrameBorder().isEmpty()) << i;
    }
    // The third transit is designed to its end, yet its position, 60, is not reported once the
    // cancel has arrived.
    EXPECT_EQ(display.positions, (std::vector<int> { 20, 40 }));
    // The project is marked modified in any case.
    ASSERT_FALSE(host.modifiedObjects.empty());
    EXPECT_EQ(host.modifiedObjects.back(), &project);
}

/// A dialog that cannot be shown: its modal run returns at once, without a window.
class MissingProgressDisplay : public ProgressDisplay {
public:
    void Prepare(const QString&, int) override {}
    void RunModal(const std::function<void()>&) override {}
    bool IsWindowCreated() const override { return false; }
    void SetText(const QString&) override {}
    void SetPos(int) override {}
    void Close() override {}
};

// No window will ever appear here, so a worker that kept waiting for one would never end. The
// modal run returning without a window has to cancel the worker before the first transit.
TEST_F(ProjectAutoDesignerTest, ADialogThatCannotBeShownCancelsTheRun)
{
    addTransits(2);
    MissingProgressDisplay display;
    designer().AutoDesignProject(display);
    EXPECT_FALSE(isDesigned(0));
    EXPECT_FALSE(isDesigned(1));
}

} // namespace
