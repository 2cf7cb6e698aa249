#ifndef KVX_DB_RECORDSETROWS_H
#define KVX_DB_RECORDSETROWS_H

#include "db/DbValue.h"
#include "db/MemoryChunks.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class SqliteStatement;

/// The rows of a recordset that is read once, kept as the engine gives them: numbers as
/// they are, texts and bytes as their raw bytes, in chunks of memory used again from one
/// read to the next (see MemoryChunks). A value becomes a DbValue (a text a QString) only
/// when it is asked for, so reading a row costs no allocation per value, and a column that
/// is never read is never converted. Never changed once read, so recordsets, and threads,
/// may share it.
class RecordsetRows {
public:
    /// Rows of `columnCount` values: the columns of the statements appended from column
    /// `firstColumn` on.
    explicit RecordsetRows(std::size_t columnCount, int firstColumn = 0);

    std::size_t columnCount() const { return m_columnCount; }
    std::size_t rowCount() const { return m_rowCount; }

    /// Appends the row `statement` stands on.
    void append(const SqliteStatement& statement);

    bool isNumber(std::size_t row, std::size_t column) const
    {
        const std::uint8_t type = cell(row, column).type;
        return type == DbValue::Integer || type == DbValue::Real;
    }
    DbValue value(std::size_t row, std::size_t column) const;
    /// The values of `columns` of `row` into `values`, which is made one per column; the
    /// other columns' values are left as they were.
    void read(std::size_t row, const std::vector<int>& columns, std::vector<DbValue>& values) const;

private:
    /// A value: a number in place, a text or bytes where the rows keep them.
    struct Cell {
        union {
            std::int64_t integer;
            double real;
            const char* bytes;
        };
        std::uint32_t size;
        std::uint8_t type;
    };

    const Cell& cell(std::size_t row, std::size_t column) const
    {
        return m_cellChunks[row / m_chunkRows][(row % m_chunkRows) * m_columnCount + column];
    }
    /// A copy of `size` bytes kept with the rows.
    const char* keep(const void* bytes, std::size_t size);

    std::size_t m_columnCount;
    int m_firstColumn;
    std::size_t m_chunkRows; ///< the rows of each chunk of cells
    std::size_t m_rowCount = 0;
    std::vector<MemoryChunks::Chunk> m_chunks;
    std::vector<Cell*> m_cellChunks;
    std::byte* m_freeBytes = nullptr; ///< the unused end of the chunk that texts go to
    std::size_t m_freeSize = 0;
};

#endif
