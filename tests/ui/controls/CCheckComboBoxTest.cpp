/*
 * Checks a combo box whose items can be ticked one by one: the text it makes of the ticked items,
 * the toggling in its open list, the width of the rows and the selection by typed characters.
 * Ticks and the current index are separate states: clicks and the space key change ticks, typing
 * moves the current index. Events go to the view of the open list, so showPopup() comes before
 * them, and the results are read back from the box.
 */
#include "ui/controls/CCheckComboBox.h"

#include <QAbstractItemView>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/// A box with `texts` as its items, objects the texts' own addresses.
void fill(CCheckComboBox& box, QStringList& texts)
{
    // The box is given pointers into `texts`, so the list must outlive their use and must not be
    // resized meanwhile.
    for (int index = 0; index < texts.size(); ++index)
        box.InsertItem(index, texts[index], &texts[index]);
}

/// Types `text` into `widget`, one key per character, as a Cyrillic keyboard does.
void type(QWidget* widget, const QString& text)
{
    // The key code comes from the upper-case letter and the text keeps the case, so the text alone
    // tells к from К.
    for (const QChar character : text)
        QTest::sendKeyEvent(QTest::Click, widget, Qt::Key(character.toUpper().unicode()), QString(character), {});
}

QList<unsigned> checks(const CCheckComboBox& box)
{
    QList<unsigned> ticked;
    for (int index = 0; index < box.count(); ++index)
        ticked << box.IsItemChecked(index);
    return ticked;
}

TEST(CCheckComboBox, ShowsTheTickedTextsJoined)
{
    QStringList texts{QStringLiteral("X"), QStringLiteral("Y"), QStringLiteral("Z")};
    const struct {
        QList<int> ticked;
        QString text;
    } cases[] = {
        {{0, 2}, QStringLiteral("X; Z")},
        {{}, QString()},
        {{0, 1, 2}, QStringLiteral("X; Y; Z")},
        {{1}, QStringLiteral("Y")},
    };
    CCheckComboBox box;
    fill(box, texts);
    for (const auto& test : cases) {
        box.SetCheckAll(false);
        for (int index : test.ticked)
            EXPECT_EQ(box.SetItemChecked(index, true), 0);
        EXPECT_EQ(box.GetWindowText(), test.text);
        EXPECT_EQ(box.GetWindowTextLength(), test.text.size());
    }

    box.SetCheckAll(false);
    box.SetItemChecked(0, true);
    box.SetItemChecked(2, true);
    // The full text "X; Z" has 4 characters, and that is the length returned, though the buffer
    // takes just X, the semicolon and the terminator. The question marks would show if the
    // terminator were not written.
    char16_t buffer[3] = {u'?', u'?', u'?'};
    EXPECT_EQ(box.GetWindowText(buffer, 3), 4);
    EXPECT_EQ(std::u16string(buffer), u"X;");
    EXPECT_EQ(box.GetWindowText(nullptr, 3), 0);
    EXPECT_EQ(box.SetItemChecked(3, true), -1);
    EXPECT_EQ(box.GetItemObject(1), &texts[1]);
    EXPECT_EQ(box.GetItemObject(3), nullptr);

    box.clear();
    // An emptied box is disabled until an item goes in again. The new item 0 starts unticked
    // although the old one was ticked.
    box.ResetContent();
    EXPECT_FALSE(box.isEnabled());
    EXPECT_TRUE(box.GetWindowText().isEmpty());
    EXPECT_EQ(box.GetItemObject(0), nullptr);
    box.InsertItem(0, QStringLiteral("Кабельный ввод"), nullptr);
    EXPECT_TRUE(box.isEnabled());
    EXPECT_EQ(box.IsItemChecked(0), 0u);
}

TEST(CCheckComboBox, ShowsItsPlaceholderWhileItHasItemsAndNoneIsTicked)
{
    CCheckComboBox box;
    box.setPlaceholderText(QStringLiteral("Отметьте в списке"));
    EXPECT_EQ(box.DisplayedText(), QString()) << "no items";
    QStringList texts{QStringLiteral("Кабель - 12.50 мм"), QStringLiteral("Труба - 7 - 20.00 мм")};
    fill(box, texts);
    EXPECT_EQ(box.DisplayedText(), QStringLiteral("Отметьте в списке"));
    // The placeholder is for display alone: the text a caller reads stays empty.
    EXPECT_TRUE(box.GetWindowText().isEmpty());
    box.SetItemChecked(1, true);
    EXPECT_EQ(box.DisplayedText(), QStringLiteral("Труба - 7 - 20.00 мм"));
    box.SetCheckAll(false);
    EXPECT_EQ(box.DisplayedText(), QStringLiteral("Отметьте в списке"));
}

