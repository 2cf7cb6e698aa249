#ifndef KVX_PERSISTENCE_ROWIDS_H
#define KVX_PERSISTENCE_ROWIDS_H

#include <QSet>
#include <QString>

#include <cstdint>
#include <optional>

class CMFCDaoDatabase;

/// The values of the column "id" of the rows that the query `sql` gives on `database`;
/// nullopt when the query cannot be read.
std::optional<QSet<std::int32_t>> RowIds(CMFCDaoDatabase* database, const QString& sql);

#endif
