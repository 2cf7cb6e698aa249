/*
 * Works out the program's folders afresh at each call, with KVX_HOME taking precedence over the
 * executable's location.
 */
#include "platform/ProgramFolder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString withTrailingSeparator(QString folder)
{
    if (!folder.isEmpty() && !folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

QString executableFolder()
{
    if (QCoreApplication::instance())
        return withTrailingSeparator(QCoreApplication::applicationDirPath());
    // Before the application object exists, resolve the executable through procfs.
    return withTrailingSeparator(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalPath());
}

QString programFolder()
{
    const QString home = qEnvironmentVariable("KVX_HOME");
    // A variable set to empty text counts as unset. A relative one is resolved against the current
    // directory, so changing that changes the result.
    if (!home.isEmpty())
        return withTrailingSeparator(QDir::cleanPath(QDir(home).absolutePath()));
    return executableFolder();
}
