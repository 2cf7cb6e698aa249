#ifndef KVX_PLATFORM_WORKERTHREAD_H
#define KVX_PLATFORM_WORKERTHREAD_H

#include <QObject>

#include <atomic>
#include <exception>
#include <functional>
#include <thread>

/// Runs one long job at a time on a thread of its own, with a cancel flag that the job tests
/// between units of work. The job reports to the UI through UiThread::invokeQueued() or
/// UiThread::invokeBlocking(); it never touches widgets directly.
///
/// Owned and driven by the UI thread. The end of a job is announced by finished() on the UI
/// thread, after the thread has been joined. An exception that leaves the job ends it all the
/// same: after finished() it is thrown again on the UI thread, where the application's guard
/// reports it.
class WorkerThread : public QObject {
    Q_OBJECT
public:
    using Job = std::function<void(WorkerThread& worker)>;

    explicit WorkerThread(QObject* parent = nullptr);
    /// Requests cancellation and waits for a running job to end, processing events meanwhile.
    ~WorkerThread() override;

    /// Starts `job` with a cleared cancel flag. False, and nothing started, while an earlier
    /// job has not finished yet.
    bool start(Job job);

    /// Asks the job to stop at its next test of isCancelRequested(). Any thread.
    void requestCancel();
    /// Whether cancellation was requested since the job started. Any thread.
    bool isCancelRequested() const;
    /// Whether a job was started and finished() has not been emitted for it yet.
    bool isRunning() const;

    /// On the UI thread: returns when the job has finished (at once when none runs), serving
    /// events meanwhile so that the job's calls into the UI thread are answered.
    void waitProcessingEvents();

signals:
    /// The job has returned and its thread is joined.
    void finished();

private:
    /// UI thread, queued from the job's thread when the job returns.
    void onJobReturned();

    std::thread m_thread;
    /// What the last job threw; read on the UI thread after the join.
    std::exception_ptr m_failure;
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_running{false};
};

#endif
