/*
 * Drives the project settings page through its own widgets and checks what reaches the project
 * object, the project's transits, the database and the exchange file. The fixture starts with two
 * new transits and the page in view; helpers look the page's controls up by id, leave the page by
 * choosing a transit's node, and reopen a stored project. Most tests follow one path: type into
 * the page, then leave it or save, then read the value back from the project, a query or the page
 * shown again. Choosing another node matters, because leaving is what stores the reserve and the
 * default role labels.
 */
#include "SettingsPageFixture.h"

#include "AutoDesignDialogDriver.h"

#include "app/CDRNApp.h"
#include "fw/CFrameWnd.h"
#include "fw/CMenu.h"
#include "fw/CommandIds.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "support/DatabaseOnDisk.h"
#include "support/ScriptedDialogs.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/controls/CColorList.h"
#include "ui/dialogs/COpenProjectDlg.h"
#include "ui/views/CProjectSettingsForm.h"
#include "ui/views/ProjectTreeNodes.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QXmlStreamReader>

#include <cmath>
#include <optional>

namespace {

using ProjectSettingsForm = CProjectSettingsForm;

// Both commands are looked up by id in the main window's menu and triggered directly, whereas copy
// and paste below go by their menu texts.
const int exportProjectCommand = 12728;
const int importProjectsCommand = 12729;

const QStringList copyMenuPath { QStringLiteral("Текущий проект"),
    QStringLiteral("Копировать объект ...") };
const QStringList pasteMenuPath { QStringLiteral("Текущий проект"),
    QStringLiteral("Вставить объект ...") };

/// The project window with two transits; the project's settings page is shown.
class ProjectSettingsPage : public SettingsPageFixture {
protected:
    // The base fixture has to run first, since the transits are created in its document. A fatal
    // failure in a called function only returns from that function, so it is asked for explicitly
    // before going on.
    void SetUp() override
    {
        SettingsPageFixture::SetUp();
        ASSERT_FALSE(HasFatalFailure());
        first = document->CreateNewTransit();
        second = document->CreateNewTransit();
        ASSERT_TRUE(first && second);
        // The transits are made directly on the document, not through the tree, so the tree is
        // refreshed before a test chooses one of their nodes.
        document->RefreshProjectTree(false);
        clickProjectNode();
        ASSERT_TRUE(form());
        ASSERT_EQ(form()->GetProject(), project);
    }

    /// The project's settings page shown.
    ProjectSettingsForm* form() const { return findView<ProjectSettingsForm>(); }

    // The edit is looked up on the page in view at each call, so a result should not be kept
    // across a change of page or a reopening. Role edits run in pairs from FirstRoleEdit: for role
    // i, counted from 0, the label is at + 2 * i and the person at + 2 * i + 1. So + 3 is the
    // person of the second role and + 4 the label of the third.
    QLineEdit* edit(int id) const { return control<QLineEdit>(form(), id); }
    QComboBox* reserve() const { return control<QComboBox>(form(), ProjectSettingsForm::ReserveCombo); }
    /// Leaves the page for the first transit's, which stores the page into the project.
    void leavePage() const { clickNode(ProjectTreeNodes::TransitNode, first); }

    /// Closes the project window and opens the stored project `name` again; its settings
    /// page is shown.
    void closeAndOpen(const QString& name)
    {
        // Only the window is closed and opened here; first and second are not set again, so tests
        // do not use them after this call.
        closeWindow(document);
        openStored(name);
        clickProjectNode();
        ASSERT_TRUE(form());
    }

