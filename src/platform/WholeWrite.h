#ifndef KVX_PLATFORM_WHOLEWRITE_H
#define KVX_PLATFORM_WHOLEWRITE_H

#include <QString>
#include <QtGlobal>

class QFileDevice;
class QIODevice;

/// Writes the `size` bytes at `data` to `device`. A device that takes only some of them is
/// given the rest again: a file on a full disk takes what fits and fails only at the next
/// write, which is what gives it its reason. False when not every byte was written.
bool WriteWhole(QIODevice& device, const char* data, qint64 size);

/// Flushes the buffer of `file`. A flush that wrote only part of it is tried again, for the
/// same reason: only a write that fails outright gives the file its reason.
bool FlushWhole(QFileDevice& file);

/// Why a write to `device` failed: the reason the device gave when it is a file that gave
/// one (such as "No space left on device"), otherwise the text of `errorNumber`.
QString WriteFailure(const QIODevice& device, int errorNumber);

#endif
