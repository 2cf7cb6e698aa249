#include "db/RecordsetRows.h"

RecordsetRows::RecordsetRows(std::size_t columnCount)
    : m_columnCount(columnCount)
{
}

DbValue* RecordsetRows::appendRow()
{
    if (m_rowCount % blockRows == 0) {
        m_blocks.emplace_back();
        m_blocks.back().reserve(blockRows * m_columnCount);
    }
    std::vector<DbValue>& block = m_blocks.back();
    block.resize(block.size() + m_columnCount);
    ++m_rowCount;
    return block.data() + block.size() - m_columnCount;
}
