#include "platform/CFileManager.h"

#include "platform/CPathBuffer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <sys/stat.h>
#include <unistd.h>

namespace {

const QString markerExtension = QStringLiteral(".tmp");
/// How many unique names are tried before a transfer gives up.
const int uniqueNameAttempts = 100;

/// Creates `folder` (no trailing '/') private to the user, or makes an existing one of the
/// user's private; false when it is not a folder of the user's own (a link counts as none).
bool makePrivateFolder(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    ::mkdir(path.constData(), S_IRWXU);
    struct stat status {};
    if (::lstat(path.constData(), &status) != 0 || !S_ISDIR(status.st_mode) || status.st_uid != ::geteuid())
        return false;
    return (status.st_mode & (S_IRWXG | S_IRWXO)) == 0 || ::chmod(path.constData(), S_IRWXU) == 0;
}

} // namespace

CFileManager::CFileManager()
{
    const QString folder = QDir::tempPath() + QStringLiteral("/kvx");
    if (makePrivateFolder(folder))
        m_folder = folder + QLatin1Char('/');
}

QString CFileManager::CreateTempFile()
{
    if (m_folder.isEmpty())
        return QString();
    for (int attempt = 0; attempt < uniqueNameAttempts; ++attempt) {
        const QString name = m_folder + QString::number(QRandomGenerator::global()->generate(), 16).toUpper();
        // The marker is made exclusively: a name that exists, whoever made it, is not taken.
        QFile marker(name + markerExtension);
        if (!marker.open(QIODevice::WriteOnly | QIODevice::NewOnly))
            continue;
        marker.close();
        if (QDir().mkdir(name, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
            return name + QLatin1Char('/');
        marker.remove();
    }
    return QString();
}

void CFileManager::RemoveAll()
{
    if (!m_folder.isEmpty())
        CPathBuffer(m_folder).RemoveTree();
}

void CFileManager::RemoveAllExcept(const QStringList& keep)
{
    if (m_folder.isEmpty())
        return;
    RemoveFolderContents(m_folder, keep);
    // A marker stays only beside its folder: one whose folder went (the file it held was
    // named but gone) goes as well. The transfer folder goes when nothing stays in it.
    const QStringList markers = QDir(m_folder).entryList(
        { QStringLiteral("*") + markerExtension }, QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& marker : markers) {
        const QString path = m_folder + marker;
        if (!QFileInfo(path.chopped(markerExtension.size())).isDir())
            QFile::remove(path);
    }
    QDir().rmdir(m_folder);
}

void CFileManager::RemoveFolderContents(const QString& folder, const QStringList& keep)
{
    const QStringList entries
        = QDir(folder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QString& entry : entries) {
        const QString path = folder + entry;
        const QFileInfo info(path);
        if (info.isDir() && !info.isSymLink()) {
            RemoveFolderContents(path + QLatin1Char('/'), keep);
            // A folder that still holds a kept file stays.
            QDir().rmdir(path);
            continue;
        }
        if (!IsKeptFile(path, keep))
            QFile::remove(path);
    }
}

bool CFileManager::IsKeptFile(const QString& path, const QStringList& keep)
{
    for (const QString& name : keep) {
        if (path == name)
            return true;
        const qsizetype separator = name.lastIndexOf(QLatin1Char('/'));
        const QString folder = separator < 0 ? QString() : name.left(separator);
        if (path == folder + markerExtension)
            return true;
    }
    return false;
}
