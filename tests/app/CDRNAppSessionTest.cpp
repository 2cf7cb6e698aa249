/*
 * Takes the whole program object through sessions of start, work, exit and restart, and checks
 * which projects the next start finds. The auto-save writes the active project to a state file
 * named after its uid; closing the project's window deletes that file, while leaving the program
 * keeps it for the next start. Most tests make a document active, wait for its state file, end the
 * run in one way or the other and then look at the folder, the database or the reopened documents.
 * The last two work as a pair: one starts this test program again as a child and kills it while it
 * writes, over and over.
 */
#include "app/CDRNApp.h"

#include "DocumentFixture.h"
#include "ui/dialogs/CCoolProgressDlg.h"
#include "app/CDRNDoc.h"
#include "app/CDRNDocTemplate.h"
#include "app/CChildFrame.h"
#include "fw/CommandIds.h"
#include "model/CJBSProject.h"
#include "model/CJBSTransit.h"
#include "persistence/CDRNDocProcessingHistory.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/UserActions.h"
#include "xml/state/CDRNXMLDUMPio.h"

#include <QDir>
#include <QFile>
#include <QMdiSubWindow>
#include <QMdiArea>
#include <QProcess>
#include <QSettings>
#include <QRandomGenerator>
#include <QTest>
#include <QThread>
#include <QTimer>

#include <chrono>

namespace {

using namespace std::chrono_literals;

const QStringList saveItem { QStringLiteral("Текущий проект"), QStringLiteral("Сохранить") };

/// The environment variable that makes the child test run: the program folder to use.
const char* const childFolderVariable = "KVX_AUTOSAVE_CHILD";

/// Whether the state file at `path` loads into a fresh project; the project's transit names.
bool loads(const QString& path, QStringList* transits = nullptr)
{
    // Declared before the project, so it is destroyed after it and the project's observer pointer
    // stays good to the end.
    CDRNDocProcessingHistory journal;
    CJBSProject project{CJBSTransitUIConfig()};
    project.SetObserver(&journal);
    if (!CDRNXMLDUMPio(nullptr).LoadDump(project, path))
        return false;
    // Without a list the loop does not run at all. With one the names are appended, so the caller
    // has to pass it empty.
    for (int i = 0; transits && i < project.GetTransits().GetCount(); ++i)
        transits->append(project.GetTransits().GetAt(i)->GetName());
    return true;
}

class CDRNAppSessionTest : public DocumentFixture {
protected:
    /// The document's window becomes the active one, as its frame reports it; the
    /// auto-save runs every few milliseconds from now on.
    void activate(CDRNDoc* document)
    {
        app->SetActiveDocument(document);
        // Stopped first, so that the thread starts again with the short period in place of the one
        // it had.
        app->StopAutoSave();
        app->StartAutoSave(5ms);
    }

    /// Whether the state folder holds a state file (the temporary files left out).
    bool hasStateFile() const
    {
        const QStringList files = stateFiles();
        // A leading underscore marks a temporary file; a finished state file bears the bare uid.
        return std::any_of(files.begin(), files.end(), [](const QString& name) { return !name.startsWith(QLatin1Char('_')); });
    }

    QString statePath(CDRNDoc* document) const
    {
        return stateFolder() + document->GetProject()->GetUid();
    }

    /// The transit rows of the stored project `name`.
    long transitRowsOf(const QString& name) const
    {
        // The count goes by the project's name, so two stored projects of one name would be added
        // together.
        return numberOf(*app->GetStorage(),
            QStringLiteral("select count(*) as n from Transit t, Project p where t.ProjectId = p.ProjectId "
                           "and p.ProjectName = '%1'")
                .arg(name));
    }

