// The marks reference books driven through the menus and dialogs of the running program.
#include "ReferenceBookFixture.h"

#include "app/AppGlobals.h"
#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "app/CMainFrame.h"
#include "catalogue/CCategoriesRecordset.h"
#include "catalogue/CDRNDictionary.h"
#include "catalogue/CMarksRecordset.h"
#include "fw/CMDIChildWnd.h"
#include "fw/WidgetMessageService.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/StringTable.h"
#include "support/QStringPrinter.h"
#include "support/ScreenPicture.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/controls/CColorList.h"
#include "ui/dialogs/CAddEditMark.h"
#include "ui/dialogs/CMarksDlg.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <utility>

namespace {

// Id of the text expected for a diameter outside the accepted range at either end: the cases below
// expect it for 0 as well as for 10000.5, 20000 and 1e9.
const int diameterTooSmallText = 20103;
// Id of the tip expected on marks drawn red in the list, which are those stored with 0.0 and 2.5;
// a mark of exactly 3.00 has no tip.
const int noDiameterTip = 40152;

// Keeps the helpers shared by the marks tests: some write and read the tables directly through the
// storage of `app`, the others drive the dialogs. A test can thus prepare rows without the dialogs
// and compare what the dialogs wrote with what the tables hold.
class MarksBookTest : public ReferenceBookFixture {
protected:
    // Every test starts with these two cable categories and no pipe category added here. The
    // counts in the tests rest on that: the cable mark dialog is expected to offer three entries,
    // a blank one and these two.
    void SetUp() override
    {
        // The flag chooses between cables (true) and pipes (false), here as in the marks
        // recordset. AddCategory answers 0 on success, so any other value ends the set-up.
        CCategoriesRecordset cableCategories(app->GetStorage(), true);
        ASSERT_TRUE(cableCategories.OpenAll());
        for (const QString& name : { QStringLiteral("Силовые"), QStringLiteral("Контрольные") })
            ASSERT_EQ(cableCategories.AddCategory(name), 0);
    }

    // The name is looked up among either the cable or the pipe categories, as `cables` says; the
    // same name on the other side is not what is asked for.
    CDatabaseId categoryId(const QString& name, bool cables = true)
    {
        return CDRNDictionary(app->GetStorage()).FindCategoryId(name, cables);
    }

    /// Stores a cable mark; its record id.
    CDatabaseId addCableMark(const QString& name, const QString& veins, double diameter,
        const QString& category, bool active = true)
    {
        // AddMark returns a status, 0 for success, and not the new id, so the id is found by a
        // second lookup on name and veins. The checks are EXPECT because ASSERT can't be used in a
        // function that returns a value; after a failure the lookup still runs.
        CMarksRecordset marks(app->GetStorage(), true);
        EXPECT_TRUE(marks.OpenAll());
        EXPECT_EQ(marks.AddMark(name, categoryId(category), diameter, active, true, veins), 0);
        return marks.FindByNameVeins(name, veins);
    }

    /// Every cable mark as "name|veins|category|diameter|active", by name and veins.
    QString storedCableMarks()
    {
        // The left join keeps marks without a category, and ifnull is needed because in SQLite
        // joining text with null gives null and would lose the whole row's text. A mark without
        // category, 14 in diameter and inactive, reads "ВВГ-П|3х2,5||14.0|0"; an active one ends
        // in -1.
        return column(QStringLiteral("select m.Name || '|' || m.Veins || '|' || ifnull(c.Name, '') "
                                     "|| '|' || round(m.ExternalDiameter, 2) "
                                     "|| '|' || m.Active as n from MarksCables m left join "
                                     "CategoriesCables c on c.CategoryId = m.CategoryId "
                                     "order by m.Name, m.Veins"));
    }

    /// The texts of row `row` of the book's list.
    static QStringList rowTexts(const CMarksDlg& dialog, int row)
    {
        // A row that doesn't exist gives an empty list, so a comparison with the expected texts
        // fails plainly instead of reading through a null item.
        QStringList texts;
        const QTreeWidgetItem* item = dialog.list()->topLevelItem(row);
        for (int column = 0; item && column < dialog.list()->columnCount(); ++column)
            texts << item->text(column);
        return texts;
    }

    /// Chooses the category entry `name` of the mark dialog as a person does.
    static void chooseCategory(CAddEditMark& dialog, const QString& name)
    {
        // An empty `name` finds the blank entry, which is how a test takes a mark's category away.
        // The ASSERT leaves only this helper: the calling step goes on after a failure.
        const int index = dialog.categoryBox()->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        dialog.categoryBox()->setCurrentIndex(index);
        // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the
        // user, so the signal is sent by hand for whatever listens to it.
        emit dialog.categoryBox()->activated(index);
    }

