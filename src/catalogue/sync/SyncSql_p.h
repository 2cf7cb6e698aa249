#ifndef KVX_CATALOGUE_SYNC_SYNCSQL_P_H
#define KVX_CATALOGUE_SYNC_SYNCSQL_P_H

#include "db/SqlParam.h"
#include "db/SqlTemplate.h"

#include <QString>

/// `format` with its "{*}" filled from `params` (see FormatSql), as a value: for the filters
/// and statements of the catalogue copy.
template <typename... Params> QString sqlText(const QString& format, const Params&... params)
{
    QString sql;
    FormatSql(sql, format, params...);
    return sql;
}

/// `value` as a parameter holding the two-decimal text that a number writes into a statement:
/// a column of REAL affinity reads it as the engine reads that literal, so the stored value
/// is the same, and the statements of all values share one prepared statement (a number
/// would make a statement per value).
inline SqlParam numberAsText(double value)
{
    return SqlParam(value).ToSqlText();
}

#endif
