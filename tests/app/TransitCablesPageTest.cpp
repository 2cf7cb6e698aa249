/*
 * Drives the page that lists the cables or the pipes of one transit as a person does, with mouse
 * and keys on the entry fields, the list and the edit dialog, and then checks the rows, the
 * transit, the project and the database. The rows are filled when the page loads, so a test that
 * changes the model directly calls reload() before it looks at them. Answers to messages and
 * handlers of dialogs are queued before the click that raises them, because that click returns
 * only once they are closed. The entry and the edit dialog share the same rules for journal ids
 * and diameters, which several tests try from both sides.
 */
#include "SettingsPageFixture.h"

#include "GridCables.h"

#include "app/CDRNApp.h"
#include "db/CDRNStorage.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSCable_Serializator.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/ScriptedDialogs.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/controls/CCableTypesCB.h"
#include "ui/controls/CColorList.h"
#include "ui/controls/CComboCompletion.h"
#include "ui/dialogs/CAddTransitCablePipe.h"
#include "ui/dialogs/CEditTransitCablePipe.h"
#include "ui/dialogs/CSaveProjectDlg.h"
#include "ui/dialogs/CTransitCablesSelectDlg.h"
#include "ui/dialogs/CableEntryFields.h"
#include "ui/views/CKVXTransitCablesPipesForm.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>

#include <algorithm>
#include <functional>

namespace {

using TransitCablesForm = CKVXTransitCablesPipesForm;
using Answer = MessageService::Answer;
using Icon = MessageService::Icon;

const int pickedTwiceText = 20189;
// Told by the page's entry when a typed id belongs to a pipe of the same transit; the next one is
// told by the edit dialog when the id belongs to a cable elsewhere in the project.
const int journalIdUsedText = 20111;
const int journalIdInProjectText = 20190;
const int noDiameterText = 20103;

/// The project window of the started program with reference books of cables and pipes, and
/// a transit designed with frame class "VA", whose cables are in modules, and which also
/// carries two pipes; its cables page is shown.
class TransitCablesPage : public SettingsPageFixture {
protected:
    // The order of the steps counts: the books are filled before the project uses them, the cables
    // are in the transit before a frame is chosen and modules are filled, and the tree is
    // refreshed before a node of the new transit is clicked.
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        // A failed ASSERT in the base SetUp() leaves only that function. Without this check the
        // set-up would go on with a project that may not be open.
        ASSERT_FALSE(HasFatalFailure());
        // Categories go in before marks, since a mark takes its CategoryId through a select by
        // name and would add no row if the category were missing. The three cable marks differ on
        // purpose: one with a diameter of 12.5, one with 0, and one without a category.
        runStatements(*app->GetStorage(),
            { QStringLiteral("insert into CategoriesCables(Name) values ('Силовые')"),
                QStringLiteral("insert into CategoriesCables(Name) values ('Контрольные')"),
                QStringLiteral("insert into CategoriesPipes(Name) values ('Гофрированные')"),
                QStringLiteral(
                    "insert into MarksCables(CategoryId, Name, ExternalDiameter, Active, Veins) "
                    "select CategoryId, 'ВВГнг', 12.5, -1, '3x2.5' from CategoriesCables "
                    "where Name = 'Силовые'"),
                QStringLiteral(
                    "insert into MarksCables(CategoryId, Name, ExternalDiameter, Active, Veins) "
                    "select CategoryId, 'КВВГ', 0, -1, '7x1.5' from CategoriesCables "
                    "where Name = 'Контрольные'"),
                QStringLiteral(
                    "insert into MarksCables(CategoryId, Name, ExternalDiameter, Active, Veins) "
                    "values (null, 'МКЭШ', 8.4, -1, '2x0.75')"),
                QStringLiteral("insert into MarksPipes(CategoryId, Name, ExternalDiameter, Active) "
                               "select CategoryId, 'ПНД 32', 32, -1 from CategoriesPipes"),
                QStringLiteral(
                    "insert into CablesTypes(Name, Color, SortOrder) values ('Силовой', 255, 1)"),
                QStringLiteral("insert into CablesTypes(Name, Color, SortOrder) values "
                               "('Сигнальный', 65280, 2)") });
        transit = document->CreateNewTransit();
        ASSERT_TRUE(transit);
        transit->SetName(QStringLiteral("Ввод 2-К, котельная"));
        CDatabaseId classId;
        CDatabaseId material;
        ASSERT_TRUE(
            GridCables::findFrameClass(app->GetStorage(), QStringLiteral("VA"), classId, material));
        // Diameters the modules of the class take.
        const std::vector<double> diameters = GridCables::diameters(app->GetStorage(), classId);
        // Also keeps the remainder below from dividing by zero.
        ASSERT_FALSE(diameters.empty());
        const char* cableIds[] = { "2К-07", "2К-03", "2К-11" };
        for (int c = 0; c < 3; ++c) {
            CJBSProjectCablePipe* cable = project->NewCablePipe();
            cable->SetJournalId(QString::fromUtf8(cableIds[c]));
            // Spreads the cables over the list and wraps round its end: with 8 diameters the three
            // cables take the entries 0, 5 and 10 % 8 = 2.
            cable->SetDiameter(diameters[(c * 5) % diameters.size()]);
            transit->AddCablePipe(cable);
        }
        // Added in the reverse of their sorted order, as the cables above are out of order too, so
        // that a list sorted by journal id differs from the transit's own order.
        for (const char* id : { "Т-9", "Т-1" }) {
            CJBSProjectCablePipe* pipe = project->NewCablePipe();
            // This flag is what makes the object a pipe; pipes and cables share one class and one
            // collection in the transit.
            pipe->SetCable(false);
            pipe->SetJournalId(QString::fromUtf8(id));
            pipe->SetDiameter(32);
            transit->AddCablePipe(pipe);
        }
        // A cable of another transit, whose journal id this one must not take.
        other = document->CreateNewTransit();
        CJBSProjectCablePipe* elsewhere = project->NewCablePipe();
        elsewhere->SetJournalId(QStringLiteral("5К-01"));
        other->AddCablePipe(elsewhere);
        CJBSTransit_Serializator mapper(app->GetStorage(), transit);
        ASSERT_TRUE(
            mapper.ChooseFrame(classId, /*sequential=*/true, /*solid=*/false, /*fill=*/true));
        // Comes after ChooseFrame(), which gives the transit the class whose modules are to be
        // filled. Cables that a test adds later are in no module.
        ASSERT_TRUE(mapper.PutCablesIntoModules());
        document->RefreshProjectTree(false);
        show(true);
    }

    // Opens the page through the tree and looks the form up again, so `form` follows the page now
    // shown. A failed ASSERT here returns from show() alone; the calling test goes on.
    void show(bool cables)
    {
        clickNode(cables ? ProjectTreeNodes::TransitCablesNode : ProjectTreeNodes::TransitPipesNode,
            transit);
        form = findView<TransitCablesForm>();
        ASSERT_TRUE(form);
        ASSERT_EQ(form->GetTransit(), transit);
        ASSERT_EQ(form->IsCables(), cables);
    }
    /// Shows the transit's settings page and comes back, which loads the list again.
    void reload()
    {
        // Read before the tree leaves the page, as the form need not outlive the click on another
        // node.
        const bool cables = form->IsCables();
        clickNode(ProjectTreeNodes::TransitNode, transit);
        show(cables);
    }

