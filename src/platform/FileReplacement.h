#ifndef KVX_PLATFORM_FILEREPLACEMENT_H
#define KVX_PLATFORM_FILEREPLACEMENT_H

#include <QString>

#include <functional>

class QIODevice;

/// Writes files that are only ever replaced by complete ones: the content goes into a
/// temporary file in the same folder, which is flushed to the disk and then renamed over the
/// file in one step. A write that fails at any step removes the temporary file and leaves
/// the previous file (or its absence) as it was.
namespace FileReplacement {

/// Writes the content onto the open device; false, with the reason in `error` when given,
/// when it could not be written whole.
using ContentWriter = std::function<bool(QIODevice& device, QString* error)>;

/// Writes `path` through the file `temporaryPath`, created or truncated. Returns false, with
/// the reason in `error` when given, when a step fails; the reason names the file. The
/// system's error number behind the reason, that of the call that failed, goes to
/// `systemError` when given (0 when the content writer gave a reason of its own).
bool write(const QString& path, const QString& temporaryPath, const ContentWriter& content,
    QString* error = nullptr, int* systemError = nullptr);

/// Writes `path` through a temporary file of a name of its own, hidden in the same folder,
/// so that no other file is ever touched. The same results as above.
bool write(const QString& path, const ContentWriter& content, QString* error = nullptr, int* systemError = nullptr);

} // namespace FileReplacement

#endif
