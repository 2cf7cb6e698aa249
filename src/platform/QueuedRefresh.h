#ifndef KVX_PLATFORM_QUEUEDREFRESH_H
#define KVX_PLATFORM_QUEUEDREFRESH_H

#include <QTimer>

#include <atomic>
#include <chrono>
#include <functional>

/// A refresh of the UI that any thread may ask for and that runs on the UI thread only, at
/// the next tick: however many requests come before it runs, it runs once, so that a worker
/// telling of thousands of changes costs one refresh per tick. A refresh that cannot run yet
/// (the data it reads are being changed) says so, and runs at a later tick.
///
/// Made, destroyed and cancelled on the UI thread; it must outlive every thread that asks.
class QueuedRefresh {
public:
    /// `refresh` runs on the UI thread and returns false when it cannot run yet; `tick` is
    /// the shortest time from a request to its run.
    QueuedRefresh(std::function<bool()> refresh, std::chrono::milliseconds tick);

    /// Any thread: asks for a run at the next tick.
    void Request();
    /// UI thread: forgets a request that has not run (what it would refresh is up to date).
    void Cancel();
    /// Whether a request waits for its run.
    bool IsPending() const { return m_pending.load(); }

private:
    /// UI thread: starts the tick unless it runs already.
    void startTick();
    void onTick();

    std::function<bool()> m_refresh;
    QTimer m_timer;
    std::atomic<bool> m_pending{false};
};

#endif
