// A project reopens from its state file, whose cables name rows of the reference books the
// database lacks. The rows are added where the project opens with those cables, each cable
// keeping its own row; a reopening that does not open them adds nothing.
#include "DocumentFixture.h"
#include "UserReferenceRows.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "support/DatabaseOnDisk.h"
#include "support/FileBytes.h"
#include "support/QStringPrinter.h"
#include "support/UserActions.h"

#include <QFile>

#include <gtest/gtest.h>

#include <map>
#include <utility>

namespace {

const QString bookRowsProject = QStringLiteral("Цех №4, кабельная эстакада");
const QStringList bookRowsSaveItem { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") };

/// Every cable of `project` by journal id: its mark's name and veins and its type's name.
std::map<QString, QString> rowsOfCables(const CJBSProject& project)
{
    std::map<QString, QString> cables;
    for (auto it = project.GetCablesPipes().Begin(); it != project.GetCablesPipes().End(); ++it) {
        const CJBSProjectCablePipe& cable = *it->second;
        cables[cable.GetJournalId()] = QStringLiteral("%1|%2").arg(
            cable.GetMark() ? cable.GetMark()->GetFullName() : QString(),
            cable.GetCablesType() ? cable.GetCablesType()->GetName() : QString());
    }
    return cables;
}

class BookRowsOfAStateFile : public DocumentFixture {
protected:
    /// A transit `name` of the project of the one window, with a cable numbered by each entry
    /// of `cables` of the mark of the books `marks` gives at its index.
    void addCables(const QString& name, const UserReferenceRows& books,
        const std::vector<std::pair<QString, std::size_t>>& cables)
    {
        CDRNDoc* document = onlyDocument();
        ASSERT_TRUE(document);
        CJBSProject& project = *document->GetProject();
        CJBSTransit* transit = document->CreateNewTransit();
        ASSERT_TRUE(transit);
        ASSERT_TRUE(document->RenameTransit(transit, name));
        for (const auto& [journalId, mark] : cables) {
            CJBSProjectCablePipe* cable = project.NewCablePipe();
            cable->SetJournalId(journalId);
            cable->SetMark(project.GetMarks(true).FindById(books.markIds.at(mark)));
            if (!books.typeIds.empty())
                cable->SetCablesType(project.GetCablesTypes().FindById(books.typeIds[mark % books.typeIds.size()]));
            transit->AddCablePipe(cable);
        }
        document->SetModifiedAndRefresh(true, transit);
    }

    /// Saves the project of the one window under bookRowsProject.
    void save()
    {
        answerSaveDialog(bookRowsProject);
        ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), bookRowsSaveItem));
        ASSERT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
        ASSERT_EQ(storedProjects(bookRowsProject), 1);
    }

    /// Writes `bytes` into the file `path`.
    static void leaveFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    /// The rows of the cable books named `names`.
    long rowsNamed(const QStringList& names) const
    {
        const QString list = QLatin1Char('\'') + names.join(QStringLiteral("', '")) + QLatin1Char('\'');
        return numberOf(*app->GetStorage(),
            QStringLiteral("select (select count(*) from MarksCables where Name in (%1)) + (select count(*) from "
                           "CablesTypes where Name in (%1)) + (select count(*) from CategoriesCables where Name in "
                           "(%1)) as n")
                .arg(list));
    }
};

} // namespace

