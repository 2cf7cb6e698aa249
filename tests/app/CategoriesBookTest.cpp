// The categories reference books driven through the menus and dialogs of the running program.
#include "ReferenceBookFixture.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "catalogue/CCategoriesRecordset.h"
#include "catalogue/CDRNDictionary.h"
#include "model/CJBSCategory.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransits.h"
#include "platform/StringTable.h"
#include "support/QStringPrinter.h"
#include "support/UiSnapshot.h"
#include "support/UserActions.h"
#include "ui/dialogs/CAddEditCategory.h"
#include "ui/dialogs/CCategoriesDlg.h"
#include "ui/dialogs/CExportCatMarksCablesPipesDlg.h"
#include "xml/exchange/CDRNXMLio.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <functional>

namespace {

// The text that opens an import warning; the skipped names follow it, one to a line.
const int skippedCategoriesText = 35013;

// Adds to the shared fixture a way to script the name dialog and a record of the names that dialog
// refused to close on. Both the cable and the pipe book are reached through the `cables` flag.
class CategoriesBookTest : public ReferenceBookFixture {
protected:
    /// The names of the cable (or pipe) categories, by name.
    QString storedNames(bool cables = true)
    {
        // The flag only picks the table. An empty table gives an empty string, which the first
        // test relies on before it adds anything.
        return column(QStringLiteral("select Name as n from %1 order by Name")
                          .arg(cables ? QStringLiteral("CategoriesCables")
                                      : QStringLiteral("CategoriesPipes")));
    }

    /// The next name dialog: `check` sees it as it opens; then `name` is typed over its text
    /// and OK clicked. A dialog OK leaves open must show the name as typed, selected to be
    /// typed again; it is then closed with Escape and the name listed in `keptOpen`.
    void answerName(const QString& name, const std::function<void(CAddEditCategory&)>& check = {})
    {
        // Everything is captured by value because the handler runs later, when a click opens the
        // dialog and the arguments of this call are gone.
        dialogs.handleNext<CAddEditCategory>([this, name, check](CAddEditCategory& dialog) {
            if (check)
                check(dialog);
            dialog.nameEdit()->selectAll();
            UserActions::typeText(dialog.nameEdit(), name);
            click(dialog.okButton());
            // An accepted dialog is no longer visible once the click returns, and nothing more is
            // to be checked.
            if (!dialog.isVisible())
                return;
            keptOpen << name;
            EXPECT_EQ(dialog.nameEdit()->text(), name);
            EXPECT_EQ(dialog.focusWidget(), dialog.nameEdit());
            EXPECT_EQ(dialog.nameEdit()->selectedText(), name);
            // Without this the refused dialog would stay open and the test could not go on in the
            // book.
            QTest::keyClick(&dialog, Qt::Key_Escape);
        });
    }

    // Never cleared during a test, so a later check of its size counts the earlier refusals too.
    QStringList keptOpen;

