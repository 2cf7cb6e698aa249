/*
 * Drives the cables page and the pipes page of a project window with real clicks and keys, and
 * compares the list, the project's entries, the message boxes and the saved database rows. The
 * base fixture seeds the database and a journal; the derived one also seats one cable in a module
 * and scripts the modal edit dialog. A page has to be shown before the list helpers are used,
 * because they reach its controls through the shared form pointer. Answers to message boxes and
 * steps for dialogs are queued before the click that opens them, since that click returns only
 * when the box or dialog is closed.
 */
#include "SettingsPageFixture.h"

#include "app/AppGlobals.h"
#include "app/CChildFrame.h"
#include "app/CDRNApp.h"
#include "db/CDRNStorage.h"
#include "fw/RegisteredMessage.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedModule.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSCable_Serializator.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedDialogs.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/controls/CColorList.h"
#include "ui/dialogs/CAddEditCategory.h"
#include "ui/dialogs/CCategoriesDlg.h"
#include "ui/dialogs/CEditProjectCablePipe.h"
#include "ui/views/CCablesGroupForm.h"
#include "ui/views/CPipesGroupForm.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QCoreApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStatusBar>
#include <QTest>
#include <QToolTip>

#include <optional>

namespace {

using ProjectCablesForm = CCablesPipesGroupForm;
using Answer = MessageService::Answer;
using Icon = MessageService::Icon;

/// A project window whose project keeps a cable journal of odd rows: diameters 0, 2.99 and
/// 3.00, an entry without index, a pipe, and a cable that a transit holds; the database has
/// categories, active and inactive marks of both kinds and a cable type.
class ProjectCablesPage : public SettingsPageFixture, public DatabaseStatements {
protected:
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        // A fatal failure inside the base SetUp leaves just that function, so it is asked for here
        // before the document and the database are used.
        ASSERT_FALSE(HasFatalFailure());
        // The marks find their category by name, as its id is given by the database; a category
        // therefore has to be inserted before its marks, or the select yields no row and nothing
        // is inserted. 'АВВГ' has Active 0 and must not be offered, 'КВВГ' has neither category
        // nor veins.
        run({ QStringLiteral("insert into CategoriesCables (Name) values ('Силовые')"),
            QStringLiteral("insert into MarksCables (CategoryId, Name, ExternalDiameter, Active, Veins) "
                           "select CategoryId, 'ВВГнг', 12.35, -1, '3x2.5' from CategoriesCables where Name = 'Силовые'"),
            QStringLiteral("insert into MarksCables (CategoryId, Name, ExternalDiameter, Active, Veins) "
                           "select CategoryId, 'АВВГ', 14, 0, '4x4' from CategoriesCables where Name = 'Силовые'"),
            QStringLiteral("insert into MarksCables (CategoryId, Name, ExternalDiameter, Active, Veins) "
                           "values (null, 'КВВГ', 9.1, -1, '')"),
            QStringLiteral("insert into CategoriesPipes (Name) values ('Водопровод')"),
            QStringLiteral("insert into MarksPipes (CategoryId, Name, ExternalDiameter, Active) "
                           "select CategoryId, 'ПНД-32', 32, -1 from CategoriesPipes where Name = 'Водопровод'"),
            QStringLiteral("insert into CablesTypes (Name, Color, SortOrder) values ('Сигнальный «С»', 255, 9000)") });
        transit = document->CreateNewTransit();
        ASSERT_TRUE(transit);
        transit->SetName(QStringLiteral("Ввод 4-К, насосная"));
        // The entries are made out of index order, so the order seen in the list is the page's own
        // sorting. Of the seven, the cables page shows five: the one without index and the pipe
        // are left out.
        held = entry(QStringLiteral("4К-017"), 12.5);
        transit->AddCablePipe(held);
        entry(QStringLiteral("1С-002"), 0.0);
        entry(QStringLiteral("2Т-101"), 2.99);
        entry(QStringLiteral("ё-7"), 3.0);
        entry(QStringLiteral("Ж-3"), 21.0);
        entry(QString(), 8.0);
        CJBSProjectCablePipe* pipe = entry(QStringLiteral("В-1"), 32.0);
        // entry() makes a cable, so a pipe is an entry whose cable flag is cleared afterwards.
        pipe->SetCable(false);
        pipe->SetPlastic(true);
        document->RefreshProjectTree(false);
    }

    // The statements run on the program's own storage, so they read the same database a save
    // writes to.
    CMFCDaoDatabase& database() override { return *app->GetStorage(); }

    // Adds an entry straight to the project without telling a page. A test that calls it while a
    // page is shown has to leave the node and come back, or post the refresh message, before the
    // list has the new row.
    CJBSProjectCablePipe* entry(const QString& index, double diameter)
    {
        CJBSProjectCablePipe* cable = project->NewCablePipe();
        cable->SetJournalId(index);
        cable->SetDiameter(diameter);
        return cable;
    }

    // Goes to the page the way a person does, by its tree node. A missing page is only an EXPECT
    // failure here, because ASSERT cannot be used in a function that returns a value; callers wrap
    // the result in ASSERT_TRUE to stop there.
    template <class Page> Page* show(int node)
    {
        clickNode(node, project);
        auto* page = findView<Page>();
        EXPECT_TRUE(page && page->GetProject() == project);
        return page;
    }
    // Both pages are kept through their common base class, so the helpers below work unchanged on
    // whichever page was shown last.
    ProjectCablesForm* showCables() { return form = show<CCablesGroupForm>(ProjectTreeNodes::ProjectCablesNode); }
    ProjectCablesForm* showPipes() { return form = show<CPipesGroupForm>(ProjectTreeNodes::ProjectPipesNode); }

