/*
 * Checks the life of the auto-save thread: a stop during its wait, a round that throws, and a stop
 * while a round is asking the UI thread. The test's thread calls Start with a callback and a
 * period, then Stop; the callback runs on the other thread, so what both sides touch is atomic.
 */
#include "app/CAutoSaveThread.h"

#include "platform/UiThread.h"

#include <QTest>

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

namespace {

using namespace std::chrono_literals;

TEST(CAutoSaveThread, AStopDuringTheWaitEndsTheThreadWithoutARound)
{
    CAutoSaveThread thread;
    std::atomic<int> rounds{0};
    // A period of an hour outlasts the test, so no round can come due before Stop.
    thread.Start([&](const QString&) { ++rounds; }, 1h);
    EXPECT_TRUE(thread.IsRunning());
    thread.Stop();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_EQ(rounds, 0);
}

TEST(CAutoSaveThread, ARoundThatThrowsLeavesTheThreadRunning)
{
    CAutoSaveThread thread;
    std::atomic<int> rounds{0};
    thread.Start(
        [&](const QString& folder) {
            EXPECT_TRUE(folder.endsWith(QStringLiteral("state/")));
            // Rounds 1 and 2 throw, so reaching 5 proves the loop survived both.
            if (++rounds < 3)
                throw std::runtime_error("disk full");
        },
        1ms);
    EXPECT_TRUE(QTest::qWaitFor([&] { return rounds >= 5; }));
    thread.Stop();
}

TEST(CAutoSaveThread, AStopWhileARoundWaitsForTheUiThreadServesItFirst)
{
    CAutoSaveThread thread;
    std::atomic<bool> inRound{false};
    std::atomic<int> served{0};
    thread.Start(
        [&](const QString&) {
            inRound = true;
            UiThread::invokeBlocking([&] { ++served; });
        },
        1ms);
    ASSERT_TRUE(QTest::qWaitFor([&] { return inRound.load(); }));
    // The UI thread stops the thread without serving events first: the round asking it
    // must still be answered, or both wait for ever.
    thread.Stop();
    EXPECT_FALSE(thread.IsRunning());
    EXPECT_GE(served, 1);
}

} // namespace
