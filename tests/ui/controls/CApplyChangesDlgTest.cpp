/*
 * Checks that a question put through the message service comes back with the user's answer and the
 * state of the dialog's box, and that the folder dialog reports the chosen folder or a cancel. No
 * user takes part: each test first queues its reaction in a scripted helper, then makes the call
 * that opens the dialog. The order matters, since that call returns only with the result.
 */
#include "ui/controls/CApplyChangesDlg.h"
#include "ui/controls/CFolderDialog.h"

#include "fw/CommandIds.h"
#include "fw/WidgetMessageService.h"
#include "support/ScriptedDialogs.h"
#include "support/ScriptedPrompts.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Answer = MessageService::Answer;

// The dialog carries the id as the decimal text of a child's object name. The result is null
// unless a child has both that name and the type Widget.
template <class Widget> Widget* control(QWidget& dialog, int id)
{
    return dialog.findChild<Widget*>(QString::number(id));
}

TEST(CApplyChangesDlg, AnswersTheQuestionOfTheMessageServiceWithTheStateOfItsBox)
{
    // The cases do not name this object: they ask through MessageService::current(), so it has to
    // live until the loop ends.
    fw::WidgetMessageService service(&CApplyChangesDlg::Ask);
    ScriptedDialogs dialogs;
    // How the user leaves the dialog: which button (0: the close box), after ticking or not.
    const struct {
        int button;
        bool tick;
        Answer answer;
    } cases[] = {
        {CApplyChangesDlg::YesId, true, Answer::Yes},
        {CApplyChangesDlg::NoId, false, Answer::No},
        {0, true, Answer::No},
        {CApplyChangesDlg::YesId, false, Answer::Yes},
        {CApplyChangesDlg::NoId, true, Answer::No},
    };
    const QString question = QStringLiteral("Марка «КВВГЭнг(А) 7х1,5» уже есть в справочнике. Заменить её?");
    for (const auto& test : cases) {
        dialogs.handleNext<CApplyChangesDlg>([&](CApplyChangesDlg& dialog) {
            EXPECT_EQ(dialog.windowTitle(), QStringLiteral("KVX"));
            EXPECT_EQ(control<QLabel>(dialog, CApplyChangesDlg::MessageId)->text(), question);
            auto* box = control<QCheckBox>(dialog, CApplyChangesDlg::CheckId);
            EXPECT_EQ(box->text(), QStringLiteral("Применить для всех следующих загружаемых марок"));
            EXPECT_FALSE(box->isChecked()) << "cleared at every opening";
            if (test.tick)
                QTest::mouseClick(box, Qt::LeftButton);
            // Closing without a button counts as No, yet the tick is still reported: the third
            // case expects No with applyToAll true.
            if (test.button == 0)
                dialog.close();
            else
                QTest::mouseClick(control<QPushButton>(dialog, test.button), Qt::LeftButton);
        });
        const MessageService::ApplyToAllAnswer answer = MessageService::current().askApplyToAll(question);
        EXPECT_EQ(answer.answer, test.answer) << "button " << test.button;
        EXPECT_EQ(answer.applyToAll, test.tick) << "button " << test.button;
    }
    EXPECT_EQ(dialogs.runs(), 5);
}

TEST(CFolderDialog, ChoosesThroughTheFolderChooserStartingAtTheInitialFolder)
{
    ScriptedPrompts prompts;
    prompts.answerFolder(QStringLiteral("/home/инженер/Экспорт проектов"));
    // An empty path stands for a cancelled chooser. Answers are used in the order queued, so this
    // one goes to the second dialog.
    prompts.answerFolder(QString());

    CFolderDialog dialog(QStringLiteral("Пожалуйста, выберите папку для экспорта проектов"),
                         QStringLiteral("/home/инженер"));
    EXPECT_EQ(dialog.DoModal(), fw::IdOk);
    EXPECT_EQ(dialog.GetChosenFolder(), QStringLiteral("/home/инженер/Экспорт проектов"));
    ASSERT_EQ(prompts.fileChoices().size(), 1);
    EXPECT_EQ(prompts.fileChoices()[0].title, QStringLiteral("Пожалуйста, выберите папку для экспорта проектов"));
    EXPECT_EQ(prompts.fileChoices()[0].fileName, QStringLiteral("/home/инженер"));

    CFolderDialog cancelled(QStringLiteral("Папка"), QString());
    EXPECT_EQ(cancelled.DoModal(), fw::IdCancel);
    EXPECT_TRUE(cancelled.GetChosenFolder().isEmpty());
}

} // namespace
