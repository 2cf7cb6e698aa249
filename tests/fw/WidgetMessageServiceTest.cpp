/*
 * Drives fw::WidgetMessageService through the MessageService interface. The first test lets real
 * message boxes open and clicks them from a timer queued beforehand; the second checks that the
 * apply-to-all question goes to the function given to the constructor and that its answer comes
 * back unchanged.
 */
#include "fw/WidgetMessageService.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

/// Clicks the button of the open message box that has the standard role `button`.
void clickWhenShown(QMessageBox::StandardButton button, QString& shownText)
{
    // A zero timer fires only once an event loop runs, here the one inside the blocking message()
    // call, so it must be queued before that call. shownText is held by reference and has to live
    // until then.
    QTimer::singleShot(0, [button, &shownText] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QMessageBox*>(window);
            if (!box || !box->isVisible())
                continue;
            // Read before the click, which closes the box.
            shownText = box->text();
            box->button(button)->click();
        }
    });
}

} // namespace

TEST(WidgetMessageService, AnswersWithTheButtonClickedInTheBox)
{
    fw::WidgetMessageService service([](const QString&) { return MessageService::ApplyToAllAnswer{}; });
    // Constructing the service makes it the current one, which the calls below rely on.
    EXPECT_EQ(&MessageService::current(), &service);
    const struct {
        MessageService::Buttons buttons;
        QMessageBox::StandardButton click;
        MessageService::Answer answer;
    } cases[] = {
        {MessageService::Buttons::YesNoCancel, QMessageBox::No, MessageService::Answer::No},
        {MessageService::Buttons::YesNo, QMessageBox::Yes, MessageService::Answer::Yes},
        {MessageService::Buttons::OkCancel, QMessageBox::Cancel, MessageService::Answer::Cancel},
        {MessageService::Buttons::Ok, QMessageBox::Ok, MessageService::Answer::Ok},
    };
    for (const auto& test : cases) {
        QString shown;
        clickWhenShown(test.click, shown);
        EXPECT_EQ(MessageService::current().message(QStringLiteral("Save?"), MessageService::Icon::Question,
                                                    test.buttons),
                  test.answer);
        EXPECT_EQ(shown, QStringLiteral("Save?"));
    }
}

TEST(WidgetMessageService, HandsTheApplyToAllQuestionToTheProgramsDialog)
{
    QStringList asked;
    fw::WidgetMessageService service([&asked](const QString& text) {
        asked << text;
        return MessageService::ApplyToAllAnswer{MessageService::Answer::Yes, true};
    });
    const MessageService::ApplyToAllAnswer answer =
        MessageService::current().askApplyToAll(QStringLiteral("Марка «КВВГ 4х2,5» уже есть. Заменить?"));
    EXPECT_EQ(answer.answer, MessageService::Answer::Yes);
    EXPECT_TRUE(answer.applyToAll);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Марка «КВВГ 4х2,5» уже есть. Заменить?")});
}
