#include "platform/PathHelpers.h"

#include "platform/CPathBuffer.h"
#include "platform/ProgramFolder.h"

QString GetStateFolder()
{
    const QString folder = programFolder();
    if (folder.isEmpty())
        return {};
    CPathBuffer state(folder);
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

void EnsureTrailingSeparator(QString& path)
{
    if (path.isEmpty() || path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\')))
        return;
    path += QLatin1Char('/');
}
