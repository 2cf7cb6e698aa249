#include "platform/UiThread.h"

#include "platform/InternalCheck.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>

namespace {

/// The calls on their way to the UI thread. They travel in this queue, under a lock of the
/// standard library, and Qt's event queue carries only the wake-up that runs the next one:
/// so what a caller wrote before its call is seen by the call through that lock, which a
/// thread checker sees, and not only through a lock inside Qt, which it does not.
struct PendingCalls {
    std::mutex mutex;
    std::deque<std::function<void()>> calls;
};

PendingCalls& pending()
{
    static PendingCalls queue;
    return queue;
}

/// UI thread: runs the oldest pending call.
void runNext()
{
    std::function<void()> call;
    {
        const std::lock_guard<std::mutex> lock(pending().mutex);
        if (pending().calls.empty())
            return;
        call = std::move(pending().calls.front());
        pending().calls.pop_front();
    }
    call();
}

/// Queues `call` and wakes the UI thread for it.
void queueForUiThread(QCoreApplication* app, std::function<void()> call)
{
    {
        const std::lock_guard<std::mutex> lock(pending().mutex);
        pending().calls.push_back(std::move(call));
    }
    QMetaObject::invokeMethod(app, &runNext, Qt::QueuedConnection);
}

struct OffThreadReport {
    std::mutex mutex;
    UiThread::OffThreadHandler handler;
};

OffThreadReport& offThreadReport()
{
    static OffThreadReport report;
    return report;
}

} // namespace

namespace UiThread {

bool isCurrent()
{
    const QCoreApplication* app = QCoreApplication::instance();
    return app == nullptr || QThread::currentThread() == app->thread();
}

void invokeBlocking(const std::function<void()>& call)
{
    if (isCurrent()) {
        call();
        return;
    }
    std::mutex mutex;
    std::condition_variable ran;
    bool done = false;
    std::exception_ptr failure;
    queueForUiThread(QCoreApplication::instance(), [&] {
        // Whatever `call` does, the caller is released: an exception goes back to it instead
        // of into the UI thread's event loop.
        std::exception_ptr thrown;
        try {
            call();
        } catch (...) {
            thrown = std::current_exception();
        }
        const std::lock_guard<std::mutex> lock(mutex);
        failure = thrown;
        done = true;
        ran.notify_one();
    });
    std::unique_lock<std::mutex> lock(mutex);
    ran.wait(lock, [&] { return done; });
    if (failure)
        std::rethrow_exception(failure);
}

void invokeQueued(std::function<void()> call)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) {
        call();
        return;
    }
    queueForUiThread(app, std::move(call));
}

OffThreadHandler setOffThreadHandler(OffThreadHandler handler)
{
    OffThreadReport& report = offThreadReport();
    const std::lock_guard<std::mutex> lock(report.mutex);
    OffThreadHandler previous = std::move(report.handler);
    report.handler = std::move(handler);
    return previous;
}

bool expectCurrent(const char* what)
{
    if (isCurrent())
        return true;
    OffThreadReport& report = offThreadReport();
    const std::lock_guard<std::mutex> lock(report.mutex);
    if (report.handler)
        report.handler(what);
    else
        InternalCheck::report(what, __FILE__, __LINE__);
    return false;
}

} // namespace UiThread
