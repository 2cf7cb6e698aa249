#ifndef KVX_DB_CHANGETRANSLATION_H
#define KVX_DB_CHANGETRANSLATION_H

#include <QString>

/// Whether the SQLite text `sql` is a select (its first word, spaces and comments skipped).
bool IsSelect(const QString& sql);

/// The SQLite text of the filled Jet statement `jet`, which must change rows; throws
/// DbException (SyntaxError) when it cannot be translated or changes none.
QString TranslatedChange(const QString& jet);

#endif
