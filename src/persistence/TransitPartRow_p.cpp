/*
 * Reads, writes and deletes the row of a part whose id a column of Transit holds, under the same
 * column name as the part table's key. For a save, open gives the recordset, find puts a stored
 * part's row to the test, and store then edits that row or adds a new one. Reading goes through a
 * snapshot of the table, or through rows shared by the transits of a project load.
 */
#include "persistence/TransitPartRow_p.h"

#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"
#include "db/DbException.h"
#include "db/SqlTemplate.h"
#include "model/CPersistentObject.h"
#include "persistence/ObjectRowWrite.h"
#include "persistence/ProjectLoadRows.h"
#include "persistence/TransitRowsInStep.h"

#include <utility>

TransitPartRow::TransitPartRow(CMFCDaoDatabase& database, QString table, QString keyColumn)
    : m_database(database)
    , m_table(std::move(table))
    , m_keyColumn(std::move(keyColumn))
{
}

// A DbException thrown while opening is not caught here, unlike in read, so it reaches the caller.
bool TransitPartRow::open(CMFCDaoRecordset& rows, const CPersistentObject& part) const
{
    QString sql;
    FormatSql(sql, QStringLiteral("SELECT * FROM ") + m_table + QStringLiteral(" WHERE ") + m_keyColumn +
                       QStringLiteral(" = {*}"),
              part.HasId() ? part.GetId() : CDatabaseId());
    return rows.Open(CMFCDaoRecordset::dbOpenDynaset, sql);
}

bool TransitPartRow::read(const CPersistentObject& part, const ReadRow& readRow) const
{
    try {
        CMFCDaoRecordset rows(&m_database);
        if (!part.HasId() || !rows.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("SELECT * FROM ") + m_table)
            || rows.IsEOF())
            return false;
        QString filter;
        FormatSql(filter, m_keyColumn + QStringLiteral(" = {*}"), part.GetId());
        // readRow runs only once FindFirst has made the part's row the current one.
        return rows.FindFirst(filter) && readRow(rows);
    } catch (const DbException&) {
        return false;
    }
}

bool TransitPartRow::read(ProjectLoadRows& load, const CDatabaseId& projectId, const CDatabaseId& transitId,
                          const CPersistentObject& part, const ReadRow& readRow) const
{
    if (!part.HasId())
        return false;
    const auto select = [&] {
        // Transit.TransitId is selected besides the part's columns because TransitRowsInStep
        // matches rows to transits by it.
        return load.selectOfProject(m_table + QStringLiteral(".*, Transit.TransitId"), m_table,
            QStringLiteral("Transit.%2 = %1.%2").arg(m_table, m_keyColumn), projectId);
    };
    try {
        TransitRowsInStep* rows = load.rows(projectId, m_table, select);
        return rows && rows->first(transitId) && readRow(rows->rows());
    } catch (const DbException&) {
        return false;
    }
}

bool TransitPartRow::find(const CMFCDaoRecordset& rows, const CPersistentObject& part) const
{
    CDatabaseId key;
    // The recordset must be open and on a row before its key can be read, so the order of these
    // tests matters.
    return part.HasId() && rows.IsOpen() && !rows.IsEOF() && rows.GetId(m_keyColumn, key) && key == part.GetId();
}

bool TransitPartRow::store(CMFCDaoRecordset& rows, CPersistentObject& part, const CDatabaseId& transitId,
                           SaveTransaction& transaction, const std::function<bool()>& writeColumns) const
{
    // Edit works on the current row, so the caller must have had true from find on these rows.
    if (part.HasId())
        return rows.Edit() && writeColumns() && rows.Update();
    // StartObjectRow comes first because it gives the part the id that the update of Transit below
    // needs.
    if (!StartObjectRow(rows, part, m_keyColumn, transaction) || !writeColumns())
        return false;
    // The new row is still pending here: Update may store it only once the transit's column holds
    // its id, or the relation refuses it.
    return m_database.ExecuteWith(QStringLiteral("UPDATE Transit SET ") + m_keyColumn
                                      + QStringLiteral(" = {*} WHERE TransitId = {*}"),
                                  {part.GetId(), transitId})
           && rows.Update();
}

bool TransitPartRow::deleteRow(const CDatabaseId& id) const
{
    QString sql;
    FormatSql(sql, QStringLiteral("DELETE * FROM ") + m_table + QStringLiteral(" WHERE ") + m_keyColumn +
                       QStringLiteral(" = {*}"),
              id);
    return m_database.Execute(sql);
}

// The part's own row is left in place; deleteRow removes that.
bool TransitPartRow::clearTransitPointer(const CDatabaseId& transitId) const
{
    QString sql;
    FormatSql(sql, QStringLiteral("UPDATE Transit SET ") + m_keyColumn + QStringLiteral(" = NULL WHERE TransitId = {*}"),
              transitId);
    return m_database.Execute(sql);
}