    /// Runs the cable (or pipe) categories book from the menu; `step` works in it.
    void inBook(const std::function<void(CCategoriesDlg&)>& step, bool cables = true)
    {
        // As soon as `step` returns the book is closed with OK, so whatever needs the open dialog
        // belongs inside `step`. Checks of the tables can follow after this call.
        dialogs.handleNext<CCategoriesDlg>([step](CCategoriesDlg& dialog) {
            step(dialog);
            dialog.OnOK();
        });
        choose(bookPath(cables, QStringLiteral("Категории ...")));
    }
};

TEST_F(CategoriesBookTest, AddRenameAndDeleteReachTheTableAndRefusalsChangeNothing)
{
    // A name the database refuses for a reason of its own.
    run(QStringLiteral(
        "create trigger refuseReserve before insert on CategoriesCables when new.Name = 'Резерв' "
        "begin select raise(abort, 'refused'); end"));
    ASSERT_EQ(storedNames(), QString());
    inBook([&](CCategoriesDlg& dialog) {
        saveUiSnapshot(&dialog, QStringLiteral("categories-empty"));
        // With no categories there is nothing to rename, delete or export; import must still be
        // possible, as it can fill an empty book.
        EXPECT_FALSE(dialog.editButton()->isEnabled());
        EXPECT_FALSE(dialog.deleteButton()->isEnabled());
        EXPECT_FALSE(dialog.exportButton()->isEnabled());
        EXPECT_TRUE(dialog.importButton()->isEnabled());

        // The check runs before anything is typed, so it sees OK disabled on an empty name.
        answerName(QStringLiteral("Силовые 0,4 кВ"), [](CAddEditCategory& name) {
            EXPECT_FALSE(name.okButton()->isEnabled());
            saveUiSnapshot(&name, QStringLiteral("category-name"));
        });
        click(dialog.addButton());
        answerName(QStringLiteral("Контрольные"));
        click(dialog.addButton());
        // The list is sorted by name: the category added second stands first.
        EXPECT_EQ(listed(dialog.list()), QStringLiteral("Контрольные,Силовые 0,4 кВ"));
        EXPECT_TRUE(dialog.exportButton()->isEnabled());

        // Refusals: a name present in another case, a name the database refuses.
        const struct {
            QString name;
            int message;
        } refusals[] = { { QStringLiteral("силовые 0,4 кв"), duplicateNameText },
            { QStringLiteral("Резерв"), databaseErrorText } };
        for (const auto& refusal : refusals) {
            // Each refusal brings exactly one message, so one answer is queued per round, ahead of
            // the click that needs it.
            prompts.answerMessage(Answer::Ok);
            answerName(refusal.name);
            click(dialog.addButton());
            ASSERT_FALSE(prompts.messages().isEmpty());
            EXPECT_EQ(prompts.messages().back().text, StringTable::text(refusal.message));
            EXPECT_EQ(prompts.messages().back().icon, Icon::Stop);
        }
        // Neither refused name was added to the list.
        EXPECT_EQ(listed(dialog.list()), QStringLiteral("Контрольные,Силовые 0,4 кВ"));
        // Only the name another category has is typed again.
        EXPECT_EQ(keptOpen, QStringList { QStringLiteral("силовые 0,4 кв") });

        // A 51st character cannot be typed; OK waits for a change of the text.
        selectNamed(dialog.list(), { QStringLiteral("Силовые 0,4 кВ") });
        // The first part has 15 characters with its trailing space, so 15 + 40 = 55 are typed and
        // 50 fit: the 15 and 35 of the 40 letters.
        answerName(QStringLiteral("Силовые 0,4 кВ ") + QString(40, QChar(u'ж')),
            [](CAddEditCategory& name) {
                EXPECT_EQ(name.nameEdit()->text(), QStringLiteral("Силовые 0,4 кВ"));
                EXPECT_FALSE(name.okButton()->isEnabled());
            });
        click(dialog.editButton());
        const QString longName = QStringLiteral("Силовые 0,4 кВ ") + QString(35, QChar(u'ж'));
        EXPECT_EQ(listed(dialog.list()), QStringLiteral("Контрольные,") + longName);

        selectNamed(dialog.list(), { QStringLiteral("Контрольные") });
        prompts.answerMessage(Answer::Ok);
        // The same fifty characters in capitals: a rename, like an addition, is checked against
        // the other categories without regard to case.
        answerName(longName.toUpper());
        click(dialog.editButton());
        EXPECT_EQ(prompts.messages().back().text, StringTable::text(duplicateNameText));
        // One name from the refused additions and this one.
        EXPECT_EQ(keptOpen.size(), 2);

        selectNamed(dialog.list(), { QStringLiteral("Контрольные") });
        // Cancel comes first, so the row must survive the question; the same delete answered with
        // OK then removes it.
        prompts.answerMessage(Answer::Cancel);
        click(dialog.deleteButton());
        EXPECT_EQ(prompts.messages().back().text,
            StringTable::text(deleteQuestionText).arg(QStringLiteral("«Контрольные»")));
        EXPECT_EQ(prompts.messages().back().icon, Icon::Question);
        EXPECT_EQ(prompts.messages().back().buttons, MessageService::Buttons::OkCancel);
        EXPECT_EQ(listed(dialog.list()), QStringLiteral("Контрольные,") + longName);

        prompts.answerMessage(Answer::Ok);
        click(dialog.deleteButton());
        EXPECT_EQ(listed(dialog.list()), longName);
        saveUiSnapshot(&dialog, QStringLiteral("categories"));
    });
    EXPECT_EQ(storedNames(), QStringLiteral("Силовые 0,4 кВ ") + QString(35, QChar(u'ж')));
    // Two refused additions, one refused rename, one delete cancelled and one confirmed make five.
    // The successful additions and the successful rename showed nothing.
    EXPECT_EQ(prompts.messages().size(), 5);
}

// OK waits for a name: while the field is empty, for a new category or a name erased, it says
// the name is required, as the mark dialog's required fields do.
TEST_F(CategoriesBookTest, TheNameFieldSaysItIsRequiredWhileEmpty)
{
    const QString name = QStringLiteral("Слаботочные (СКС, ОПС)");
    // Used for both ways a field can be empty: never filled, and erased. The dialog must be open
    // with its name field empty and focused.
    const auto leaveEmptyField = [](CAddEditCategory& dialog) {
        EXPECT_FALSE(dialog.okButton()->isEnabled());
        // The field says it is required once the focus has left it, and Tab moves the focus on.
        // The wait lets that change happen before the field is examined.
        QTest::keyClick(dialog.nameEdit(), Qt::Key_Tab);
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dialog.nameEdit()->hasFocus(); }));
        expectSaysRequired(dialog.nameEdit());
    };
    inBook([&](CCategoriesDlg& dialog) {
        dialogs.handleNext<CAddEditCategory>([&](CAddEditCategory& added) {
            leaveEmptyField(added);
            saveUiSnapshot(&added, QStringLiteral("category-name-required"));
            // Tab left the focus elsewhere, so it is brought back before typing.
            added.nameEdit()->setFocus();
            UserActions::typeText(added.nameEdit(), name);
            click(added.okButton());
        });
        click(dialog.addButton());
        selectNamed(dialog.list(), { name });
        dialogs.handleNext<CAddEditCategory>([&](CAddEditCategory& renamed) {
            renamed.nameEdit()->selectAll();
            // The selection covers the old name, so one key press empties the field.
            QTest::keyClick(renamed.nameEdit(), Qt::Key_Delete);
            leaveEmptyField(renamed);
            // Escape gives up the erased name; the name stored by the first dialog must remain.
            QTest::keyClick(&renamed, Qt::Key_Escape);
        });
        click(dialog.editButton());
    });
    EXPECT_EQ(storedNames(), name);
}

