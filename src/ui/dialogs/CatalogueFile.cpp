/*
 * Turns a name from the catalogue into a path under the program folder, so that \Pics\A.bmp is
 * looked for there as Pics/A.bmp in any letter case.
 */
#include "ui/dialogs/CatalogueFile.h"

#include "platform/CaseInsensitivePath.h"
#include "platform/ProgramFolder.h"

QString catalogueFile(const QString& name)
{
    QString relative = name.trimmed();
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    while (relative.startsWith(QLatin1Char('/')))
        relative.remove(0, 1);
    if (relative.isEmpty())
        return QString();
    const QString path = programFolder() + relative;
    const QString found = findFileIgnoringCase(path);
    return found.isEmpty() ? path : found;
}
