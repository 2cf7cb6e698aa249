#include "app/CDRNApp.h"

#include "AppSandbox.h"
#include "app/CMainFrame.h"
#include "app/FirstWindowPlacement.h"

#include "catalogue/CatalogueCaches.h"
#include "catalogue/builtin/BuiltinCatalogue.h"
#include "db/SqliteConnection.h"
#include "db/schema/CatalogueServices.h"
#include "fw/CFrameWnd.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"
#include "support/DatabaseDamage.h"
#include "support/DatabaseOnDisk.h"
#include "support/FileBytes.h"
#include "support/OffscreenScreen.h"
#include "support/PermissionsBindRoot.h"
#include "support/ScreenPicture.h"
#include "support/ScriptedPrompts.h"
#include "support/TempKvxHome.h"
#include "support/WindowManagerScreen.h"
#include "ui/controls/CSplashScreen.h"
#include "ui/dialogs/CDeleteProjectDlg.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <optional>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString company = QStringLiteral("Nerith");
const QString product = QStringLiteral("KVX");
const QString regularUpdateKey = QStringLiteral("DBRegularUpdate");
const QStringList quietStart = { QStringLiteral("kvx"), QStringLiteral("/s") };

QSettings profile(QSettings::Scope scope = QSettings::UserScope)
{
    return QSettings(QSettings::IniFormat, scope, company, product);
}

bool splashShown()
{
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (qobject_cast<CSplashScreen*>(window) && window->isVisible())
            return true;
    }
    return false;
}

/// Records whether a splash screen was shown while it exists.
class SplashWatcher : public QObject {
public:
    SplashWatcher() { qApp->installEventFilter(this); }
    ~SplashWatcher() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::Show && qobject_cast<CSplashScreen*>(object))
            shown = true;
        return false;
    }

    bool shown = false;
};

/// Counts catalogue refreshes; the refresh itself is the catalogue's (tested there).
class RefreshCounter : public CatalogueServices {
public:
    explicit RefreshCounter(int& refreshes)
        : m_refreshes(refreshes)
    {
    }

    bool RefreshCatalogue(CDRNDbSchema&) override
    {
        ++m_refreshes;
        return true;
    }

private:
    int& m_refreshes;
};

/// Makes the application count catalogue refreshes into `refreshes` instead of running them.
Preparation withRefreshCounter(int& refreshes)
{
    return [&refreshes](CDRNApp& app) {
        app.GetStorage()->setCatalogueFactory(
            [&refreshes](CDRNStorage&) { return std::make_unique<RefreshCounter>(refreshes); });
    };
}

/// Each test runs in a sandbox of its own. A database made by a first start is kept for the
/// whole suite, so that later starts need not build the catalogue again.
class CDRNAppTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { SharedDatabase::make(); }
    static void TearDownTestSuite() { SharedDatabase::release(); }

    void SetUp() override { renewSandbox(); }

    void renewSandbox()
    {
        m_sandbox.reset();
        m_sandbox = std::make_unique<Sandbox>();
    }

    QString databasePath() const { return m_sandbox->databasePath(); }
    /// A start without splash screen.
    std::unique_ptr<CDRNApp> start(const Preparation& prepare = {}) const
    {
        return m_sandbox->start(quietStart, prepare);
    }
    std::unique_ptr<CDRNApp> start(const QStringList& arguments) const { return m_sandbox->start(arguments); }

    /// Puts the suite's database into the program folder.
    void installDatabase() { SharedDatabase::installInto(*m_sandbox); }

    std::unique_ptr<Sandbox> m_sandbox;
};

