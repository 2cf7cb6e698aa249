#ifndef KVX_DB_RECORDSETFILTER_H
#define KVX_DB_RECORDSETFILTER_H

#include "db/RecordsetColumn.h"
#include "db/SqlLexer.h"

#include <QString>

#include <vector>

/// A find filter (Jet WHERE syntax) resolved against the columns of a recordset. A name in
/// the filter means the recordset column of that name ("MarkId" for a column the query
/// calls so) or, written as "Table.Column", the column taken from that table; names match
/// without regard to case. Names inside a subquery of the filter are left to the engine.
class RecordsetFilter {
public:
    RecordsetFilter(const QString& filter, const std::vector<RecordsetColumn>& columns);

    /// False when the filter cannot be translated or names a column the recordset lacks.
    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    /// The index of the one recordset table that every named column comes from (0 for a
    /// filter that names none); -1 when the names come from several tables or expressions.
    int tableIndex() const;

    /// The filter as a condition on the rows of `table` itself (valid when tableIndex() >= 0).
    QString conditionOnTable(const QString& table) const;

    /// The filter as a condition on statement parameters: column i of the recordset is
    /// parameter i + 1.
    QString conditionOnParameters() const;

    /// The recordset columns the filter names, each once.
    std::vector<int> namedColumns() const;

    /// One term of the filter: a token of its SQL text, or a named recordset column.
    struct Term {
        SqlToken token;
        int column = -1; ///< the recordset column, when the term names one
    };
    /// The filter as terms, without blanks.
    std::vector<Term> terms() const;

private:
    struct Part {
        QString text;    ///< SQL text as it stands, when column < 0
        int column = -1; ///< a named recordset column
    };

    QString assemble(const QString& prefix, bool asParameters) const;

    const std::vector<RecordsetColumn>& m_columns;
    std::vector<Part> m_parts;
    QString m_error;
};

#endif
