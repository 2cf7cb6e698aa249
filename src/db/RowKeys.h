#ifndef KVX_DB_ROWKEYS_H
#define KVX_DB_ROWKEYS_H

#include "db/MemoryChunks.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/// The row ids of a keyset's rows, a fixed number per row, in chunks of memory used again
/// from one keyset to the next (see MemoryChunks): a keyset of many rows, read or added one
/// by one, then costs no growing array whose fresh memory faults page by page.
class RowKeys {
public:
    /// Empty, with `perRow` ids per row from now on.
    void reset(std::size_t perRow);
    void clear() { reset(m_perRow); }

    std::size_t rowCount() const { return m_rowCount; }
    /// Appends a row, whose ids are then set through key(); gives its number.
    std::size_t appendRow();
    std::int64_t& key(std::size_t row, std::size_t k)
    {
        return m_rowChunks[row / m_chunkRows][(row % m_chunkRows) * m_perRow + k];
    }
    std::int64_t key(std::size_t row, std::size_t k) const
    {
        return m_rowChunks[row / m_chunkRows][(row % m_chunkRows) * m_perRow + k];
    }

private:
    std::size_t m_perRow = 1;
    std::size_t m_chunkRows = MemoryChunks::chunkSize / sizeof(std::int64_t); ///< the rows of each chunk
    std::size_t m_rowCount = 0;
    std::vector<MemoryChunks::Chunk> m_chunks;
    std::vector<std::int64_t*> m_rowChunks;
};

#endif