    /// Waits, serving events, until the state file of `document` holds `transit`.
    bool waitForStateWith(CDRNDoc* document, const QString& transit) const
    {
        return QTest::qWaitFor([&] {
            // Made anew on every try, because loading appends: names from an earlier state of the
            // file must not count.
            QStringList names;
            return QFile::exists(statePath(document)) && loads(statePath(document), &names)
                && names.contains(transit);
        });
    }
};

TEST_F(CDRNAppSessionTest, AChangedProjectIsAutoSavedAndTheNextStartReopensItWithTheChange)
{
    CDRNDoc* document = onlyDocument();
    ASSERT_TRUE(document);
    document->RenameProject(QStringLiteral("Harbour"));
    document->RenameTransit(document->CreateNewTransit(), QStringLiteral("Deck 7"));
    // Copied while the document still exists; it is needed after the program object has gone.
    const QString uid = document->GetProject()->GetUid();
    activate(document);
    ASSERT_TRUE(waitForStateWith(document, QStringLiteral("Deck 7")));
    // Stopped before looking into the folder, as a round in progress could have its temporary file
    // there.
    app->StopAutoSave();
    EXPECT_EQ(stateFiles(), QStringList{uid}) << "no temporary file is left beside it";

    // The program object goes without anything saved to the database.
    app.reset();
    EXPECT_EQ(stateFiles(), QStringList{uid});

    restart();
    CDRNDoc* reopened = onlyDocument();
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetProject()->GetUid(), uid);
    EXPECT_EQ(reopened->GetTitle(), QStringLiteral("Harbour"));
    // Loading from a state file leaves the project modified: its work is not in the database, as
    // the count of 0 below confirms.
    EXPECT_TRUE(reopened->IsModified());
    EXPECT_TRUE(reopened->GetProject()->FindTransitByName(QStringLiteral("Deck 7")));
    auto* frame = app->FindFrameByProjectUid(uid);
    ASSERT_TRUE(frame);
    EXPECT_TRUE(frame->subWindow()->isMaximized()) << "the project active last is maximised";
    EXPECT_EQ(storedProjects(QStringLiteral("Harbour")), 0);
}

TEST_F(CDRNAppSessionTest, TheActiveWindowsProjectIsTheActiveProject)
{
    CDRNDoc* first = onlyDocument();
    CDRNDoc* second = app->OpenProjectById(CDatabaseId(), QString());
    ASSERT_TRUE(second);
    // The first document comes up again at the end, so going back to a window used before is
    // checked as well as going to a new one.
    for (CDRNDoc* document : {first, second, first}) {
        auto* frame = app->FindFrameByProjectUid(document->GetProject()->GetUid());
        ASSERT_TRUE(frame);
        frame->subWindow()->mdiArea()->setActiveSubWindow(frame->subWindow());
        EXPECT_EQ(app->GetActiveDocument(), document);
        EXPECT_EQ(app->GetActiveProject(), document->GetProject());
        // A fresh settings object reads the uid while the program is still running, so it must
        // have been stored on activation and not only at exit.
        EXPECT_EQ(QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Nerith"), QStringLiteral("KVX"))
                      .value(QStringLiteral("Common/ActiveProjectUID"))
                      .toString(),
                  document->GetProject()->GetUid());
    }
    closeWindow(first);
    // The closed document may be gone by now, so its pointer is only compared, never followed.
    EXPECT_NE(app->GetActiveDocument(), first);
}

TEST_F(CDRNAppSessionTest, ClosingAProjectWindowAsksToSaveAndDeletesItsStateFile)
{
    CDRNDoc* document = onlyDocument();
    document->RenameTransit(document->CreateNewTransit(), QStringLiteral("Deck 1"));
    activate(document);
    ASSERT_TRUE(waitForStateWith(document, QStringLiteral("Deck 1")));
    const QString path = statePath(document);

    // The answer is laid ready beforehand, because the question comes up inside closeWindow.
    prompts.answerMessage(MessageService::Answer::No);
    closeWindow(document);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_EQ(prompts.messages().front().text, StringTable::text(61699).arg(QStringLiteral("Новый проект")));
    EXPECT_TRUE(documents().isEmpty());
    EXPECT_EQ(app->GetActiveDocument(), nullptr);
    EXPECT_EQ(app->GetActiveProject(), nullptr);
    // Later rounds have no active document to write.
    QTest::qWait(30);
    EXPECT_FALSE(QFile::exists(path));
    EXPECT_TRUE(stateFiles().isEmpty());
}

TEST_F(CDRNAppSessionTest, AtExitEveryWindowClosesWithoutQuestionsAndKeepsItsStateFile)
{
    CDRNDoc* first = onlyDocument();
    first->CreateNewTransit();
    activate(first);
    ASSERT_TRUE(QTest::qWaitFor([&] { return QFile::exists(statePath(first)); }));
    // With the auto-save stopped before the second project opens, that project's state file can
    // only come from the exit itself.
    app->StopAutoSave();
    CDRNDoc* second = app->OpenProjectById(CDatabaseId(), QString());
    second->RenameTransit(second->CreateNewTransit(), QStringLiteral("Last"));
    app->SetActiveDocument(second);
    // The uids are taken before endRun, after which the documents can no longer be asked.
    const QStringList expected{first->GetProject()->GetUid(), second->GetProject()->GetUid()};

    endRun();
    EXPECT_TRUE(prompts.messages().isEmpty());
    QStringList names;
    EXPECT_TRUE(loads(stateFolder() + expected[1], &names)) << "the active project is written at exit";
    EXPECT_EQ(names, QStringList{QStringLiteral("Last")});
    QStringList files = stateFiles();
    files.sort();
    // A sorted copy, because the list itself has to keep its order: its entry 1 is the second
    // project.
    QStringList sorted = expected;
    sorted.sort();
    EXPECT_EQ(files, sorted);

    restart();
    EXPECT_EQ(documents().size(), 2);
}

