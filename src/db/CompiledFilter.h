#ifndef KVX_DB_COMPILEDFILTER_H
#define KVX_DB_COMPILEDFILTER_H

#include "db/DbValue.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

class RecordsetFilter;

/// A find filter evaluated by the recordset itself on the values of a row, so that a find
/// runs no statement. It serves the filters that compare columns with constants: the
/// comparisons = == <> != < <= > >=, IS [NOT] NULL, [NOT] IN (constants), [NOT] BETWEEN,
/// AND, OR, NOT and parentheses, of columns or of the length of a column (Len(Column)). Its
/// answer for every row is the engine's for the same filter on the row's values: no value is
/// converted (numbers sort before texts, texts before bytes), texts compare in the collation
/// UNOCASE, and a comparison with Null is neither true nor false.
class CompiledFilter {
public:
    /// nullopt when the filter uses anything else (functions, LIKE, arithmetic, subqueries,
    /// a comparison of two constants); the engine evaluates such filters. A parameter ?N
    /// stands where a constant may.
    static std::optional<CompiledFilter> compile(const RecordsetFilter& filter);

    /// The length of a real number or of bytes, which the engine measures in its own text.
    struct Undecided {};

    /// Whether the row whose column values start at `row` matches. Throws Undecided when the
    /// filter takes the length of a value whose length only the engine can tell.
    bool matches(const DbValue* row) const;
    /// The columns the filter reads, in order; matches() reads no other value of a row.
    const std::vector<int>& columns() const { return m_columns; }

    /// The filter with the constants `values` in place of its parameters ?1, ?2... (the value
    /// of ?N at N - 1), so that the filters of one shape ("Name = 'a'", "Name = 'b'") are
    /// compiled once. nullopt where the filter written with those constants would not
    /// compile: a parameter without a value, a sign before a value that is no integer.
    std::optional<CompiledFilter> withParameters(const std::vector<DbValue>& values) const;

    /// The column and the number of a filter that is only a column equal to an integer
    /// ("CableId = 12"); none for any other filter. It matches the rows whose column holds that
    /// number, as an integer or as a real without fraction.
    std::optional<std::pair<int, std::int64_t>> columnEqualToInteger() const;

    /// A column equal to an integer or a text constant.
    struct KeyTerm {
        int column = -1;
        DbValue constant;
    };
    /// Terms one of which every row the filter matches satisfies, so that only the rows
    /// holding them need testing: the filter's own equality of a column and an integer or a
    /// text, the terms of one side of an AND, or those of both sides of an OR. Empty when the
    /// filter gives none ("Len(Name) > 0 and DraftInfoId = 7" gives DraftInfoId = 7,
    /// "Name = 'a' or Local = 'a'" both its comparisons).
    std::vector<KeyTerm> keyTerms() const;

    enum class Truth { False, True, Unknown };

    /// A column of the row, its length, or a constant.
    struct Operand {
        int column = -1;
        DbValue constant;
        bool length = false; ///< Len(column)
        /// A parameter ?N of the filter (N - 1), the constant that withParameters() gives it.
        int parameter = -1;
        /// The sign written before a parameter: -1, 1, or 0 for none.
        int sign = 0;
    };

    struct Node {
        enum Kind { And, Or, Not, Compare, IsNull, In, Between };
        enum Comparison { Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };
        Kind kind = And;
        Comparison comparison = Equal;
        bool negated = false;        ///< IS NOT NULL, NOT IN, NOT BETWEEN
        int left = -1;               ///< And, Or, Not: the operand nodes
        int right = -1;
        std::vector<Operand> values; ///< Compare: two; IsNull: one; In: the tested one, then the list; Between: three
    };

private:
    Truth evaluate(int node, const DbValue* row) const;
    std::vector<KeyTerm> keyTermsOf(int node) const;
    /// The value of `operand` on `row`; a length is made in `scratch`.
    static const DbValue& value(const Operand& operand, const DbValue* row, DbValue& scratch);

    std::vector<Node> m_nodes;
    int m_root = -1;
    std::vector<int> m_columns;

    friend class FilterParser;
};

#endif