TEST_F(CategoriesBookTest, DeleteAsksOpenProjectsThenStoredCablesThenTheUser)
{
    // The `false` here, in idOf and in inBook below stands for the pipe book; all three have to
    // agree for the names to be found.
    CCategoriesRecordset categories(app->GetStorage(), false);
    ASSERT_TRUE(categories.OpenAll());
    for (const QString& name : { QStringLiteral("Водопровод"), QStringLiteral("Гофрированные"),
             QStringLiteral("Канализация"), QStringLiteral("Пожарные") })
        ASSERT_EQ(categories.AddCategory(name), 0);
    // The ids are given out by the database, so they are looked up by name before they go into the
    // SQL and the project.
    auto idOf = [&](const QString& name) {
        return CDRNDictionary(app->GetStorage()).FindCategoryId(name, false);
    };
    // A stored project of another session has a pipe of the sewage category.
    run({ QStringLiteral("insert into Project(ProjectId, ProjectName, CreateDate, ModifiedDate, "
                         "CfgFormatCablesJournal, CfgCablesJournalMinSpace) "
                         "values (7, 'Очистные сооружения', '2025-03-01 08:00:00', '2025-03-01 "
                         "08:00:00', 0, 0)"),
        QStringLiteral(
            "insert into ProjectCables(JournalId, CategoryPipeId, IsPlastic, IsCable, ProjectId) "
            "values ('Т-14', %1, 0, 0, 7)")
            .arg(idOf(QStringLiteral("Канализация")).GetValue()),
        // A pipe mark belongs to the corrugated category.
        QStringLiteral("insert into MarksPipes(Name, CategoryId, ExternalDiameter, Active) values "
                       "('ПНД 32', %1, 32, -1)")
            .arg(idOf(QStringLiteral("Гофрированные")).GetValue()) });
    // The open project, never saved, has a pipe of the water category in a transit.
    CDRNDoc* document = onlyDocument();
    ASSERT_TRUE(document);
    document->RenameProject(QStringLiteral("Насосная станция №3"));
    // The project's category is tied to the stored one by its id alone; no name is set on it.
    auto* water = new CJBSCategory(false);
    water->SetId(idOf(QStringLiteral("Водопровод")));
    document->GetProject()->GetCategories(false).Add(water);
    // The helper puts a cable into a transit, so the item is turned into a pipe before it takes a
    // pipe category.
    CJBSProjectCablePipe* pipe
        = cableInTransit(*document, QStringLiteral("ВП-2"), QStringLiteral("Т-3"));
    pipe->SetCable(false);
    pipe->SetCategory(water);

    // Each row stops at a different point. Водопровод is refused because of the open project and
    // Канализация because of the stored one, both before any question. Гофрированные passes these
    // checks and is asked about, then fails because a pipe mark belongs to it. Пожарные is used
    // nowhere and goes after the question.
    const struct {
        QString name;
        std::vector<Answer> answers;
        QStringList texts;
        bool deleted;
    } cases[] = {
        { QStringLiteral("Водопровод"), { Answer::Ok },
            { StringTable::text(referenceInUseText) + QStringLiteral("Насосная станция №3\n") },
            false },
        { QStringLiteral("Канализация"), { Answer::Ok }, { StringTable::text(rowInUseText) },
            false },
        { QStringLiteral("Гофрированные"), { Answer::Ok, Answer::Ok },
            { StringTable::text(deleteQuestionText).arg(QStringLiteral("«Гофрированные»")),
                StringTable::text(rowInUseText) },
            false },
        { QStringLiteral("Пожарные"), { Answer::Ok },
            { StringTable::text(deleteQuestionText).arg(QStringLiteral("«Пожарные»")) }, true },
    };
    inBook(
        [&](CCategoriesDlg& dialog) {
            for (const auto& test : cases) {
                SCOPED_TRACE(test.name.toStdString());
                // Messages pile up over the whole test, so each case compares only those added
                // after this count.
                const qsizetype before = prompts.messages().size();
                for (const Answer answer : test.answers)
                    prompts.answerMessage(answer);
                selectNamed(dialog.list(), { test.name });
                click(dialog.deleteButton());
                QStringList shown;
                for (qsizetype i = before; i < prompts.messages().size(); ++i)
                    shown << prompts.messages().at(i).text;
                EXPECT_EQ(shown, test.texts);
                // The row must be missing from the list exactly when the case expects a deletion,
                // so a refused delete that dropped the row would fail here as well.
                EXPECT_EQ(
                    dialog.list()->findItems(test.name, Qt::MatchExactly).isEmpty(), test.deleted);
            }
        },
        false);
    // Only the unused category has left the table.
    EXPECT_EQ(storedNames(false), QStringLiteral("Водопровод,Гофрированные,Канализация"));
}