    // Without a template argument the control is taken for a combo box; line edits, buttons and
    // check boxes have to name their class.
    template <class Control = QComboBox> Control* at(int id) const { return control<Control>(form, id); }
    CColorList* list() const { return at<CColorList>(ProjectCablesForm::List); }
    /// Column `column` of every row, in list order, joined by "|".
    QString listed(int column = ProjectCablesForm::IndexColumn) const
    {
        QStringList texts;
        for (int row = 0; row < list()->topLevelItemCount(); ++row)
            texts << list()->topLevelItem(row)->text(column);
        return texts.join(QLatin1Char('|'));
    }
    // Finds the first row with that index, which matters where two entries share one. A missing
    // row is reported and gives -1, for which topLevelItem() returns null, so the item has to be
    // checked before use where the row may be absent.
    int rowOf(const QString& index) const
    {
        for (int row = 0; row < list()->topLevelItemCount(); ++row) {
            if (list()->topLevelItem(row)->text(ProjectCablesForm::IndexColumn) == index)
                return row;
        }
        ADD_FAILURE() << "no row " << index.toStdString();
        return -1;
    }
    /// Clicks the rows of `indexes`, the first alone, the others with Ctrl.
    void selectRows(const QStringList& indexes) const
    {
        Qt::KeyboardModifiers modifiers;
        for (const QString& index : indexes) {
            QTreeWidgetItem* item = list()->topLevelItem(rowOf(index));
            ASSERT_TRUE(item);
            // A row scrolled out of sight has its rectangle outside the viewport, and the click
            // would miss it.
            list()->scrollToItem(item);
            QTest::mouseClick(list()->viewport(), Qt::LeftButton, modifiers, list()->visualItemRect(item).center());
            modifiers = Qt::ControlModifier;
        }
    }
    /// Clicks the heading of `column`, scrolled into view first.
    void clickHeader(int column) const
    {
        // Scrolling goes by a cell of the first row, so the list must have at least one row.
        list()->scrollTo(list()->model()->index(0, column));
        QHeaderView* header = list()->header();
        const int left = header->sectionViewportPosition(column);
        // The section's position is relative to the scrolled header and may lie outside it. The
        // two checks make sure that the point five pixels inside the section can be hit; otherwise
        // the sorting would silently not happen.
        ASSERT_GE(left, 0);
        ASSERT_LT(left + 5, header->viewport()->width());
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(left + 5, header->height() / 2));
    }
    // A disabled button swallows the click, and the test would then fail at some later, unrelated
    // check. The ASSERTs in this and the other void helpers leave only the helper, not the test
    // that called it.
    static void click(QPushButton* button)
    {
        ASSERT_TRUE(button);
        ASSERT_TRUE(button->isEnabled()) << button->text().toStdString();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    void choose(int id, const QString& text) const { ASSERT_TRUE(UserActions::chooseComboItem(at(id), text)); }
    QStringList comboTexts(int id) const
    {
        QStringList texts;
        for (int i = 0; i < at(id)->count(); ++i)
            texts << at(id)->itemText(i);
        return texts;
    }
    /// Composes an entry in the input panel and clicks Add.
    void add(const QString& index, const QString& diameter)
    {
        // Add is disabled while the index is empty, so the index has to be typed before click()
        // looks at the button. Type, category and mark stay as they are; with a mark chosen the
        // diameter box is disabled, so this helper is for entries without one.
        retype(at<QLineEdit>(ProjectCablesForm::IndexEdit), index);
        retype(at(ProjectCablesForm::DiameterCombo), diameter);
        click(at<QPushButton>(ProjectCablesForm::AddButton));
    }
    // Counts cables and pipes together, also the entry without index, so it is larger than the
    // number of rows listed. The tests compare it before and after a step.
    int projectEntries() const { return project->GetCablesPipes().GetCount(); }

    CJBSTransit* transit = nullptr;
    // The cable "4К-017" of 12.5 mm, which the transit holds and which deleting must therefore
    // spare.
    CJBSProjectCablePipe* held = nullptr;
    // The page shown last; null until showCables() or showPipes() has run.
    ProjectCablesForm* form = nullptr;
};

TEST_F(ProjectCablesPage, ListsTheCablesWithAnIndexInCodePageOrderWithTheirDiameterColourAndTip)
{
    ASSERT_TRUE(showCables());
    saveUiSnapshot(form, QStringLiteral("project-cables-form"));
    // "ё" comes before "Ж" here although its Unicode value is the higher one (U+0451 against
    // U+0416); in Windows-1251 it is 0xB8 against 0xC6.
    EXPECT_EQ(listed(), QStringLiteral("1С-002|2Т-101|4К-017|ё-7|Ж-3"));
    // Five rows make four separators, so the text in the third place belongs to "4К-017".
    EXPECT_EQ(listed(ProjectCablesForm::TransitsColumn), QStringLiteral("||Ввод 4-К, насосная||"));
    // The index field is empty and no row is selected, so none of the three buttons has anything
    // to act on.
    EXPECT_FALSE(at<QPushButton>(ProjectCablesForm::AddButton)->isEnabled());
    EXPECT_FALSE(at<QPushButton>(ProjectCablesForm::EditButton)->isEnabled());
    EXPECT_FALSE(at<QPushButton>(ProjectCablesForm::DeleteButton)->isEnabled());

    struct Case {
        const char* index;
        const char* diameter;
        bool red;
    };
    // The bound is 3 mm: 2.99 is red and 3.00 is not. A diameter of 0 is shown as a word instead
    // of a number and is red as well. The red rows also carry the tip on their mark column, the
    // others an empty one.
    const Case cases[] = { { "1С-002", "Неизвестен", true }, { "2Т-101", "2.99", true }, { "ё-7", "3.00", false } };
    const QString tip = StringTable::text(40151);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        const int row = rowOf(QString::fromUtf8(c.index));
        ASSERT_GE(row, 0);
        QTreeWidgetItem* item = list()->topLevelItem(row);
        EXPECT_EQ(item->text(ProjectCablesForm::DiameterColumn), QString::fromUtf8(c.diameter));
        EXPECT_EQ(item->background(ProjectCablesForm::DiameterColumn).color() == QColor(255, 125, 125), c.red);
        EXPECT_EQ(list()->GetTipText(row, ProjectCablesForm::MarkColumn), c.red ? tip : QString());
    }

    // The header sorts; the transits column by the names shown.
    clickHeader(ProjectCablesForm::TransitsColumn);
    // Four rows have no transit and sort first as empty texts, so the one with a name is last, at
    // row 4.
    EXPECT_EQ(list()->topLevelItem(4)->text(ProjectCablesForm::IndexColumn), QStringLiteral("4К-017"));
    clickHeader(ProjectCablesForm::DiameterColumn);
    // Diameters sort as numbers, with the unknown one as 0. Sorted as text, "12.50" would stand
    // before "2.99" and the word would come last.
    EXPECT_EQ(listed(ProjectCablesForm::DiameterColumn), QStringLiteral("Неизвестен|2.99|3.00|12.50|21.00"));
}

TEST_F(ProjectCablesPage, MarksFollowTheCategoryAndAMarkGivesItsDiameter)
{
    ASSERT_TRUE(showCables());
    QComboBox* diameter = at(ProjectCablesForm::DiameterCombo);
    // The default list has 146 diameters. The count is checked again below, because a chosen mark
    // adds its own diameter to the list and dropping the mark has to take it out.
    EXPECT_EQ(diameter->count(), 146);
    EXPECT_EQ(diameter->currentText(), QStringLiteral("3.00"));
    EXPECT_TRUE(comboTexts(ProjectCablesForm::CategoryList).contains(QStringLiteral("Силовые")));
    // Without category: the active marks without category, named with a blank before no veins.
    EXPECT_TRUE(comboTexts(ProjectCablesForm::MarkList).contains(QStringLiteral("КВВГ ")));
    EXPECT_FALSE(comboTexts(ProjectCablesForm::MarkList).contains(QStringLiteral("ВВГнг 3x2.5")));

    choose(ProjectCablesForm::CategoryList, QStringLiteral("Силовые"));
    // The first item is the empty choice. 'АВВГ' is in the same category but inactive, so it is
    // missing.
    EXPECT_EQ(comboTexts(ProjectCablesForm::MarkList), (QStringList { QString(), QStringLiteral("ВВГнг 3x2.5") }));
    choose(ProjectCablesForm::MarkList, QStringLiteral("ВВГнг 3x2.5"));
    // The mark's 12.35 is put in front of the default diameters, which makes 147, and is selected.
    // The box is disabled while the mark is chosen, since the mark decides the diameter.
    EXPECT_EQ(diameter->itemText(0), QStringLiteral("12.35"));
    EXPECT_EQ(diameter->currentText(), QStringLiteral("12.35"));
    EXPECT_EQ(diameter->count(), 147);
    EXPECT_FALSE(diameter->isEnabled());

    // Another category selects no mark: the diameter is the user's again.
    choose(ProjectCablesForm::CategoryList, QString());
    EXPECT_TRUE(diameter->isEnabled());
    // The second way to lose a mark: the empty item is chosen while the category stays. The added
    // diameter goes, leaving 146, and the selection returns to 3.00.
    choose(ProjectCablesForm::CategoryList, QStringLiteral("Силовые"));
    choose(ProjectCablesForm::MarkList, QStringLiteral("ВВГнг 3x2.5"));
    choose(ProjectCablesForm::MarkList, QString());
    EXPECT_EQ(diameter->count(), 146);
    EXPECT_EQ(diameter->currentText(), QStringLiteral("3.00"));
    EXPECT_TRUE(diameter->isEnabled());
}

