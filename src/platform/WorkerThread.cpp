/*
 * Runs a job on a std::thread and brings its end back to the worker's own thread as a queued call,
 * which joins the thread, clears the running flag, emits the signal and rethrows a failure.
 * Because that call is queued, events must be processed before a job counts as finished. m_failure
 * needs no lock: the job's thread writes it before it ends, and it is read after the join.
 */
#include "platform/WorkerThread.h"

#include <QEventLoop>
#include <QMetaObject>

#include <utility>

WorkerThread::WorkerThread(QObject* parent)
    : QObject(parent)
{
}

WorkerThread::~WorkerThread()
{
    requestCancel();
    waitProcessingEvents();
}

bool WorkerThread::start(Job job)
{
    // The flag stays set until the old thread is joined; assigning to a std::thread that is still
    // joinable would terminate the program.
    if (m_running)
        return false;
    m_cancel = false;
    m_running = true;
    m_failure = nullptr;
    m_thread = std::thread([this, job = std::move(job)] {
        try {
            job(*this);
        } catch (...) {
            m_failure = std::current_exception();
        }
        QMetaObject::invokeMethod(this, &WorkerThread::onJobReturned, Qt::QueuedConnection);
    });
    return true;
}

void WorkerThread::requestCancel()
{
    m_cancel = true;
}

bool WorkerThread::isCancelRequested() const
{
    return m_cancel;
}

bool WorkerThread::isRunning() const
{
    return m_running;
}

void WorkerThread::waitProcessingEvents()
{
    if (!m_running)
        return;
    QEventLoop loop;
    connect(this, &WorkerThread::finished, &loop, &QEventLoop::quit);
    loop.exec();
}

void WorkerThread::onJobReturned()
{
    if (m_thread.joinable())
        m_thread.join();
    m_running = false;
    // Taken before the signal, whose receiver may delete this worker.
    std::exception_ptr failure = std::exchange(m_failure, nullptr);
    emit finished();
    if (failure)
        std::rethrow_exception(failure);
}
