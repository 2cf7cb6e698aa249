// A project left open at exit outlives the database it was saved in: the next start finds the
// database unreadable, moves it aside and makes a new one, and reopens the project from its
// state file.
#include "DocumentFixture.h"
#include "GridCables.h"
#include "UserReferenceRows.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "model/CJBSCablesType.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/UserActions.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <random>

namespace {

const QString projectName = QStringLiteral("Подстанция 110 кВ «Заречная»");
const QStringList saveProject{QStringLiteral("Текущий проект"), QStringLiteral("Сохранить")};
const QStringList closeProject{QStringLiteral("Текущий проект"), QStringLiteral("Закрыть")};

/// Every cable of `project` by journal id: its diameter, at the precision the book stores it.
std::map<QString, float> diametersOf(CJBSProject& project)
{
    std::map<QString, float> diameters;
    for (auto it = project.GetCablesPipes().Begin(); it != project.GetCablesPipes().End(); ++it)
        diameters[it->second->GetJournalId()] = static_cast<float>(it->second->GetDiameter());
    return diameters;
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
    /// Marks, a category and a cable type of the user's own in the book, and a project of
    /// transits whose numbered cables use them, one transit designed, stored under
    /// projectName.
    void SetUp() override
    {
        CDRNStorage* storage = app->GetStorage();
        document = onlyDocument();
        ASSERT_TRUE(document);
        CJBSProject& project = *document->GetProject();
        UserReferenceRows books;
        ASSERT_NO_FATAL_FAILURE(books.add(
            storage, *document, {{"ВВГнг(А)-LS", "4х16", 21.7}, {"КВВГЭнг", "7х1,5", 16.2}, {"АПвБбШп", "4х95", 39.4}},
            {{QStringLiteral("Силовой 0,4 кВ"), 0x0000FF}}));
        const std::vector<CDatabaseId>& marks = books.markIds;
        CJBSCablesType* type = project.GetCablesTypes().FindById(books.typeIds.front());

        // Cables numbered as a journal numbers them: most of a mark of the book, some with a
        // diameter of their own.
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
                cable->SetJournalId(QString::number(++number));
                if (c % 3 == 2)
                    cable->SetDiameter(std::round(ownDiameter(random) * 10) / 10);
                else
                    cable->SetMark(project.GetMarks(true).FindById(marks[number % marks.size()]));
                if (c % 2 == 0)
                    cable->SetCablesType(type);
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
        cablesBefore = diametersOf(project);
        transitsBefore = transitNames(project);
        ASSERT_EQ(cablesBefore.size(), 41u);
    }

    QMainWindow& mainWindow() const { return *app->GetMainWnd(); }

    CDRNDoc* document = nullptr;
    std::map<QString, float> cablesBefore;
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
    restart();
    ASSERT_EQ(prompts.messages().size(), 1);
    ASSERT_EQ(QDir(sandbox.path() + QStringLiteral("data")).entryList(QDir::Files).size(), 2);

    // The work is all there, unsaved: the new database holds none of it.
    CDRNDoc* reopened = onlyDocument();
    ASSERT_TRUE(reopened);
    CJBSProject& project = *reopened->GetProject();
    EXPECT_EQ(reopened->GetTitle(), projectName);
    EXPECT_TRUE(reopened->IsModified());
    EXPECT_TRUE(project.IsModified());
    EXPECT_EQ(transitNames(project), transitsBefore);
    // The book's marks went with the old database; every cable keeps its diameter.
    EXPECT_EQ(diametersOf(project), cablesBefore);
    EXPECT_EQ(storedProjects(projectName), 0);

    // Closing it asks first; Cancel keeps the window and the state file.
    prompts.answerMessage(MessageService::Answer::Cancel);
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), closeProject));
    ASSERT_EQ(prompts.messages().size(), 2);
    EXPECT_EQ(prompts.messages().last().text, StringTable::text(61699).arg(projectName));
    EXPECT_EQ(documents(), QList<CDRNDoc*>{reopened});
    EXPECT_EQ(stateFiles(), QStringList{uid});

    // «Сохранить» stores it, whole, in the new database, under its name.
    ASSERT_TRUE(UserActions::chooseMenuItem(mainWindow(), saveProject));
    EXPECT_EQ(prompts.messages().size(), 2) << prompts.messages().last().text.toStdString();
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
}

INSTANTIATE_TEST_SUITE_P(AfterTheSave, StateFileOfAnotherDatabase, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "ATransitRemoved" : "Unchanged");
                         });
