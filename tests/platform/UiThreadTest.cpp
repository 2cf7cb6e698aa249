#include "platform/UiThread.h"

#include "platform/WorkerThread.h"

#include <gtest/gtest.h>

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
