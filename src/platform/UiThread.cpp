#include "platform/UiThread.h"

#include "platform/InternalCheck.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <condition_variable>
#include <cstdint>
#include <exception>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace {

/// The calls on their way to the UI thread. They wait here, under a lock of the standard
/// library, and Qt's event queue carries only the wake-up, which names its own call: so what
/// a caller wrote before its call is seen by the call through that lock, which a thread
/// checker sees, and not only through a lock inside Qt, which it does not. A wake-up runs its
/// own call and no other: once the UI thread has served the events posted before a moment,
/// every call queued before that moment has run, whatever other threads queue meanwhile.
struct PendingCalls {
    std::mutex mutex;
    std::uint64_t lastTicket = 0;
    std::unordered_map<std::uint64_t, std::function<void()>> calls;
};

PendingCalls& pending()
{
    static PendingCalls queue;
    return queue;
}

/// UI thread: runs the call queued under `ticket`.
void runPending(std::uint64_t ticket)
{
    std::function<void()> call;
    {
        const std::lock_guard<std::mutex> lock(pending().mutex);
        const auto found = pending().calls.find(ticket);
        if (found == pending().calls.end())
            return;
        call = std::move(found->second);
        pending().calls.erase(found);
    }
    call();
}

/// Queues `call` and wakes the UI thread for it.
void queueForUiThread(QCoreApplication* app, std::function<void()> call)
{
    std::uint64_t ticket = 0;
    {
        const std::lock_guard<std::mutex> lock(pending().mutex);
        ticket = ++pending().lastTicket;
        pending().calls.emplace(ticket, std::move(call));
    }
    QMetaObject::invokeMethod(app, [ticket] { runPending(ticket); }, Qt::QueuedConnection);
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
