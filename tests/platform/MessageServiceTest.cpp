/*
 * Sends requests through MessageService::current() and checks the answers that come back. With
 * ScriptedPrompts in place, answers are queued first, requests consume them, and the recorded
 * requests can be inspected afterwards. One test asks from a worker thread while the test's own
 * thread processes events. The last test installs no prompts and checks the fallback answers.
 */
#include "platform/MessageService.h"

#include "platform/StringTable.h"
#include "platform/UiThread.h"
#include "platform/WorkerThread.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

TEST(MessageService, AQuestionFromAWorkerIsAnsweredOnTheUiThread)
{
    ScriptedPrompts prompts;
    // The answers have to be queued before the worker starts, since it may ask at once.
    prompts.answerMessage(MessageService::Answer::No);
    prompts.answerOpenFiles({QStringLiteral("/data/a.xml"), QStringLiteral("/data/b.xml")});
    prompts.answerApplyToAll(MessageService::Answer::Yes, true);

    // Starts with a value other than the scripted No, so an answer that never arrived would fail
    // the test.
    MessageService::Answer answer = MessageService::Answer::Cancel;
    QStringList files;
    MessageService::ApplyToAllAnswer replace;
    WorkerThread worker;
    // The lambda writes to locals of this test by reference, so they must outlive the worker and
    // are read only after the wait below.
    worker.start([&](WorkerThread&) {
        answer = MessageService::current().message(QStringLiteral("Continue?"), MessageService::Icon::Question,
                                                   MessageService::Buttons::YesNo);
        MessageService::FileChoice choice;
        choice.multiple = true;
        files = MessageService::current().chooseOpenFiles(choice);
        replace = MessageService::current().askApplyToAll(QStringLiteral("Марка «ВВГнг 3х1,5» уже есть. Заменить?"));
    });
    // The wait has to process events: the questions are answered on this thread, and a plain
    // blocking wait would leave the worker without an answer.
    worker.waitProcessingEvents();

    EXPECT_EQ(answer, MessageService::Answer::No);
    EXPECT_EQ(files.size(), 2);
    EXPECT_EQ(replace.answer, MessageService::Answer::Yes);
    EXPECT_TRUE(replace.applyToAll);
    // Three requests were made but two messages are recorded: the apply-to-all question counts as
    // a message with Yes and No buttons, while the file choice goes into its own list.
    ASSERT_EQ(prompts.messages().size(), 2);
    EXPECT_EQ(prompts.messages()[0].text, QStringLiteral("Continue?"));
    EXPECT_EQ(prompts.messages()[0].icon, MessageService::Icon::Question);
    EXPECT_EQ(prompts.messages()[1].buttons, MessageService::Buttons::YesNo);
    ASSERT_EQ(prompts.fileChoices().size(), 1);
    EXPECT_TRUE(prompts.fileChoices()[0].multiple);
}

TEST(MessageService, AStringIdShowsItsText)
{
    ScriptedPrompts prompts;
    prompts.answerMessage(MessageService::Answer::Ok);
    EXPECT_EQ(MessageService::current().message(151, MessageService::Icon::Stop), MessageService::Answer::Ok);
    ASSERT_EQ(prompts.messages().size(), 1);
    // Compared with the table instead of a literal, so the wording can change without touching
    // this test.
    EXPECT_EQ(prompts.messages()[0].text, StringTable::text(151));
}

TEST(MessageService, WithoutAnInstalledServiceEveryRequestIsCancelled)
{
    // No ScriptedPrompts here: the stand-in answers without a window.
    MessageService& service = MessageService::current();
    // The fallback answer depends on the buttons: Ok for the default set, No for Yes and No, and
    // Cancel where Cancel is offered.
    EXPECT_EQ(service.message(QStringLiteral("a"), MessageService::Icon::None), MessageService::Answer::Ok);
    EXPECT_EQ(service.message(QStringLiteral("b"), MessageService::Icon::Question, MessageService::Buttons::YesNo),
              MessageService::Answer::No);
    EXPECT_EQ(service.message(QStringLiteral("c"), MessageService::Icon::Question,
                              MessageService::Buttons::YesNoCancel),
              MessageService::Answer::Cancel);
    // An empty path is how a declined choice is told, for files and folders alike.
    EXPECT_TRUE(service.chooseSaveFile({}).isEmpty());
    EXPECT_TRUE(service.chooseFolder(QString(), QString()).isEmpty());
    const MessageService::ApplyToAllAnswer replace = service.askApplyToAll(QStringLiteral("d"));
    EXPECT_EQ(replace.answer, MessageService::Answer::No);
    EXPECT_FALSE(replace.applyToAll);
}