    CColorList* list() const { return form->GetList(); }
    // The ids the tests pass are those of the entry's boxes: 20095 the category, 20090 the mark,
    // 20096 the journal id, 20097 the diameter and 20181 the cable type.
    QComboBox* combo(int id) const { return control<QComboBox>(form, id); }
    QPushButton* button(int id) const { return control<QPushButton>(form, id); }
    QSpinBox* count() const { return control<QSpinBox>(form, 20099); }
    /// Column `column` of every row, in list order, joined by ",".
    QString column(int column) const
    {
        // A row without text still takes its place between the commas: two cables without journal
        // id before "2К-03" give ",,2К-03".
        QStringList texts;
        for (int row = 0; row < list()->topLevelItemCount(); ++row)
            texts << list()->topLevelItem(row)->text(column);
        return texts.join(QLatin1Char(','));
    }
    /// The cables (or pipes) the transit holds, in its order, by journal id.
    QString transitJournalIds(bool cables) const
    {
        // This is the order in which the cables were added, not the sorted one of the list: after
        // SetUp() it gives "2К-07,2К-03,2К-11", where column(0) gives "2К-03,2К-07,2К-11".
        QStringList ids;
        const CJBSTransitCablesPipes& all = transit->GetCablesPipes();
        for (int i = 0; i < all.GetCount(); ++i) {
            if (all.GetAt(i)->IsCable() == cables)
                ids << all.GetAt(i)->GetJournalId();
        }
        return ids.join(QLatin1Char(','));
    }
    void click(int id) const
    {
        QPushButton* pushButton = button(id);
        // Qt does not pass a click to a disabled button, so without this check a test could go on
        // as though the click had been made and had no effect.
        ASSERT_TRUE(pushButton && pushButton->isEnabled()) << id;
        QTest::mouseClick(pushButton, Qt::LeftButton);
    }
    /// Clicks the rows `rows` of the list, the first alone, the others with Ctrl.
    void selectRows(std::initializer_list<int> rows) const
    {
        // Empty for the first row, so that its plain click drops whatever was selected before;
        // Ctrl then adds the others. A test can therefore call this again without clearing the
        // selection.
        Qt::KeyboardModifiers modifiers;
        for (int row : rows) {
            QTreeWidgetItem* item = list()->topLevelItem(row);
            ASSERT_TRUE(item) << row;
            // An item scrolled out of view has its rectangle outside the viewport, where the click
            // would miss it.
            list()->scrollToItem(item);
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers,
                list()->visualItemRect(item).center());
            modifiers = Qt::ControlModifier;
        }
    }
    void setCount(int value) const { setCountOf(count(), value); }
    static void setCountOf(QSpinBox* spin, int value)
    {
        QTest::mouseClick(spin, Qt::LeftButton);
        // The old number is selected so that the typed digits replace it instead of joining it.
        spin->selectAll();
        QTest::keyClicks(spin, QString::number(value));
        // Fails where the box did not take the number as typed, for example one beyond its range.
        ASSERT_EQ(spin->value(), value);
    }
    /// Replaces the text of the editable `combo` as a person does, the keys going to the box
    /// that has the focus: completion works as it does for a person.
    static void typeInto(QComboBox* combo, const QString& text)
    {
        QTest::mouseClick(combo->lineEdit(), Qt::LeftButton);
        // Ctrl+A selects the old text for the next key to replace. An empty `text` has no such
        // key, so Delete removes the selection; otherwise the old text would stay.
        QTest::keyClick(combo, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(combo, Qt::Key_Delete);
        else
            UserActions::typeText(combo, text);
    }
    QColor rowColour(int row) const { return list()->topLevelItem(row)->background(0).color(); }
    QString lastMessage() const
    {
        // Empty where nothing has been told yet, so a test that expects a message fails on the
        // comparison and not on an empty list.
        return prompts.messages().isEmpty() ? QString() : prompts.messages().last().text;
    }

    // Handlers are queued with handleNext() before the dialog opens, and runs() counts over the
    // whole test: after a second edit it is 2, not 1.
    ScriptedDialogs dialogs;
    CJBSTransit* transit = nullptr;
    CJBSTransit* other = nullptr;
    // Set by show(), and so by reload() too; the helpers above read it at each call.
    TransitCablesForm* form = nullptr;
};

TEST_F(TransitCablesPage, AMixedTransitShowsItsCablesAndItsPipesOnTheirOwnPagesByJournalId)
{
    // The cables were added as 07, 03, 11, so this order shows that the list sorts by journal id.
    EXPECT_EQ(column(0), QStringLiteral("2К-03,2К-07,2К-11"));
    EXPECT_EQ(list()->columnCount(), 7);
    // Column 5 has two meanings: the cable type on the cables page, the plastic flag as "да" or
    // "нет" on the pipes page. Its header changes with it.
    EXPECT_EQ(list()->headerItem()->text(5), StringTable::text(14095));
    // No row is selected after a load, and these two buttons work on the selection.
    EXPECT_FALSE(button(TransitCablesForm::EditButton)->isEnabled());
    EXPECT_FALSE(button(TransitCablesForm::DeleteButton)->isEnabled());
    EXPECT_TRUE(button(TransitCablesForm::AddButton)->isEnabled());
    saveUiSnapshot(&mainWindow(), QStringLiteral("transit-cables"));

    show(false);
    EXPECT_EQ(column(0), QStringLiteral("Т-1,Т-9"));
    EXPECT_EQ(list()->headerItem()->text(5), StringTable::text(11914));
    EXPECT_EQ(column(5), QStringLiteral("нет,нет"));
    saveUiSnapshot(&mainWindow(), QStringLiteral("transit-pipes"));
}

TEST_F(TransitCablesPage, ACountOfFiveWithoutJournalIdAddsFiveEqualCables)
{
    // Cleared first, so that the modified flags checked at the end come from the adding and not
    // from SetUp().
    markUnmodified(transit);
    // The category is chosen before the mark because the box of marks offers those of the chosen
    // category.
    ASSERT_TRUE(UserActions::chooseComboItem(combo(20095), QStringLiteral("Силовые")));
    ASSERT_TRUE(UserActions::chooseComboItem(combo(20090), QStringLiteral("ВВГнг 3x2.5")));
    // The diameter comes from the mark and is locked while the mark is chosen.
    EXPECT_EQ(combo(20097)->currentText(), QStringLiteral("12.50"));
    EXPECT_FALSE(combo(20097)->isEnabled());
    ASSERT_TRUE(UserActions::chooseComboItem(combo(20181), QStringLiteral("Сигнальный")));
    setCount(5);
    click(TransitCablesForm::AddButton);

    EXPECT_EQ(list()->topLevelItemCount(), 8);
    // Cables without a journal id may repeat, and their empty ids sort before the others.
    EXPECT_EQ(column(0), QStringLiteral(",,,,,2К-03,2К-07,2К-11"));
    EXPECT_EQ(column(1).section(QLatin1Char(','), 0, 4),
        QStringLiteral("ВВГнг 3x2.5,ВВГнг 3x2.5,ВВГнг 3x2.5,ВВГнг 3x2.5,ВВГнг 3x2.5"));
    EXPECT_EQ(column(5).section(QLatin1Char(','), 0, 4),
        QStringLiteral("Сигнальный,Сигнальный,Сигнальный,Сигнальный,Сигнальный"));
    // Counts pipes too: 3 cables and 2 pipes from SetUp() and the 5 added now.
    EXPECT_EQ(transit->GetCablesPipes().GetCount(), 10);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(transit->IsModified());
    // The entry is cleared for the next cables.
    EXPECT_EQ(count()->value(), 1);
    // With the mark gone the box falls back to the first of the standard diameters.
    EXPECT_EQ(combo(20097)->currentText(), QStringLiteral("3.00"));
}

