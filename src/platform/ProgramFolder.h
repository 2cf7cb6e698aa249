#ifndef KVX_PLATFORM_PROGRAMFOLDER_H
#define KVX_PLATFORM_PROGRAMFOLDER_H

#include <QString>

/// The folder where the program keeps what it writes ("data", "state", settings): the folder
/// named by the environment variable KVX_HOME when it is set, else the folder of the
/// executable. Always ends with a '/' separator. The files the program ships and only reads
/// are found through ReadOnlyFiles.
QString programFolder();

/// The folder of the executable, ending with a '/' separator.
QString executableFolder();

/// `folder` with a '/' at its end; an empty text stays empty.
QString withTrailingSeparator(QString folder);

#endif