TEST_F(CategoriesBookTest, TheDeleteKeyActsOnExactlyOneSelectedRowAndEnterRenamesIt)
{
    CCategoriesRecordset categories(app->GetStorage(), true);
    ASSERT_TRUE(categories.OpenAll());
    for (const QString& name :
        { QStringLiteral("Связь"), QStringLiteral("Освещение"), QStringLiteral("КИПиА") })
        ASSERT_EQ(categories.AddCategory(name), 0);
    inBook([&](CCategoriesDlg& dialog) {
        // With two rows selected the Delete key must do nothing, not even ask.
        selectNamed(dialog.list(), { QStringLiteral("Освещение"), QStringLiteral("КИПиА") });
        QTest::keyClick(dialog.list(), Qt::Key_Delete);
        EXPECT_TRUE(prompts.messages().isEmpty());
        // The button deletes the first selected row in list order.
        prompts.answerMessage(Answer::Ok);
        // The list runs КИПиА, Освещение, Связь, so of the two selected rows the first is КИПиА,
        // although it was named second in the selection.
        click(dialog.deleteButton());
        EXPECT_EQ(prompts.messages().back().text,
            StringTable::text(deleteQuestionText).arg(QStringLiteral("«КИПиА»")));
        selectNamed(dialog.list(), { QStringLiteral("Связь") });
        prompts.answerMessage(Answer::Ok);
        // With one row selected the key does what the button does, including the question.
        QTest::keyClick(dialog.list(), Qt::Key_Delete);
        // Enter renames the row and leaves the book open.
        selectNamed(dialog.list(), { QStringLiteral("Освещение") });
        // Scripted before Enter is pressed, because that key opens the name dialog.
        answerName(QStringLiteral("Освещение аварийное"));
        QTest::keyClick(dialog.list(), Qt::Key_Return);
        // Enter must not reach the book's own default action and close it.
        EXPECT_TRUE(dialog.isVisible());
    });
    // Two of the three were deleted and the last was renamed.
    EXPECT_EQ(storedNames(), QStringLiteral("Освещение аварийное"));
}

