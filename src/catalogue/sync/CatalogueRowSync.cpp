/*
 * Writes records into a table in a fixed cycle: `Open` once, then `Locate`, `Take` or `Add`, the
 * column setters and `Save` for each record. The starting calls meet in `readId`, which collects
 * row ids in `m_kept`, the list `DeleteRowsNotKept` finally spares. `m_found` and `m_pendingKept`
 * tell a failing `Save` what to undo.
 */
#include "catalogue/sync/CatalogueRowSync.h"

#include "db/CMFCDaoDatabase.h"
#include "db/SqlTemplate.h"

CatalogueRowSync::CatalogueRowSync(CMFCDaoDatabase& database)
    : m_database(database)
    , m_rows(&database)
{
}

bool CatalogueRowSync::Open(const QString& table, const QString& condition)
{
    QString sql = QStringLiteral("select * from ") + table;
    if (!condition.isEmpty())
        sql += QStringLiteral(" where ") + condition;
    return m_database.GetBuildNumber(m_build) && m_rows.Open(CMFCDaoRecordset::dbOpenDynaset, sql);
}

bool CatalogueRowSync::Locate(const QString& filter, const QString& idColumn, CDatabaseId* id)
{
    return Take(m_rows.FindFirst(filter), idColumn, id);
}

bool CatalogueRowSync::Take(bool found, const QString& idColumn, CDatabaseId* id)
{
    m_found = found;
    if (!m_found)
        return Add(idColumn, id);
    return m_rows.Edit() && readId(idColumn, id);
}

bool CatalogueRowSync::Add(const QString& idColumn, CDatabaseId* id)
{
    m_found = false;
    return m_rows.AddNew() && readId(idColumn, id);
}

bool CatalogueRowSync::readId(const QString& idColumn, CDatabaseId* id)
{
    // Cleared first, so that a row started without an id column cannot make a failing `Save` drop
    // an earlier row's id.
    m_pendingKept = false;
    if (idColumn.isEmpty())
        return true;
    CDatabaseId row;
    if (!m_rows.GetId(idColumn, row))
        return false;
    if (id)
        *id = row;
    m_kept.push_back(row);
    m_pendingKept = true;
    return true;
}

bool CatalogueRowSync::Save(CDatabaseId* id)
{
    if (m_rows.Update())
        return true;
    if (id)
        id->SetNull();
    // Only a new row's id is withdrawn; a found row still exists after a refused update and must
    // stay protected from deletion. With 4 and 7 found and 9 new, refusing 9 leaves 4 and 7.
    if (m_pendingKept && !m_found)
        m_kept.pop_back();
    m_pendingKept = false;
    return false;
}

bool CatalogueRowSync::DeleteRowsNotKept(const QString& table, const QString& idColumn)
{
    if (m_kept.empty())
        return true;
    QString sql;
    FormatSql(sql, QStringLiteral("delete from ") + table + QStringLiteral(" where ") + idColumn
            + QStringLiteral(" not in ({*})"),
        m_kept);
    return m_database.Execute(sql);
}

bool CatalogueRowSync::SetOptionalLong(const QString& name, long value)
{
    return value <= 0 || m_rows.SetLong(name, value);
}

bool CatalogueRowSync::SetOptionalId(const QString& name, const CDatabaseId& id)
{
    return !id.IsValid() || m_rows.SetId(name, id);
}

bool CatalogueRowSync::SetText(const QString& name, const char* utf8)
{
    // An empty but non-null text is still written.
    return !utf8 || m_rows.SetString(name, QString::fromUtf8(utf8));
}
