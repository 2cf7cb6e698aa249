/*
 * Runs ProjectSaveSequence on a small stored project and checks the database rows, the observer's
 * events, the calls to a fake transit mapper and the messages shown. Removals made in memory
 * collect in the journal; a save deletes those rows first, then writes the project, and a failed
 * save must leave rows, journal and project name fit for another try. The parameterised suites
 * cover failing steps and broken rules with the exact wording of the message. The last test makes
 * the engine or the disk refuse the save as a whole, using the helpers defined before it.
 */
#include "persistence/ProjectSaveSequence.h"

#include "FakeTransitMapper.h"
#include "PersistenceFixture.h"

#include "model/CJBSProject.h"
#include "model/CJBSSealedModule.h"
#include "persistence/CDRNDocProcessingHistory.h"
#include "persistence/CJBSCable_Serializator.h"
#include "persistence/ProjectSaveObserver.h"
#include "platform/StringTable.h"
#include "support/DiskFaults.h"
#include "support/FileBytes.h"

#include <QFile>

#include <sqlite3.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <iostream>
#include <optional>

#include <fcntl.h>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace {

using namespace ReferenceBooks;

// Puts all notifications into one list of strings, so a single comparison checks both which ones
// came and their order.
class RecordingObserver : public ProjectSaveObserver {
public:
    void SaveStarted(const QDateTime&) override { events << QStringLiteral("started"); }
    void ProjectSaved(const QString& name) override { events << QStringLiteral("saved ") + name; }
    void SaveFinished() override { events << QStringLiteral("finished"); }

    QStringList events;
};

// The journal, the mapper and the observer outlive each single save, so a test can look at them
// between a failed save and its retry.
class ProjectSaveSequenceTest : public PersistenceFixture {
protected:
    /// Project "Alpha" observed by the journal, with cables C1 (in transit T1) and C2 (in
    /// T2), stored by a first save; the recorded calls and events start empty.
    void SetUp() override
    {
        PersistenceFixture::SetUp();
        CJBSProject& p = project();
        // Set before any change, so that every later removal from the project reaches the journal.
        p.SetObserver(&m_journal);
        for (const char* name : {"T1", "T2"})
            p.NewTransit()->SetName(QString::fromLatin1(name));
        for (const char* journalId : {"C1", "C2"}) {
            CJBSProjectCablePipe* cable = p.NewCablePipe();
            // The cable is tied to a mark by id and has no plastic flag; one of the rule cases
            // later clears that mark's id.
            CJBSCable_Serializator(&m_db, &p, cable)
                .ApplyValues(cable, QString::fromLatin1(journalId), CDatabaseId(MarkVvg), CDatabaseId(), nullptr, 0,
                             false);
        }
        ASSERT_TRUE(saveAs(QStringLiteral("Alpha")));
        // These link rows need the ids that the save above gave to the cables and transits, so
        // they cannot be inserted earlier.
        run({QStringLiteral("insert into TransitCables(CableId, TransitId) values (%1, %2)")
                 .arg(cable(QStringLiteral("C1"))->GetId().GetValue())
                 .arg(transit(0)->GetId().GetValue()),
             QStringLiteral("insert into TransitCables(CableId, TransitId) values (%1, %2)")
                 .arg(cable(QStringLiteral("C2"))->GetId().GetValue())
                 .arg(transit(1)->GetId().GetValue())});
        // Forgets the first save, so the tests compare only the calls and events of their own
        // saves.
        m_transits.calls.clear();
        m_observer.events.clear();
    }

    bool saveAs(const QString& name)
    {
        // Each call builds a new sequence; what carries over from one save to the next lives in
        // the project, the journal and the mapper.
        return ProjectSaveSequence(&m_db, &project(), m_journal, m_transits, &m_observer).Run(name);
    }