TEST_F(CDRNAppTest, AFirstStartCreatesTheDatabaseWithTheWholeCatalogueAndShowsTheMainWindow)
{
    ASSERT_FALSE(QFileInfo::exists(m_sandbox->path() + QStringLiteral("data")));
    // A refresh asked for before the database exists is not run separately, but cleared.
    profile().setValue(regularUpdateKey, 1);

    std::unique_ptr<CDRNApp> app = start();
    ASSERT_TRUE(app);
    EXPECT_TRUE(QFileInfo(databasePath()).isFile());
    CDRNStorage& storage = *app->GetStorage();
    ASSERT_TRUE(storage.IsOpen());
    const BuiltinCatalogue& catalogue = BuiltinCatalogue::current();
    const struct {
        const char* table;
        long rows;
    } tables[] = {
        { "Materials", static_cast<long>(catalogue.MaterialCatalogue.size()) },
        { "Parts", catalogue.PartCatalogue.size() },
        { "DraftsInfo", catalogue.DraftCatalogue.size() },
        { "Frames", catalogue.FrameCatalogue.size() },
    };
    for (const auto& table : tables)
        EXPECT_EQ(numberOf(storage, QStringLiteral("select count(*) as n from %1").arg(QLatin1String(table.table))), table.rows)
            << table.table;
    EXPECT_GT(numberOf(storage, QStringLiteral("select count(*) as n from Articles")), 0);
    EXPECT_EQ(app->GetProjectCounter(), 0);
    EXPECT_TRUE(CatalogueCaches::specialClassAId().IsValid());
    EXPECT_EQ(profile().value(regularUpdateKey).toInt(), 0);

    fw::CFrameWnd* window = app->GetMainWnd();
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->isVisible());
    // The new project's window is maximised: the MDI frame shows its title beside its own.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("KVX - [Новый проект]"));
    EXPECT_FALSE(splashShown());

    quit(std::move(app));
    // Nothing but the database was made in its folder: a new database is never backed up.
    EXPECT_EQ(QDir(m_sandbox->path() + QStringLiteral("data")).entryList(QDir::Files), QStringList{ QStringLiteral("data.mdb") });
}

/// Set for the child process of the test below, which tells where the started program's
/// main window stands.
constexpr char firstWindowChildVariable[] = "KVX_FIRST_WINDOW_CHILD";

// The program started on a screen of its own in a process of its own: on a screen of
// 1024 x 768 a window 1024 x 768 inside its frame would run past the screen's bottom, so it
// fills the screen maximised; on a larger one it keeps its size, whole on the screen. Restored
// from maximised (the title bar's button), it stays whole on the screen, its status bar shown
// in the screen's picture.
TEST_F(CDRNAppTest, TheFirstMainWindowLiesInsideTheScreenWithItsFrame)
{
    const struct {
        QSize screen;
        bool maximised;
    } cases[] = { { QSize(1024, 768), true }, { QSize(1280, 1024), false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.screen.width());
        const QTemporaryDir folder;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QString::fromLocal8Bit(offscreenPlatform(folder.path(), c.screen)));
        const QString output = runChildTests(environment, firstWindowChildVariable, "CDRNAppFirstWindowChild");
        static const QRegularExpression told(QStringLiteral(
            "frame (-?\\d+),(-?\\d+) (\\d+)x(\\d+); free (\\d+),(\\d+) (\\d+)x(\\d+); inside (\\d+)x(\\d+); maximised (\\d)"));
        const QRegularExpressionMatch where = told.match(output);
        ASSERT_TRUE(where.hasMatch()) << output.toStdString();
        const auto number = [&where](int at) { return where.captured(at).toInt(); };
        const QRect frame(number(1), number(2), number(3), number(4));
        const QRect free(number(5), number(6), number(7), number(8));
        EXPECT_EQ(free, QRect(QPoint(0, 0), c.screen));
        EXPECT_TRUE(free.contains(frame)) << output.toStdString();
        EXPECT_GT(frame.width(), number(9)) << "the window has a frame";
        EXPECT_EQ(number(11) == 1, c.maximised) << output.toStdString();
        if (!c.maximised) {
            EXPECT_EQ(QSize(number(9), number(10)), QSize(1024, 768));
        }
        static const QRegularExpression toldRestored(
            QStringLiteral("restored: frame (-?\\d+),(-?\\d+) (\\d+)x(\\d+); status bar in the screen's picture (\\d)"));
        const QRegularExpressionMatch restored = toldRestored.match(output);
        ASSERT_TRUE(restored.hasMatch()) << output.toStdString();
        const auto restoredNumber = [&restored](int at) { return restored.captured(at).toInt(); };
        EXPECT_TRUE(free.contains(QRect(restoredNumber(1), restoredNumber(2), restoredNumber(3), restoredNumber(4))))
            << output.toStdString();
        EXPECT_EQ(restoredNumber(5), 1) << output.toStdString();
    }
}

