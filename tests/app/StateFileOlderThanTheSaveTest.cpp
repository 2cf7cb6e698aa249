// The program ends (is killed) after a save of a project and before or after the next write of
// the project's state file, or during the write that follows the project's first save. The
// next start reopens the project from that file, and the next «Сохранить» stores it: what the
// save stored is never stored again.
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
#include "support/RefusedCommits.h"
#include "support/SystemClock.h"
#include "support/UserActions.h"
#include "xml/state/StateFile.h"

#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <ostream>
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

/// A project of five designed transits of nine numbered cables each, in the one window the
/// start opened, and what the database stores of it.
class DesignedProject : public DocumentFixture {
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
    /// Adds the transits to the new project, unsaved.
    void designProject()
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
    }

    /// Stores the project for the first time, under the name given in the project list.
    void saveFirst()
    {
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

    /// Starts the program again, which reopens the project from its state file under the name
    /// it was stored with, without a message.
    void restartReopening(const QString& uid)
    {
        restart();
        ASSERT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
        document = onlyDocument();
        ASSERT_TRUE(document);
        EXPECT_EQ(document->GetTitle(), olderStateProject);
        EXPECT_EQ(project().GetUid(), uid) << "the project goes on writing the same state file";
    }

    /// Writes `bytes` into the file `path`, as the program left it when it was killed.
    static void leaveFile(const QString& path, const QByteArray& bytes)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
    }

    /// The cable rows of the stored project.
    long cableRows() const
    {
        return numberOf(*app->GetStorage(),
            QStringLiteral("select count(*) as n from ProjectCables where ProjectId = (select ProjectId from "
                           "Project where ProjectName = '%1')")
                .arg(olderStateProject));
    }

    /// What the database stores of the project `name`: its transits, their modules and its
    /// cables.
    struct StoredRows {
        long transits = 0;
        long modules = 0;
        long cables = 0;
        bool operator==(const StoredRows&) const = default;
        friend void PrintTo(const StoredRows& rows, std::ostream* out)
        {
            *out << rows.transits << " transits, " << rows.modules << " modules, " << rows.cables << " cables";
        }
    };
    StoredRows rowsOf(const QString& name) const
    {
        const QString project = QStringLiteral("(select ProjectId from Project where ProjectName = '%1')").arg(name);
        CMFCDaoDatabase& database = *app->GetStorage();
        return { numberOf(database, QStringLiteral("select count(*) as n from Transit where ProjectId = ") + project),
            numberOf(database,
                QStringLiteral("select count(*) as n from SealedModules where TransitId in (select TransitId from "
                               "Transit where ProjectId = %1)")
                    .arg(project)),
            numberOf(database, QStringLiteral("select count(*) as n from ProjectCables where ProjectId = ") + project) };
    }

    CDRNDoc* document = nullptr;
    CDatabaseId classId;
};

class StateFileOlderThanTheSave : public DesignedProject, public testing::WithParamInterface<OlderStateCase> {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(designProject());
        ASSERT_NO_FATAL_FAILURE(saveFirst());
    }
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
        ASSERT_NO_FATAL_FAILURE(leaveFile(statePath, beforeTheSave));
    }
    ASSERT_EQ(stateFiles(), QStringList { uid });

    ASSERT_NO_FATAL_FAILURE(restartReopening(uid));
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

namespace {

/// Where in the write of the state file that follows the project's first save the program
/// ends: what the next start finds in the state folder. The write goes through a temporary
/// file, flushed to the disk and renamed over the state file; the folder is flushed last.
struct FirstSaveStateWriteKill {
    const char* name;
    /// Whether the state file is the one written after the save (renamed over the previous
    /// one), or the one that stood when the save made the project's rows.
    bool renamed;
    /// The temporary file left beside it: none, the first part of the new file, or all of it.
    enum class Temporary { None, Part, Whole } temporary;
};

class KillDuringTheFirstSaveStateWrite : public DesignedProject,
                                         public testing::WithParamInterface<FirstSaveStateWriteKill> {
};

class FirstSaveStateFile : public DesignedProject {
};

} // namespace

