/*
 * Checks a list of coloured rows that leaves the sorting rule and the tip text to its owner. Each
 * row holds a pointer to an object, here a cable in the fixture's array. A header click sorts the
 * rows through m_pfnCompare, which gets two of these pointers and a parameter that codes the
 * column and the direction; the fixture logs that parameter, so a test can tell what was asked as
 * well as the order that came out. Tips take a similar path, from a cell's id to the row's object
 * and on to the owner's text.
 */
#include "ui/controls/CColorList.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QHelpEvent>
#include <QTest>
#include <QToolTip>

#include <gtest/gtest.h>

namespace {

/// A cable of the list's rows.
struct Cable {
    QString mark;
    double diameter;
};

/// A list of five cables (mark, diameter) that logs the sort parameters it is asked for.
class ColorListTest : public testing::Test {
protected:
    void SetUp() override
    {
        list.InsertSortColumn(0, QStringLiteral("Марка"), true, 0, 160);
        list.InsertSortColumn(1, QStringLiteral("Диаметр"), true, 1, 90);
        list.InsertSortColumn(2, QStringLiteral("Трасса"), true, 0, 120);
        list.InsertSortColumn(3, QStringLiteral("Примечание"), false);
        for (Cable& cable : cables) {
            auto* row = new QTreeWidgetItem({cable.mark, QString::number(cable.diameter)});
            list.addTopLevelItem(row);
            list.SetItemObject(list.topLevelItemCount() - 1, &cable);
        }
        // The column is above the low byte and the direction in it, 1 for descending: 0x101 sorts
        // by diameter, largest first. Columns other than 1 compare the marks. Equal cables give 0
        // in both directions.
        list.m_pfnCompare = [this](void* a, void* b, int sortParam) {
            sortParams << sortParam;
            const auto* first = static_cast<Cable*>(a);
            const auto* second = static_cast<Cable*>(b);
            const int order = (sortParam >> 8) == 1 ? (first->diameter < second->diameter ? -1 : first->diameter > second->diameter)
                                                    : first->mark.compare(second->mark);
            return (sortParam & 0xFF) == 1 ? -order : order;
        };
        list.resize(500, 300);
        list.show();
    }

    // The log is cleared first, so that it holds the comparisons of this click alone.
    void clickHeader(int column)
    {
        sortParams.clear();
        QHeaderView* header = list.header();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    }
    // In the result -2 stands for no arrow, 0 for ascending and 1 for descending.
    QList<int> arrows() const
    {
        QList<int> images;
        for (int column = 0; column < list.columnCount(); ++column)
            images << list.GetHeaderImage(column);
        return images;
    }
    // Read through the row objects, not the cell texts, so the order also shows that each object
    // moved with its row.
    QStringList marks() const
    {
        QStringList shown;
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            shown << static_cast<Cable*>(list.GetItemObject(row))->mark;
        return shown;
    }

