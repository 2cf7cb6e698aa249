/*
 * Checks a list whose rows each carry a combo box, used to assign sheet columns to kinds of data.
 * Two static functions are tested alone with tables of cases: one decides which rows are valid
 * after a choice, the other where the combo box is placed. The fixture then builds a six-row list
 * and works it by keyboard and mouse, reading validity back from the background colour of the
 * first column. Rows affect one another, so most steps depend on the choices made before them.
 */
#include "ui/controls/CComboBoxListCtrl.h"

#include "support/ScriptedPrompts.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {

using Flags = std::map<int, bool>;

// Numbers the values by position: flags({0, 1}) gives {0: false, 1: true}. Comparing whole maps
// also catches a key that was added by accident, for instance for row 6.
Flags flags(std::initializer_list<int> values)
{
    Flags result;
    int row = 0;
    for (int value : values)
        result[row++] = value != 0;
    return result;
}

TEST(CComboBoxListCtrl, ValidityRulesOfAChoice)
{
    // Rows: 0 index, 1 diameter, 2 mark name, 3 cores, 4 cable type, 5 route.
    const struct {
        const char* what;
        Flags before;
        int row;
        // True when the row is set to "---", that is, to no column.
        bool none;
        // The items selected in rows 2 and 3, where 0 means no column. With a valid diameter,
        // choosing a mark makes the cores invalid if selection3 is 0 and leaves them valid if it
        // is 5.
        int selection2;
        int selection3;
        // The verdict on the changed row itself. Its own flag in the map stays as it was in every
        // case here, so the caller has to store the result; only other rows' flags are changed in
        // place.
        bool result;
        // For example, choosing the index while the type is valid turns {0, 1, 0, 0, 1, 0} into
        // {0, 1, 1, 1, 1, 0}: index and type together make mark and cores valid. Without a valid
        // type nothing else changes.
        Flags after;
    } cases[] = {
        {"index chosen, no type", flags({0, 1, 0, 0, 0, 0}), 0, false, 0, 0, true, flags({0, 1, 0, 0, 0, 0})},
        {"index chosen with type", flags({0, 1, 0, 0, 1, 0}), 0, false, 0, 0, true, flags({0, 1, 1, 1, 1, 0})},
        {"index already valid, mark and cores", flags({1, 0, 1, 1, 0, 0}), 0, false, 2, 3, true, flags({1, 1, 1, 1, 0, 0})},
        {"index none", flags({1, 1, 1, 1, 1, 1}), 0, true, 2, 3, false, flags({1, 1, 1, 1, 1, 1})},
        {"diameter chosen", flags({0, 0, 0, 0, 0, 0}), 1, false, 0, 0, true, flags({0, 0, 1, 1, 0, 0})},
        {"diameter none, mark and cores valid", flags({0, 1, 1, 1, 0, 0}), 1, true, 0, 0, true, flags({0, 1, 1, 1, 0, 0})},
        {"diameter none, cores invalid", flags({0, 1, 1, 0, 0, 0}), 1, true, 0, 0, false, flags({0, 1, 1, 0, 0, 0})},
        {"mark none, cores invalid take the diameter", flags({0, 1, 1, 0, 0, 0}), 2, true, 0, 0, false, flags({0, 1, 1, 1, 0, 0})},
        {"mark chosen, diameter from index, type, cores", flags({1, 0, 0, 1, 1, 0}), 2, false, 4, 0, true, flags({1, 1, 0, 1, 1, 0})},
        {"mark chosen, cores without a column", flags({1, 1, 1, 1, 1, 0}), 2, false, 4, 0, true, flags({1, 1, 1, 0, 1, 0})},
        {"mark chosen, cores with a column", flags({1, 1, 1, 1, 1, 0}), 2, false, 4, 5, true, flags({1, 1, 1, 1, 1, 0})},
        {"cores none, mark invalid takes the diameter", flags({0, 0, 0, 1, 0, 0}), 3, true, 0, 0, false, flags({0, 0, 0, 1, 0, 0})},
        {"cores chosen, mark without a column", flags({1, 0, 1, 0, 1, 0}), 3, false, 0, 5, true, flags({1, 1, 0, 0, 1, 0})},
        {"cores chosen, diameter stays invalid", flags({1, 0, 1, 0, 0, 0}), 3, false, 0, 5, true, flags({1, 0, 1, 0, 0, 0})},
        {"type chosen", flags({0, 0, 0, 0, 0, 0}), 4, false, 0, 0, true, flags({0, 0, 0, 0, 0, 0})},
        {"type none", flags({0, 0, 0, 0, 0, 0}), 4, true, 0, 0, true, flags({0, 0, 0, 0, 0, 0})},
        {"route chosen", flags({1, 1, 1, 1, 1, 0}), 5, false, 2, 3, true, flags({1, 1, 1, 1, 1, 0})},
        {"route none", flags({1, 1, 1, 1, 1, 1}), 5, true, 2, 3, false, flags({1, 1, 1, 1, 1, 1})},
        {"a row beyond the route", flags({1, 1, 1, 1, 1, 1}), 6, false, 2, 3, false, flags({1, 1, 1, 1, 1, 1})},
    };
    for (const auto& test : cases) {
        // Works on a copy, because the function changes the map it is given.
        Flags state = test.before;
        EXPECT_EQ(CComboBoxListCtrl::UpdateRowValidity(state, test.row, test.none, test.selection2, test.selection3),
                  test.result)
            << test.what;
        EXPECT_EQ(state, test.after) << test.what;
    }
}

