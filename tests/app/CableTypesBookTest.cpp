// The cable types reference book driven through the menus and dialogs of the running program.
#include "ReferenceBookFixture.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "catalogue/CCablesTypes.h"
#include "fw/CFrameWnd.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSCablesTypes.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "platform/StringTable.h"
#include "support/QStringPrinter.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/controls/CColorPickerCB.h"
#include "ui/controls/ColorRef.h"
#include "ui/dialogs/CAddEditCablesType.h"
#include "ui/dialogs/CCableTypesList.h"
#include "ui/dialogs/CCablesTypesDlg.h"

#include <QApplication>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

#include <functional>

namespace {

// Shown when a type cannot be stored, both for a name already taken and for a pair the database
// refuses.
const int notSavedText = 20182;

/// Four types of a real book; the power type compatible with the control type, stored in
/// the order (control, power).
class CableTypesBookTest : public ReferenceBookFixture {
protected:
    // The rows are saved in the order they are listed, which gives the starting order the tests
    // expect: power, control, fibre, signal. The colours are COLORREF values with red in the low
    // byte, so 0x0000FF is red and 0x00A5FF is orange.
    void SetUp() override
    {
        CCablesTypes types(app->GetStorage());
        ASSERT_TRUE(types.OpenAll());
        const struct {
            QString name;
            long colour;
            CDatabaseId* id;
        } rows[] = { { QStringLiteral("Силовой 0,4 кВ"), 0x0000FF, &power },
            { QStringLiteral("Контрольный"), 0x00A5FF, &control },
            { QStringLiteral("ВОЛС"), 0xFF8000, &fibre },
            { QStringLiteral("Связь"), 0x008000, &signal } };
        // The ids go in empty and are filled by the save; the insert below already reads two of
        // them.
        for (const auto& row : rows)
            ASSERT_TRUE(types.SaveCableType(*row.id, row.name, row.colour));
        // Written with plain SQL so that the order inside the pair is fixed here, with control
        // first, and does not depend on how the book would store it.
        run(QStringLiteral(
            "insert into CablesTypesCompatibility(FirstTypeId, SecondTypeId) values (%1, %2)")
                .arg(control.GetValue())
                .arg(power.GetValue()));
    }

    /// The type names in the user's order.
    QString order()
    {
        // The names come back joined by commas, the same form that listed() gives, so the stored
        // order and a list on screen can be compared directly.
        return column(QStringLiteral("select Name as n from CablesTypes order by SortOrder"));
    }

    /// Every pair as "first+second" by the names, in the stored order of each pair.
    QString pairs()
    {
        // The types table is joined twice, once for each side of a pair. Sorting by name keeps the
        // result independent of the ids. These are inner joins, so a pair whose type row is gone
        // does not appear.
        return column(QStringLiteral("select f.Name || '+' || s.Name as n from "
                                     "CablesTypesCompatibility p join CablesTypes f on "
                                     "f.CableTypeId = p.FirstTypeId join CablesTypes s on "
                                     "s.CableTypeId = p.SecondTypeId order by f.Name, s.Name"));
    }

