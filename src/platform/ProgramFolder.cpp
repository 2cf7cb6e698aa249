#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

namespace {

QString withTrailingSeparator(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString executableFolder()
{
    if (QCoreApplication::instance())
        return QCoreApplication::applicationDirPath();
    // Before the application object exists, resolve the executable through procfs.
    return QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath();
}

} // namespace

QString programFolder()
{
    const QString home = qEnvironmentVariable("KVX_HOME");
    if (!home.isEmpty())
        return withTrailingSeparator(QDir::cleanPath(QDir(home).absolutePath()));
    return withTrailingSeparator(executableFolder());
}