TEST_F(ProjectCablesPage, TheInputsStartFromTheTemplateEntryAndItsMark)
{
    // The project's template entry is taken by reference and changed in place, so the page finds
    // the new values when it opens.
    CJBSProjectCablePipe& pattern = project->GetTemplateCablePipe();
    const CDatabaseId mark(number(QStringLiteral("select MarkCableId as n from MarksCables where Name = 'ВВГнг'")));
    // The diameter passed is 4.0, yet the page has to show 12.35: with a mark set, the mark's
    // diameter wins.
    ASSERT_TRUE(CJBSCable_Serializator(app->GetStorage(), project, &pattern)
                    .ApplyValues(&pattern, QStringLiteral("Ш-1"), mark, CDatabaseId(), nullptr, 4.0, false));
    // Changing the template may have marked the project, so the flags are cleared first; what the
    // end of the test reads then comes from showing the page alone.
    markUnmodified(project);
    ASSERT_TRUE(showCables());
    EXPECT_EQ(at(ProjectCablesForm::CategoryList)->currentText(), QStringLiteral("Силовые"));
    EXPECT_EQ(at(ProjectCablesForm::MarkList)->currentText(), QStringLiteral("ВВГнг 3x2.5"));
    EXPECT_EQ(at(ProjectCablesForm::DiameterCombo)->currentText(), QStringLiteral("12.35"));
    EXPECT_FALSE(at(ProjectCablesForm::DiameterCombo)->isEnabled());
    EXPECT_EQ(at<QLineEdit>(ProjectCablesForm::IndexEdit)->text(), QStringLiteral("Ш-1"));
    EXPECT_TRUE(at<QPushButton>(ProjectCablesForm::AddButton)->isEnabled());
    // Showing the page marks nothing.
    EXPECT_FALSE(document->IsModified());
    EXPECT_FALSE(project->IsModified());
}

TEST_F(ProjectCablesPage, RefusedAdditionsLeaveTheProjectAndTheListAsTheyWere)
{
    ASSERT_TRUE(showCables());
    const QString rows = listed();
    const int entries = projectEntries();
    // The fixture's own changes may have marked the document. With the flag cleared, an addition
    // that is refused but still touches the project would be noticed.
    document->SetModifiedAndRefresh(false, project);
    struct Case {
        const char* index;
        const char* diameter;
        int message;
    };
    // Each case has one reason to be refused. "Н-1" is a free index, so the diameter is at fault:
    // 11912 for what is no positive number, 20103 for what is above 10000. "1e400" is beyond the
    // range of a double and still gets the message about the bound. The last case has a good
    // diameter but an index already in the journal, 11906.
    const Case cases[] = {
        { "Н-1", "Неизвестен", 11912 },
        { "Н-1", "0", 11912 },
        { "Н-1", "-5", 11912 },
        // No cable is that thick: the message names the bound.
        { "Н-1", "1e9", 20103 },
        { "Н-1", "10000.5", 20103 },
        { "Н-1", "1e400", 20103 },
        { "4К-017", "12.5", 11906 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.index) + " " + c.diameter);
        prompts.answerMessage(Answer::Ok);
        add(QString::fromUtf8(c.index), QString::fromUtf8(c.diameter));
        // A fatal check, because back() on an empty list is not allowed.
        ASSERT_FALSE(prompts.messages().isEmpty());
        EXPECT_EQ(prompts.messages().back().text, StringTable::text(c.message));
        EXPECT_EQ(prompts.messages().back().icon, Icon::Stop);
        EXPECT_EQ(projectEntries(), entries);
        EXPECT_EQ(listed(), rows);
        EXPECT_FALSE(document->IsModified());
    }
}

TEST_F(ProjectCablesPage, AnAdditionIsListedInIndexOrderAndSaved)
{
    ASSERT_TRUE(showCables());
    // The user sorted by diameter; the addition sorts by index and keeps the header's arrow.
    clickHeader(ProjectCablesForm::DiameterColumn);
    document->SetModifiedAndRefresh(false, project);

    // The category comes before the mark: choosing a category fills the list of marks anew and
    // drops the mark selected.
    choose(ProjectCablesForm::TypeList, QStringLiteral("Сигнальный «С»"));
    choose(ProjectCablesForm::CategoryList, QStringLiteral("Силовые"));
    choose(ProjectCablesForm::MarkList, QStringLiteral("ВВГнг 3x2.5"));
    retype(at<QLineEdit>(ProjectCablesForm::IndexEdit), QStringLiteral("3Ш-044"));
    // Not through add(), which would type into the diameter box that the mark has disabled.
    click(at<QPushButton>(ProjectCablesForm::AddButton));

    EXPECT_EQ(listed(), QStringLiteral("1С-002|2Т-101|3Ш-044|4К-017|ё-7|Ж-3"));
    const int row = rowOf(QStringLiteral("3Ш-044"));
    QTreeWidgetItem* item = list()->topLevelItem(row);
    EXPECT_EQ(item->text(ProjectCablesForm::MarkColumn), QStringLiteral("ВВГнг 3x2.5"));
    EXPECT_EQ(item->text(ProjectCablesForm::CategoryColumn), QStringLiteral("Силовые"));
    EXPECT_EQ(item->text(ProjectCablesForm::DiameterColumn), QStringLiteral("12.35"));
    EXPECT_EQ(item->text(ProjectCablesForm::KindColumn), QStringLiteral("Сигнальный «С»"));
    // The arrow stays on the diameter column although the rows are in index order again, so the
    // arrow does not tell how the list is sorted after an addition.
    EXPECT_EQ(list()->GetHeaderImage(ProjectCablesForm::DiameterColumn), 0);
    EXPECT_TRUE(document->IsModified());
    EXPECT_TRUE(project->IsModified());
    // The inputs are cleared.
    EXPECT_TRUE(at<QLineEdit>(ProjectCablesForm::IndexEdit)->text().isEmpty());
    EXPECT_FALSE(at<QPushButton>(ProjectCablesForm::AddButton)->isEnabled());
    // Clearing the inputs also drops the mark, and this is what enables the diameter box again and
    // brings back its default.
    EXPECT_EQ(at(ProjectCablesForm::DiameterCombo)->currentText(), QStringLiteral("3.00"));
    EXPECT_TRUE(at(ProjectCablesForm::DiameterCombo)->isEnabled());
    EXPECT_EQ(at(ProjectCablesForm::MarkList)->currentText(), QString());

    // The program's decimal separator is a comma: a typed decimal comma is the decimal point.
    add(QStringLiteral("5Л-1"), QStringLiteral("7,5"));
    EXPECT_EQ(list()->topLevelItem(rowOf(QStringLiteral("5Л-1")))->text(ProjectCablesForm::DiameterColumn), QStringLiteral("7.50"));
    // The thickest diameter a cable can have.
    add(QStringLiteral("6Г-1"), QStringLiteral("1e4"));
    // The bound itself is accepted: 1e4 is exactly 10000, whereas 10000.5 is refused.
    EXPECT_EQ(list()->topLevelItem(rowOf(QStringLiteral("6Г-1")))->text(ProjectCablesForm::DiameterColumn), QStringLiteral("10000.00"));

    saveAs(QStringLiteral("Насосная станция №2"));
    // The joins prove that the row refers to the mark and to the type by id, which a comparison of
    // listed texts could not show.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from ProjectCables c inner join MarksCables m "
                                    "on c.MarkCableId = m.MarkCableId where c.JournalId = '3Ш-044' "
                                    "and m.Name = 'ВВГнг' and c.IsCable <> 0")),
        1);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from ProjectCables c inner join CablesTypes t "
                                    "on c.CableTypeId = t.CableTypeId where c.JournalId = '3Ш-044' "
                                    "and t.Name = 'Сигнальный «С»'")),
        1);
    // The comma typed in "7,5" has reached the database as the number 7.5.
    EXPECT_EQ(number(QStringLiteral(
                  "select count(*) as n from ProjectCables where JournalId = '5Л-1' and ExternalDiameter = 7.5")),
        1);
}

