#include "db/DatabaseLifeCycle.h"

#include "db/CDRNStorage.h"
#include "db/DbException.h"
#include "db/schema/CDRNDbSchema.h"
#include "platform/CPathBuffer.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <algorithm>
#include <memory>

namespace {

// SQLite files have no password; the open and create calls still pass one.
const QString databasePassword;
const QString regularUpdateKey = QStringLiteral("DBRegularUpdate");
constexpr int movedAsideMessageId = 153;

std::unique_ptr<QSettings> settings(QSettings::Scope scope)
{
    auto profile = std::make_unique<QSettings>(QSettings::IniFormat, scope, QStringLiteral("Nerith"),
                                               QStringLiteral("KVX"));
    // Each scope is read on its own: the user's settings must not answer with the system's.
    profile->setFallbacksEnabled(false);
    return profile;
}

// A free name beside `path` that carries the date and time: "2024-05-01_15-30-12_data.mdb".
QString asideName(const QString& path)
{
    const QFileInfo file(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString aside = file.dir().filePath(stamp + QLatin1Char('_') + file.fileName());
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = file.dir().filePath(QStringLiteral("%1_%2_%3").arg(stamp).arg(n).arg(file.fileName()));
    return aside;
}

} // namespace

DatabaseLifeCycle::DatabaseLifeCycle(CDRNStorage& storage)
    : m_storage(storage)
{
}

std::optional<long> DatabaseLifeCycle::start(const QString& programFolder)
{
    if (!open(programFolder, isRegularUpdateRequested()))
        return std::nullopt;
    clearRegularUpdateRequest();
    return std::max(0L, m_storage.GetMaxValue(QStringLiteral("Project"), QStringLiteral("ProjectId")));
}

bool DatabaseLifeCycle::open(const QString& programFolder, bool refresh)
{
    CPathBuffer folder(programFolder);
    folder.Append(QStringLiteral("data"), /*separator=*/true);
    if (!folder.CreateDirectories() || !QFileInfo(folder.path()).isDir())
        return false;
    const QString path = folder.path() + QStringLiteral("data.mdb");
    const int opened = m_storage.OpenDatabase(path, databasePassword, /*readBuild=*/true, /*backup=*/true,
                                              programFolder, /*compact=*/true);
    if (opened == 0)
        return replaceDatabase(path, programFolder);
    if (opened != 1)
        return false;
    if (refresh) {
        try {
            CDRNDbSchema(m_storage).RefreshCatalogue();
        } catch (const DbException&) {
            // A failed refresh never stops the start: the database stays as the refresh left it.
        }
    }
    m_storage.CheckLanguageProperty();
    return true;
}

bool DatabaseLifeCycle::replaceDatabase(const QString& path, const QString& programFolder)
{
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        const QString aside = asideName(path);
        if (!QFile::rename(path, aside))
            return false;
        MessageService::current().message(
            StringTable::text(movedAsideMessageId).arg(QDir::toNativeSeparators(aside)),
            MessageService::Icon::Exclamation);
    }
    int error = 0;
    const bool created = m_storage.CreateDatabase(path, databasePassword, error);
    m_storage.Close(true);
    if (!created)
        return false;
    // A database made just now is current: it is neither backed up nor refreshed.
    if (m_storage.OpenDatabase(path, databasePassword, /*readBuild=*/true, /*backup=*/false, programFolder,
                               /*compact=*/true)
        != 1)
        return false;
    m_storage.WriteLanguageProperty();
    return true;
}

bool DatabaseLifeCycle::isRegularUpdateRequested()
{
    for (QSettings::Scope scope : {QSettings::SystemScope, QSettings::UserScope}) {
        bool isNumber = false;
        if (settings(scope)->value(regularUpdateKey).toInt(&isNumber) != 0 && isNumber)
            return true;
    }
    return false;
}

void DatabaseLifeCycle::clearRegularUpdateRequest()
{
    for (QSettings::Scope scope : {QSettings::SystemScope, QSettings::UserScope}) {
        const std::unique_ptr<QSettings> profile = settings(scope);
        if (profile->contains(regularUpdateKey) && profile->isWritable())
            profile->setValue(regularUpdateKey, 0);
    }
}
