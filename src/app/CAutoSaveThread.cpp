#include "app/CAutoSaveThread.h"

#include "platform/PathHelpers.h"

#include <QCoreApplication>
#include <QEventLoop>

CAutoSaveThread::CAutoSaveThread() = default;

CAutoSaveThread::~CAutoSaveThread()
{
    Stop();
}

void CAutoSaveThread::Start(Round round, std::chrono::milliseconds period)
{
    if (IsRunning())
        return;
    m_stop = false;
    m_ended = false;
    m_thread = std::thread([this, round = std::move(round), period] { Run(round, period); });
}

void CAutoSaveThread::Stop()
{
    if (!IsRunning())
        return;
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_stop = true;
    }
    m_wake.notify_all();
    // A round may be waiting for the UI thread to take its snapshot: serve it until the
    // thread has ended.
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_ended) {
        lock.unlock();
        if (QCoreApplication::instance())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        lock.lock();
        m_wake.wait_for(lock, std::chrono::milliseconds(1), [this] { return m_ended; });
    }
    lock.unlock();
    m_thread.join();
}

void CAutoSaveThread::Run(Round round, std::chrono::milliseconds period)
{
    const QString stateFolder = GetStateFolder();
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_wake.wait_for(lock, period, [this] { return m_stop; })) {
        lock.unlock();
        // Nothing a round throws may end the thread: the next round tries again.
        try {
            round(stateFolder);
        } catch (...) {
        }
        lock.lock();
    }
    m_ended = true;
    m_wake.notify_all();
}
