// An exception escaping the handler of a person's click, delivered by the application object
// the program runs with.
#include "fw/GuardedApplication.h"
#include "platform/StringTable.h"
#include "support/ScriptedPrompts.h"

#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <stdexcept>

TEST(GuardedApplication, AnExceptionOfACommandIsReportedAndTheProgramGoesOn)
{
    ASSERT_NE(dynamic_cast<fw::GuardedApplication*>(QCoreApplication::instance()), nullptr);
    ScriptedPrompts prompts;
    QPushButton button(QStringLiteral("Записать"));
    button.show();
    int clicks = 0;
    QObject::connect(&button, &QPushButton::clicked, [&clicks] {
        if (++clicks == 1)
            throw std::runtime_error("3000: database or disk is full");
    });
    prompts.answerMessage(MessageService::Answer::Ok);
    QTest::mouseClick(&button, Qt::LeftButton);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages()[0].text,
        StringTable::text(61700).arg(QStringLiteral("3000: database or disk is full")));
    EXPECT_EQ(prompts.messages()[0].icon, MessageService::Icon::Stop);
    // The next click is handled as any other.
    QTest::mouseClick(&button, Qt::LeftButton);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(prompts.messages().size(), 1);
}
