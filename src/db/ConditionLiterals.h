#ifndef KVX_DB_CONDITIONLITERALS_H
#define KVX_DB_CONDITIONLITERALS_H

#include "db/DbValue.h"

#include <QString>

#include <vector>

/// An SQL condition, or a query, with the texts in quotes and the whole numbers of the
/// condition (of a query: of its WHERE clause) taken out as statement parameters
/// ("[CableId] = 12" and "[CableId] = 13" both become "[CableId] = ?1"), so that the
/// statements of one shape share one prepared statement. A text that has parameters of its
/// own, or a subquery in the condition, is kept as written.
class ConditionLiterals {
public:
    explicit ConditionLiterals(const QString& sql);

    /// The text with ?1, ?2... in place of the literals.
    const QString& shape() const { return m_shape; }
    /// The value of parameter i + 1.
    const std::vector<DbValue>& values() const { return m_values; }

private:
    QString m_shape;
    std::vector<DbValue> m_values;
};

#endif