/// The child of the test above: starts the program and tells where its main window stands,
/// then restores it and tells again.
TEST(CDRNAppFirstWindowChild, TellsWhereTheMainWindowStands)
{
    if (!qEnvironmentVariableIsSet(firstWindowChildVariable))
        GTEST_SKIP() << "run by TheFirstMainWindowLiesInsideTheScreenWithItsFrame";
    withStartedProgram([](CDRNApp& app, QWidget& shown) {
        QWidget* window = &shown;
        const QRect frame = window->frameGeometry();
        const QRect free = window->screen()->availableGeometry();
        std::printf("frame %d,%d %dx%d; free %d,%d %dx%d; inside %dx%d; maximised %d\n", frame.x(), frame.y(),
                    frame.width(), frame.height(), free.x(), free.y(), free.width(), free.height(), window->width(),
                    window->height(), window->isMaximized() ? 1 : 0);
        // The title bar's button that restores a maximised window.
        window->showNormal();
        ASSERT_TRUE(QTest::qWaitFor([window] { return !window->isMaximized() && window->windowHandle()->isExposed(); }));
        QCoreApplication::processEvents();
        const QRect restored = window->frameGeometry();
        std::printf("restored: frame %d,%d %dx%d; status bar in the screen's picture %d\n", restored.x(), restored.y(),
                    restored.width(), restored.height(), shownWholeOnScreen(app.GetMainWnd()->statusBar()) ? 1 : 0);
        std::fflush(stdout);
    });
}

/// Set for the child process of the test below, which tells what the screen shows of the
/// started program's main window once restored.
constexpr char restoredFrameChildVariable[] = "KVX_RESTORED_FRAME_CHILD";

// Restored from maximised under a window manager whose frame is not the least one the placement
// reckons with (openbox's: borders of 1, a title bar of 20 and a bottom edge of 5 pixels), the
// main window started on a screen of 1024 x 768 fills the screen with its frame: the screen's
// picture shows the frame's outline along each of its four edges, none of the frame past an
// edge and no row of the desktop left above it.
TEST_F(CDRNAppTest, TheRestoredMainWindowFillsTheScreenWithTheFrameItsWindowManagerGives)
{
    const WindowManagerScreen screen(QSize(1024, 768));
    ASSERT_TRUE(screen.ready()) << screen.failure().toStdString();
    const QString output
        = runChildTests(screen.environment(), restoredFrameChildVariable, "CDRNAppRestoredFrameChild");
    static const QRegularExpression told(QStringLiteral(
        "frame margins (\\d+),(\\d+),(\\d+),(\\d+); outline along the top (\\d), bottom (\\d), left (\\d), right (\\d)"));
    const QRegularExpressionMatch shown = told.match(output);
    ASSERT_TRUE(shown.hasMatch()) << output.toStdString();
    const auto number = [&shown](int at) { return shown.captured(at).toInt(); };
    EXPECT_NE(QMargins(number(1), number(2), number(3), number(4)), leastWindowFrame) << output.toStdString();
    for (int edge = 5; edge <= 8; ++edge)
        EXPECT_EQ(number(edge), 1) << output.toStdString();
}

namespace {

/// Whether each edge of the picture of a screen is one line of the colour of the middle of
/// its left edge, a colour `desktop` is not: a frame's outline.
struct EdgeOutline {
    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;

    EdgeOutline(const QImage& screen, QRgb desktop)
    {
        const QRgb outline = screen.pixel(0, screen.height() / 2);
        if (outline == desktop)
            return;
        const auto line = [&](QPoint from, QPoint step, int length) {
            for (int i = 0; i < length; ++i) {
                if (screen.pixel(from + step * i) != outline)
                    return false;
            }
            return true;
        };
        top = line(QPoint(0, 0), QPoint(1, 0), screen.width());
        bottom = line(QPoint(0, screen.height() - 1), QPoint(1, 0), screen.width());
        left = line(QPoint(0, 0), QPoint(0, 1), screen.height());
        right = line(QPoint(screen.width() - 1, 0), QPoint(0, 1), screen.height());
    }

