/*
 * Checks how the build number is cut from a version text, what the about box shows and opens, and
 * how it reports an absent manual. The box is really shown and clicked, while helper objects catch
 * the opened addresses and answer the message box.
 */
#include "ui/dialogs/CAboutDlg.h"

#include "platform/ReadOnlyFiles.h"
#include "support/AddressOpener.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompts.h"
#include "support/UiSnapshot.h"
#include "ui/controls/CHyperLink.h"

#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

TEST(CAboutDlgTest, TheBuildNumberIsWhatFollowsTheLastComma)
{
    // Besides the plain case: blanks around the number are dropped, a text without a comma counts
    // whole, and a trailing comma leaves an empty build number.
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

TEST(CAboutDlgTest, TheBoxShowsTheBuildAndLinksToTheWebSiteAndTheMailAddress)
{
    // Set up before the clicks, for the two schemes the links use.
    AddressOpener opener({ QStringLiteral("https"), QStringLiteral("mailto") });
    CAboutDlg dialog;
    dialog.show();
    EXPECT_EQ(dialog.versionLabel()->text(), QStringLiteral("Версия 2.0.1 (сборка 23)"));
    saveUiSnapshot(&dialog, QStringLiteral("about-box"));

    QTest::mouseClick(dialog.webLink(), Qt::LeftButton);
    QTest::mouseClick(dialog.mailLink(), Qt::LeftButton);
    // Fatal, because the next lines index both entries.
    ASSERT_EQ(opener.opened.size(), 2);
    EXPECT_EQ(opener.opened[0].scheme(), QStringLiteral("https"));
    EXPECT_EQ(opener.opened[0].toString(), dialog.webLink()->text());
    EXPECT_EQ(opener.opened[1].toString(), QStringLiteral("mailto:") + dialog.mailLink()->text());
    EXPECT_TRUE(dialog.mailLink()->text().contains(QLatin1Char('@')));
    EXPECT_TRUE(dialog.webLink()->WasOpened());
    EXPECT_TRUE(dialog.isVisible());
}

TEST(CAboutDlgTest, AMissingManualIsReportedAndTheBoxStaysOpen)
{
    // The program's texts are Russian, language 0: the Russian manual.
    EXPECT_EQ(CAboutDlg::UserManualPath(), ReadOnlyFiles::find(QStringLiteral("KVX_Help_rus.pdf")));

    ScriptedPrompts prompts;
    CAboutDlg dialog;
    dialog.show();
    // The answer is queued first, because the message is raised while click() runs.
    prompts.answerMessage(MessageService::Answer::Ok);
    dialog.manualButton()->click();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().front().text, QStringLiteral("Файл не найден"));
    EXPECT_EQ(prompts.messages().front().icon, MessageService::Icon::Stop);
    EXPECT_TRUE(dialog.isVisible());
}

} // namespace
