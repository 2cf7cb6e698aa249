#include "xml/state/StateFile.h"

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
    return FileReplacement::write(path, temporaryPath(path),
        [&](QIODevice& device, QString* reason) { return dump.SaveDump(project, device, reason); },
        error);
}

bool StateFile::write(const StateFileText& content, const QString& uid, const QString& folder, QString* error)
{
    const QString path = statePath(uid, folder, error);
    if (path.isEmpty())
        return false;
    return FileReplacement::write(path, temporaryPath(path),
        [&](QIODevice& device, QString*) { return content.writeTo(device); }, error);
}

QString StateFile::path(const QString& uid, const QString& folder)
{
    return statePath(uid, folder, nullptr);
}
