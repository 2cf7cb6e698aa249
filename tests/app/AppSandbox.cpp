#include "AppSandbox.h"

#include "app/RightPanePages.h"
#include "catalogue/CatalogueCaches.h"
#include "fw/CFormView.h"
#include "fw/DeferredDelete.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QSettings>

#include <gtest/gtest.h>

void setSettingsFolder(const QString& folder)
{
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder + QStringLiteral("user"));
    QSettings::setPath(QSettings::IniFormat, QSettings::SystemScope, folder + QStringLiteral("system"));
}

void registerBlankPages()
{
    RightPanePages::Register({6}, {[](int) { return new fw::CFormView; }, {}, [](const fw::CView*, int) { return 6; }});
}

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
    if (!app->InitInstance()) {
        app->ExitInstance();
        return nullptr;
    }
    return app;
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

// Every test runs in a process of its own, so the database is kept in the temporary folder
// and made once for each build of the test program: one folder per program, one file per
// build (named by the program's size and time), older builds' files removed.
QString cacheFolder()
{
    const QByteArray program = QCoreApplication::applicationFilePath().toUtf8();
    const QByteArray key = QCryptographicHash::hash(program, QCryptographicHash::Sha1).toHex().left(16);
    return QDir::tempPath() + QStringLiteral("/kvx-test-database-") + QString::fromLatin1(key);
}

QString buildStamp()
{
    const QFileInfo program(QCoreApplication::applicationFilePath());
    return QStringLiteral("%1-%2").arg(program.size()).arg(program.lastModified().toMSecsSinceEpoch());
}

void makeDatabase(const QString& target)
{
    const Sandbox maker;
    std::unique_ptr<CDRNApp> app = maker.start({QStringLiteral("kvx"), QStringLiteral("/s")});
    ASSERT_TRUE(app);
    quit(std::move(app));
    const QString part = target + QStringLiteral(".part");
    QFile::remove(part);
    ASSERT_TRUE(QFile::copy(maker.databasePath(), part));
    ASSERT_TRUE(QFile::rename(part, target));
}

} // namespace

void make()
{
    const QString folder = cacheFolder();
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString database = folder + QLatin1Char('/') + buildStamp() + QStringLiteral(".mdb");
    // Processes started together wait for the first to make it; a lock left by a process
    // that died is taken over.
    QLockFile lock(folder + QStringLiteral("/make.lock"));
    lock.setStaleLockTime(0);
    ASSERT_TRUE(lock.lock());
    if (!QFile::exists(database)) {
        for (const QString& old : QDir(folder).entryList({QStringLiteral("*.mdb")}, QDir::Files))
            QFile::remove(folder + QLatin1Char('/') + old);
        makeDatabase(database);
    }
    madePath() = database;
}

void release()
{
    madePath().clear();
}

void installInto(const Sandbox& sandbox)
{
    ASSERT_FALSE(madePath().isEmpty());
    ASSERT_TRUE(QDir().mkpath(sandbox.path() + QStringLiteral("data")));
    ASSERT_TRUE(QFile::copy(madePath(), sandbox.databasePath()));
}

} // namespace SharedDatabase
