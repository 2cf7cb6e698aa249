// A project left open at exit outlives the database it was saved in: the next start finds the
// database unreadable, moves it aside and makes a new one, and reopens the project from its
// state file, adding to the new reference books the rows its cables use.
#include "DocumentFixture.h"
#include "GridCables.h"
#include "UserReferenceRows.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSCategory.h"
#include "model/CJBSMark.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/CJBSCable_Serializator.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/QStringPrinter.h"
#include "support/UserActions.h"

#include <QDir>
#include <QFile>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

namespace {

const QString projectName = QStringLiteral("Подстанция 110 кВ «Заречная»");
const QStringList saveProject{QStringLiteral("Текущий проект"), QStringLiteral("Сохранить")};
const QStringList closeProject{QStringLiteral("Текущий проект"), QStringLiteral("Закрыть")};

/// Every cable of `project` by journal id: its mark, category (its mark's, or its own) and
/// cable type by name, and its diameter at the precision the book stores it.
std::map<QString, QString> cablesOf(CJBSProject& project)
{
    std::map<QString, QString> cables;
    for (auto it = project.GetCablesPipes().Begin(); it != project.GetCablesPipes().End(); ++it) {
        const CJBSProjectCablePipe& cable = *it->second;
        const CJBSCategory* category = cable.GetMark() ? cable.GetMark()->GetCategory() : cable.GetCategory();
        cables[cable.GetJournalId()] = QStringLiteral("%1|%2|%3|%4")
                                           .arg(cable.GetMark() ? cable.GetMark()->GetFullName() : QString(),
                                               category ? category->GetName() : QString(),
                                               cable.GetCablesType() ? cable.GetCablesType()->GetName() : QString())
                                           .arg(static_cast<float>(cable.GetDiameter()));
    }
    return cables;
}

QStringList transitNames(const CJBSProject& project)
{
    QStringList names;
    for (int i = 0; i < project.GetTransits().GetCount(); ++i)
        names << project.GetTransits().GetAt(i)->GetName();
    return names;
}

/// Whether a transit was removed after the save: it waits in the list of removed objects
/// for the next save to delete its row.
class StateFileOfAnotherDatabase : public DocumentFixture, public testing::WithParamInterface<bool> {
protected:
    /// Marks, categories and a cable type of the user's own in the books, and a project of
    /// transits whose numbered cables use them, one transit designed, stored under
    /// projectName.
    void SetUp() override
    {
        CDRNStorage* storage = app->GetStorage();
        document = onlyDocument();
        ASSERT_TRUE(document);
        CJBSProject& project = *document->GetProject();
        // The last mark's diameter is unknown: no mark can be made with it.
        UserReferenceRows books;
        ASSERT_NO_FATAL_FAILURE(books.add(storage, *document,
            {{"ВВГнг(А)-LS", "4х16", 21.7}, {"КВВГЭнг", "7х1,5", 16.2}, {"АПвБбШп", "4х95", 39.4},
             {"АВБбШв", "4х120", 0.0}},
            {{QStringLiteral("Силовой 0,4 кВ"), 0x0000FF}}, {QStringLiteral("Освещение")}));
        const std::vector<CDatabaseId>& marks = books.markIds;
        CJBSCablesType* type = project.GetCablesTypes().FindById(books.typeIds.front());
        const CDatabaseId lighting = books.categoryIds.front();

        // Cables numbered as a journal numbers them: most of a mark of the book, some with a
        // diameter of their own, of the lighting category or of none; one of the mark of
        // unknown diameter.
        std::mt19937 random(20261216);
        std::uniform_real_distribution<double> ownDiameter(8.5, 42.0);
        int number = 0;
        for (const QString& name : {QStringLiteral("Ввод 1-Т"), QStringLiteral("ЗРУ-10 кВ, яч. 4"),
                                    QStringLiteral("Кабельный ввод №3"), QStringLiteral("Щит СН"),
                                    QStringLiteral("Переход в ОПУ")}) {
            CJBSTransit* transit = document->CreateNewTransit();
            ASSERT_TRUE(transit);
            ASSERT_TRUE(document->RenameTransit(transit, name));
            for (int c = 0; c < 7; ++c) {
                CJBSProjectCablePipe* cable = project.NewCablePipe();
                const QString journalId = QString::number(++number);
                CDatabaseId mark;
                if (c % 3 != 2)
                    mark = marks[number == unknownDiameter ? 3 : number % 3];
                CJBSCable_Serializator(storage, &project, cable)
                    .ApplyValues(cable, journalId, mark, number % 2 ? lighting : CDatabaseId(),
                        c % 2 == 0 ? type : nullptr, std::round(ownDiameter(random) * 10) / 10, false);
                transit->AddCablePipe(cable);
            }
        }
        // One transit designed, with its frame and modules, from the catalogue's diameters.
        CDatabaseId classId;
        CDatabaseId material;
        ASSERT_TRUE(GridCables::findFrameClass(storage, QStringLiteral("VA"), classId, material));
        const std::vector<double> diameters = GridCables::diameters(storage, classId);
        ASSERT_FALSE(diameters.empty());
        CJBSTransit* designed = document->CreateNewTransit();
        ASSERT_TRUE(document->RenameTransit(designed, QStringLiteral("Ввод 6-Т")));
        for (int c = 0; c < 6; ++c) {
            CJBSProjectCablePipe* cable = project.NewCablePipe();
            cable->SetJournalId(QString::number(++number));
            cable->SetDiameter(diameters[(c * 5 + 3) % diameters.size()]);
            designed->AddCablePipe(cable);
        }
        CJBSTransit_Serializator mapper(storage, designed);
        ASSERT_TRUE(mapper.ChooseFrame(classId, /*sequential=*/true, /*solid=*/false, /*fill=*/true));
        ASSERT_TRUE(mapper.PutCablesIntoModules());

        answerSaveDialog(projectName);
        ASSERT_TRUE(document->DoFileSave());
        ASSERT_EQ(storedProjects(projectName), 1);
        if (GetParam()) {
            ASSERT_TRUE(document->RemoveTransit(project.FindTransitByName(QStringLiteral("Щит СН"))));
        }
        ASSERT_EQ(document->IsModified(), GetParam());
        cablesBefore = cablesOf(project);
        transitsBefore = transitNames(project);
        ASSERT_EQ(cablesBefore.size(), 41u);
        ASSERT_TRUE(cablesBefore.at(QString::number(unknownDiameter)).startsWith(QStringLiteral("АВБбШв 4х120|Силовые|")));
    }

