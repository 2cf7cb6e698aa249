#ifndef KVX_PLATFORM_PROGRAMVERSION_H
#define KVX_PLATFORM_PROGRAMVERSION_H

#include <QString>

/// The program's version, kept here once for the About box and the update check.
namespace ProgramVersion {

/// The version as the program carries it, numbers separated by commas: "2, 0, 23".
QString text();
/// `versionText` with every comma turned into a point and every blank removed:
/// "2, 0, 1" gives "2.0.1".
QString dotted(const QString& versionText);

} // namespace ProgramVersion

#endif