    /// Runs the cable (or pipe) marks book from the menu; `step` works in it.
    void inBook(const std::function<void(CMarksDlg&)>& step, bool cables = true)
    {
        // The handler has to be queued before the menu command that opens the book. A failed
        // ASSERT in `step` returns from `step` only, so OnOK still closes the dialog and the menu
        // command can come back.
        dialogs.handleNext<CMarksDlg>([step](CMarksDlg& dialog) {
            step(dialog);
            dialog.OnOK();
        });
        choose(bookPath(cables, QStringLiteral("Марки ...")));
    }
};

// Four marks are stored out of order with diameters on both sides of 3.00, then the list is
// checked for texts, colours and tips, and for sorting by number.
TEST_F(MarksBookTest, TheListShowsEachMarkWithItsDiameterAndSortsByStoredValues)
{
    addCableMark(
        QStringLiteral("ВВГнг(А)-LS"), QStringLiteral("5х16"), 21.7, QStringLiteral("Силовые"));
    addCableMark(QStringLiteral("КВВГЭнг"), QStringLiteral("7х1,5"), 2.5,
        QStringLiteral("Контрольные"), false);
    addCableMark(QStringLiteral("АВБбШв"), QStringLiteral("4х120"), 0.0, QString());
    addCableMark(QStringLiteral("ВВГ"), QStringLiteral("3х2,5"), 3.0, QStringLiteral("Силовые"));
    inBook([&](CMarksDlg& dialog) {
        CColorList* list = dialog.colorList();
        ASSERT_EQ(list->topLevelItemCount(), 4);
        // The rows expected, by name and not in the order they were stored. Only the diameter 0 is
        // shown as a word; 2.5 keeps its number but is red with a tip like the unknown one, while
        // 3.00 is already plain white. The last text differs between active (20136) and inactive
        // (20137) marks.
        const struct {
            QStringList texts;
            QColor background;
            bool tip;
        } rows[] = {
            { { QStringLiteral("АВБбШв"), QStringLiteral("4х120"), QString(),
                  QStringLiteral("Неизвестен"), StringTable::text(20136) },
                QColor(255, 125, 125), true },
            { { QStringLiteral("ВВГ"), QStringLiteral("3х2,5"), QStringLiteral("Силовые"),
                  QStringLiteral("3.00"), StringTable::text(20136) },
                Qt::white, false },
            { { QStringLiteral("ВВГнг(А)-LS"), QStringLiteral("5х16"), QStringLiteral("Силовые"),
                  QStringLiteral("21.70"), StringTable::text(20136) },
                Qt::white, false },
            { { QStringLiteral("КВВГЭнг"), QStringLiteral("7х1,5"), QStringLiteral("Контрольные"),
                  QStringLiteral("2.50"), StringTable::text(20137) },
                QColor(255, 125, 125), true },
        };
        // The count was asserted above, so topLevelItem gives an item for each of the four rows.
        for (int row = 0; row < 4; ++row) {
            SCOPED_TRACE(row);
            EXPECT_EQ(rowTexts(dialog, row), rows[row].texts);
            EXPECT_EQ(list->topLevelItem(row)->background(3).color(), rows[row].background);
            EXPECT_EQ(list->GetTipText(row, 2),
                rows[row].tip ? StringTable::text(noDiameterTip) : QString());
        }
        // The diameter header twice: ascending, then descending by stored value.
        QHeaderView* header = list->header();
        // Ten pixels in from the left edge of the diameter section, taken from the header itself
        // so that the click lands there whatever widths the columns have.
        const int diameterX = header->sectionViewportPosition(3) + 10;
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(diameterX, header->height() / 2));
        // The stored values run 0, 2.5, 3, 21.7. Sorted as text, "21.70" would come before "3.00"
        // and the word for an unknown diameter would be last, so this order tells the two ways of
        // sorting apart.
        EXPECT_EQ(listed(dialog.list()), QStringLiteral("АВБбШв,КВВГЭнг,ВВГ,ВВГнг(А)-LS"));
        QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier,
            QPoint(diameterX, header->height() / 2));
        EXPECT_EQ(listed(dialog.list()), QStringLiteral("ВВГнг(А)-LS,ВВГ,КВВГЭнг,АВБбШв"));
        saveUiSnapshot(&dialog, QStringLiteral("marks-cables"));
    });
}

