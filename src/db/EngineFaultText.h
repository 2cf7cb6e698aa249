#ifndef KVX_DB_ENGINEFAULTTEXT_H
#define KVX_DB_ENGINEFAULTTEXT_H

#include <QString>

/// Why the engine failed with error `number` (DbException): the kind of fault in the user's
/// words, followed by the engine's own words `reason` in brackets when it gave any. Without
/// an engine error, `reason` alone (the program's or the file system's words).
QString EngineFaultText(int number, const QString& reason);

#endif
