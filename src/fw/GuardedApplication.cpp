/*
 * Turns an exception thrown while Qt delivers an event into a Stop message, so that it does not
 * unwind through the event loop.
 */
#include "fw/GuardedApplication.h"

#include "platform/MessageService.h"
#include "platform/StringTable.h"

#include <exception>

namespace fw {

namespace {

enum : int { CommandFailedText = 61700 };

void reportFailure(const QString& reason)
{
    MessageService::current().message(
        StringTable::text(CommandFailedText).arg(reason), MessageService::Icon::Stop);
}

} // namespace

GuardedApplication::GuardedApplication(int& argc, char** argv)
    : QApplication(argc, argv)
{
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event)
{
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        reportFailure(QString::fromUtf8(error.what()));
    } catch (...) {
        // A thrown value of another type has no what() to read, so a question mark takes the
        // reason's place.
        reportFailure(QStringLiteral("?"));
    }
    return false;
}

} // namespace fw
