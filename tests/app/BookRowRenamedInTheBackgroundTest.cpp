// Reference rows are renamed in their books while two projects are open; the program is then
// killed. A project in the background keeps the rows its cables had at the next start: its
// state file is written anew after every change of a book, naming the rows as they are now,
// and a stored project's file written before a change (one that could not be written anew)
// still takes the rows of the ids it gives, the file having been written with this database.
#include "ReferenceBookFixture.h"
#include "UserReferenceRows.h"

#include "app/CChildFrame.h"
#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSCategory.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "persistence/CJBSCable_Serializator.h"
#include "support/FileBytes.h"
#include "support/QStringPrinter.h"
#include "support/UserActions.h"
#include "ui/dialogs/CAddEditCablesType.h"
#include "ui/dialogs/CAddEditCategory.h"
#include "ui/dialogs/CAddEditMark.h"
#include "ui/dialogs/CCablesTypesDlg.h"
#include "ui/dialogs/CCategoriesDlg.h"
#include "ui/dialogs/CMarksDlg.h"
#include "ui/dialogs/CSaveProjectDlg.h"

#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace {

const QString renamedRowsProject = QStringLiteral("Котельная №2, тепловой пункт");

/// Every cable of `project` by journal id: the ids and names of its mark, its category (its
/// mark's, or its own) and its cable type.
std::map<QString, QString> cablesAndTheirRows(const CJBSProject& project)
{
    const auto row = [](const auto* object) {
        return object
            ? QStringLiteral("%1 %2").arg(object->GetId().GetValue()).arg(object->GetName())
            : QString();
    };
    std::map<QString, QString> cables;
    for (auto it = project.GetCablesPipes().Begin(); it != project.GetCablesPipes().End(); ++it) {
        const CJBSProjectCablePipe& cable = *it->second;
        const CJBSCategory* category
            = cable.GetMark() ? cable.GetMark()->GetCategory() : cable.GetCategory();
        cables[cable.GetJournalId()]
            = QStringLiteral("%1|%2|%3")
                  .arg(row(cable.GetMark()), row(category), row(cable.GetCablesType()));
    }
    return cables;
}

/// A project of a transit whose cables use marks of the books (in a category of the books),
/// categories of the books alone and cable types, each row's name, veins and colour given;
/// left in the background with its state file written while it was active, a new project
/// having come to the front.
class BookRowRenamedInTheBackground : public ReferenceBookFixture {
protected:
    void SetUp() override
    {
        background = onlyDocument();
        ASSERT_TRUE(background);
    }