    bool whole() const { return top && bottom && left && right; }
};

} // namespace

/// The child of the test above: starts the program, restores its main window and tells what
/// the screen's picture shows once the window manager framed it.
TEST(CDRNAppRestoredFrameChild, TellsWhatTheScreenShowsOfTheRestoredMainWindow)
{
    if (!qEnvironmentVariableIsSet(restoredFrameChildVariable))
        GTEST_SKIP() << "run by TheRestoredMainWindowFillsTheScreenWithTheFrameItsWindowManagerGives";
    const QRgb desktop = QGuiApplication::primaryScreen()->grabWindow(0).toImage().pixel(0, 0);
    withStartedProgram([desktop](CDRNApp&, QWidget& shown) {
        QWidget* window = &shown;
        ASSERT_TRUE(QTest::qWaitFor([window] { return window->isMaximized(); }, 60000));
        // The title bar's button that restores a maximised window.
        window->showNormal();
        // What the screen shows once the window settled in the frame it was given; the test
        // above judges the last picture taken.
        std::optional<EdgeOutline> edges;
        const bool settled = QTest::qWaitFor(
            [&] {
                edges.emplace(window->screen()->grabWindow(0).toImage(), desktop);
                return !window->isMaximized() && edges->whole();
            },
            30000);
        std::printf("settled %d\n", settled ? 1 : 0);
        const QMargins frame = window->windowHandle()->frameMargins();
        std::printf("frame margins %d,%d,%d,%d; outline along the top %d, bottom %d, left %d, right %d\n", frame.left(),
                    frame.top(), frame.right(), frame.bottom(), edges->top, edges->bottom, edges->left, edges->right);
        std::fflush(stdout);
    });
}

TEST_F(CDRNAppTest, ASecondStartOpensTheExistingDatabase)
{
    installDatabase();
    {
        CDRNStorage storage;
        ASSERT_EQ(storage.OpenDatabase(databasePath(), QString(), true, false, m_sandbox->path()), 1);
        ASSERT_TRUE(storage.Execute(QStringLiteral(
            "insert into Project (ProjectId, ProjectName, CreateDate, ModifiedDate, CfgFormatCablesJournal, "
            "CfgCablesJournalMinSpace) values (7, 'Kept', Now(), Now(), 0, 0)")));
        storage.Close(true);
    }

    std::unique_ptr<CDRNApp> app = start();
    ASSERT_TRUE(app);
    EXPECT_EQ(numberOf(*app->GetStorage(), QStringLiteral("select count(*) as n from Project where ProjectName = 'Kept'")), 1);
    EXPECT_EQ(app->GetProjectCounter(), 7);
    EXPECT_TRUE(app->GetMainWnd()->isVisible());
    quit(std::move(app));
    EXPECT_FALSE(CDRNStorage().IsOpen());
}

TEST_F(CDRNAppTest, AStartEndsWithoutAWindowWhenTheDatabaseFolderCannotBeMade)
{
    // A file where the database folder belongs.
    QFile blocker(m_sandbox->path() + QStringLiteral("data"));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    EXPECT_FALSE(start({ QStringLiteral("kvx") }));
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
    EXPECT_TRUE(QFileInfo(m_sandbox->path() + QStringLiteral("data")).isFile());
}

