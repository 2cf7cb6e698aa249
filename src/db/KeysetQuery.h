#ifndef KVX_DB_KEYSETQUERY_H
#define KVX_DB_KEYSETQUERY_H

#include <QString>
#include <QStringList>
#include <QStringView>

#include <initializer_list>
#include <optional>

/// Rewrites of a recordset's SELECT that let an updatable recordset keep the row ids of
/// its rows (a keyset) and fetch one row again by them.
class KeysetQuery {
public:
    /// `select` with the row id of each of `tables` added in front of its columns, named by
    /// keyColumn(); nullopt when the rows of the query are not rows of those tables
    /// (DISTINCT, GROUP BY, aggregates, UNION and the like, or no FROM).
    static std::optional<QString> withRowKeys(const QString& select, const QStringList& tables);

    /// `select` without its ORDER BY clause.
    static QString withoutOrder(const QString& select);
    /// `select` without its WHERE clause and what follows it: every row of its tables (as
    /// its joins pair them), whatever their values.
    static QString withoutCondition(const QString& select);

    /// The name of the row-id column of table `index`.
    static QString keyColumn(int index);

private:
    /// `select` up to the first of `clauses` outside parentheses.
    static QString before(const QString& select, std::initializer_list<QStringView> clauses);
};

#endif