TEST_P(KillDuringTheFirstSaveStateWrite, TheNextStartReopensTheStoredProjectOnceAndItsSaveStoresNothingTwice)
{
    const FirstSaveStateWriteKill& kill = GetParam();
    ASSERT_NO_FATAL_FAILURE(designProject());
    const QString uid = project().GetUid();
    const QString statePath = stateFolder() + uid;
    // The state file the auto-save writes while the project is not stored yet, and the one
    // that stands when the save has made the project's rows, which is what the write after
    // the save replaces.
    app->SetActiveDocument(document);
    ASSERT_TRUE(document->WriteStateFile(stateFolder()));
    QByteArray beforeTheSave;
    RefusedCommits::witness([&] { beforeTheSave = fileBytesOrMissing(statePath); });
    const auto stopWitness = qScopeGuard([] { RefusedCommits::witness({}); });
    ASSERT_NO_FATAL_FAILURE(saveFirst());
    RefusedCommits::witness({});
    const QByteArray afterTheSave = fileBytesOrMissing(statePath);
    ASSERT_NE(beforeTheSave, afterTheSave);
    const std::map<QString, int> saved = modulesByTransit(project());
    const int cables = project().GetCablesPipes().GetCount();
    const long savedModuleRows = moduleRows();
    const long savedTransitRows = transitRows();
    const long savedCableRows = cableRows();
    const long projects = numberOf(*app->GetStorage(), QStringLiteral("select count(*) as n from Project"));
    ASSERT_GT(savedModuleRows, 0);
    ASSERT_EQ(savedCableRows, cables);

    // The run ends during the write: the state folder as the kill leaves it.
    endRun();
    ASSERT_NO_FATAL_FAILURE(leaveFile(statePath, kill.renamed ? afterTheSave : beforeTheSave));
    if (kill.temporary != FirstSaveStateWriteKill::Temporary::None) {
        ASSERT_NO_FATAL_FAILURE(leaveFile(StateFile::temporaryPath(statePath),
            kill.temporary == FirstSaveStateWriteKill::Temporary::Whole ? afterTheSave
                                                                        : afterTheSave.left(afterTheSave.size() / 2)));
    }

    ASSERT_NO_FATAL_FAILURE(restartReopening(uid));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(modulesByTransit(project()), saved);
    EXPECT_EQ(project().GetCablesPipes().GetCount(), cables);

    // An edit, and «Сохранить» stores it in the rows of the first save, none twice.
    app->SetActiveDocument(document);
    editField(QStringLiteral("Петров В. И."));
    ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), olderStateSaveItem));
    ASSERT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(numberOf(*app->GetStorage(), QStringLiteral("select count(*) as n from Project")), projects);
    EXPECT_EQ(storedProjects(olderStateProject), 1);
    EXPECT_EQ(transitRows(), savedTransitRows);
    EXPECT_EQ(moduleRows(), savedModuleRows);
    EXPECT_EQ(cableRows(), savedCableRows);
    for (const auto& [name, modules] : saved)
        EXPECT_EQ(moduleRows(name), modules) << name.toStdString();
    EXPECT_EQ(numberOf(*app->GetStorage(),
                  QStringLiteral("select count(*) as n from Transit where Comment = 'Петров В. И.'")),
        1);
}

INSTANTIATE_TEST_SUITE_P(AKillAfterTheFirstSave, KillDuringTheFirstSaveStateWrite,
    testing::Values(
        FirstSaveStateWriteKill { "BeforeTheTemporaryFile", false, FirstSaveStateWriteKill::Temporary::None },
        FirstSaveStateWriteKill { "WhileTheTemporaryFileIsWritten", false, FirstSaveStateWriteKill::Temporary::Part },
        FirstSaveStateWriteKill { "AfterTheFlushBeforeTheRename", false, FirstSaveStateWriteKill::Temporary::Whole },
        // A kill before the folder is flushed leaves the renamed file as well; a power cut then
        // may leave the previous one, as before the temporary file.
        FirstSaveStateWriteKill { "AfterTheRename", true, FirstSaveStateWriteKill::Temporary::None }),
    [](const testing::TestParamInfo<FirstSaveStateWriteKill>& info) { return std::string(info.param.name); });