TEST_F(CDRNAppSessionTest, TheFirstSaveOfAProjectReopenedFromItsStateFileAsksForItsName)
{
    // A project stored under the name every new project starts with, and a new one of that
    // name, never saved, kept at exit with its work.
    const QString takenName = QStringLiteral("Новый проект");
    CDRNDoc* stored = onlyDocument();
    ASSERT_TRUE(stored->RenameTransit(stored->CreateNewTransit(), QStringLiteral("Ввод 1 (ГРУ)")));
    app->SetActiveDocument(stored);
    // The dialog opens while the menu command runs, so its answer has to be set up before the item
    // is chosen.
    answerSaveDialog(takenName);
    ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), saveItem));
    ASSERT_EQ(storedProjects(takenName), 1);
    ASSERT_TRUE(UserActions::clickToolBarButton(*app->GetMainWnd(), fw::IdFileNew));
    ASSERT_EQ(documents().size(), 2);
    CDRNDoc* unsaved = documents().back();
    ASSERT_EQ(unsaved->GetTitle(), takenName);
    for (const QString& name : { QStringLiteral("Щит ЩР-7, подвал"), QStringLiteral("Кабельный ввод №3") })
        ASSERT_TRUE(unsaved->RenameTransit(unsaved->CreateNewTransit(), name));
    const QString uid = unsaved->GetProject()->GetUid();
    endRun();

    // After the restart its first «Сохранить» asks for the name, proposing its own, as in the
    // run it was made in; the project stored under that name stays as it was.
    restart();
    ASSERT_EQ(documents().size(), 2);
    CChildFrame* frame = app->FindFrameByProjectUid(uid);
    ASSERT_TRUE(frame);
    // The save command works on the active document, so the reopened project's window is activated
    // first.
    frame->subWindow()->mdiArea()->setActiveSubWindow(frame->subWindow());
    auto* reopened = dynamic_cast<CDRNDoc*>(frame->GetActiveDocument());
    ASSERT_TRUE(reopened);
    ASSERT_EQ(app->GetActiveDocument(), reopened);
    EXPECT_EQ(reopened->GetTitle(), takenName);
    const QString chosen = QStringLiteral("Насосная станция №3");
    QString proposed;
    answerSaveDialog(chosen, &proposed);
    ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), saveItem));
    EXPECT_EQ(proposed, takenName);
    // The message text is evaluated only if the check fails, so last() is never called on an empty
    // list.
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().last().text.toStdString();
    EXPECT_EQ(storedProjects(chosen), 1);
    EXPECT_EQ(storedProjects(takenName), 1);
    EXPECT_EQ(reopened->GetTitle(), chosen);
    EXPECT_FALSE(reopened->IsModified());
    // The other project still has just the one transit it was stored with; had the save gone into
    // it, the rows of the reopened project would show here.
    EXPECT_EQ(transitRowsOf(takenName), 1);

    // Stored now, it saves under its name without asking.
    ASSERT_TRUE(reopened->RenameTransit(reopened->CreateNewTransit(), QStringLiteral("Ввод РУ-0,4")));
    ASSERT_TRUE(UserActions::chooseMenuItem(*app->GetMainWnd(), saveItem));
    EXPECT_TRUE(prompts.messages().isEmpty()) << prompts.messages().last().text.toStdString();
    EXPECT_FALSE(reopened->IsModified());
    // Two transits made before the restart and one after it give 3, so the second save added to
    // the stored project without doubling its rows.
    EXPECT_EQ(transitRowsOf(chosen), 3);
}

