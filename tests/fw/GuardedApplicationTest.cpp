// An exception escaping the handler of an event, delivered by the event loop of the
// application object the program runs with.
#include "fw/GuardedApplication.h"
#include "platform/StringTable.h"
#include "support/ScriptedPrompts.h"

#include <QCoreApplication>
#include <QEvent>

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

/// A command that fails the first time it runs, as a write the database refuses does.
class FailingCommand : public QObject {
public:
    bool event(QEvent* event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        if (++runs == 1)
            throw std::runtime_error("3000: database or disk is full");
        return true;
    }

    int runs = 0;
};

} // namespace

TEST(GuardedApplication, AnExceptionOfACommandIsReportedAndTheProgramGoesOn)
{
    ASSERT_NE(dynamic_cast<fw::GuardedApplication*>(QCoreApplication::instance()), nullptr);
    ScriptedPrompts prompts;
    FailingCommand command;
    prompts.answerMessage(MessageService::Answer::Ok);
    QCoreApplication::postEvent(&command, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&command);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0].text,
        StringTable::text(61700).arg(QStringLiteral("3000: database or disk is full")));
    EXPECT_EQ(prompts.messages()[0].icon, MessageService::Icon::Stop);
    // The next event is handled as any other.
    QCoreApplication::postEvent(&command, new QEvent(QEvent::User));
    QCoreApplication::sendPostedEvents(&command);
    EXPECT_EQ(command.runs, 2);
    EXPECT_EQ(prompts.messages().size(), 1);
}
