#include "ui/dialogs/CAboutDlg.h"

#include "platform/ProgramFolder.h"
#include "support/ScriptedPrompts.h"

#include <gtest/gtest.h>

#include <QPushButton>

namespace {

TEST(CAboutDlgTest, TheBuildNumberIsWhatFollowsTheLastComma)
{
    const struct {
        const char* version;
        const char* build;
    } cases[] = {
        {"2, 0, 23", "23"},
        {"2,0,7 ", "7"},
        {" 41 ", "41"},
        {"2, 0,", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CAboutDlg::BuildNumber(QString::fromUtf8(c.version)), QString::fromUtf8(c.build)) << c.version;
}

TEST(CAboutDlgTest, AMissingManualIsReportedAndTheBoxStaysOpen)
{
    // The program's texts give a language other than 0: the manual of the other language.
    EXPECT_EQ(CAboutDlg::UserManualPath(), programFolder() + QStringLiteral("KVX_Help_enu.pdf"));

    ScriptedPrompts prompts;
    CAboutDlg dialog;
    dialog.show();
    prompts.answerMessage(MessageService::Answer::Ok);
    dialog.manualButton()->click();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().front().text, QStringLiteral("Файл не найден"));
    EXPECT_EQ(prompts.messages().front().icon, MessageService::Icon::Stop);
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
