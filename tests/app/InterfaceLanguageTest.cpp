// The Russian interface speaks Russian in Qt's own texts and in the catalogue's names.
#include "DrawingPagesFixture.h"

#include "model/CJBSTransit.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

using InterfaceLanguage = DrawingPagesFixture;

} // namespace

TEST_F(InterfaceLanguage, QtsOwnButtonsAndMenusAreRussian)
{
    QMessageBox box(QMessageBox::Question, QStringLiteral("Вопрос"), QStringLiteral("Сохранить?"),
        QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Yes)->text(), QStringLiteral("&Да"));
    EXPECT_EQ(box.button(QMessageBox::No)->text(), QStringLiteral("&Нет"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("Отмена"));

    // The context menu of a text field.
    QLineEdit edit(QStringLiteral("Ввод 1"));
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList items;
    for (const QAction* action : menu->actions())
        items << action->text();
    EXPECT_TRUE(items.join(QLatin1Char(' ')).contains(QStringLiteral("Копировать"))) << items.join(' ').toStdString();
}

TEST_F(InterfaceLanguage, TheCatalogueNamesMaterialsInRussian)
{
    CJBSTransit* transit = addDrawnTransit(QStringLiteral("Ввод 5"), 3, 2);
    ASSERT_TRUE(transit);
    clickNode(ProjectTreeNodes::ComponentsNode, transit);
    QStringList materials;
    for (const QComboBox* combo : mainWindow().findChildren<QComboBox*>()) {
        for (int i = 0; combo->isVisible() && i < combo->count(); ++i)
            materials << combo->itemText(i);
    }
    EXPECT_TRUE(materials.contains(QStringLiteral("Окрашенная сталь"))) << materials.join(' ').toStdString();
    EXPECT_FALSE(materials.contains(QStringLiteral("Primed Mild Steel")));
}
