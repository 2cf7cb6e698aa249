#ifndef KVX_PLATFORM_UITHREAD_H
#define KVX_PLATFORM_UITHREAD_H

#include <functional>

/// Calls from worker threads into the UI thread (the thread of the application object).
/// Widgets are touched only on the UI thread; a worker reaches them through these calls.
/// The UI thread must never wait for a worker without processing events (see
/// WorkerThread::waitProcessingEvents()), or a blocking call from that worker deadlocks.
namespace UiThread {

/// Whether the caller runs on the UI thread; true while no application object exists.
bool isCurrent();

/// Runs `call` on the UI thread and returns after it has run. On the UI thread itself, and
/// while no application object exists, it runs at once. An exception that leaves `call` is
/// thrown again to the caller, which is released all the same.
void invokeBlocking(const std::function<void()>& call);

/// Queues `call` to run on the UI thread and returns at once; it runs when the UI thread
/// next processes events. Without an application object it runs at once.
void invokeQueued(std::function<void()> call);

/// Told of code that only the UI thread may run (it touches widgets) running on another
/// thread; `what` names the code.
using OffThreadHandler = std::function<void(const char* what)>;

/// Installs `handler` for the whole process and returns the one installed before; an empty
/// handler restores the default, which reports the call as a failed internal check. Test
/// programs install one that fails the running test.
OffThreadHandler setOffThreadHandler(OffThreadHandler handler);

/// Whether the caller runs on the UI thread; when it does not, the off-thread handler is told
/// of `what` first. Code that touches widgets asserts with it where calls from the model arrive.
bool expectCurrent(const char* what);

} // namespace UiThread

#endif
