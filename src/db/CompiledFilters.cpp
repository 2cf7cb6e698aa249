#include "db/CompiledFilters.h"

#include "db/RecordsetFilter.h"

#include <cmath>

CompiledFilters::CompiledFilters(bool leaveOneTableToEngine)
    : m_leaveOneTableToEngine(leaveOneTableToEngine)
{
}

CompiledFilters::Filter& CompiledFilters::find(const QString& filter, const std::vector<RecordsetColumn>& columns)
{
    auto kept = m_filters.find(filter);
    if (kept == m_filters.end()) {
        const RecordsetFilter parsed(filter, columns);
        const bool toEngine = m_leaveOneTableToEngine && parsed.tableIndex() >= 0;
        if (m_filters.size() >= maxFilters)
            m_filters.clear();
        kept = m_filters.insert(filter, {toEngine ? std::nullopt : CompiledFilter::compile(parsed), 0, std::nullopt});
    }
    return *kept;
}

const std::vector<std::size_t>& CompiledFilters::rowsHolding(int column, std::int64_t value, const RecordsetRows& rows)
{
    auto byNumber = m_rowsByNumber.find(column);
    if (byNumber == m_rowsByNumber.end()) {
        byNumber = m_rowsByNumber.emplace(column, std::unordered_map<std::int64_t, std::vector<std::size_t>>()).first;
        for (std::size_t row = 0; row < rows.rowCount(); ++row) {
            const DbValue& held = rows.row(row)[column];
            if (held.type() == DbValue::Integer) {
                byNumber->second[held.integer()].push_back(row);
            } else if (held.type() == DbValue::Real) {
                // A real equals an integer only when it is one, within the range of integers.
                const double real = held.real();
                if (real >= -9223372036854775808.0 && real < 9223372036854775808.0 && real == std::trunc(real))
                    byNumber->second[static_cast<std::int64_t>(real)].push_back(row);
            }
        }
    }
    static const std::vector<std::size_t> none;
    const auto found = byNumber->second.find(value);
    return found != byNumber->second.end() ? found->second : none;
}
