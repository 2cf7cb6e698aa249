// The program ends (is killed) after a save of a project and before or after the next write of
// the project's state file. The next start reopens the project from that file, and the next
// «Сохранить» stores it: what the save stored is never stored again.
#include "DocumentFixture.h"
#include "GridCables.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSSealedObject.h"
#include "model/CJBSSealedObjects.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "persistence/CJBSTransit_Serializator.h"
#include "support/DatabaseOnDisk.h"
#include "support/FileBytes.h"
#include "support/UserActions.h"

#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <random>

namespace {

const QString olderStateProject = QStringLiteral("ТЭЦ-2, главный корпус");
const QStringList olderStateSaveItem { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") };
const QString olderStateDoomedTransit = QStringLiteral("Ввод 3 (ЗРУ-6 кВ)");

/// A stored project of designed transits; the change the case makes before its save.
struct OlderStateCase {
    const char* name;
    /// Makes the change and returns what it expects of the reopened project.
    std::function<void(class StateFileOlderThanTheSave&)> change;
    /// Whether the program ends after the state file was written once more after the save (the
    /// kill comes later), or before (the file from before the save is what the next start finds).
    bool stateWrittenAfterTheSave;
};

class StateFileOlderThanTheSave : public DocumentFixture, public testing::WithParamInterface<OlderStateCase> {
public:
    /// Clears every transit's design and designs it anew: new modules, without rows yet.
    void redesign()
    {
        document->ClearDesignResults();
        const CJBSTransits& transits = project().GetTransits();
        for (int i = 0; i < transits.GetCount(); ++i)
            design(transits.GetAt(i));
        document->SetModifiedAndRefresh(true, &project());
    }

    void deleteTransit()
    {
        ASSERT_TRUE(document->RemoveTransit(project().FindTransitByName(olderStateDoomedTransit)));
    }

    /// A field of the first transit, whose page is not the one shown.
    void editField(const QString& comment)
    {
        CJBSTransit* transit = project().GetTransits().GetAt(0);
        transit->SetComment(comment);
        document->SetModifiedAndRefresh(true, transit);
    }

    CJBSProject& project() const { return *document->GetProject(); }

protected:
    void SetUp() override
    {
        document = onlyDocument();
        ASSERT_TRUE(document);
        CDatabaseId material;
        ASSERT_TRUE(
            GridCables::findFrameClass(app->GetStorage(), QStringLiteral("VA"), classId, material));
        const std::vector<double> diameters = GridCables::diameters(app->GetStorage(), classId);
        ASSERT_FALSE(diameters.empty());
        std::mt19937 random(20261216);
        std::uniform_int_distribution<std::size_t> pick(0, diameters.size() - 1);
        int number = 0;
        for (const QString& name : { QStringLiteral("Ввод 1 (ГРУ)"), QStringLiteral("Ввод 2 (ГЩУ)"),
                 olderStateDoomedTransit, QStringLiteral("Ввод 4 (насосная)"),
                 QStringLiteral("Ввод 5 (кабельный тоннель)") }) {
            CJBSTransit* transit = document->CreateNewTransit();
            ASSERT_TRUE(transit);
            ASSERT_TRUE(document->RenameTransit(transit, name));
            for (int c = 0; c < 9; ++c) {
                CJBSProjectCablePipe* cable = project().NewCablePipe();
                cable->SetJournalId(QStringLiteral("%1-К%2").arg(name.left(6)).arg(++number));
                cable->SetDiameter(diameters[pick(random)]);
                transit->AddCablePipe(cable);
            }
            ASSERT_NO_FATAL_FAILURE(design(transit));
        }
        answerSaveDialog(olderStateProject);
        ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), olderStateSaveItem));
        ASSERT_EQ(storedProjects(olderStateProject), 1);
        ASSERT_FALSE(document->IsModified());
        ASSERT_EQ(prompts.messages().size(), 0);
    }

    void design(CJBSTransit* transit)
    {
        CJBSTransit_Serializator mapper(app->GetStorage(), transit);
        ASSERT_TRUE(
            mapper.ChooseFrame(classId, /*sequential=*/true, /*solid=*/false, /*fill=*/true));
        ASSERT_TRUE(mapper.PutCablesIntoModules());
    }

    /// The module rows of the stored project, and those of each of its transits by name.
    long moduleRows(const QString& transit = QString()) const
    {
        QString sql = QStringLiteral(
            "select count(*) as n from SealedModules where TransitId in (select TransitId from "
            "Transit where ProjectId = (select ProjectId from Project where ProjectName = '%1')")
                          .arg(olderStateProject);
        if (!transit.isEmpty())
            sql += QStringLiteral(" and TransitName = '%1'").arg(transit);
        return numberOf(*app->GetStorage(), sql + QLatin1Char(')'));
    }

    long transitRows() const
    {
        return numberOf(*app->GetStorage(),
            QStringLiteral(
                "select count(*) as n from Transit where ProjectId = (select ProjectId from "
                "Project where ProjectName = '%1')")
                .arg(olderStateProject));
    }

    /// The modules of the project's transits by name.
    std::map<QString, int> modulesByTransit(const CJBSProject& of) const
    {
        std::map<QString, int> modules;
        const CJBSTransits& transits = of.GetTransits();
        for (int i = 0; i < transits.GetCount(); ++i) {
            const CJBSSealedObjects& objects = transits.GetAt(i)->GetSealedObjects();
            int count = 0;
            for (int m = 0; m < objects.GetCount(); ++m)
                count += objects.GetAt(m)->GetKind() == CJBSSealedObject::KindModule ? 1 : 0;
            modules[transits.GetAt(i)->GetName()] = count;
        }
        return modules;
    }

    CDRNDoc* document = nullptr;
    CDatabaseId classId;
};

} // namespace

