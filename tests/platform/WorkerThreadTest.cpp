/*
 * Checks WorkerThread together with UiThread: a job runs on the worker and hands its results to
 * the UI thread, which serves events in waitProcessingEvents() until the job is done. Cancelling
 * is cooperative: requestCancel() sets a flag, and the job has to read it with isCancelRequested()
 * and return.
 */
#include "platform/WorkerThread.h"

#include "platform/UiThread.h"

#include <QCoreApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace {

/// A job of many small steps that reports each step to the UI thread and stops when asked.
void countSteps(WorkerThread& worker, QList<int>& reported, int steps)
{
    for (int step = 1; step <= steps; ++step) {
        if (worker.isCancelRequested())
            return;
        // The worker waits here until the number is in the list, so the timer on the UI thread can
        // read `reported` without a lock.
        UiThread::invokeBlocking([&reported, step] {
            EXPECT_TRUE(UiThread::isCurrent());
            reported.append(step);
        });
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

} // namespace

TEST(WorkerThread, ReportsProgressWhileTheUiThreadServesEventsAndStopsOnCancel)
{
    WorkerThread worker;
    QList<int> reported;
    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] {
        ++ticks;
        if (reported.size() >= 5)
            worker.requestCancel();
    });
    ticker.start(0);
    bool finished = false;
    QObject::connect(&worker, &WorkerThread::finished, [&] { finished = true; });

    ASSERT_TRUE(worker.start([&](WorkerThread& self) { countSteps(self, reported, 100000); }));
    // The first job is sure to be running still: its first report blocks until this thread serves
    // events.
    EXPECT_FALSE(worker.start([](WorkerThread&) {}));
    worker.waitProcessingEvents();

    EXPECT_TRUE(finished);
    EXPECT_FALSE(worker.isRunning());
    EXPECT_GT(ticks, 0);
    ASSERT_GE(reported.size(), 5);
    EXPECT_LT(reported.size(), 100000);
    for (int index = 0; index < reported.size(); ++index)
        EXPECT_EQ(reported[index], index + 1);
}

TEST(WorkerThread, RunsToTheEndAndStartsAgainWithAClearedCancelFlag)
{
    WorkerThread worker;
    QList<int> reported;
    // A cancel asked for before start() must not count, or countSteps() would return with nothing
    // reported.
    worker.requestCancel();
    ASSERT_TRUE(worker.start([&](WorkerThread& self) { countSteps(self, reported, 3); }));
    worker.waitProcessingEvents();
    EXPECT_EQ(reported, (QList<int>{1, 2, 3}));

    reported.clear();
    ASSERT_TRUE(worker.start([&](WorkerThread& self) { countSteps(self, reported, 2); }));
    worker.waitProcessingEvents();
    EXPECT_EQ(reported, (QList<int>{1, 2}));
}

TEST(WorkerThread, QueuedReportsArriveInOrderWhenTheUiThreadNextServesEvents)
{
    QList<int> reported;
    {
        WorkerThread worker;
        worker.start([&](WorkerThread&) {
            for (int step = 1; step <= 3; ++step)
                UiThread::invokeQueued([&reported, step] { reported.append(step); });
        });
        worker.waitProcessingEvents();
    }
    QCoreApplication::processEvents();
    EXPECT_EQ(reported, (QList<int>{1, 2, 3}));
}

TEST(WorkerThread, DestructionCancelsAndWaitsForTheJob)
{
    std::atomic<bool> stopped{false};
    {
        WorkerThread worker;
        worker.start([&](WorkerThread& self) {
            // Nothing but the destructor asks for the cancel that ends this loop. The blocking
            // calls also need the UI thread, so the destructor must let them complete while it
            // waits, or both threads would wait for each other.
            while (!self.isCancelRequested())
                UiThread::invokeBlocking([] {});
            stopped = true;
        });
    }
    EXPECT_TRUE(stopped);
}
