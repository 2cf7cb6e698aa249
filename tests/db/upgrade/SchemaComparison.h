#ifndef KVX_TESTS_DB_UPGRADE_SCHEMACOMPARISON_H
#define KVX_TESTS_DB_UPGRADE_SCHEMACOMPARISON_H

#include <QString>
#include <QStringList>

/// The schema of the database file `path` as sorted lines of text, the layer's own tables
/// left out: "table T", "column T.C TYPE" (with " not null" when required), "index T.I (A, B)"
/// (with " unique"), "relation R: T.F -> U.G A" (A the attributes) and "query Q: SQL".
QStringList schemaLines(const QString& path);

/// The lines of the schema of `from` that `to` lacks, each behind "- ", and those `to` adds,
/// behind "+ ", sorted by their lines.
QStringList schemaDifferences(const QString& from, const QString& to);

#endif
