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

/// Puts every cable of `cables` with a non-empty journal id into `index` under it; the first
/// cable in id order keeps a shared journal id.
template <class Index>
void indexJournalIds(const CJBSProjectCablesPipes& cables, Index& index)
{
    for (auto it = cables.Begin(); it != cables.End(); ++it) {
        const QString journalId = it->second->GetJournalId();
        if (!journalId.isEmpty())
            index.try_emplace(journalId, it->second);
    }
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
    indexJournalIds(*this, m_journalIdIndex);
    return m_journalIdIndex;
}

CJBSProjectCablesPipes::JournalIdHash CJBSProjectCablesPipes::HashJournalIds() const
{
    JournalIdHash hash;
    hash.reserve(GetCount());
    indexJournalIds(*this, hash);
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