TEST(CComboBoxListCtrl, TheComboBoxCoversTheFirstColumnAtLeast150PixelsWide)
{
    const struct {
        // The box runs from the label's left edge to the right edge of this column: with a column
        // of 260 and a label at -40 it becomes 300 wide. If that leaves under 150, the box grows
        // to the left: a label at 60 in a column of 190 leaves 130, so the box starts at 40 and is
        // 150 wide. A column of 120 has no room to grow and keeps 120.
        int column0;
        int list;
        // Kept free at the right of the list: a list of 140 with a margin of 3 allows a box of
        // 137, even though the column is 300 wide.
        int margin;
        QRect label;
        // An upper limit for the width, or -1 for none: 170 cuts a box of 200 down to 170 and
        // leaves its left edge alone.
        int maxWidth;
        QRect placed;
    } cases[] = {
        {190, 400, 3, {0, 20, 190, 22}, -1, {0, 20, 190, 22}},
        {120, 400, 3, {0, 20, 120, 22}, -1, {0, 20, 120, 22}},
        {300, 140, 3, {0, 42, 300, 22}, -1, {0, 42, 137, 22}},
        {300, 250, 20, {0, 42, 300, 22}, -1, {0, 42, 230, 22}},
        {190, 400, 3, {60, 20, 130, 22}, -1, {40, 20, 150, 22}},
        {260, 400, 3, {60, 20, 200, 22}, -1, {60, 20, 200, 22}},
        {260, 400, 3, {60, 20, 200, 22}, 170, {60, 20, 170, 22}},
        {260, 400, 3, {-40, 20, 200, 22}, -1, {-40, 20, 300, 22}},
    };
    for (const auto& test : cases)
        EXPECT_EQ(CComboBoxListCtrl::ComboPlacement(test.column0, test.list, test.margin, test.label, test.maxWidth),
                  test.placed)
            << test.column0 << ' ' << test.list << ' ' << test.label.left();
}

/// The column-assignment list of a spreadsheet import with the columns of a read sheet.
class ComboListTest : public testing::Test {
protected:
    void SetUp() override
    {
        list.setHeaderLabels({QStringLiteral("Исх. столбец"), QStringLiteral("Тип данных")});
        list.setColumnWidth(0, 190);
        list.setColumnWidth(1, 190);
        const QStringList labels{QStringLiteral("Индекс"), QStringLiteral("Диаметр"), QStringLiteral("Название марки"),
                                 QStringLiteral("Число и сеч. жил"), QStringLiteral("Тип кабеля"),
                                 QStringLiteral("Маршрут")};
        for (int row = 0; row < labels.size(); ++row) {
            // Only row 1, the diameter, is added with true, and it is the only row that starts out
            // valid. The returned number is the index of the new row.
            EXPECT_EQ(list.AddComboRow(row == 1), row);
            list.topLevelItem(row)->setText(1, labels[row]);
            // Each row already holds "---" as item 0, so these five become items 1 to 5; -1
            // appends at the end.
            const QStringList columns{QStringLiteral("A: № п/п"), QStringLiteral("B: Обозначение"),
                                      QStringLiteral("C: Марка"), QStringLiteral("D: Ø, мм"),
                                      QStringLiteral("E: Откуда – куда")};
            for (const QString& column : columns)
                list.InsertComboString(row, column, -1);
        }
        list.m_nDuplicateFormatId = 40093;
        list.resize(400, 260);
        list.show();
        // Qt gives keyboard focus only inside the active window, and the combo box relies on focus
        // changes to hide.
        QApplication::setActiveWindow(&list);
    }

