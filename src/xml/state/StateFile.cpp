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
    const QString name = fileName(project.GetUid());
    if (name.isEmpty()) {
        if (error)
            *error = QStringLiteral("the project has no unique id");
        return false;
    }
    const QString path = QDir(folder).filePath(name);
    const QString temporary = temporaryPath(path);
    if (!dump.SaveDump(project, temporary, error)) {
        QFile::remove(temporary);
        return false;
    }
    // rename() replaces the previous state file in one step: a reader sees the old file or
    // the new one, never a part of either.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(path).constData())
        != 0) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, qt_error_string(errno));
        QFile::remove(temporary);
        return false;
    }
    syncFolder(QDir(folder).absolutePath());
    return true;
}
