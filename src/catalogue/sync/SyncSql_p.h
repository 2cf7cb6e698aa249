#ifndef KVX_CATALOGUE_SYNC_SYNCSQL_P_H
#define KVX_CATALOGUE_SYNC_SYNCSQL_P_H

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

#endif
