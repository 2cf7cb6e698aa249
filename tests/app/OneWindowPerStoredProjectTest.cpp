// A stored project is open in one window at most, however it opens: from the project list,
// from its state file at the start, or both, when a state file of it stayed closed after a
// read fault. Two windows on one project would store each other's deleted objects again and
// their new objects twice.
#include "DocumentFixture.h"

#include "app/CDRNApp.h"
#include "app/CDRNDoc.h"
#include "model/CJBSProject.h"
#include "model/CJBSProjectCablePipe.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransits.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/FailingReads.h"
#include "support/FileBytes.h"
#include "support/ScriptedDialogs.h"
#include "support/UserActions.h"
#include "ui/controls/CColorList.h"
#include "ui/dialogs/COpenProjectDlg.h"

#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <utility>
#include <vector>

namespace {

const QString oneWindowProject = QStringLiteral("Насосная станция №2");
const QStringList oneWindowSaveItem { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") };
const QStringList oneWindowArguments { QStringLiteral("kvx"), QStringLiteral("/s") };

/// The number of the cable whose diameter is changed and not saved.
const QString changedCable = QStringLiteral("2Н-007");

class OneWindowPerStoredProject : public DocumentFixture {
protected:
    /// Stores a project of three transits and fifteen numbered cables of their own diameters,
    /// each cable in the transit its number gives, from the window the start opened, which
    /// stays open.
    void storeProject()
    {
        CDRNDoc* document = onlyDocument();
        ASSERT_TRUE(document);
        CJBSProject& project = *document->GetProject();
        std::vector<CJBSTransit*> transits;
        for (const QString& name : { QStringLiteral("Ввод Н-1"), QStringLiteral("Ввод Н-2"),
                 QStringLiteral("Ввод РУ-0,4") }) {
            transits.push_back(document->CreateNewTransit());
            ASSERT_TRUE(transits.back());
            ASSERT_TRUE(document->RenameTransit(transits.back(), name));
        }
        std::mt19937 random(2026);
        std::uniform_real_distribution<double> diameter(8.0, 42.0);
        for (int number = 1; number <= cableCount; ++number) {
            CJBSProjectCablePipe* cable = project.NewCablePipe();
            cable->SetJournalId(QStringLiteral("2Н-%1").arg(number, 3, 10, QLatin1Char('0')));
            cable->SetDiameter(std::round(diameter(random) * 10) / 10);
            transits[std::size_t(number % 3)]->AddCablePipe(cable);
        }
        answerSaveDialog(oneWindowProject);
        ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), oneWindowSaveItem));
        ASSERT_EQ(storedProjects(oneWindowProject), 1);
        storedId = project.GetId();
    }

    /// Chooses the project `name` in the project list and «Открыть», as a person does.
    void openFromList(const QString& name)
    {
        ScriptedDialogs dialogs;
        dialogs.handleNext<COpenProjectDlg>([&name](COpenProjectDlg& dialog) {
            QTreeWidget* list = dialog.list();
            QTreeWidgetItem* row = nullptr;
            for (int i = 0; i < list->topLevelItemCount(); ++i) {
                if (list->topLevelItem(i)->text(1) == name)
                    row = list->topLevelItem(i);
            }
            ASSERT_TRUE(row) << name.toStdString();
            QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(row).center());
            ASSERT_TRUE(row->isSelected());
            for (QPushButton* button : dialog.findChildren<QPushButton*>()) {
                if (button->text() == QStringLiteral("Открыть"))
                    QTest::mouseClick(button, Qt::LeftButton);
            }
        });
        ASSERT_TRUE(UserActions::chooseMenuItem(
            *app->GetMainWnd(), { QStringLiteral("Система"), QStringLiteral("Открыть проект...") }));
        ASSERT_EQ(dialogs.runs(), 1);
    }

    /// Writes `bytes` into the state file `path`, last written at `written`.
    static void leaveStateFile(const QString& path, const QByteArray& bytes, const QDateTime& written)
    {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(bytes), bytes.size());
        ASSERT_TRUE(file.flush());
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    }

    /// The rows of the stored project's transits and cables.
    long storedRows(const char* table) const
    {
        return numberOf(*app->GetStorage(),
            QStringLiteral("select count(*) as n from %1 where ProjectId = %2")
                .arg(QLatin1String(table))
                .arg(storedId.GetValue()));
    }

    static constexpr int cableCount = 15;
    CDatabaseId storedId;
};

} // namespace

