/*
 * Wraps a deleter in a throwaway QObject whose destructor runs it, so that objects of any type can
 * use Qt's deferred deletion.
 */
#include "fw/DeferredDelete.h"

#include <QCoreApplication>
#include <QEvent>

namespace fw {

namespace {

/// Runs its deleter when Qt's deferred deletion deletes it.
class DeferredDeletion final : public QObject {
public:
    explicit DeferredDeletion(std::function<void()> deleter)
        : m_deleter(std::move(deleter))
    {
    }
    ~DeferredDeletion() override { m_deleter(); }

private:
    std::function<void()> m_deleter;
};

} // namespace

void deferDeleteWith(std::function<void()> deleter)
{
    (new DeferredDeletion(std::move(deleter)))->deleteLater();
}

void flushDeferredDeletes()
{
    // The null receiver covers this thread's objects, including those given to deleteLater()
    // directly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace fw
