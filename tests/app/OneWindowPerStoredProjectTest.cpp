// A stored project is open in one window at most, however it opens: from the project list,
// from its state file at the start, or both, when a state file of it stayed closed after a
// read fault. Two windows on one project would store each other's deleted objects again and
// their new objects twice.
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
#include "persistence/CJBSCable_Serializator.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/FailingReads.h"
#include "support/FileBytes.h"
#include "support/RefusedCommits.h"
#include "support/ScriptedDialogs.h"
#include "support/UserActions.h"
#include "ui/controls/CColorList.h"
#include "ui/dialogs/COpenProjectDlg.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QScopeGuard>
#include <QStatusBar>
#include <QTest>

#include <gtest/gtest.h>
#include <sqlite3.h>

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
        UserReferenceRows books;
        if (cablesOfBookRows) {
            ASSERT_NO_FATAL_FAILURE(books.add(app->GetStorage(), *document,
                { { "ВВГнг(А)-LS", "3х2,5", 11.4 }, { "КВВГЭнг", "7х1,5", 16.2 }, { "АВБбШв", "4х50", 31.7 } },
                { { QStringLiteral("Силовой"), 0x0000FF }, { QStringLiteral("Контрольный"), 0x00A5FF } },
                { QStringLiteral("Освещение") }));
        }
        std::mt19937 random(2026);
        std::uniform_real_distribution<double> diameter(8.0, 42.0);
        for (int number = 1; number <= cableCount; ++number) {
            CJBSProjectCablePipe* cable = project.NewCablePipe();
            const QString journalId = QStringLiteral("2Н-%1").arg(number, 3, 10, QLatin1Char('0'));
            const double ownDiameter = std::round(diameter(random) * 10) / 10;
            // Every fourth cable (the changed one among them) has no mark, the others one of
            // the books'; every other one a cable type.
            if (cablesOfBookRows) {
                const bool own = number % 4 == 3;
                CJBSCable_Serializator(app->GetStorage(), &project, cable)
                    .ApplyValues(cable, journalId, own ? CDatabaseId() : books.markIds[std::size_t(number) % 3],
                        own ? books.categoryIds.front() : CDatabaseId(),
                        number % 2 ? project.GetCablesTypes().FindById(books.typeIds[std::size_t(number / 2) % 2])
                                   : nullptr,
                        ownDiameter, false);
            } else {
                cable->SetJournalId(journalId);
                cable->SetDiameter(ownDiameter);
            }
            transits[std::size_t(number % 3)]->AddCablePipe(cable);
        }
        answerSaveDialog(oneWindowProject);
        ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), oneWindowSaveItem));
        ASSERT_EQ(storedProjects(oneWindowProject), 1);
        storedId = project.GetId();
    }

    /// Stores the project, changes a cable's diameter without saving and ends the run with the
    /// project active: its state file, the only one, goes to `statePath`.
    void leaveUnsavedWork(QString& statePath)
    {
        ASSERT_NO_FATAL_FAILURE(storeProject());
        CDRNDoc* document = onlyDocument();
        CJBSProject& project = *document->GetProject();
        project.FindCablePipeByJournalId(changedCable)->SetDiameter(27.5);
        document->SetModifiedAndRefresh(true, &project);
        app->SetActiveDocument(document);
        endRun();
        const QStringList files = stateFiles();
        ASSERT_EQ(files.size(), 1);
        statePath = stateFolder() + files.front();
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

    /// The reads of the database file that a start makes with the state file at `statePath`,
    /// or without it, which is then put back; the run ends, the file as it was.
    int readsOfAStart(const QString& statePath, bool withStateFile)
    {
        const QString away = sandbox.path() + QStringLiteral("state file away");
        const QByteArray stateBytes = fileBytesOrMissing(statePath);
        if (!withStateFile) {
            EXPECT_TRUE(QFile::rename(statePath, away));
        }
        int reads = 0;
        {
            ScriptedPrompts quiet;
            const FailingReads counted(
                QStringLiteral("data.mdb"), std::numeric_limits<int>::max(), FailingReads::Mode::Once);
            app = sandbox.start(oneWindowArguments);
            reads = counted.reads();
        }
        EXPECT_TRUE(app);
        if (app)
            endRun();
        for (const QString& name : stateFiles())
            QFile::remove(stateFolder() + name);
        if (withStateFile)
            leaveStateFile(statePath, stateBytes, QDateTime::currentDateTime());
        else
            EXPECT_TRUE(QFile::rename(away, statePath));
        return reads;
    }

    /// How a start with a read of the database failing went.
    enum class FaultyStart {
        /// The start itself ended: the read was one of the database's own checks.
        Ended,
        /// The start went on and opened a project window.
        Opened,
        /// The start told that the project did not reopen from its state file, and opened no
        /// project.
        ReopeningFailed,
    };

    /// Starts with the read of the database after the first `after` failing once. Where the
    /// start told that the project `name` did not reopen from its state file at `statePath`
    /// (text 166) and opened no project, the program runs on. Otherwise the run ends and the
    /// state folder holds the file `stateBytes` alone, as before.
    FaultyStart startWithReadFailingAfter(
        int after, const QString& name, const QString& statePath, const QByteArray& stateBytes)
    {
        ScriptedPrompts answers;
        for (int i = 0; i < 3; ++i)
            answers.answerMessage(MessageService::Answer::Ok);
        // A message serves the events while the person reads it, as a modal window does.
        answers.holdMessagesOpen([] { QCoreApplication::processEvents(); });
        {
            const FailingReads failing(QStringLiteral("data.mdb"), after, FailingReads::Mode::Once);
            app = sandbox.start(oneWindowArguments);
        }
        if (app && documents().isEmpty()) {
            // The project and its file named, then why; before it, at most that a transit of
            // the stored project did not load.
            EXPECT_TRUE(answers.messages().size() == 1
                || (answers.messages().size() == 2 && answers.messages().front().text == StringTable::text(12772)));
            const QString told = StringTable::text(166).section(QStringLiteral("%3"), 0, 0);
            EXPECT_TRUE(!answers.messages().isEmpty()
                && answers.messages().back().text.startsWith(told.arg(name, QDir::toNativeSeparators(statePath))))
                << (answers.messages().isEmpty() ? std::string() : answers.messages().back().text.toStdString());
            EXPECT_EQ(fileBytesOrMissing(statePath), stateBytes);
            return FaultyStart::ReopeningFailed;
        }
        const FaultyStart outcome = app ? FaultyStart::Opened : FaultyStart::Ended;
        if (app)
            endRun();
        for (const QString& file : stateFiles())
            QFile::remove(stateFolder() + file);
        leaveStateFile(statePath, stateBytes, QDateTime::currentDateTime());
        return outcome;
    }

    /// Whether a start with the read after the first `after` failing told that the project did
    /// not reopen (startWithReadFailingAfter).
    bool reopeningFailsAfter(int after, const QString& name, const QString& statePath, const QByteArray& stateBytes)
    {
        return startWithReadFailingAfter(after, name, statePath, stateBytes) == FaultyStart::ReopeningFailed;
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
    /// Whether the project's cables take marks, a category and cable types of the person's
    /// books, as a journal's cables do: a reopening of its state file then reads the books.
    bool cablesOfBookRows = false;
};

} // namespace

