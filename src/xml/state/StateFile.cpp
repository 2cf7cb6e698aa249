#include "xml/state/StateFile.h"

#include "model/CJBSProject.h"
#include "platform/PathHelpers.h"
#include "xml/state/CDRNXMLDUMPio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

/// Makes a finished rename durable: the folder's entry is flushed too. A folder that cannot
/// be opened or flushed is passed over; the file itself is complete on the disk already.
void syncFolder(const QString& folder)
{
    const int descriptor = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (descriptor < 0)
        return;
    ::fsync(descriptor);
    ::close(descriptor);
}

/// The path of the state file of the project `uid` in `folder`; empty, with the reason in
/// `error`, for a project without unique id.
QString statePath(const QString& uid, const QString& folder, QString* error)
{
    const QString name = StateFile::fileName(uid);
    if (name.isEmpty() && error)
        *error = QStringLiteral("the project has no unique id");
    return name.isEmpty() ? QString() : QDir(folder).filePath(name);
}

} // namespace

QString StateFile::fileName(const QString& uid)
{
    return SanitizeFileName(uid);
}

QString StateFile::temporaryPath(const QString& statePath)
{
    const QFileInfo info(statePath);
    return info.dir().filePath(QLatin1Char('_') + info.fileName());
}

bool StateFile::write(
    CDRNXMLDUMPio& dump, const CJBSProject& project, const QString& folder, QString* error)
{
    const QString path = statePath(project.GetUid(), folder, error);
    if (path.isEmpty())
        return false;
    const QString temporary = temporaryPath(path);
    if (!dump.SaveDump(project, temporary, error)) {
        QFile::remove(temporary);
        return false;
    }
    return moveIntoPlace(temporary, path, error);
}

bool StateFile::write(const QByteArray& content, const QString& uid, const QString& folder, QString* error)
{
    const QString path = statePath(uid, folder, error);
    if (path.isEmpty())
        return false;
    const QString temporary = temporaryPath(path);
    QFile file(temporary);
    const bool written = file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(content) == content.size() && file.flush() && ::fsync(file.handle()) == 0;
    if (!written) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(temporary, file.errorString());
        file.close();
        QFile::remove(temporary);
        return false;
    }
    file.close();
    return moveIntoPlace(temporary, path, error);
}

bool StateFile::moveIntoPlace(const QString& temporary, const QString& path, QString* error)
{
    // rename() replaces the previous state file in one step: a reader sees the old file or
    // the new one, never a part of either.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData())
        != 0) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, qt_error_string(errno));
        QFile::remove(temporary);
        return false;
    }
    syncFolder(QFileInfo(path).absolutePath());
    return true;
}