TEST_F(CDRNAppTest, AStartOnADatabaseThatLacksATableOrColumnEndsNamingItAndKeepsTheFile)
{
    const struct {
        const char* damage;
        /// The build the file carries.
        long build;
        /// What the user is told is missing.
        QString named;
    } cases[] = {
        // No frames: auto-design would offer none.
        { "drop table Frames", CDRNStorage::ProgramBuild, StringTable::text(174).arg(QStringLiteral("Frames")) },
        // No project cables: every save would fail.
        { "drop table ProjectCables", CDRNStorage::ProgramBuild,
          StringTable::text(174).arg(QStringLiteral("ProjectCables")) },
        { "alter table Transit drop column WallType", CDRNStorage::ProgramBuild,
          StringTable::text(175).arg(QStringLiteral("WallType"), QStringLiteral("Transit")) },
        // A later build may store what it likes, but not without what this build uses.
        { "drop table ProjectCables", CDRNStorage::ProgramBuild + 7,
          StringTable::text(174).arg(QStringLiteral("ProjectCables")) },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.damage << " in a file of build " << c.build);
        renewSandbox();
        installDatabase();
        {
            CDRNStorage storage;
            ASSERT_EQ(storage.OpenDatabase(databasePath(), QString(), true, false, m_sandbox->path()), 1);
            ASSERT_TRUE(storage.Execute(QString::fromLatin1(c.damage))) << storage.lastEngineError().toStdString();
            ASSERT_TRUE(storage.SetBuildNumber(c.build));
            storage.Close(true);
        }
        const QByteArray before = fileBytesOrMissing(databasePath());
        ScriptedPrompts prompts;
        prompts.answerMessage(MessageService::Answer::Ok);

        EXPECT_FALSE(start());
        for (QWidget* window : QApplication::topLevelWidgets())
            EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
        // The file in its place as it was, nothing beside it.
        EXPECT_EQ(fileBytesOrMissing(databasePath()), before);
        EXPECT_EQ(QDir(m_sandbox->path() + QStringLiteral("data")).entryList(QDir::Files),
                  QStringList { QStringLiteral("data.mdb") });
        ASSERT_EQ(prompts.messages().size(), 1);
        const ScriptedPrompts::Message& told = prompts.messages().front();
        EXPECT_EQ(told.icon, MessageService::Icon::Stop);
        for (const QString& part : { QDir::toNativeSeparators(databasePath()), c.named })
            EXPECT_TRUE(told.text.contains(part)) << part.toStdString() << " not in " << told.text.toStdString();
    }
}

TEST_F(CDRNAppTest, TheSplashScreenShowsDuringStartUpUnlessAnArgumentContainsTheSwitch)
{
    installDatabase();
    const struct {
        QStringList arguments;
        bool shown;
    } cases[] = {
        { { QStringLiteral("kvx") }, true },
        { { QStringLiteral("kvx"), QStringLiteral("/s") }, false },
        { { QStringLiteral("kvx"), QStringLiteral("/silent") }, false },
        { { QStringLiteral("kvx"), QStringLiteral("-log=/srv") }, false },
        { { QStringLiteral("kvx"), QStringLiteral("/S") }, true },
    };
    for (const auto& c : cases) {
        SplashWatcher watcher;
        std::unique_ptr<CDRNApp> app = start(c.arguments);
        ASSERT_TRUE(app);
        EXPECT_EQ(watcher.shown, c.shown) << c.arguments.join(' ').toStdString();
        EXPECT_FALSE(splashShown()) << "the splash screen ends with start-up";
        quit(std::move(app));
    }
}

TEST_F(CDRNAppTest, ASecondInstanceBringsTheFirstToTheFrontAndEnds)
{
    installDatabase();
    std::unique_ptr<CDRNApp> first = start();
    ASSERT_TRUE(first);
    fw::CFrameWnd* window = first->GetMainWnd();
    window->showMinimized();
    QApplication::processEvents();
    profile().setValue(QStringLiteral("Common/ShowLegend"), 0);
    profile().sync();

    {
        SplashWatcher watcher;
        std::unique_ptr<CDRNApp> second = start({ QStringLiteral("kvx") });
        EXPECT_FALSE(second) << "a second instance ends at once";
        EXPECT_FALSE(watcher.shown) << "a second instance shows no splash screen";
    }
    QTRY_VERIFY_WITH_TIMEOUT(!window->isMinimized() && window->isVisible(), 5000);
    // The second start's shut-down wrote none of its default settings over the user's.
    EXPECT_EQ(profile().value(QStringLiteral("Common/ShowLegend")).toInt(), 0);
    quit(std::move(first));

    // Once the first has ended, a new start runs again.
    std::unique_ptr<CDRNApp> next = start();
    EXPECT_TRUE(next);
    quit(std::move(next));
}

