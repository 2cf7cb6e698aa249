/*
 * Sets up a temporary program folder and starts the program in it. The environment variable and
 * settings paths apply to the whole process, so the folder constructed last decides them.
 */
#include "ProgramFolder.h"

#include "app/CDRNApp.h"
#include "catalogue/CatalogueCaches.h"

#include <QApplication>
#include <QDir>
#include <QSettings>

// Qt appends a random part to this name, so each object gets its own folder.
ProgramFolder::ProgramFolder() : m_dir(QDir::tempPath() + QStringLiteral("/kvx-bench"))
{
    qputenv("KVX_HOME", m_dir.path().toLocal8Bit());
    // QSettings objects created earlier keep their old path, so this precedes any start().
    for (QSettings::Scope scope : { QSettings::UserScope, QSettings::SystemScope })
        QSettings::setPath(QSettings::IniFormat, scope, m_dir.filePath(QStringLiteral("settings")));
    CatalogueCaches::clear();
}

std::unique_ptr<CDRNApp> ProgramFolder::start() const
{
    auto app = std::make_unique<CDRNApp>(QStringList { QStringLiteral("kvx"), QStringLiteral("/s") },
                                         path() + QStringLiteral("instance"));
    if (!app->InitInstance()) {
        app->ExitInstance();
        return nullptr;
    }
    QApplication::processEvents();
    return app;
}

bool ProgramFolder::startAndQuit() const
{
    const std::unique_ptr<CDRNApp> app = start();
    if (app)
        app->ExitInstance();
    return app != nullptr;
}
