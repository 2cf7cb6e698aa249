/*
 * Keeps query results by SQL text; a result whose tables have changed since its stamp is dropped
 * only when next looked up.
 */
#include "db/SnapshotCache.h"

#include "db/RecordsetRows.h"
#include "db/TableChanges.h"

const SnapshotCache::Snapshot* SnapshotCache::find(const QString& sql, const TableChanges& changes)
{
    const Entry* entry = m_entries.object(sql);
    if (!entry)
        return nullptr;
    if (changes.changedSince(entry->tables, entry->stamp)) {
        m_entries.remove(sql);
        return nullptr;
    }
    return &entry->snapshot;
}

void SnapshotCache::keep(const QString& sql, Snapshot snapshot, const QStringList& tables, std::uint64_t stamp)
{
    // Counted before the snapshot is moved from: 10 rows of 3 values with 3 column entries cost
    // 33.
    const qsizetype values =
        static_cast<qsizetype>(snapshot.rows->rowCount() * snapshot.rows->columnCount() + snapshot.columns.size());
    m_entries.insert(sql, new Entry{std::move(snapshot), tables, stamp}, std::max<qsizetype>(values, 1));
}

void SnapshotCache::clear()
{
    m_entries.clear();
}
