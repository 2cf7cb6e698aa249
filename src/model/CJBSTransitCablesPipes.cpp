/*
 * Answers look-ups on a cable list by walking it from the front and passing over null entries,
 * changing neither list nor cables.
 */
#include "model/CJBSTransitCablesPipes.h"

// An empty `journalId` is not refused: it matches the first cable that has no journal id.
CJBSProjectCablePipe* CJBSTransitCablesPipes::FindByJournalId(const QString& journalId) const
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        CJBSProjectCablePipe* cable = GetAt(i);
        if (cable && cable->GetJournalId() == journalId)
            return cable;
    }
    return nullptr;
}

QSet<QString> CJBSTransitCablesPipes::GetJournalIds() const
{
    // Equal ids collapse: cables with ids A, A and an empty one give two entries.
    QSet<QString> ids;
    ids.reserve(GetCount());
    for (int i = 0; i < GetCount(); ++i) {
        if (const CJBSProjectCablePipe* cable = GetAt(i))
            ids.insert(cable->GetJournalId());
    }
    return ids;
}

void CJBSTransitCablesPipes::GetFirstCableInfo(double& diameter, bool& isCable) const
{
    // A null first entry gives the same defaults as an empty list.
    const CJBSProjectCablePipe* first = GetAt(0);
    diameter = first ? first->GetDiameter() : 0.0;
    isCable = first ? first->IsCable() : true;
}

void CJBSTransitCablesPipes::GetJournalIds(QStringList& journalIds) const
{
    const int count = GetCount();
    for (int i = 0; i < count; ++i) {
        if (const CJBSProjectCablePipe* cable = GetAt(i))
            journalIds.append(cable->GetJournalId());
    }
}