TEST_F(TransitCablesPage, AJournalCableTwiceAndAJournalIdInUseAreRefused)
{
    // Picked from the journal: the fields show the cable and are fixed.
    ASSERT_TRUE(UserActions::chooseComboItem(combo(20096), QStringLiteral("2К-07")));
    // The cable exists already, so neither its values nor a count can be given here; the transit
    // holds it too, and adding it again is refused.
    EXPECT_FALSE(combo(20095)->isEnabled());
    EXPECT_FALSE(count()->isEnabled());
    prompts.answerMessage(Answer::Ok);
    click(TransitCablesForm::AddButton);
    EXPECT_EQ(lastMessage(), StringTable::text(pickedTwiceText));
    EXPECT_EQ(prompts.messages().last().icon, Icon::Stop);

    // A pipe's journal id typed for a new cable.
    typeInto(combo(20096), QStringLiteral("Т-9"));
    // A journal id names one cable, so typing one locks the count even when the id is new or, as
    // here, belongs to a pipe.
    EXPECT_FALSE(count()->isEnabled());
    prompts.answerMessage(Answer::Ok);
    click(TransitCablesForm::AddButton);
    EXPECT_EQ(lastMessage(), StringTable::text(journalIdUsedText));
    // The same three cables as before: neither refusal has changed the transit.
    EXPECT_EQ(transitJournalIds(true), QStringLiteral("2К-07,2К-03,2К-11"));

    // The journal id of the other transit's cable, completed as it is typed, adds that cable.
    typeInto(combo(20096), QStringLiteral("5к-"));
    // Completion ignores case: the lower-case "5к-" becomes the stored "5К-01".
    EXPECT_EQ(combo(20096)->currentText(), QStringLiteral("5К-01"));
    click(TransitCablesForm::AddButton);
    // The new cable goes to the end of the transit's order.
    EXPECT_EQ(transitJournalIds(true), QStringLiteral("2К-07,2К-03,2К-11,5К-01"));
    EXPECT_EQ(column(0), QStringLiteral("2К-03,2К-07,2К-11,5К-01"));
}

TEST_F(TransitCablesPage, ATypedDecimalCommaIsReadOnlyWhereItIsTheProgramsDecimalSeparator)
{
    // A QLocale made without arguments copies the present default. It is kept because setDefault()
    // below acts on the whole process and would otherwise reach the tests that run later.
    const QLocale programLocale;
    const struct {
        QLocale::Language language; // the program's locale: its decimal separator
        const char* diameter;
        double stored; // 0: refused
    } cases[] = {
        { QLocale::Russian, "12,5", 12.5 },
        { QLocale::Russian, "13.5", 13.5 },
        { QLocale::English, "14,5", 0 }, // 14 or 14.5: not read
        { QLocale::English, "15.5", 15.5 },
    };
    int added = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.diameter);
        QLocale::setDefault(QLocale(c.language));
        // Counts tries, not successes: the refused third case uses up "Д-3", so the last one adds
        // "Д-4" and no id occurs twice.
        const QString journalId = QStringLiteral("Д-%1").arg(++added);
        typeInto(combo(20096), journalId);
        retype(combo(20097), QString::fromUtf8(c.diameter));
        if (!c.stored)
            prompts.answerMessage(Answer::Ok);
        // The journal id and the diameter are both typed by now; the locale set above decides how
        // the diameter's text is read.
        click(TransitCablesForm::AddButton);
        const CJBSProjectCablePipe* cable = transit->GetCablesPipes().FindByJournalId(journalId);
        if (!c.stored) {
            EXPECT_EQ(lastMessage(), StringTable::text(noDiameterText));
            EXPECT_FALSE(cable);
            // After a refusal the text stays in the fields; the next round replaces both the id
            // and the diameter.
            continue;
        }
        // EXPECT and the `if` instead of ASSERT, since leaving the test here would skip the line
        // that puts the program's locale back.
        EXPECT_TRUE(cable);
        if (cable) {
            EXPECT_DOUBLE_EQ(cable->GetDiameter(), c.stored);
        }
    }
    QLocale::setDefault(programLocale);
}

// The same cable reads differently by how its row came about: a row just added shows the number
// 0.00, while a row loaded from the transit shows the word for an unknown diameter.
TEST_F(TransitCablesPage, AMarkWithoutDiameterShowsUnknownOnlyAfterALoad)
{
    ASSERT_TRUE(UserActions::chooseComboItem(combo(20095), QStringLiteral("Контрольные")));
    ASSERT_TRUE(UserActions::chooseComboItem(combo(20090), QStringLiteral("КВВГ 7x1.5")));
    typeInto(combo(20096), QStringLiteral("2К-20"));
    click(TransitCablesForm::AddButton);
    const QList<QTreeWidgetItem*> added
        = list()->findItems(QStringLiteral("2К-20"), Qt::MatchExactly, 0);
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.front()->text(3), QStringLiteral("0.00"));
    // The red of a row whose diameter is below 3.0;
    // RowColoursFollowTheDiameterAndThePlacementOfTheModule tries that limit.
    EXPECT_EQ(added.front()->background(0).color(), QColor(255, 125, 125));
    EXPECT_EQ(added.front()->text(2), QStringLiteral("Контрольные"));

    reload();
    const QList<QTreeWidgetItem*> loaded
        = list()->findItems(QStringLiteral("2К-20"), Qt::MatchExactly, 0);
    ASSERT_EQ(loaded.size(), 1);
    EXPECT_EQ(loaded.front()->text(3), QStringLiteral("Неизвестен"));

    // Without mark a diameter of 0 is refused.
    ASSERT_EQ(combo(20090)->currentText(), QString());
    // The mark is cleared by now, so this 0 counts as typed by the person. The same value was
    // accepted above, where it came from the mark.
    retype(combo(20097), QStringLiteral("0"));
    prompts.answerMessage(Answer::Ok);
    click(TransitCablesForm::AddButton);
    EXPECT_EQ(lastMessage(), StringTable::text(noDiameterText));
}