    /// The number of the cable of the mark of unknown diameter.
    static constexpr int unknownDiameter = 11;

    QMainWindow& mainWindow() const { return *app->GetMainWnd(); }

    CDRNDoc* document = nullptr;
    std::map<QString, QString> cablesBefore;
    QStringList transitsBefore;
};

} // namespace

TEST_P(StateFileOfAnotherDatabase, ItReopensAsUnsavedWorkThatSavesIntoTheNewDatabaseAndIsNotClosedUnasked)
{
    // «Выход» with the project open: its state file is kept.
    const QString uid = document->GetProject()->GetUid();
    app->SetActiveDocument(document);
    endRun();
    ASSERT_EQ(stateFiles(), QStringList{uid});
    // The database becomes unreadable; the next start moves it aside and makes a new one.
    {
        QFile database(sandbox.databasePath());
        ASSERT_TRUE(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
        database.write(QByteArray(4096, '\x5a'));
    }
    prompts.answerMessage(MessageService::Answer::Ok);
    prompts.answerMessage(MessageService::Answer::Ok);
    restart();
    ASSERT_EQ(prompts.messages().size(), 2);
    ASSERT_EQ(QDir(sandbox.path() + QStringLiteral("data")).entryList(QDir::Files).size(), 2);

    // The person is told once what the new books lacked and now hold, and which cable lost
    // its mark: no mark is made without a diameter.
    const QStringList told = prompts.messages().at(1).text.split(QLatin1Char('\n'));
    EXPECT_EQ(prompts.messages().at(1).icon, MessageService::Icon::Exclamation);
    ASSERT_EQ(told.size(), 12) << prompts.messages().at(1).text.toStdString();
    EXPECT_EQ(told.mid(0, 3),
        QStringList({QStringLiteral("В базе данных не было строк справочников, которые нужны кабелям проекта "
                                    "«Подстанция 110 кВ «Заречная»», открытого из файла состояния."),
                     QString(), QStringLiteral("Добавлены в справочники:")}));
    EXPECT_THAT(told.mid(3, 6),
        testing::UnorderedElementsAre(QStringLiteral("категория кабелей Силовые"),
            QStringLiteral("марка кабеля ВВГнг(А)-LS 4х16"), QStringLiteral("марка кабеля КВВГЭнг 7х1,5"),
            QStringLiteral("марка кабеля АПвБбШп 4х95"), QStringLiteral("категория кабелей Освещение"),
            QStringLiteral("тип кабеля Силовой 0,4 кВ")));
    EXPECT_EQ(told.mid(9),
        QStringList({QString(), QStringLiteral("Не удалось добавить в справочники, и кабели остались без них:"),
                     QStringLiteral("марка кабеля АВБбШв 4х120 — у кабелей %1").arg(unknownDiameter)}));

    // The work is all there, unsaved: the new database holds none of its rows.
    CDRNDoc* reopened = onlyDocument();
    ASSERT_TRUE(reopened);
    CJBSProject& project = *reopened->GetProject();
    EXPECT_EQ(reopened->GetTitle(), projectName);
    EXPECT_TRUE(reopened->IsModified());
    EXPECT_TRUE(project.IsModified());
    EXPECT_EQ(transitNames(project), transitsBefore);
    // Every cable keeps its mark, category and type from the new books, and its diameter; the
    // cable that lost its mark keeps the mark's category.
    std::map<QString, QString> expected = cablesBefore;
    expected[QString::number(unknownDiameter)] = QStringLiteral("|Силовые||0");
    EXPECT_EQ(cablesOf(project), expected);
    EXPECT_EQ(storedProjects(projectName), 0);

    // Closing it asks first; Cancel keeps the window and the state file.
    prompts.answerMessage(MessageService::Answer::Cancel);
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), closeProject));
    ASSERT_EQ(prompts.messages().size(), 3);
    EXPECT_EQ(prompts.messages().last().text, StringTable::text(61699).arg(projectName));
    EXPECT_EQ(documents(), QList<CDRNDoc*>{reopened});
    EXPECT_EQ(stateFiles(), QStringList{uid});

    // «Сохранить» stores it, whole, in the new database, under its name.
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), saveProject));
    EXPECT_EQ(prompts.messages().size(), 3) << prompts.messages().last().text.toStdString();
    EXPECT_FALSE(reopened->IsModified());
    EXPECT_EQ(storedProjects(projectName), 1);
    CDRNStorage& storage = *app->GetStorage();
    const QString ofProject = QStringLiteral("(select ProjectId from Project where ProjectName = '%1')").arg(projectName);
    EXPECT_EQ(numberOf(storage, QStringLiteral("select count(*) as n from Transit where ProjectId = %1").arg(ofProject)),
              transitsBefore.size());
    EXPECT_EQ(numberOf(storage,
                       QStringLiteral("select count(*) as n from ProjectCables where ProjectId = %1").arg(ofProject)),
              static_cast<long>(cablesBefore.size()));
    EXPECT_GT(numberOf(storage, QStringLiteral("select count(*) as n from SealedModules where TransitId in (select "
                                               "TransitId from Transit where ProjectId = %1)")
                                    .arg(ofProject)),
              0);
    // Each cable's row names the new books' rows.
    QStringList stored;
    for (const auto& [journalId, cable] : expected)
        stored << journalId + QLatin1Char('|') + cable.section(QLatin1Char('|'), 0, 2);
    EXPECT_EQ(columnOf(storage,
                  QStringLiteral("select c.JournalId || '|' || ifnull(m.Name || ' ' || m.Veins, '') || '|' || "
                                 "ifnull(g.Name, '') || '|' || ifnull(t.Name, '') as n from ProjectCables c "
                                 "left join MarksCables m on m.MarkCableId = c.MarkCableId "
                                 "left join CategoriesCables g on g.CategoryId = ifnull(m.CategoryId, c.CategoryCableId) "
                                 "left join CablesTypes t on t.CableTypeId = c.CableTypeId "
                                 "where c.ProjectId = %1 order by c.JournalId")
                      .arg(ofProject)),
        stored.join(QLatin1Char(',')));
}

INSTANTIATE_TEST_SUITE_P(AfterTheSave, StateFileOfAnotherDatabase, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ATransitRemoved" : "Unchanged");
                         });