TEST_F(BookRowsOfAStateFile, InAnOlderCopyOfTheDatabaseEachCableKeepsItsMarkWhereAddedMarksTakeTheIdsOfOthers)
{
    // A stored project, and the copy a person keeps of the database: it holds the project's
    // row, and none of the marks made since.
    ASSERT_NO_FATAL_FAILURE(addCables(QStringLiteral("Эстакада, ввод 1"), UserReferenceRows(), {}));
    ASSERT_NO_FATAL_FAILURE(save());
    const QByteArray olderCopy = fileBytesOrMissing(sandbox.databasePath());

    // Two marks made since, the second with the higher id; the first cable takes the second
    // mark, so that the file names the higher id first.
    UserReferenceRows books;
    ASSERT_NO_FATAL_FAILURE(books.add(app->GetStorage(), *onlyDocument(),
        { { "АВВГ", "4х10", 18.6 }, { "ВВГнг(А)-LS", "5х6", 17.9 } }, {}));
    ASSERT_LT(books.markIds[0].GetValue(), books.markIds[1].GetValue());
    ASSERT_NO_FATAL_FAILURE(addCables(QStringLiteral("Эстакада, ввод 2"), books,
        { { QStringLiteral("К-1"), 1 }, { QStringLiteral("К-2"), 0 } }));
    CDRNDoc* document = onlyDocument();
    const std::map<QString, QString> cables = rowsOfCables(*document->GetProject());
    ASSERT_EQ(cables.at(QStringLiteral("К-1")), QStringLiteral("ВВГнг(А)-LS 5х6|"));
    const QString statePath = stateFolder() + document->GetProject()->GetUid();
    app->SetActiveDocument(document);
    endRun();
    const QByteArray state = fileBytesOrMissing(statePath);
    ASSERT_LT(state.indexOf(QStringLiteral("mark_name=\"ВВГнг(А)-LS\"").toUtf8()),
        state.indexOf(QStringLiteral("mark_name=\"АВВГ\"").toUtf8()));

    // The database goes back to the copy; the project reopens with its unsaved cables.
    ASSERT_NO_FATAL_FAILURE(leaveFile(sandbox.databasePath(), olderCopy));
    prompts.answerMessage(MessageService::Answer::Ok);
    restart();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().front().icon, MessageService::Icon::Information);
    document = onlyDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetTitle(), bookRowsProject);
    EXPECT_EQ(rowsOfCables(*document->GetProject()), cables);
    EXPECT_EQ(rowsNamed({ QStringLiteral("АВВГ"), QStringLiteral("ВВГнг(А)-LS") }), 2);

    // Its save stores each cable with its own mark.
    app->SetActiveDocument(document);
    ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), bookRowsSaveItem));
    EXPECT_EQ(prompts.messages().size(), 1) << prompts.messages().last().text.toStdString();
    EXPECT_EQ(columnOf(*app->GetStorage(),
                  QStringLiteral("select c.JournalId || ' ' || m.Name as n from ProjectCables c, MarksCables m "
                                 "where m.MarkCableId = c.MarkCableId order by c.JournalId")),
        QStringLiteral("К-1 ВВГнг(А)-LS,К-2 АВВГ"));
}

TEST_F(BookRowsOfAStateFile, AFileOlderThanTheProjectsLastSaveReopensItAsStoredAddingNothing)
{
    // A stored project whose cables use a mark, a category and a type of the person's own;
    // the state file of that save.
    UserReferenceRows books;
    ASSERT_NO_FATAL_FAILURE(books.add(app->GetStorage(), *onlyDocument(), { { "КВБбШв", "7х2,5", 20.1 } },
        { { QStringLiteral("Контрольный"), 0x00A5FF } }));
    ASSERT_NO_FATAL_FAILURE(addCables(QStringLiteral("Ввод К-1"), books,
        { { QStringLiteral("К-11"), 0 }, { QStringLiteral("К-12"), 0 } }));
    ASSERT_NO_FATAL_FAILURE(save());
    CDRNDoc* document = onlyDocument();
    CJBSProject& project = *document->GetProject();
    const QString statePath = stateFolder() + project.GetUid();
    const QByteArray beforeTheSave = fileBytesOrMissing(statePath);
    ASSERT_TRUE(beforeTheSave.contains(QStringLiteral("mark_name=\"КВБбШв\"").toUtf8()));

    // The cables are deleted and the project saved; then the mark, its category and the type
    // are deleted from their books. The program ends before the state file is written again.
    while (project.GetCablesPipes().GetCount() > 0)
        project.DeleteFirstCablePipe();
    document->SetModifiedAndRefresh(true, &project);
    app->SetActiveDocument(document);
    ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), bookRowsSaveItem));
    ASSERT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
    runStatements(*app->GetStorage(),
        { QStringLiteral("delete from MarksCables where Name = 'КВБбШв'"),
            QStringLiteral("delete from CategoriesCables where Name = 'Силовые'"),
            QStringLiteral("delete from CablesTypes where Name = 'Контрольный'") });
    const QStringList deleted { QStringLiteral("КВБбШв"), QStringLiteral("Силовые"), QStringLiteral("Контрольный") };
    ASSERT_EQ(rowsNamed(deleted), 0);
    endRun();
    ASSERT_NO_FATAL_FAILURE(leaveFile(statePath, beforeTheSave));

    // The project reopens as stored, without a word; the rows stay deleted.
    restart();
    EXPECT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
    document = onlyDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetTitle(), bookRowsProject);
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(document->GetProject()->GetCablesPipes().GetCount(), 0);
    EXPECT_EQ(rowsNamed(deleted), 0);
}

