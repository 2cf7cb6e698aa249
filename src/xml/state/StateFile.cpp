#include "xml/state/StateFile.h"

#include "db/EngineFaultText.h"
#include "model/CJBSProject.h"
#include "platform/FileReplacement.h"
#include "platform/PathHelpers.h"
#include "xml/state/CDRNXMLDUMPio.h"

#include <QDir>
#include <QFileInfo>
#include <QIODevice>

namespace {

/// The path of the state file of the project `uid` in `folder`; empty, with the reason in
/// `error`, for a project without unique id.
QString statePath(const QString& uid, const QString& folder, QString* error)
{
    const QString name = StateFile::fileName(uid);
    if (name.isEmpty() && error)
        *error = QStringLiteral("the project has no unique id");
    return name.isEmpty() ? QString() : QDir(folder).filePath(name);
}

// Writes the state file of the project `uid` into `folder` with `content`, as StateFile::write
// tells.
bool writeThrough(
    const QString& uid, const QString& folder, const FileReplacement::ContentWriter& content, QString* error)
{
    const QString path = statePath(uid, folder, error);
    if (path.isEmpty())
        return false;
    QString reason;
    int systemError = 0;
    if (FileReplacement::write(path, StateFile::temporaryPath(path), content, &reason, &systemError))
        return true;
    // The system's reason names the file; the kind of fault comes first, in the user's words.
    if (error)
        *error = EngineFaultText::ofSystemError(systemError, reason);
    return false;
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

QFileInfoList StateFile::filesIn(const QString& folder)
{
    QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden, QDir::Time);
    files.removeIf([](const QFileInfo& file) { return file.fileName().startsWith(QLatin1Char('_')); });
    return files;
}

bool StateFile::write(
    CDRNXMLDUMPio& dump, const CJBSProject& project, const QString& folder, QString* error)
{
    return writeThrough(project.GetUid(), folder,
        [&](QIODevice& device, QString* reason) { return dump.SaveDump(project, device, reason); }, error);
}

bool StateFile::write(const StateFileText& content, const QString& uid, const QString& folder, QString* error)
{
    return writeThrough(uid, folder,
        [&](QIODevice& device, QString*) { return content.writeTo(device); }, error);
}

QString StateFile::path(const QString& uid, const QString& folder)
{
    return statePath(uid, folder, nullptr);
}
