#ifndef KVX_DB_SNAPSHOTCACHE_H
#define KVX_DB_SNAPSHOTCACHE_H

#include "db/RecordsetColumn.h"

#include <QCache>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

class CompiledFilters;
class RecordsetRows;
class TableChanges;

/// The snapshots read before, by their SQL text, kept while none of the tables they read has
/// changed: the catalogue, which changes only when it is created, refreshed or upgraded, is
/// then read once, and every later snapshot of the same query shares its rows. The least
/// recently used snapshots give way once the values kept pass a bound.
class SnapshotCache {
public:
    struct Snapshot {
        std::vector<RecordsetColumn> columns;
        std::shared_ptr<const RecordsetRows> rows;
        /// The find filters compiled for the columns, shared by every recordset of the rows.
        std::shared_ptr<CompiledFilters> filters;
    };

    /// The snapshot of `sql` kept, when none of its tables has changed since it was read;
    /// null otherwise.
    const Snapshot* find(const QString& sql, const TableChanges& changes);
    /// Keeps the snapshot of `sql`, read from `tables` as they were at `stamp`.
    void keep(const QString& sql, Snapshot snapshot, const QStringList& tables, std::uint64_t stamp);
    void clear();

private:
    struct Entry {
        Snapshot snapshot;
        QStringList tables;
        std::uint64_t stamp = 0;
    };

    /// Values kept at most (about 32 MiB besides their texts).
    static constexpr qsizetype maxValues = 1'000'000;

    QCache<QString, Entry> m_entries{maxValues};
};

#endif
