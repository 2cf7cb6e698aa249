#ifndef KVX_DB_COMPILEDFILTERS_H
#define KVX_DB_COMPILEDFILTERS_H

#include "db/CompiledFilter.h"
#include "db/RecordsetColumn.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

/// The find filters compiled for one set of recordset columns, by their text, so that a
/// filter used again is not parsed again. The recordsets that share the rows of one snapshot
/// share its filters as well (under the lock of their connection).
class CompiledFilters {
public:
    /// `leaveOneTableToEngine`: a filter on a single table of the columns is not compiled
    /// (an updatable recordset has the engine find its rows through the table's indexes).
    explicit CompiledFilters(bool leaveOneTableToEngine);

    /// `filter` compiled for `columns`; null when the engine must evaluate it.
    const CompiledFilter* find(const QString& filter, const std::vector<RecordsetColumn>& columns);

private:
    /// Filters kept at most; the next one starts afresh.
    static constexpr qsizetype maxFilters = 1024;

    bool m_leaveOneTableToEngine;
    QHash<QString, std::optional<CompiledFilter>> m_filters;
};

#endif
