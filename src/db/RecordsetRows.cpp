/*
 * Copies the rows of a stepped statement into chunks of memory, so that they can be read after the
 * statement has moved on. Cells lie in chunks holding whole rows, while the bytes of texts and
 * blobs go to other chunks that the cells point into. m_chunks owns both kinds, so a cell's bytes
 * last as long as its chunk is held there. Reading builds a DbValue from a cell on demand.
 */
#include "db/RecordsetRows.h"

#include "db/SqliteStatement.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <new>

// At least one row per chunk keeps the remainder in append defined and lets a row wider than a
// usual chunk have one of its own size.
RecordsetRows::RecordsetRows(std::size_t columnCount, int firstColumn)
    : m_columnCount(columnCount)
    , m_firstColumn(firstColumn)
    , m_chunkRows(std::max<std::size_t>(1, MemoryChunks::chunkSize / (sizeof(Cell) * std::max<std::size_t>(1, columnCount))))
{
}

void RecordsetRows::append(const SqliteStatement& statement)
{
    // With 100 rows to a chunk, row 200 opens the third chunk and row 250 lies 50 rows into it.
    if (m_rowCount % m_chunkRows == 0) {
        m_chunks.push_back(MemoryChunks::take(m_chunkRows * m_columnCount * sizeof(Cell)));
        m_cellChunks.push_back(reinterpret_cast<Cell*>(m_chunks.back().get()));
    }
    Cell* row = m_cellChunks.back() + (m_rowCount % m_chunkRows) * m_columnCount;
    sqlite3_stmt* handle = statement.handle();
    for (std::size_t column = 0; column < m_columnCount; ++column) {
        // One call per value; the value's own accessors take no lock.
        sqlite3_value* value = sqlite3_column_value(handle, m_firstColumn + static_cast<int>(column));
        Cell* cell = new (row + column) Cell{};
        switch (sqlite3_value_type(value)) {
        case SQLITE_INTEGER:
            cell->type = DbValue::Integer;
            cell->integer = sqlite3_value_int64(value);
            break;
        case SQLITE_FLOAT:
            cell->type = DbValue::Real;
            cell->real = sqlite3_value_double(value);
            break;
        case SQLITE_TEXT:
            cell->type = DbValue::Text;
            // The engine's pointer is good only until the statement steps again, hence the copy.
            cell->bytes = keep(sqlite3_value_text(value), static_cast<std::size_t>(sqlite3_value_bytes(value)));
            cell->size = static_cast<std::uint32_t>(sqlite3_value_bytes(value));
            break;
        case SQLITE_BLOB:
            cell->type = DbValue::Blob;
            cell->bytes = keep(sqlite3_value_blob(value), static_cast<std::size_t>(sqlite3_value_bytes(value)));
            cell->size = static_cast<std::uint32_t>(sqlite3_value_bytes(value));
            break;
        default:
            cell->type = DbValue::Null;
            break;
        }
    }
    ++m_rowCount;
}

// An empty value takes no memory and has a null pointer; the cell's type still tells it from Null.
const char* RecordsetRows::keep(const void* bytes, std::size_t size)
{
    if (size == 0)
        return nullptr;
    std::byte* place = nullptr;
    if (size > MemoryChunks::chunkSize / 4) {
        // A large value has a chunk of its own; the chunk being filled stays in use.
        m_chunks.push_back(MemoryChunks::take(size));
        place = m_chunks.back().get();
    } else {
        // The rest of the old chunk is given up. It is smaller than a value of at most a quarter
        // chunk, so less than a quarter is lost: were a chunk 1000 bytes with 150 free, a value of
        // 200 would start a new chunk, while one of 300 would leave those 150 in use.
        if (size > m_freeSize) {
            m_chunks.push_back(MemoryChunks::take());
            m_freeBytes = m_chunks.back().get();
            m_freeSize = MemoryChunks::chunkSize;
        }
        place = m_freeBytes;
        m_freeBytes += size;
        m_freeSize -= size;
    }
    std::memcpy(place, bytes, size);
    return reinterpret_cast<const char*>(place);
}

DbValue RecordsetRows::value(std::size_t row, std::size_t column) const
{
    const Cell& held = cell(row, column);
    switch (held.type) {
    case DbValue::Integer:
        return DbValue::fromInteger(held.integer);
    case DbValue::Real:
        return DbValue::fromReal(held.real);
    case DbValue::Text:
        // An empty text is an empty string, not a null one, as the engine gives it.
        return DbValue::fromText(QString::fromUtf8(held.size ? held.bytes : "", static_cast<qsizetype>(held.size)));
    case DbValue::Blob:
        return DbValue::fromBlob(QByteArray(held.bytes, static_cast<qsizetype>(held.size)));
    default:
        return {};
    }
}

// `values` is indexed by recordset column, not by position in `columns`. Entries not listed keep
// what they held before, so a vector reused from row to row holds current values only in the
// listed columns.
void RecordsetRows::read(std::size_t row, const std::vector<int>& columns, std::vector<DbValue>& values) const
{
    values.resize(m_columnCount);
    for (int column : columns)
        values[static_cast<std::size_t>(column)] = value(row, static_cast<std::size_t>(column));
}
