/*
 * Answers finds from memory while a loop fills an empty table: `Locate` adds a row for an unknown
 * key or returns to the one added before, and `Saved` must follow each save so that later finds
 * know the row.
 */
#include "catalogue/sync/WrittenPairKeys.h"

#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoRecordset.h"

namespace {

std::pair<std::int32_t, std::int32_t> values(const WrittenPairKeys::Key& key)
{
    return { key.first.GetValue(), key.second.GetValue() };
}

} // namespace

// Decided once, at construction: a recordset already at its end has no rows, provided nothing has
// moved it since it was opened.
WrittenPairKeys::WrittenPairKeys(const CatalogueRowSync& rows)
    : m_keeping(rows.rows().IsOpen() && rows.rows().IsEOF())
{
}

bool WrittenPairKeys::Locate(
    CatalogueRowSync& rows, const QString& filter, const Key& key, const QString& idColumn, CDatabaseId* id)
{
    if (!m_keeping)
        return rows.Locate(filter, idColumn, id);
    const auto added = m_added.find(values(key));
    if (added == m_added.end())
        return rows.Add(idColumn, id);
    return rows.Take(rows.rows().FindFirst(sqlText(idColumn + QStringLiteral(" = {*}"), added->second)), idColumn, id);
}

void WrittenPairKeys::Saved(const CatalogueRowSync& rows, const Key& key, const CDatabaseId& id)
{
    // A found row needs no note, and `emplace` leaves the first id under a key in place.
    if (m_keeping && !rows.Found() && id.IsValid())
        m_added.emplace(values(key), id);
}
