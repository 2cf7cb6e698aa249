#ifndef KVX_CATALOGUE_SYNC_CATALOGUEROWSYNC_H
#define KVX_CATALOGUE_SYNC_CATALOGUEROWSYNC_H

#include "db/CDatabaseId.h"
#include "db/CMFCDaoRecordset.h"

#include <QString>

#include <vector>

class CMFCDaoDatabase;

/// The way every catalogue copy writes one table: one dynaset over the whole table, and per
/// built-in record the row found by its natural key (rewritten in place) or a new one (whose
/// counter id is written back at once), the columns written with build gates, and a checked
/// save. Rows the copy kept can afterwards be the only ones left (`DeleteRowsNotKept`).
class CatalogueRowSync {
public:
    explicit CatalogueRowSync(CMFCDaoDatabase& database);

    /// Opens "select * from `table`" (with " where `condition`" when one is given) as a
    /// dynaset and reads BUILD#; false when either fails.
    bool Open(const QString& table, const QString& condition = QString());

    /// Finds the first row matching `filter` and edits it, or starts a new row. With an
    /// `idColumn`, `id` receives the row's id (read back from the found row, or the new row's
    /// counter) and the id is remembered for `DeleteRowsNotKept`. False when the row can be
    /// neither edited nor added, or its id cannot be read.
    bool Locate(const QString& filter, const QString& idColumn = QString(), CDatabaseId* id = nullptr);
    /// `Locate` after a find of `rows()` made by the caller: edits the row it stands on when
    /// `found`, otherwise starts a new row.
    bool Take(bool found, const QString& idColumn = QString(), CDatabaseId* id = nullptr);
    /// Starts a new row without looking for an existing one; `Locate`'s id write-back.
    bool Add(const QString& idColumn = QString(), CDatabaseId* id = nullptr);

    /// True when the database's build is above `threshold`: the column gated there exists.
    bool Above(long threshold) const { return m_build > threshold; }
    bool Found() const { return m_found; }

    /// Saves the pending row. A refused row clears `id` (it names no row) and gives false.
    bool Save(CDatabaseId* id = nullptr);

    /// Deletes the rows of `table` whose `idColumn` is none of the ids located so far. With
    /// no kept id nothing is deleted (an empty list would delete every row).
    bool DeleteRowsNotKept(const QString& table, const QString& idColumn);

    CMFCDaoRecordset& rows() { return m_rows; }
    const CMFCDaoRecordset& rows() const { return m_rows; }
    /// The setters of an optional column: written only when present (above 0, a valid id),
    /// otherwise left as they are (Null on a new row, the old value on an edited one).
    bool SetOptionalLong(const QString& name, long value);
    bool SetOptionalId(const QString& name, const CDatabaseId& id);
    /// A constant UTF-8 text of a built-in record; an absent text (null) writes nothing.
    bool SetText(const QString& name, const char* utf8);

private:
    bool readId(const QString& idColumn, CDatabaseId* id);

    CMFCDaoDatabase& m_database;
    CMFCDaoRecordset m_rows;
    long m_build = 0;
    bool m_found = false;
    /// Whether the pending row's id was added to `m_kept`.
    bool m_pendingKept = false;
    std::vector<CDatabaseId> m_kept;
};

#endif
