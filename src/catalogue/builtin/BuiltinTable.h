#ifndef KVX_CATALOGUE_BUILTIN_BUILTINTABLE_H
#define KVX_CATALOGUE_BUILTIN_BUILTINTABLE_H

#include "db/CDatabaseId.h"

#include <algorithm>
#include <span>

/// One built-in catalogue table: constant records addressed by position, and beside them one
/// slot of record ids per record that the catalogue copy writes back while it runs (`Ids` is a
/// `CDatabaseId`, or a struct of several). The table only refers to both: the records are
/// constants of the program, the slots live in storage of their own, so that tests can reset
/// them and put small fixture tables in place of the built-in ones.
template <typename Record, typename Ids = CDatabaseId> class BuiltinTable {
public:
    BuiltinTable() = default;
    /// `ids` holds one slot per record.
    BuiltinTable(std::span<const Record> records, std::span<Ids> ids)
        : m_records(records)
        , m_ids(ids)
    {
    }

    int size() const { return static_cast<int>(m_records.size()); }

    /// The stored position that means none in other tables: one past the last record
    /// (for the built-in tables 45 for no class, 12 for no sleeve, 4 for no cover plate).
    int nonePosition() const { return size(); }

    const Record& operator[](int position) const { return m_records[position]; }
    auto begin() const { return m_records.begin(); }
    auto end() const { return m_records.end(); }

    /// The written-back ids of the record at `position`; null until a copy stores them.
    Ids& id(int position) const { return m_ids[position]; }

    /// Sets every id slot back to null.
    void resetIds() const { std::fill(m_ids.begin(), m_ids.end(), Ids {}); }

private:
    std::span<const Record> m_records;
    std::span<Ids> m_ids;
};

#endif
