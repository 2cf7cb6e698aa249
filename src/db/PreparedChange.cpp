/*
 * Runs one change of rows repeatedly with its values bound to placeholders. The first run
 * translates the format and keeps the text; later runs only prepare it, bind their own values and
 * execute. Problems raised as DbException are passed to the database's fail and end in false.
 */
#include "db/PreparedChange.h"

#include "db/CMFCDaoDatabase.h"
#include "db/ChangeTranslation.h"
#include "db/DbException.h"
#include "db/SqlTemplate.h"
#include "db/SqliteConnection.h"

#include <sqlite3.h>

#include <mutex>
#include <optional>
#include <vector>

PreparedChange::PreparedChange(CMFCDaoDatabase& database, const QString& format)
    : m_database(database)
    , m_format(format)
{
}

const QString& PreparedChange::translated(std::span<const SqlParam> params)
{
    if (!m_sql.isEmpty())
        return m_sql;
    QString jet;
    std::vector<DbValue> bound;
    FormatSqlForBinding(jet, m_format, params, bound);
    // A double or a list would be written into the text, which then serves those values only.
    if (bound.size() != params.size())
        throw DbException(DbException::SyntaxError,
            QStringLiteral("a placeholder for each value, each a text, a long or an id: %1").arg(jet));
    // Stored only after the check above, so a refused first run leaves the text empty and the next
    // run translates again.
    m_sql = TranslatedChange(jet);
    m_parameterCount = bound.size();
    return m_sql;
}

bool PreparedChange::Run(std::span<const SqlParam> params)
{
    SqliteConnection& connection = m_database.connection();
    // Held until the end of the run, so the open test, the cached text and the values stay
    // consistent between threads running this change.
    std::lock_guard lock(connection.mutex());
    if (!connection.isOpen())
        return false;
    try {
        SqliteStatement statement = connection.prepare(translated(params));
        if (sqlite3_stmt_readonly(statement.handle()))
            throw DbException(DbException::SyntaxError, QStringLiteral("not a change of rows: %1").arg(m_sql));
        // Has to come after translated, which sets the count on the first run. Later runs reuse
        // the text, so three values for two placeholders are caught here.
        if (params.size() != m_parameterCount)
            throw DbException(DbException::SyntaxError,
                QStringLiteral("%1 values for %2 placeholders").arg(params.size()).arg(m_parameterCount));
        m_values.clear();
        for (const SqlParam& param : params) {
            std::optional<DbValue> value = param.ToBoundValue();
            if (!value)
                throw DbException(DbException::SyntaxError,
                    QStringLiteral("a value that cannot be bound: %1").arg(param.ToSqlText()));
            m_values.push_back(std::move(*value));
        }
        // The values stay until the statement has run, whatever the binding keeps of them.
        for (std::size_t i = 0; i < m_values.size(); ++i)
            statement.bind(static_cast<int>(i) + 1, m_values[i]);
        // Noted before the statement runs, so it is recorded even when the run then fails.
        m_database.noteOutsideWrites(statement.access());
        statement.run();
        return true;
    } catch (const DbException& error) {
        m_database.fail(error.text());
        return false;
    }
}