    /// The project stored, then an unsaved cable added.
    void leaveStoredProjectInTheBackground()
    {
        ASSERT_NO_FATAL_FAILURE(fillProject({ { "КВВГЭнг", "7х1,5", 16.2 }, { "ВВГнг(А)-LS", "3х2,5", 11.4 } },
            { { QStringLiteral("Контрольный"), 0x00A5FF } }, { QStringLiteral("Освещение") }, 6));
        dialogs.handleNext<CSaveProjectDlg>([](CSaveProjectDlg& dialog) {
            dialog.nameEdit()->setText(renamedRowsProject);
            dialog.OnOK();
        });
        ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), saveItem));
        ASSERT_EQ(storedProjects(renamedRowsProject), 1);
        addCable(7);
        ASSERT_NO_FATAL_FAILURE(leaveInTheBackground());
    }

    /// The project never saved.
    void leaveNeverSavedProjectInTheBackground(const std::vector<UserReferenceRows::Mark>& marks,
        const std::vector<std::pair<QString, long>>& types, const QStringList& categories)
    {
        ASSERT_NO_FATAL_FAILURE(fillProject(marks, types, categories, 9));
        ASSERT_NO_FATAL_FAILURE(leaveInTheBackground());
    }

    /// The rows added to the books, the transit «Ввод ТП-1» and `cables` cables in it: every
    /// third of a category alone, the others of a mark, every other one of a cable type, each
    /// taking the rows in turn.
    void fillProject(const std::vector<UserReferenceRows::Mark>& marks,
        const std::vector<std::pair<QString, long>>& types, const QStringList& categories, int cables)
    {
        ASSERT_NO_FATAL_FAILURE(books.add(app->GetStorage(), *background, marks, types, categories));
        transit = background->CreateNewTransit();
        ASSERT_TRUE(transit);
        ASSERT_TRUE(background->RenameTransit(transit, QStringLiteral("Ввод ТП-1")));
        for (int number = 1; number <= cables; ++number)
            addCable(number);
    }

    void addCable(int number)
    {
        CJBSProject& project = *background->GetProject();
        CJBSProjectCablePipe* cable = project.NewCablePipe();
        const bool own = number % 3 == 0;
        const auto taken = [number](const std::vector<CDatabaseId>& ids) { return ids[std::size_t(number) % ids.size()]; };
        CJBSCable_Serializator(app->GetStorage(), &project, cable)
            .ApplyValues(cable, QStringLiteral("ТП-%1").arg(number), own ? CDatabaseId() : taken(books.markIds),
                own ? taken(books.categoryIds) : CDatabaseId(),
                number % 2 ? project.GetCablesTypes().FindById(taken(books.typeIds)) : nullptr, 8.2 + number, false);
        transit->AddCablePipe(cable);
    }

    /// The project changed, its state file written while it is active; then a new project
    /// comes to the front.
    void leaveInTheBackground()
    {
        background->SetModifiedAndRefresh(true, transit);
        app->SetActiveDocument(background);
        ASSERT_TRUE(background->WriteStateFile(stateFolder()));
        ASSERT_TRUE(UserActions::chooseMenuItem(
            *app->GetMainWnd(), { QStringLiteral("Система"), QStringLiteral("Новый проект") }));
        ASSERT_EQ(documents().size(), 2);
        ASSERT_NE(app->GetActiveDocument(), background);
    }

    /// Ends the run as a kill does: the state folder keeps what it holds now, not what the
    /// exit would write.
    void kill()
    {
        std::map<QString, QByteArray> files;
        for (const QString& name : stateFiles())
            files[name] = fileBytesOrMissing(stateFolder() + name);
        endRun();
        for (const QString& name : stateFiles())
            QFile::remove(stateFolder() + name);
        for (const auto& [name, bytes] : files) {
            QFile file(stateFolder() + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            ASSERT_EQ(file.write(bytes), bytes.size());
        }
    }

    /// In the book of the dialog `Book` (menu item `item`), the row named `name` is given the
    /// name `renamed` through its edit dialog `Edit`.
    template <class Book, class Edit>
    void rename(const QString& item, const QString& name, const QString& renamed)
    {
        dialogs.handleNext<Book>([&](Book& book) {
            selectNamed(book.list(), { name });
            dialogs.handleNext<Edit>([&](Edit& edit) {
                edit.nameEdit()->selectAll();
                UserActions::typeText(edit.nameEdit(), renamed);
                click(edit.okButton());
            });
            click(book.editButton());
            book.OnOK();
        });
        choose(bookPath(true, item));
    }

    /// The rows of the cable books.
    long bookRows()
    {
        return number(
            QStringLiteral("select (select count(*) from MarksCables) + (select count(*) from "
                           "CategoriesCables) + (select count(*) from CablesTypes) as n"));
    }

    const QStringList saveItem { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") };
    CDRNDoc* background = nullptr;
    CJBSTransit* transit = nullptr;
    UserReferenceRows books;
};

} // namespace

TEST_F(BookRowRenamedInTheBackground, AStoredProjectsFileOfTheFormerNamesTakesTheRowsByTheirIds)
{
    ASSERT_NO_FATAL_FAILURE(leaveStoredProjectInTheBackground());
    const QString uid = background->GetProject()->GetUid();
    const QByteArray stateFile = fileBytesOrMissing(stateFolder() + uid);
    ASSERT_TRUE(stateFile.contains(QStringLiteral("mark_name=\"КВВГЭнг\"").toUtf8()));
    rename<CMarksDlg, CAddEditMark>(
        QStringLiteral("Марки ..."), QStringLiteral("КВВГЭнг"), QStringLiteral("КВВГЭнг-ХЛ"));
    rename<CCategoriesDlg, CAddEditCategory>(QStringLiteral("Категории ..."),
        QStringLiteral("Силовые"), QStringLiteral("Силовые 0,4 кВ"));
    rename<CCategoriesDlg, CAddEditCategory>(QStringLiteral("Категории ..."),
        QStringLiteral("Освещение"), QStringLiteral("Освещение и розетки"));
    rename<CCablesTypesDlg, CAddEditCablesType>(QStringLiteral("Типы ..."),
        QStringLiteral("Контрольный"), QStringLiteral("Контрольный 24 В"));
    ASSERT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
    // The project in the background shows the new names, and so does its state file.
    const std::map<QString, QString> renamed = cablesAndTheirRows(*background->GetProject());
    ASSERT_EQ(renamed.size(), 7u);
    for (const QString& name : { QStringLiteral("КВВГЭнг-ХЛ"), QStringLiteral("Силовые 0,4 кВ"),
             QStringLiteral("Освещение и розетки"), QStringLiteral("Контрольный 24 В") }) {
        EXPECT_TRUE(std::any_of(renamed.begin(), renamed.end(), [&name](const auto& cable) {
            return cable.second.contains(name);
        })) << name.toStdString();
    }
    EXPECT_TRUE(fileBytesOrMissing(stateFolder() + uid).contains(QStringLiteral("mark_name=\"КВВГЭнг-ХЛ\"").toUtf8()));
    const long rows = bookRows();

    // Killed with the file of before the renames, as when it could not be written anew.
    endRun();
    {
        QFile file(stateFolder() + uid);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(stateFile), stateFile.size());
    }
    restart();
    EXPECT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
    ASSERT_EQ(documents().size(), 2);
    CChildFrame* frame = app->FindFrameByProjectUid(uid);
    ASSERT_TRUE(frame);
    auto* reopened = static_cast<CDRNDoc*>(frame->GetActiveDocument());
    EXPECT_EQ(cablesAndTheirRows(*reopened->GetProject()), renamed);
    EXPECT_EQ(bookRows(), rows) << "no row of an old name is added";

    // Its save stores the cables with their rows.
    frame->subWindow()->mdiArea()->setActiveSubWindow(frame->subWindow());
    ASSERT_EQ(app->GetActiveDocument(), reopened);
    ASSERT_TRUE(reopened->IsModified());
    ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), saveItem));
    EXPECT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
    EXPECT_FALSE(reopened->IsModified());
    QStringList expected;
    for (const auto& [journalId, cable] : renamed)
        expected << journalId + QLatin1Char('|') + cable;
    EXPECT_EQ(
        column(QStringLiteral(
            "select c.JournalId || '|' || ifnull(m.MarkCableId || ' ' || m.Name, '') || '|' || "
            "ifnull(g.CategoryId || ' ' || g.Name, '') || '|' || ifnull(t.CableTypeId || ' ' || "
            "t.Name, '') "
            "as n from ProjectCables c left join MarksCables m on m.MarkCableId = c.MarkCableId "
            "left join CategoriesCables g on g.CategoryId = ifnull(m.CategoryId, "
            "c.CategoryCableId) "
            "left join CablesTypes t on t.CableTypeId = c.CableTypeId "
            "where c.ProjectId = (select ProjectId from Project where ProjectName = '%1') "
            "order by c.JournalId")
                   .arg(renamedRowsProject)),
        expected.join(QLatin1Char(',')));
}

