#include "platform/UiThread.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThread>

#include <condition_variable>
#include <deque>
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
    queueForUiThread(QCoreApplication::instance(), [&] {
        call();
        const std::lock_guard<std::mutex> lock(mutex);
        done = true;
        ran.notify_one();
    });
    std::unique_lock<std::mutex> lock(mutex);
    ran.wait(lock, [&] { return done; });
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

} // namespace UiThread
