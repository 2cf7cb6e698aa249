#ifndef KVX_PERSISTENCE_OBJECTROWWRITE_H
#define KVX_PERSISTENCE_OBJECTROWWRITE_H

#include <QString>
#include <QStringView>

#include <functional>

class CMFCDaoDatabase;
class CMFCDaoRecordset;
class CPersistentObject;
class SaveTransaction;

/// The write pattern every mapper follows for the row of one model object.
///
/// An object with a record id updates its row: the row is found in `rows` with the filter
/// "<keyColumn> = <id>" and edited. When it cannot be found the row has disappeared: the
/// object forgets its id and the write fails, so that the next save inserts it anew.
/// An object without record id gets a new row: AddNew, then the counter `keyColumn` is read
/// at once and becomes the object's id (noted in the save transaction, which takes it back
/// when the transaction is rolled back).
///
/// Reference columns are written with CMFCDaoRecordset::SetId(column, referenced->GetId())
/// (false for a referenced object without row, which fails the write) or SetNull when there
/// is no referenced object.
///
/// Use WriteObjectRow for a row written in a transaction of its own:
///
///     return WriteObjectRow(*m_database, rows, *m_cable, "CableId",
///                           [&] { return rows.SetString("JournalId", ...) && ...; });
///
/// and StartObjectRow inside a larger save that owns the transaction (a transit with its
/// dependent rows):
///
///     SaveTransaction transaction(*m_database);
///     if (!transaction.begin() || !StartObjectRow(rows, *m_transit, "TransitId", transaction)
///         || !writeColumns(rows) || !rows.Update() || !saveDependentRows())
///         return false;
///     return transaction.commit();

/// Starts the object's row in `rows` (open on the object's table): Edit of the found row, or
/// AddNew and the new id. False when the row of an object with id is gone (the id is reset)
/// or the engine refuses; then nothing is pending. Engine exceptions pass to the caller.
bool StartObjectRow(CMFCDaoRecordset& rows, CPersistentObject& object, const QString& keyColumn,
                    SaveTransaction& transaction);

/// The whole pattern in a transaction of its own: StartObjectRow, `writeColumns` (the
/// setters in the mapper's order, false at the first that fails), Update, commit. Any
/// failure, an engine exception included, rolls back and takes back an id handed out in
/// this write; the result is then false.
bool WriteObjectRow(CMFCDaoDatabase& database, CMFCDaoRecordset& rows, CPersistentObject& object,
                    const QString& keyColumn, const std::function<bool()>& writeColumns);

/// Sets text column `column` of `rows` (open on `table`) to as much of `text` as the column
/// keeps, the schema's size of it: the fields that feed the column take no more, so only a
/// text that came another way is cut.
bool SetStoredText(CMFCDaoRecordset& rows, QStringView table, const QString& column, const QString& text);

#endif
