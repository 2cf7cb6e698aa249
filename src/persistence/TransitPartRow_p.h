#ifndef KVX_PERSISTENCE_TRANSITPARTROW_P_H
#define KVX_PERSISTENCE_TRANSITPARTROW_P_H

#include "db/CDatabaseId.h"

#include <QString>

#include <functional>

class CMFCDaoDatabase;
class CMFCDaoRecordset;
class CPersistentObject;
class ProjectLoadRows;
class SaveTransaction;

/// The row of a part that a transit points to by a column of its own: the sleeve through
/// Transit.SealedSleeveId, the installation through Transit.SealedInstallationId. The part's
/// table is keyed by a column of the same name, and the relation makes the transit's column
/// the referenced side, so a new part row can be stored only after the transit's column holds
/// its id.
class TransitPartRow {
public:
    TransitPartRow(CMFCDaoDatabase& database, QString table, QString keyColumn);

    /// Opens `rows` as a dynaset over the row of `part`'s record id (none for a part without
    /// one): new rows can be added to it, and a transit's part is read without reading the
    /// table.
    bool open(CMFCDaoRecordset& rows, const CPersistentObject& part) const;
    /// How a part is read from its row, the current row of the recordset given.
    using ReadRow = std::function<bool(const CMFCDaoRecordset&)>;
    /// Reads `part` with `readRow` from the row of its record id, found in a snapshot of the
    /// whole table (read once and kept while the table does not change). False when it has
    /// no id, there is no such row, `readRow` fails or the engine fails.
    bool read(const CPersistentObject& part, const ReadRow& readRow) const;
    /// The same for the part of transit `transitId`, one of the transits of project
    /// `projectId` loaded one after the other: its row is taken from the rows of the parts
    /// of the project's transits that they share in `load`.
    bool read(ProjectLoadRows& load, const CDatabaseId& projectId, const CDatabaseId& transitId,
              const CPersistentObject& part, const ReadRow& readRow) const;
    /// Whether `rows`, opened for `part`, stand on the row of `part`'s record id; false when
    /// it has none or the row is gone.
    bool find(const CMFCDaoRecordset& rows, const CPersistentObject& part) const;
    /// Writes `part` into `rows`: with a record id (its row found by `find`) the row is edited;
    /// without one a row is added, its counter becomes the part's id (noted in `transaction`)
    /// and transit `transitId` is pointed to it before the row is stored. `writeColumns`
    /// writes the part's columns. False at the first step that fails.
    bool store(CMFCDaoRecordset& rows, CPersistentObject& part, const CDatabaseId& transitId,
               SaveTransaction& transaction, const std::function<bool()>& writeColumns) const;
    /// Deletes the row of record id `id`.
    bool deleteRow(const CDatabaseId& id) const;
    /// Sets transit `transitId`'s pointer to Null.
    bool clearTransitPointer(const CDatabaseId& transitId) const;

private:
    CMFCDaoDatabase& m_database;
    QString m_table;
    QString m_keyColumn;
};

#endif