// A cable whose mark has no diameter is edited like any other: the disabled field shows the
// mark's diameter, which is not the user's to type.
TEST_F(TransitCablesPage, ACableWhoseMarkHasNoDiameterIsEdited)
{
    ASSERT_TRUE(UserActions::chooseComboItem(combo(20095), QStringLiteral("Контрольные")));
    ASSERT_TRUE(UserActions::chooseComboItem(combo(20090), QStringLiteral("КВВГ 7x1.5")));
    typeInto(combo(20096), QStringLiteral("2К-20"));
    click(TransitCablesForm::AddButton);
    // Loads the row again, so that the edit starts from the one that shows the diameter as
    // unknown.
    reload();
    const QList<QTreeWidgetItem*> rows
        = list()->findItems(QStringLiteral("2К-20"), Qt::MatchExactly, 0);
    ASSERT_EQ(rows.size(), 1);
    // The row is found by its journal id and turned into an index, so the test does not depend on
    // where the sorting puts it.
    selectRows({ list()->indexOfTopLevelItem(rows.front()) });
    dialogs.handleNext<CEditTransitCablePipe>([&](CEditTransitCablePipe& dialog) {
        CableEntryFields& fields = *dialog.GetFields();
        EXPECT_FALSE(fields.diameter->isEnabled());
        typeInto(fields.journalId, QStringLiteral("2К-21"));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        // OK closes the dialog only when the values are accepted.
        EXPECT_FALSE(dialog.isVisible());
    });
    // Taken just before the edit: the same number afterwards proves that the mark's 0 was not
    // refused as a typed 0 would be.
    const qsizetype messages = prompts.messages().size();
    click(TransitCablesForm::EditButton);
    EXPECT_EQ(dialogs.runs(), 1);
    EXPECT_EQ(prompts.messages().size(), messages);
    // Found under the new journal id, and still with its mark, so the edit changed the id alone.
    const CJBSProjectCablePipe* edited
        = transit->GetCablesPipes().FindByJournalId(QStringLiteral("2К-21"));
    ASSERT_TRUE(edited);
    ASSERT_TRUE(edited->GetMark());
    EXPECT_EQ(edited->GetMark()->GetName(), QStringLiteral("КВВГ"));
}

TEST_F(TransitCablesPage, ATypedDiameterIsAddedAsTypedOrRefusedWhenNoCableCanHaveIt)
{
    struct Case {
        const char* typed; // the diameter typed, or none where the mark is chosen
        const char* mark;
        bool added;
        double diameter;
    };
    // The refused values miss in different ways: 20000 is a readable number but too large for a
    // cable, 1e400 is beyond the range of a double, and 0 is no diameter when typed. The mark's
    // own 0 is accepted.
    const Case cases[] = {
        { "20000", nullptr, false, 0 },
        { "1e400", nullptr, false, 0 },
        { "0", nullptr, false, 0 },
        { "12.5", nullptr, true, 12.5 },
        // A mark without diameter gives the cable none.
        { nullptr, "КВВГ 7x1.5", true, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QString::fromUtf8(c.typed ? c.typed : c.mark).toStdString());
        // New cables go to the end of the transit, so the old count is also the index of the one
        // added: with 5 before, it is GetAt(5).
        const int before = transit->GetCablesPipes().GetCount();
        const qsizetype messages = prompts.messages().size();
        if (c.mark) {
            ASSERT_TRUE(UserActions::chooseComboItem(combo(20095), QStringLiteral("Контрольные")));
            ASSERT_TRUE(UserActions::chooseComboItem(combo(20090), QString::fromUtf8(c.mark)));
        } else {
            // A chosen mark would lock the diameter box and nothing could be typed. Neither a
            // refusal nor an add in the earlier rounds leaves one behind.
            ASSERT_EQ(combo(20090)->currentText(), QString());
            retype(combo(20097), QString::fromUtf8(c.typed));
        }
        if (!c.added)
            prompts.answerMessage(Answer::Ok);
        click(TransitCablesForm::AddButton);
        if (c.added) {
            ASSERT_EQ(transit->GetCablesPipes().GetCount(), before + 1);
            EXPECT_DOUBLE_EQ(transit->GetCablesPipes().GetAt(before)->GetDiameter(), c.diameter);
            EXPECT_EQ(prompts.messages().size(), messages);
        } else {
            // A refusal adds nothing and tells one message, no more.
            EXPECT_EQ(transit->GetCablesPipes().GetCount(), before);
            ASSERT_EQ(prompts.messages().size(), messages + 1);
            EXPECT_EQ(lastMessage(), StringTable::text(noDiameterText));
        }
    }
}

// Two things turn a row red: a diameter below 3.0, or a module that has no place in the frame.
// Each has a case of its own here, beside a cable that meets both conditions and stays white.
TEST_F(TransitCablesPage, RowColoursFollowTheDiameterAndThePlacementOfTheModule)
{
    const CJBSTransitCablesPipes& cables = transit->GetCablesPipes();
    struct Case {
        const char* journalId;
        double diameter;
        bool placed;
        QColor colour;
    };
    // The second diameter lies 0.0000015 below 3.0 and is still red, so a tolerance in that
    // comparison must be smaller than this. The third cable is wide enough and red for its module
    // alone.
    const Case cases[] = {
        { "2К-03", 3.0, true, QColor(255, 255, 255) },
        { "2К-07", 2.9999985, true, QColor(255, 125, 125) },
        { "2К-11", 3.0, false, QColor(255, 125, 125) },
    };
    for (const Case& c : cases) {
        CJBSProjectCablePipe* cable = cables.FindByJournalId(QString::fromUtf8(c.journalId));
        ASSERT_TRUE(cable);
        cable->SetDiameter(c.diameter);
        // The cases count on the cables sitting in different modules; in a shared one the last
        // case would take away the place that an earlier one had set.
        CJBSSealedModule* module = transit->FindModuleWithCable(cable);
        ASSERT_TRUE(module);
        // A position of -1, -1 stands for a module that is not placed.
        module->SetPosition(c.placed ? 20.0 : -1.0, c.placed ? 20.0 : -1.0);
    }
    // The model was changed behind the page, and the colours are worked out again when the rows
    // load.
    reload();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.journalId);
        const QList<QTreeWidgetItem*> rows
            = list()->findItems(QString::fromUtf8(c.journalId), Qt::MatchExactly, 0);
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows.front()->background(0).color(), c.colour);
    }
    // A transit of a special modules type shows every row white.
    transit->SetModulesType(5);
    // The diameters and positions from above remain, so the two rows that were red turn white
    // through the modules type alone.
    reload();
    for (int row = 0; row < list()->topLevelItemCount(); ++row)
        EXPECT_EQ(rowColour(row), QColor(255, 255, 255));
}