    CComboBoxListCtrl::CListComboBox* openCombo() const
    {
        // Combo boxes stay children of the list while hidden, so visibility is what marks the open
        // one.
        for (auto* combo : list.findChildren<CComboBoxListCtrl::CListComboBox*>()) {
            if (combo->isVisible())
                return combo;
        }
        return nullptr;
    }
    /// Opens row `row` with F4 and chooses item `item` of its list with the keyboard.
    void choose(int row, int item)
    {
        list.setCurrentItem(list.topLevelItem(row));
        list.setFocus();
        QTest::keyClick(&list, Qt::Key_F4);
        CComboBoxListCtrl::CListComboBox* combo = openCombo();
        // A failed ASSERT leaves only this helper; the calling test goes on to its own checks.
        ASSERT_TRUE(combo);
        ASSERT_TRUE(combo->view()->isVisible());
        combo->view()->setCurrentIndex(combo->model()->index(item, 0));
        QTest::keyClick(combo->view(), Qt::Key_Return);
        // Lets events posted by the choice arrive before the caller looks at the list.
        QCoreApplication::processEvents();
    }
    QList<QColor> colours() const
    {
        QList<QColor> shown;
        for (int row = 0; row < list.topLevelItemCount(); ++row)
            shown << list.topLevelItem(row)->background(0).color();
        return shown;
    }

    // Declared before the list, so it is created first and outlives it.
    ScriptedPrompts prompts;
    CComboBoxListCtrl list;
    const QColor white{255, 255, 255};
    const QColor red{255, 125, 125};
};

