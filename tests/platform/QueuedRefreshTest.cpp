#include "platform/QueuedRefresh.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

using namespace std::chrono_literals;

namespace {

/// Serves the UI thread's events for `time`.
void serveEvents(std::chrono::milliseconds time)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (elapsed.elapsed() < time.count())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

/// Serves the UI thread's events until `done` holds, for 10 s at most.
bool serveEventsUntil(const std::function<bool()>& done)
{
    QElapsedTimer elapsed;
    elapsed.start();
    while (!done() && elapsed.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    return done();
}

} // namespace

// Thousands of requests from a worker, made while the UI thread serves no events, cost one
// run, on the UI thread, which sees what the worker wrote before it asked.
TEST(QueuedRefresh, ManyRequestsFromAWorkerCostOneRunOnTheUiThread)
{
    int runs = 0;
    int seen = 0;
    int written = 0;
    QThread* ranOn = nullptr;
    QueuedRefresh refresh(
        [&] {
            ++runs;
            seen = written;
            ranOn = QThread::currentThread();
            return true;
        },
        20ms);
    std::thread worker([&] {
        for (int change = 1; change <= 5000; ++change) {
            written = change;
            refresh.Request();
        }
    });
    worker.join();
    EXPECT_EQ(runs, 0) << "the run waits for the UI thread";
    EXPECT_TRUE(refresh.IsPending());

    ASSERT_TRUE(serveEventsUntil([&] { return runs > 0; }));
    serveEvents(100ms);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen, 5000);
    EXPECT_EQ(ranOn, QCoreApplication::instance()->thread());
    EXPECT_FALSE(refresh.IsPending());

    // A request after the run makes another.
    std::thread([&] { refresh.Request(); }).join();
    ASSERT_TRUE(serveEventsUntil([&] { return runs == 2; }));
}

// A run that cannot be made yet is made at a later tick; a cancelled request is never run.
TEST(QueuedRefresh, ARunNotPossibleYetWaitsAndACancelledOneNeverComes)
{
    int runs = 0;
    int refusals = 0;
    bool possible = false;
    QueuedRefresh refresh(
        [&] {
            if (!possible) {
                ++refusals;
                return false;
            }
            ++runs;
            return true;
        },
        10ms);
    std::thread([&] { refresh.Request(); }).join();
    ASSERT_TRUE(serveEventsUntil([&] { return refusals >= 3; }));
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(refresh.IsPending());
    possible = true;
    ASSERT_TRUE(serveEventsUntil([&] { return runs == 1; }));

    refresh.Request();
    refresh.Cancel();
    std::thread([&] {
        refresh.Request();
    }).join();
    refresh.Cancel();
    serveEvents(60ms);
    EXPECT_EQ(runs, 1);
    EXPECT_FALSE(refresh.IsPending());
}