TEST_F(BookRowsOfAStateFile, AFileCutOffAnywhereAddsNothingUnlessTheProjectOpens)
{
    // A project never saved whose cables use marks and types of the person's own; after the
    // state file is written they are deleted from their books.
    UserReferenceRows books;
    ASSERT_NO_FATAL_FAILURE(books.add(app->GetStorage(), *onlyDocument(),
        { { "ВВГнг(А)-FRLS", "3х1,5", 9.8 }, { "КГ-ХЛ", "4х25", 27.3 }, { "ПвБбШп", "3х95", 46.6 } },
        { { QStringLiteral("Силовой"), 0x0000FF }, { QStringLiteral("Резервный"), 0x00FFFF } }));
    ASSERT_NO_FATAL_FAILURE(addCables(QStringLiteral("Ввод ТП-3"), books,
        { { QStringLiteral("3-1"), 0 }, { QStringLiteral("3-2"), 1 }, { QStringLiteral("3-3"), 2 },
            { QStringLiteral("3-4"), 1 } }));
    CDRNDoc* document = onlyDocument();
    const std::map<QString, QString> cables = rowsOfCables(*document->GetProject());
    const QString statePath = stateFolder() + document->GetProject()->GetUid();
    const QString title = document->GetTitle();
    const QStringList marks { QStringLiteral("ВВГнг(А)-FRLS"), QStringLiteral("КГ-ХЛ"), QStringLiteral("ПвБбШп") };
    const QStringList types { QStringLiteral("Силовой"), QStringLiteral("Резервный") };
    const QStringList added = marks + types + QStringList { QStringLiteral("Силовые") };
    runStatements(*app->GetStorage(),
        { QStringLiteral("delete from MarksCables where Name in ('%1')").arg(marks.join(QStringLiteral("', '"))),
            QStringLiteral("delete from CablesTypes where Name in ('%1')").arg(types.join(QStringLiteral("', '"))),
            QStringLiteral("delete from CategoriesCables where Name = 'Силовые'") });
    ASSERT_EQ(rowsNamed(added), 0);
    app->SetActiveDocument(document);
    endRun();
    const QByteArray whole = fileBytesOrMissing(statePath);
    const QByteArray database = fileBytesOrMissing(sandbox.databasePath());

    // Cut at the end of each line, and in the middle of each: the project opens whole, with
    // each row added once, or not at all, adding nothing.
    int opened = 0;
    int kept = 0;
    for (qsizetype end = whole.indexOf('\n'); end >= 0; end = whole.indexOf('\n', end + 1)) {
        const qsizetype lineStart = whole.lastIndexOf('\n', end - 1) + 1;
        for (const qsizetype length : { (lineStart + end) / 2, end + 1 }) {
            SCOPED_TRACE(testing::Message() << "cut after " << length << " of " << whole.size() << " bytes");
            for (const QString& name : stateFiles())
                QFile::remove(stateFolder() + name);
            ASSERT_NO_FATAL_FAILURE(leaveFile(statePath, whole.left(length)));
            ASSERT_NO_FATAL_FAILURE(leaveFile(sandbox.databasePath(), database));
            ScriptedPrompts answers;
            answers.answerMessage(MessageService::Answer::Ok);
            restart();
            CDRNDoc* reopened = nullptr;
            for (CDRNDoc* open : documents()) {
                if (open->GetTitle() == title && open->GetProject()->GetCablesPipes().GetCount() > 0)
                    reopened = open;
            }
            if (reopened) {
                EXPECT_EQ(rowsOfCables(*reopened->GetProject()), cables);
                EXPECT_EQ(rowsNamed(added), added.size());
                ++opened;
            } else {
                EXPECT_EQ(rowsNamed(added), 0);
                EXPECT_EQ(fileBytesOrMissing(statePath), whole.left(length));
                ++kept;
            }
            endRun();
        }
    }
    EXPECT_GT(opened, 0);
    EXPECT_GT(kept, 0);
}
