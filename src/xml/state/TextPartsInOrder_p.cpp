#include "xml/state/TextPartsInOrder_p.h"

#include <QThreadPool>

#include <utility>

namespace {

/// The threads that help to make texts, kept for the program's life: a text made now and
/// then would otherwise pay for starting its threads each time.
class HelperThreads : public QThreadPool {
public:
    HelperThreads() { setExpiryTimeout(-1); }
};

} // namespace

TextPartsInOrder::TextPartsInOrder(std::size_t count, int helpers)
    : m_parts(count)
{
    static HelperThreads threads;
    for (int helper = 0; helper < helpers; ++helper) {
        // Counted before it may run: the destructor waits for every helper started.
        const std::lock_guard lock(m_mutex);
        if (!threads.tryStart([this] { help(); }))
            break; // the calling thread makes what a missing helper would have made
        ++m_helpers;
    }
}

TextPartsInOrder::~TextPartsInOrder()
{
    std::unique_lock lock(m_mutex);
    m_waiting.clear();
    m_closed = true;
    m_changed.notify_all();
    m_changed.wait(lock, [this] { return m_helpers == 0; });
}

void TextPartsInOrder::give(std::size_t index, Maker make)
{
    {
        const std::lock_guard lock(m_mutex);
        m_parts[index].make = std::move(make);
        m_waiting.push_back(index);
    }
    m_changed.notify_one();
}

void TextPartsInOrder::close()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_changed.notify_all();
}

QByteArray TextPartsInOrder::take(std::size_t index)
{
    std::unique_lock lock(m_mutex);
    Part& part = m_parts[index];
    while (!part.made) {
        if (m_waiting.empty())
            m_changed.wait(lock);
        else
            makeNext(lock);
    }
    if (part.error)
        std::rethrow_exception(part.error);
    return std::move(part.text);
}

void TextPartsInOrder::help()
{
    std::unique_lock lock(m_mutex);
    for (;;) {
        m_changed.wait(lock, [this] { return !m_waiting.empty() || m_closed; });
        if (m_waiting.empty())
            break;
        makeNext(lock);
    }
    --m_helpers;
    // Under the lock: the destructor may end the object as soon as it sees the count.
    m_changed.notify_all();
}

void TextPartsInOrder::makeNext(std::unique_lock<std::mutex>& lock)
{
    Part& part = m_parts[m_waiting.front()];
    m_waiting.pop_front();
    lock.unlock();
    QByteArray text;
    std::exception_ptr error;
    try {
        text = part.make();
    } catch (...) {
        error = std::current_exception();
    }
    lock.lock();
    part.text = std::move(text);
    part.error = error;
    part.made = true;
    m_changed.notify_all();
}
