/*
 * Handles paths as text, with both slash and backslash as separators; only the state folder
 * touches the disk.
 */
#include "platform/PathHelpers.h"

#include "platform/CPathBuffer.h"
#include "platform/ProgramFolder.h"

#include <algorithm>

QString GetStateFolder()
{
    const QString folder = programFolder();
    if (folder.isEmpty())
        return {};
    CPathBuffer state(folder);
    // Callers must test for the empty result: a file name appended to it would be relative to the
    // working directory.
    if (!state.Append(QStringLiteral("state"), true) || !state.CreateDirectories())
        return {};
    return state.path();
}

QString SanitizeFileName(QString name)
{
    for (const QChar forbidden : QStringLiteral("\\/:*?\"<>|"))
        name.replace(forbidden, QLatin1Char('_'));
    return name;
}

QString FileTitle(const QString& path)
{
    // lastIndexOf() gives -1 when nothing is found, so a bare name starts at 0.
    const qsizetype start = std::max(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\'))) + 1;
    const qsizetype dot = path.lastIndexOf(QLatin1Char('.'));
    // In "/a.b/name" the dot (2) lies before the start (5) and is ignored.
    return dot > start ? path.mid(start, dot - start) : path.mid(start);
}

void EnsureTrailingSeparator(QString& path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return;
    path += QLatin1Char('/');
}
