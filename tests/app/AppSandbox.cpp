/*
 * Lets tests start and end the whole application apart from the user's own data. A Sandbox
 * redirects the settings and program folder, start() creates and initialises an application in it,
 * and quit() takes that application down in order. SharedDatabase remembers the path of one
 * prepared database file: make() has to run before installInto() copies it, and release() after
 * the last copy. withStartedProgram strings these steps together, while runChildTests launches the
 * test executable again as a process of its own.
 */
#include "AppSandbox.h"

#include "app/RightPanePages.h"
#include "catalogue/CatalogueCaches.h"
#include "fw/CFormView.h"
#include "fw/DeferredDelete.h"
#include "support/BuildCache.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

void setSettingsFolder(const QString& folder)
{
    // QSettings paths are process-wide and count only for objects created afterwards, so this has
    // to run before the profile in question is opened.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder + QStringLiteral("user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, folder + QStringLiteral("system"));
}

void registerBlankPages()
{
    RightPanePages::Register({6}, {[](int) { return new fw::CFormView; }, {}, [](const fw::CView*, int) { return 6; }});
}

// m_outerSettings is declared before m_home, so KVX_HOME is read before the TempKvxHome member is
// constructed. Keep that order: the destructor returns to the folder worked out here.
Sandbox::Sandbox()
    : m_outerSettings(qEnvironmentVariable("KVX_HOME") + QStringLiteral("/settings/"))
{
    setSettingsFolder(path() + QStringLiteral("settings/"));
    CatalogueCaches::clear();
    registerBlankPages();
}

Sandbox::~Sandbox()
{
    setSettingsFolder(m_outerSettings);
}

std::unique_ptr<CDRNApp> Sandbox::start(const QStringList& arguments, const Preparation& prepare) const
{
    auto app = std::make_unique<CDRNApp>(arguments, path() + QStringLiteral("instance"));
    if (prepare)
        prepare(*app);
    // A failed start still goes through ExitInstance here, so a caller that gets null has nothing
    // left to quit.
    if (!app->InitInstance()) {
        app->ExitInstance();
        return nullptr;
    }
    return app;
}

void installDatabase(const Sandbox& sandbox, const QString& database)
{
    ASSERT_FALSE(database.isEmpty());
    ASSERT_TRUE(QDir().mkpath(sandbox.path() + QStringLiteral("data")));
    // QFile::copy does not overwrite, so this fails when the sandbox already holds a database.
    ASSERT_TRUE(QFile::copy(database, sandbox.databasePath()));
}

void quit(std::unique_ptr<CDRNApp> app)
{
    // What the event loop deletes as it ends.
    fw::flushDeferredDeletes();
    app->ExitInstance();
    app.reset();
}

namespace SharedDatabase {

namespace {

QString& madePath()
{
    static QString path;
    return path;
}

} // namespace

void make()
{
    madePath() = BuildCache::file(QStringLiteral("started.mdb"), [](const QString& target) {
        const Sandbox maker;
        std::unique_ptr<CDRNApp> app = maker.start({QStringLiteral("kvx"), QStringLiteral("/s")});
        if (!app)
            return false;
        // The application has ended before its database file is copied.
        quit(std::move(app));
        return QFile::copy(maker.databasePath(), target);
    });
    ASSERT_FALSE(madePath().isEmpty()) << "the first start made no database";
}

void release()
{
    madePath().clear();
}

void installInto(const Sandbox& sandbox)
{
    installDatabase(sandbox, madePath());
}

} // namespace SharedDatabase

QString runChildTests(QProcessEnvironment environment, const char* childVariable, const char* suite)
{
    environment.insert(QString::fromLatin1(childVariable), QStringLiteral("1"));
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                { QStringLiteral("--gtest_filter=%1.*").arg(QLatin1String(suite)) });
    // 240000 ms are the four minutes. The output is read even after a timeout, so the failure
    // messages can show what the child wrote until then.
    const bool ended = child.waitForFinished(240000);
    const QString output = QString::fromUtf8(child.readAll());
    EXPECT_TRUE(ended) << suite;
    EXPECT_EQ(child.exitCode(), 0) << output.toStdString();
    return output;
}

void withStartedProgram(const std::function<void(CDRNApp& app, QWidget& window)>& work)
{
    SharedDatabase::make();
    {
        // The inner scope destroys the sandbox, and so restores the settings folder, before the
        // shared path is forgotten.
        const Sandbox sandbox;
        SharedDatabase::installInto(sandbox);
        std::unique_ptr<CDRNApp> app = sandbox.start({ QStringLiteral("kvx"), QStringLiteral("/s") });
        ASSERT_TRUE(app);
        QWidget* window = app->GetMainWnd();
        // An EXPECT, not an ASSERT: if the window is not exposed within 60 seconds the test fails,
        // but `work` still runs and the program is still ended through quit().
        EXPECT_TRUE(QTest::qWaitFor(
            [window] { return window->windowHandle() && window->windowHandle()->isExposed(); }, 60000));
        work(*app, *window);
        quit(std::move(app));
    }
    SharedDatabase::release();
}
