/*
 * Backs one project cable or pipe. A mark, when set, overrides the cable's own diameter, and
 * copying goes through that same rule. The route is walked in order, either to hand its transits
 * to another list or to describe them in an import record.
 */
#include "model/CJBSProjectCablePipe.h"

#include "model/CJBSMark.h"
#include "model/CJBSTransits.h"
#include "model/ImportTransitRecord.h"

double CJBSProjectCablePipe::GetDiameter() const
{
    return m_mark ? m_mark->GetDiameter() : m_diameter;
}

void CJBSProjectCablePipe::CopyFrom(const CJBSProjectCablePipe* other)
{
    if (!other)
        return;
    SetId(other->GetId());
    // Stores the effective diameter, so the copy of a cable whose mark gives 12 holds 12 itself
    // and still reports it if its mark is later cleared.
    m_diameter = other->GetDiameter();
    m_journalId = other->m_journalId;
    m_isCable = other->m_isCable;
    m_isPlastic = other->m_isPlastic;
    m_cablesType = other->m_cablesType;
    m_category = other->m_category;
    m_mark = other->m_mark;
}

void CJBSProjectCablePipe::CopyRouteInto(CJBSTransits& list) const
{
    for (int i = 0; i < m_route.GetCount(); ++i) {
        if (CJBSTransit* transit = m_route.GetAt(i))
            list.AddWithOwner(transit, /*copyDefaults=*/true);
    }
}

void CJBSProjectCablePipe::FillRoute(CExcelCable& record) const
{
    const int count = m_route.GetCount();
    for (int i = 0; i < count; ++i) {
        const CJBSTransit* transit = m_route.GetAt(i);
        ImportTransitRecord entry;
        // A null transit still yields an entry, with the record's defaults, so the last-entry flag
        // below is always set on some entry.
        if (transit) {
            entry.name = transit->GetName();
            entry.isAdded = transit->GetImportConfig().IsCreatedByImport();
            entry.isChanged = transit->GetImportConfig().IsChangedByImport();
        }
        entry.isLast = i == count - 1;
        record.route.push_back(entry);
    }
}