TEST_F(CDRNAppTest, AStartTakesOverASocketThatNoInstanceAnswers)
{
    installDatabase();
    // What a program that ended abruptly leaves behind.
    QFile left(m_sandbox->path() + QStringLiteral("instance"));
    ASSERT_TRUE(left.open(QIODevice::WriteOnly));
    left.close();

    std::unique_ptr<CDRNApp> app = start();
    ASSERT_TRUE(app);
    EXPECT_FALSE(start()) << "the new start owns the socket now";
    quit(std::move(app));
}

TEST_F(CDRNAppTest, AStartThatEndsOnAnErrorEndsTheProgramWithAStatusThatSaysSo)
{
    installDatabase();
    // The program itself, in a process of its own, its settings and instance socket in the
    // sandbox: a command line naming a state file that cannot be read ends the start, which
    // shows no message.
    {
        const QString runtime = m_sandbox->path() + QStringLiteral("runtime");
        ASSERT_TRUE(QDir().mkpath(runtime));
        QFile::setPermissions(runtime, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("KVX_HOME"), m_sandbox->path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_sandbox->path() + QStringLiteral("config"));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        QProcess program;
        program.setProcessEnvironment(environment);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QStringLiteral(KVX_PROGRAM),
                      { QStringLiteral("/s"), m_sandbox->path() + QStringLiteral("no-such-project") });
        ASSERT_TRUE(program.waitForFinished(120000)) << program.readAll().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), CDRNApp::StartFailedExitCode) << program.readAll().toStdString();
    }

    // The status shut-down hands to main() after a start that ended: an error's, or 0 for a
    // second instance, which ends as it should.
    const auto exitStatusOfStart = [&] {
        CDRNApp app(quietStart, m_sandbox->path() + QStringLiteral("instance"));
        EXPECT_FALSE(app.InitInstance());
        return app.ExitInstance();
    };
    std::unique_ptr<CDRNApp> first = start();
    ASSERT_TRUE(first);
    EXPECT_EQ(exitStatusOfStart(), 0);
    quit(std::move(first));

    renewSandbox();
    ASSERT_TRUE(QDir().mkpath(databasePath()));
    ScriptedPrompts prompts;
    prompts.answerMessage(MessageService::Answer::Ok);
    EXPECT_EQ(exitStatusOfStart(), CDRNApp::StartFailedExitCode);
    ASSERT_EQ(prompts.messages().size(), 1);
    EXPECT_TRUE(prompts.messages().front().text.contains(StringTable::text(197)));
    EXPECT_TRUE(QFileInfo(databasePath()).isDir());
}

