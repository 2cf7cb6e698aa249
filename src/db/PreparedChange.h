#ifndef KVX_DB_PREPAREDCHANGE_H
#define KVX_DB_PREPAREDCHANGE_H

#include "db/DbValue.h"
#include "db/SqlParam.h"

#include <QString>

#include <cstddef>
#include <initializer_list>
#include <span>
#include <vector>

class CMFCDaoDatabase;

/// A change of rows written with "{*}" placeholders (see FormatSql), translated once and run
/// for many rows: each run binds its values to the same prepared statement, without
/// formatting or looking up the statement's text again. Every placeholder takes a text, a
/// long or an id, which are bound as ExecuteWith binds them, so that a run stores what
/// ExecuteWith of the same format and values stores.
class PreparedChange {
public:
    PreparedChange(CMFCDaoDatabase& database, const QString& format);

    /// Runs the change with `params`, one per placeholder, under the database's lock; a
    /// failing run changes nothing. False when the database is not open, a parameter is a
    /// double or a list, the format is not one change of rows, or the engine refuses the
    /// change (its text then in the database's lastEngineError).
    bool Run(std::span<const SqlParam> params);
    bool Run(std::initializer_list<SqlParam> params)
    {
        return Run(std::span<const SqlParam>(params.begin(), params.size()));
    }

private:
    /// The SQLite text of the format, translated at the first run.
    const QString& translated(std::span<const SqlParam> params);

    CMFCDaoDatabase& m_database;
    QString m_format;
    QString m_sql;
    std::size_t m_parameterCount = 0;
    /// The values of the run, kept in memory reused from run to run.
    std::vector<DbValue> m_values;
};

#endif
