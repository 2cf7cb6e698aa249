/*
 * Finds a file whose path may differ in letter case from the disk by walking the path part by
 * part, listing a folder only where the part as written does not exist.
 */
#include "platform/CaseInsensitivePath.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

namespace {

/// The entry of `folder` named `name` regardless of case; empty when there is none.
QString entryIgnoringCase(const QString& folder, const QString& name)
{
    // An empty folder stands for the start of a relative path.
    const QStringList entries
        = QDir(folder.isEmpty() ? QStringLiteral(".") : folder)
              .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                  QDir::Name);
    for (const QString& entry : entries) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return entry;
    }
    return {};
}

} // namespace

QString findFileIgnoringCase(const QString& path)
{
    if (path.isEmpty())
        return {};
    if (QFileInfo(path).isFile())
        return path;

    QString found = path.startsWith(u'/') ? QStringLiteral("/") : QString();
    const QStringList parts = path.split(u'/', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < parts.size(); ++i) {
        const QString& part = parts[i];
        QString spelt = part;
        if (!QFileInfo::exists(found + part)) {
            spelt = entryIgnoringCase(found, part);
            if (spelt.isEmpty())
                return {};
        }
        // With "data/a.xml" on a case-sensitive disk, "Data/A.XML" grows as "data/", then
        // "data/a.xml".
        found += spelt;
        if (i + 1 < parts.size())
            found += u'/';
    }
    // The last part may have matched a folder, which is no result.
    return QFileInfo(found).isFile() ? found : QString();
}
