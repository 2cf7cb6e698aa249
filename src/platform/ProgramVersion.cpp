/*
 * Holds the version as comma-separated text and converts such text to dotted form.
 */
#include "platform/ProgramVersion.h"

namespace ProgramVersion {

QString text()
{
    return QStringLiteral("2, 0, 23");
}

QString dotted(const QString& versionText)
{
    QString version = versionText;
    // "2, 0, 23" becomes "2. 0. 23", then "2.0.23".
    version.replace(QLatin1Char(','), QLatin1Char('.'));
    version.remove(QLatin1Char(' '));
    return version;
}

} // namespace ProgramVersion