    // Set by SetUp: leavePage goes to the first, and the second serves as another place to leave
    // to and as proof that a change reaches more than one transit.
    CJBSTransit* first = nullptr;
    CJBSTransit* second = nullptr;
};

TEST_F(ProjectSettingsPage, ANewProjectShowsTheDefaultRoleLabelsAndLeavingStoresThem)
{
    const QStringList defaults { QStringLiteral("Разраб."), QStringLiteral("Пров."),
        QStringLiteral("Т.Контр."), QStringLiteral("Н.Контр."), QStringLiteral("Утв.") };
    // The defaults are indexed by role, so the list needs at least roleCount entries, in the order
    // of the page's roles.
    for (int i = 0; i < ProjectSettingsForm::roleCount; ++i)
        EXPECT_EQ(edit(ProjectSettingsForm::FirstRoleEdit + 2 * i)->text(), defaults[i]);
    // Showing the page writes nothing into the project (the page the window opened with
    // stored its labels when the project's node was chosen).
    project->SetDeveloperLabel(QString());
    // Refreshes the page in place, without leaving it. The page falls back to the default label
    // for the empty one, while the project's own label has to stay empty.
    document->SyncVisibleForms(true, false, 0);
    EXPECT_EQ(edit(ProjectSettingsForm::FirstRoleEdit)->text(), defaults[0]);
    EXPECT_TRUE(project->GetDeveloperLabel().isEmpty());
    EXPECT_EQ(reserve()->count(), 101);
    EXPECT_EQ(reserve()->currentText(), QStringLiteral("0.00"));

    // The page is kept in a local pointer because it is examined after another page has taken its
    // place. Leaving lets go of the project but does not destroy the form, so the pointer can
    // still be used.
    ProjectSettingsForm* shown = form();
    leavePage();
    EXPECT_EQ(QStringList({ project->GetDeveloperLabel(), project->GetTesterLabel(),
                  project->GetTControllerLabel(), project->GetNControllerLabel(),
                  project->GetApproverLabel() }),
        defaults);
    EXPECT_EQ(shown->GetProject(), nullptr);
}

TEST_F(ProjectSettingsPage, TheReserveTextIsCheckedWhenThePageIsLeft)
{
    // The shared check gets the page's opening, its leaving and the reading of the stored value as
    // functions. The opening first sets 55: a project with a reserve of zero would leave the box
    // with whatever it showed before, so a value other than zero is needed to give a known start.
    checkReserveTexts(
        0.0,
        [&] {
            project->SetPackingPlanReserve(55);
            clickProjectNode();
            return reserve();
        },
        [&] { leavePage(); }, [&] { return project->GetPackingPlanReserve(); });
    // A reserve outside the list is inserted once as its first entry; the list keeps 101 others.
    project->SetPackingPlanReserve(12.5);
    // Choosing the node loads 12.5 into the box. It matches none of the 101 entries, so it is put
    // in front of them, which gives 102 entries with the new one current at index 0.
    clickProjectNode();
    EXPECT_EQ(reserve()->count(), 102);
    EXPECT_EQ(reserve()->currentIndex(), 0);
    EXPECT_EQ(reserve()->currentText(), QStringLiteral("12.50"));
}

TEST_F(ProjectSettingsPage, AProjectWithoutReserveOrTextsKeepsWhatThePageShowed)
{
    // Three kinds of field are filled: a plain text, the person of the second role (+ 3 = 2 * 1 +
    // 1) and the reserve.
    retype(edit(ProjectSettingsForm::InstituteEdit), QStringLiteral("Гипрокабель-Север"));
    retype(edit(ProjectSettingsForm::FirstRoleEdit + 3), QStringLiteral("Петрова А.В."));
    retype(reserve(), QStringLiteral("7.5"));
    leavePage();
    // The values are cleared only after the page is left, since leaving writes the page into the
    // project and would overwrite an earlier clearing. On return, an empty text or a zero reserve
    // does not replace what the page showed.
    project->SetAuxText(QString());
    project->SetTester(QString());
    project->SetPackingPlanReserve(0);
    project->SetResponsible(QString());
    clickProjectNode();
    EXPECT_EQ(edit(ProjectSettingsForm::InstituteEdit)->text(), QStringLiteral("Гипрокабель-Север"));
    EXPECT_EQ(edit(ProjectSettingsForm::FirstRoleEdit + 3)->text(), QStringLiteral("Петрова А.В."));
    // The typed 7.5 comes back with two decimals, the form the list uses for its entries.
    EXPECT_EQ(reserve()->currentText(), QStringLiteral("7.50"));
    // The responsible person is always the project's.
    EXPECT_TRUE(edit(ProjectSettingsForm::ResponsibleEdit)->text().isEmpty());
}

TEST_F(ProjectSettingsPage, EnglishSwitchesTheProjectAndAllItsTransits)
{
    auto* english = control<QRadioButton>(form(), ProjectSettingsForm::EnglishRadio);
    // The click alone switches the project and both transits; the page is neither left nor saved
    // before the checks.
    QTest::mouseClick(english, Qt::LeftButton);
    EXPECT_FALSE(project->GetUIConfig().IsRussianLanguage());
    EXPECT_FALSE(first->GetUIConfig().IsRussianLanguage());
    EXPECT_FALSE(second->GetUIConfig().IsRussianLanguage());
    // The defaults of transits made later are not this page's.
    EXPECT_TRUE(project->GetNewTransitDefaults().IsRussianLanguage());

    QTest::mouseClick(control<QRadioButton>(form(), ProjectSettingsForm::RussianRadio), Qt::LeftButton);
    EXPECT_TRUE(project->GetUIConfig().IsRussianLanguage());
    EXPECT_TRUE(second->GetUIConfig().IsRussianLanguage());
}

TEST_F(ProjectSettingsPage, EveryChangeOfTheUserMarksTheProjectModifiedAndLoadingNothing)
{
    // The first function goes to another page and back, so the page is loaded anew, which must not
    // mark the project. Each named step after it makes one change as a user would, and the name
    // tells which step failed.
    checkChangesMarkModified(project,
        [&] {
            clickNode(ProjectTreeNodes::TransitNode, second);
            clickProjectNode();
        },
        {
            { "responsible",
                [&] { retype(edit(ProjectSettingsForm::ResponsibleEdit), QStringLiteral("Сидоров")); } },
            { "institute",
                [&] { retype(edit(ProjectSettingsForm::InstituteEdit), QStringLiteral("НИИ «Кабель»")); } },
            { "role label",
                [&] { retype(edit(ProjectSettingsForm::FirstRoleEdit + 4), QStringLiteral("Т.К.")); } },
            { "person", [&] { retype(edit(ProjectSettingsForm::FirstRoleEdit + 9), QStringLiteral("Ёлкин")); } },
            { "reserve", [&] { retype(reserve(), QStringLiteral("3")); } },
            { "language",
                [&] {
                    QTest::mouseClick(
                        control<QRadioButton>(form(), ProjectSettingsForm::EnglishRadio), Qt::LeftButton);
                } },
        });
    // A role label reaches the project at once, with the other labels and the persons.
    EXPECT_EQ(project->GetTControllerLabel(), QStringLiteral("Т.К."));
    // The institute edit is stored as the project's aux text, so that getter is the one to read
    // for it.
    EXPECT_EQ(project->GetAuxText(), QStringLiteral("НИИ «Кабель»"));
}

TEST_F(ProjectSettingsPage, SavingStoresTheValuesInTheProjectRow)
{
    retype(edit(ProjectSettingsForm::ResponsibleEdit), QStringLiteral("Кузнецова Е.П."));
    retype(reserve(), QStringLiteral("12.5"));
    QTest::mouseClick(control<QRadioButton>(form(), ProjectSettingsForm::EnglishRadio), Qt::LeftButton);
    // The project is saved with the page still in view, so saving itself has to collect the values
    // typed there.
    saveAs(QStringLiteral("Причал-7"));

    const QString row = QStringLiteral("from Project where ProjectName = 'Причал-7'");
    CDRNStorage& storage = *app->GetStorage();
    EXPECT_EQ(columnOf(storage, QStringLiteral("select ProjectResp as n ") + row),
        QStringLiteral("Кузнецова Е.П."));
    // Multiplying by ten in the query lets 12.5 be compared as the whole number 125.
    EXPECT_EQ(
        numberOf(storage, QStringLiteral("select MinPackingPlanReserve * 10 as n ") + row), 125);
    EXPECT_EQ(numberOf(storage, QStringLiteral("select ReportLangId as n ") + row), 1);
    // The language is stored per transit as well as for the project. The query yields one row for
    // each of the two transits, joined by a comma, so both must hold 1.
    EXPECT_EQ(columnOf(storage,
                  QStringLiteral("select t.ReportLangId as n from Transit t, Project p where "
                                 "t.ProjectId = p.ProjectId "
                                 "and p.ProjectName = 'Причал-7'")),
        QStringLiteral("1,1"));
}

TEST_F(ProjectSettingsPage, TheInstituteIsKeptByTheDatabaseAndTheExchangeFile)
{
    // The text has an ampersand, which XML must escape, besides quotation marks and Cyrillic
    // letters, so it shows whether writing and reading the file agree.
    const QString institute = QStringLiteral("ООО «Севкабельпроект» & партнёры, г. Архангельск");
    retype(edit(ProjectSettingsForm::InstituteEdit), institute);
    saveAs(QStringLiteral("Причал-8"));
    EXPECT_EQ(columnOf(*app->GetStorage(),
                  QStringLiteral("select ProjectInstitute as n from Project where ProjectName = 'Причал-8'")),
        institute);

    // Exported from the project window's menu, read by a reader of its own, imported again.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Причал-8.xml"));
    // The answer has to be set before the command is triggered, because the trigger runs the
    // command at once and it asks for the file name while running. The import below follows the
    // same order.
    prompts.answerSaveFile(file);
    app->GetMainWnd()->GetMenu()->findCommand(exportProjectCommand)->trigger();
    QFile exported(file);
    ASSERT_TRUE(exported.open(QIODevice::ReadOnly));
    QXmlStreamReader reader(&exported);
    // Moves to the root element, whose attribute holds the institute; the reader has already
    // turned the escaped ampersand back into a plain one.
    ASSERT_TRUE(reader.readNextStartElement());
    EXPECT_EQ(reader.attributes().value(QLatin1String("institute")).toString(), institute);
    prompts.answerOpenFiles({ file });
    app->GetMainWnd()->GetMenu()->findCommand(importProjectsCommand)->trigger();
    // The import opens the project in a window of its own beside the first, so the new document is
    // the last in the list.
    ASSERT_EQ(documents().size(), 2);
    EXPECT_EQ(documents().back()->GetProject()->GetAuxText(), institute);

    // Closed and opened again from the database: the page shows it.
    closeAndOpen(QStringLiteral("Причал-8"));
    EXPECT_EQ(edit(ProjectSettingsForm::InstituteEdit)->text(), institute);
}

TEST_F(ProjectSettingsPage, EveryFieldTypedOnThePageComesBackAfterSaveCloseAndOpen)
{
    // Each text edit of the page with what is typed into it, the roles' labels and persons
    // among them.
    const std::pair<int, QString> typed[] = {
        { ProjectSettingsForm::ResponsibleEdit, QStringLiteral("Кузнецова Е.П.") },
        { ProjectSettingsForm::InstituteEdit, QStringLiteral("ПКБ «Судокабель», г. Северодвинск") },
        { ProjectSettingsForm::FirstRoleEdit, QStringLiteral("Разработал") },
        { ProjectSettingsForm::FirstRoleEdit + 1, QStringLiteral("Сидоров А.А.") },
        { ProjectSettingsForm::FirstRoleEdit + 2, QStringLiteral("Проверил") },
        { ProjectSettingsForm::FirstRoleEdit + 3, QStringLiteral("Петрова-Водкина О.") },
        { ProjectSettingsForm::FirstRoleEdit + 4, QStringLiteral("Т.К.") },
        { ProjectSettingsForm::FirstRoleEdit + 5, QStringLiteral("Лебедев") },
        { ProjectSettingsForm::FirstRoleEdit + 6, QStringLiteral("Нормоконтр.") },
        { ProjectSettingsForm::FirstRoleEdit + 7, QStringLiteral("Орлова Ю.") },
        { ProjectSettingsForm::FirstRoleEdit + 8, QStringLiteral("ГИП") },
        { ProjectSettingsForm::FirstRoleEdit + 9, QStringLiteral("Ёлкин-Щукин Э.Ю.") },
    };
    // All edits are filled before the one save, so a field stored in another's place shows up as a
    // wrong text after reopening; the twelve texts differ from each other for that reason.
    for (const auto& [id, text] : typed)
        retype(edit(id), text);
    retype(reserve(), QStringLiteral("12.5"));
    QTest::mouseClick(control<QRadioButton>(form(), ProjectSettingsForm::EnglishRadio), Qt::LeftButton);
    saveAs(QStringLiteral("Причал-9"));

    closeAndOpen(QStringLiteral("Причал-9"));
    for (const auto& [id, text] : typed)
        EXPECT_EQ(edit(id)->text(), text) << id;
    EXPECT_EQ(reserve()->currentText(), QStringLiteral("12.50"));
    EXPECT_TRUE(control<QRadioButton>(form(), ProjectSettingsForm::EnglishRadio)->isChecked());
    // Reading two values from the project as well ties the page's positions to their meaning: + 2
    // is the tester's label and + 9 the approver.
    EXPECT_EQ(project->GetTesterLabel(), QStringLiteral("Проверил"));
    EXPECT_EQ(project->GetApprover(), QStringLiteral("Ёлкин-Щукин Э.Ю."));
}

TEST_F(ProjectSettingsPage, CutCopyAndPasteActOnTheFocusedTextField)
{
    retype(edit(ProjectSettingsForm::FirstRoleEdit + 1), QStringLiteral("Ахметов Р.Ш."));
    // Selects the whole text, since copying takes the selection of the focused edit.
    QTest::keyClick(edit(ProjectSettingsForm::FirstRoleEdit + 1), Qt::Key_A, Qt::ControlModifier);
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), copyMenuPath));
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("Ахметов Р.Ш."));

    // The click moves the focus to the fourth role's person, and the paste goes there rather than
    // to the edit copied from.
    QTest::mouseClick(edit(ProjectSettingsForm::FirstRoleEdit + 7), Qt::LeftButton);
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), pasteMenuPath));
    EXPECT_EQ(edit(ProjectSettingsForm::FirstRoleEdit + 7)->text(), QStringLiteral("Ахметов Р.Ш."));
    EXPECT_TRUE(document->IsModified());

    // The text of the reserve list is no text field of the page.
    QTest::mouseClick(reserve()->lineEdit(), Qt::LeftButton);
    // The clipboard still holds the copied text here, so paste is disabled because of where the
    // focus is and not for want of something to paste.
    EXPECT_FALSE(UserActions::isMenuItemEnabled(mainWindow(), copyMenuPath));
    EXPECT_FALSE(UserActions::isMenuItemEnabled(mainWindow(), pasteMenuPath));
}

