/*
 * Sends mouse and key events to the journal import page and checks with gtest assertions that they
 * took effect. The calls act on the page currently shown and need it visible. A failed assertion
 * leaves only the helper, so the calling test goes on unless it checks for fatal failures.
 */
#include "JournalImportPageDriver.h"

#include "support/ScriptedPrompts.h"
#include "ui/controls/CComboBoxListCtrl.h"
#include "ui/controls/CCoolBtn.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace JournalImportPageDriver {

CComboBoxListCtrl::CListComboBox* shownChoice(const CComboBoxListCtrl* roles)
{
    for (auto* combo : roles->findChildren<CComboBoxListCtrl::CListComboBox*>()) {
        if (combo->isVisible())
            return combo;
    }
    return nullptr;
}

void pickFile(ScriptedPrompts& prompts, JournalImportForm* form, const QString& path)
{
    // The answer must be ready before the click, which opens the chooser; an empty list stands for
    // cancelling.
    prompts.answerOpenFiles(path.isEmpty() ? QStringList() : QStringList { path });
    auto* browse = form->findChild<QPushButton*>(QString::number(JournalImportForm::BrowseButton));
    ASSERT_TRUE(browse);
    QTest::mouseClick(browse, Qt::LeftButton);
}

void chooseRole(JournalImportForm* form, int row, int item)
{
    CComboBoxListCtrl* roles = form->GetRoleList();
    QTreeWidgetItem* line = roles->topLevelItem(row);
    ASSERT_TRUE(line) << row;
    roles->scrollToItem(line);
    const QRect rect = roles->visualItemRect(line);
    // The click on the row must open its drop-down, which the code below then finds as the visible
    // combo box.
    QTest::mouseClick(roles->viewport(), Qt::LeftButton, {}, QPoint(rect.left() + 8, rect.center().y()));
    CComboBoxListCtrl::CListComboBox* combo = shownChoice(roles);
    ASSERT_TRUE(combo && combo->view()->isVisible()) << row;
    combo->view()->setCurrentIndex(combo->model()->index(item, 0));
    QTest::keyClick(combo->view(), Qt::Key_Return);
    QCoreApplication::processEvents();
    ASSERT_EQ(roles->GetComboCurSel(row), item) << row;
}

void clickLoad(JournalImportForm* form)
{
    CCoolBtn* button = form->GetLoadCablesButton();
    ASSERT_TRUE(button->isVisible() && button->isEnabled());
    // Close to the left edge, clear of the arrow at the right that opens the menu.
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(6, button->height() / 2));
}

void chooseLoadMenuItem(JournalImportForm* form, int item)
{
    CCoolBtn* button = form->GetLoadCablesButton();
    bool opened = false;
    // Queued before the click, because an open menu may hold the click until it closes. The lambda
    // then runs in the menu's event loop.
    QTimer::singleShot(0, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        opened = true;
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions()[item]).center());
    });
    QTest::mouseClick(button, Qt::LeftButton, {}, QPoint(button->width() - 4, button->height() / 2));
    // Lets the timer fire even if the click returned at once, since the lambda refers to locals of
    // this function.
    QCoreApplication::processEvents();
    ASSERT_TRUE(opened);
}

} // namespace JournalImportPageDriver