    /// Drops the list's own rows at `point` of its viewport, as the end of a drag does.
    static void dropAt(CCableTypesList* list, const QPoint& point)
    {
        // The payload says nothing about which rows move: that is decided by the list's selection,
        // so select the rows before calling this. Both events are sent synchronously, which lets
        // the data live on the stack.
        QMimeData data;
        data.setData(CCableTypesList::DragFormat, QByteArray("1"));
        QDragEnterEvent enter(point, Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &enter);
        QDropEvent drop(QPointF(point), Qt::MoveAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(list->viewport(), &drop);
    }

    /// Runs the book from the menu; `step` works in it.
    void inBook(const std::function<void(CCablesTypesDlg&)>& step)
    {
        // The handler has to be in place before the menu item is chosen, because the choice opens
        // the dialog. A failed ASSERT inside `step` returns from `step` alone, so OnOK still runs
        // and closes the book.
        dialogs.handleNext<CCablesTypesDlg>([step](CCablesTypesDlg& dialog) {
            step(dialog);
            dialog.OnOK();
        });
        choose(bookPath(true, QStringLiteral("Типы ...")));
    }

    // Filled by SetUp with the ids the database gave the four types.
    CDatabaseId power;
    CDatabaseId control;
    CDatabaseId fibre;
    CDatabaseId signal;
};

// The cable types are the active project's book: with no project open the item is grey, and
// the same menu item comes back once a project window opens.
TEST_F(CableTypesBookTest, TheItemIsGreyWhileNoProjectIsOpen)
{
    QMainWindow& window = *app->GetMainWnd();
    const QStringList types = bookPath(true, QStringLiteral("Типы ..."));
    EXPECT_TRUE(UserActions::isMenuItemEnabled(window, types));
    // Closing the only document's window leaves the application running with no project, the state
    // in which the item must be grey.
    closeWindow(onlyDocument());
    ASSERT_TRUE(documents().isEmpty());
    EXPECT_FALSE(UserActions::isMenuItemEnabled(window, types));
    // The other books are the database's and stay open to a person.
    EXPECT_TRUE(UserActions::isMenuItemEnabled(window, bookPath(true, QStringLiteral("Марки ..."))));

    ASSERT_TRUE(app->OpenProjectById(CDatabaseId(), QString()));
    EXPECT_TRUE(UserActions::isMenuItemEnabled(window, types));
    // An enabled item is not yet a working one, so the book is really opened. The count below
    // shows that it ran exactly once in the whole test.
    inBook([](CCablesTypesDlg& dialog) { EXPECT_TRUE(dialog.isVisible()); });
    EXPECT_EQ(dialogs.runs(), 1);
}

TEST_F(CableTypesBookTest, DraggedRowsKeepTheirPlaceInTheStoredOrder)
{
    inBook([&](CCablesTypesDlg& dialog) {
        CCableTypesList* list = dialog.typesList();
        EXPECT_EQ(listed(list), QStringLiteral("Силовой 0,4 кВ,Контрольный,ВОЛС,Связь"));
        // The colour is painted in column 1; column 0 keeps a white background whatever the type's
        // colour is.
        EXPECT_EQ(list->topLevelItem(0)->background(1).color(), colorFromColorRef(0x0000FF));
        EXPECT_EQ(list->topLevelItem(2)->background(1).color(), colorFromColorRef(0xFF8000));
        EXPECT_EQ(list->topLevelItem(2)->background(0).color(), QColor(Qt::white));
        saveUiSnapshot(&dialog, QStringLiteral("cable-types"));

        // Two rows apart dropped on the second row: they stand before it, in their order.
        selectNamed(list, { QStringLiteral("Силовой 0,4 кВ"), QStringLiteral("ВОЛС") });
        // The target row is the control type, which is not selected. Taking out power and fibre
        // leaves control and signal; putting the two back before control gives power, fibre,
        // control, signal.
        dropAt(list, list->visualItemRect(list->topLevelItem(1)).center());
        EXPECT_EQ(listed(list), QStringLiteral("Силовой 0,4 кВ,ВОЛС,Контрольный,Связь"));
        EXPECT_EQ(list->selectedItems().size(), 2);
        // Read while the book is still open: the drop itself stores the order, without waiting for
        // OK.
        EXPECT_EQ(order(), listed(list));
        // One row below every row: it goes last.
        selectNamed(list, { QStringLiteral("Силовой 0,4 кВ") });
        // Two pixels above the bottom of the viewport is below the last row only while the four
        // rows do not fill the list.
        dropAt(list, QPoint(10, list->viewport()->height() - 2));
        EXPECT_EQ(listed(list), QStringLiteral("ВОЛС,Контрольный,Связь,Силовой 0,4 кВ"));
        EXPECT_EQ(order(), listed(list));
    });
    // An edit keeps the type's place; a new type comes last.
    inBook([&](CCablesTypesDlg& dialog) {
        // The book was closed and opened again, so this order was read back from the database.
        EXPECT_EQ(
            listed(dialog.typesList()), QStringLiteral("ВОЛС,Контрольный,Связь,Силовой 0,4 кВ"));
        selectNamed(dialog.typesList(), { QStringLiteral("ВОЛС") });
        // Each name dialog's handler is registered before the click that opens the dialog. The old
        // name is selected first so that typing replaces it instead of adding to it.
        dialogs.handleNext<CAddEditCablesType>([](CAddEditCablesType& type) {
            type.nameEdit()->selectAll();
            UserActions::typeText(type.nameEdit(), QStringLiteral("ВОЛС 8 волокон"));
            click(type.okButton());
        });
        click(dialog.editButton());
        dialogs.handleNext<CAddEditCablesType>([](CAddEditCablesType& type) {
            UserActions::typeText(type.nameEdit(), QStringLiteral("Термопарный"));
            click(type.okButton());
        });
        click(dialog.addButton());
    });
    EXPECT_EQ(
        order(), QStringLiteral("ВОЛС 8 волокон,Контрольный,Связь,Силовой 0,4 кВ,Термопарный"));
}

TEST_F(CableTypesBookTest, CompatibilityIsReadAndWrittenWhicheverWayAPairWasStored)
{
    // The project's own type object gets nothing but the id of the stored power type. The pointer
    // is kept because the object's compatible types are examined after the book has closed.
    CJBSProject& project = *onlyDocument()->GetProject();
    auto* projectPower = new CJBSCablesType;
    projectPower->SetId(power);
    project.GetCablesTypes().Add(projectPower);
    inBook([&](CCablesTypesDlg& dialog) {
        selectNamed(dialog.typesList(), { QStringLiteral("Силовой 0,4 кВ") });
        dialogs.handleNext<CAddEditCablesType>([&](CAddEditCablesType& type) {
            CCableTypesList* others = type.compatibilityList();
            // The type being edited is left out of its own list, and the others stand by name, not
            // in the user's order, where control comes before fibre. Names are in column 1, the
            // check boxes in column 0 and the colours in column 2.
            ASSERT_EQ(listed(others, 1), QStringLiteral("ВОЛС,Контрольный,Связь"));
            // Control is checked although the pair was stored as (control, power) and the dialog
            // was opened from power, the second of the two.
            const Qt::CheckState expected[] = { Qt::Unchecked, Qt::Checked, Qt::Unchecked };
            for (int row = 0; row < 3; ++row)
                EXPECT_EQ(others->topLevelItem(row)->checkState(0), expected[row]) << row;
            EXPECT_EQ(others->topLevelItem(0)->background(2).color(), colorFromColorRef(0xFF8000));
            EXPECT_EQ(type.colourPicker()->GetSelectedColor(), 0x0000FFu);
            saveUiSnapshot(&type, QStringLiteral("cable-type"));
            // Control no longer, fibre and signal now.
            others->topLevelItem(1)->setCheckState(0, Qt::Unchecked);
            others->topLevelItem(0)->setCheckState(0, Qt::Checked);
            others->topLevelItem(2)->setCheckState(0, Qt::Checked);
            click(type.okButton());
        });
        click(dialog.editButton());
        // From the other side the pairs read the same.
        selectNamed(dialog.typesList(), { QStringLiteral("ВОЛС") });
        dialogs.handleNext<CAddEditCablesType>([&](CAddEditCablesType& type) {
            // Opened from fibre, the list has power in row 2. It is checked because of the pair
            // just written from power's side; control in row 0 was never paired with fibre.
            EXPECT_EQ(listed(type.compatibilityList(), 1),
                QStringLiteral("Контрольный,Связь,Силовой 0,4 кВ"));
            EXPECT_EQ(type.compatibilityList()->topLevelItem(2)->checkState(0), Qt::Checked);
            EXPECT_EQ(type.compatibilityList()->topLevelItem(0)->checkState(0), Qt::Unchecked);
            // Cancelled, so the pairs compared below are those written by the first edit alone.
            type.OnCancel();
        });
        click(dialog.editButton());
    });
    // The old pair is gone even though it was stored with control first. The new pairs have the
    // edited type first.
    EXPECT_EQ(pairs(), QStringLiteral("Силовой 0,4 кВ+ВОЛС,Силовой 0,4 кВ+Связь"));
    // The active project's type learnt its compatibility again.
    ASSERT_TRUE(projectPower->GetCompatibleTypes());
    // One compatible type was stored before the edit and two after it, so a count of 2 can only
    // come from reading the pairs again.
    EXPECT_EQ(projectPower->GetCompatibleTypes()->GetCount(), 2);
}

TEST_F(CableTypesBookTest, RefusedNamesKeepTheDialogOpen)
{
    inBook([&](CCablesTypesDlg& dialog) {
        dialogs.handleNext<CAddEditCablesType>([&](CAddEditCablesType& type) {
            // A new type starts without a name, and OK stays disabled until there is one.
            EXPECT_FALSE(type.okButton()->isEnabled());
            // A name longer than the book keeps is refused where it is typed.
            UserActions::typeText(type.nameEdit(), QString(60, QChar(u'Ш')));
            // Sixty letters are typed and the first fifty stay.
            EXPECT_EQ(type.nameEdit()->text(), QString(50, QChar(u'Ш')));
            // Polled, because the tip may appear only after typing has returned.
            QTRY_COMPARE(QToolTip::text(), QStringLiteral("Поле вмещает не более 50 знаков."));
            // A name another type has, in other letters' case, is refused at OK.
            type.nameEdit()->selectAll();
            UserActions::typeText(type.nameEdit(), QStringLiteral("связь"));
            // The answer is queued before the click, since the message comes up while the click is
            // being handled.
            prompts.answerMessage(Answer::Ok);
            click(type.okButton());
            EXPECT_TRUE(type.isVisible());
            EXPECT_EQ(prompts.messages().back().text, StringTable::text(notSavedText));
            type.OnCancel();
        });
        click(dialog.addButton());
    });
    // Neither the fifty-letter name nor the duplicate has reached the table.
    EXPECT_EQ(order(), QStringLiteral("Силовой 0,4 кВ,Контрольный,ВОЛС,Связь"));
}

// A new type whose pair cannot be written is not stored either; the same OK once the pair can
// be written stores the type once, with its pair.
TEST_F(CableTypesBookTest, ANewTypeIsStoredWithItsPairsOrNotAtAll)
{
    // The trigger aborts every insert of a pair but lets the type's own row through, so storing
    // the type gets as far as its pairs and fails there.
    run(QStringLiteral("create trigger refusePairs before insert on CablesTypesCompatibility "
                       "begin select raise(abort, 'refused'); end"));
    inBook([&](CCablesTypesDlg& dialog) {
        dialogs.handleNext<CAddEditCablesType>([&](CAddEditCablesType& type) {
            UserActions::typeText(type.nameEdit(), QStringLiteral("Термопарный"));
            CCableTypesList* others = type.compatibilityList();
            ASSERT_EQ(listed(others, 1), QStringLiteral("ВОЛС,Контрольный,Связь,Силовой 0,4 кВ"));
            others->topLevelItem(0)->setCheckState(0, Qt::Checked);
            prompts.answerMessage(Answer::Ok);
            click(type.okButton());
            EXPECT_TRUE(type.isVisible());
            EXPECT_EQ(prompts.messages().back().text, StringTable::text(notSavedText));
            // The type's row must not remain when its pair fails.
            EXPECT_EQ(order(), QStringLiteral("Силовой 0,4 кВ,Контрольный,ВОЛС,Связь"));
            // The dialog is still open with the typed name and the checked row, so the second
            // click repeats the same OK with the obstacle removed.
            run(QStringLiteral("drop trigger refusePairs"));
            click(type.okButton());
        });
        click(dialog.addButton());
    });
    // The new name stands once, at the end: the failed attempt left no row behind.
    EXPECT_EQ(order(), QStringLiteral("Силовой 0,4 кВ,Контрольный,ВОЛС,Связь,Термопарный"));
    EXPECT_EQ(pairs(), QStringLiteral("Контрольный+Силовой 0,4 кВ,Термопарный+ВОЛС"));
}

TEST_F(CableTypesBookTest, DeleteRemovesTheTypeWithItsPairsOrNeither)
{
    // Only the signal type is protected, so the same book shows one delete that fails and one that
    // succeeds.
    run(QStringLiteral(
        "create trigger keepSignal before delete on CablesTypes when old.Name = 'Связь' "
        "begin select raise(abort, 'kept'); end"));
    // With the pair from SetUp there are now three: control with power, fibre with signal, and
    // control with signal.
    CCablesTypes pairsOf(app->GetStorage());
    ASSERT_TRUE(pairsOf.OpenCompatibility(CDatabaseId()));
    ASSERT_TRUE(pairsOf.SetCompatible(fibre, signal, true));
    ASSERT_TRUE(pairsOf.SetCompatible(control, signal, true));
    inBook([&](CCablesTypesDlg& dialog) {
        selectNamed(dialog.typesList(), { QStringLiteral("Связь") });
        // Two answers: one for the prompt that a successful delete shows as well, one for the
        // database error that follows.
        prompts.answerMessage(Answer::Ok);
        prompts.answerMessage(Answer::Ok);
        click(dialog.deleteButton());
        EXPECT_EQ(prompts.messages().back().text, StringTable::text(databaseErrorText));
        EXPECT_EQ(
            listed(dialog.typesList()), QStringLiteral("Силовой 0,4 кВ,Контрольный,ВОЛС,Связь"));

        selectNamed(dialog.typesList(), { QStringLiteral("Контрольный") });
        prompts.answerMessage(Answer::Ok);
        click(dialog.deleteButton());
        EXPECT_EQ(listed(dialog.typesList()), QStringLiteral("Силовой 0,4 кВ,ВОЛС,Связь"));
    });
    // Deleting control took two of the three pairs with it. The one left belongs to the signal
    // type, so the failed delete did not lose that type's pairs.
    EXPECT_EQ(pairs(), QStringLiteral("ВОЛС+Связь"));
    // Two messages from the failed delete and one from the successful one.
    EXPECT_EQ(prompts.messages().size(), 3);
}

TEST_F(CableTypesBookTest, ATypeUsedByAnOpenProjectIsNotDeleted)
{
    CDRNDoc* document = onlyDocument();
    document->RenameProject(QStringLiteral("Котельная №1"));
    // The use exists only in the open document, which is not saved here, so it has to be found in
    // the project in memory and not in the tables.
    auto* projectFibre = new CJBSCablesType;
    projectFibre->SetId(fibre);
    document->GetProject()->GetCablesTypes().Add(projectFibre);
    cableInTransit(*document, QStringLiteral("ВК-1"), QStringLiteral("ОК-12"))
        ->SetCablesType(projectFibre);
    inBook([&](CCablesTypesDlg& dialog) {
        selectNamed(dialog.typesList(), { QStringLiteral("ВОЛС") });
        prompts.answerMessage(Answer::Ok);
        click(dialog.deleteButton());
        // The refusal is the fixed text followed by the name of the project that uses the type,
        // ended by a line break.
        EXPECT_EQ(prompts.messages().back().text,
            StringTable::text(referenceInUseText) + QStringLiteral("Котельная №1\n"));
    });
    EXPECT_EQ(order(), QStringLiteral("Силовой 0,4 кВ,Контрольный,ВОЛС,Связь"));
}

} // namespace

TEST_F(CableTypesBookTest, WritesTheDatabaseRefusesAreReportedAndChangeNothing)
{
    // Read before commits are refused, so the comparisons have the untouched state to go by.
    const QString storedOrder = order();
    const QString storedPairs = pairs();
    RefusedCommits::refuse(true);
    inBook([&](CCablesTypesDlg& dialog) {
        CCableTypesList* list = dialog.typesList();
        selectNamed(list, { QStringLiteral("Контрольный") });
        // The delete shows two prompts, the second being the error; the drop further down adds the
        // third message.
        prompts.answerMessage(Answer::Ok);
        prompts.answerMessage(Answer::Ok);
        click(dialog.deleteButton());
        EXPECT_EQ(listed(list), storedOrder);
        // A new order the book does not keep: the list goes back to the stored one.
        selectNamed(list, { QStringLiteral("Связь") });
        prompts.answerMessage(Answer::Ok);
        // Dropped on the first row, the signal type would come first if the order were kept.
        dropAt(list, list->visualItemRect(list->topLevelItem(0)).center());
        EXPECT_EQ(listed(list), storedOrder);
    });
    ASSERT_EQ(prompts.messages().size(), 3);
    EXPECT_EQ(prompts.messages()[1].text, StringTable::text(databaseErrorText));
    EXPECT_EQ(prompts.messages()[2].text, StringTable::text(databaseErrorText));
    RefusedCommits::refuse(false);
    // The tables are read again with commits allowed: neither the delete nor the new order may
    // have left a trace.
    EXPECT_EQ(order(), storedOrder);
    EXPECT_EQ(pairs(), storedPairs);
}
