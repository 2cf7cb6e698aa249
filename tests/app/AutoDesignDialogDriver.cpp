/*
 * Works the auto-design dialog and its progress window the way a user does, with mouse clicks and
 * key presses on the controls. The small steps check what they need before they act;
 * designSolidWithClass joins them into one completed dialog, and designProjectFromMenu goes from
 * the menu item to the end of the progress window. Controls are looked up by number within a page
 * or the dialog.
 */
#include "AutoDesignDialogDriver.h"

#include "ui/dialogs/CCoolProgressDlg.h"
#include "fw/CPropertyPage.h"
#include "fw/CommandIds.h"
#include "platform/StringTable.h"
#include "support/ScriptedDialogs.h"
#include "support/UserActions.h"
#include "ui/dialogs/CAutoDesign.h"
#include "ui/dialogs/CAutoDesignPropSheet.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QMainWindow>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace AutoDesignDialogDriver {

void showPage(CAutoDesign& dialog, int index)
{
    QTabBar* tabs = dialog.GetSheet()->GetTabControl()->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, Qt::NoModifier, tabs->tabRect(index).center());
    EXPECT_EQ(dialog.GetSheet()->GetActiveIndex(), index);
}

QWidget& page(CAutoDesign& dialog, int index)
{
    // `index` counts from 0 and has to name an existing page, because the result is a reference.
    return *dialog.GetSheet()->GetPage(index);
}

void click(QAbstractButton* button)
{
    ASSERT_TRUE(button);
    ASSERT_TRUE(button->isVisible() && button->isEnabled()) << button->objectName().toStdString();
    // Clicks 6 pixels from the left edge at half height, for instance at (6, 10) on a button 20
    // high. Check boxes and radio buttons react only on their mark and label, which the middle of
    // a wide one can miss.
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, QPoint(6, button->height() / 2));
}

void choose(QComboBox* list, const QString& text)
{
    ASSERT_TRUE(list);
    const int wanted = list->findText(text, Qt::MatchExactly);
    // Needed for the loops below: with -1 as the target, Key_Up would never get the index low
    // enough and the first loop would not end.
    ASSERT_GE(wanted, 0) << "no item " << text.toStdString() << " in "
                         << list->objectName().toStdString();
    list->setFocus();
    // Moves one item per key press, as a user would: from item 3 to item 1 takes two presses of
    // Key_Up, and the second loop then does nothing.
    while (list->currentIndex() > wanted)
        QTest::keyClick(list, Qt::Key_Up);
    while (list->currentIndex() < wanted)
        QTest::keyClick(list, Qt::Key_Down);
}

void typeText(QWidget* field, const QString& text)
{
    // The character travels as the event's text with an unknown key code, so letters without a Qt
    // key of their own, such as Cyrillic ones, can be typed too.
    for (const QChar character : text)
        QTest::sendKeyEvent(
            QTest::Click, field, Qt::Key_unknown, QString(character), Qt::NoModifier);
}

QStringList items(const QComboBox* list)
{
    QStringList texts;
    // A null list gives no items instead of a crash, so a missing control shows up as a failed
    // comparison in the test.
    for (int i = 0; list && i < list->count(); ++i)
        texts << list->itemText(i);
    return texts;
}

void clickOk(CAutoDesign& dialog)
{
    click(control<QPushButton>(dialog, fw::IdOk));
}

void clickCancel(CAutoDesign& dialog)
{
    click(control<QPushButton>(dialog, fw::IdCancel));
}

void designSolidWithClass(CAutoDesign& dialog, const QString& frameClass)
{
    choose(control<QComboBox>(page(dialog, 0), 14054), frameClass);
    choose(control<QComboBox>(page(dialog, 0), 15128), frameClass);
    showPage(dialog, 2);
    choose(control<QComboBox>(page(dialog, 2), 14061), StringTable::text(14068));
    clickOk(dialog);
}

void waitForProgressEnd(CCoolProgressDlg& progress)
{
    // Waits up to two minutes while events are still processed, and fails the test if the window
    // is still visible then.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !progress.isVisible(); }, 120000));
}

QString undesignedNoticeStart()
{
    // Keeps what comes before the first "%1", so a notice can be recognised whatever is filled in:
    // "A %1 B" would give "A ".
    return StringTable::text(270).section(QStringLiteral("%1"), 0, 0);
}

void designProjectFromMenu(QMainWindow& window, const QString& frameClass)
{
    ScriptedDialogs dialogs;
    // Both handlers are set before the menu item is chosen, in the order in which the dialogs
    // appear; the count of 2 at the end confirms that each one ran.
    dialogs.handleNext<CAutoDesign>([&](CAutoDesign& dialog) { designSolidWithClass(dialog, frameClass); });
    dialogs.handleNext<CCoolProgressDlg>([](CCoolProgressDlg& progress) { waitForProgressEnd(progress); });
    ASSERT_TRUE(UserActions::chooseMenuItem(window, { QStringLiteral("Текущий проект"),
        QStringLiteral("Автопроектирование"), QStringLiteral("Выполнить автопроектирование...") }));
    EXPECT_EQ(dialogs.runs(), 2);
}

} // namespace AutoDesignDialogDriver
