#ifndef KVX_PLATFORM_TRANSFERFILENAME_H
#define KVX_PLATFORM_TRANSFERFILENAME_H

#include <QString>

/// The name under which a dragged or pasted virtual file called `name` is saved in its
/// unique folder, or empty when the name gives none. The name is hostile input: only what
/// follows its last '/' or '\' counts; control characters and the characters file names
/// may not hold everywhere become '_'; the result is cut (keeping its extension) to the
/// 255 bytes a file name may take. "", "." and ".." give none, so that the result never
/// names anything but a file inside the folder.
QString safeTransferFileName(const QString& name);

#endif
