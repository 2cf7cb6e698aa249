/*
 * Checks an editable combo box that completes typed text to one of its entries. Keystrokes go to
 * the focused combo box, and the tests read the text, selection and caret of its line edit
 * together with the current entry. Completion selects the part that was not typed, so deletion,
 * caret position and acceptance by Enter or Right are tested as they interact with that selected
 * tail.
 */
#include "ui/controls/CComboCompletion.h"

#include "support/UserActions.h"

#include <QApplication>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace {

/// Journal ids in the order an owner lists them: an upper-case id before its lower-case
/// neighbour, Cyrillic ids and one odd id with a slash.
class ComboCompletionTest : public testing::Test {
protected:
    void SetUp() override
    {
        combo.addItems({QStringLiteral("ABC-1"), QStringLiteral("abd"), QStringLiteral("Щ-12/3"),
                        QStringLiteral("щит-7"), QStringLiteral("1КЛ-04")});
        // QComboBox makes the first item current when items are added to an empty box, so the
        // selection is cleared to start from nothing.
        combo.setCurrentIndex(-1);
        combo.resize(200, combo.sizeHint().height());
        combo.show();
        QApplication::setActiveWindow(&combo);
        combo.setFocus();
    }

    QLineEdit& edit() { return *combo.lineEdit(); }
    void type(const QString& text) { UserActions::typeText(&combo, text); }
    void press(Qt::Key key) { QTest::keyClick(&combo, key); }

    CComboCompletion combo;
};

TEST_F(ComboCompletionTest, TypingCompletesToTheFirstEntryInListOrderWithTheTailSelected)
{
    struct Case {
        QString typed;
        QString shown;
        QString selected;
        int entry;
    };
    // Matching ignores case and takes the first entry in list order: "ab" fits both "ABC-1" and
    // "abd" and gives "ABC-1". The typed letters take on the entry's spelling, so "ЩИ" is shown as
    // "щит-7" with "т-7" selected.
    const std::vector<Case> cases{
        {QStringLiteral("ab"), QStringLiteral("ABC-1"), QStringLiteral("C-1"), 0},
        {QStringLiteral("abd"), QStringLiteral("abd"), QString(), 1},
        {QStringLiteral("щ"), QStringLiteral("Щ-12/3"), QStringLiteral("-12/3"), 2},
        {QStringLiteral("ЩИ"), QStringLiteral("щит-7"), QStringLiteral("т-7"), 3},
        {QStringLiteral("1кл"), QStringLiteral("1КЛ-04"), QStringLiteral("-04"), 4},
        {QStringLiteral("x9"), QStringLiteral("x9"), QString(), -1},
    };
    for (const Case& step : cases) {
        SCOPED_TRACE(step.typed.toStdString());
        // Clears entry and text, so that no case starts from the completion of the one before.
        combo.setCurrentIndex(-1);
        combo.setEditText(QString());
        type(step.typed);
        EXPECT_EQ(edit().text(), step.shown);
        EXPECT_EQ(edit().selectedText(), step.selected);
        // The caret stands at the end of the whole text, behind the selected tail.
        EXPECT_EQ(edit().cursorPosition(), step.shown.size());
        if (step.entry != -1) {
            EXPECT_EQ(combo.currentIndex(), step.entry);
        }
    }
}

TEST_F(ComboCompletionTest, DeletingNeverCompletesAgainButTheNextCharacterDoes)
{
    type(QStringLiteral("ab"));
    ASSERT_EQ(edit().text(), QStringLiteral("ABC-1"));
    press(Qt::Key_Backspace); // takes the selected tail; the rest is as the entry writes it
    EXPECT_EQ(edit().text(), QStringLiteral("AB"));
    // "A" begins "ABC-1" too, yet nothing is completed, or the user could never delete past a
    // match.
    press(Qt::Key_Backspace);
    EXPECT_EQ(edit().text(), QStringLiteral("A"));
    EXPECT_FALSE(edit().hasSelectedText());
    type(QStringLiteral("b"));
    EXPECT_EQ(edit().text(), QStringLiteral("ABC-1"));
    EXPECT_EQ(edit().selectedText(), QStringLiteral("C-1"));

    // Home drops the selection, so Delete takes only the "A" in front.
    press(Qt::Key_Home);
    press(Qt::Key_Delete);
    EXPECT_EQ(edit().text(), QStringLiteral("BC-1"));
    EXPECT_EQ(edit().cursorPosition(), 0);
}

