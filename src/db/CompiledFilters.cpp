/*
 * Turns the text of a find filter into something a find can run, and looks up rows by the value a
 * column holds. A filter text is first sought among the kept filters; a new one has its literals
 * taken out, and the shape left over is parsed or found again before the literals are bound back.
 * Both caches are keyed by text alone, so each call on one object must pass the same columns. The
 * row lookups are keyed by column and read the rows only at a column's first use, so they too must
 * be given the same rows each time.
 */
#include "db/CompiledFilters.h"

#include "db/ConditionLiterals.h"
#include "db/JetFunctions.h"
#include "db/RecordsetFilter.h"
#include "db/RecordsetRows.h"

#include <algorithm>
#include <cmath>

CompiledFilters::CompiledFilters(bool leaveOneTableToEngine)
    : m_leaveOneTableToEngine(leaveOneTableToEngine)
{
}

CompiledFilters::Filter& CompiledFilters::find(const QString& filter, const std::vector<RecordsetColumn>& columns)
{
    auto kept = m_filters.find(filter);
    if (kept == m_filters.end()) {
        Filter made = make(filter, columns);
        // Cleared before the insertion, so that the entry about to be returned survives; the use
        // counts, matches and keys kept with the old filters go too.
        if (m_filters.size() >= maxFilters)
            m_filters.clear();
        kept = m_filters.insert(filter, std::move(made));
    }
    return *kept;
}

CompiledFilters::Filter CompiledFilters::make(const QString& filter, const std::vector<RecordsetColumn>& columns)
{
    const ConditionLiterals literals(filter);
    const Shape& shape = shapeOf(literals.shape(), columns);
    // With one table left to the engine, "CableId = 12" gives the condition of the shape "CableId
    // = ?1" and the values {12}.
    if (shape.onTable.table >= 0)
        return {std::nullopt, 0, std::nullopt, TableCondition{shape.onTable.table, shape.onTable.condition, literals.values()}, std::nullopt};
    // A valid shape that did not compile, or that does not accept these constants, leaves the
    // filter to the engine without another parse.
    if (shape.valid)
        return {shape.compiled ? shape.compiled->withParameters(literals.values()) : std::nullopt, 0, std::nullopt,
                std::nullopt, std::nullopt};
    // A shape the recordset cannot read: the filter as written decides.
    const RecordsetFilter parsed(filter, columns);
    const bool toEngine = m_leaveOneTableToEngine && parsed.tableIndex() >= 0;
    return {toEngine ? std::nullopt : CompiledFilter::compile(parsed), 0, std::nullopt, std::nullopt, std::nullopt};
}

const CompiledFilters::Shape& CompiledFilters::shapeOf(const QString& shape, const std::vector<RecordsetColumn>& columns)
{
    auto kept = m_shapes.find(shape);
    if (kept != m_shapes.end())
        return *kept;
    Shape made;
    const RecordsetFilter parsed(shape, columns);
    made.valid = parsed.isValid();
    const int table = made.valid ? parsed.tableIndex() : -1;
    if (m_leaveOneTableToEngine && table >= 0) {
        const auto ofTable = std::find_if(columns.begin(), columns.end(),
                                          [&](const RecordsetColumn& column) { return column.tableIndex == table; });
        if (ofTable != columns.end())
            made.onTable = {table, parsed.conditionOnTable(ofTable->table), {}};
    } else if (made.valid) {
        made.compiled = CompiledFilter::compile(parsed);
    }
    if (m_shapes.size() >= maxFilters)
        m_shapes.clear();
    return *m_shapes.insert(shape, std::move(made));
}

const std::vector<std::size_t>& CompiledFilters::rowsHolding(int column, std::int64_t value, const RecordsetRows& rows)
{
    auto byNumber = m_rowsByNumber.find(column);
    if (byNumber == m_rowsByNumber.end()) {
        // Entered before the scan, so that a column without numbers is not scanned again.
        byNumber = m_rowsByNumber.emplace(column, std::unordered_map<std::int64_t, std::vector<std::size_t>>()).first;
        for (std::size_t row = 0; row < rows.rowCount(); ++row) {
            const auto at = static_cast<std::size_t>(column);
            if (!rows.isNumber(row, at))
                continue;
            const DbValue held = rows.value(row, at);
            if (held.type() == DbValue::Integer) {
                byNumber->second[held.integer()].push_back(row);
            } else if (held.type() == DbValue::Real) {
                // A real equals an integer only when it is one, within the range of integers.
                const double real = held.real();
                // The upper bound, 2^63, is excluded because it is one more than the largest
                // 64-bit integer, and the cast needs a value in range. NaN fails the comparisons.
                // So 12.0 is filed under 12, while 12.5 is left out.
                if (real >= -9223372036854775808.0 && real < 9223372036854775808.0 && real == std::trunc(real))
                    byNumber->second[static_cast<std::int64_t>(real)].push_back(row);
            }
        }
    }
    // Outlives the call, so that a reference can be returned when no row holds the value.
    static const std::vector<std::size_t> none;
    const auto found = byNumber->second.find(value);
    return found != byNumber->second.end() ? found->second : none;
}

const std::vector<std::size_t>& CompiledFilters::rowsHolding(const CompiledFilter::KeyTerm& term,
                                                             const RecordsetRows& rows)
{
    if (term.constant.type() == DbValue::Integer)
        return rowsHolding(term.column, term.constant.integer(), rows);
    auto byText = m_rowsByText.find(term.column);
    if (byText == m_rowsByText.end()) {
        byText = m_rowsByText.emplace(term.column, std::unordered_map<std::u32string, std::vector<std::size_t>>())
                     .first;
        for (std::size_t row = 0; row < rows.rowCount(); ++row) {
            const DbValue held = rows.value(row, static_cast<std::size_t>(term.column));
            if (held.type() == DbValue::Text)
                byText->second[JetFunctions::caseFreeKey(held.text())].push_back(row);
        }
    }
    static const std::vector<std::size_t> none;
    // The sought text goes through the same key function as the held ones, or equal texts would
    // miss each other.
    const auto found = byText->second.find(JetFunctions::caseFreeKey(term.constant.text()));
    return found != byText->second.end() ? found->second : none;
}
