#include "platform/UiThread.h"

#include "platform/WorkerThread.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

/// A failure that is no standard exception.
struct ShelfFault {
    int shelf;
};

} // namespace

// A call handed to the UI thread that throws there releases the worker waiting for it, which
// gets the very exception, whatever its type; the calls after it run as usual.
TEST(UiThread, ACallThatThrowsReleasesTheWaitingWorkerWithItsFailure)
{
    std::string message;
    int shelf = 0;
    bool ranAfter = false;
    WorkerThread worker;
    ASSERT_TRUE(worker.start([&](WorkerThread&) {
        try {
            UiThread::invokeBlocking([] { throw std::runtime_error("Марка ВБбШв 4х1,5 не записана"); });
        } catch (const std::runtime_error& error) {
            message = error.what();
        }
        try {
            UiThread::invokeBlocking([] { throw ShelfFault { 7 }; });
        } catch (const ShelfFault& fault) {
            shelf = fault.shelf;
        }
        UiThread::invokeBlocking([&] { ranAfter = UiThread::isCurrent(); });
    }));
    worker.waitProcessingEvents();

    EXPECT_EQ(message, "Марка ВБбШв 4х1,5 не записана");
    EXPECT_EQ(shelf, 7);
    EXPECT_TRUE(ranAfter);
}

// Code that only the UI thread may run, run on another thread, is told to the off-thread
// handler with its name; on the UI thread nothing is told.
TEST(UiThread, CodeOfTheUiThreadRunOnAnotherIsTold)
{
    std::vector<std::string> told;
    const UiThread::OffThreadHandler before
        = UiThread::setOffThreadHandler([&told](const char* what) { told.emplace_back(what); });
    EXPECT_TRUE(UiThread::expectCurrent("on the UI thread"));
    bool onWorker = true;
    std::thread worker([&] { onWorker = UiThread::expectCurrent("the tree's colours"); });
    worker.join();
    UiThread::setOffThreadHandler(before);

    EXPECT_FALSE(onWorker);
    EXPECT_EQ(told, std::vector<std::string> { "the tree's colours" });
}

// Two threads queue calls at once, each for a receiver of its own. As soon as one of them has
// queued all of its calls, the UI thread serves the events posted so far and destroys that
// thread's receiver, as a worker's progress display is destroyed once the worker is done.
// Every call of that thread has run on its receiver by then, and none reaches it afterwards,
// whatever the other thread queues meanwhile.
TEST(UiThread, NoQueuedCallRunsOnAReceiverDestroyedAfterItsCallsWereServed)
{
    struct Receiver {
        int calls = 0;
    };
    constexpr int callsEach = 40;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        auto staying = std::make_unique<Receiver>();
        auto going = std::make_unique<Receiver>();
        // UI thread only, as the calls are.
        std::set<const Receiver*> destroyed;
        int callsOnDestroyed = 0;
        std::atomic<bool> go { false };
        const auto queueFor = [&](Receiver* receiver) {
            while (!go)
                std::this_thread::yield();
            for (int call = 0; call < callsEach; ++call) {
                UiThread::invokeQueued([receiver, &destroyed, &callsOnDestroyed] {
                    if (destroyed.count(receiver) != 0)
                        ++callsOnDestroyed;
                    else
                        ++receiver->calls;
                });
            }
        };
        std::thread other(queueFor, staying.get());
        std::thread owner(queueFor, going.get());
        go = true;
        owner.join();
        QCoreApplication::sendPostedEvents();
        EXPECT_EQ(going->calls, callsEach);
        destroyed.insert(going.get());
        going.reset();
        other.join();
        QCoreApplication::sendPostedEvents();

        EXPECT_EQ(callsOnDestroyed, 0);
        EXPECT_EQ(staying->calls, callsEach);
        if (HasFailure())
            break;
    }
}