    Cable cables[5] = {{QStringLiteral("КВВГ 4х1,5"), 9.7},   {QStringLiteral("ВВГнг(А) 3х2,5"), 10.4},
                       {QStringLiteral("АВБбШв 4х50"), 26.3}, {QStringLiteral("КГ 1х35"), 13.1},
                       {QStringLiteral("ВВГ 5х6"), 13.1}};
    // Declared after the cables and so destroyed before them: its rows point into the array.
    CColorList list;
    QList<int> sortParams;
};

TEST_F(ColorListTest, RowsKeepTheirObjectsAndColours)
{
    for (int row = 0; row < 5; ++row)
        EXPECT_EQ(list.GetItemObject(row), &cables[row]);
    EXPECT_EQ(list.GetItemObject(5), nullptr);
    // Row 5 is one past the last; setting its object adds no row.
    list.SetItemObject(5, &cables[0]);
    EXPECT_EQ(list.topLevelItemCount(), 5);

    list.SetItemBkColor(2, QColor(255, 125, 125));
    // The colour covers all four columns, though the row was made with two texts.
    for (int column = 0; column < 4; ++column)
        EXPECT_EQ(list.topLevelItem(2)->background(column).color(), QColor(255, 125, 125));
    EXPECT_EQ(list.topLevelItem(1)->background(0).style(), Qt::NoBrush);
}

TEST_F(ColorListTest, HeaderClicksSortThroughTheOwnerAndMoveTheArrow)
{
    EXPECT_EQ(arrows(), (QList<int>{-2, -2, -2, -2}));
    // Each click: the column, the sort parameter the owner is asked with, the arrows shown
    // afterwards, and the rows' order.
    const struct {
        int column;
        int sortParam;
        QList<int> arrows;
        QStringList order;
    } clicks[] = {
        {1, 0x100, {-2, 0, -2, -2}, {"КВВГ 4х1,5", "ВВГнг(А) 3х2,5", "КГ 1х35", "ВВГ 5х6", "АВБбШв 4х50"}},
        {1, 0x101, {-2, 1, -2, -2}, {"АВБбШв 4х50", "КГ 1х35", "ВВГ 5х6", "ВВГнг(А) 3х2,5", "КВВГ 4х1,5"}},
        {2, 0x200, {-2, -2, 0, -2}, {"АВБбШв 4х50", "ВВГ 5х6", "ВВГнг(А) 3х2,5", "КВВГ 4х1,5", "КГ 1х35"}},
        {2, 0x201, {-2, -2, 1, -2}, {"КГ 1х35", "КВВГ 4х1,5", "ВВГнг(А) 3х2,5", "ВВГ 5х6", "АВБбШв 4х50"}},
        {2, 0x200, {-2, -2, 0, -2}, {"АВБбШв 4х50", "ВВГ 5х6", "ВВГнг(А) 3х2,5", "КВВГ 4х1,5", "КГ 1х35"}},
        // A column without arrows still sorts, and takes the arrow from the others.
        {3, 0x300, {-2, -2, -2, 0}, {"АВБбШв 4х50", "ВВГ 5х6", "ВВГнг(А) 3х2,5", "КВВГ 4х1,5", "КГ 1х35"}},
    };
    // The first click on a column sorts ascending and a further one turns the direction; a move to
    // another column starts ascending again, as 0x200 after 0x101 shows. Equal rows keep the order
    // they had, so КГ 1х35 stays ahead of ВВГ 5х6 both ways.
    for (const auto& click : clicks) {
        clickHeader(click.column);
        ASSERT_FALSE(sortParams.isEmpty());
        EXPECT_EQ(QSet<int>(sortParams.begin(), sortParams.end()), QSet<int>{click.sortParam}) << "column " << click.column;
        EXPECT_EQ(arrows(), click.arrows) << "column " << click.column;
        EXPECT_EQ(marks(), click.order) << "column " << click.column;
    }
    EXPECT_TRUE(list.headerItem()->icon(3).isNull()) << "not sortable: never an arrow";

    list.SetSortState(0, 1);
    EXPECT_EQ(arrows(), (QList<int>{1, -2, -2, -2}));
    EXPECT_FALSE(list.headerItem()->icon(0).isNull());
    clickHeader(0);
    EXPECT_EQ(QSet<int>(sortParams.begin(), sortParams.end()), QSet<int>{0x000});
    EXPECT_EQ(arrows(), (QList<int>{0, -2, -2, -2}));
}

TEST_F(ColorListTest, HeaderClicksWithoutRowsOrCompareFunctionChangeNothing)
{
    // The arrow starts on column 1, so a click on column 2 that took effect would move it.
    list.SetSortState(1, 0);
    const CColorList::CompareFunction compare = list.m_pfnCompare;
    list.m_pfnCompare = nullptr;
    clickHeader(2);
    EXPECT_EQ(arrows(), (QList<int>{-2, 0, -2, -2}));
    EXPECT_EQ(marks().front(), QStringLiteral("КВВГ 4х1,5"));

    list.m_pfnCompare = compare;
    list.clear();
    clickHeader(2);
    EXPECT_TRUE(sortParams.isEmpty());
    EXPECT_EQ(arrows(), (QList<int>{-2, 0, -2, -2}));
}

TEST_F(ColorListTest, EveryCellOfARowTipsTheOwnersTextOfItsObject)
{
    // An id is row * 1024 + column + 1: row 2 and column 5 give 2048 + 5 + 1 = 2054, and column
    // 1023 is the last that fits before the next row's ids. Id 0 is thus left for no cell.
    const struct {
        int row;
        int column;
        int id;
    } tools[] = {{0, 0, 1}, {2, 5, 2054}, {1, 3, 1028}, {4, 1023, 5120}};
    QList<Cable*> asked;
    list.m_pfnTipText = [&asked](void* object) {
        asked << static_cast<Cable*>(object);
        return QStringLiteral("Кабель %1").arg(static_cast<Cable*>(object)->mark);
    };
    for (const auto& tool : tools) {
        EXPECT_EQ(CColorList::ToolId(tool.row, tool.column), tool.id);
        asked.clear();
        EXPECT_EQ(list.GetTipTextOfTool(tool.id), QStringLiteral("Кабель ") + cables[tool.row].mark);
        // The owner is asked once, with the row's object whatever the column.
        EXPECT_EQ(asked, QList<Cable*>{&cables[tool.row]});
    }
    EXPECT_TRUE(list.GetTipTextOfTool(0).isEmpty());
    EXPECT_TRUE(list.GetTipText(-1, 2).isEmpty());

    // A long tip under the mouse: shown whole, in lines no wider than 300 pixels.
    const QString note = QStringLiteral(
        "Кабель проложен по эстакаде Э-12 от распределительного щита РЩ-4 до насосной станции "
        "№ 3; при проходе через переборку 41 шп. требуется уплотнительный модуль с запасом на "
        "увеличение диаметра при замене кабеля на кабель с бронёй.");
    list.m_pfnTipText = [&note](void*) { return note; };
    const QRect cell = list.visualItemRect(list.topLevelItem(3));
    QHelpEvent help(QEvent::ToolTip, cell.center(), list.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(list.viewport(), &help);
    ASSERT_TRUE(QToolTip::isVisible());
    const QString wrapped = CColorList::WrapTipText(note, QToolTip::font());
    EXPECT_TRUE(QToolTip::text().contains(QStringLiteral("№ 3;")));
    const QStringList lines = wrapped.split(QLatin1Char('\n'));
    EXPECT_GT(lines.size(), 2);
    for (const QString& line : lines)
        EXPECT_LE(QFontMetrics(QToolTip::font()).horizontalAdvance(line), 300) << line.toStdString();
    // Each line break takes the place of one space, so joining the lines gives the note back.
    EXPECT_EQ(lines.join(QLatin1Char(' ')), note);

    list.m_pfnTipText = [](void*) { return QString(); };
    // A new event counts as accepted, so the handling of the empty text has to refuse it.
    QHelpEvent noTip(QEvent::ToolTip, cell.center(), list.viewport()->mapToGlobal(cell.center()));
    QApplication::sendEvent(list.viewport(), &noTip);
    EXPECT_FALSE(noTip.isAccepted());
}

TEST_F(ColorListTest, CtrlASelectsEveryRowOnlyOfAListThatAllowsSeveral)
{
    const struct {
        QAbstractItemView::SelectionMode mode;
        bool autoRepeat;
        int selected;
    } cases[] = {
        {QAbstractItemView::ExtendedSelection, false, 5},
        {QAbstractItemView::MultiSelection, false, 5},
        {QAbstractItemView::ExtendedSelection, true, 1},
        {QAbstractItemView::SingleSelection, false, 1},
    };
    // Row 1 is selected beforehand, so a count of 1 means that the keys changed nothing: in single
    // selection, or when the key press is a repeat of one held down.
    for (const auto& test : cases) {
        list.setSelectionMode(test.mode);
        list.clearSelection();
        list.topLevelItem(1)->setSelected(true);
        list.setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("\x01"), test.autoRepeat);
        QApplication::sendEvent(&list, &press);
        EXPECT_EQ(list.selectedItems().size(), test.selected) << "mode " << test.mode << " repeat " << test.autoRepeat;
    }
}

} // namespace
