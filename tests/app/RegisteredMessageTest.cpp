/*
 * Checks that a message name maps to one event type, whichever thread asks first, that the
 * application's own messages differ from each other, and that a posted message waits for the event
 * loop.
 */
#include "app/AppGlobals.h"
#include "fw/RegisteredMessage.h"

#include <QCoreApplication>
#include <QObject>

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

/// Notes the types of the events it receives.
class Receiver : public QObject {
public:
    std::vector<int> received;

protected:
    bool event(QEvent* event) override
    {
        // Every event is recorded and reported as handled, so a stray event would also break the
        // exact comparison in the posting test.
        received.push_back(event->type());
        return true;
    }
};

TEST(RegisteredMessageTest, OneNameGivesOneTypeToEveryThread)
{
    const QString name = QStringLiteral("RegisteredMessageTest::Concurrent");
    // The vector has its full size before any thread starts, so the references stay valid and each
    // thread writes its own element.
    std::vector<QEvent::Type> types(8);
    std::vector<std::thread> threads;
    for (QEvent::Type& type : types)
        threads.emplace_back([&type, &name] { type = RegisteredMessage::id(name); });
    // All threads are joined before the results are read.
    for (std::thread& thread : threads)
        thread.join();

    EXPECT_EQ(std::set<QEvent::Type>(types.begin(), types.end()).size(), 1u);
    EXPECT_EQ(RegisteredMessage::id(name), types.front());
    EXPECT_GE(types.front(), QEvent::User);
}

TEST(RegisteredMessageTest, TheApplicationsMessagesAreDistinctAndKnownByName)
{
    // A set drops equal values, so two messages sharing a type would leave fewer than three.
    const std::set<QEvent::Type> types{ AppGlobals::cablesPipesDiamsRefreshMessage(),
        AppGlobals::verticalScrollBarRefreshMessage(), AppGlobals::saveVisibleViewDataMessage() };
    EXPECT_EQ(types.size(), 3u);
    EXPECT_EQ(RegisteredMessage::id(QStringLiteral("CTransitForm::CablesPipesDiamsRefresh")),
        AppGlobals::cablesPipesDiamsRefreshMessage());
}

TEST(RegisteredMessageTest, APostedMessageArrivesWhenEventsAreProcessed)
{
    Receiver receiver;
    RegisteredMessage::post(&receiver, AppGlobals::cablesPipesDiamsRefreshMessage());
    EXPECT_TRUE(receiver.received.empty());

    QCoreApplication::processEvents();
    EXPECT_EQ(receiver.received,
        std::vector<int>{ static_cast<int>(AppGlobals::cablesPipesDiamsRefreshMessage()) });
}

} // namespace