// One visit to the book makes four attempts: an add that succeeds, an add and an edit refused for
// a name and veins already taken, and an edit that succeeds. The table is read once at the end, so
// anything a refused attempt had stored would show there.
TEST_F(MarksBookTest, AddAndEditWriteTheWholeMarkOrNothing)
{
    addCableMark(QStringLiteral("ВВГ"), QStringLiteral("3х2,5"), 12.5, QStringLiteral("Силовые"));
    addCableMark(
        QStringLiteral("КВВГ"), QStringLiteral("7х1,5"), 11.3, QStringLiteral("Контрольные"));
    inBook([&](CMarksDlg& dialog) {
        // A new mark: blank category offered, 3.00 proposed, OK once name and veins are typed.
        dialogs.handleNext<CAddEditMark>([&](CAddEditMark& mark) {
            // The blank entry and the two categories from SetUp.
            EXPECT_EQ(mark.categoryBox()->count(), 3);
            EXPECT_EQ(mark.categoryBox()->currentText(), QString());
            EXPECT_EQ(mark.diameterBox()->currentText(), QStringLiteral("3.00"));
            EXPECT_EQ(mark.diameterBox()->count(), 146);
            EXPECT_TRUE(mark.activeBox()->isChecked());
            EXPECT_FALSE(mark.okButton()->isEnabled());
            UserActions::typeText(mark.nameEdit(), QStringLiteral("ВВГ"));
            // The name alone is not enough for OK; the veins are still empty.
            EXPECT_FALSE(mark.okButton()->isEnabled());
            UserActions::typeText(mark.veinsEdit(), QStringLiteral("4х10"));
            chooseCategory(mark, QStringLiteral("Силовые"));
            mark.diameterBox()->setCurrentIndex(
                mark.diameterBox()->findText(QStringLiteral("17.00")));
            saveUiSnapshot(&mark, QStringLiteral("mark-cable"));
            click(mark.okButton());
        });
        click(dialog.addButton());
        // The same name and veins again: refused, the dialog left open as typed, the name to
        // correct.
        prompts.answerMessage(Answer::Ok);
        // Lower-case "ввг" is refused against the stored "ВВГ" with the same veins, so the
        // comparison ignores case for Cyrillic letters too.
        dialogs.handleNext<CAddEditMark>([&](CAddEditMark& mark) {
            UserActions::typeText(mark.nameEdit(), QStringLiteral("ввг"));
            UserActions::typeText(mark.veinsEdit(), QStringLiteral("4х10"));
            click(mark.okButton());
            // The refusal must leave the dialog up; the checks that follow read its fields as they
            // stand after OK.
            ASSERT_TRUE(mark.isVisible());
            EXPECT_EQ(mark.nameEdit()->text(), QStringLiteral("ввг"));
            EXPECT_EQ(mark.veinsEdit()->text(), QStringLiteral("4х10"));
            EXPECT_EQ(mark.focusWidget(), mark.nameEdit());
            // Since OK was refused, the handler has to leave the dialog by Escape, which stores
            // nothing.
            QTest::keyClick(&mark, Qt::Key_Escape);
        });
        click(dialog.addButton());
        EXPECT_EQ(prompts.messages().back().text, StringTable::text(duplicateNameText));

        // An edit of the 12.5 mark that would collide with the other mark: nothing stored,
        // its veins included.
        selectNamed(dialog.list(), { QStringLiteral("3х2,5") }, 1);
        prompts.answerMessage(Answer::Ok);
        dialogs.handleNext<CAddEditMark>([&](CAddEditMark& mark) {
            // 12.50 is the stored diameter and comes before the 3.00 that heads the list for a new
            // mark. An edit therefore starts from the mark's own value and does not round it to a
            // listed one.
            EXPECT_EQ(mark.diameterBox()->itemText(0), QStringLiteral("12.50"));
            EXPECT_EQ(mark.diameterBox()->itemText(1), QStringLiteral("3.00"));
            EXPECT_EQ(mark.diameterBox()->currentText(), QStringLiteral("12.50"));
            EXPECT_EQ(mark.categoryBox()->currentText(), QStringLiteral("Силовые"));
            // Typing goes in at the cursor, so the old text is selected first to be replaced and
            // not extended.
            mark.veinsEdit()->selectAll();
            UserActions::typeText(mark.veinsEdit(), QStringLiteral("7х1,5"));
            mark.nameEdit()->selectAll();
            UserActions::typeText(mark.nameEdit(), QStringLiteral("КВВГ"));
            // The diameter and the active box are changed along with the name and veins, so that a
            // partly stored edit would show in the final comparison whichever value got through.
            mark.diameterBox()->setCurrentIndex(
                mark.diameterBox()->findText(QStringLiteral("14.00")));
            // Space toggles the box, so the active mark becomes inactive in the dialog.
            QTest::keyClick(mark.activeBox(), Qt::Key_Space);
            click(mark.okButton());
            ASSERT_TRUE(mark.isVisible());
            // The values typed before the refusal are still in the fields; the stored ones have
            // not been read back over them.
            EXPECT_EQ(mark.nameEdit()->text(), QStringLiteral("КВВГ"));
            EXPECT_EQ(mark.diameterBox()->currentText(), QStringLiteral("14.00"));
            EXPECT_FALSE(mark.activeBox()->isChecked());
            QTest::keyClick(&mark, Qt::Key_Escape);
        });
        click(dialog.editButton());
        EXPECT_EQ(prompts.messages().back().text, StringTable::text(duplicateNameText));

        // The same edit without the collision stores every value.
        selectNamed(dialog.list(), { QStringLiteral("3х2,5") }, 1);
        // The veins are left alone here, so the stored row must keep "3х2,5" while its name,
        // category, diameter and active flag all change.
        dialogs.handleNext<CAddEditMark>([&](CAddEditMark& mark) {
            mark.nameEdit()->selectAll();
            UserActions::typeText(mark.nameEdit(), QStringLiteral("ВВГ-П"));
            chooseCategory(mark, QString());
            mark.diameterBox()->setCurrentIndex(
                mark.diameterBox()->findText(QStringLiteral("14.00")));
            QTest::keyClick(mark.activeBox(), Qt::Key_Space);
            click(mark.okButton());
        });
        click(dialog.editButton());
    });
    // Three rows: the added mark with 17, the edited one with an empty category and 0 for
    // inactive, and the mark it had collided with, unchanged at 11.3.
    EXPECT_EQ(storedCableMarks().toStdString(),
        "ВВГ|4х10|Силовые|17.0|-1,ВВГ-П|3х2,5||14.0|0,КВВГ|7х1,5|Контрольные|11.3|-1");
    // One message for each refused OK; the add and the edit that went through raise none.
    EXPECT_EQ(prompts.messages().size(), 2);
}

