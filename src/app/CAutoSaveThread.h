#ifndef KVX_APP_CAUTOSAVETHREAD_H
#define KVX_APP_CAUTOSAVETHREAD_H

#include <QString>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

/// The thread that writes the open projects' state files at a fixed period (10 seconds in
/// the program). Each round asks the UI thread for a snapshot of each project (so that the
/// model is read only while nothing changes it) and writes it, under the auto-save lock,
/// into the state folder. The UI thread never waits for this thread while it holds the lock
/// for anything but a file write. A round that fails leaves the previous state file and the
/// thread running.
class CAutoSaveThread {
public:
    /// One round's work: takes the snapshot and writes it into `stateFolder`.
    using Round = std::function<void(const QString& stateFolder)>;

    CAutoSaveThread();
    /// Stops the thread (see Stop()).
    ~CAutoSaveThread();
    CAutoSaveThread(const CAutoSaveThread&) = delete;
    CAutoSaveThread& operator=(const CAutoSaveThread&) = delete;

    /// Starts the thread, which runs `round` every `period`; nothing when it already runs.
    void Start(Round round, std::chrono::milliseconds period = std::chrono::seconds(10));
    /// Asks the thread to stop, ending its wait at once, and waits until it has ended: a
    /// round under way is completed first. The calling (UI) thread keeps serving events
    /// meanwhile, since the round may be asking it for a snapshot.
    void Stop();
    bool IsRunning() const { return m_thread.joinable(); }

private:
    /// The thread's body.
    void Run(Round round, std::chrono::milliseconds period);

    std::thread m_thread;
    std::mutex m_mutex;
    std::condition_variable m_wake;
    bool m_stop = false;
    bool m_ended = false;
};

#endif