TEST_F(FirstSaveStateFile, AFirstSaveThatMadeNoRowReopensAsUnsavedWorkAndNotAsAProjectOfItsNameStoredBefore)
{
    ASSERT_NO_FATAL_FAILURE(designProject());
    const QString uid = project().GetUid();
    const QString statePath = stateFolder() + uid;
    app->SetActiveDocument(document);
    QByteArray duringTheSave;
    RefusedCommits::witness([&] { duringTheSave = fileBytesOrMissing(statePath); });
    const auto stopWitness = qScopeGuard([] { RefusedCommits::witness({}); });
    ASSERT_NO_FATAL_FAILURE(saveFirst());
    RefusedCommits::witness({});
    const long projects = numberOf(*app->GetStorage(), QStringLiteral("select count(*) as n from Project"));

    // The file of a first save under the same name that began an hour after this project was
    // stored, and made no row: the stored project of that name is not that save's.
    endRun();
    const QRegularExpression begun(QStringLiteral("first_save_begun=\"([^\"]+)\""));
    const QRegularExpressionMatch match = begun.match(QString::fromUtf8(duringTheSave));
    ASSERT_TRUE(match.hasMatch());
    const QString later = QDateTime::fromString(match.captured(1), Qt::ISODate).addSecs(3600).toString(Qt::ISODate);
    ASSERT_NO_FATAL_FAILURE(
        leaveFile(statePath, QByteArray(duringTheSave).replace(match.captured(1).toUtf8(), later.toUtf8())));

    ASSERT_NO_FATAL_FAILURE(restartReopening(uid));
    EXPECT_FALSE(project().HasId());
    EXPECT_TRUE(document->IsModified()) << "unsaved work, whose window asks before it closes";
    EXPECT_EQ(project().GetTransits().GetCount(), 5);
    EXPECT_EQ(numberOf(*app->GetStorage(), QStringLiteral("select count(*) as n from Project")), projects);
}

namespace {

const QString killedSaveAsCopy = QStringLiteral("ТЭЦ-2, главный корпус (вариант Б)");
const QStringList killedSaveAsItem { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить как...") };

/// Where in «Сохранить как...» of the stored project the program ends.
struct SaveAsKill {
    const char* name;
    /// Whether the save committed the copy's rows before the end.
    bool committed;
    /// Whether the state file was written again after the save (else the one written as the
    /// save began is what the next start finds).
    bool stateWrittenAfterTheSave;
};

class KillDuringTheSaveAs : public DesignedProject, public testing::WithParamInterface<SaveAsKill> {
};

} // namespace

TEST_P(KillDuringTheSaveAs, TheProjectStoredBeforeStaysAsItWasAndTheWorkIsStoredOnceAsTheCopy)
{
    const SaveAsKill& kill = GetParam();
    ASSERT_NO_FATAL_FAILURE(designProject());
    ASSERT_NO_FATAL_FAILURE(saveFirst());
    const QString uid = project().GetUid();
    const QString statePath = stateFolder() + uid;
    const CDatabaseId original = project().GetId();
    const StoredRows originalRows = rowsOf(olderStateProject);
    ASSERT_EQ(originalRows.transits, 5);

    // Unsaved work on the stored project: a transit deleted, the others designed anew, a
    // field edited; the auto-save has written it.
    app->SetActiveDocument(document);
    ASSERT_NO_FATAL_FAILURE(deleteTransit());
    redesign();
    editField(QStringLiteral("Иванова А. С."));
    ASSERT_TRUE(document->WriteStateFile(stateFolder()));
    const std::map<QString, int> work = modulesByTransit(project());

    // «Сохранить как...» under a new name: the state file at the save's commit is what a kill
    // right then leaves; a commit refused stands for a kill before it.
    QByteArray atTheCommit;
    RefusedCommits::witness([&] { atTheCommit = fileBytesOrMissing(statePath); });
    const auto stopWitness = qScopeGuard([] { RefusedCommits::witness({}); });
    RefusedCommits::refuse(!kill.committed);
    if (!kill.committed)
        prompts.answerMessage(MessageService::Answer::Ok);
    answerSaveDialog(killedSaveAsCopy);
    ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), killedSaveAsItem));
    RefusedCommits::refuse(false);
    RefusedCommits::witness({});
    ASSERT_EQ(storedProjects(killedSaveAsCopy), kill.committed ? 1 : 0);
    ASSERT_FALSE(atTheCommit.isEmpty());
    const QByteArray afterTheSave = fileBytesOrMissing(statePath);
    const qsizetype told = prompts.messages().size();

    endRun();
    ASSERT_NO_FATAL_FAILURE(leaveFile(statePath, kill.stateWrittenAfterTheSave ? afterTheSave : atTheCommit));
    ASSERT_EQ(stateFiles(), QStringList { uid });

    // The next start shows the work under the new name: the copy when it was stored, else
    // unsaved work that is no stored project yet.
    restart();
    ASSERT_EQ(prompts.messages().size(), told) << prompts.messages().last().text.toStdString();
    document = onlyDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetTitle(), killedSaveAsCopy);
    EXPECT_EQ(project().GetUid(), uid);
    EXPECT_EQ(modulesByTransit(project()), work);
    EXPECT_NE(project().GetId(), original);
    EXPECT_EQ(project().HasId(), kill.committed);
    EXPECT_EQ(document->IsModified(), !kill.committed);
    EXPECT_EQ(rowsOf(olderStateProject), originalRows);

    // An edit and «Сохранить»: the copy holds the work once, the project stored before is as
    // it was. Work the save never stored asks for its name first, proposing the new one.
    app->SetActiveDocument(document);
    editField(QStringLiteral("Петров В. И."));
    QString proposed;
    if (!kill.committed)
        answerSaveDialog(killedSaveAsCopy, &proposed);
    ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), olderStateSaveItem));
    EXPECT_EQ(proposed, kill.committed ? QString() : killedSaveAsCopy);
    ASSERT_EQ(prompts.messages().size(), told) << prompts.messages().last().text.toStdString();
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(storedProjects(killedSaveAsCopy), 1);
    EXPECT_EQ(storedProjects(olderStateProject), 1);
    EXPECT_EQ(rowsOf(olderStateProject), originalRows);
    long workModules = 0;
    for (const auto& [name, modules] : work)
        workModules += modules;
    EXPECT_EQ(rowsOf(killedSaveAsCopy),
        (StoredRows { long(work.size()), workModules, long(project().GetCablesPipes().GetCount()) }));
    EXPECT_EQ(numberOf(*app->GetStorage(),
                  QStringLiteral("select count(*) as n from Transit t, Project p where t.ProjectId = p.ProjectId "
                                 "and p.ProjectName = '%1' and t.Comment = 'Петров В. И.'")
                      .arg(killedSaveAsCopy)),
        1);
}

