#ifndef KVX_DB_SQLTEMPLATE_H
#define KVX_DB_SQLTEMPLATE_H

#include "db/SqlParam.h"

#include <QString>

#include <initializer_list>
#include <span>
#include <type_traits>
#include <vector>

/// Fills the "{*}" placeholders of `format` in order with the SQL text of `params`.
/// Substituted text is never scanned again; parameters beyond the last placeholder are
/// ignored. The caller supplies one parameter per placeholder.
void FormatSql(QString& out, const QString& format, std::span<const SqlParam> params);

/// FormatSql with the texts, longs and ids as the numbered parameters "?1", "?2", ... of the
/// statement, their values appended to `bound` in that order: one statement text for every
/// set of such values.
void FormatSqlForBinding(QString& out, const QString& format, std::span<const SqlParam> params,
    std::vector<DbValue>& bound);

inline void FormatSql(QString& out, const QString& format, std::initializer_list<SqlParam> params)
{
    FormatSql(out, format, std::span<const SqlParam>(params.begin(), params.size()));
}

inline void FormatSql(QString& out, const QString& format)
{
    FormatSql(out, format, std::span<const SqlParam>());
}

/// Convenience: FormatSql(out, "Id = {*} and Name = {*}", id, name).
template <typename... Params>
    requires(sizeof...(Params) > 0 && (std::is_constructible_v<SqlParam, const Params&> && ...))
void FormatSql(QString& out, const QString& format, const Params&... params)
{
    FormatSql(out, format, {SqlParam(params)...});
}

/// "select [distinct] fields from [table] [where condition]"; a table text with a comma
/// after its first character is a join list and is not bracketed.
void BuildSelect(QString& out, const QString& fields, const QString& table,
                 const QString& condition, bool distinct);

/// `base` followed by `clause`: extends a find filter with a clause formatted before.
QString AppendSqlClause(const QString& base, const QString& clause);

#endif
