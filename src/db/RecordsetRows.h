#ifndef KVX_DB_RECORDSETROWS_H
#define KVX_DB_RECORDSETROWS_H

#include "db/DbValue.h"

#include <cstddef>
#include <vector>

/// The rows of a recordset that is read once: the values of every row, row after row, in
/// blocks that never move once filled. Never changed once read, so recordsets may share it.
class RecordsetRows {
public:
    explicit RecordsetRows(std::size_t columnCount);

    std::size_t columnCount() const { return m_columnCount; }
    std::size_t rowCount() const { return m_rowCount; }
    /// The values of row `index`, one per column.
    const DbValue* row(std::size_t index) const
    {
        return m_blocks[index / blockRows].data() + (index % blockRows) * m_columnCount;
    }

    /// A new row at the end, its values Null, for the reader to fill.
    DbValue* appendRow();

private:
    static constexpr std::size_t blockRows = 1024;

    std::size_t m_columnCount;
    std::size_t m_rowCount = 0;
    /// Each block holds blockRows rows and is reserved for them, so values never move.
    std::vector<std::vector<DbValue>> m_blocks;
};

#endif
