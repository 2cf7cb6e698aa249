#ifndef KVX_REPORTS_MEMO_P_H
#define KVX_REPORTS_MEMO_P_H

#include "db/CDatabaseId.h"

#include <cstdint>
#include <map>

/// The answers of one catalogue lookup by what it reads, each asked once: a specification asks
/// the same about the same frames, drafts and sleeves for every transit. The owner forgets
/// them when the catalogue changes.
template <typename Key, typename Value> class Memo {
public:
    /// The answer for `key`, from `lookup()` the first time.
    template <typename Lookup> const Value& Get(const Key& key, Lookup lookup)
    {
        const auto found = m_values.find(key);
        if (found != m_values.end())
            return found->second;
        return m_values.emplace(key, lookup()).first->second;
    }

private:
    std::map<Key, Value> m_values;
};

/// The answers of one lookup by record id.
template <typename Value> class IdMemo {
public:
    /// The answer for `id`, from `lookup(id)` the first time.
    template <typename Lookup> const Value& Get(const CDatabaseId& id, Lookup lookup)
    {
        return m_values.Get(id.GetValue(), [&] { return lookup(id); });
    }

private:
    Memo<std::int32_t, Value> m_values;
};

#endif