TEST_F(CategoriesBookTest, ImportAddsTheNewNamesOfEveryFileAndWarnsOncePerFileWithProblems)
{
    CCategoriesRecordset categories(app->GetStorage(), true);
    ASSERT_TRUE(categories.OpenAll());
    // This name is in the book before the import, so the second file can bring it again in
    // capitals.
    ASSERT_EQ(categories.AddCategory(QStringLiteral("Силовые")), 0);
    // The first file adds two names. The second adds Освещение and repeats two: one from the
    // table, one that the first file has just added. The third holds marks, and the fourth adds
    // one name, showing that a bad file does not stop those after it.
    const QStringList files {
        writeFile(QStringLiteral("первый.xml"),
            QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<categories_cables>\n"
                              "<category name=\"Контрольные\"/>\n<category "
                              "name=\"Связь\"/>\n</categories_cables>\n")),
        writeFile(QStringLiteral("второй.xml"),
            QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<categories_cables>\n"
                              "<category name=\"СИЛОВЫЕ\"/>\n<category name=\"Освещение\"/>\n"
                              "<category name=\"Связь\"/>\n</categories_cables>\n")),
        // A book of another kind adds nothing and is told.
        writeFile(QStringLiteral("марки.xml"),
            QByteArrayLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<marks_cables>\n"
                              "<mark name=\"АВВГ\" veins=\"4х25\" diameter=\"24.1\" "
                              "active=\"1\"/>\n</marks_cables>\n")),
        writeFile(QStringLiteral("третий.xml"),
            QByteArrayLiteral(
                "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<categories_cables>\n"
                "<category name=\"Пожарная сигнализация\"/>\n</categories_cables>\n")),
    };
    prompts.answerOpenFiles(files);
    // Two answers for four files: the second and the third each give one message, the other two
    // none.
    prompts.answerMessage(Answer::Ok);
    prompts.answerMessage(Answer::Ok);
    choose(importPath(true, QStringLiteral("Категории кабелей...")));
    ASSERT_EQ(prompts.messages().size(), 2);
    EXPECT_EQ(prompts.messages().front().icon, Icon::Exclamation);
    // Skipped names appear as the file spells them, in the file's order, hence the capitals.
    EXPECT_EQ(prompts.messages().front().text,
        StringTable::text(skippedCategoriesText) + QStringLiteral("СИЛОВЫЕ\nСвязь\n"));
    EXPECT_EQ(prompts.messages().back().icon, Icon::Stop);
    // The reason is built first and then put into the outer text together with the path in its
    // native form. Passing both to one arg() call fills the two places in a single pass, so a
    // percent sign in the path is not taken for a place marker.
    EXPECT_EQ(prompts.messages().back().text,
        StringTable::text(24280).arg(QDir::toNativeSeparators(files[2]),
            StringTable::text(255).arg(StringTable::text(262), StringTable::text(261))));
    EXPECT_EQ(prompts.fileChoices().front().filter, StringTable::text(12764));
    EXPECT_TRUE(prompts.fileChoices().front().multiple);
    EXPECT_EQ(
        storedNames(), QStringLiteral("Контрольные,Освещение,Пожарная сигнализация,Связь,Силовые"));
    // The marks file was not read as marks either: its contents went into no table checked here.
    EXPECT_EQ(column(QStringLiteral("select count(*) as n from MarksCables")), QStringLiteral("0"));

    // From the book's own button, into the pipe book, the list read again afterwards.
    prompts.answerOpenFiles({ writeFile(QStringLiteral("трубы.xml"),
        QByteArrayLiteral(
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<categories_pipes>\n"
            "<category name=\"Гофрированные\"/>\n<category/>\n</categories_pipes>\n")) });
    // For the second entry, which has no name; the first is imported all the same.
    prompts.answerMessage(Answer::Ok);
    inBook(
        [&](CCategoriesDlg& dialog) {
            click(dialog.importButton());
            // The row count is asserted first, since the next line uses the row without testing
            // for null. The book opened empty, so the row also shows that the list was refreshed.
            ASSERT_EQ(dialog.list()->topLevelItemCount(), 1);
            EXPECT_EQ(dialog.list()->topLevelItem(0)->text(0), QStringLiteral("Гофрированные"));
        },
        false);
    // An entry without a name gets a text of its own, different from the warning that lists
    // skipped names.
    EXPECT_EQ(prompts.messages().back().text, StringTable::text(35020));
    EXPECT_EQ(storedNames(false), QStringLiteral("Гофрированные"));
}

TEST_F(CategoriesBookTest, ExportWritesTheBookIntoTheChosenFolder)
{
    CCategoriesRecordset categories(app->GetStorage(), false);
    ASSERT_TRUE(categories.OpenAll());
    ASSERT_EQ(categories.AddCategory(QStringLiteral("Гофрированные")), 0);
    inBook(
        [&](CCategoriesDlg& dialog) {
            dialogs.handleNext<CExportCatMarksCablesPipesDlg>(
                [&](CExportCatMarksCablesPipesDlg& export_) {
                    // The folder is set as text in the field, so no folder chooser has to be
                    // answered.
                    export_.folderEdit()->setText(folder.path());
                    click(export_.okButton());
                });
            click(dialog.exportButton());
        },
        false);
    // Only the folder was chosen; the file name is supplied by the export and tells which book it
    // holds.
    const QString path = folder.filePath(QStringLiteral("Категории труб.xml"));
    // The written file is recognised by the program's own detection, so it is one that import
    // would take for a book of pipe categories.
    EXPECT_EQ(CDRNXMLio(app->GetStorage()).DetectXmlKind(path), ExchangeFileKind::PipeCategories);
    EXPECT_TRUE(prompts.messages().isEmpty());
}

} // namespace