TEST_F(ProjectSettingsPage, TheResponsiblePersonTakesAtMostFiftyCharacters)
{
    // Sixty Cyrillic letters are typed as keys and the first fifty remain. Each takes two bytes in
    // UTF-8, so the limit counts characters and not bytes.
    const QString longName = QString(60, QChar(0x0416));
    QTest::mouseClick(edit(ProjectSettingsForm::ResponsibleEdit), Qt::LeftButton);
    AutoDesignDialogDriver::typeText(edit(ProjectSettingsForm::ResponsibleEdit), longName);
    EXPECT_EQ(edit(ProjectSettingsForm::ResponsibleEdit)->text(), longName.left(50));
}

TEST_F(ProjectSettingsPage, SnapshotShowsEveryControlInsideThePage)
{
    retype(edit(ProjectSettingsForm::ResponsibleEdit), QStringLiteral("Кузнецова Е.П."));
    retype(edit(ProjectSettingsForm::FirstRoleEdit + 1), QStringLiteral("Ахметов Р.Ш."));
    // Only direct children are examined, because a widget's geometry is relative to its parent.
    // The line edit inside the reserve box, for one, has a position within the box and could not
    // be compared with the page's rectangle.
    for (const QWidget* child : form()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        EXPECT_TRUE(child->isVisible()) << child->objectName().toStdString();
        EXPECT_TRUE(form()->rect().contains(child->geometry()))
            << child->objectName().toStdString();
    }
    saveUiSnapshot(form(), QStringLiteral("project-settings-form"));
}

} // namespace