INSTANTIATE_TEST_SUITE_P(AKillDuringTheSaveAs, KillDuringTheSaveAs,
    testing::Values(SaveAsKill { "BeforeTheCommit", false, false },
        SaveAsKill { "AfterTheCommit_BeforeTheNextStateWrite", true, false },
        SaveAsKill { "AfterTheNextStateWrite", true, true }),
    [](const testing::TestParamInfo<SaveAsKill>& info) { return std::string(info.param.name); });

namespace {

/// The designed project, with the computer's clock in Europe/Berlin on 2026-10-25, the last
/// Sunday of October: at 01:00 UTC the clock goes back from 03:00 summer time to 02:00.
class SaveInTheRepeatedHour : public DesignedProject {
protected:
    static QDateTime clockChangeDay(int hour, int minute)
    {
        return QDateTime(QDate(2026, 10, 25), QTime(hour, minute), Qt::UTC);
    }

    /// The project row's last-save date as the row keeps it.
    QString savedDateText() const
    {
        return columnOf(*app->GetStorage(),
            QStringLiteral("select ModifiedDate as n from Project where ProjectName = '%1'").arg(olderStateProject));
    }

    SystemClock clock { clockChangeDay(0, 40), "Europe/Berlin" };
};

} // namespace

TEST_F(SaveInTheRepeatedHour, AStateFileWrittenBeforeASaveAfterTheClockWentBackReopensAsSaved)
{
    // 02:40 summer time: the project is stored, designed anew and the state file written.
    ASSERT_EQ(QDateTime::currentDateTime().offsetFromUtc(), 2 * 3600);
    ASSERT_NO_FATAL_FAILURE(designProject());
    ASSERT_NO_FATAL_FAILURE(saveFirst());
    const QString firstSave = savedDateText();
    const QString uid = project().GetUid();
    const QString statePath = stateFolder() + uid;
    app->SetActiveDocument(document);
    redesign();
    ASSERT_TRUE(document->WriteStateFile(stateFolder()));
    const QByteArray beforeTheSave = fileBytesOrMissing(statePath);

    // Half an hour later the clock shows 02:10 winter time: «Сохранить» stores the modules.
    clock.set(clockChangeDay(1, 10));
    ASSERT_EQ(QDateTime::currentDateTime().offsetFromUtc(), 3600);
    ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), olderStateSaveItem));
    ASSERT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
    EXPECT_GT(savedDateText(), firstSave) << "the row's dates keep the order of its saves";
    const std::map<QString, int> saved = modulesByTransit(project());
    const StoredRows savedRows = rowsOf(olderStateProject);

    // Killed before the next state write: the file from before the save is taken for the
    // older one, and its modules are not stored again.
    endRun();
    ASSERT_NO_FATAL_FAILURE(leaveFile(statePath, beforeTheSave));
    ASSERT_NO_FATAL_FAILURE(restartReopening(uid));
    EXPECT_FALSE(document->IsModified());
    EXPECT_EQ(modulesByTransit(project()), saved);
    app->SetActiveDocument(document);
    editField(QStringLiteral("Сидоров П. П."));
    ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), olderStateSaveItem));
    ASSERT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
    EXPECT_EQ(rowsOf(olderStateProject), savedRows);
}
