#ifndef KVX_REPORTS_IDMEMO_P_H
#define KVX_REPORTS_IDMEMO_P_H

#include "db/CDatabaseId.h"

#include <cstdint>
#include <map>

/// The answers of one catalogue lookup by record id, each asked once: a specification asks
/// the same about the same frames, drafts and sleeves for every transit, and the catalogue
/// does not change while it is made.
template <typename Value> class IdMemo {
public:
    /// The answer for `id`, from `lookup` the first time.
    template <typename Lookup> const Value& Get(const CDatabaseId& id, Lookup lookup)
    {
        const auto found = m_values.find(id.GetValue());
        if (found != m_values.end())
            return found->second;
        return m_values.emplace(id.GetValue(), lookup(id)).first->second;
    }
    /// Forgets every answer.
    void Clear() { m_values.clear(); }

private:
    std::map<std::int32_t, Value> m_values;
};

#endif