// The edit here also serves the second half of the test: once it is stored the book reads its list
// again, which drops the selection and must disable both buttons.
TEST_F(MarksBookTest, EditAndDeleteWaitForASelectedRowAndTabGoesDownTheFieldsAsShown)
{
    addCableMark(QStringLiteral("ВВГнг(А)-LS"), QStringLiteral("5х16"), 21.7, QStringLiteral("Силовые"));
    addCableMark(QStringLiteral("КВВГЭнг"), QStringLiteral("7х1,5"), 12.4, QStringLiteral("Контрольные"));
    inBook([&](CMarksDlg& dialog) {
        // Gives the enabled states of Edit and Delete, in that order, read afresh at each call.
        const auto rowButtonsEnabled = [&dialog] {
            return std::make_pair(dialog.editButton()->isEnabled(), dialog.deleteButton()->isEnabled());
        };
        EXPECT_EQ(rowButtonsEnabled(), std::make_pair(false, false));
        EXPECT_TRUE(dialog.exportButton()->isEnabled());
        selectNamed(dialog.list(), { QStringLiteral("КВВГЭнг") });
        EXPECT_EQ(rowButtonsEnabled(), std::make_pair(true, true));

        dialogs.handleNext<CAddEditMark>([&](CAddEditMark& mark) {
            ASSERT_EQ(mark.focusWidget(), mark.nameEdit());
            // The order expected after the name field, which has the focus when the dialog opens.
            // Each Tab goes to whichever widget has the focus by then, so one wrong step shows up
            // in the steps after it too.
            const QWidget* fields[] = { mark.veinsEdit(), mark.categoryBox(), mark.diameterBox(),
                mark.activeBox(), mark.okButton() };
            for (const QWidget* field : fields) {
                QTest::keyClick(mark.focusWidget(), Qt::Key_Tab);
                const QWidget* focused = mark.focusWidget();
                // An editable combo box may hand the focus to the line edit inside it, so a child
                // of the expected field counts as well. With no focused widget both tests are
                // false and the message says "none".
                EXPECT_TRUE(focused == field || field->isAncestorOf(focused))
                    << field->objectName().toStdString() << " expected, "
                    << (focused ? focused->objectName().toStdString() : std::string("none")) << " has the focus";
            }
            mark.diameterBox()->setCurrentIndex(mark.diameterBox()->findText(QStringLiteral("14.00")));
            click(mark.okButton());
        });
        click(dialog.editButton());
        // The list was read again: no row is selected, and the buttons say so.
        EXPECT_TRUE(dialog.list()->selectedItems().isEmpty());
        EXPECT_EQ(rowButtonsEnabled(), std::make_pair(false, false));
    });
    // Only the diameter of the edited mark moved, from 12.4 to 14.0; tabbing through the active
    // box did not toggle it.
    EXPECT_EQ(storedCableMarks().toStdString(),
        "ВВГнг(А)-LS|5х16|Силовые|21.7|-1,КВВГЭнг|7х1,5|Контрольные|14.0|-1");
}

// OK waits for a cable mark's name and veins; each of the two fields says it is required for
// as long as it is empty, in words drawn whole inside the field.
TEST_F(MarksBookTest, TheFieldsOkWaitsForSayTheyAreRequiredWhileEmpty)
{
    inBook([&](CMarksDlg& dialog) {
        dialogs.handleNext<CAddEditMark>([&](CAddEditMark& mark) {
            // Each pair holds the field to look at and the one that takes the focus meanwhile, so
            // both fields are checked while empty and without the focus.
            for (const auto& [field, focused] : { std::pair { mark.veinsEdit(), mark.nameEdit() },
                     std::pair { mark.nameEdit(), static_cast<QLineEdit*>(mark.veinsEdit()) } }) {
                SCOPED_TRACE(field->objectName().toStdString());
                focused->setFocus();
                // Focus moves through events, so the wait lets them run until the field has really
                // lost it before its text is looked at.
                ASSERT_TRUE(QTest::qWaitFor([&] { return !field->hasFocus(); }));
                expectSaysRequired(field);
            }
            saveUiSnapshot(&mark, QStringLiteral("mark-cable-required"));
            // Both fields are still empty here. The name alone leaves OK disabled and the veins
            // enable it, so neither the diameter proposed nor the category holds it back.
            mark.nameEdit()->setFocus();
            UserActions::typeText(mark.nameEdit(), QStringLiteral("КВВГнг(А)-LS"));
            EXPECT_FALSE(mark.okButton()->isEnabled());
            UserActions::typeText(mark.veinsEdit(), QStringLiteral("4х1,5"));
            EXPECT_TRUE(mark.okButton()->isEnabled());
            // Escape leaves the dialog without storing the mark, although OK is enabled by now.
            QTest::keyClick(&mark, Qt::Key_Escape);
        });
        click(dialog.addButton());
    });
}

