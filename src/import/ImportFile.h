#ifndef KVX_IMPORT_IMPORTFILE_H
#define KVX_IMPORT_IMPORTFILE_H

#include "import/ReadFault.h"

#include <QByteArray>
#include <QString>

class QFile;

/// The largest spreadsheet file the import reads; larger files are refused before
/// anything is allocated for them.
inline constexpr qint64 kMaxImportFileBytes = 256LL * 1024 * 1024;

/// Reads the whole file at `path` into `bytes` and closes it. Returns false, with `error`
/// naming the file and the cause, when it cannot be read or is larger than
/// `kMaxImportFileBytes`, and with `fault`, when given, saying which.
bool readImportFile(const QString& path, QByteArray& bytes, QString& error, ReadFault* fault = nullptr);
/// As above, from `file` opened for reading, which stays open.
bool readImportFile(QFile& file, QByteArray& bytes, QString& error, ReadFault* fault = nullptr);

#endif
