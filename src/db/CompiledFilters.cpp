#include "db/CompiledFilters.h"

#include "db/RecordsetFilter.h"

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