// A start on a file that is damaged inside, or that cannot be opened, as a person meets it:
// what is told, whether the program runs and with which exit status it ends, and what became
// of the file.
TEST_F(CDRNAppTest, AStartOnADamagedOrUnopenableDatabaseTellsWhatItIsAndWhatBecameOfTheFile)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's file can be made only by root";
    const uid_t otherUser = otherAccount;
    const QString owner = accountName(otherUser);
    const QString self = accountName(geteuid());
    std::optional<PermissionsBindRoot> bound;
    struct Case {
        const char* what;
        std::function<void()> damage;
        /// Whether the program runs, on the file as it was made whole or on a new database.
        bool runs;
        MessageService::Icon icon;
        QStringList told;
        /// What becomes of the file: mended in place, moved aside as it was, or left as it was.
        enum { Mended, MovedAside, InPlace } after;
    };
    // The index that relates frames to their modules, and the frames' table.
    installDatabase();
    const QString index = [&] {
        SqliteConnection connection;
        connection.open(databasePath(), /*create=*/false);
        SqliteStatement read = connection.prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'FramesSealingModules' "
            "AND sql IS NOT NULL ORDER BY name"));
        return read.step() ? read.text(0) : QString();
    }();
    ASSERT_FALSE(index.isEmpty());
    const Case cases[] = {
        {"zeros over pages of an index",
         [&] {
             // Two of its leaves, its root (the last page) spared.
             const QList<int> pages = pagesOf(databasePath(), index);
             ASSERT_GE(pages.size(), 3);
             overwritePages(databasePath(), pages.mid(0, 2), &zeroBytes);
         },
         true,
         MessageService::Icon::Information, {StringTable::text(202).section(QStringLiteral("%1"), 0, 0)}, Case::Mended},
        {"random bytes over pages of the frames' table",
         [&] {
             const QList<int> pages = pagesOf(databasePath(), QStringLiteral("Frames"));
             overwritePages(databasePath(), pages.mid(pages.size() / 2, 2), &randomBytes);
         },
         true, MessageService::Icon::Exclamation, {StringTable::text(177)}, Case::MovedAside},
        {"a sound file of another user, who alone may read and write it",
         [&] {
             ASSERT_EQ(chown(QFile::encodeName(databasePath()).constData(), otherUser, otherUser), 0);
             ASSERT_EQ(chmod(QFile::encodeName(databasePath()).constData(), 0600), 0);
         },
         false, MessageService::Icon::Stop,
         {StringTable::text(201).arg(owner, self)},
         Case::InPlace},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        renewSandbox();
        installDatabase();
        ASSERT_NO_FATAL_FAILURE(c.damage());
        const QByteArray before = fileBytesOrMissing(databasePath());
        // The program runs as a user whom the file's permissions bind.
        if (c.after == Case::InPlace)
            bound.emplace();
        ScriptedPrompts prompts;
        prompts.answerMessage(MessageService::Answer::Ok);

        if (c.runs) {
            std::unique_ptr<CDRNApp> app = start();
            ASSERT_TRUE(app);
            EXPECT_TRUE(app->GetMainWnd()->isVisible());
            EXPECT_GT(numberOf(*app->GetStorage(), QStringLiteral("select count(*) as n from Frames")), 0);
            quit(std::move(app));
        } else {
            CDRNApp app(quietStart, m_sandbox->path() + QStringLiteral("instance"));
            EXPECT_FALSE(app.InitInstance());
            bound.reset();
            EXPECT_EQ(app.ExitInstance(), CDRNApp::StartFailedExitCode);
            for (QWidget* window : QApplication::topLevelWidgets())
                EXPECT_FALSE(window->isVisible()) << window->metaObject()->className();
        }
        ASSERT_EQ(prompts.messages().size(), 1);
        const ScriptedPrompts::Message& told = prompts.messages().front();
        EXPECT_EQ(told.icon, c.icon);
        QStringList parts = c.told;
        parts << QDir::toNativeSeparators(databasePath());
        const QStringList files = QDir(m_sandbox->path() + QStringLiteral("data")).entryList(QDir::Files, QDir::Name);
        switch (c.after) {
        case Case::Mended:
            EXPECT_EQ(files, QStringList{QStringLiteral("data.mdb")});
            EXPECT_EQ(integrityOf(databasePath()), QStringLiteral("ok"));
            break;
        case Case::MovedAside: {
            ASSERT_EQ(files.size(), 2);
            const QString aside = m_sandbox->path() + QStringLiteral("data/") + files.first();
            EXPECT_TRUE(fileBytesOrMissing(aside) == before);
            parts << QDir::toNativeSeparators(aside);
            break;
        }
        case Case::InPlace:
            EXPECT_EQ(files, QStringList{QStringLiteral("data.mdb")});
            EXPECT_TRUE(fileBytesOrMissing(databasePath()) == before);
            EXPECT_EQ(QFileInfo(databasePath()).ownerId(), otherUser);
            break;
        }
        for (const QString& part : parts)
            EXPECT_TRUE(told.text.contains(part)) << part.toStdString() << " not in " << told.text.toStdString();
        // Damage is never told as a full disk, nor a file another user keeps as one that cannot be written.
        for (const int blamed : {156, 158})
            EXPECT_FALSE(told.text.contains(StringTable::text(blamed))) << told.text.toStdString();
    }
}