TEST_F(TransitCablesPage, DeletingRowsTwoFiveAndSixOfTenRemovesExactlyTheirCables)
{
    // Seven more cables beside the three of SetUp() make ten rows. They have no module, unlike
    // "2К-11", which is deleted with them.
    for (int c = 0; c < 7; ++c) {
        CJBSProjectCablePipe* cable = project->NewCablePipe();
        cable->SetJournalId(QStringLiteral("3К-%1").arg(c, 2, 10, QLatin1Char('0')));
        transit->AddCablePipe(cable);
    }
    reload();
    ASSERT_EQ(
        column(0), QStringLiteral("2К-03,2К-07,2К-11,3К-00,3К-01,3К-02,3К-03,3К-04,3К-05,3К-06"));
    // The pointer is taken before the delete, because the transit can no longer find the cable by
    // its id afterwards.
    CJBSProjectCablePipe* inModule
        = transit->GetCablesPipes().FindByJournalId(QStringLiteral("2К-11"));
    ASSERT_TRUE(inModule && transit->IsCableInModules(inModule));
    markUnmodified(transit);
    selectRows({ 2, 5, 6 });
    // Cancel at the question keeps all ten rows.
    prompts.answerMessage(Answer::Cancel);
    click(TransitCablesForm::DeleteButton);
    EXPECT_EQ(list()->topLevelItemCount(), 10);

    // Selected again from scratch, so the test does not rely on what the cancelled delete left
    // selected.
    selectRows({ 2, 5, 6 });
    prompts.answerMessage(Answer::Ok);
    click(TransitCablesForm::DeleteButton);
    // The question is one text put into another: 20112 fills the place in 20113.
    EXPECT_EQ(
        prompts.messages().last().text, StringTable::text(20113).arg(StringTable::text(20112)));
    // Rows count from 0, so 2, 5 and 6 were "2К-11", "3К-02" and "3К-03". Removing one row shifts
    // those after it; a delete that went by stale indexes would take a wrong cable.
    EXPECT_EQ(column(0), QStringLiteral("2К-03,2К-07,3К-00,3К-01,3К-04,3К-05,3К-06"));
    EXPECT_EQ(transitJournalIds(true), QStringLiteral("2К-07,2К-03,3К-00,3К-01,3К-04,3К-05,3К-06"));
    // The selection moves to the row now standing where the first deleted one stood.
    EXPECT_EQ(list()->indexOfTopLevelItem(list()->currentItem()), 2);
    EXPECT_TRUE(document->IsModified());
    // The cables left the transit's modules too; the project keeps them in its journal.
    EXPECT_FALSE(transit->IsCableInModules(inModule));
    // The very same object, so the delete took the cable out of the transit without destroying it.
    EXPECT_EQ(project->FindCablePipeByJournalId(QStringLiteral("2К-11")), inModule);

    // The last row goes: the new last row is selected.
    selectRows({ 6 });
    prompts.answerMessage(Answer::Ok);
    // The Delete key asks and deletes as the button does. Of seven rows the last one, 6, goes, and
    // row 5 becomes current.
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_EQ(list()->topLevelItemCount(), 6);
    EXPECT_EQ(list()->indexOfTopLevelItem(list()->currentItem()), 5);
}

TEST_F(TransitCablesPage, AGrowingDiameterOnASpecialTransitClearsItsFrameChoice)
{
    // This cable joins after the modules were filled and so is in none of them: the edit reaches
    // the frame through the growing diameter, not through a module the cable must leave.
    CJBSProjectCablePipe* cable = project->NewCablePipe();
    cable->SetJournalId(QStringLiteral("4К-01"));
    cable->SetDiameter(12.5);
    transit->AddCablePipe(cable);
    transit->SetModulesType(4);
    // A reference to the transit's own frame, so the checks after the edit read its new state.
    const CJBSSealedFrame& frame = transit->GetSealedFrame();
    // The ids have to be valid first, or finding them invalid at the end would prove nothing.
    ASSERT_TRUE(frame.GetFrameId().IsValid() && frame.GetMaterialId().IsValid());
    reload();
    const QList<QTreeWidgetItem*> rows
        = list()->findItems(QStringLiteral("4К-01"), Qt::MatchExactly, 0);
    ASSERT_EQ(rows.size(), 1);
    selectRows({ list()->indexOfTopLevelItem(rows.front()) });
    dialogs.handleNext<CEditTransitCablePipe>([](CEditTransitCablePipe& dialog) {
        CableEntryFields& fields = *dialog.GetFields();
        EXPECT_EQ(fields.journalId->currentText(), QStringLiteral("4К-01"));
        EXPECT_EQ(fields.diameter->currentText(), QStringLiteral("12.50"));
        // 12.50 is not among the standard diameters, so the dialog puts the cable's own on top of
        // the list.
        EXPECT_EQ(fields.diameter->itemText(0), QStringLiteral("12.50"));
        saveUiSnapshot(&dialog, QStringLiteral("transit-cable-edit"));
        retype(fields.diameter, QStringLiteral("14"));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    });
    click(TransitCablesForm::EditButton);

    // Read from the item found before the edit: the row is updated in place and not replaced.
    EXPECT_EQ(rows.front()->text(3), QStringLiteral("14.00"));
    EXPECT_DOUBLE_EQ(cable->GetDiameter(), 14.0);
    EXPECT_FALSE(frame.GetFrameId().IsValid());
    EXPECT_FALSE(frame.GetDraftInfoId().IsValid());
    EXPECT_FALSE(frame.GetMaterialId().IsValid());
    // The transit holds more than this cable: its class goes too.
    EXPECT_FALSE(frame.HasClassId());
    // The special type goes together with the frame chosen for it.
    EXPECT_EQ(transit->GetModulesType(), 0);
    EXPECT_TRUE(document->IsModified());
}

TEST_F(TransitCablesPage, ARefusedJournalIdOrDiameterKeepsTheDialogOpenWithWhatWasTyped)
{
    selectRows({ 0 });
    // The steps run in one opening of the dialog, so each begins with what the refused one before
    // it left in the fields.
    const struct {
        const char* journalId;
        const char* diameter; // null: the row's own, which keeps the cable in its module
        int message; // 0: accepted
    } steps[] = {
        { "5К-01", nullptr, journalIdInProjectText }, // another cable's
        { "2К-99", "0", noDiameterText },
        { "2К-99", nullptr, 0 },
    };
    double own = 0;
    dialogs.handleNext<CEditTransitCablePipe>([&](CEditTransitCablePipe& dialog) {
        CableEntryFields& fields = *dialog.GetFields();
        // Kept before the typing starts, so that the last step can put the row's own diameter back
        // after the refused 0.
        const QString ownDiameter = fields.diameter->currentText();
        own = ownDiameter.toDouble();
        for (const auto& step : steps) {
            SCOPED_TRACE(step.journalId);
            const QString journalId = QString::fromUtf8(step.journalId);
            const QString diameter = step.diameter ? QString::fromUtf8(step.diameter) : ownDiameter;
            typeInto(fields.journalId, journalId);
            typeInto(fields.diameter, diameter);
            const qsizetype messages = prompts.messages().size();
            if (step.message)
                prompts.answerMessage(Answer::Ok);
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
            // A refused OK leaves the dialog open and an accepted one closes it.
            ASSERT_EQ(dialog.isVisible(), step.message != 0);
            // Nothing is left to check in a closed dialog, so the handler ends here and the click
            // on the edit button returns.
            if (!step.message)
                return;
            ASSERT_EQ(prompts.messages().size(), messages + 1);
            EXPECT_EQ(lastMessage(), StringTable::text(step.message));
            // Everything as typed, the refused field ready to be typed again.
            EXPECT_EQ(fields.journalId->currentText(), journalId);
            EXPECT_EQ(fields.diameter->currentText(), diameter);
            QComboBox* refused
                = step.message == noDiameterText ? fields.diameter : fields.journalId;
            EXPECT_TRUE(
                dialog.focusWidget() == refused || dialog.focusWidget() == refused->lineEdit());
            // The whole text is selected, so the next key typed replaces the refused value.
            EXPECT_EQ(refused->lineEdit()->selectedText(), refused->currentText());
        }
    });
    click(TransitCablesForm::EditButton);
    EXPECT_EQ(dialogs.runs(), 1);
    // The edited row was "2К-03", the first; under its new id it sorts to the end.
    EXPECT_EQ(column(0), QStringLiteral("2К-07,2К-11,2К-99"));
    // `own` is filled inside the handler; 0 here would mean that the dialog did not show a
    // diameter that can be read.
    ASSERT_GT(own, 0);
    EXPECT_DOUBLE_EQ(
        transit->GetCablesPipes().FindByJournalId(QStringLiteral("2К-99"))->GetDiameter(), own);
    EXPECT_TRUE(document->IsModified());
}

