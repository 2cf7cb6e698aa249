// Reference rows are renamed in their books while two projects are open. The project in the
// background keeps the state file it had, which names the rows by their old names; the program
// is killed. The next start reopens that project with the rows of the ids its file gives, the
// file having been written with this database, and the project's save stores them.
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

/// A stored project of a transit whose cables use marks of the books (in a category of the
/// books), a category of the books alone and a cable type, with an unsaved cable added since
/// its save; its state file written while it was active. A new project has come to the front.
class BookRowRenamedInTheBackground : public ReferenceBookFixture {
protected:
    void SetUp() override
    {
        CDRNStorage* storage = app->GetStorage();
        background = onlyDocument();
        ASSERT_TRUE(background);
        CJBSProject& project = *background->GetProject();
        UserReferenceRows books;
        ASSERT_NO_FATAL_FAILURE(books.add(storage, *background,
            { { "КВВГЭнг", "7х1,5", 16.2 }, { "ВВГнг(А)-LS", "3х2,5", 11.4 } },
            { { QStringLiteral("Контрольный"), 0x00A5FF } }, { QStringLiteral("Освещение") }));
        const CDatabaseId lighting = books.categoryIds.front();
        CJBSCablesType* type = project.GetCablesTypes().FindById(books.typeIds.front());

        CJBSTransit* transit = background->CreateNewTransit();
        ASSERT_TRUE(transit);
        ASSERT_TRUE(background->RenameTransit(transit, QStringLiteral("Ввод ТП-1")));
        const auto addCable = [&](int number) {
            CJBSProjectCablePipe* cable = project.NewCablePipe();
            const bool own = number % 3 == 0;
            CJBSCable_Serializator(storage, &project, cable)
                .ApplyValues(cable, QStringLiteral("ТП-%1").arg(number),
                    own ? CDatabaseId() : books.markIds[number % 2], own ? lighting : CDatabaseId(),
                    number % 2 ? type : nullptr, 8.2 + number, false);
            transit->AddCablePipe(cable);
        };
        for (int number = 1; number <= 6; ++number)
            addCable(number);
        dialogs.handleNext<CSaveProjectDlg>([](CSaveProjectDlg& dialog) {
            dialog.nameEdit()->setText(renamedRowsProject);
            dialog.OnOK();
        });
        ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), saveItem));
        ASSERT_EQ(storedProjects(renamedRowsProject), 1);
        addCable(7);
        background->SetModifiedAndRefresh(true, transit);
        app->SetActiveDocument(background);
        ASSERT_TRUE(background->WriteStateFile(stateFolder()));

        ASSERT_TRUE(UserActions::chooseMenuItem(
            *app->GetMainWnd(), { QStringLiteral("Система"), QStringLiteral("Новый проект") }));
        ASSERT_EQ(documents().size(), 2);
        ASSERT_NE(app->GetActiveDocument(), background);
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
};

} // namespace

TEST_F(
    BookRowRenamedInTheBackground, TheNextStartTakesTheRowsByTheirIdsAndTheProjectsSaveStoresThem)
{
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
    // The project in the background shows the new names; its state file still has the old ones.
    const std::map<QString, QString> renamed = cablesAndTheirRows(*background->GetProject());
    ASSERT_EQ(renamed.size(), 7u);
    for (const QString& name : { QStringLiteral("КВВГЭнг-ХЛ"), QStringLiteral("Силовые 0,4 кВ"),
             QStringLiteral("Освещение и розетки"), QStringLiteral("Контрольный 24 В") }) {
        EXPECT_TRUE(std::any_of(renamed.begin(), renamed.end(), [&name](const auto& cable) {
            return cable.second.contains(name);
        })) << name.toStdString();
    }
    ASSERT_EQ(fileBytesOrMissing(stateFolder() + uid), stateFile);
    const long rows = bookRows();

    // Killed: the project in the background leaves the file it had.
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