TEST_F(CDRNAppTest, SettingsWrittenAtExitAreReadAtTheNextStart)
{
    installDatabase();
    std::unique_ptr<CDRNApp> app = start();
    ASSERT_TRUE(app);
    // An empty profile gives the configurations' defaults.
    EXPECT_TRUE(app->GetDefaultTransitUIConfig()->GetShowLegend());
    EXPECT_EQ(app->GetDefaultProjectUIConfig()->GetMassOperationType(), 7);
    app->GetDefaultTransitUIConfig()->SetShowLegend(false);
    app->GetDefaultProjectUIConfig()->SetMassOperationType(3);
    app->GetDefaultProjectUIConfig()->SetCsvFieldsSeparator(QStringLiteral("|"));
    quit(std::move(app));

    app = start();
    ASSERT_TRUE(app);
    EXPECT_FALSE(app->GetDefaultTransitUIConfig()->GetShowLegend());
    EXPECT_EQ(app->GetDefaultProjectUIConfig()->GetMassOperationType(), 3);
    EXPECT_EQ(app->GetDefaultProjectUIConfig()->GetCsvFieldsSeparator(), QStringLiteral("|"));
    quit(std::move(app));
}

TEST_F(CDRNAppTest, ARequestedCatalogueRefreshRunsAtStartAndIsCleared)
{
    const struct {
        const char* what;
        std::optional<QSettings::Scope> requestedIn;
        QVariant value;
        int refreshes;
    } cases[] = {
        { "not requested", std::nullopt, QVariant(), 0 },
        { "requested by the user", QSettings::UserScope, 1, 1 },
        { "requested for the machine", QSettings::SystemScope, 5, 1 },
        { "zero asks for nothing", QSettings::UserScope, 0, 0 },
        { "no number asks for nothing", QSettings::UserScope, QStringLiteral("yes"), 0 },
    };
    for (const auto& c : cases) {
        renewSandbox();
        installDatabase();
        if (c.requestedIn)
            profile(*c.requestedIn).setValue(regularUpdateKey, c.value);
        int refreshes = 0;
        std::unique_ptr<CDRNApp> app = start(withRefreshCounter(refreshes));
        ASSERT_TRUE(app) << c.what;
        EXPECT_EQ(refreshes, c.refreshes) << c.what;
        quit(std::move(app));
        for (QSettings::Scope scope : { QSettings::UserScope, QSettings::SystemScope }) {
            const QVariant after = profile(scope).value(regularUpdateKey);
            EXPECT_TRUE(!after.isValid() || after.toInt() == 0) << c.what;
        }
    }
}

TEST_F(CDRNAppTest, TheDeleteCommandOfTheMainFrameDeletesTheProjectsChosenInTheProjectList)
{
    installDatabase();
    std::unique_ptr<CDRNApp> app = start();
    ASSERT_TRUE(app);
    CDRNStorage& storage = *app->GetStorage();
    ASSERT_TRUE(storage.Execute(QStringLiteral("insert into Project(ProjectId, ProjectName, CreateDate, ModifiedDate, "
                                               "CfgFormatCablesJournal, CfgCablesJournalMinSpace) values "
                                               "(1, 'Harbour', '2024-01-02 03:04:05', '2024-01-02 03:04:05', 0, 0)")));
    auto* frame = qobject_cast<CMainFrame*>(app->GetMainWnd());
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(app->FindFrameByProjectId(CDatabaseId(1)), nullptr);

    ScriptedPrompts prompts;
    prompts.answerMessage(MessageService::Answer::Yes);
    bool listed = false;
    QTimer chooser;
    QObject::connect(&chooser, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<CDeleteProjectDlg*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        chooser.stop();
        listed = dialog->list()->topLevelItemCount() == 1;
        dialog->list()->topLevelItem(0)->setSelected(true);
        dialog->OnOK();
    });
    chooser.start(10);
    // The frame's request reaches the application's command once control is back in the event loop.
    EXPECT_TRUE(frame->routeCommand(12755));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chooser.isActive(); }));
    EXPECT_TRUE(listed);
    EXPECT_EQ(numberOf(storage, QStringLiteral("select count(*) as n from Project")), 0);
    quit(std::move(app));
}

} // namespace