// A mark fixes a cable's diameter; taking the mark away leaves the cable its diameter to
// keep or change, not the list's first one.
TEST_F(TransitCablesPage, TakingAwayACablesMarkLeavesItItsDiameter)
{
    CJBSProjectCablePipe* cable = project->NewCablePipe();
    cable->SetJournalId(QStringLiteral("4К-02"));
    // The same 12.5 as the mark given below, so the edit that sets the mark leaves the value
    // alone.
    cable->SetDiameter(12.5);
    transit->AddCablePipe(cable);
    // No cable is in a module, so that no diameter takes one out.
    transit->RemoveAllSealedObjects(/*unplaceOnly=*/false);
    reload();
    const QList<QTreeWidgetItem*> rows = list()->findItems(QStringLiteral("4К-02"), Qt::MatchExactly, 0);
    ASSERT_EQ(rows.size(), 1);
    selectRows({ list()->indexOfTopLevelItem(rows.front()) });
    // The first edit gives the cable a mark, which the second one takes away.
    dialogs.handleNext<CEditTransitCablePipe>([](CEditTransitCablePipe& dialog) {
        CableEntryFields& fields = *dialog.GetFields();
        EXPECT_TRUE(UserActions::chooseComboItem(fields.category, QStringLiteral("Силовые")));
        EXPECT_TRUE(UserActions::chooseComboItem(fields.mark, QStringLiteral("ВВГнг 3x2.5")));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    });
    click(TransitCablesForm::EditButton);
    ASSERT_TRUE(cable->GetMark());

    dialogs.handleNext<CEditTransitCablePipe>([](CEditTransitCablePipe& dialog) {
        CableEntryFields& fields = *dialog.GetFields();
        EXPECT_FALSE(fields.diameter->isEnabled());
        EXPECT_EQ(fields.diameter->currentText(), QStringLiteral("12.50"));
        // The empty entry of the list means no mark, and choosing it unlocks the diameter.
        EXPECT_TRUE(UserActions::chooseComboItem(fields.mark, QString()));
        EXPECT_TRUE(fields.diameter->isEnabled());
        // Still the cable's 12.50 and not 3.00, with which the list of standard diameters starts.
        EXPECT_EQ(fields.diameter->currentText(), QStringLiteral("12.50"));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    });
    // The row is still selected after the first edit, so it is not clicked again.
    click(TransitCablesForm::EditButton);
    EXPECT_EQ(dialogs.runs(), 2);
    EXPECT_FALSE(cable->GetMark());
    EXPECT_DOUBLE_EQ(cable->GetDiameter(), 12.5);
    EXPECT_EQ(rows.front()->text(3), QStringLiteral("12.50"));
}

TEST_F(TransitCablesPage, AGroupEditOfRowsOneFourAndSevenKeepsTheirJournalIds)
{
    // Diameters from 6 to 11 mm, one for each cable, so that the selected rows have no common
    // value to show.
    for (int c = 0; c < 6; ++c) {
        CJBSProjectCablePipe* cable = project->NewCablePipe();
        cable->SetJournalId(QStringLiteral("3К-%1").arg(c, 2, 10, QLatin1Char('0')));
        cable->SetDiameter(6 + c);
        transit->AddCablePipe(cable);
    }
    // No cable is in a module, so that no new diameter takes one out.
    transit->RemoveAllSealedObjects(/*unplaceOnly=*/false);
    reload();
    ASSERT_EQ(column(0), QStringLiteral("2К-03,2К-07,2К-11,3К-00,3К-01,3К-02,3К-03,3К-04,3К-05"));
    // The marks of the rows before the edit, from which the expected column is built below.
    const QString before = column(1);
    // "2К-07", "3К-01" and "3К-04", spread over the list so that rows between them must stay as
    // they are.
    selectRows({ 1, 4, 7 });
    dialogs.handleNext<CEditTransitCablePipe>([](CEditTransitCablePipe& dialog) {
        CableEntryFields& fields = *dialog.GetFields();
        // One journal id cannot go to several cables, so the field is locked for a group.
        EXPECT_FALSE(fields.journalId->isEnabled());
        // The rows share no diameter.
        EXPECT_EQ(fields.diameter->currentText(), QString());
        EXPECT_TRUE(UserActions::chooseComboItem(fields.category, QStringLiteral("Силовые")));
        EXPECT_TRUE(UserActions::chooseComboItem(fields.mark, QStringLiteral("ВВГнг 3x2.5")));
        EXPECT_TRUE(UserActions::chooseComboItem(fields.cablesType, QStringLiteral("Силовой")));
        QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
    });
    // A right click on row 4, one of the selected, opens the dialog for the whole selection. The
    // handler above has to be queued by then.
    QTest::mouseClick(list()->viewport(), Qt::RightButton, {},
        list()->visualItemRect(list()->topLevelItem(4)).center());

    EXPECT_EQ(column(0), QStringLiteral("2К-03,2К-07,2К-11,3К-00,3К-01,3К-02,3К-03,3К-04,3К-05"));
    QStringList marks = before.split(QLatin1Char(','));
    for (int row : { 1, 4, 7 })
        marks[row] = QStringLiteral("ВВГнг 3x2.5");
    // Compares the whole column, so a mark given to a row that was not selected fails as well.
    EXPECT_EQ(column(1), marks.join(QLatin1Char(',')));
    for (const char* id : { "2К-07", "3К-01", "3К-04" }) {
        const CJBSProjectCablePipe* cable
            = transit->GetCablesPipes().FindByJournalId(QString::fromUtf8(id));
        ASSERT_TRUE(cable && cable->GetMark()) << id;
        EXPECT_DOUBLE_EQ(cable->GetDiameter(), 12.5);
        EXPECT_EQ(cable->GetCablesType()->GetName(), QStringLiteral("Силовой"));
    }
    EXPECT_FALSE(transit->GetCablesPipes().FindByJournalId(QStringLiteral("3К-00"))->GetMark());
}