// Each case opens the add dialog anew with its own mark name, so the stored rows at the end show
// by name which of the typed diameters were taken.
TEST_F(MarksBookTest, ADiameterIsTypedAndOneNoCableCanHaveIsTold)
{
    // `message` is the id of the text expected after OK, and `staysOpen` whether the dialog is
    // still up then; in the cases below the two go together.
    struct Case {
        const char* name;
        const char* typed;
        int message; // 0: stored
        bool staysOpen;
    };
    // A point, a comma and blanks around the number are all taken, and 10000 itself is still in
    // range. Text that is not wholly a number, such as "12,5 мм", gets one message; "1e9" is read
    // as a number and gets the one for the range, as do 0 and 10000.5.
    const Case cases[] = {
        { "КГ-1", "12.5", 0, false },
        { "КГ-2", " 10000 ", 0, false },
        { "КГ-3", "12,5", 0, false },
        { "КГ-4", "мм", 61713, true },
        { "КГ-9", "12,5 мм", 61713, true },
        { "КГ-5", "1e9", diameterTooSmallText, true },
        { "КГ-6", "10000.5", diameterTooSmallText, true },
        { "КГ-7", "0", diameterTooSmallText, true },
        { "КГ-8", "20000", diameterTooSmallText, true },
    };
    inBook([&](CMarksDlg& dialog) {
        for (const Case& c : cases) {
            SCOPED_TRACE(c.typed);
            // Messages add up over the whole loop, so each case compares with the count before it.
            const qsizetype messages = prompts.messages().size();
            // An answer is queued only for a case that expects a message; one left over would
            // answer a message in a later case.
            if (c.message)
                prompts.answerMessage(Answer::Ok);
            dialogs.handleNext<CAddEditMark>([&](CAddEditMark& mark) {
                UserActions::typeText(mark.nameEdit(), QString::fromUtf8(c.name));
                UserActions::typeText(mark.veinsEdit(), QStringLiteral("3х1,5"));
                chooseCategory(mark, QStringLiteral("Контрольные"));
                // A combo box has a line edit only when it is editable; otherwise this is null and
                // the ASSERT ends the step.
                QLineEdit* diameter = mark.diameterBox()->lineEdit();
                ASSERT_TRUE(diameter) << "the diameter is typed";
                QTest::mouseClick(diameter, Qt::LeftButton);
                // The box starts with a proposed diameter, so it is selected to be replaced by the
                // typed text.
                diameter->selectAll();
                UserActions::typeText(diameter, QString::fromUtf8(c.typed));
                click(mark.okButton());
                EXPECT_EQ(mark.isVisible(), c.staysOpen);
                // A closed dialog means the diameter was accepted, and the checks for a refusal
                // don't apply.
                if (!mark.isVisible())
                    return;
                // Refused: everything typed is there, the diameter ready to be typed again.
                EXPECT_EQ(mark.nameEdit()->text(), QString::fromUtf8(c.name));
                EXPECT_EQ(mark.veinsEdit()->text(), QStringLiteral("3х1,5"));
                EXPECT_EQ(mark.categoryBox()->currentText(), QStringLiteral("Контрольные"));
                EXPECT_EQ(diameter->text(), QString::fromUtf8(c.typed));
                EXPECT_TRUE(mark.focusWidget() == mark.diameterBox() || mark.focusWidget() == diameter);
                // The whole text is selected, so the next key typed replaces the wrong diameter at
                // once.
                EXPECT_EQ(diameter->selectedText(), QString::fromUtf8(c.typed));
                QTest::keyClick(&mark, Qt::Key_Escape);
            });
            click(dialog.addButton());
            // Exactly one more message in a refused case and none otherwise. It is an ASSERT
            // because the check below takes the last message, and an empty list has none.
            ASSERT_EQ(prompts.messages().size(), messages + (c.message ? 1 : 0));
            if (c.message) {
                EXPECT_EQ(prompts.messages().back().text, StringTable::text(c.message));
            }
        }
    });
    // Only the first three cases are stored: "12,5" has become 12.5 and the blanks around 10000
    // are gone.
    EXPECT_EQ(storedCableMarks(),
        QStringLiteral("КГ-1|3х1,5|Контрольные|12.5|-1,КГ-2|3х1,5|Контрольные|10000.0|-1,КГ-3|3х1,5|Контрольные|12.5|-1"));
}

// The book is opened twice, before and after a pipe category exists, because what it allows
// depends on the categories it finds.
TEST_F(MarksBookTest, PipeMarksNeedAPipeCategoryAndADiameter)
{
    inBook(
        [&](CMarksDlg& dialog) {
            // The pipe list has one column fewer than the five texts of a cable row.
            EXPECT_EQ(dialog.list()->columnCount(), 4);
            EXPECT_FALSE(dialog.addButton()->isEnabled()) << "cable categories do not count";
        },
        false);
    CCategoriesRecordset pipeCategories(app->GetStorage(), false);
    ASSERT_TRUE(pipeCategories.OpenAll());
    ASSERT_EQ(pipeCategories.AddCategory(QStringLiteral("Гофрированные")), 0);
    // Written straight to the table because the dialog refuses a diameter of 0; this row is the
    // one edited below.
    run(QStringLiteral("insert into MarksPipes(Name, CategoryId, ExternalDiameter, Active) values "
                       "('ПНД 0', %1, 0, -1)")
            .arg(categoryId(QStringLiteral("Гофрированные"), false).GetValue()));
    inBook(
        [&](CMarksDlg& dialog) {
            ASSERT_TRUE(dialog.addButton()->isEnabled());
            dialogs.handleNext<CAddEditMark>([&](CAddEditMark& mark) {
                // A pipe mark has no veins, so there is no such field and the accessor gives null.
                EXPECT_FALSE(mark.veinsEdit());
                // The single pipe category and no blank entry, unlike the dialog for cables: a
                // pipe mark can't be left without a category, and the only one is already chosen.
                EXPECT_EQ(mark.categoryBox()->count(), 1);
                EXPECT_EQ(mark.categoryBox()->currentText(), QStringLiteral("Гофрированные"));
                UserActions::typeText(mark.nameEdit(), QStringLiteral("ПНД 32"));
                mark.diameterBox()->setCurrentIndex(
                    mark.diameterBox()->findText(QStringLiteral("32.00")));
                saveUiSnapshot(&mark, QStringLiteral("mark-pipe"));
                click(mark.okButton());
            });
            click(dialog.addButton());
            // The mark without diameter offers 0.00 at the top, which OK refuses.
            selectNamed(dialog.list(), { QStringLiteral("ПНД 0") });
            prompts.answerMessage(Answer::Ok);
            dialogs.handleNext<CAddEditMark>([&](CAddEditMark& mark) {
                EXPECT_EQ(mark.diameterBox()->currentText(), QStringLiteral("0.00"));
                EXPECT_EQ(mark.diameterBox()->currentIndex(), 0);
                // OK is pressed with nothing changed, so even a diameter that is already stored is
                // checked again and 0 is refused.
                click(mark.okButton());
                EXPECT_TRUE(mark.isVisible());
                QTest::keyClick(&mark, Qt::Key_Escape);
            });
            click(dialog.editButton());
            EXPECT_EQ(prompts.messages().back().text, StringTable::text(diameterTooSmallText));
            saveUiSnapshot(&dialog, QStringLiteral("marks-pipes"));
        },
        false);
    // The refused edit left the first pipe at 0.0, and the added one holds the diameter chosen
    // from the list.
    EXPECT_EQ(
        column(QStringLiteral(
            "select Name || ' ' || round(ExternalDiameter, 1) as n from MarksPipes order by Name")),
        QStringLiteral("ПНД 0 0.0,ПНД 32 32.0"));
}