TEST_F(OneWindowPerStoredProject, AProjectWhoseReopeningFailedOpensFromTheListWithItsWorkInOneWindow)
{
    ASSERT_NO_FATAL_FAILURE(storeProject());
    CDRNDoc* document = onlyDocument();
    CJBSProject& project = *document->GetProject();
    // Unsaved work: a cable's diameter.
    project.FindCablePipeByJournalId(changedCable)->SetDiameter(27.5);
    document->SetModifiedAndRefresh(true, &project);
    app->SetActiveDocument(document);
    endRun();
    const QStringList files = stateFiles();
    ASSERT_EQ(files.size(), 1);
    const QString uid = files.front();
    const QString statePath = stateFolder() + uid;
    const QByteArray stateBytes = fileBytesOrMissing(statePath);

    // The reads of a start without the state file; then starts with a read failing ever later,
    // until one fails the reopening: it is told, and the project stays closed.
    int withoutState = 0;
    {
        const QString away = sandbox.path() + QStringLiteral("state file away");
        ASSERT_TRUE(QFile::rename(statePath, away));
        ScriptedPrompts quiet;
        const FailingReads counted(QStringLiteral("data.mdb"), std::numeric_limits<int>::max(),
            FailingReads::Mode::Once);
        app = sandbox.start(oneWindowArguments);
        withoutState = counted.reads();
        ASSERT_TRUE(app);
        endRun();
        for (const QString& name : stateFiles())
            QFile::remove(stateFolder() + name);
        ASSERT_TRUE(QFile::rename(away, statePath));
    }
    bool kept = false;
    for (int after = withoutState - 2; !kept && after < withoutState + 200; ++after) {
        SCOPED_TRACE(testing::Message() << "a read failing after " << after);
        ScriptedPrompts answers;
        for (int i = 0; i < 3; ++i)
            answers.answerMessage(MessageService::Answer::Ok);
        {
            const FailingReads failing(QStringLiteral("data.mdb"), after, FailingReads::Mode::Once);
            app = sandbox.start(oneWindowArguments);
        }
        kept = app && documents().isEmpty();
        if (kept) {
            // The project and its file named, then why.
            ASSERT_EQ(answers.messages().size(), 1);
            const QString told = StringTable::text(166).section(QStringLiteral("%3"), 0, 0);
            EXPECT_TRUE(answers.messages().front().text.startsWith(
                told.arg(oneWindowProject, QDir::toNativeSeparators(statePath))))
                << answers.messages().front().text.toStdString();
            break;
        }
        if (app)
            endRun();
        ASSERT_NO_FATAL_FAILURE(leaveStateFile(statePath, stateBytes, QDateTime::currentDateTime()));
    }
    ASSERT_TRUE(kept) << "no read of the reopening was failed";
    ASSERT_EQ(fileBytesOrMissing(statePath), stateBytes);

    // The project list opens the project from the state file kept: its work, in the one window
    // that writes that file.
    ASSERT_NO_FATAL_FAILURE(openFromList(oneWindowProject));
    ASSERT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
    document = onlyDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetProject()->GetId(), storedId);
    EXPECT_EQ(document->GetProject()->GetUid(), uid);
    EXPECT_EQ(document->GetProject()->FindCablePipeByJournalId(changedCable)->GetDiameter(), 27.5);
    EXPECT_TRUE(document->IsModified());
    // Chosen again, it comes to the front.
    ASSERT_NO_FATAL_FAILURE(openFromList(oneWindowProject));
    EXPECT_EQ(documents().size(), 1);

    // The next start reopens it once, with the work; «Сохранить» stores it in its rows.
    app->SetActiveDocument(document);
    endRun();
    EXPECT_EQ(stateFiles(), QStringList { uid });
    restart();
    ASSERT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
    document = onlyDocument();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->GetProject()->FindCablePipeByJournalId(changedCable)->GetDiameter(), 27.5);
    app->SetActiveDocument(document);
    ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), oneWindowSaveItem));
    ASSERT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
    EXPECT_EQ(storedProjects(oneWindowProject), 1);
    EXPECT_EQ(storedRows("ProjectCables"), cableCount);
    EXPECT_EQ(numberOf(*app->GetStorage(),
                  QStringLiteral("select count(*) as n from ProjectCables where ExternalDiameter = 27.5 "
                                 "and JournalId = '%1' and ProjectId = %2")
                      .arg(changedCable)
                      .arg(storedId.GetValue())),
        1);
}

