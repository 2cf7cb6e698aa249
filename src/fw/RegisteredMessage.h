#ifndef KVX_FW_REGISTEREDMESSAGE_H
#define KVX_FW_REGISTEREDMESSAGE_H

#include <QEvent>
#include <QString>

class QObject;

/// Messages known by name across the program: the first request for a name registers a new
/// event type, and every later request for that name, from any thread, gets the same type.
/// The messages carry no data; a receiver compares the type of the events it gets.
class RegisteredMessage {
public:
    /// The event type of the message `name`.
    static QEvent::Type id(const QString& name);
    /// Queues a message of `type` for `receiver`; it is delivered when the receiver's thread
    /// next processes events.
    static void post(QObject* receiver, QEvent::Type type);
};

#endif