TEST_F(CDRNAppSessionTest, AStateFileThatFailsToLoadOpensNoWindowAndIsKept)
{
    endRun();
    // Whatever the first run left is removed, so that the two files written below are all the next
    // start finds.
    ASSERT_TRUE(QDir(stateFolder()).removeRecursively());
    ASSERT_TRUE(QDir().mkpath(stateFolder()));
    for (const char* name : {"0123ABCD", "_4567"}) {
        QFile file(stateFolder() + QString::fromLatin1(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        // The text breaks off in the middle of an attribute, so it is not well-formed XML and
        // cannot load.
        file.write("<project version=");
    }
    restart();
    EXPECT_TRUE(documents().isEmpty()) << "no window, and the command line was not processed";
    EXPECT_TRUE(prompts.messages().isEmpty());
    endRun();
    // Both files outlast the failed start and the exit after it, the one with the underscore
    // included.
    EXPECT_EQ(stateFiles(), (QStringList{QStringLiteral("0123ABCD"), QStringLiteral("_4567")}));
}

TEST_F(CDRNAppSessionTest, TheAutoSaveLeavesAProjectAloneWhileAWorkerChangesIt)
{
    CDRNDoc* document = onlyDocument();
    activate(document);
    const QString path = statePath(document);
    // Starts as true, so the test fails if the job never gets as far as looking.
    bool writtenDuringTheWork = true;
    document->RunLongOperation(61443, [&] {
        // Twenty steps of 5 ms make about 100 ms, time for many auto-save rounds, and the position
        // goes up to 95.
        for (int step = 0; step < 20 && !document->IsLongOperationCancelled(); ++step) {
            document->SetProgressPos(step * 5);
            QThread::msleep(5);
        }
        // Looked up on the worker before the dialog is closed, while the operation still counts as
        // running.
        writtenDuringTheWork = QFile::exists(path);
        document->GetProgressDlg().Close();
    });
    EXPECT_FALSE(writtenDuringTheWork);
    EXPECT_TRUE(app->IsWorkerFinished());
    EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(path); }));
}

TEST_F(CDRNAppSessionTest, AStateFileAlwaysLoadsWhereverTheAutoSaveIsCut)
{
    endRun();
    for (int run = 0; run < 50; ++run) {
        SCOPED_TRACE(run);
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Parent and child share the sandbox folder, which is how the parent can watch for the
        // state file and read it after the kill.
        environment.insert(QString::fromLatin1(childFolderVariable), sandbox.path());
        child.setProcessEnvironment(environment);
        child.start(QCoreApplication::applicationFilePath(),
                    {QStringLiteral("--gtest_filter=CDRNAppSessionChild.*")});
        child.setProcessChannelMode(QProcess::MergedChannels);
        ASSERT_TRUE(child.waitForStarted());
        // Cut the child at a random moment after its first state file.
        const bool written = QTest::qWaitFor([&] { return hasStateFile(); }, 20000);
        ASSERT_TRUE(written) << child.readAll().toStdString();
        // The kill falls 0 to 39 ms after the file is seen. With a save period of 1 ms the child
        // is then well into rewriting it, and the 50 runs spread the cut over different moments.
        QThread::msleep(QRandomGenerator::global()->bounded(40));
        child.kill();
        // Only when the process has ended can it no longer change the files read below.
        child.waitForFinished();
        for (const QString& name : stateFiles()) {
            // A temporary file may well have been cut in half; the promise holds for the finished
            // files alone.
            if (name.startsWith(QLatin1Char('_')))
                continue;
            EXPECT_TRUE(loads(stateFolder() + name)) << name.toStdString();
        }
        // The folder is emptied so that the next run waits for a file of its own child, not one
        // left by this one.
        for (const QString& name : stateFiles())
            QFile::remove(stateFolder() + name);
    }
}

/// The child of the test above: a started program whose active project changes without
/// end while the auto-save writes it; it runs until it is killed.
TEST(CDRNAppSessionChild, ChangesAndAutoSavesUntilKilled)
{
    const QString folder = qEnvironmentVariable(childFolderVariable);
    // In an ordinary run of the tests the variable is not set, and the test is skipped instead of
    // taking a minute.
    if (folder.isEmpty())
        GTEST_SKIP() << "run by AStateFileAlwaysLoadsWhereverTheAutoSaveIsCut";
    // The folders and pages are set up before the program object is made, so that it starts in the
    // sandbox.
    qputenv("KVX_HOME", folder.toLocal8Bit());
    setSettingsFolder(folder + QStringLiteral("settings/"));
    registerBlankPages();
    CDRNApp app({QStringLiteral("kvx"), QStringLiteral("/s")}, folder + QStringLiteral("instance"));
    ASSERT_TRUE(app.InitInstance());
    auto* document = dynamic_cast<CDRNDoc*>(app.GetDocTemplate()->GetDocuments().front());
    ASSERT_TRUE(document);
    app.SetActiveDocument(document);
    app.StopAutoSave();
    app.StartAutoSave(1ms);
    QTimer edits;
    QObject::connect(&edits, &QTimer::timeout, [document] {
        document->RenameTransit(document->CreateNewTransit(), QStringLiteral("T%1").arg(document->GetProject()->GetTransits().GetCount()));
    });
    // An interval of 0 fires whenever the event loop has nothing else to serve, so the project
    // keeps growing between the auto-save rounds.
    edits.start(0);
    // The wait serves the events that drive the edits. It also sets a limit: a child whose parent
    // never kills it ends after a minute.
    QTest::qWait(60000);
}

} // namespace
