#ifndef KVX_MODEL_CJBSCONTAINER_H
#define KVX_MODEL_CJBSCONTAINER_H

#include <algorithm>
#include <vector>

/// The model's ordered collection of object pointers. Whether it owns its elements is decided
/// per call: only `RemoveRange` and `RemoveAll` with `bDelete` set delete elements, and the
/// destructor never does. Those two are not virtual, so that a list of a type that is only
/// declared (a cable's route of transits) never compiles the deleting code.
template <class T> class CJBSContainer {
public:
    CJBSContainer() = default;
    virtual ~CJBSContainer() = default;

    virtual int GetCount() const { return static_cast<int>(m_items.size()); }

    /// The pointer at `index`; null when the index is negative or not below the count.
    virtual T* GetAt(int index) const
    {
        return index >= 0 && index < GetCount() ? m_items[static_cast<std::size_t>(index)]
                                                : nullptr;
    }

    /// Removes the pointers at `first` .. `last` - 1, deleting their elements when `bDelete`.
    /// A range reaching outside the sequence is cut down to the part inside it.
    void RemoveRange(int first, int last, bool bDelete)
    {
        first = std::max(first, 0);
        last = std::min(last, GetCount());
        if (first >= last)
            return;
        const auto begin = m_items.begin() + first;
        const auto end = m_items.begin() + last;
        if (bDelete)
            std::for_each(begin, end, [](T* item) { delete item; });
        m_items.erase(begin, end);
    }

    /// Empties the sequence, deleting every element first when `bDelete`.
    void RemoveAll(bool bDelete)
    {
        if (bDelete) {
            for (T* item : m_items)
                delete item;
        }
        m_items.clear();
    }

    /// Appends `item`; a null pointer is stored like any other.
    virtual void Add(T* item) { m_items.push_back(item); }

    /// Appends every pointer of `other` (which may be this container); nothing when null.
    virtual void AddAll(const CJBSContainer<T>* other)
    {
        if (!other)
            return;
        const int count = other->GetCount();
        for (int i = 0; i < count; ++i)
            Add(other->GetAt(i));
    }

    /// Drops the last pointer without deleting its element; nothing when empty.
    virtual void RemoveLast()
    {
        if (!m_items.empty())
            m_items.pop_back();
    }

    /// The first index holding `item`, or -1.
    virtual int IndexOf(const T* item) const
    {
        const auto found = std::find(m_items.begin(), m_items.end(), item);
        return found == m_items.end() ? -1 : static_cast<int>(found - m_items.begin());
    }

protected:
    /// The pointer sequence, for derived containers that reorder it.
    std::vector<T*>& items() { return m_items; }

private:
    std::vector<T*> m_items;
};

#endif
