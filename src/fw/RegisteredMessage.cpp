#include "fw/RegisteredMessage.h"

#include <QCoreApplication>
#include <QHash>

#include <mutex>

namespace {

struct Registry {
    std::mutex mutex;
    QHash<QString, QEvent::Type> types;
};

// Built on first use, so that a message may be registered while other static objects of the
// program are being built.
Registry& registry()
{
    static Registry instance;
    return instance;
}

} // namespace

QEvent::Type RegisteredMessage::id(const QString& name)
{
    Registry& messages = registry();
    const std::lock_guard<std::mutex> lock(messages.mutex);
    const auto found = messages.types.constFind(name);
    if (found != messages.types.constEnd())
        return found.value();
    const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    messages.types.insert(name, type);
    return type;
}

void RegisteredMessage::post(QObject* receiver, QEvent::Type type)
{
    QCoreApplication::postEvent(receiver, new QEvent(type));
}
