// Every right-pane page, every page of the new-transit wizard and every reference-book dialog,
// shown in a 1024 x 768 window of the started program, shows its texts in full and no control
// over another.
#include "AutoDesignDialogDriver.h"
#include "DrawingPagesFixture.h"

#include "app/CMainFrame.h"
#include "fw/CDialog.h"
#include "model/CJBSTransit.h"
#include "support/LayoutFaults.h"
#include "support/ScriptedDialogs.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/dialogs/CCablePipeDesignPropPage.h"
#include "ui/dialogs/CCreateTransitWizardPropSheet.h"
#include "ui/dialogs/CFrameDesignPropPage.h"
#include "ui/dialogs/CModulesInfo.h"
#include "ui/dialogs/CSaveProjectDlg.h"
#include "ui/views/CProjectTreeView.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTreeWidgetItemIterator>

#include <gtest/gtest.h>

#include <functional>

namespace {

class FormsFit : public DrawingPagesFixture {
protected:
    void SetUp() override
    {
        DrawingPagesFixture::SetUp();
        mainWindow().resize(1024, 768);
        QCoreApplication::processEvents();
    }

    /// The faults of `dialog`, shown as it opens and with each tab of each of its tab
    /// controls clicked in turn, named after `name`; a picture of each is kept.
    static QStringList faultsOfDialog(QWidget& dialog, const QString& name)
    {
        QCoreApplication::processEvents();
        QStringList faults = layoutFaults(&dialog, name);
        saveUiSnapshot(&dialog, QStringLiteral("fit-dialog-%1").arg(name));
        for (QTabWidget* tabs : dialog.findChildren<QTabWidget*>()) {
            if (!tabs->isVisible())
                continue;
            for (int i = 0; i < tabs->count(); ++i) {
                QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, Qt::NoModifier, tabs->tabBar()->tabRect(i).center());
                QCoreApplication::processEvents();
                const QString tab = name + QStringLiteral(" - ") + tabs->tabText(i).remove(QLatin1Char('&'));
                faults << layoutFaults(&dialog, tab);
                saveUiSnapshot(&dialog, QStringLiteral("fit-dialog-%1").arg(tab));
            }
        }
        return faults;
    }

    /// Chooses the menu item at `path` and checks the program's dialog it opens, closed again
    /// with Cancel; false, with the test failed, when no dialog opened.
    bool checkDialogOfMenu(const QStringList& path, QStringList& faults)
    {
        const QString name = path.join(QStringLiteral(" > "));
        dialogs.handleNext<fw::CDialog>([&](fw::CDialog& dialog) {
            faults << faultsOfDialog(dialog, name);
            dialog.EndDialog(2);
        });
        const int runs = dialogs.runs();
        if (!UserActions::chooseMenuItem(mainWindow(), path))
            return false;
        QCoreApplication::processEvents();
        EXPECT_EQ(dialogs.runs(), runs + 1) << name.toStdString();
        return dialogs.runs() == runs + 1;
    }

    /// The faults of every visible page of the right pane, named after `node`.
    QStringList faultsOfShownPages(const QString& node) const
    {
        QStringList faults;
        for (fw::CView* view : document->GetViews()) {
            QWidget* page = view->widget();
            if (page->isVisible() && !dynamic_cast<CProjectTreeView*>(view))
                faults << layoutFaults(page, node + QStringLiteral(" (") + page->metaObject()->className() + ')');
        }
        return faults;
    }

    ScriptedDialogs dialogs;
};

} // namespace

