// What the project list shows chosen is what its buttons take: a row looks chosen (its
// background differs from the list's) exactly when it is selected.
#include "SettingsPageFixture.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "model/CJBSProject.h"
#include "platform/StringTable.h"
#include "support/ScriptedDialogs.h"
#include "support/UserActions.h"
#include "ui/controls/CColorList.h"
#include "ui/dialogs/COpenProjectDlg.h"

#include <QImage>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

namespace {

/// The started program with the stored, closed projects «Подстанция 35 кВ» and «Насосная
/// №4 (резерв)»; the project list is opened from the menu and worked with its keys and
/// buttons.
class ProjectListChoice : public SettingsPageFixture {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        const QString names[] = { QStringLiteral("Подстанция 35 кВ"), QStringLiteral("Насосная №4 (резерв)") };
        for (const QString& name : names) {
            CDRNDoc* stored = app->OpenProjectById(CDatabaseId(), QString());
            ASSERT_TRUE(stored);
            answerSaveDialog(name);
            ASSERT_TRUE(stored->DoFileSave());
            closeWindow(stored);
        }
    }

    /// Whether `row` of `list` is drawn otherwise than the list's empty background, at the
    /// right end of its last column, where no text stands.
    static bool looksChosen(QTreeWidget* list, QTreeWidgetItem* row)
    {
        const QImage shown = list->viewport()->grab().toImage();
        const QRect rect = list->visualItemRect(row);
        const QColor empty = shown.pixelColor(shown.width() - 6, shown.height() - 6);
        return shown.pixelColor(shown.width() - 6, rect.center().y()) != empty;
    }

    /// The rows that look chosen and the rows that are chosen, by name.
    static std::pair<QStringList, QStringList> chosenRows(QTreeWidget* list)
    {
        QStringList looking;
        QStringList selected;
        for (int index = 0; index < list->topLevelItemCount(); ++index) {
            QTreeWidgetItem* row = list->topLevelItem(index);
            if (looksChosen(list, row))
                looking << row->text(1);
            if (row->isSelected())
                selected << row->text(1);
        }
        return { looking, selected };
    }
};

} // namespace

TEST_F(ProjectListChoice, WhatLooksChosenIsChosenAndOpened)
{
    ScriptedDialogs dialogs;
    const qsizetype windows = documents().size();
    QString opened;
    dialogs.handleNext<COpenProjectDlg>([&](COpenProjectDlg& dialog) {
        dialog.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
        QTreeWidget* list = dialog.list();
        ASSERT_TRUE(QTest::qWaitFor([list] { return list->hasFocus(); })) << "the list takes the focus";
        QPushButton* open = nullptr;
        for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("Открыть"))
                open = button;
        }
        ASSERT_TRUE(open);

        // As the list opens nothing is chosen, and nothing looks chosen.
        EXPECT_EQ(chosenRows(list), std::make_pair(QStringList(), QStringList()));
        prompts.answerMessage(MessageService::Answer::Ok);
        QTest::mouseClick(open, Qt::LeftButton);
        ASSERT_EQ(prompts.messages().size(), 1);
        EXPECT_EQ(prompts.messages().back().text, StringTable::text(13010));
        EXPECT_EQ(chosenRows(list), std::make_pair(QStringList(), QStringList()));

        // The arrow key chooses the top row, which then looks chosen.
        QTest::keyClick(list, Qt::Key_Down);
        const QStringList top { list->topLevelItem(0)->text(1) };
        opened = top.front();
        EXPECT_EQ(chosenRows(list), std::make_pair(top, top));
        // A click beside the rows chooses none again, and none looks chosen.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, QPoint(10, list->viewport()->height() - 10));
        EXPECT_EQ(chosenRows(list), std::make_pair(QStringList(), QStringList()));
        QTest::keyClick(list, Qt::Key_Down);
        EXPECT_EQ(chosenRows(list), std::make_pair(top, top));
        QTest::mouseClick(open, Qt::LeftButton);
    });
    ASSERT_TRUE(UserActions::chooseMenuItem(
        mainWindow(), { QStringLiteral("Система"), QStringLiteral("Открыть проект...") }));
    ASSERT_EQ(dialogs.runs(), 1);
    ASSERT_EQ(documents().size(), windows + 1);
    EXPECT_EQ(documents().back()->GetProject()->GetName(), opened);
}