TEST_F(ProjectCablesPage, ATypedDecimalCommaIsReadOnlyWhereItIsTheProgramsDecimalSeparator)
{
    ASSERT_TRUE(showCables());
    // A default-constructed QLocale is the current default. The default holds for the whole
    // process, so this one is set again after the loop for the tests that follow.
    const QLocale programLocale;
    struct Case {
        QLocale::Language language; // the program's locale: its decimal separator
        const char* diameter;
        const char* listedAs; // empty: refused
        int message;
    };
    // With a decimal comma "12,5" is 12.50; where the separator is a point the same text is
    // refused and not cut down to 12. Blanks and a unit around the number do no harm, and a point
    // is read in both locales. "0,000" is read as zero, so it gets 11912, while "10000,01" is just
    // over the bound and gets 20103.
    const Case cases[] = {
        { QLocale::Russian, "12,5", "12.50", 0 },
        { QLocale::Russian, " 9,75 мм", "9.75", 0 },
        { QLocale::Russian, "12.5", "12.50", 0 },
        { QLocale::Russian, "0,000", "", 11912 },
        { QLocale::Russian, "10000,01", "", 20103 },
        { QLocale::English, "12,5", "", 11912 },
        { QLocale::English, "12.5", "12.50", 0 },
        // A comma with no digit after it is no decimal comma.
        { QLocale::English, "14,", "14.00", 0 },
        { QLocale::English, "1e9", "", 20103 },
    };
    int added = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.diameter) + (c.language == QLocale::Russian ? " ru" : " en"));
        QLocale::setDefault(QLocale(c.language));
        const int entries = projectEntries();
        // Every case takes a new index, so a refusal cannot come from an index used twice.
        const QString index = QStringLiteral("Д-%1").arg(++added);
        // The prompts keep the messages of earlier cases, so the count before the click tells
        // whether this case brought one.
        const qsizetype messages = prompts.messages().size();
        if (c.message)
            prompts.answerMessage(Answer::Ok);
        add(index, QString::fromUtf8(c.diameter));
        if (c.message) {
            ASSERT_EQ(prompts.messages().size(), messages + 1);
            EXPECT_EQ(prompts.messages().back().text, StringTable::text(c.message));
            EXPECT_EQ(projectEntries(), entries);
        } else {
            EXPECT_EQ(prompts.messages().size(), messages);
            EXPECT_EQ(projectEntries(), entries + 1);
            EXPECT_EQ(list()->topLevelItem(rowOf(index))->text(ProjectCablesForm::DiameterColumn), QString::fromUtf8(c.listedAs));
        }
    }
    QLocale::setDefault(programLocale);
}

TEST_F(ProjectCablesPage, DeletingKeepsTheEntriesThatTransitsHold)
{
    ASSERT_TRUE(showCables());
    const int entries = projectEntries();
    // Ctrl+A in the index field selects every row; Cancel then changes nothing.
    QTest::keyClick(at<QLineEdit>(ProjectCablesForm::IndexEdit), Qt::Key_A, Qt::ControlModifier);
    // The selection covers the five rows listed, not the entry without index or the pipe, which
    // this page does not show.
    EXPECT_EQ(list()->selectedItems().size(), 5);
    prompts.answerMessage(Answer::Cancel);
    click(at<QPushButton>(ProjectCablesForm::DeleteButton));
    EXPECT_EQ(projectEntries(), entries);

    document->SetModifiedAndRefresh(false, project);
    selectRows({ QStringLiteral("2Т-101"), QStringLiteral("4К-017"), QStringLiteral("Ж-3") });
    // The Edit button works on a single row. Several rows are edited together by the right click
    // on the list.
    EXPECT_FALSE(at<QPushButton>(ProjectCablesForm::EditButton)->isEnabled());
    // Two boxes follow one click: the question before deleting, then the notice that "4К-017" is
    // in use. Both answers have to be waiting before the click.
    prompts.answerMessage(Answer::Ok);
    prompts.answerMessage(Answer::Ok);
    const qsizetype before = prompts.messages().size();
    click(at<QPushButton>(ProjectCablesForm::DeleteButton));
    ASSERT_EQ(prompts.messages().size(), before + 2);
    EXPECT_EQ(prompts.messages()[before].text, QStringLiteral("Вы действительно хотите удалить выбранные объекты?"));
    EXPECT_EQ(prompts.messages()[before].icon, Icon::Exclamation);
    EXPECT_EQ(prompts.messages()[before].buttons, MessageService::Buttons::OkCancel);
    EXPECT_EQ(prompts.messages()[before + 1].text,
        QStringLiteral("4К-017 используется в следующих вводах: \nВвод 4-К, насосная"));
    EXPECT_EQ(listed(), QStringLiteral("1С-002|4К-017|ё-7"));
    // Three rows were selected, but the held cable stays, so two entries go.
    EXPECT_EQ(projectEntries(), entries - 2);
    EXPECT_TRUE(transit->ContainsCable(held));
    EXPECT_TRUE(document->IsModified());
    // The row at the first deleted place is selected.
    ASSERT_EQ(list()->selectedItems().size(), 1);
    // Rows 1, 2 and 4 were selected. The first deleted place is 1, and after the deletion "4К-017"
    // stands there.
    EXPECT_EQ(list()->selectedItems().front()->text(ProjectCablesForm::IndexColumn), QStringLiteral("4К-017"));

    // The Delete key on the list; deleting the last row selects the new last row.
    selectRows({ QStringLiteral("ё-7") });
    // One answer is enough, because no transit holds "ё-7". It was row 2 of three, a place that no
    // longer exists, so the selection moves to row 1.
    prompts.answerMessage(Answer::Ok);
    QTest::keyClick(list(), Qt::Key_Delete);
    EXPECT_EQ(listed(), QStringLiteral("1С-002|4К-017"));
    ASSERT_EQ(list()->selectedItems().size(), 1);
    EXPECT_EQ(list()->selectedItems().front()->text(ProjectCablesForm::IndexColumn), QStringLiteral("4К-017"));
}

TEST_F(ProjectCablesPage, PipesFormListsThePipesWithTheirPlasticFlag)
{
    ASSERT_TRUE(showPipes());
    saveUiSnapshot(form, QStringLiteral("project-pipes-form"));
    EXPECT_EQ(listed(), QStringLiteral("В-1"));
    // The same column that names the cable's type on the cables page shows the plastic flag here,
    // as the program's word for yes.
    EXPECT_EQ(listed(ProjectCablesForm::KindColumn), StringTable::text(20136));
    // Without category no mark, and the default diameters.
    EXPECT_EQ(comboTexts(ProjectCablesForm::MarkList), QStringList { QString() });
    EXPECT_EQ(at(ProjectCablesForm::DiameterCombo)->count(), 146);
    choose(ProjectCablesForm::CategoryList, QStringLiteral("Водопровод"));
    choose(ProjectCablesForm::MarkList, QStringLiteral("ПНД-32"));
    EXPECT_EQ(at(ProjectCablesForm::DiameterCombo)->currentText(), QStringLiteral("32.00"));

    auto* plastic = at<QCheckBox>(ProjectCablesForm::PlasticCheck);
    QTest::mouseClick(plastic, Qt::LeftButton);
    retype(at<QLineEdit>(ProjectCablesForm::IndexEdit), QStringLiteral("В-2"));
    click(at<QPushButton>(ProjectCablesForm::AddButton));
    EXPECT_EQ(listed(), QStringLiteral("В-1|В-2"));
    CJBSProjectCablePipe* added = project->FindCablePipeByJournalId(QStringLiteral("В-2"));
    ASSERT_TRUE(added);
    // Nothing in the input panel says cable or pipe; the page an entry is added from decides it.
    EXPECT_FALSE(added->IsCable());
    EXPECT_TRUE(added->IsPlastic());
    // The plastic box is cleared with the other inputs, so the next pipe does not inherit the
    // tick.
    EXPECT_FALSE(plastic->isChecked());

    // The cables form never lists a pipe.
    ASSERT_TRUE(showCables());
    EXPECT_FALSE(listed().contains(QStringLiteral("В-")));
}