TEST_F(TransitCablesPage, ARightClickOnARowNotSelectedEditsThatRowAndOnASelectedOneTheSelection)
{
    // The clicks below use the rows 0 to 2.
    ASSERT_GE(list()->topLevelItemCount(), 3);
    const auto rightClick = [this](int row) {
        QTest::mouseClick(list()->viewport(), Qt::RightButton, {},
            list()->visualItemRect(list()->topLevelItem(row)).center());
    };
    const auto selected = [this] {
        QList<int> rows;
        for (QTreeWidgetItem* item : list()->selectedItems())
            rows << list()->indexOfTopLevelItem(item);
        // selectedItems() promises no row order, so the indexes are sorted before they are
        // compared.
        std::sort(rows.begin(), rows.end());
        return rows;
    };
    // Rows 0 and 1 selected, row 2 clicked: row 2 alone, its journal id offered for edit.
    selectRows({ 0, 1 });
    // The text is read before the click, while row 2 is not yet part of the selection.
    const QString third = list()->topLevelItem(2)->text(0);
    dialogs.handleNext<CEditTransitCablePipe>([&third](CEditTransitCablePipe& dialog) {
        EXPECT_TRUE(dialog.GetFields()->journalId->isEnabled());
        EXPECT_EQ(dialog.GetFields()->journalId->currentText(), third);
        // Escape leaves the cables as they are; what counts here is which rows the dialog was
        // opened for.
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    rightClick(2);
    EXPECT_EQ(dialogs.runs(), 1);
    EXPECT_EQ(selected(), QList<int>({ 2 }));

    // A click on one of the selected rows edits them all.
    selectRows({ 0, 2 });
    dialogs.handleNext<CEditTransitCablePipe>([](CEditTransitCablePipe& dialog) {
        // The locked journal id shows that the dialog was opened for a group and not for row 2
        // alone.
        EXPECT_FALSE(dialog.GetFields()->journalId->isEnabled());
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    rightClick(2);
    EXPECT_EQ(dialogs.runs(), 2);
    EXPECT_EQ(selected(), QList<int>({ 0, 2 }));

    // Below the rows, with nothing selected: nothing.
    list()->clearSelection();
    const QRect last = list()->visualItemRect(list()->topLevelItem(list()->topLevelItemCount() - 1));
    // The click goes 5 pixels below the last row. Without free space there it would fall outside
    // the viewport and the test would pass without trying anything.
    ASSERT_LT(last.bottom() + 5, list()->viewport()->height());
    QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, QPoint(last.center().x(), last.bottom() + 5));
    // Still the two dialogs from above: the click on the empty part opened none.
    EXPECT_EQ(dialogs.runs(), 2);
}

// After a delete the keys go to the list; an Enter in the entry adds only what the person
// gave, as many as the count field shows, and is refused with why otherwise.
TEST_F(TransitCablesPage, AfterADeleteAnEnterAddsNothingThePersonDidNotGive)
{
    selectRows({ 1 });
    prompts.answerMessage(Answer::Ok);
    click(TransitCablesForm::DeleteButton);
    ASSERT_EQ(column(0), QStringLiteral("2К-03,2К-11"));
    // Waits, because the focus may reach the list only after events still in the queue have been
    // handled.
    QTRY_COMPARE(QApplication::focusWidget(), list());
    // Enter on the list edits the row it stands on.
    dialogs.handleNext<CEditTransitCablePipe>(
        [](CEditTransitCablePipe& dialog) { QTest::keyClick(&dialog, Qt::Key_Escape); });
    QTest::keyClick(list(), Qt::Key_Return);
    EXPECT_EQ(dialogs.runs(), 1);
    // Five objects less the one deleted: the Enter on the list has added nothing.
    EXPECT_EQ(transit->GetCablesPipes().GetCount(), 4);

    struct Case {
        const char* what;
        // What the person does in the fields before the Enter; it also leaves the focus where that
        // Enter goes.
        std::function<void()> give;
        int message; // 0: added
        int added;
    };
    // The cases build on each other: the 9.5 typed in the refused third one stays in the box and
    // is the diameter of the two cables added by the last.
    const Case cases[] = {
        // The focus where the fault put it: in the count.
        { "nothing given", [&] { QTest::mouseClick(count(), Qt::LeftButton); }, 61761, 0 },
        { "3.00 chosen", [&] {
              // 3.00 stands in the box from the start. Going down and up again ends on the same
              // text, but now as a choice of the person, and that makes the difference between
              // this case and the first.
              QTest::mouseClick(combo(20097)->lineEdit(), Qt::LeftButton);
              QTest::keyClick(combo(20097), Qt::Key_Down);
              QTest::keyClick(combo(20097), Qt::Key_Up);
              EXPECT_EQ(combo(20097)->currentText(), QStringLiteral("3.00"));
          }, 0, 1 },
        { "«0» typed over 1000", [&] {
              retype(combo(20097), QStringLiteral("9.5"));
              // A valid count comes first, so the test also shows that the 0 typed over it is
              // refused and 1000 cables are not added.
              setCount(1000);
              count()->selectAll();
              QTest::keyClicks(count(), QStringLiteral("0"));
              EXPECT_EQ(count()->text(), QStringLiteral("0"));
          }, 61762, 0 },
        // The diameter refused with the count stays: the count shown now is the one used.
        { "two of 9.5 mm", [&] { setCount(2); }, 0, 2 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int before = transit->GetCablesPipes().GetCount();
        const qsizetype messages = prompts.messages().size();
        c.give();
        if (c.message)
            prompts.answerMessage(Answer::Ok);
        // Sent to whatever has the focus, as a person's key would be, and not to a fixed field.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_EQ(transit->GetCablesPipes().GetCount(), before + c.added);
        ASSERT_EQ(prompts.messages().size(), messages + (c.message ? 1 : 0));
        if (c.message) {
            const QString told = StringTable::text(c.message);
            // The text of 61762 has a place for a number, filled with 9999; the other message is
            // compared as it stands.
            EXPECT_EQ(lastMessage(), c.message == 61762 ? told.arg(9999) : told);
            EXPECT_EQ(prompts.messages().last().icon, Icon::Stop);
        }
    }
    const CJBSTransitCablesPipes& cables = transit->GetCablesPipes();
    // New cables go to the end, so the last one comes from the last case.
    EXPECT_DOUBLE_EQ(cables.GetAt(cables.GetCount() - 1)->GetDiameter(), 9.5);
}

// Pipes that differ in the plastic flag show the box in its third state: OK keeps each its
// own, a tick gives it to every one.
TEST_F(TransitCablesPage, AGroupEditOfPipesKeepsEachPlasticFlagUnlessTheBoxIsChanged)
{
    show(false);
    // Makes the two pipes differ: "Т-1" is plastic, "Т-9" is not.
    transit->GetCablesPipes().FindByJournalId(QStringLiteral("Т-1"))->SetPlastic(true);
    reload();
    ASSERT_EQ(column(0), QStringLiteral("Т-1,Т-9"));
    // The number of clicks on the box and what column 5 shows afterwards. The case without clicks
    // has to come first: once both pipes are plastic, the box would no longer open in its third
    // state.
    const std::pair<int, const char*> cases[] = { { 0, "да,нет" }, { 1, "да,да" } };
    for (const auto& [clicks, shown] : cases) {
        SCOPED_TRACE(clicks);
        selectRows({ 0, 1 });
        // Copied by name into the lambda, since C++17 does not let a lambda capture a structured
        // binding directly.
        dialogs.handleNext<CEditTransitCablePipe>([clicks = clicks](CEditTransitCablePipe& dialog) {
            QCheckBox* box = dialog.GetFields()->plastic;
            EXPECT_EQ(box->checkState(), Qt::PartiallyChecked);
            // On the box itself: the row is wider than the box and its text.
            for (int click = 0; click < clicks; ++click)
                QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
            QTest::mouseClick(dialog.okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(list()->viewport(), Qt::RightButton, {},
            list()->visualItemRect(list()->topLevelItem(0)).center());
        EXPECT_EQ(column(5), QString::fromUtf8(shown));
    }
    EXPECT_TRUE(transit->GetCablesPipes().FindByJournalId(QStringLiteral("Т-9"))->IsPlastic());
}

TEST_F(TransitCablesPage, SavingStoresTheTransitsCableRows)
{
    // The two cables without journal id come first, because typing an id locks the count.
    setCount(2);
    retype(combo(20097), QStringLiteral("9.5"));
    click(TransitCablesForm::AddButton);
    typeInto(combo(20096), QStringLiteral("2К-15"));
    click(TransitCablesForm::AddButton);
    // The project has not been saved before, so the menu item asks for its name.
    dialogs.handleNext<CSaveProjectDlg>([](CSaveProjectDlg& dialog) {
        dialog.nameEdit()->setText(QStringLiteral("Котельная №2"));
        dialog.OnOK();
    });
    ASSERT_TRUE(UserActions::chooseMenuItem(
        mainWindow(), { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") }));
    ASSERT_FALSE(document->IsModified());

    // The joins keep to the rows of this transit, so "5К-01" of the other one is not counted.
    const QString rows
        = QStringLiteral(" from ProjectCables c join TransitCables tc on tc.CableId = c.CableId "
                         "join Transit t on t.TransitId = tc.TransitId "
                         "where t.TransitName = 'Ввод 2-К, котельная'");
    CDRNStorage& storage = *app->GetStorage();
    // The 3 cables and 2 pipes of SetUp(), the 2 cables without id and "2К-15" make 8.
    EXPECT_EQ(numberOf(storage, QStringLiteral("select count(*) as n") + rows), 8);
    // The two empty ids sort first and leave the two leading commas; the condition on IsCable
    // drops the pipes.
    EXPECT_EQ(columnOf(storage,
                  QStringLiteral("select c.JournalId as n") + rows
                      + QStringLiteral(" and c.IsCable <> 0 order by c.JournalId")),
        QStringLiteral(",,2К-03,2К-07,2К-11,2К-15"));
    // Asks for a range round 9.5 and not for equality, so a small rounding in the stored number
    // does not matter.
    EXPECT_EQ(numberOf(storage,
                  QStringLiteral("select count(*) as n") + rows
                      + QStringLiteral(" and c.JournalId = '' and c.ExternalDiameter > 9.4 and "
                                       "c.ExternalDiameter < 9.6")),
        2);
}

TEST_F(TransitCablesPage, TheAddDialogOffersTheJournalTheMarksAndTheStandardDiameters)
{
    // A cable of the journal with a mark of "Силовые" and a type.
    CJBSProjectCablePipe* marked
        = transit->GetCablesPipes().FindByJournalId(QStringLiteral("2К-11"));
    // The mark was inserted by a statement in SetUp(), so its id is known to the database alone
    // and is asked for here.
    const CDatabaseId mark(numberOf(*app->GetStorage(),
        QStringLiteral("select MarkCableId as n from MarksCables where Name = 'ВВГнг'")));
    CJBSCable_Serializator(app->GetStorage(), project, marked)
        .LoadMarkById(&project->GetCategories(true), &project->GetMarks(true), mark);

    CAddTransitCablePipe cables(
        app->GetStorage(), transit, /*cables=*/true, nullptr, &mainWindow());
    // The dialog is not run modally: the test calls its initialisation itself and goes on working
    // with the fields while it is shown.
    cables.OnInitDialog();
    cables.show();
    CableEntryFields& fields = *cables.GetFields();
    // Without category: the marks without one.
    EXPECT_EQ(fields.mark->count(), 2);
    EXPECT_EQ(fields.mark->itemText(1), QStringLiteral("МКЭШ 2x0.75"));
    // The standard diameters.
    ASSERT_EQ(fields.diameter->count(), 146);
    EXPECT_EQ(fields.diameter->currentText(), QStringLiteral("3.00"));
    // The list rises by 1 mm from 3 to 100 and by 10 mm after that: entry 96 is 3 + 96 = 99, entry
    // 98 is 110, and entry 145 is 110 + 47 * 10 = 580, the last of 146.
    EXPECT_EQ(fields.diameter->itemText(96), QStringLiteral("99.00"));
    EXPECT_EQ(fields.diameter->itemText(97), QStringLiteral("100.00"));
    EXPECT_EQ(fields.diameter->itemText(98), QStringLiteral("110.00"));
    EXPECT_EQ(fields.diameter->itemText(145), QStringLiteral("580.00"));
    saveUiSnapshot(&cables, QStringLiteral("transit-cable-add"));

    // A mark of 12.5 mm: its diameter on top, fixed.
    ASSERT_TRUE(UserActions::chooseComboItem(fields.category, QStringLiteral("Силовые")));
    ASSERT_TRUE(UserActions::chooseComboItem(fields.mark, QStringLiteral("ВВГнг 3x2.5")));
    // 12.50 is no standard diameter, so it is put in front of them.
    EXPECT_EQ(fields.diameter->itemText(0), QStringLiteral("12.50"));
    EXPECT_EQ(fields.diameter->currentIndex(), 0);
    EXPECT_FALSE(fields.diameter->isEnabled());

    // A journal id of the project: its values, fixed, with the marks of its category.
    ASSERT_TRUE(UserActions::chooseComboItem(fields.category, QStringLiteral("Контрольные")));
    ASSERT_TRUE(UserActions::chooseComboItem(fields.journalId, QStringLiteral("2К-11")));
    // The category chosen just before was "Контрольные"; the cable from the journal brings its own
    // and with it the marks of that category.
    EXPECT_EQ(fields.category->currentText(), QStringLiteral("Силовые"));
    EXPECT_EQ(fields.mark->currentText(), QStringLiteral("ВВГнг 3x2.5"));
    EXPECT_EQ(fields.diameter->currentText(), QStringLiteral("12.50"));
    EXPECT_EQ(fields.count->value(), 1);
    for (QWidget* fixed : std::initializer_list<QWidget*> {
             fields.category, fields.mark, fields.diameter, fields.cablesType, fields.count })
        EXPECT_FALSE(fixed->isEnabled()) << fixed->objectName().toStdString();

    // The empty journal entry frees the fields; a count of 2 then clears and fixes the index.
    ASSERT_TRUE(UserActions::chooseComboItem(fields.journalId, QString()));
    EXPECT_TRUE(fields.category->isEnabled());
    EXPECT_TRUE(fields.count->isEnabled());
    // A new id fixes the count alone. The other fields stay open, since no cable in the journal
    // gives their values.
    typeInto(fields.journalId, QStringLiteral("2К-99"));
    EXPECT_FALSE(fields.count->isEnabled());
    EXPECT_TRUE(fields.category->isEnabled());
    // The id is removed first: as long as there is one, the count is locked and 2 could not be
    // typed.
    typeInto(fields.journalId, QString());
    setCountOf(fields.count, 2);
    EXPECT_FALSE(fields.journalId->isEnabled());
    EXPECT_EQ(fields.journalId->currentText(), QString());
    // Back at 1, an id can name the one cable again.
    setCountOf(fields.count, 1);
    EXPECT_TRUE(fields.journalId->isEnabled());

    QTest::mouseClick(cables.findChild<QPushButton*>(QStringLiteral("ok")), Qt::LeftButton);
    EXPECT_EQ(cables.GetResults().count, 1);
    // No mark was chosen after the journal entry was emptied, so the result carries an invalid id
    // and not that of the mark shown earlier.
    EXPECT_FALSE(cables.GetResults().markId.IsValid());

    // Pipes without category: no mark at all.
    CAddTransitCablePipe pipes(
        app->GetStorage(), transit, /*cables=*/false, nullptr, &mainWindow());
    pipes.OnInitDialog();
    // The empty entry alone: the one pipe mark in the book belongs to a category. For cables the
    // list above had "МКЭШ" as well, which has none.
    EXPECT_EQ(pipes.GetFields()->mark->count(), 1);
    // The empty entry and the two pipes "Т-1" and "Т-9"; the cables of the project are not
    // offered.
    EXPECT_EQ(pipes.GetFields()->journalId->count(), 3);
    EXPECT_TRUE(pipes.GetFields()->plastic);
}

} // namespace
