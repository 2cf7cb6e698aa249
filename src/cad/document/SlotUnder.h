#ifndef KVX_CAD_DOCUMENT_SLOTUNDER_H
#define KVX_CAD_DOCUMENT_SLOTUNDER_H

#include <map>
#include <type_traits>

/// The value of `map` under `key`, default-made when there is none. A key beyond every stored
/// one, as new ids mostly are, goes to the end without a search from the root.
template <class Key, class Value>
Value& slotUnder(std::map<Key, Value>& map, const std::type_identity_t<Key>& key)
{
    if (map.empty() || map.rbegin()->first < key)
        return map.emplace_hint(map.end(), key, Value())->second;
    return map[key];
}

#endif