    // The index is the current position: once T1 is removed, transit(0) is T2.
    CJBSTransit* transit(int index) { return project().GetTransits().GetAt(index); }
    CJBSProjectCablePipe* cable(const QString& journalId) { return project().FindCablePipeByJournalId(journalId); }

    long transitRows(const char* name)
    {
        return count(QStringLiteral("Transit"), QStringLiteral("TransitName = '%1'").arg(QString::fromLatin1(name)));
    }

    CDRNDocProcessingHistory m_journal;
    FakeTransitMapper m_transits{&m_db};
    RecordingObserver m_observer;
};

TEST_F(ProjectSaveSequenceTest, TheJournalKeepsOnlyRemovedObjectsThatHaveRows)
{
    // None of these three objects has an id, so there is no row to delete and nothing to remember.
    CJBSProject& p = project();
    p.RemoveTransit(p.NewTransit(), false);
    p.DeleteCablePipe(p.NewCablePipe());
    m_journal.OnSealedObjectRemoved(new CJBSSealedModule);
    EXPECT_EQ(m_journal.GetRemovedTransits().GetCount(), 0);
    EXPECT_EQ(m_journal.GetRemovedCables().GetCount(), 0);
    EXPECT_EQ(m_journal.GetRemovedSealedObjects().GetCount(), 0);

    p.RemoveTransit(transit(0), false);
    p.DeleteCablePipe(cable(QStringLiteral("C2")));
    // The id alone makes the module count as stored; the test writes no row for it.
    auto* stored = new CJBSSealedModule;
    stored->SetId(CDatabaseId(4));
    m_journal.OnSealedObjectRemoved(stored);
    EXPECT_EQ(m_journal.GetRemovedTransits().GetCount(), 1);
    EXPECT_EQ(m_journal.GetRemovedCables().GetCount(), 1);
    EXPECT_EQ(m_journal.GetRemovedSealedObjects().GetCount(), 1);
}

TEST_F(ProjectSaveSequenceTest, ClosingWithoutSavingDeletesNoRow)
{
    {
        // Plays a session closed without saving: this journal is destroyed at the end of the block
        // with its removals still recorded, and that must not touch the rows.
        CDRNDocProcessingHistory journal;
        project().SetObserver(&journal);
        project().RemoveTransit(transit(0), false);
        project().DeleteCablePipe(cable(QStringLiteral("C1")));
    }
    // The project still points to the destroyed journal, so it needs a living observer before
    // anything else changes it.
    project().SetObserver(&m_journal);
    EXPECT_EQ(count(QStringLiteral("Transit")), 2);
    EXPECT_EQ(count(QStringLiteral("ProjectCables")), 2);
    EXPECT_EQ(count(QStringLiteral("TransitCables")), 2);
}

TEST_F(ProjectSaveSequenceTest, SavingDeletesTheJournaledRowsFirstAndThenWritesTheProject)
{
    project().RemoveTransit(transit(0), false);
    project().DeleteCablePipe(cable(QStringLiteral("C2")));
    project().RemoveTransit(project().NewTransit(), false); // never stored: nothing to delete

    ASSERT_TRUE(saveAs(QStringLiteral("Alpha 2")));
    EXPECT_EQ(transitRows("T1"), 0);
    EXPECT_EQ(transitRows("T2"), 1);
    // The configuration row of T1 went with its transit; the one left belongs to T2.
    EXPECT_EQ(count(QStringLiteral("TransitConfig")), 1);
    EXPECT_EQ(count(QStringLiteral("ProjectCables")), 1);
    EXPECT_EQ(count(QStringLiteral("TransitCables")), 0); // C1 ran through T1, C2 through T2
    EXPECT_EQ(m_journal.GetRemovedTransits().GetCount(), 0);
    EXPECT_EQ(m_journal.GetRemovedCables().GetCount(), 0);
    EXPECT_EQ(text(QStringLiteral("select * from Project"), QStringLiteral("ProjectName")), QStringLiteral("Alpha 2"));
    // The mapper is asked to delete before it is asked to save, and only the transit still in the
    // project is saved.
    EXPECT_EQ(m_transits.calls, (QStringList{QStringLiteral("delete sealed objects"), QStringLiteral("save T2")}));
    EXPECT_EQ(m_observer.events,
              (QStringList{QStringLiteral("started"), QStringLiteral("saved Alpha 2"), QStringLiteral("finished")}));
    EXPECT_TRUE(m_prompts.messages().isEmpty());
}

