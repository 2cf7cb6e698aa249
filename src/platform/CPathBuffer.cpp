/*
 * Keeps a folder path as text and creates or deletes the folders it names. The constructor and
 * Append change only the text, so the whole path must be put together before CreateDirectories or
 * RemoveTree touches the disk. RemoveTree empties the folder through DeleteContents, which calls
 * itself for subfolders.
 */
#include "platform/CPathBuffer.h"

#include "platform/PathHelpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <climits>

CPathBuffer::CPathBuffer(const QString& path)
    : m_path(path)
{
    EnsureTrailingSeparator(m_path);
}

bool CPathBuffer::Append(const QString& part, bool separator)
{
    m_path += part;
    if (separator)
        EnsureTrailingSeparator(m_path);
    return true;
}

int CPathBuffer::maxPathLength()
{
    return PATH_MAX - 1;
}

bool CPathBuffer::CreateDirectories() const
{
    if (m_path.isEmpty() || m_path.size() > maxPathLength())
        return false;
    QDir root;
    // For "a/b/" this makes "a/" and then "a/b/", parents first.
    for (qsizetype slash = m_path.indexOf(QLatin1Char('/')); slash >= 0;
         slash = m_path.indexOf(QLatin1Char('/'), slash + 1)) {
        // The root "/" and folders that exist already fail here, as they may.
        root.mkdir(m_path.left(slash + 1));
    }
    return true;
}

bool CPathBuffer::RemoveTree() const
{
    if (m_path.isEmpty())
        return false;
    QString folder = m_path;
    // A link's path with a trailing slash resolves to its target, which would hide the link from
    // the check below.
    while (folder.size() > 1 && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        folder.chop(1);
    if (QFileInfo(folder).isSymLink())
        return QFile::remove(folder);
    DeleteContents(folder);
    // rmdir() removes only an empty folder, so an entry left behind makes the result false.
    return QDir().rmdir(folder);
}

void CPathBuffer::DeleteContents(const QString& folder)
{
    const QFileInfoList entries = QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System);
    for (const QFileInfo& entry : entries) {
        const QString path = entry.absoluteFilePath();
        if (entry.isDir() && !entry.isSymLink()) {
            DeleteContents(path);
            QDir().rmdir(path);
            continue;
        }
        QFile::remove(path);
    }
}
