#include "catalogue/sync/DraftMaterialRows.h"

#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoRecordset.h"

#include <algorithm>

DraftMaterialRows::DraftMaterialRows(CMFCDaoDatabase& database)
    : m_sync(database)
{
}

bool DraftMaterialRows::Open(const std::vector<CDatabaseId>& draftIds)
{
    m_byDraft.clear();
    m_rowCount = 0;
    m_current.reset();
    // One draft's rows by its id; the rows of several by the range of their ids, a plain
    // condition that keeps each batch the dynaset reads cheap (the rows of other drafts in
    // it are never looked for).
    const auto [lowest, highest] = std::minmax_element(draftIds.begin(), draftIds.end(),
        [](const CDatabaseId& a, const CDatabaseId& b) { return a.GetValue() < b.GetValue(); });
    const QString condition = lowest->GetValue() == highest->GetValue()
        ? sqlText(QStringLiteral("DraftInfoId = {*}"), *lowest)
        : sqlText(QStringLiteral("DraftInfoId >= {*} and DraftInfoId <= {*}"), *lowest, *highest);
    return m_sync.Open(QStringLiteral("DraftMaterials"), condition) && readRows();
}

bool DraftMaterialRows::readRows()
{
    CMFCDaoRecordset& rows = m_sync.rows();
    if (rows.IsBOF() && rows.IsEOF())
        return true;
    for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext()) {
        long draftId = 0;
        long materialId = 0;
        // A row of no draft id belongs to no draft looked for, yet has its place.
        if (rows.GetLong(QStringLiteral("DraftInfoId"), draftId)) {
            m_byDraft[draftId].emplace_back(
                rows.GetLong(QStringLiteral("MaterialId"), materialId) ? std::optional<long>(materialId)
                                                                        : std::nullopt,
                m_rowCount);
        }
        ++m_rowCount;
    }
    return true;
}

bool DraftMaterialRows::Take(const CDatabaseId& draftId, long materialId)
{
    const auto draft = m_byDraft.find(draftId.GetValue());
    if (draft != m_byDraft.end()) {
        for (const auto& [material, place] : draft->second) {
            if (material == materialId) {
                moveTo(place);
                return m_sync.Take(true);
            }
        }
    }
    return m_sync.Take(false);
}

bool DraftMaterialRows::Save(const CDatabaseId& draftId, long materialId)
{
    const bool added = !m_sync.Found();
    if (!m_sync.Save())
        return false;
    if (added) {
        m_byDraft[draftId.GetValue()].emplace_back(materialId, m_rowCount++);
        m_current.reset();
    }
    return true;
}

void DraftMaterialRows::moveTo(std::size_t place)
{
    CMFCDaoRecordset& rows = m_sync.rows();
    if (!m_current || *m_current > place) {
        rows.MoveFirst();
        m_current = 0;
    }
    for (; *m_current < place; ++*m_current)
        rows.MoveNext();
}
