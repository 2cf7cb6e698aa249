#ifndef KVX_DESIGN_CJBSSEALEDMODULESGROUPSCOLLECTION_H
#define KVX_DESIGN_CJBSSEALEDMODULESGROUPSCOLLECTION_H

#include "model/CJBSSealedModulesGroup.h"

#include <memory>
#include <utility>
#include <vector>

/// Module groups kept in the order of the comparator `Less` (one of the group orderings of
/// the model). The collection owns its groups; the groups never own their modules, so
/// clearing the collection leaves every module alive.
template <class Less> class CJBSSealedModulesGroupsCollection {
public:
    CJBSSealedModulesGroupsCollection() = default;
    ~CJBSSealedModulesGroupsCollection() { Clear(); }
    CJBSSealedModulesGroupsCollection(const CJBSSealedModulesGroupsCollection&) = delete;
    CJBSSealedModulesGroupsCollection& operator=(const CJBSSealedModulesGroupsCollection&) = delete;

    int GetCount() const { return static_cast<int>(m_groups.size()); }
    bool IsEmpty() const { return m_groups.empty(); }
    /// The group at `index`; null outside the collection.
    CJBSSealedModulesGroup* GetAt(int index) const
    {
        return index >= 0 && index < GetCount() ? m_groups[static_cast<std::size_t>(index)].get()
                                                : nullptr;
    }

    /// Empties every group (the modules stay alive), then deletes the groups.
    void Clear()
    {
        for (const auto& group : m_groups)
            group->RemoveAll(/*bDelete=*/false);
        m_groups.clear();
    }

    /// Whether the comparator puts `first` before `second`.
    bool IsLess(const CJBSSealedModulesGroup* first, const CJBSSealedModulesGroup* second) const
    {
        return m_less(first, second);
    }

    /// The first group equivalent to `probe` under the comparator (neither is less); null
    /// when none is.
    CJBSSealedModulesGroup* FindEquivalent(const CJBSSealedModulesGroup& probe) const
    {
        for (const auto& group : m_groups) {
            if (!m_less(&probe, group.get()) && !m_less(group.get(), &probe))
                return group.get();
        }
        return nullptr;
    }

    /// Appends a new group holding only `module`.
    void AppendGroup(CJBSSealedModule* module)
    {
        m_groups.push_back(std::make_unique<CJBSSealedModulesGroup>());
        m_groups.back()->Add(module);
    }

    /// Sorts the groups into descending order by selection: at each position the first of
    /// the greatest remaining groups comes forward, so of equivalent groups the earlier one
    /// stays in front at each step.
    void SortDescending()
    {
        const std::size_t count = m_groups.size();
        for (std::size_t i = 0; i + 1 < count; ++i) {
            std::size_t best = i;
            for (std::size_t j = i + 1; j < count; ++j) {
                if (m_less(m_groups[best].get(), m_groups[j].get()))
                    best = j;
            }
            std::swap(m_groups[i], m_groups[best]);
        }
    }

private:
    std::vector<std::unique_ptr<CJBSSealedModulesGroup>> m_groups;
    Less m_less;
};

#endif
