#ifndef KVX_CATALOGUE_SYNC_RECORDNAME_P_H
#define KVX_CATALOGUE_SYNC_RECORDNAME_P_H

#include <QString>

/// The name (the `Name` field) of record `position` of the built-in `table`; empty for a
/// position outside it.
template <typename Table> QString recordName(const Table& table, int position)
{
    if (position < 0 || position >= table.size())
        return {};
    return QString::fromUtf8(table[position].Name);
}

#endif
