#ifndef KVX_PLATFORM_AVAILABLEMEMORY_H
#define KVX_PLATFORM_AVAILABLEMEMORY_H

#include <QtGlobal>

class QByteArray;

/// The physical memory the system can still give without swapping, in bytes, as the
/// kernel's memory summary reports it; negative when it cannot be read.
qint64 availablePhysicalMemory();

/// The "MemAvailable" figure of the text of a memory summary, in bytes; negative when the
/// text has none.
qint64 parseAvailableMemory(const QByteArray& meminfo);

#endif
