// The Russian interface speaks Russian in Qt's own texts, its file dialogs and the catalogue's names.
#include "DrawingPagesFixture.h"

#include "fw/WidgetMessageService.h"
#include "model/CJBSTransit.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using InterfaceLanguage = DrawingPagesFixture;

} // namespace

// Creates the widgets directly and reads the texts that Qt itself gives them, so it depends on the
// translation the fixture's program has installed.
TEST_F(InterfaceLanguage, QtsOwnButtonsAndMenusAreRussian)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Вопрос"), QStringLiteral("Сохранить?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The ampersand marks the shortcut letter and belongs to the text; Cancel is expected without
    // one.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Да"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Нет"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));

    // The context menu of a text field.
    QLineEdit edit(QStringLiteral("Ввод 1"));
    // createStandardContextMenu leaves the menu to the caller, who has to delete it.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (const QAction* action : menu->actions())
        items << action->text();
    // Searches the joined texts, because an action's text can also hold an ampersand or a
    // shortcut.
    EXPECT_TRUE(items.join(QLatin1Char(' ')).contains(QStringLiteral("Копировать"))) << items.join(' ').toStdString();
}

TEST_F(InterfaceLanguage, TheCatalogueNamesMaterialsInRussian)
{
    CJBSTransit* transit = addDrawnTransit(QStringLiteral("Ввод 5"), 3, 2);
    ASSERT_TRUE(transit);
    clickNode(ProjectTreeNodes::ComponentsNode, transit);
    QStringList materials;
    for (const QComboBox* combo : mainWindow().findChildren<QComboBox*>()) {
        // Visibility is part of the loop condition, so a hidden combo box adds nothing, and names
        // left on other pages can't decide the result.
        for (int i = 0; combo->isVisible() && i < combo->count(); ++i)
            materials << combo->itemText(i);
    }
    EXPECT_TRUE(materials.contains(QStringLiteral("Окрашенная сталь"))) << materials.join(' ').toStdString();
    EXPECT_FALSE(materials.contains(QStringLiteral("Primed Mild Steel")));
}

TEST_F(InterfaceLanguage, TheFileDialogNamesFoldersAndMonthsInRussianAndShowsWholeDates)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("Журналы 2026")));
    QFile exchange(folder.filePath(QStringLiteral("Насосная станция №2, корпус 2.xml")));
    ASSERT_TRUE(exchange.open(QIODevice::WriteOnly));
    exchange.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<Project/>\r\n");
    // 2263 bytes: 2,21 of the units of 1024 bytes.
    exchange.write(QByteArray(2263 - int(exchange.size()), ' '));
    // Closing writes out the buffer, so the dialog finds the full size on disk: 2263 / 1024 =
    // 2.21.
    exchange.close();
    // The program's own file dialogs, as the started program shows them.
    fw::WidgetMessageService dialogs([](const QString&) { return MessageService::ApplyToAllAnswer{}; });
    QStringList shown;
    QStringList sizes;
    QTimer watch;
    watch.setInterval(20);
    // The menu command below blocks while its dialog is open. The timer keeps firing in the
    // dialog's own event loop, and there this handler inspects and closes it.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        // Stopped before the wait below, which processes events and would otherwise let the timer
        // enter this handler again.
        watch.stop();
        dialog->setDirectory(folder.path());
        auto* list = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
        // The file model fills in the background, so the two entries may not be there at once.
        if (list && QTest::qWaitFor([list] { return list->model()->rowCount(list->rootIndex()) == 2; })) {
            // An item's text has the focus margin plus one pixel on either side, so a column needs
            // this much more than the text to show it uncut.
            const int margins = 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
            for (int row = 0; row < 2; ++row) {
                const QString size = list->model()->index(row, 1, list->rootIndex()).data().toString();
                const QString type = list->model()->index(row, 2, list->rootIndex()).data().toString();
                const QString date = list->model()->index(row, 3, list->rootIndex()).data().toString();
                shown << type << date;
                sizes << size;
                EXPECT_GE(list->header()->sectionSize(3), list->fontMetrics().horizontalAdvance(date) + margins)
                    << date.toStdString();
            }
        }
        saveUiSnapshot(dialog, QStringLiteral("file-dialog"));
        // Reached with or without the rows, since the menu command can't return while the dialog
        // is open.
        dialog->reject();
    });
    watch.start();
    ASSERT_TRUE(UserActions::chooseMenuItem(
        mainWindow(), { QStringLiteral("Система"), QStringLiteral("Импорт"), QStringLiteral("Проекты...") }));
    // Two rows with a type and a date each make four entries, with the dates at 1 and 3. The
    // ASSERT also guards those indexes below.
    ASSERT_EQ(shown.size(), 4) << "no file dialog with the folder's two entries";
    EXPECT_TRUE(shown.contains(QStringLiteral("Папка"))) << shown.join(" | ").toStdString();
    // Both entries were created just now, so their dates must carry the current month's short
    // name.
    const QString month = QLocale(QLocale::Russian).monthName(QDate::currentDate().month(), QLocale::ShortFormat);
    EXPECT_TRUE(shown[1].contains(month) && shown[3].contains(month)) << shown.join(" | ").toStdString();
    // The folder shows no size; the file its size in Russian units.
    EXPECT_TRUE(sizes.contains(QString())) << sizes.join(" | ").toStdString();
    // Accepts a plain or a no-break space between the number and the unit, and requires Cyrillic
    // letters for the unit.
    const QRegularExpression russian(QStringLiteral("^2,21[ \\x{00A0}]\\p{Cyrillic}+$"));
    EXPECT_TRUE(std::any_of(sizes.begin(), sizes.end(), [&](const QString& size) { return russian.match(size).hasMatch(); }))
        << sizes.join(" | ").toStdString();
}