// Three marks for three outcomes: one is used by a project's cable, one is held by a trigger that
// makes the delete fail in the database, and one can go.
TEST_F(MarksBookTest, DeleteTellsEveryRefusal)
{
    addCableMark(QStringLiteral("АПвПу"), QStringLiteral("1х240"), 38.4, QStringLiteral("Силовые"));
    addCableMark(QStringLiteral("КГ"), QStringLiteral("3х4"), 16.9, QStringLiteral("Силовые"));
    const CDatabaseId used = addCableMark(
        QStringLiteral("ВБбШв"), QStringLiteral("4х35"), 31.2, QStringLiteral("Силовые"));
    // The trigger aborts any delete of the mark "КГ", which stands for a failure of the database
    // itself. The ProjectCables row refers to the third mark by its id and belongs to the project
    // inserted just before it.
    run({ QStringLiteral("create trigger keepKg before delete on MarksCables when old.Name = 'КГ' "
                         "begin select raise(abort, 'kept'); end"),
        QStringLiteral("insert into Project(ProjectId, ProjectName, CreateDate, ModifiedDate, "
                       "CfgFormatCablesJournal, "
                       "CfgCablesJournalMinSpace) values (4, 'ТП-12', '2025-01-20 09:30:00', "
                       "'2025-01-20 09:30:00', 0, 0)"),
        QStringLiteral(
            "insert into ProjectCables(JournalId, MarkCableId, IsPlastic, IsCable, ProjectId) "
            "values ('1-КЛ-4', %1, 0, -1, 4)")
            .arg(used.GetValue()) });
    inBook([&](CMarksDlg& dialog) {
        const struct {
            QString name;
            int message;
        } cases[] = {
            { QStringLiteral("ВБбШв"), rowInUseText },
            { QStringLiteral("КГ"), databaseErrorText },
        };
        // A mark in use is refused in a single message without a question first. For "КГ" there
        // are two, the question whether to delete and then the database error, hence the second
        // answer.
        for (const auto& test : cases) {
            SCOPED_TRACE(test.name.toStdString());
            selectNamed(dialog.list(), { test.name });
            prompts.answerMessage(Answer::Ok);
            if (test.message != rowInUseText)
                prompts.answerMessage(Answer::Ok);
            click(dialog.deleteButton());
            EXPECT_EQ(prompts.messages().back().text, StringTable::text(test.message));
        }
        selectNamed(dialog.list(), { QStringLiteral("АПвПу") });
        // The one answer is for the question; a delete that succeeds says nothing afterwards.
        prompts.answerMessage(Answer::Ok);
        click(dialog.deleteButton());
    });
    EXPECT_EQ(column(QStringLiteral("select Name as n from MarksCables order by Name")),
        QStringLiteral("ВБбШв,КГ"));
}

// The edit is made in the reference book while a project is open, and must change the diameter its
// cable gives and reach its window.
TEST_F(MarksBookTest, ADiameterEditReachesTheCablesOfAnOpenProject)
{
    const CDatabaseId mark = addCableMark(
        QStringLiteral("ВВГнг(А)-LS"), QStringLiteral("4х16"), 21.7, QStringLiteral("Силовые"));
    CDRNDoc* document = onlyDocument();
    ASSERT_TRUE(document);
    // The project keeps its own mark object; the id of the stored record is what ties it to the
    // reference book.
    auto* projectMark = new CJBSMark(true);
    projectMark->SetId(mark);
    document->GetProject()->GetMarks(true).Add(projectMark);
    CJBSProjectCablePipe* cable
        = cableInTransit(*document, QStringLiteral("ВК-101"), QStringLiteral("1-Н-7"));
    cable->SetMark(projectMark);
    // The project mark was given only an id, so this first refresh is what brings in the stored
    // diameter. The assertion after it fixes the starting value, without which the later 26.0
    // would prove less.
    CJBSTransits changed;
    document->RefreshReferenceData(changed);
    ASSERT_FLOAT_EQ(cable->GetDiameter(), 21.7f);

    // The project window is told to show its cables' diameters again.
    int refreshes = 0;
    fw::CMDIChildWnd* window = qobject_cast<CMainFrame*>(app->GetMainWnd())->childFrames().front();
    // Counts the refresh messages that arrive at the window. The filter returns false, so the
    // window still gets and handles every event.
    struct Counter : QObject {
        int* count;
        bool eventFilter(QObject*, QEvent* event) override
        {
            if (event->type() == AppGlobals::cablesPipesDiamsRefreshMessage())
                ++*count;
            return false;
        }
    } counter;
    counter.count = &refreshes;
    window->installEventFilter(&counter);
    inBook([&](CMarksDlg& dialog) {
        selectNamed(dialog.list(), { QStringLiteral("ВВГнг(А)-LS") });
        dialogs.handleNext<CAddEditMark>([&](CAddEditMark& edit) {
            edit.diameterBox()->setCurrentIndex(
                edit.diameterBox()->findText(QStringLiteral("26.00")));
            click(edit.okButton());
        });
        click(dialog.editButton());
    });
    // Delivers events that are still queued, so a refresh that was posted and not sent is counted
    // before the checks.
    QCoreApplication::sendPostedEvents();
    EXPECT_FLOAT_EQ(cable->GetDiameter(), 26.0f);
    // Exactly one refresh for one edit: none would leave old diameters in the window, and more
    // would redraw it for nothing.
    EXPECT_EQ(refreshes, 1);
}

