#ifndef KVX_DB_COMPILEDFILTERS_H
#define KVX_DB_COMPILEDFILTERS_H

#include "db/CompiledFilter.h"
#include "db/DbValue.h"
#include "db/RecordsetColumn.h"

#include <QHash>
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

class RecordsetRows;

/// The find filters compiled for one set of recordset columns, by their text, so that a
/// filter used again is not parsed again; filters that differ only in their literals
/// ("Name = 'a'", "Name = 'b'") are parsed once, as one shape. The recordsets that share the rows of one snapshot
/// share its filters as well (under the lock of their connection), and with them the
/// positions of the rows a filter matches once they are known.
class CompiledFilters {
public:
    /// `leaveOneTableToEngine`: a filter on a single table of the columns is not compiled
    /// but made a condition on that table (an updatable recordset has the engine find its
    /// rows through the table's indexes). Such filters are parsed once per shape: the
    /// filters of one key after another ("CableId = 12", "CableId = 13") share one condition
    /// with their literals as parameters.
    explicit CompiledFilters(bool leaveOneTableToEngine);

    /// A filter on the rows of one table of the columns.
    struct TableCondition {
        int table = -1; ///< the tableIndex of the columns
        /// The condition on the table's rows, its literals as parameters ?1, ?2...
        QString condition;
        std::vector<DbValue> values; ///< the value of parameter i + 1
    };

    struct Filter {
        /// nullopt when the engine must evaluate the filter.
        std::optional<CompiledFilter> compiled;
        /// The finds made with it.
        int uses = 0;
        /// The positions of the rows it matches, in order, once known (rows read once only).
        std::optional<std::vector<std::size_t>> matches;
        /// A filter left to the engine on one table (see leaveOneTableToEngine).
        std::optional<TableCondition> onTable;
        /// The key terms the filter requires, once asked for (rows read once only).
        std::optional<std::vector<CompiledFilter::KeyTerm>> keys;
    };

    /// `filter` compiled for `columns`, valid until the next call.
    Filter& find(const QString& filter, const std::vector<RecordsetColumn>& columns);

    /// The positions, in order, of the rows of `rows` whose column `column` holds the number
    /// `value`, as an integer or as a real without fraction (what CompiledFilter matches for
    /// "column = value"). The positions of every number of the column are sorted out at its
    /// first use, so that finding the rows of one key after another costs no scan each (rows
    /// read once only, the ones these filters were made for).
    const std::vector<std::size_t>& rowsHolding(int column, std::int64_t value, const RecordsetRows& rows);
    /// As above for the term's integer, or the positions of the rows whose column holds a text
    /// equal to the term's text in the collation UNOCASE (sorted out the same way).
    const std::vector<std::size_t>& rowsHolding(const CompiledFilter::KeyTerm& term, const RecordsetRows& rows);

private:
    /// Filters kept at most; the next one starts afresh.
    static constexpr qsizetype maxFilters = 1024;

    /// What a filter shape (its literals as parameters ?1, ?2..., see ConditionLiterals) is
    /// made into.
    struct Shape {
        bool valid = false; ///< it reads only columns of the recordset
        /// table >= 0: a filter on one table left to the engine (its literals unbound).
        TableCondition onTable;
        /// Otherwise the filter compiled with parameters; nullopt for the engine.
        std::optional<CompiledFilter> compiled;
    };

    /// `filter` made ready for finds.
    Filter make(const QString& filter, const std::vector<RecordsetColumn>& columns);
    /// The filter shape `shape` parsed, once.
    const Shape& shapeOf(const QString& shape, const std::vector<RecordsetColumn>& columns);

    bool m_leaveOneTableToEngine;
    QHash<QString, Filter> m_filters;
    /// shapeOf's shapes.
    QHash<QString, Shape> m_shapes;
    /// rowsHolding's positions by column, then by number.
    std::unordered_map<int, std::unordered_map<std::int64_t, std::vector<std::size_t>>> m_rowsByNumber;
    /// rowsHolding's positions of texts by column, then by JetFunctions::caseFreeKey.
    std::unordered_map<int, std::unordered_map<std::u32string, std::vector<std::size_t>>> m_rowsByText;
};

#endif
