#include "platform/QueuedRefresh.h"

#include "platform/UiThread.h"

#include <QPointer>

QueuedRefresh::QueuedRefresh(std::function<bool()> refresh, std::chrono::milliseconds tick)
    : m_refresh(std::move(refresh))
{
    m_timer.setSingleShot(true);
    m_timer.setInterval(tick);
    QObject::connect(&m_timer, &QTimer::timeout, [this] { onTick(); });
}

void QueuedRefresh::Request()
{
    // Only the first request since the last run wakes the UI thread; the exchange also hands
    // what the asking thread wrote before it to the run that takes the request.
    if (m_pending.exchange(true))
        return;
    if (UiThread::isCurrent()) {
        startTick();
        return;
    }
    UiThread::invokeQueued([timer = QPointer<QTimer>(&m_timer), this] {
        if (timer)
            startTick();
    });
}

void QueuedRefresh::Cancel()
{
    m_pending.store(false);
    m_timer.stop();
}

void QueuedRefresh::startTick()
{
    if (!m_timer.isActive())
        m_timer.start();
}

void QueuedRefresh::onTick()
{
    if (!m_pending.exchange(false))
        return;
    if (m_refresh())
        return;
    m_pending.store(true);
    m_timer.start();
}