TEST_F(ProjectSaveSequenceTest, TheNameOfAnotherProjectIsRefusedAndNothingIsWritten)
{
    // The save below asks for "beta", so the clash must be found without regard to case.
    addProjectRow(9, QStringLiteral("Beta"));
    project().RemoveTransit(transit(0), false);
    // The answer is queued beforehand because the message comes up while saveAs is still running.
    m_prompts.answerMessage(MessageService::Answer::Ok);

    EXPECT_FALSE(saveAs(QStringLiteral("beta")));
    ASSERT_EQ(m_prompts.messages().size(), 1);
    EXPECT_EQ(m_prompts.messages()[0].text, StringTable::text(11800));
    EXPECT_EQ(m_prompts.messages()[0].icon, MessageService::Icon::Stop);
    EXPECT_EQ(project().GetName(), QStringLiteral("Alpha"));
    // The refusal comes before the deletions: T1 keeps its row and stays in the journal, so a
    // later save can still delete it.
    EXPECT_EQ(transitRows("T1"), 1);
    EXPECT_EQ(m_journal.GetRemovedTransits().GetCount(), 1);
    EXPECT_TRUE(m_transits.calls.isEmpty());
    // A refused save still reports its end, but never a saved project.
    EXPECT_EQ(m_observer.events, (QStringList{QStringLiteral("started"), QStringLiteral("finished")}));
}

// One way for a save to fail part way, with what must be left in the database and in the message.
struct FailedStep {
    const char* what;
    // Handed to the fake mapper, which then fails to delete sealed objects.
    bool sealedDeletesFail;
    // Makes the database refuse the row of the new transit T3.
    bool transitWriteRefused;
    // Two in both cases, T1 and T2. When T3 is refused, T1's row has already been deleted, so 2 -
    // 1 = 1 must go back to 2.
    long transitRowsAfterFailure;
    /// How the message names what was refused, after the first line.
    const char* named;
};

class ProjectSaveSequenceFailureTest : public ProjectSaveSequenceTest, public testing::WithParamInterface<FailedStep> {};

TEST_P(ProjectSaveSequenceFailureTest, IsReportedKeepsTheOldNameAndTheNextSaveFinishesTheWork)
{
    const FailedStep& step = GetParam();
    project().RemoveTransit(transit(0), false);
    project().NewTransit()->SetName(QStringLiteral("T3"));
    m_transits.failSealedDeletes = step.sealedDeletesFail;
    if (step.transitWriteRefused)
        failWritesTo(QStringLiteral("Transit"), QStringLiteral("new.TransitName = 'T3'"));
    m_prompts.answerMessage(MessageService::Answer::Ok);

    EXPECT_FALSE(saveAs(QStringLiteral("Renamed")));
    ASSERT_EQ(m_prompts.messages().size(), 1);
    // Only the beginning is compared: the fixed first line, then the object's name and a colon;
    // the reason after it is left open.
    EXPECT_TRUE(m_prompts.messages()[0].text.startsWith(StringTable::text(61698) + QLatin1Char('\n')
                                                         + QString::fromUtf8(step.named) + QStringLiteral(": ")))
        << m_prompts.messages()[0].text.toStdString();
    // The message may already speak of «Renamed», yet the project in memory must be back under its
    // old name.
    EXPECT_EQ(project().GetName(), QStringLiteral("Alpha"));
    EXPECT_EQ(count(QStringLiteral("Transit")), step.transitRowsAfterFailure);
    EXPECT_EQ(transitRows("T3"), 0);
    EXPECT_EQ(m_observer.events, (QStringList{QStringLiteral("started"), QStringLiteral("finished")}));

    m_transits.failSealedDeletes = false;
    if (step.transitWriteRefused)
        allowWritesTo(QStringLiteral("Transit"));
    // T1 is not removed again here: its row disappears because the journal kept the removal
    // through the failed save.
    ASSERT_TRUE(saveAs(QStringLiteral("Renamed")));
    EXPECT_EQ(transitRows("T1"), 0);
    EXPECT_EQ(transitRows("T3"), 1);
    EXPECT_EQ(text(QStringLiteral("select * from Project"), QStringLiteral("ProjectName")), QStringLiteral("Renamed"));
}