TEST_P(StateFileOlderThanTheSave, TheNextStartReopensTheProjectAsSavedAndItsSaveStoresNothingTwice)
{
    const OlderStateCase& test = GetParam();
    const QString uid = project().GetUid();
    app->SetActiveDocument(document);
    // The state file the auto-save writes while the change is still unsaved.
    test.change(*this);
    ASSERT_TRUE(document->IsModified());
    ASSERT_TRUE(document->WriteStateFile(stateFolder()));
    const QString statePath = stateFolder() + uid;
    const QByteArray beforeTheSave = fileBytesOrMissing(statePath);
    ASSERT_FALSE(beforeTheSave.isEmpty());

    ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), olderStateSaveItem));
    ASSERT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
    ASSERT_FALSE(document->IsModified());
    const std::map<QString, int> saved = modulesByTransit(project());
    const long savedModuleRows = moduleRows();
    const long savedTransitRows = transitRows();
    ASSERT_GT(savedModuleRows, 0);
    for (const auto& [name, modules] : saved)
        ASSERT_EQ(moduleRows(name), modules) << name.toStdString();
    const QString responsible = project().GetTransits().GetAt(0)->GetComment();

    // The run ends: with a state file written after the save, or with the one from before it.
    const QString laterEdit;
    endRun();
    if (!test.stateWrittenAfterTheSave) {
        QFile file(statePath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(beforeTheSave), beforeTheSave.size());
    }
    ASSERT_EQ(stateFiles(), QStringList { uid });

    restart();
    ASSERT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
    document = onlyDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetTitle(), olderStateProject);
    EXPECT_EQ(project().GetUid(), uid) << "the project goes on writing the same state file";
    // As the save left it, and what changed after the state file was written.
    EXPECT_EQ(modulesByTransit(project()), saved);
    EXPECT_EQ(project().GetTransits().GetAt(0)->GetComment(), laterEdit.isEmpty() ? responsible : laterEdit);
    EXPECT_EQ(document->IsModified(), !laterEdit.isEmpty());
    EXPECT_EQ(
        project().FindTransitByName(olderStateDoomedTransit) != nullptr, saved.count(olderStateDoomedTransit) != 0);

    // «Сохранить» stores it under its name, in the rows of the save before, none twice.
    ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), olderStateSaveItem));
    ASSERT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(storedProjects(olderStateProject), 1);
    EXPECT_EQ(transitRows(), savedTransitRows);
    EXPECT_EQ(moduleRows(), savedModuleRows);
    for (const auto& [name, modules] : saved)
        EXPECT_EQ(moduleRows(name), modules) << name.toStdString();
    if (!responsible.isEmpty()) {
        EXPECT_EQ(numberOf(*app->GetStorage(),
                      QStringLiteral("select count(*) as n from Transit where Comment = '%1'")
                          .arg(laterEdit.isEmpty() ? responsible : laterEdit)),
            1);
    }
}

INSTANTIATE_TEST_SUITE_P(AKillAfterTheSave, StateFileOlderThanTheSave,
    testing::Values(OlderStateCase { "RedesignedAndEdited_KilledBeforeTheNextStateWrite",
                        [](StateFileOlderThanTheSave& test) {
                            test.redesign();
                            test.editField(QStringLiteral("Иванова А. С."));
                        },
                        false },
        OlderStateCase { "RedesignedAndEdited_KilledAfterTheNextStateWrite",
            [](StateFileOlderThanTheSave& test) {
                test.redesign();
                test.editField(QStringLiteral("Иванова А. С."));
            },
            true },
        OlderStateCase { "ATransitDeleted_KilledBeforeTheNextStateWrite",
            [](StateFileOlderThanTheSave& test) { test.deleteTransit(); }, false },
        OlderStateCase { "ATransitDeleted_KilledAfterTheNextStateWrite",
            [](StateFileOlderThanTheSave& test) { test.deleteTransit(); }, true }),
    [](const testing::TestParamInfo<OlderStateCase>& info) { return std::string(info.param.name); });
