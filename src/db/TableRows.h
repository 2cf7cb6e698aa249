#ifndef KVX_DB_TABLEROWS_H
#define KVX_DB_TABLEROWS_H

#include <QHash>
#include <QString>

#include <cstdint>

class SqliteConnection;

/// The rows of a database file's tables, counted in each table's own tree, never through an
/// index: an index may hold entries of rows its table no longer reaches, or lack some.
namespace TableRows {

/// The rows of `table` of the file open on `connection`. Engine errors are thrown.
std::int64_t of(SqliteConnection& connection, const QString& table);
/// The rows of every table of the file open on `connection`, by the table's name. Engine
/// errors are thrown.
QHash<QString, std::int64_t> ofEveryTable(SqliteConnection& connection);

} // namespace TableRows

#endif
