#ifndef KVX_PLATFORM_CASEINSENSITIVEPATH_H
#define KVX_PLATFORM_CASEINSENSITIVEPATH_H

#include <QString>

/// The existing file that `path` names when the letter case of each of its parts is ignored,
/// as the data name files (Latin and Cyrillic letters alike): `path` itself when a file
/// stands there as written, else the path with each part spelt as on the disk; the empty
/// text when no file matches. Parts are separated by '/'; a relative path starts from the
/// current folder. Where several names differ only in case, the first the folder lists wins.
QString findFileIgnoringCase(const QString& path);

#endif