TEST_F(OneWindowPerStoredProject, AProjectWhoseReopeningFailedOpensFromTheListWithItsWorkAtEveryRead)
{
    cablesOfBookRows = true;
    QString statePath;
    ASSERT_NO_FATAL_FAILURE(leaveUnsavedWork(statePath));
    const QString uid = QFileInfo(statePath).fileName();
    const QByteArray stateBytes = fileBytesOrMissing(statePath);
    const QByteArray database = fileBytesOrMissing(sandbox.databasePath());
    // The engine keeps next to no pages in memory, so that the reopening reads the project's
    // rows from the file after the start read them, as with a database larger than its page
    // cache: only a read of the file can fail.
    const sqlite3_int64 heapLimit = sqlite3_soft_heap_limit64(1);
    const auto restoreHeapLimit = qScopeGuard([heapLimit] { sqlite3_soft_heap_limit64(heapLimit); });

    // A read fails at each count of the reopening, from the last read of the start down to
    // the database's own checks, where a failing read ends the start: each time it is told,
    // the project stays closed, and the project list opens it from the file kept, with its
    // work, in the one window that writes that file. The next start shows it once, with the
    // work, and «Сохранить» stores the work in the project's rows.
    const int withState = readsOfAStart(statePath, true);
    int failed = 0;
    for (int after = withState - 1; after > withState - 500; --after) {
        SCOPED_TRACE(testing::Message() << "a read failing after " << after << " of " << withState);
        const FaultyStart start = startWithReadFailingAfter(after, oneWindowProject, statePath, stateBytes);
        if (start == FaultyStart::Ended)
            break;
        ASSERT_EQ(start, FaultyStart::ReopeningFailed) << "a read the start failed went unnoticed";
        ++failed;
        // No project is open: the status bar tells of none.
        EXPECT_EQ(app->GetMainWnd()->statusBar()->currentMessage(), QString());
        ASSERT_NO_FATAL_FAILURE(openFromList(oneWindowProject));
        ASSERT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
        CDRNDoc* document = onlyDocument();
        ASSERT_TRUE(document);
        EXPECT_EQ(document->GetProject()->GetId(), storedId);
        EXPECT_EQ(document->GetProject()->GetUid(), uid);
        EXPECT_EQ(document->GetProject()->FindCablePipeByJournalId(changedCable)->GetDiameter(), 27.5);
        EXPECT_TRUE(document->IsModified());
        // Chosen again, it comes to the front.
        ASSERT_NO_FATAL_FAILURE(openFromList(oneWindowProject));
        EXPECT_EQ(documents().size(), 1);

        app->SetActiveDocument(document);
        endRun();
        EXPECT_EQ(stateFiles(), QStringList { uid });
        restart();
        ASSERT_EQ(prompts.messages().size(), 0) << prompts.messages().last().text.toStdString();
        document = onlyDocument();
        ASSERT_TRUE(document);
        EXPECT_EQ(document->GetProject()->GetId(), storedId);
        EXPECT_EQ(document->GetProject()->FindCablePipeByJournalId(changedCable)->GetDiameter(), 27.5);
        EXPECT_TRUE(document->IsModified());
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
        endRun();

        // The work unsaved again, for the next count.
        for (const QString& name : stateFiles())
            QFile::remove(stateFolder() + name);
        ASSERT_NO_FATAL_FAILURE(leaveStateFile(statePath, stateBytes, QDateTime::currentDateTime()));
        QFile file(sandbox.databasePath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        ASSERT_EQ(file.write(database), database.size());
    }
    EXPECT_GT(failed, 0) << "no read of the reopening was failed";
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

TEST_F(OneWindowPerStoredProject, AFileKeptFromADatabaseReplacedSinceNeverOpensForAProjectOfTheNewOne)
{
    QString statePath;
    ASSERT_NO_FATAL_FAILURE(leaveUnsavedWork(statePath));
    const QByteArray stateBytes = fileBytesOrMissing(statePath);

    // The database becomes unreadable. A start without the state file moves it aside and makes
    // a new one, where another project is stored under the id the project had.
    const QString away = sandbox.path() + QStringLiteral("state file away");
    ASSERT_TRUE(QFile::rename(statePath, away));
    {
        QFile database(sandbox.databasePath());
        ASSERT_TRUE(database.open(QIODevice::WriteOnly | QIODevice::Truncate));
        database.write(QByteArray(4096, '\x5a'));
    }
    const QString otherProject = QStringLiteral("Котельная №1");
    {
        ScriptedPrompts told;
        told.answerMessage(MessageService::Answer::Ok);
        restart();
        ASSERT_EQ(told.messages().size(), 1);
    }
    CDRNDoc* other = onlyDocument();
    ASSERT_TRUE(other);
    CJBSTransit* transit = other->CreateNewTransit();
    ASSERT_TRUE(transit);
    ASSERT_TRUE(other->RenameTransit(transit, QStringLiteral("Ввод К-1")));
    answerSaveDialog(otherProject);
    ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), oneWindowSaveItem));
    ASSERT_EQ(storedProjects(otherProject), 1);
    ASSERT_EQ(other->GetProject()->GetId(), storedId) << "the new database gives its first project the same id";
    // Made on another day than the file's project, as outside a test: a row of the file's id
    // made in the very second the file gives would be taken for the file's.
    runStatements(*app->GetStorage(),
        { QStringLiteral("update Project set CreateDate = '2024-03-01 10:00:00' where ProjectId = %1")
                .arg(storedId.GetValue()) });
    closeWindow(other);
    endRun();
    ASSERT_TRUE(stateFiles().isEmpty());
    ASSERT_TRUE(QFile::rename(away, statePath));

    // A read fails the reopening of the state file: it is told, and the file is kept. A file
    // of another database reads little of this one: the reads are counted back from the last
    // of a start with the file.
    const int withState = readsOfAStart(statePath, true);
    bool kept = false;
    for (int after = withState - 1; !kept && after > withState - 200; --after) {
        SCOPED_TRACE(testing::Message() << "a read failing after " << after);
        kept = reopeningFailsAfter(after, oneWindowProject, statePath, stateBytes);
    }
    ASSERT_TRUE(kept) << "no read of the reopening was failed";

    // The project of the new database opens from the list as it is stored, not from the file.
    const qsizetype told = prompts.messages().size();
    ASSERT_NO_FATAL_FAILURE(openFromList(otherProject));
    ASSERT_EQ(prompts.messages().size(), told) << prompts.messages().last().text.toStdString();
    CDRNDoc* opened = onlyDocument();
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->GetTitle(), otherProject);
    EXPECT_EQ(opened->GetProject()->GetTransits().GetCount(), 1);
    EXPECT_EQ(opened->GetProject()->GetCablesPipes().GetCount(), 0);
    EXPECT_FALSE(opened->IsModified());
    EXPECT_NE(opened->GetProject()->GetUid(), QFileInfo(statePath).fileName());
    EXPECT_EQ(fileBytesOrMissing(statePath), stateBytes);
}

