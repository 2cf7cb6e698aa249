#include "model/CJBSProjectCablesPipes.h"

#include <algorithm>

namespace {

template <class Predicate>
CJBSProjectCablePipe* findFirst(const CJBSProjectCablesPipes& cables, Predicate matches)
{
    const auto found = std::find_if(
        cables.Begin(), cables.End(), [&](const auto& entry) { return matches(*entry.second); });
    return found == cables.End() ? nullptr : found->second;
}

} // namespace

CJBSProjectCablePipe* CJBSProjectCablesPipes::FindByJournalId(const QString& journalId) const
{
    return findFirst(*this,
        [&](const CJBSProjectCablePipe& cable) { return cable.GetJournalId() == journalId; });
}

CJBSProjectCablePipe* CJBSProjectCablesPipes::FindByIdLinear(const CDatabaseId& id) const
{
    return findFirst(
        *this, [&](const CJBSProjectCablePipe& cable) { return cable.GetId().IsEqual(id); });
}

const CJBSProjectCablesPipes::JournalIdIndex& CJBSProjectCablesPipes::RebuildJournalIdIndex()
{
    m_journalIdIndex.clear();
    for (auto it = Begin(); it != End(); ++it) {
        const QString journalId = it->second->GetJournalId();
        if (!journalId.isEmpty())
            m_journalIdIndex.emplace(journalId, it->second);
    }
    return m_journalIdIndex;
}

CJBSProjectCablesPipes::JournalIdHash CJBSProjectCablesPipes::HashJournalIds() const
{
    JournalIdHash hash;
    hash.reserve(GetCount());
    for (auto it = Begin(); it != End(); ++it) {
        const QString journalId = it->second->GetJournalId();
        if (!journalId.isEmpty())
            hash.try_emplace(journalId, it->second);
    }
    return hash;
}

CJBSProjectCablesPipes::Iterator CJBSProjectCablesPipes::Erase(Iterator position, bool bDelete)
{
    // The index holds plain pointers: never leave one to a cable that has left the map.
    m_journalIdIndex.clear();
    return CJBSPersistentObjectIdsMap::Erase(position, bDelete);
}

void CJBSProjectCablesPipes::RemoveAll(bool bDelete)
{
    m_journalIdIndex.clear();
    CJBSPersistentObjectIdsMap::RemoveAll(bDelete);
}
