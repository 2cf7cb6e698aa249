#ifndef KVX_MODEL_CJBSPERSISTENTOBJECTIDSMAP_H
#define KVX_MODEL_CJBSPERSISTENTOBJECTIDSMAP_H

#include "db/CDatabaseId.h"

#include <map>
#include <vector>

/// Objects filed under their record ids: null ids first, then valid ids ascending. Adding
/// never replaces an entry, so any number of objects without an id can be held; `Rekey`
/// files them under the ids they received when their rows were written. The map never
/// deletes objects unless asked to.
template <class T> class CJBSPersistentObjectIdsMap {
public:
    using Map = std::multimap<CDatabaseId, T*, DatabaseIdLess>;
    using Iterator = typename Map::iterator;
    using ConstIterator = typename Map::const_iterator;

    CJBSPersistentObjectIdsMap() = default;
    virtual ~CJBSPersistentObjectIdsMap() = default;

    /// Files `object` under its current id; a null pointer is ignored.
    virtual void Add(T* object)
    {
        // Placed after the entries of an equal id; hinted at the end, an object that files
        // last (as every new object of a project built without ids) costs one comparison.
        if (object)
            m_map.emplace_hint(m_map.end(), object->GetId(), object);
    }

    /// Files every object held under the null id again under its current id.
    virtual void Rekey()
    {
        const auto unkeyed = m_map.equal_range(CDatabaseId());
        std::vector<T*> objects;
        for (auto it = unkeyed.first; it != unkeyed.second; ++it)
            objects.push_back(it->second);
        m_map.erase(unkeyed.first, unkeyed.second);
        for (T* object : objects)
            m_map.emplace(object->GetId(), object);
    }

    virtual Iterator Begin() { return m_map.begin(); }
    /// Files every object again under its current id, whatever it was filed under: after ids
    /// were taken away or given back.
    void Refile()
    {
        std::vector<T*> objects;
        objects.reserve(m_map.size());
        for (auto& entry : m_map)
            objects.push_back(entry.second);
        RemoveAll(/*bDelete=*/false);
        for (T* object : objects)
            Add(object);
    }

    virtual Iterator End() { return m_map.end(); }
    virtual ConstIterator Begin() const { return m_map.begin(); }
    virtual ConstIterator End() const { return m_map.end(); }

    virtual int GetCount() const { return static_cast<int>(m_map.size()); }

    /// The first entry filed under an id not less than `id`, or End().
    ConstIterator LowerBound(const CDatabaseId& id) const { return m_map.lower_bound(id); }

    /// The first object filed under an id equal to `id` (null ids are equal to each other),
    /// or null.
    virtual T* FindById(const CDatabaseId& id) const
    {
        const auto found = m_map.lower_bound(id);
        return found != m_map.end() && found->first.IsEqual(id) ? found->second : nullptr;
    }

    /// Removes the entry at `position`, deleting its object when `bDelete`; returns the
    /// position of the next entry.
    virtual Iterator Erase(Iterator position, bool bDelete)
    {
        if (bDelete)
            delete position->second;
        return m_map.erase(position);
    }

    /// Empties the map, deleting every object first when `bDelete`.
    virtual void RemoveAll(bool bDelete)
    {
        if (bDelete) {
            for (auto& entry : m_map)
                delete entry.second;
        }
        m_map.clear();
    }

private:
    Map m_map;
};

#endif