TEST_F(OneWindowPerStoredProject, AFileKeptFromASaveAsNeverOpensForTheProjectTheSaveLeftAsItWas)
{
    ASSERT_NO_FATAL_FAILURE(storeProject());
    CDRNDoc* document = onlyDocument();
    CJBSProject& project = *document->GetProject();
    const QString statePath = stateFolder() + project.GetUid();
    // Unsaved work: a cable's diameter. «Сохранить как...» stores it under a new name, and the
    // program ends right after the save's commit: the state file written as the save began is
    // what the next start finds.
    app->SetActiveDocument(document);
    const double diameterBefore = project.FindCablePipeByJournalId(changedCable)->GetDiameter();
    project.FindCablePipeByJournalId(changedCable)->SetDiameter(27.5);
    document->SetModifiedAndRefresh(true, &project);
    const QString copyName = QStringLiteral("Насосная станция №2 (вариант Б)");
    QByteArray atTheCommit;
    RefusedCommits::witness([&] { atTheCommit = fileBytesOrMissing(statePath); });
    const auto stopWitness = qScopeGuard([] { RefusedCommits::witness({}); });
    answerSaveDialog(copyName);
    ASSERT_TRUE(UserActions::chooseMenuItem(
        *app->GetMainWnd(), { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить как...") }));
    RefusedCommits::witness({});
    ASSERT_EQ(storedProjects(copyName), 1);
    ASSERT_TRUE(atTheCommit.contains("first_save_begun"));
    endRun();
    for (const QString& name : stateFiles())
        QFile::remove(stateFolder() + name);
    ASSERT_NO_FATAL_FAILURE(leaveStateFile(statePath, atTheCommit, QDateTime::currentDateTime()));

    // A read fails at each count of the reopening. Where the file is kept, the project saved
    // before opens from the list as it is stored, not with the copy's work.
    const int withoutState = readsOfAStart(statePath, false);
    const int withState = readsOfAStart(statePath, true);
    ASSERT_GT(withState, withoutState);
    int kept = 0;
    for (int after = withoutState - 2; after < withState; ++after) {
        SCOPED_TRACE(testing::Message() << "a read failing after " << after << " of " << withState);
        if (!reopeningFailsAfter(after, copyName, statePath, atTheCommit))
            continue;
        ++kept;
        const qsizetype told = prompts.messages().size();
        ASSERT_NO_FATAL_FAILURE(openFromList(oneWindowProject));
        ASSERT_EQ(prompts.messages().size(), told) << prompts.messages().last().text.toStdString();
        CDRNDoc* opened = onlyDocument();
        ASSERT_TRUE(opened);
        EXPECT_EQ(opened->GetTitle(), oneWindowProject);
        EXPECT_EQ(opened->GetProject()->GetId(), storedId);
        EXPECT_NEAR(opened->GetProject()->FindCablePipeByJournalId(changedCable)->GetDiameter(), diameterBefore, 1e-4);
        EXPECT_FALSE(opened->IsModified());
        closeWindow(opened);
        endRun();
        EXPECT_EQ(stateFiles(), QStringList { QFileInfo(statePath).fileName() });
        ASSERT_NO_FATAL_FAILURE(leaveStateFile(statePath, atTheCommit, QDateTime::currentDateTime()));
    }
    EXPECT_GT(kept, 0);
}

TEST_F(OneWindowPerStoredProject, AFileOlderThanTheLastSaveHoldingChangesOfAnotherWindowReopensAsUnsavedWork)
{
    ASSERT_NO_FATAL_FAILURE(storeProject());
    // One window's work, never saved: a cable of a mark of the person's own. Its state file
    // stays, as it did when KVX ended with the project in two windows.
    CDRNDoc* first = onlyDocument();
    CJBSProject& project = *first->GetProject();
    UserReferenceRows books;
    ASSERT_NO_FATAL_FAILURE(books.add(app->GetStorage(), *first, { { "КВВГЭнг(А)-LS", "14х1", 17.3 } }, {}));
    CJBSTransit* transit = project.FindTransitByName(QStringLiteral("Ввод Н-1"));
    ASSERT_TRUE(transit);
    CJBSProjectCablePipe* cable = project.NewCablePipe();
    cable->SetJournalId(QStringLiteral("2Н-016"));
    cable->SetMark(project.GetMarks(true).FindById(books.markIds.front()));
    transit->AddCablePipe(cable);
    first->SetModifiedAndRefresh(true, transit);
    app->SetActiveDocument(first);
    ASSERT_TRUE(first->WriteStateFile(stateFolder()));
    const QString olderPath = stateFolder() + project.GetUid();
    const QByteArray olderState = fileBytesOrMissing(olderPath);
    prompts.answerMessage(MessageService::Answer::No);
    closeWindow(first);

    // The other window's work, saved: a cable's diameter. The mark is then deleted from its
    // book, which no stored cable names: the database lacks it when the project reopens.
    ASSERT_NO_FATAL_FAILURE(openFromList(oneWindowProject));
    CDRNDoc* second = onlyDocument();
    ASSERT_TRUE(second);
    app->SetActiveDocument(second);
    const double diameterBefore = second->GetProject()->FindCablePipeByJournalId(changedCable)->GetDiameter();
    second->GetProject()->FindCablePipeByJournalId(changedCable)->SetDiameter(27.5);
    second->SetModifiedAndRefresh(true, second->GetProject());
    ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), oneWindowSaveItem));
    ASSERT_EQ(prompts.messages().size(), 1) << prompts.messages().last().text.toStdString();
    const QString laterPath = stateFolder() + second->GetProject()->GetUid();
    const QString markName = QStringLiteral("КВВГЭнг(А)-LS");
    runStatements(*app->GetStorage(), { QStringLiteral("delete from MarksCables where Name = '%1'").arg(markName) });
    endRun();
    const QByteArray laterState = fileBytesOrMissing(laterPath);
    const QByteArray database = fileBytesOrMissing(sandbox.databasePath());

    // Whichever file was written last, the saved one reopens as the stored project and the
    // older one as unsaved work of its own, with its cable's mark added to the book, told.
    for (const bool olderWrittenLast : { true, false }) {
        SCOPED_TRACE(olderWrittenLast ? "the older file written last" : "the older file written first");
        for (const QString& name : stateFiles())
            QFile::remove(stateFolder() + name);
        const QDateTime now = QDateTime::currentDateTime();
        ASSERT_NO_FATAL_FAILURE(leaveStateFile(olderPath, olderState, olderWrittenLast ? now : now.addSecs(-3600)));
        ASSERT_NO_FATAL_FAILURE(leaveStateFile(laterPath, laterState, olderWrittenLast ? now.addSecs(-3600) : now));
        {
            QFile file(sandbox.databasePath());
            ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            ASSERT_EQ(file.write(database), database.size());
        }
        ScriptedPrompts answers;
        answers.answerMessage(MessageService::Answer::Ok);
        answers.answerMessage(MessageService::Answer::Ok);
        app = sandbox.start(oneWindowArguments);
        ASSERT_TRUE(app);
        ASSERT_EQ(answers.messages().size(), 2);
        EXPECT_EQ(answers.messages().front().icon, MessageService::Icon::Information);
        EXPECT_TRUE(answers.messages().front().text.endsWith(
            QStringLiteral("\n\nДобавлены в справочники:\nмарка кабеля %1 14х1").arg(markName)))
            << answers.messages().front().text.toStdString();
        EXPECT_EQ(answers.messages().back().text,
            StringTable::text(olderWrittenLast ? 217 : 215)
                .arg(oneWindowProject, QDir::toNativeSeparators(olderPath)));

        ASSERT_EQ(documents().size(), 2);
        CDRNDoc* stored = app->FindDocumentByProjectId(storedId);
        ASSERT_TRUE(stored);
        EXPECT_EQ(stored->GetProject()->GetUid(), QFileInfo(laterPath).fileName());
        EXPECT_FALSE(stored->IsModified());
        EXPECT_EQ(stored->GetProject()->FindCablePipeByJournalId(changedCable)->GetDiameter(), 27.5);
        EXPECT_FALSE(stored->GetProject()->FindCablePipeByJournalId(QStringLiteral("2Н-016")));
        CDRNDoc* work = documents().front() == stored ? documents().back() : documents().front();
        EXPECT_EQ(work->GetProject()->GetUid(), QFileInfo(olderPath).fileName());
        EXPECT_FALSE(work->GetProject()->HasId());
        EXPECT_TRUE(work->IsModified());
        EXPECT_NEAR(work->GetProject()->FindCablePipeByJournalId(changedCable)->GetDiameter(), diameterBefore, 1e-4);
        const CJBSProjectCablePipe* kept = work->GetProject()->FindCablePipeByJournalId(QStringLiteral("2Н-016"));
        ASSERT_TRUE(kept);
        ASSERT_TRUE(kept->GetMark());
        EXPECT_EQ(kept->GetMark()->GetName(), markName);
        EXPECT_EQ(numberOf(*app->GetStorage(),
                      QStringLiteral("select count(*) as n from MarksCables where Name = '%1'").arg(markName)),
            1);
        endRun();
    }
}