INSTANTIATE_TEST_SUITE_P(Steps, ProjectSaveSequenceFailureTest,
                         testing::Values(FailedStep{"sealed objects cannot be deleted", true, false, 2, "Проект «Renamed»"},
                                         FailedStep{"the project write fails after the deletions, which are taken back",
                                                    false, true, 2, "Ввод «T3»"}));

// Declared ahead because RuleBroken's callback takes the fixture by reference, while the fixture
// in turn needs RuleBroken as its parameter type.
class ProjectSaveSequenceReasonTest;

// A way to spoil the project or its rows just before a save, and the exact text the user must then
// see.
struct RuleBroken {
    const char* what;
    std::function<void(ProjectSaveSequenceReasonTest&)> breakRule;
    /// The message's second line.
    const char* named;
};

// The helpers are public because the callbacks in the parameter list are not members of the
// fixture and could not reach its protected parts.
class ProjectSaveSequenceReasonTest : public ProjectSaveSequenceTest, public testing::WithParamInterface<RuleBroken> {
public:
    void addTransit(const QString& name) { project().NewTransit()->SetName(name); }
    CJBSProjectCablePipe* cableNamed(const char* journalId) { return cable(QString::fromUtf8(journalId)); }
    void refuseTransitRows(const QString& condition) { failWritesTo(QStringLiteral("Transit"), condition); }
    /// Removes the stored rows of the cable `journalId`, as another user's program may.
    void removeCableRows(const char* journalId)
    {
        // The cable in memory keeps its id, so the next save tries to update a row that is no
        // longer there.
        const qint64 id = cableNamed(journalId)->GetId().GetValue();
        run({QStringLiteral("delete from TransitCables where CableId = %1").arg(id),
             QStringLiteral("delete from ProjectCables where CableId = %1").arg(id)});
    }
};

TEST_P(ProjectSaveSequenceReasonTest, NamesTheObjectAndTheRuleItBreaksNotAnEarlierError)
{
    // An error an earlier statement left behind, as start-up's look for an owed catalogue
    // refresh leaves one.
    QVariant value;
    ASSERT_FALSE(m_db.GetDbProperty(QStringLiteral("CATALOGUEREFRESHDUE"), value));
    // Makes sure an old error text really is present; without one, the test could not show that
    // the message ignores it.
    ASSERT_FALSE(m_db.lastEngineError().isEmpty());
    GetParam().breakRule(*this);
    m_prompts.answerMessage(MessageService::Answer::Ok);

    EXPECT_FALSE(saveAs(QStringLiteral("Alpha")));
    ASSERT_EQ(m_prompts.messages().size(), 1);
    // The whole text is compared, so a leftover error in place of the right reason, or after it,
    // fails the test.
    EXPECT_EQ(m_prompts.messages()[0].text.toStdString(),
              (StringTable::text(61698) + QLatin1Char('\n') + QString::fromUtf8(GetParam().named)).toStdString());
}

