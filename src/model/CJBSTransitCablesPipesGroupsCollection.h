#ifndef KVX_MODEL_CJBSTRANSITCABLESPIPESGROUPSCOLLECTION_H
#define KVX_MODEL_CJBSTRANSITCABLESPIPESGROUPSCOLLECTION_H

#include "model/CJBSTransitCablesPipes.h"

#include <algorithm>
#include <memory>
#include <vector>

/// Groups of a transit's cables and pipes that the comparator `Less` (on cable lists) finds
/// equivalent. The collection owns its groups; the groups never own their cables.
template <class Less> class CJBSTransitCablesPipesGroupsCollection {
public:
    CJBSTransitCablesPipesGroupsCollection() = default;
    CJBSTransitCablesPipesGroupsCollection(const CJBSTransitCablesPipesGroupsCollection&) = delete;
    CJBSTransitCablesPipesGroupsCollection& operator=(
        const CJBSTransitCablesPipesGroupsCollection&) = delete;

    int GetCount() const { return static_cast<int>(m_groups.size()); }
    /// The group at `index`; null outside the collection.
    CJBSTransitCablesPipes* GetAt(int index) const
    {
        return index >= 0 && index < GetCount() ? m_groups[static_cast<std::size_t>(index)].get()
                                                : nullptr;
    }

    /// Deletes the groups; the cables stay alive.
    void Clear() { m_groups.clear(); }

    /// Puts `cable` into the first group equivalent to a group of the cable alone, or into a
    /// new group at the end. Nothing for a null cable.
    void Add(CJBSProjectCablePipe* cable)
    {
        if (!cable)
            return;
        CJBSTransitCablesPipes probe;
        probe.Add(cable);
        for (const auto& group : m_groups) {
            if (!m_less(&probe, group.get()) && !m_less(group.get(), &probe)) {
                group->Add(cable);
                return;
            }
        }
        m_groups.push_back(std::make_unique<CJBSTransitCablesPipes>());
        m_groups.back()->Add(cable);
    }

    /// Sorts the groups into descending order. No two groups are equivalent, so the order
    /// is the only one.
    void SortDescending()
    {
        std::sort(m_groups.begin(), m_groups.end(),
            [this](const auto& first, const auto& second) { return m_less(second.get(), first.get()); });
    }

private:
    std::vector<std::unique_ptr<CJBSTransitCablesPipes>> m_groups;
    Less m_less;
};

#endif