TEST_F(FormsFit, EveryPageOfTheRightPaneShowsItsTextsInFullWithoutOverlaps)
{
    addDrawnTransit(QStringLiteral("Ввод 12-Б (насосная)"), 6, 1);
    // Leaving the packing plan, whose modules do not fill the frame, says so.
    prompts.answerMessage(MessageService::Answer::Ok);
    QStringList faults;
    QStringList nodes;
    for (QTreeWidgetItemIterator it(tree()); *it; ++it)
        nodes << (*it)->text(0);
    for (int i = 0; i < nodes.size(); ++i) {
        QTreeWidgetItemIterator it(tree());
        for (int skip = 0; skip < i; ++skip)
            ++it;
        tree()->setCurrentItem(*it);
        QCoreApplication::processEvents();
        faults << faultsOfShownPages(nodes[i]);
        saveUiSnapshot(&mainWindow(), QStringLiteral("fit-page-%1").arg(i));
    }
    EXPECT_GE(nodes.size(), 12);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FormsFit, EveryPageOfTheNewTransitWizardShowsItsTextsInFullWithoutOverlaps)
{
    using Wizard = CCreateTransitWizardPropSheet;
    QStringList faults;
    bool shown = false;
    dialogs.handleNext<Wizard>([&](Wizard& wizard) {
        shown = true;
        const auto check = [&](const char* name) {
            QCoreApplication::processEvents();
            saveUiSnapshot(&wizard, QStringLiteral("fit-wizard-%1").arg(QLatin1String(name)));
            faults << layoutFaults(wizard.GetActivePage(), QLatin1String(name));
        };
        const auto next = [&] {
            for (QPushButton* button : wizard.findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("Далее >") && button->isVisible())
                    AutoDesignDialogDriver::click(button);
            }
        };
        check("wizard page 1");
        auto* name = wizard.GetActivePage()->findChild<QLineEdit*>(QString::number(CFrameDesignPropPage::NameEdit));
        ASSERT_TRUE(name);
        name->setFocus();
        UserActions::typeText(name, QStringLiteral("Ввод 3"));
        ASSERT_TRUE(UserActions::chooseComboItem(
            wizard.GetActivePage()->findChild<QComboBox*>(QString::number(CFrameDesignPropPage::FrameCombo)),
            QStringLiteral("VA")));
        next();
        check("wizard page 2");
        ASSERT_TRUE(UserActions::chooseComboItem(
            wizard.GetActivePage()->findChild<QComboBox*>(QString::number(CCablePipeDesignPropPage::DiameterCombo)),
            QStringLiteral("24.00")));
        AutoDesignDialogDriver::click(
            wizard.GetActivePage()->findChild<QPushButton*>(QString::number(CCablePipeDesignPropPage::AddButton)));
        next();
        check("wizard page 3");
        wizard.EndDialog(2);
    });
    UserActions::clickToolBarButton(*qobject_cast<CMainFrame*>(app->GetMainWnd()), 24274);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FormsFit, EveryReferenceBookDialogShowsItsTextsInFullWithoutOverlaps)
{
    QMenu* books = nullptr;
    for (QAction* entry : app->GetMainWnd()->menuBar()->actions()) {
        // The menu's title begins with a Latin "C".
        if (entry->text().remove(QLatin1Char('&')) == QStringLiteral("Cправочники"))
            books = entry->menu();
    }
    ASSERT_TRUE(books);
    QStringList faults;
    int checked = 0;
    QString current;
    bool pending = false;
    std::function<void(QMenu*)> walk = [&](QMenu* menu) {
        for (QAction* item : menu->actions()) {
            if (item->menu()) {
                walk(item->menu());
                continue;
            }
            const QString text = item->text().remove(QLatin1Char('&'));
            // Imports and exports ask for a file first.
            if (item->isSeparator() || text.contains(QStringLiteral("мпорт")) || text.contains(QStringLiteral("кспорт")))
                continue;
            // One step waits for the next dialog; items that open none leave it waiting.
            current = text;
            if (!pending) {
                dialogs.handleNext<fw::CDialog>([&](fw::CDialog& dialog) {
                    pending = false;
                    QCoreApplication::processEvents();
                    saveUiSnapshot(&dialog, QStringLiteral("fit-book-%1").arg(checked));
                    faults << layoutFaults(&dialog, current);
                    dialog.EndDialog(2);
                });
                pending = true;
            }
            const int runs = dialogs.runs();
            item->trigger();
            checked += dialogs.runs() > runs ? 1 : 0;
        }
    };
    walk(books);
    EXPECT_GE(checked, 4);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST_F(FormsFit, EveryDialogOfTheMenusShowsItsTextsInFullWithoutOverlaps)
{
    addDrawnTransit(QStringLiteral("Ввод 7 (котельная)"), 4, 2);
    // A stored project for the lists of stored projects.
    dialogs.handleNext<CSaveProjectDlg>([](CSaveProjectDlg& dialog) {
        dialog.nameEdit()->setText(QStringLiteral("Котельная №1"));
        dialog.OnOK();
    });
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") }));
    ASSERT_FALSE(document->IsModified());
    const QString cables = QStringLiteral("Кабели");
    const QStringList paths[] = {
        { QStringLiteral("Справка"), QStringLiteral("О программе...") },
        { QStringLiteral("Система"), QStringLiteral("Открыть проект...") },
        { QStringLiteral("Система"), QStringLiteral("Экспорт"), QStringLiteral("Проекты ...") },
        { QStringLiteral("Система"), QStringLiteral("Экспорт"), cables, QStringLiteral("Категории кабелей...") },
        { QStringLiteral("Система"), QStringLiteral("Экспорт"), cables, QStringLiteral("Марки кабелей...") },
        { QStringLiteral("Система"), QStringLiteral("Экспорт"), cables, QStringLiteral("Типы кабелей...") },
        { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить как...") },
        { QStringLiteral("Текущий проект"), QStringLiteral("Автопроектирование"),
            QStringLiteral("Выполнить автопроектирование...") },
    };
    QStringList faults;
    for (const QStringList& path : paths)
        checkDialogOfMenu(path, faults);

    // The modules window stays open beside the project window.
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), { QStringLiteral("Cправочники"), QStringLiteral("Модули...") }));
    CModulesInfo* modules = qobject_cast<CMainFrame*>(app->GetMainWnd())->GetModulesWindow();
    ASSERT_TRUE(modules && modules->isVisible());
    faults << faultsOfDialog(*modules, QStringLiteral("Справочники > Модули..."));
    modules->close();

    // Stored projects are deleted from the main window's menu, with no project open.
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), { QStringLiteral("Текущий проект"), QStringLiteral("Закрыть") }));
    checkDialogOfMenu({ QStringLiteral("Система"), QStringLiteral("Удалить проект...") }, faults);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}
