#include "AppSandbox.h"

#include "app/RightPanePages.h"
#include "catalogue/CatalogueCaches.h"
#include "fw/CFormView.h"
#include "fw/DeferredDelete.h"

#include <QDir>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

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

std::unique_ptr<QTemporaryDir>& folder()
{
    static std::unique_ptr<QTemporaryDir> database;
    return database;
}

} // namespace

void make()
{
    folder() = std::make_unique<QTemporaryDir>();
    const Sandbox maker;
    std::unique_ptr<CDRNApp> app = maker.start({QStringLiteral("kvx"), QStringLiteral("/s")});
    ASSERT_TRUE(app);
    quit(std::move(app));
    ASSERT_TRUE(QFile::copy(maker.databasePath(), folder()->filePath(QStringLiteral("data.mdb"))));
}

void release()
{
    folder().reset();
}

void installInto(const Sandbox& sandbox)
{
    ASSERT_TRUE(QDir().mkpath(sandbox.path() + QStringLiteral("data")));
    ASSERT_TRUE(QFile::copy(folder()->filePath(QStringLiteral("data.mdb")), sandbox.databasePath()));
}

} // namespace SharedDatabase
