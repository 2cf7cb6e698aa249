/*
 * Exercises a link label that opens its target on a click and shows its state by colour and
 * underline. The test doubles for the opener and the prompts exist before the link is used and
 * record what it opens and which messages it raises. The first test takes one link through a
 * series of steps in which every step builds on the one before. The second covers the fallback
 * between text and target, and how the label shrinks to its text.
 */
#include "ui/controls/CHyperLink.h"

#include "support/AddressOpener.h"
#include "support/ScriptedPrompts.h"

#include <QEnterEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

// Sends the enter or leave event straight to the link, so the result doesn't depend on where the
// real mouse pointer is.
void hover(CHyperLink& link, bool over)
{
    if (over) {
        QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(&link, &enter);
    } else {
        QEvent leave(QEvent::Leave);
        QCoreApplication::sendEvent(&link, &leave);
    }
}

const QColor normal(0, 0, 238);
const QColor visited(85, 26, 139);
const QColor hot(255, 0, 0);

TEST(CHyperLink, OpensItsTargetAndShowsWhetherItWasOpened)
{
    AddressOpener opener;
    ScriptedPrompts prompts;
    CHyperLink link(QStringLiteral("Проверить обновления"));
    link.SetTarget(QStringLiteral("https://updates.example.org/kvx/Версия 2.1"));
    link.show();
    EXPECT_EQ(link.GetTextColor(), normal);
    EXPECT_EQ(link.cursor().shape(), Qt::PointingHandCursor);
    EXPECT_EQ(link.toolTip(), QStringLiteral("https://updates.example.org/kvx/Версия 2.1"));

    // Each step: over the link or not, clicked or not, and the colour and underline then.
    QTemporaryDir folder;
    // The folder is new and empty, so this path names no file and opening it must fail.
    const QString missing = folder.path() + QStringLiteral("/Руководство пользователя.pdf");
    // The last two numbers are running totals, not counts for one step. An empty target leaves the
    // current one in place. A click ends the hot look even with the mouse still over the link, so
    // step three is already visited and not underlined; entering again makes it hot, and leaving
    // returns it to visited.
    const struct {
        bool over;
        bool click;
        QString target;
        QColor colour;
        bool underlined;
        int opened;
        int messages;
    } steps[] = {
        {true, false, QString(), hot, true, 0, 0},
        {false, false, QString(), normal, false, 0, 0},
        {true, true, QString(), visited, false, 1, 0},
        {true, false, QString(), hot, true, 1, 0},
        {false, false, QString(), visited, false, 1, 0},
        {true, true, missing, normal, false, 1, 1},
    };
    for (const auto& step : steps) {
        if (!step.target.isEmpty())
            link.SetTarget(step.target);
        hover(link, step.over);
        // The answer must be waiting before the click, because the message is raised while the
        // click is handled. Only the last step expects more messages than have been seen so far.
        if (step.messages > prompts.messages().size())
            prompts.answerMessage(MessageService::Answer::Ok);
        if (step.click)
            QTest::mouseClick(&link, Qt::LeftButton, {}, QPoint(2, 2));
        EXPECT_EQ(link.GetTextColor(), step.colour);
        EXPECT_EQ(link.palette().color(QPalette::WindowText), step.colour);
        EXPECT_EQ(link.font().underline(), step.underlined);
        EXPECT_EQ(opener.opened.size(), step.opened);
        EXPECT_EQ(prompts.messages().size(), step.messages);
    }
    EXPECT_EQ(opener.opened.front(), QUrl(QStringLiteral("https://updates.example.org/kvx/Версия 2.1")));
    EXPECT_FALSE(link.WasOpened()) << "a failed open clears an earlier success";
    EXPECT_EQ(prompts.messages().back().text,
              QStringLiteral("Unable to open hyperlink:\n\nThe specified file was not found."));
    EXPECT_EQ(prompts.messages().back().icon, MessageService::Icon::Exclamation);
}

TEST(CHyperLink, AnEmptyTargetIsTheTextAndTheLabelFitsItsText)
{
    CHyperLink link(QStringLiteral("https://www.example.org/manual"));
    link.SetTarget(QString());
    EXPECT_EQ(link.GetTarget(), QStringLiteral("https://www.example.org/manual"));
    EXPECT_EQ(link.toolTip(), link.GetTarget());

    CHyperLink noText;
    noText.SetTarget(QStringLiteral("https://www.example.org/"));
    // The fallback works the other way as well: a label without text shows its target.
    EXPECT_EQ(noText.text(), QStringLiteral("https://www.example.org/"));

    // Fitted to a shorter text, each alignment keeps its own edge.
    const struct {
        Qt::Alignment alignment;
        int left;
        int right;
    } cases[] = {{Qt::AlignLeft, 40, -1}, {Qt::AlignRight, -1, 339}, {Qt::AlignHCenter, -1, -1}};
    // Left 40 and width 300 put the right edge at 40 + 300 - 1 = 339 and the centre at (40 + 339)
    // / 2 = 189. An edge of -1 is not checked. The centre may be off by one, since the fitted
    // width can be odd or even.
    for (const auto& test : cases) {
        CHyperLink fitted(QStringLiteral("Сайт"));
        fitted.setAlignment(test.alignment | Qt::AlignTop);
        fitted.setGeometry(40, 10, 300, 30);
        fitted.SetTarget(QStringLiteral("https://www.example.org/"));
        EXPECT_LT(fitted.width(), 300);
        if (test.left >= 0) {
            EXPECT_EQ(fitted.geometry().left(), test.left);
        }
        if (test.right >= 0) {
            EXPECT_EQ(fitted.geometry().right(), test.right);
        }
        if (test.alignment == Qt::AlignHCenter) {
            EXPECT_NEAR(fitted.geometry().center().x(), 189, 1);
        }
        EXPECT_EQ(fitted.geometry().top(), 10);
    }
}

} // namespace
