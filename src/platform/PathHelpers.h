#ifndef KVX_PLATFORM_PATHHELPERS_H
#define KVX_PLATFORM_PATHHELPERS_H

#include <QString>

/// The folder "state" in the program folder (see programFolder()), with a trailing '/'; the
/// folder is created when missing. Empty when the path would exceed the system's path limit.
QString GetStateFolder();

/// A copy of `name` in which each of the nine characters that file names may not hold on
/// every system (\ / : * ? " < > |) is replaced by '_'; nothing else changes.
QString SanitizeFileName(QString name);

/// The file name of `path` (after its last slash or backslash) without its last extension; a
/// name that is only an extension (".cxf") stays whole.
QString FileTitle(const QString& path);

/// Appends '/' unless `path` already ends in '/' or '\'; an empty path stays empty.
void EnsureTrailingSeparator(QString& path);

#endif
