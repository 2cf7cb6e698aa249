/*
 * Resolves a relative name to a path by trying each existing search folder in turn. Lookups
 * rebuild the folder list each time, so a folder created while the program runs is noticed, and
 * for a name found nowhere they still give a path beside the executable. The one state kept is the
 * set of paths already reported as missing, shared by the calling threads under a mutex.
 */
#include "platform/ReadOnlyFiles.h"

#include "platform/CaseInsensitivePath.h"
#include "platform/MessageService.h"
#include "platform/ProgramFolder.h"
#include "platform/UiThread.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSet>

namespace {

QString cleanRelative(QString relative)
{
    relative = relative.trimmed();
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // A leading separator would double the one that ends each search folder: "\fonts\a" becomes
    // "fonts/a".
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    return relative;
}

} // namespace

namespace ReadOnlyFiles {

QStringList folders()
{
    QStringList found;
    for (const QString& candidate : { executableFolder(), programFolder(),
             withTrailingSeparator(QStringLiteral(KVX_BUILD_PROGRAM_FOLDER)) }) {
        // Cleaning makes two spellings of one folder equal, so that the contains() test below
        // drops the duplicate.
        const QString clean = withTrailingSeparator(QDir::cleanPath(candidate));
        if (QFileInfo(clean).isDir() && !found.contains(clean))
            found.append(clean);
    }
    return found;
}

QString folder(const QString& relative)
{
    const QString subfolder = withTrailingSeparator(cleanRelative(relative));
    for (const QString& candidate : folders()) {
        if (QFileInfo(candidate + subfolder).isDir())
            return candidate + subfolder;
    }
    return executableFolder() + subfolder;
}

QString find(const QString& relative)
{
    const QString clean = cleanRelative(relative);
    if (clean.isEmpty())
        return {};
    for (const QString& candidate : folders()) {
        const QString found = findFileIgnoringCase(candidate + clean);
        if (!found.isEmpty())
            return found;
    }
    return executableFolder() + clean;
}

QString require(const QString& relative)
{
    const QString path = find(relative);
    if (path.isEmpty() || QFileInfo(path).isFile())
        return path;
    static QMutex mutex;
    static QSet<QString> reported;
    {
        // The lock covers only the test and the insertion, so one thread alone gets past it for a
        // given path; logging and queuing run outside it.
        const QMutexLocker lock(&mutex);
        if (reported.contains(path))
            return path;
        reported.insert(path);
    }
    qWarning("Missing program file: %s", qPrintable(path));
    UiThread::invokeQueued([path] {
        MessageService::current().message(
            QStringLiteral("Не найден файл программы:\n%1").arg(path),
            MessageService::Icon::Exclamation);
    });
    return path;
}

} // namespace ReadOnlyFiles