TEST_F(ComboCompletionTest, TypingInsideTheTextKeepsTheCaretWhereItWas)
{
    type(QStringLiteral("zq"));
    press(Qt::Key_Left);
    type(QStringLiteral("7"));
    EXPECT_EQ(edit().text(), QStringLiteral("z7q"));
    // The caret stays right behind the typed "7" and doesn't jump to the end at 3.
    EXPECT_EQ(edit().cursorPosition(), 2);
    EXPECT_FALSE(edit().hasSelectedText());
}

TEST_F(ComboCompletionTest, EnterOrRightAtTheEndAcceptsTheEntryBeforeTellingTheOwner)
{
    QList<int> seen; // the current entry as the owner reads it when told
    // The index is read inside the handler, so the entry must become current before the signal is
    // sent; otherwise -1 or an old index would be recorded.
    QObject::connect(&combo, &CComboCompletion::entryAccepted, [&] { seen << combo.currentIndex(); });

    type(QStringLiteral("щи"));
    press(Qt::Key_Return);
    EXPECT_EQ(seen, QList<int>{3});
    EXPECT_EQ(edit().text(), QStringLiteral("щит-7"));

    combo.setCurrentIndex(-1);
    combo.setEditText(QString());
    type(QStringLiteral("abd"));
    press(Qt::Key_Right);
    EXPECT_EQ(seen, (QList<int>{3, 1}));

    // Typed after a deletion, so not completed: Enter completes and accepts it.
    combo.setCurrentIndex(-1);
    combo.setEditText(QString());
    type(QStringLiteral("1к"));
    // "1к" was completed to "1КЛ-04"; this removes the tail "Л-04" and leaves "1К".
    press(Qt::Key_Backspace);
    EXPECT_EQ(edit().text(), QStringLiteral("1К"));
    // Key_Enter is the keypad key, Key_Return the main one; both must accept.
    press(Qt::Key_Enter);
    EXPECT_EQ(seen, (QList<int>{3, 1, 4}));
    EXPECT_EQ(edit().text(), QStringLiteral("1КЛ-04"));
}

TEST_F(ComboCompletionTest, EnterOrRightAcceptsNothingInsideTheTextOrWithoutAMatch)
{
    QSignalSpy accepted(&combo, &CComboCompletion::entryAccepted);
    type(QStringLiteral("ab"));
    press(Qt::Key_Backspace);
    // "AB" would be accepted with the caret at its end, so only the caret at 1 prevents it here.
    press(Qt::Key_Left); // caret inside "AB"
    press(Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(edit().text(), QStringLiteral("AB"));
    EXPECT_EQ(edit().cursorPosition(), 1);

    combo.setEditText(QString());
    // "КЛ" occurs inside "1КЛ-04" but not at its start, and only the start counts.
    type(QStringLiteral("КЛ"));
    // By default an editable QComboBox adds the typed text as a new item on Return; the count
    // below shows that this doesn't happen.
    press(Qt::Key_Return);
    press(Qt::Key_Right);
    EXPECT_EQ(accepted.count(), 0);
    EXPECT_EQ(edit().text(), QStringLiteral("КЛ"));
    EXPECT_EQ(edit().cursorPosition(), 2);
    EXPECT_EQ(combo.count(), 5); // nothing typed becomes an entry
}

} // namespace