// A project of 1,200 transits whose every cable a diameter change takes out of its module: the
// notice names each transit, and stands whole on the screen, its button there to click.
TEST_F(MarksBookTest, ANoticeNamingEveryTransitOfALargeProjectStandsWholeOnTheScreen)
{
    const CDatabaseId mark = addCableMark(
        QStringLiteral("ВВГнг(А)-LS"), QStringLiteral("4х16"), 21.7, QStringLiteral("Силовые"));
    CDRNDoc* document = onlyDocument();
    ASSERT_TRUE(document);
    CJBSProject& project = *document->GetProject();
    auto* projectMark = new CJBSMark(true);
    projectMark->SetId(mark);
    project.GetMarks(true).Add(projectMark);
    // The patterns take turns by index and the number is the index plus one: index 0 gives "Ввод
    // 1, насосная" and index 1199, which leaves 3 when divided by 4, gives "КВ-1200 (резерв)". The
    // last checks look for these two.
    const QStringList places = { QStringLiteral("Ввод %1, насосная"), QStringLiteral("ЩР-%1 подвал"),
        QStringLiteral("Эстакада кабельная %1"), QStringLiteral("КВ-%1 (резерв)") };
    constexpr int transitCount = 1200;
    for (int i = 0; i < transitCount; ++i) {
        const QString name = places[i % places.size()].arg(i + 1);
        CJBSProjectCablePipe* cable = cableInTransit(*document, name, QStringLiteral("К-%1").arg(i + 1));
        cable->SetMark(projectMark);
        // Taking the transit at index i relies on the project having none at the start and on each
        // call above adding one at the end.
        CJBSSealedModule* module = project.GetTransits().GetAt(i)->NewSealedModule(CDatabaseId(), /*add=*/true);
        // The range holds the present 21.7 but not 26.00, so the edit below puts each cable
        // outside its module.
        module->SetDiameterRange(19.5, 24.0);
        module->SetCablesPlacesNum(1);
        module->AddCable(cable);
    }
    CJBSTransits changed;
    // At 21.7 every cable still fits, so no transit may be reported yet; the notice seen later
    // then comes from the edit alone.
    document->RefreshReferenceData(changed);
    ASSERT_EQ(changed.GetCount(), 0);

    // This test needs a real message box to measure, not an answer queued in `prompts`, so the
    // timer below looks for a QMessageBox on the screen.
    fw::WidgetMessageService boxes([](const QString&) { return MessageService::ApplyToAllAnswer {}; });
    // Holds copies of what the timer saw, because the box is closed by the time the test can check
    // anything.
    struct Seen {
        bool shown = false;
        QRect frame;
        QRect free;
        bool buttonShown = false;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QString listed;
    };
    Seen seen;
    // While the box is modal the click that raised it does not return, so the box can only be
    // looked at from its own event loop, which keeps this timer running.
    QTimer watch;
    QObject::connect(&watch, &QTimer::timeout, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        // Until the window is exposed its geometry may not be final; the timer simply tries again
        // at its next tick.
        if (!box || !box->isVisible() || !box->windowHandle() || !box->windowHandle()->isExposed())
            return;
        // Lets pending layout and painting finish before sizes are taken and the snapshot is made.
        QCoreApplication::processEvents();
        seen.shown = true;
        // The frame with its title bar is compared with the part of the screen left free by
        // panels, which is stricter than the box alone against the whole screen.
        seen.frame = box->frameGeometry();
        seen.free = box->screen()->availableGeometry();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        seen.buttonShown = ok && shownWholeOnScreen(ok);
        seen.icon = box->icon();
        // The names are read from the widget inside the scroll area. Without a scroll area
        // `listed` stays empty and the count of lines fails.
        if (auto* list = box->findChild<QScrollArea*>()) {
            seen.listed = list->widget()->property("text").toString();
            saveUiSnapshot(box, QStringLiteral("notice-of-many-transits"));
        }
        // Closing the box is what lets the edit, and with it the whole step, come to an end.
        box->button(QMessageBox::Ok)->click();
    });
    watch.start(10);
    inBook([&](CMarksDlg& dialog) {
        selectNamed(dialog.list(), { QStringLiteral("ВВГнг(А)-LS") });
        dialogs.handleNext<CAddEditMark>([&](CAddEditMark& edit) {
            edit.diameterBox()->setCurrentIndex(edit.diameterBox()->findText(QStringLiteral("26.00")));
            click(edit.okButton());
        });
        click(dialog.editButton());
    });
    watch.stop();
    // If the box never came, the fields of `seen` hold only their defaults and the checks below
    // would mean nothing.
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.free.contains(seen.frame)) << "the notice, " << seen.frame.width() << "x" << seen.frame.height()
                                                << " at " << seen.frame.y() << ", on a screen " << seen.free.height()
                                                << " px high";
    EXPECT_TRUE(seen.buttonShown) << "its button on the screen";
    EXPECT_EQ(seen.icon, QMessageBox::Information) << "a notice, not an error";
    // The list that scrolls names every transit.
    EXPECT_EQ(seen.listed.count(QLatin1Char('\n')), transitCount + 1);
    // The line breaks on both sides make sure a name has a line of its own; the first name holds a
    // comma, so commas could not separate the list.
    EXPECT_TRUE(seen.listed.contains(QStringLiteral("\nВвод 1, насосная\n")));
    EXPECT_TRUE(seen.listed.endsWith(QStringLiteral("\nКВ-1200 (резерв)\n")));
}