TEST_F(OneWindowPerStoredProject, TwoStateFilesOfOneProjectReopenAsTheProjectAndAsUnsavedWorkOfItsOwn)
{
    ASSERT_NO_FATAL_FAILURE(storeProject());
    CDRNDoc* first = onlyDocument();
    // One window's work: a new transit. Its state file stays, as it did when KVX ended with
    // the project in two windows.
    app->SetActiveDocument(first);
    CJBSTransit* added = first->CreateNewTransit();
    ASSERT_TRUE(added);
    ASSERT_TRUE(first->RenameTransit(added, QStringLiteral("Ввод Н-4")));
    ASSERT_TRUE(first->WriteStateFile(stateFolder()));
    const QString firstUid = first->GetProject()->GetUid();
    const QByteArray firstState = fileBytesOrMissing(stateFolder() + firstUid);
    prompts.answerMessage(MessageService::Answer::No);
    closeWindow(first);
    ASSERT_TRUE(documents().isEmpty());

    // The other window's work, written later: a transit deleted.
    ASSERT_NO_FATAL_FAILURE(openFromList(oneWindowProject));
    CDRNDoc* second = onlyDocument();
    ASSERT_TRUE(second);
    ASSERT_NE(second->GetProject()->GetUid(), firstUid);
    app->SetActiveDocument(second);
    ASSERT_TRUE(second->RemoveTransit(second->GetProject()->FindTransitByName(QStringLiteral("Ввод Н-2"))));
    const QString secondUid = second->GetProject()->GetUid();
    endRun();
    ASSERT_NO_FATAL_FAILURE(leaveStateFile(
        stateFolder() + firstUid, firstState, QDateTime::currentDateTime().addSecs(-3600)));
    ASSERT_EQ(stateFiles().size(), 2);

    // The file written last reopens as the stored project; the other as a new project, told.
    prompts.answerMessage(MessageService::Answer::Ok);
    restart();
    ASSERT_EQ(prompts.messages().size(), 2);
    EXPECT_EQ(prompts.messages().back().text,
        StringTable::text(215).arg(oneWindowProject, QDir::toNativeSeparators(stateFolder() + firstUid)));
    ASSERT_EQ(documents().size(), 2);
    CDRNDoc* stored = app->FindDocumentByProjectId(storedId);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->GetProject()->GetUid(), secondUid);
    CDRNDoc* copy = documents().front() == stored ? documents().back() : documents().front();
    EXPECT_EQ(copy->GetProject()->GetUid(), firstUid);
    EXPECT_FALSE(copy->GetProject()->HasId());
    EXPECT_TRUE(copy->IsModified());
    // Each with its own work.
    for (const auto& [document, transits] :
        { std::pair { stored, 2 }, std::pair { copy, 4 } }) {
        const CJBSProject& shown = *document->GetProject();
        EXPECT_EQ(shown.GetTransits().GetCount(), transits);
        EXPECT_EQ(shown.FindTransitByName(QStringLiteral("Ввод Н-2")) != nullptr, document == copy);
        EXPECT_EQ(shown.FindTransitByName(QStringLiteral("Ввод Н-4")) != nullptr, document == copy);
    }

    // «Сохранить» of each: the stored project loses its transit, and the other is stored under a
    // name of its own, without bringing the transit back or adding its own to the stored one.
    app->SetActiveDocument(stored);
    ASSERT_TRUE(stored->DoFileSave());
    EXPECT_EQ(storedRows("Transit"), 2);
    const QString copyName = QStringLiteral("Насосная станция №2 (второе окно)");
    answerSaveDialog(copyName);
    app->SetActiveDocument(copy);
    ASSERT_TRUE(copy->DoFileSave());
    ASSERT_EQ(prompts.messages().size(), 2) << prompts.messages().last().text.toStdString();
    EXPECT_EQ(storedRows("Transit"), 2);
    EXPECT_EQ(storedRows("ProjectCables"), cableCount);
    EXPECT_EQ(storedProjects(copyName), 1);
    EXPECT_EQ(numberOf(*app->GetStorage(),
                  QStringLiteral("select count(*) as n from Transit t, Project p where t.ProjectId = p.ProjectId "
                                 "and p.ProjectName = '%1'")
                      .arg(copyName)),
        4);
}

TEST_F(OneWindowPerStoredProject, AStoredProjectThatCannotBeLoadedIsToldAsSuchNotAsARead)
{
    ASSERT_NO_FATAL_FAILURE(storeProject());
    CDRNDoc* document = onlyDocument();
    app->SetActiveDocument(document);
    // A state file, then a later save: the file is older than the stored project, which the
    // next start loads instead. Its row holds a value the program cannot read.
    ASSERT_TRUE(document->WriteStateFile(stateFolder()));
    const QString statePath = stateFolder() + document->GetProject()->GetUid();
    const QByteArray older = fileBytesOrMissing(statePath);
    document->CreateNewTransit();
    ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), oneWindowSaveItem));
    runStatements(*app->GetStorage(),
        { QStringLiteral("update Project set MinPackingPlanReserve = 'пять процентов' where ProjectId = %1")
                .arg(storedId.GetValue()) });
    endRun();
    ASSERT_NO_FATAL_FAILURE(leaveStateFile(statePath, older, QDateTime::currentDateTime()));

    prompts.answerMessage(MessageService::Answer::Ok);
    restart();
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().back().text,
        StringTable::text(216).arg(oneWindowProject, QDir::toNativeSeparators(statePath)));
    EXPECT_EQ(prompts.messages().back().icon, MessageService::Icon::Stop);
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_EQ(fileBytesOrMissing(statePath), older);
}
