#include "fw/CFormView.h"
#include "fw/FittedTexts.h"

#include <QCheckBox>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

/// A form whose controls stand at fixed rectangles, too narrow for their texts.
struct PlacedForm {
    PlacedForm()
    {
        form.resize(400, 200);
        // A label cut by its rectangle, an edit 60 px to its right.
        stopped = place(new QLabel(QStringLiteral("Металлическая перегородка, сталь"), &form), QRect(10, 10, 40, 16));
        place(new QLineEdit(&form), QRect(120, 8, 100, 20));
        // A label with nothing to its right and nothing below.
        free = place(new QLabel(QStringLiteral("Прокладываемые объекты"), &form), QRect(200, 95, 30, 16));
        // A label stopped by a neighbour, with room below for two lines.
        wrapped = place(new QLabel(QStringLiteral("Тип монтажа не выбран"), &form), QRect(10, 60, 60, 16));
        place(new QLineEdit(&form), QRect(75, 60, 100, 20));
        check = place(new QCheckBox(QStringLiteral("Огнестойкость"), &form), QRect(10, 120, 30, 20));
        // A group title and the rule that runs through it.
        title = place(new QLabel(QStringLiteral("Техническая информация"), &form), QRect(10, 160, 200, 16));
        rule = place(new QFrame(&form), QRect(40, 168, 300, 1));
        rule->setFrameShape(QFrame::HLine);
        form.show();
    }

    template <class T> T* place(T* control, const QRect& rect)
    {
        control->setGeometry(rect);
        return control;
    }

    fw::CFormView form;
    QLabel* stopped;
    QLabel* free;
    QLabel* wrapped;
    QCheckBox* check;
    QLabel* title;
    QFrame* rule;
};

} // namespace

TEST(FittedTexts, TextsGrowToTheirNeighboursOrWrapWhereThereIsRoomBelow)
{
    PlacedForm placed;
    // CFormView fits its texts when it shows.
    // Stopped 2 px before the edit, the rest wrapped into the room below.
    EXPECT_EQ(placed.stopped->width(), 108);
    EXPECT_TRUE(placed.stopped->wordWrap());
    EXPECT_GE(placed.stopped->height(), placed.stopped->heightForWidth(108));
    const QFontMetrics metrics(placed.form.font());
    EXPECT_GE(placed.free->width(), metrics.horizontalAdvance(placed.free->text()));
    EXPECT_FALSE(placed.free->wordWrap());
    EXPECT_TRUE(placed.wrapped->wordWrap());
    EXPECT_EQ(placed.wrapped->width(), 63);
    EXPECT_GE(placed.wrapped->height(), placed.wrapped->heightForWidth(63));
    EXPECT_EQ(placed.check->width(), placed.check->sizeHint().width());
    EXPECT_GE(placed.rule->x(), 10 + placed.title->sizeHint().width());
    EXPECT_EQ(placed.rule->geometry().right(), 339) << "the rule keeps its right end";

    // Fitting again changes nothing; nothing ever shrinks.
    const QRect before = placed.stopped->geometry();
    fw::FitControlTexts(&placed.form);
    EXPECT_EQ(placed.stopped->geometry(), before);
    placed.free->setText(QStringLiteral("Да"));
    fw::FitControlTexts(&placed.form);
    EXPECT_GT(placed.free->width(), 30);
}

TEST(FittedTexts, ColumnsGrowToTheirHeadersAndTexts)
{
    QTreeWidget list;
    list.resize(300, 200);
    list.setHeaderLabels({ QStringLiteral("Диаметр, мм"), QStringLiteral("Кабель"), QStringLiteral("Маршрут") });
    for (int column = 0; column < 3; ++column)
        list.setColumnWidth(column, 20);
    new QTreeWidgetItem(&list, { QStringLiteral("12.5"), QStringLiteral("ВВГнг-LS 10x2,5 длинное название"), QStringLiteral("В-1") });
    list.show();
    fw::FitColumnWidths(&list);
    const QFontMetrics metrics(list.font());
    EXPECT_GE(list.columnWidth(0), metrics.horizontalAdvance(QStringLiteral("Диаметр, мм")));
    EXPECT_GE(list.columnWidth(1), metrics.horizontalAdvance(QStringLiteral("ВВГнг-LS 10x2,5 длинное название")));
    EXPECT_EQ(list.header()->sectionSize(2), list.header()->length() - list.columnWidth(0) - list.columnWidth(1))
        << "the last column keeps stretching";

    // Growing only keeps a wide column; an exact fit narrows it to its texts.
    list.setColumnWidth(0, 280);
    fw::FitColumnWidths(&list);
    EXPECT_EQ(list.columnWidth(0), 280);
    fw::FitColumnWidths(&list, fw::ColumnFit::Exact);
    EXPECT_LT(list.columnWidth(0), 150);
    EXPECT_GE(list.columnWidth(0), metrics.horizontalAdvance(QStringLiteral("Диаметр, мм")));
}
