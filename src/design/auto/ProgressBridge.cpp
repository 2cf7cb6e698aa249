/*
 * Passes calls from the worker to the display on the UI thread and holds the two atomic flags with
 * which the threads stop each other. The UI side raises the cancel flag and then serves events
 * until the worker has raised its own, so blocking calls already under way can still complete.
 */
#include "design/auto/ProgressBridge.h"

#include "design/auto/ProgressDisplay.h"
#include "platform/UiThread.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QString>

#include <algorithm>

ProgressBridge::ProgressBridge(ProgressDisplay& display, int maximum) : m_display(display), m_maximum(maximum) {}

bool ProgressBridge::IsWindowCreated()
{
    bool created = false;
    // The local can be captured by reference because the call returns after the lambda has run.
    UiThread::invokeBlocking([this, &created] { created = m_display.IsWindowCreated(); });
    return created;
}

bool ProgressBridge::IsCancelled()
{
    return m_cancelled.load();
}

void ProgressBridge::SetCancelled()
{
    m_cancelled.store(true);
}

void ProgressBridge::SetWorkerFinished()
{
    // The flag is stored before the event is queued; the other way round, the waiting loop could
    // wake, still read false and go back to sleep.
    m_workerFinished.store(true);
    // Wakes a cancel path that sleeps until the next event.
    UiThread::invokeQueued([] {});
}

bool ProgressBridge::IsWorkerFinished() const
{
    return m_workerFinished.load();
}

void ProgressBridge::SetText(const QString& text)
{
    if (IsCancelled())
        return;
    UiThread::invokeBlocking([this, &text] { m_display.SetText(text); });
}

void ProgressBridge::SetPos(int position)
{
    if (IsCancelled())
        return;
    // With a maximum of 100, a position of 120 is shown as 100 and -5 as 0.
    const int clamped = std::clamp(position, 0, m_maximum);
    UiThread::invokeBlocking([this, clamped] { m_display.SetPos(clamped); });
}

void ProgressBridge::Close()
{
    // The lambda holds the display and not this, since the queued call may run after the bridge is
    // gone.
    ProgressDisplay* display = &m_display;
    UiThread::invokeQueued([display] { display->Close(); });
}

void ProgressBridge::CancelAndWait()
{
    SetCancelled();
    // A second call returns at once when the worker has already finished.
    while (!IsWorkerFinished())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}
