/*
 * Hands out fixed-width rows of ids from equal chunks, so appending never moves ids already
 * stored.
 */
#include "db/RowKeys.h"

#include <algorithm>

void RowKeys::reset(std::size_t perRow)
{
    m_perRow = std::max<std::size_t>(1, perRow);
    m_chunkRows = std::max<std::size_t>(1, MemoryChunks::chunkSize / (sizeof(std::int64_t) * m_perRow));
    m_rowCount = 0;
    m_chunks.clear();
    m_rowChunks.clear();
}

std::size_t RowKeys::appendRow()
{
    // A count at a chunk boundary, zero included, means no room is left.
    if (m_rowCount % m_chunkRows == 0) {
        m_chunks.push_back(MemoryChunks::take(m_chunkRows * m_perRow * sizeof(std::int64_t)));
        m_rowChunks.push_back(reinterpret_cast<std::int64_t*>(m_chunks.back().get()));
    }
    return m_rowCount++;
}