TEST_F(ProjectCablesPage, TheReferenceBookMessageToTheWindowReloadsTheProjectShown)
{
    ASSERT_TRUE(showCables());
    QWidget* frame = form;
    // The message is meant for the project's window, so the parents of the form are followed up to
    // its frame.
    while (frame && !qobject_cast<CChildFrame*>(frame))
        frame = frame->parentWidget();
    ASSERT_TRUE(frame);
    // Added behind the page's back: the row can appear only if the message makes the page read the
    // project again.
    entry(QStringLiteral("0А-9"), 4.0);
    RegisteredMessage::post(frame, AppGlobals::cablesPipesDiamsRefreshMessage());
    // The message is posted, so it arrives only when events are processed. The second round takes
    // what handling the first may have posted in turn.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    EXPECT_EQ(listed(), QStringLiteral("0А-9|1С-002|2Т-101|4К-017|ё-7|Ж-3"));
}

/// The cable "4К-017" sits in a module of its transit that takes 10 to 14 mm.
class ProjectCablesEditing : public ProjectCablesPage {
protected:
    void SetUp() override
    {
        ProjectCablesPage::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        CJBSSealedModule* module = transit->NewSealedModule(CDatabaseId(), /*add=*/true);
        // The cable's 12.5 mm lies inside the range and takes the module's single place. A test
        // that enlarges it past 14 mm makes it unfit for the module.
        module->SetDiameterRange(10.0, 14.0);
        module->SetCablesPlacesNum(1);
        module->AddCable(held);
        ASSERT_TRUE(transit->IsCableInModules(held));
        // The page is shown last, after the module is filled. The tests of this fixture start on
        // the cables page, and those about pipes switch from there.
        ASSERT_TRUE(showCables());
    }

    /// Runs the next edit dialog through `step`, which ends it.
    void inDialog(std::function<void(CEditProjectCablePipe&)> step)
    {
        // Only queues the step; it runs when the next edit dialog opens. The step has to close the
        // dialog by OK, Escape or Cancel, or the action that opened it never returns.
        dialogs->handleNext<CEditProjectCablePipe>(std::move(step));
    }
    // The dialog's controls carry their numeric ids as object names; "1" is the OK button.
    static void ok(CEditProjectCablePipe& dialog) { click(dialog.findChild<QPushButton*>(QStringLiteral("1"))); }
    template <class Control = QComboBox> static Control* in(CEditProjectCablePipe& dialog, int id)
    {
        // A missing control is reported but null is still returned, as a function with a result
        // cannot use ASSERT.
        auto* found = dialog.findChild<Control*>(QString::number(id));
        EXPECT_TRUE(found) << "no control " << id;
        return found;
    }
    static QStringList texts(QComboBox* combo)
    {
        QStringList all;
        for (int i = 0; i < combo->count(); ++i)
            all << combo->itemText(i);
        return all;
    }
    void rightClickOnList() const
    {
        // Aims at the lower left corner of the viewport, which a short list leaves empty, so the
        // click edits the rows already selected and does not pick another.
        QTest::mouseClick(list()->viewport(), Qt::RightButton, {}, QPoint(5, list()->viewport()->height() - 3));
    }

    /// Saving runs the program's own save dialog, so the script ends first.
    void saveAfterTheScript(const QString& name)
    {
        dialogs.reset();
        saveAs(name);
    }

    // Optional so that a test can end the script before the fixture does. After
    // saveAfterTheScript() it is empty, and inDialog() must not be called any more.
    std::optional<ScriptedDialogs> dialogs { std::in_place };
};

TEST_F(ProjectCablesEditing, AGrownDiameterTakesTheCableOutOfItsModuleAndNamesTheTransit)
{
    selectRows({ QStringLiteral("4К-017") });
    document->SetModifiedAndRefresh(false, project);
    inDialog([](CEditProjectCablePipe& dialog) {
        saveUiSnapshot(&dialog, QStringLiteral("project-cable-dialog"));
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Изменить"));
        EXPECT_EQ(in<QLineEdit>(dialog, CEditProjectCablePipe::IndexEdit)->text(), QStringLiteral("4К-017"));
        EXPECT_TRUE(in<QLineEdit>(dialog, CEditProjectCablePipe::IndexEdit)->isEnabled());
        EXPECT_EQ(in(dialog, CEditProjectCablePipe::DiameterCombo)->currentText(), QStringLiteral("12.50"));
        // The cable's own diameter is put in front of the default ones, as the page does for a
        // mark's.
        EXPECT_EQ(in(dialog, CEditProjectCablePipe::DiameterCombo)->itemText(0), QStringLiteral("12.50"));
        EXPECT_FALSE(in<QCheckBox>(dialog, CEditProjectCablePipe::PlasticCheck)->isVisible());
        // Clearing the index disables OK; a character enables it again.
        retype(in<QLineEdit>(dialog, CEditProjectCablePipe::IndexEdit), QString());
        EXPECT_FALSE(dialog.findChild<QPushButton*>(QStringLiteral("1"))->isEnabled());
        retype(in<QLineEdit>(dialog, CEditProjectCablePipe::IndexEdit), QStringLiteral("4К-018"));
        // 20 mm is outside the module's 10 to 14, which is what brings the notice after OK.
        retype(in(dialog, CEditProjectCablePipe::DiameterCombo), QStringLiteral("20"));
        ASSERT_TRUE(UserActions::chooseComboItem(in(dialog, CEditProjectCablePipe::TypeList), QStringLiteral("Сигнальный «С»")));
        ok(dialog);
    });
    prompts.answerMessage(Answer::Ok);
    click(at<QPushButton>(ProjectCablesForm::EditButton));
    ASSERT_FALSE(prompts.messages().isEmpty());
    // The text names the project, and the transits concerned follow, each ended by a line break.
    EXPECT_EQ(prompts.messages().back().text,
        StringTable::text(11909).arg(project->GetName()) + QStringLiteral("Ввод 4-К, насосная\n"));
    EXPECT_EQ(prompts.messages().back().icon, Icon::Information) << "a notice, not a refusal";
    // The emptied module is gone, so the transit is asked.
    EXPECT_FALSE(transit->IsCableInModules(held));
    // The cable leaves only the module. It still belongs to the transit, which is why the list
    // goes on naming the transit in its row.
    EXPECT_TRUE(transit->ContainsCable(held));
    EXPECT_EQ(listed(), QStringLiteral("1С-002|2Т-101|4К-018|ё-7|Ж-3"));
    QTreeWidgetItem* item = list()->topLevelItem(rowOf(QStringLiteral("4К-018")));
    EXPECT_EQ(item->text(ProjectCablesForm::DiameterColumn), QStringLiteral("20.00"));
    EXPECT_EQ(item->text(ProjectCablesForm::TransitsColumn), QStringLiteral("Ввод 4-К, насосная"));
    EXPECT_EQ(item->text(ProjectCablesForm::KindColumn), QStringLiteral("Сигнальный «С»"));
    EXPECT_TRUE(document->IsModified());

    saveAfterTheScript(QStringLiteral("Насосная станция №3"));
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from ProjectCables where JournalId = '4К-018' "
                                    "and ExternalDiameter = 20 and CableTypeId is not null")),
        1);
    // The row was changed under its new index and not written a second time beside the old one.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from ProjectCables where JournalId = '4К-017'")), 0);
}

