#ifndef KVX_CATALOGUE_SYNC_WRITTENPAIRKEYS_H
#define KVX_CATALOGUE_SYNC_WRITTENPAIRKEYS_H

#include "db/CDatabaseId.h"

#include <QString>

#include <cstdint>
#include <map>
#include <utility>

class CatalogueRowSync;

/// The rows a loop adds to a table that had no rows when the loop opened it, by the two ids of
/// their key (a null id for a Null column): a find by such a key can meet only these rows
/// there, so it is answered without asking the engine. A table that had rows keeps the
/// engine's find.
class WrittenPairKeys {
public:
    using Key = std::pair<CDatabaseId, CDatabaseId>;

    /// `rows` is open over its whole table.
    explicit WrittenPairKeys(const CatalogueRowSync& rows);

    /// `rows.Locate(filter, idColumn, id)`, where `filter` finds the rows whose key is `key`.
    bool Locate(CatalogueRowSync& rows, const QString& filter, const Key& key, const QString& idColumn,
        CDatabaseId* id);
    /// Notes the row `id` that `rows` has just saved under `key`.
    void Saved(const CatalogueRowSync& rows, const Key& key, const CDatabaseId& id);

private:
    bool m_keeping;
    /// The first row added under each key.
    std::map<std::pair<std::int32_t, std::int32_t>, CDatabaseId> m_added;
};

#endif