TEST(CCheckComboBox, TogglesInTheOpenListWithoutClosingIt)
{
    QStringList texts{QStringLiteral("Силовые"), QStringLiteral("Контрольные"), QStringLiteral("Связи"),
                      QStringLiteral("Оптические")};
    CCheckComboBox box;
    fill(box, texts);
    box.show();
    QSignalSpy notices(&box, &CCheckComboBox::checksChanged);
    box.showPopup();
    QAbstractItemView* list = box.view();
    ASSERT_TRUE(list->isVisible());
    const auto centre = [&](int row) { return list->visualRect(list->model()->index(row, 0)).center(); };

    // Each step: what the user does in the list, the ticks afterwards and the index notified.
    const struct {
        const char* action;
        int row;
        QList<unsigned> ticks;
        int notified;
    } steps[] = {
        {"click", 1, {0, 1, 0, 0}, 1},
        {"click", 3, {0, 1, 0, 1}, 3},
        {"click", 1, {0, 0, 0, 1}, 1},
        {"space", 2, {0, 0, 1, 1}, 2},
        {"right", 0, {1, 1, 1, 1}, -1},
        {"right", 2, {0, 0, 0, 0}, -1},
        {"space", 0, {1, 0, 0, 0}, 0},
    };
    // The steps build on one another. A right click acts on all the items whatever its row: with
    // two of four ticked it ticks the rest, with all ticked it clears them, and it sends -1 in
    // place of an index.
    for (const auto& step : steps) {
        const QString action = QString::fromLatin1(step.action);
        if (action == QLatin1String("click")) {
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, centre(step.row));
        } else if (action == QLatin1String("right")) {
            QTest::mouseClick(list->viewport(), Qt::RightButton, {}, centre(step.row));
        } else {
            // Space toggles the current row, so the row is made current first, which must send no
            // notice of its own.
            list->setCurrentIndex(list->model()->index(step.row, 0));
            QTest::keyClick(list, Qt::Key_Space);
        }
        EXPECT_EQ(checks(box), step.ticks) << step.action << ' ' << step.row;
        // One notice a step, even where a right click changes several ticks. takeFirst() then
        // empties the spy for the next step.
        ASSERT_EQ(notices.size(), 1) << step.action << ' ' << step.row;
        EXPECT_EQ(notices.takeFirst().at(0).toInt(), step.notified);
        EXPECT_TRUE(list->isVisible()) << "the list stays open";
    }
    EXPECT_EQ(box.GetWindowText(), QStringLiteral("Силовые"));
    box.hidePopup();
}

// The box measures its items' texts alone; the open list draws each beside a check box.
TEST(CCheckComboBox, TheOpenListShowsEveryItemWholeBesideItsCheckBox)
{
    const struct {
        const char* what;
        int items;
    } cases[] = { { "a few items", 3 }, { "more items than the list shows, with a scroll bar", 24 } };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        QStringList texts;
        for (int index = 0; index < test.items; ++index)
            texts << QStringLiteral("Кабель - ЩР-%1/%2 - КВВГнг(А)-LS 4х1,5 - %3.50 мм").arg(index + 1).arg(17 * index).arg(9 + index);
        CCheckComboBox box;
        fill(box, texts);
        box.resize(box.sizeHint());
        box.show();
        box.showPopup();
        QAbstractItemView* list = box.view();
        ASSERT_TRUE(list->isVisible());
        const QRect inSight = list->viewport()->rect();
        for (int row = 0; row < box.count(); ++row) {
            const QModelIndex item = list->model()->index(row, 0);
            const QRect drawn = list->visualRect(item);
            if (!drawn.intersects(inSight))
                continue;
            // The visible width runs to the nearer of the row's and the viewport's right edge, as
            // a scroll bar narrows the viewport. right() is the last pixel itself, hence the + 1:
            // 0 to 199 is 200 pixels.
            EXPECT_GE(std::min(drawn.right(), inSight.right()) - drawn.left() + 1, list->sizeHintForIndex(item).width())
                << texts[row].toStdString();
        }
        box.hidePopup();
    }
}

TEST(CCheckComboBox, TypedCharactersSelectTheFirstItemStartingWithThemInTheirCase)
{
    QStringList texts{QStringLiteral("канат"), QStringLiteral("Кран"), QStringLiteral("КАБЕЛЬ"),
                      QStringLiteral("Канал"), QStringLiteral("Кабель")};
    CCheckComboBox box;
    fill(box, texts);
    box.show();
    box.showPopup();
    QAbstractItemView* list = box.view();
    // Each step: the keys typed and the item selected afterwards.
    const struct {
        QString keys;
        int selected;
    } steps[] = {
        {QStringLiteral("К"), 1},
        {QStringLiteral("а"), 3},
        {QStringLiteral("б"), 4},
        {QStringLiteral("\b"), 3},
        {QStringLiteral("\b"), 1},
        {QStringLiteral("АБ"), 2},
        {QStringLiteral("Я"), 2},
    };
    // The keys build one prefix over the steps: К finds Кран, Ка Канал and Каб Кабель, and two
    // backspaces lead back to К. АБ then makes КАБ, found in КАБЕЛЬ, and Я makes a prefix no item
    // has, which leaves the selection in place.
    for (const auto& step : steps) {
        if (step.keys == QStringLiteral("\b"))
            QTest::keyClick(list, Qt::Key_Backspace);
        else
            type(list, step.keys);
        EXPECT_EQ(box.currentIndex(), step.selected) << step.keys.toStdString();
    }
    EXPECT_EQ(checks(box), (QList<unsigned>{0, 0, 0, 0, 0})) << "typing ticks nothing";

    // The typed prefix starts afresh whenever the list opens.
    box.hidePopup();
    box.showPopup();
    // Added to the old prefix this letter would match nothing and leave index 2 selected.
    type(list, QStringLiteral("к"));
    EXPECT_EQ(box.currentIndex(), 0);
    box.hidePopup();
}

} // namespace