INSTANTIATE_TEST_SUITE_P(
    Rules, ProjectSaveSequenceReasonTest,
    testing::Values(
        RuleBroken{"a transit name taken by another transit",
                   [](ProjectSaveSequenceReasonTest& test) { test.addTransit(QStringLiteral("t1")); },
                   "Ввод «t1»: в проекте уже есть ввод с таким именем."},
        RuleBroken{"a cable whose mark has no row",
                   [](ProjectSaveSequenceReasonTest& test) { test.cableNamed("C1")->GetMark()->SetId(CDatabaseId()); },
                   "Кабель «C1»: не заполнено обязательное поле (no value for MarkCableId)."},
        RuleBroken{"a stored cable whose row is gone",
                   [](ProjectSaveSequenceReasonTest& test) { test.removeCableRows("C2"); },
                   "Кабель «C2»: записи об этом объекте больше нет в базе данных (no row holds its CableId)."},
        RuleBroken{"a transit row the database refuses",
                   [](ProjectSaveSequenceReasonTest& test) {
                       // T2 is already stored, so this refuses the update of an existing row,
                       // where the T3 case above refuses an insert.
                       test.refuseTransitRows(QStringLiteral("new.TransitName = 'T2'"));
                   },
                   "Ввод «T2»: база данных отказала в записи (refused by the test)."}));

// Makes the file `path` immutable, or no longer so, as its owner's chattr does; false when the
// file system or the rights of the process do not allow it.
bool setImmutable(const QString& path, bool immutable)
{
    // Read access is enough to change the flags, and it has to be: an immutable file cannot be
    // opened for writing, so the flag could not be taken off again.
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    if (descriptor < 0)
        return false;
    int flags = 0;
    // The present flags are read first so that only the immutable bit changes and the others are
    // written back as they were.
    bool set = ioctl(descriptor, FS_IOC_GETFLAGS, &flags) == 0;
    if (set) {
        flags = immutable ? flags | FS_IMMUTABLE_FL : flags & ~FS_IMMUTABLE_FL;
        set = ioctl(descriptor, FS_IOC_SETFLAGS, &flags) == 0;
    }
    ::close(descriptor);
    return set;
}

// While it lives, every connection the engine opens is interrupted at each "BEGIN": an engine
// that refuses to begin a transaction.
class RefusedBegin {
public:
    // SQLite calls a registered entry point for each connection opened afterwards, with the three
    // arguments of watch; the cast only fits the type the registration asks for. Connections
    // already open are not affected.
    RefusedBegin() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&watch)); }
    // Ends the registration for new connections only. A connection opened meanwhile keeps its
    // handlers until it is closed.
    ~RefusedBegin() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&watch)); }
    RefusedBegin(const RefusedBegin&) = delete;
    RefusedBegin& operator=(const RefusedBegin&) = delete;

private:
    static int watch(sqlite3* db, char**, const void*)
    {
        // An interval of one makes SQLite ask interrupt() as often as it can, so even a statement
        // as short as BEGIN is caught.
        sqlite3_progress_handler(db, 1, &interrupt, nullptr);
        return sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &statement, nullptr);
    }
    // For a statement trace the last argument is the SQL text. The comparison is exact, so "BEGIN
    // IMMEDIATE" would pass.
    static int statement(unsigned, void*, void*, void* text)
    {
        // Set anew as each statement starts, so the statement after a BEGIN clears it and runs
        // undisturbed.
        s_begun = std::strcmp(static_cast<const char*>(text), "BEGIN") == 0;
        return 0;
    }
    // A non-zero result makes SQLite abandon the running statement with the error "interrupted".
    static int interrupt(void*) { return s_begun ? 1 : 0; }

    // Static because the callbacks are registered without a context pointer; all watched
    // connections share it.
    static inline std::atomic<bool> s_begun = false;
};

