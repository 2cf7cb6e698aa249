#ifndef KVX_DESIGN_CJBSSEALEDMODULESGROUPSCOLLECTION_H
#define KVX_DESIGN_CJBSSEALEDMODULESGROUPSCOLLECTION_H

#include "model/CJBSSealedModulesGroup.h"

#include <memory>
#include <utility>
#include <vector>

/// Module groups kept in the order of the comparator `Less` (one of the group orderings of
/// the model). The collection owns its groups; the groups never own their modules, so
/// clearing the collection leaves every module alive. Each group's key is taken once, when
/// the group is made of its first module: the collection is filled and sorted while its
/// modules stay as they are, and filled anew after they change.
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
        return index >= 0 && index < GetCount()
            ? m_groups[static_cast<std::size_t>(index)].group.get()
            : nullptr;
    }

    /// The key of the group at `index`, taken when the group was made.
    const CJBSSealedModulesGroupKey& GetKeyAt(int index) const
    {
        return m_groups[static_cast<std::size_t>(index)].key;
    }

    /// Empties every group (the modules stay alive), then deletes the groups.
    void Clear()
    {
        for (const Entry& entry : m_groups)
            entry.group->RemoveAll(/*bDelete=*/false);
        m_groups.clear();
    }

    /// Puts `module` into the first group whose key is equivalent to the module's (neither
    /// is less), or into a new group at the end.
    void Add(CJBSSealedModule* module)
    {
        CJBSSealedModulesGroupKey key = CJBSSealedModulesGroupKey::of(module);
        for (const Entry& entry : m_groups) {
            if (!m_less(key, entry.key) && !m_less(entry.key, key)) {
                entry.group->Add(module);
                return;
            }
        }
        m_groups.push_back({ std::make_unique<CJBSSealedModulesGroup>(), std::move(key) });
        m_groups.back().group->Add(module);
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
                if (m_less(m_groups[best].key, m_groups[j].key))
                    best = j;
            }
            std::swap(m_groups[i], m_groups[best]);
        }
    }

private:
    struct Entry {
        std::unique_ptr<CJBSSealedModulesGroup> group;
        CJBSSealedModulesGroupKey key;
    };

    std::vector<Entry> m_groups;
    Less m_less;
};

#endif