TEST_F(ProjectCablesEditing, ARefusedEditKeepsTheDialogAsTypedAndChangesNothing)
{
    entry(QStringLiteral("Ж-3"), 5.0); // a second entry of that index
    // Leaving the node and coming back makes the page list the entry just added.
    clickProjectNode();
    ASSERT_TRUE(showCables());
    struct Case {
        const char* row;
        const char* index;
        const char* diameter; // empty: left as shown
        int message;          // 0: accepted
    };
    // 11906 is for an index another entry has, 11912 for a diameter that is no positive number,
    // 20103 for one above 10000. Each refused case breaks one of these rules alone: for "4К-017"
    // with 5 the diameter is fine and the index is taken.
    const Case cases[] = {
        { "1С-002", "1С-002", "", 0 }, // "Неизвестен" left as it was is not written
        { "1С-002", "1С-002", "нет", 11912 }, // a typed text that is no diameter
        { "2Т-101", "Ж-3", "", 11906 },
        { "2Т-101", "4К-017", "5", 11906 },
        { "2Т-101", "2Т-101", "0,000", 11912 },
        { "2Т-101", "2Т-101", "25000", 20103 },
        { "Ж-3", "Ж-3", "", 0 }, // an unchanged index is not checked, though another has it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.row);
        const QString index = QString::fromUtf8(c.index);
        const QString diameter = QString::fromUtf8(c.diameter);
        selectRows({ QString::fromUtf8(c.row) });
        // Index and diameter columns together. The comparison at the end holds for the accepted
        // cases too, since they write back what was there.
        const QString before = listed() + listed(ProjectCablesForm::DiameterColumn);
        // Capturing by reference is fine here: the dialog runs inside the key press further down,
        // while these variables are still alive.
        inDialog([&](CEditProjectCablePipe& dialog) {
            QLineEdit* indexEdit = in<QLineEdit>(dialog, CEditProjectCablePipe::IndexEdit);
            QComboBox* diameterBox = in(dialog, CEditProjectCablePipe::DiameterCombo);
            retype(indexEdit, index);
            if (!diameter.isEmpty())
                retype(diameterBox, diameter);
            const QString typedDiameter = diameterBox->currentText();
            ok(dialog);
            // OK closes the dialog exactly when nothing is refused.
            ASSERT_EQ(dialog.isVisible(), c.message != 0);
            if (!c.message)
                return;
            // Refused: the dialog stays as typed, the refused field ready to be typed again.
            EXPECT_EQ(indexEdit->text(), index);
            EXPECT_EQ(diameterBox->currentText(), typedDiameter);
            // The focus of an editable combo box may be reported on the box or on the line edit
            // inside it, so the line edit's parent is accepted too.
            QLineEdit* refused = c.message == 11906 ? indexEdit : diameterBox->lineEdit();
            EXPECT_TRUE(
                dialog.focusWidget() == refused || dialog.focusWidget() == refused->parentWidget());
            // The whole text is selected, so the next key replaces it.
            EXPECT_EQ(refused->selectedText(), refused->text());
            // The refused dialog is still open and modal; without Escape the test would wait for
            // it forever.
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
        const qsizetype messages = prompts.messages().size();
        if (c.message)
            prompts.answerMessage(Answer::Ok);
        // Enter in the index field edits the one selected row.
        QTest::keyClick(at<QLineEdit>(ProjectCablesForm::IndexEdit), Qt::Key_Return);
        ASSERT_EQ(prompts.messages().size(), messages + (c.message ? 1 : 0));
        if (c.message) {
            EXPECT_EQ(prompts.messages().back().text, StringTable::text(c.message));
        }
        EXPECT_EQ(listed() + listed(ProjectCablesForm::DiameterColumn), before);
    }
}

// A mark without diameter (an older import made such marks) gives its cable none: the
// disabled field shows the mark's, which OK takes as it is.
TEST_F(ProjectCablesEditing, ACableWhoseMarkHasNoDiameterIsEdited)
{
    // The mark is put into the book with diameter 0, in a category so that the dialog can select
    // both.
    run({ QStringLiteral(
        "insert into MarksCables (CategoryId, Name, ExternalDiameter, Active, Veins) "
        "select CategoryId, 'КГ-ХЛ', 0, -1, '3x4' from CategoriesCables where Name = 'Силовые'") });
    CJBSProjectCablePipe* unknown = entry(QStringLiteral("3К-044"), 0.0);
    // Gives the entry its mark by id, looked up in the project's books; true asks for those of
    // cables, false for those of pipes.
    CJBSCable_Serializator(app->GetStorage(), project, unknown)
        .LoadMarkById(&project->GetCategories(true), &project->GetMarks(true),
            CDatabaseId(number(
                QStringLiteral("select MarkCableId as n from MarksCables where Name = 'КГ-ХЛ'"))));
    ASSERT_TRUE(unknown->GetMark());
    clickProjectNode();
    ASSERT_TRUE(showCables());
    selectRows({ QStringLiteral("3К-044") });
    inDialog([](CEditProjectCablePipe& dialog) {
        EXPECT_EQ(in(dialog, CEditProjectCablePipe::MarkList)->currentText(),
            QStringLiteral("КГ-ХЛ 3x4"));
        EXPECT_FALSE(in(dialog, CEditProjectCablePipe::DiameterCombo)->isEnabled());
        // Only the index is changed. The diameter is not typed here, so its value of zero must not
        // be refused as a typed "0" would be.
        retype(in<QLineEdit>(dialog, CEditProjectCablePipe::IndexEdit), QStringLiteral("3К-045"));
        ok(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    const qsizetype messages = prompts.messages().size();
    click(at<QPushButton>(ProjectCablesForm::EditButton));
    // The dialog ran once and no box appeared. A refusal would have kept the dialog open and
    // brought a message.
    EXPECT_EQ(dialogs->runs(), 1);
    EXPECT_EQ(prompts.messages().size(), messages);
    EXPECT_EQ(unknown->GetJournalId(), QStringLiteral("3К-045"));
    ASSERT_TRUE(unknown->GetMark());
    EXPECT_EQ(unknown->GetMark()->GetName(), QStringLiteral("КГ-ХЛ"));
    EXPECT_EQ(list()
                  ->topLevelItem(rowOf(QStringLiteral("3К-045")))
                  ->text(ProjectCablesForm::DiameterColumn),
        QStringLiteral("Неизвестен"));
}

TEST_F(ProjectCablesEditing, AGroupEditOfRowsOneAndThreeChangesExactlyThoseEntries)
{
    selectRows({ QStringLiteral("2Т-101"), QStringLiteral("ё-7") });
    // The values before the edit, to show later that the rows not selected kept theirs.
    const QString untouched = list()->topLevelItem(rowOf(QStringLiteral("4К-017")))->text(ProjectCablesForm::DiameterColumn);
    const QString diameters = listed(ProjectCablesForm::DiameterColumn);
    // Different diameters show none; OK leaves each its own, a diameter typed that no cable
    // can have is refused.
    inDialog([](CEditProjectCablePipe& dialog) {
        // The rows have 2.99 and 3.00, so there is no shared value to show. The index is disabled
        // because no two rows should be given the same one.
        EXPECT_EQ(in(dialog, CEditProjectCablePipe::DiameterCombo)->currentText(), QString());
        EXPECT_FALSE(in<QLineEdit>(dialog, CEditProjectCablePipe::IndexEdit)->isEnabled());
        ok(dialog);
        EXPECT_FALSE(dialog.isVisible());
    });
    const qsizetype messages = prompts.messages().size();
    rightClickOnList();
    EXPECT_EQ(prompts.messages().size(), messages);
    EXPECT_EQ(listed(ProjectCablesForm::DiameterColumn), diameters);
    // A zero typed for the group is refused like one typed for a single cable, and neither row may
    // have been changed by then.
    inDialog([](CEditProjectCablePipe& dialog) {
        retype(in(dialog, CEditProjectCablePipe::DiameterCombo), QStringLiteral("0"));
        ok(dialog);
        EXPECT_TRUE(dialog.isVisible());
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    prompts.answerMessage(Answer::Ok);
    rightClickOnList();
    EXPECT_EQ(prompts.messages().back().text, StringTable::text(11912));
    // Five rows without a mark, hence four separators and nothing else.
    EXPECT_EQ(listed(ProjectCablesForm::MarkColumn), QStringLiteral("||||"));
    EXPECT_EQ(listed(ProjectCablesForm::DiameterColumn), diameters);

    inDialog([](CEditProjectCablePipe& dialog) {
        ASSERT_TRUE(UserActions::chooseComboItem(in(dialog, CEditProjectCablePipe::CategoryList), QStringLiteral("Силовые")));
        ASSERT_TRUE(UserActions::chooseComboItem(in(dialog, CEditProjectCablePipe::MarkList), QStringLiteral("ВВГнг 3x2.5")));
        EXPECT_FALSE(in(dialog, CEditProjectCablePipe::DiameterCombo)->isEnabled());
        ok(dialog);
    });
    // The right button on an input of the form never reaches it.
    QTest::mouseClick(at<QLineEdit>(ProjectCablesForm::IndexEdit), Qt::RightButton);
    EXPECT_EQ(listed(), QStringLiteral("1С-002|2Т-101|4К-017|ё-7|Ж-3"));
    EXPECT_EQ(listed(ProjectCablesForm::MarkColumn), QStringLiteral("|ВВГнг 3x2.5||ВВГнг 3x2.5|"));
    EXPECT_EQ(listed(ProjectCablesForm::CategoryColumn), QStringLiteral("|Силовые||Силовые|"));
    // Rows 1 and 3 take the mark's 12.35, in place of 2.99 and 3.00. The rows between and around
    // them keep their own.
    EXPECT_EQ(listed(ProjectCablesForm::DiameterColumn), QStringLiteral("Неизвестен|12.35|") + untouched + QStringLiteral("|12.35|21.00"));
    // With 12.35 the second row is no longer below the 3 mm bound.
    EXPECT_EQ(list()->topLevelItem(1)->background(0).color(), QColor(Qt::white));

    // With no row selected the right button does nothing.
    list()->clearSelection();
    rightClickOnList();
    // One run left untouched, one refused and one with the mark. The last right click added none.
    EXPECT_EQ(dialogs->runs(), 3);
}

// Pipes of a journal: one plastic, one of a mark, one of a diameter the list rounds. The
// dialog shows what the selected pipes share, the plastic flag in a third state where they
// differ; what the person leaves as it was stays each pipe's own.
TEST_F(ProjectCablesEditing, OkOnAnUntouchedDialogChangesNothingAndAChangedFlagReachesEveryRow)
{
    CJBSProjectCablePipe* plastic = project->FindCablePipeByJournalId(QStringLiteral("В-1"));
    CJBSProjectCablePipe* marked = entry(QStringLiteral("В-2"), 0.0);
    // The list shows two decimals, so 12.345 cannot be read back from what the dialog shows.
    // Should OK write the shown text, the value would change.
    CJBSProjectCablePipe* odd = entry(QStringLiteral("В-3"), 12.345);
    for (CJBSProjectCablePipe* pipe : { marked, odd })
        pipe->SetCable(false);
    CJBSCable_Serializator(app->GetStorage(), project, marked)
        .LoadMarkById(&project->GetCategories(false), &project->GetMarks(false),
            CDatabaseId(number(QStringLiteral("select MarkPipeId as n from MarksPipes where Name = 'ПНД-32'"))));
    ASSERT_TRUE(marked->GetMark());
    const QString yes = StringTable::text(20136);
    const QString no = StringTable::text(20137);
    const QStringList all { QStringLiteral("В-1"), QStringLiteral("В-2"), QStringLiteral("В-3") };
    struct Case {
        const char* what;
        QStringList rows;
        Qt::CheckState shown;
        int clicks;         // on the plastic box
        QString flags;      // the plastic column of В-1, В-2, В-3 afterwards
        bool modified;
    };
    // "В-1" is plastic and the other two are not, so all three together show the third state. Left
    // alone, it writes nothing. One click ticks the box and makes every pipe plastic; a second
    // click clears it, and then "В-1" loses its flag too.
    const Case cases[] = {
        { "one plastic pipe", { QStringLiteral("В-1") }, Qt::Checked, 0, yes + u'|' + no + u'|' + no, false },
        { "one pipe of a rounded diameter", { QStringLiteral("В-3") }, Qt::Unchecked, 0,
            yes + u'|' + no + u'|' + no, false },
        { "pipes that differ", all, Qt::PartiallyChecked, 0, yes + u'|' + no + u'|' + no, false },
        { "ticked", all, Qt::PartiallyChecked, 1, yes + u'|' + yes + u'|' + yes, true },
        { "ticked and cleared", all, Qt::PartiallyChecked, 2, no + u'|' + no + u'|' + no, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An earlier case may have changed the flags, so each starts from the same ones. They are
        // set on the entries directly, so the page has to be left and shown again to list them.
        plastic->SetPlastic(true);
        marked->SetPlastic(false);
        odd->SetPlastic(false);
        clickProjectNode();
        ASSERT_TRUE(showPipes());
        // After the page is shown and before the dialog opens, so that the modified flag tells
        // about OK alone.
        markUnmodified(project);
        selectRows(c.rows);
        inDialog([&](CEditProjectCablePipe& dialog) {
            auto* box = in<QCheckBox>(dialog, CEditProjectCablePipe::PlasticCheck);
            EXPECT_EQ(box->checkState(), c.shown);
            for (int click = 0; click < c.clicks; ++click)
                QTest::mouseClick(box, Qt::LeftButton);
            ok(dialog);
            EXPECT_FALSE(dialog.isVisible());
        });
        rightClickOnList();
        // c refers into the array, so its distance from the start is the number of the case: the
        // first has had one run, the fifth five.
        EXPECT_EQ(dialogs->runs(), 1 + int(&c - cases));
        EXPECT_EQ(listed(ProjectCablesForm::KindColumn), c.flags);
        EXPECT_EQ(document->IsModified(), c.modified);
        // The values not changed are each pipe's own.
        EXPECT_EQ(listed(ProjectCablesForm::MarkColumn), QStringLiteral("|ПНД-32|"));
        ASSERT_TRUE(marked->GetMark());
        // Compared exactly: a value that had passed through a text of two decimals would not be
        // equal.
        EXPECT_EQ(odd->GetDiameter(), 12.345);
        EXPECT_EQ(plastic->GetDiameter(), 32.0);
    }
}

// The journal keeps indexes of up to 50 characters: a longer one is refused where it is
// typed or pasted, and told there; what the field shows is what is added, edited and stored.
TEST_F(ProjectCablesEditing, AnIndexLongerThanTheJournalKeepsIsRefusedWhereItIsTyped)
{
    // The fixture's module of no catalogue row is none a save can store.
    transit->ClearDesign();
    const QString tip = QStringLiteral("Поле вмещает не более 50 знаков.");
    const QString route = QStringLiteral("ЩР-12.1/Н-3 насосная, трасса по эстакаде Э-4, отм. +6.300");
    // Makes sure that the first 51 characters are really 51, so that one too many is typed.
    ASSERT_GT(route.size(), 51);
    QLineEdit* index = at<QLineEdit>(ProjectCablesForm::IndexEdit);
    QTest::mouseClick(index, Qt::LeftButton);
    QTest::keyClick(index, Qt::Key_A, Qt::ControlModifier);
    UserActions::typeText(index, route.left(51));
    EXPECT_EQ(index->text(), route.left(50));
    // The tip may appear with a delay, so the check is repeated until it does.
    QTRY_COMPARE(QToolTip::text(), tip);
    retype(at(ProjectCablesForm::DiameterCombo), QStringLiteral("14.6"));
    click(at<QPushButton>(ProjectCablesForm::AddButton));
    ASSERT_TRUE(project->FindCablePipeByJournalId(route.left(50)));
    // The first tip has to be gone, or the check inside the dialog could find it and pass without
    // a new one.
    QToolTip::hideText();
    QTRY_VERIFY(!QToolTip::isVisible());

    // A paste of 5,000 characters in the edit dialog keeps the first 50.
    const QString pasted = QString(route + u' ').repeated(5000 / route.size() + 1).left(5000);
    QApplication::clipboard()->setText(pasted);
    selectRows({ route.left(50) });
    inDialog([&](CEditProjectCablePipe& dialog) {
        QLineEdit* edit = in<QLineEdit>(dialog, CEditProjectCablePipe::IndexEdit);
        QTest::mouseClick(edit, Qt::LeftButton);
        QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(edit->text(), pasted.left(50));
        QTRY_COMPARE(QToolTip::text(), tip);
        // One character is dropped and one added, so the index is again exactly 50 long and fits,
        // yet differs from the one the entry had.
        retype(edit, edit->text().chopped(1) + u'Ж');
        ok(dialog);
    });
    click(at<QPushButton>(ProjectCablesForm::EditButton));
    const QString stored = pasted.left(49) + u'Ж';
    // One row has the full text, so the list shows neither a shortened index nor a second entry.
    EXPECT_TRUE(list()->findItems(stored, Qt::MatchExactly, ProjectCablesForm::IndexColumn).size() == 1);

    const qsizetype messages = prompts.messages().size();
    saveAfterTheScript(QStringLiteral("Насосная станция №3"));
    EXPECT_EQ(prompts.messages().size(), messages) << "the save meets no text too long";
    EXPECT_FALSE(document->IsModified());
    // The stored index is compared whole, so a value cut by the save would give 0.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from ProjectCables where JournalId = '") + stored
                  + QStringLiteral("'")),
        1);
}

TEST_F(ProjectCablesEditing, ThePipeDialogListsNoMarksWithoutCategoryAndKeepsThePlasticFlag)
{
    ASSERT_TRUE(showPipes());
    selectRows({ QStringLiteral("В-1") });
    inDialog([](CEditProjectCablePipe& dialog) {
        EXPECT_EQ(texts(in(dialog, CEditProjectCablePipe::MarkList)), QStringList { QString() });
        EXPECT_EQ(in(dialog, CEditProjectCablePipe::DiameterCombo)->count(), 146);
        // The type belongs to cables, so the box cannot be used for a pipe.
        EXPECT_FALSE(in(dialog, CEditProjectCablePipe::TypeList)->isEnabled());
        auto* plastic = in<QCheckBox>(dialog, CEditProjectCablePipe::PlasticCheck);
        EXPECT_TRUE(plastic->isVisible());
        EXPECT_TRUE(plastic->isChecked());
        QTest::mouseClick(plastic, Qt::LeftButton);
        ok(dialog);
    });
    // A double click on the row is another way into the dialog, beside the button, Enter in the
    // index field and the right click.
    QTest::mouseDClick(list()->viewport(), Qt::LeftButton, {}, list()->visualItemRect(list()->topLevelItem(0)).center());
    EXPECT_EQ(dialogs->runs(), 1);
    // The box showed the pipe's flag as ticked, so the one click has cleared it.
    EXPECT_FALSE(project->FindCablePipeByJournalId(QStringLiteral("В-1"))->IsPlastic());
    EXPECT_EQ(listed(ProjectCablesForm::KindColumn), StringTable::text(20137));
}

TEST_F(ProjectCablesEditing, TheDialogFindsMarksByTheirWholeTextAndReadsABookAgain)
{
    // A mark without veins is listed with its blank; without it the text is not found.
    const std::pair<const char*, const char*> cases[] = { { "КВВГ ", "КВВГ " }, { "КВВГ", "" } };
    for (const auto& [given, selected] : cases) {
        SCOPED_TRACE(given);
        // The dialog is built directly and not run. OnInitDialog() is therefore called by hand, as
        // it is what fills the lists and selects the mark by the text given.
        CEditProjectCablePipe dialog(project, QString::fromUtf8(given), QString(), QStringLiteral("9.10"),
            QStringLiteral("К-1"), &project->GetCategories(true), true, false, nullptr, app->GetStorage(), false);
        dialog.OnInitDialog();
        EXPECT_EQ(in(dialog, CEditProjectCablePipe::MarkList)->currentText(), QString::fromUtf8(selected));
    }

    selectRows({ QStringLiteral("ё-7") });
    inDialog([this](CEditProjectCablePipe& dialog) {
        // Both inner steps are queued before the button is clicked, because the click opens the
        // book and the book's Add opens the name dialog, each running inside the one before.
        dialogs->handleNext<CCategoriesDlg>([](CCategoriesDlg& book) {
            click(book.addButton());
            book.OnOK();
        });
        dialogs->handleNext<CAddEditCategory>([](CAddEditCategory& name) {
            UserActions::typeText(name.nameEdit(), QStringLiteral("Связь и СКС"));
            click(name.okButton());
        });
        click(dialog.findChild<QPushButton*>(QStringLiteral("20117")));
        // The new category is offered at once, while the edit dialog stays open: it reads the book
        // again when the book is closed.
        EXPECT_TRUE(texts(in(dialog, CEditProjectCablePipe::CategoryList)).contains(QStringLiteral("Связь и СКС")));
        // Cancel drops the edit of the cable only; the category is in the database already, as the
        // last check shows.
        dialog.OnCancel();
    });
    click(at<QPushButton>(ProjectCablesForm::EditButton));
    // The edit dialog, the book and the name dialog make three runs.
    EXPECT_EQ(dialogs->runs(), 3);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from CategoriesCables where Name = 'Связь и СКС'")), 1);
}

} // namespace

TEST_F(ProjectCablesPage, TheStatusBarKeepsNoTextOfThePageShownBefore)
{
    clickNode(ProjectTreeNodes::GroupsNode, project);
    // The text of the groups page must really be there first, or its absence afterwards would
    // prove nothing.
    ASSERT_EQ(mainWindow().statusBar()->currentMessage(), StringTable::text(13105));
    showCables();
    EXPECT_NE(mainWindow().statusBar()->currentMessage(), StringTable::text(13105));
    // The pipes page is reached through the project's node, and the bar has to be empty there, not
    // merely free of the groups page's text.
    clickNode(ProjectTreeNodes::ProjectNode, project);
    showPipes();
    EXPECT_TRUE(mainWindow().statusBar()->currentMessage().isEmpty());
}