// A save the engine or the disk refuses as a whole (at its BEGIN or its COMMIT, or every write
// of the file) is told with the reason in the user's words, as start-up tells it, the
// engine's own words after it.
TEST_F(ProjectSaveSequenceTest, ASaveTheDiskOrTheEngineRefusesTellsWhyInTheUsersWords)
{
    const QString file = QStringLiteral("data.mdb");
    const QString path = m_dir.filePath(file);
    // Optional, so that a case can start its fault inside the callback and the loop can end it at
    // a chosen moment.
    std::optional<DiskFaults> fullDisk;
    std::optional<RefusedBegin> refusedBegin;
    bool immutable = false;
    struct Case {
        const char* what;
        /// Brings the fault about and opens the program's connection.
        std::function<void()> fault;
        /// The message's second line.
        const char* named;
    };
    const Case cases[] = {
        // The fault meets the connections opened while it lasts.
        {"the disk fills at the commit",
         [&] {
             fullDisk.emplace(file, DiskFaults::Fault::FullDiskOnWrite);
             m_db.openFile(path, false);
         },
         "Проект «Alpha»: диск заполнен (database or disk is full)."},
        // Made so while the program runs.
        {"the file was made immutable",
         [&] {
             // Opened before the flag is set, so the fault meets the save and not the opening.
             m_db.openFile(path, false);
             immutable = setImmutable(path, true);
         },
         "Проект «Alpha»: папка базы данных или файл недоступны для записи (disk I/O error)."},
        {"the engine refuses to begin",
         [&] {
             refusedBegin.emplace();
             m_db.openFile(path, false);
         },
         "Проект «Alpha»: база данных отказала в записи (interrupted)."},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Taken before the fault; the same bytes must be found after the refused save.
        const QByteArray before = fileBytesOrMissing(path);
        m_prompts.answerMessage(MessageService::Answer::Ok);
        // The messages of earlier cases stay in the list, so each case counts from here and
        // expects exactly one more.
        const int shown = m_prompts.messages().size();
        // The old connection has to go first: two of the faults act only on connections opened
        // after they begin.
        m_db.Close(true);
        test.fault();
        // Comparing the pointers is enough, as test refers to an element of this very array.
        if (test.what == cases[1].what && !immutable) {
            // The file system or the rights of the test do not let a file be made immutable.
            std::cout << "[ SKIPPED  ] " << test.what << '\n';
            continue;
        }
        // Gives the save something new to write, a different text after each message shown: №0, №1
        // and №2 when no case is skipped.
        project().SetNotes(QStringLiteral("Кабели проложены по эстакаде №%1").arg(shown));
        EXPECT_FALSE(saveAs(QStringLiteral("Alpha")));
        // Closed before the faults end, because a connection opened under RefusedBegin would go on
        // refusing.
        m_db.Close(true);
        fullDisk.reset();
        refusedBegin.reset();
        if (immutable) {
            // A file left immutable could be neither written by the next case nor deleted
            // afterwards.
            ASSERT_TRUE(setImmutable(path, false));
        }
        immutable = false;
        m_db.openFile(path, false);
        // Checked only now, since a failing ASSERT leaves the test at once and the faults must be
        // lifted by then.
        ASSERT_EQ(m_prompts.messages().size(), shown + 1);
        EXPECT_EQ(m_prompts.messages().last().text.toStdString(),
                  (StringTable::text(61698) + QLatin1Char('\n') + QString::fromUtf8(test.named)).toStdString());
        EXPECT_EQ(m_prompts.messages().last().icon, MessageService::Icon::Stop);
        // Nothing of the save reached the file.
        EXPECT_TRUE(fileBytesOrMissing(path) == before);
    }
    // The disk well again, the save goes through.
    EXPECT_TRUE(saveAs(QStringLiteral("Alpha")));
    // The notes set before the last refused save were kept in memory and are stored by this one.
    EXPECT_EQ(text(QStringLiteral("select * from Project"), QStringLiteral("Notes")),
              project().GetNotes());
}

} // namespace
