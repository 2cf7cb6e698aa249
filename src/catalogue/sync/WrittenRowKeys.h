#ifndef KVX_CATALOGUE_SYNC_WRITTENROWKEYS_H
#define KVX_CATALOGUE_SYNC_WRITTENROWKEYS_H

#include "catalogue/sync/CatalogueRowSync.h"
#include "db/CDatabaseId.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <utility>

/// Moves `rows` to the row `written` that it added and edits it, as `CatalogueRowSync::Locate`
/// edits a row it finds; false when the row cannot be found or edited.
bool TakeWrittenRow(CatalogueRowSync& rows, const CDatabaseId& written, const QString& idColumn, CDatabaseId* id);

/// The rows a loop adds to a table that had no rows when the loop opened it, by the natural
/// key a find looks them up by (`Less` orders keys as the engine's find compares them): a
/// find by such a key can meet only these rows there, so it is answered without asking the
/// engine. A table that had rows keeps the engine's find.
template <typename Key, typename Less = std::less<Key>>
class WrittenRowKeys {
public:
    /// `rows` is open over its whole table.
    explicit WrittenRowKeys(const CatalogueRowSync& rows)
        : m_keeping(rows.rows().IsOpen() && rows.rows().IsEOF())
    {
    }

    /// `rows.Locate(filter(), idColumn, id)`, where the filter finds the rows whose key is
    /// `key`; it is made only when the engine is asked.
    template <typename MakeFilter>
    bool Locate(CatalogueRowSync& rows, const Key& key, MakeFilter&& filter, const QString& idColumn, CDatabaseId* id)
    {
        if (!m_keeping)
            return rows.Locate(std::forward<MakeFilter>(filter)(), idColumn, id);
        const auto added = m_added.find(key);
        return added == m_added.end() ? rows.Add(idColumn, id) : TakeWrittenRow(rows, added->second, idColumn, id);
    }

    /// Notes the row `id` that `rows` has just saved under `key`.
    void Saved(const CatalogueRowSync& rows, const Key& key, const CDatabaseId& id)
    {
        if (m_keeping && !rows.Found() && id.IsValid())
            m_added.emplace(key, id);
    }

private:
    bool m_keeping;
    /// The first row added under each key.
    std::map<Key, CDatabaseId, Less> m_added;
};

/// Two ids as a key, by value (a null id as 0).
using IdPairKey = std::pair<std::int32_t, std::int32_t>;

inline IdPairKey idPairKey(const CDatabaseId& first, const CDatabaseId& second)
{
    return { first.GetValue(), second.GetValue() };
}

#endif