namespace {

/// The ids alone of cablesAndTheirRows: each cable's mark, category and cable type.
std::map<QString, QString> rowIds(const std::map<QString, QString>& cables)
{
    std::map<QString, QString> ids;
    for (const auto& [journalId, rows] : cables) {
        QStringList parts = rows.split(QLatin1Char('|'));
        for (QString& part : parts)
            part = part.section(QLatin1Char(' '), 0, 0);
        ids[journalId] = parts.join(QLatin1Char('|'));
    }
    return ids;
}

} // namespace

TEST_F(BookRowRenamedInTheBackground, ANeverSavedProjectKeepsItsRowsWhenTheirNamesGoToOtherRows)
{
    // In each book a row the project uses is renamed, and its name then given to another row:
    // a project that looked its rows up by the names of before would take that other row.
    ASSERT_NO_FATAL_FAILURE(leaveNeverSavedProjectInTheBackground(
        { { "КВВГЭнг", "7х1,5", 16.2 }, { "КВВГнг(А)-LS", "7х1,5", 15.1 } },
        { { QStringLiteral("Контрольный"), 0x00A5FF }, { QStringLiteral("Силовой"), 0x0000FF } },
        { QStringLiteral("Освещение"), QStringLiteral("Сигнализация") }));
    const QString uid = background->GetProject()->GetUid();
    const std::map<QString, QString> before = cablesAndTheirRows(*background->GetProject());
    rename<CMarksDlg, CAddEditMark>(QStringLiteral("Марки ..."), QStringLiteral("КВВГЭнг"), QStringLiteral("КВВГЭнг-ХЛ"));
    rename<CMarksDlg, CAddEditMark>(QStringLiteral("Марки ..."), QStringLiteral("КВВГнг(А)-LS"), QStringLiteral("КВВГЭнг"));
    rename<CCategoriesDlg, CAddEditCategory>(
        QStringLiteral("Категории ..."), QStringLiteral("Освещение"), QStringLiteral("Освещение и розетки"));
    rename<CCategoriesDlg, CAddEditCategory>(
        QStringLiteral("Категории ..."), QStringLiteral("Сигнализация"), QStringLiteral("Освещение"));
    rename<CCablesTypesDlg, CAddEditCablesType>(
        QStringLiteral("Типы ..."), QStringLiteral("Контрольный"), QStringLiteral("Контрольный 24 В"));
    rename<CCablesTypesDlg, CAddEditCablesType>(
        QStringLiteral("Типы ..."), QStringLiteral("Силовой"), QStringLiteral("Контрольный"));
    ASSERT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
    const std::map<QString, QString> renamed = cablesAndTheirRows(*background->GetProject());
    ASSERT_NE(renamed, before);
    ASSERT_EQ(rowIds(renamed), rowIds(before));
    const long rows = bookRows();

    ASSERT_NO_FATAL_FAILURE(kill());
    restart();
    EXPECT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
    CChildFrame* frame = app->FindFrameByProjectUid(uid);
    ASSERT_TRUE(frame);
    const auto* reopened = static_cast<CDRNDoc*>(frame->GetActiveDocument());
    EXPECT_FALSE(reopened->GetProject()->HasId());
    EXPECT_EQ(cablesAndTheirRows(*reopened->GetProject()), renamed);
    EXPECT_EQ(bookRows(), rows) << "no row of a former name is added";
}