TEST_F(ComboListTest, F4EditsTheSelectedRowAndTheChoiceSetsTheRowsValidity)
{
    EXPECT_EQ(list.topLevelItem(0)->text(0), QStringLiteral("---"));
    EXPECT_EQ(list.GetComboCurSel(0), 0);
    // Rows run from 0 to 5; -3 is the answer for a row that doesn't exist.
    EXPECT_EQ(list.GetComboCurSel(6), -3);
    EXPECT_EQ(list.InsertComboString(6, QStringLiteral("F"), 0), -3);
    list.ShowValidity();
    EXPECT_EQ(colours(), (QList<QColor>{red, white, red, red, red, red}));

    list.setCurrentItem(list.topLevelItem(1));
    list.setFocus();
    QTest::keyClick(&list, Qt::Key_F4);
    CComboBoxListCtrl::CListComboBox* combo = openCombo();
    ASSERT_TRUE(combo);
    EXPECT_EQ(combo->geometry().topLeft(), list.visualItemRect(list.topLevelItem(1)).topLeft());
    EXPECT_EQ(combo->width(), 190);
    // Escape chooses nothing, but closing the box still judges the row again, so the diameter
    // loses the validity it started with.
    QTest::keyClick(combo->view(), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_FALSE(openCombo());
    EXPECT_EQ(colours(), (QList<QColor>{red, red, red, red, red, red}))
        << "closed on \"---\" while the mark and the cores are invalid";

    // Each choice: the row, the item chosen, the text shown in it and the colours afterwards.
    const struct {
        int row;
        int item;
        QString text;
        QList<QColor> colours;
    } choices[] = {
        {0, 1, QStringLiteral("A: № п/п"), {white, red, red, red, red, red}},
        {4, 2, QStringLiteral("B: Обозначение"), {white, red, red, red, white, red}},
        {1, 4, QStringLiteral("D: Ø, мм"), {white, white, white, white, white, red}},
        {1, 0, QStringLiteral("---"), {white, white, white, white, white, red}},
        {5, 5, QStringLiteral("E: Откуда – куда"), {white, white, white, white, white, white}},
        {0, 0, QStringLiteral("---"), {red, white, white, white, white, white}},
    };
    // The choices build on one another. Choosing the type after the index makes only the type
    // valid; mark and cores turn white when the diameter gets a column. The diameter may then go
    // back to "---" and stay white, because mark and cores are valid, while the index turns red as
    // soon as it loses its column.
    for (const auto& choice : choices) {
        choose(choice.row, choice.item);
        EXPECT_EQ(list.topLevelItem(choice.row)->text(0), choice.text) << choice.row;
        EXPECT_EQ(list.GetComboCurSel(choice.row), choice.item);
        EXPECT_EQ(colours(), choice.colours) << choice.row << ' ' << choice.item;
        EXPECT_FALSE(openCombo()) << "the combo box hides when the list takes the focus back";
    }
    // The columns in use at any one time were all different, and "---" in two rows is no clash.
    EXPECT_TRUE(prompts.messages().isEmpty());
}

TEST_F(ComboListTest, TheSameColumnInTwoRowsIsWarnedAboutOnceForEachClash)
{
    choose(2, 3);
    // The answer has to be queued first, since the message comes up while the choice is being
    // made.
    prompts.answerMessage(MessageService::Answer::Ok);
    choose(3, 3);
    ASSERT_EQ(prompts.messages().size(), 1);
    // The row just changed is named first, then the row that already had the column.
    EXPECT_EQ(prompts.messages()[0].text,
              QStringLiteral("Столбцы 'Число и сеч. жил' и 'Название марки' не должны совпадать."));
    EXPECT_EQ(prompts.messages()[0].icon, MessageService::Icon::Exclamation);
    EXPECT_EQ(list.GetComboCurSel(3), 3) << "the choice stays";

    // Rows 2 and 3 both hold item 3 by now, so the same choice in row 5 clashes twice and needs
    // two answers; the total goes from 1 to 3.
    prompts.answerMessage(MessageService::Answer::Ok);
    prompts.answerMessage(MessageService::Answer::Ok);
    choose(5, 3);
    EXPECT_EQ(prompts.messages().size(), 3);
    choose(5, 0);
    EXPECT_EQ(prompts.messages().size(), 3) << "\"---\" clashes with nothing";
}

TEST_F(ComboListTest, AClickOpensTheEditorUnlessCtrlIsHeld)
{
    // visualItemRect gives viewport coordinates, which is why the mouse events go to the viewport
    // and not to the list.
    const QPoint cell = list.visualItemRect(list.topLevelItem(3)).topLeft() + QPoint(20, 5);
    QTest::mouseClick(list.viewport(), Qt::LeftButton, Qt::ControlModifier, cell);
    EXPECT_FALSE(openCombo());
    // Opened on the press, the drop-down list would take the release as a choice and close.
    QTest::mousePress(list.viewport(), Qt::LeftButton, {}, cell);
    EXPECT_FALSE(openCombo());
    QTest::mouseRelease(list.viewport(), Qt::LeftButton, {}, cell);
    ASSERT_TRUE(openCombo());
    EXPECT_EQ(openCombo()->geometry().top(), list.visualItemRect(list.topLevelItem(3)).top());
    QTest::keyClick(openCombo()->view(), Qt::Key_Escape);
    QCoreApplication::processEvents();

    EXPECT_TRUE(list.DestroyRowCombo(3));
    // The first call removed the box of row 3, so there is nothing left to destroy or show.
    EXPECT_FALSE(list.DestroyRowCombo(3));
    EXPECT_FALSE(list.ShowRowCombo(3));
    list.ResetAll();
    EXPECT_EQ(list.topLevelItemCount(), 0);
    // No events are processed after the reset, so a box merely marked for later deletion would
    // still be found here.
    EXPECT_TRUE(list.findChildren<CComboBoxListCtrl::CListComboBox*>().isEmpty());
}

} // namespace
