/*
 * Writes the row of one model object and keeps the object's record id in line with it.
 * WriteObjectRow opens a transaction, lets StartObjectRow edit or add the row, then has the
 * caller's columns set before Update and commit.
 */
#include "persistence/ObjectRowWrite.h"

#include "db/CMFCDaoRecordset.h"
#include "db/DbException.h"
#include "db/schema/ExpectedSchema.h"
#include "model/CPersistentObject.h"
#include "persistence/SaveTransaction.h"

bool StartObjectRow(CMFCDaoRecordset& rows, CPersistentObject& object, const QString& keyColumn,
                    SaveTransaction& transaction)
{
    if (object.HasId()) {
        if (rows.IsOpen() && !rows.IsEOF() && rows.FindFirstWithId(keyColumn, object.GetId()))
            return rows.Edit();
        rows.NoteRowGone(keyColumn);
        object.ResetId();
        return false;
    }
    if (!rows.AddNew())
        return false;
    CDatabaseId id;
    if (!rows.GetId(keyColumn, id))
        return false;
    object.SetId(id);
    transaction.noteNewId(object);
    return true;
}

bool WriteObjectRow(CMFCDaoDatabase& database, CMFCDaoRecordset& rows, CPersistentObject& object,
                    const QString& keyColumn, const std::function<bool()>& writeColumns)
{
    SaveTransaction transaction(database);
    if (!transaction.begin())
        return false;
    try {
        // The order matters: a refused step skips the rest, and leaving without commit lets the
        // transaction undo the row and a new id.
        if (!StartObjectRow(rows, object, keyColumn, transaction) || !writeColumns() || !rows.Update())
            return false;
    } catch (const DbException&) {
        return false;
    }
    return transaction.commit();
}

bool SetStoredText(CMFCDaoRecordset& rows, QStringView table, const QString& column, const QString& text)
{
    // A text within the limit goes in whole, as left returns everything when asked for more.
    return rows.SetString(column, text.left(ExpectedSchema::textLimit(table, column)));
}