// The file holds one good mark and three bad ones, each wrong in a different way. The good one
// must be stored even though the others are refused.
TEST_F(MarksBookTest, ImportCreatesMissingCategoriesAndReportsEachKindOfProblem)
{
    addCableMark(
        QStringLiteral("КВВГ"), QStringLiteral("7х1,5"), 11.3, QStringLiteral("Контрольные"));
    // In order: a new mark whose category doesn't exist yet, a mark already stored but written in
    // lower case, one without veins, and one without a name.
    prompts.answerOpenFiles({ writeFile(QStringLiteral("марки.xml"),
        QByteArrayLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<marks_cables>\n"
            "<mark name=\"АВВГ\" veins=\"4х25\" category_name=\"Освещение\" diameter=\"24.1\" "
            "active=\"1\"/>\n"
            "<mark name=\"кввг\" veins=\"7х1,5\" category_name=\"Контрольные\" diameter=\"11.3\" "
            "active=\"1\"/>\n"
            "<mark name=\"КГ\" category_name=\"Силовые\" diameter=\"16.9\" active=\"1\"/>\n"
            "<mark veins=\"2х1\" diameter=\"6\" active=\"0\"/>\n"
            "</marks_cables>\n")) });
    // One answer for each kind of problem, queued before the import starts.
    for (int i = 0; i < 3; ++i)
        prompts.answerMessage(Answer::Ok);
    choose(importPath(true, QStringLiteral("Марки кабелей...")));
    QStringList shown;
    for (const auto& message : prompts.messages())
        shown << message.text;
    // The duplicate and the mark without veins are listed by name after their texts; the mark
    // without a name has nothing to be listed by, so its text stands alone.
    EXPECT_EQ(shown,
        (QStringList { StringTable::text(35014) + QStringLiteral("кввг\n"),
            StringTable::text(35015) + QStringLiteral("КГ\n"), StringTable::text(35021) }));
    // "АВВГ" is stored with its new category, and its active="1" has become the -1 used in the
    // table. "КВВГ" keeps its own spelling, so the duplicate did not overwrite it.
    EXPECT_EQ(storedCableMarks().toStdString(),
        "АВВГ|4х25|Освещение|24.1|-1,КВВГ|7х1,5|Контрольные|11.3|-1");
}

} // namespace

// Both ways of writing from the book, an edit and a delete, are tried while commits are refused;
// the table is compared as text before and after.
TEST_F(MarksBookTest, WritesTheDatabaseRefusesAreReportedAndChangeNothing)
{
    addCableMark(QStringLiteral("ВВГнг(А)-LS"), QStringLiteral("3х2,5"), 12.5, QStringLiteral("Силовые"));
    addCableMark(QStringLiteral("КГ-ХЛ"), QStringLiteral("3х4"), 16.9, QStringLiteral("Силовые"));
    const QString stored = storedCableMarks();
    // Switched on only now, because storing the two marks above needs commits that succeed.
    RefusedCommits::refuse(true);
    inBook([&](CMarksDlg& dialog) {
        // An edit (one transaction over the mark's values) and a delete (one statement).
        selectNamed(dialog.list(), { QStringLiteral("3х2,5") }, 1);
        prompts.answerMessage(Answer::Ok);
        dialogs.handleNext<CAddEditMark>([&](CAddEditMark& mark) {
            // Veins and diameter are both changed, so an edit that had stored one of them would
            // show in the comparison at the end.
            mark.veinsEdit()->selectAll();
            UserActions::typeText(mark.veinsEdit(), QStringLiteral("5х2,5"));
            mark.diameterBox()->setCurrentIndex(mark.diameterBox()->findText(QStringLiteral("14.00")));
            click(mark.okButton());
        });
        click(dialog.editButton());
        selectNamed(dialog.list(), { QStringLiteral("КГ-ХЛ") });
        // The first answer is for the question whether to delete, the second for the error that
        // follows it.
        prompts.answerMessage(Answer::Ok);
        prompts.answerMessage(Answer::Ok);
        click(dialog.deleteButton());
        // The list must agree with the table while the book is still open: the mark whose delete
        // failed is still there and the edited one shows its old veins.
        EXPECT_EQ(listed(dialog.list()), QStringLiteral("ВВГнг(А)-LS,КГ-ХЛ"));
        EXPECT_EQ(rowTexts(dialog, 0)[1], QStringLiteral("3х2,5"));
    });
    // The edit's error, the delete's question and the delete's error, in that order. The count has
    // to be right before the messages are taken by index.
    ASSERT_EQ(prompts.messages().size(), 3);
    EXPECT_EQ(prompts.messages()[0].text, StringTable::text(databaseErrorText));
    EXPECT_EQ(prompts.messages()[2].text, StringTable::text(databaseErrorText));
    RefusedCommits::refuse(false);
    EXPECT_EQ(storedCableMarks(), stored);
}
