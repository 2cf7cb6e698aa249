#include "db/RecordsetKeyset.h"

#include "db/DbException.h"
#include "db/KeysetQuery.h"
#include "db/SqlLexer.h"
#include "db/SqliteConnection.h"

bool RecordsetKeyset::open(SqliteConnection& connection, const QString& select, const QStringList& tables)
{
    clear();
    const std::optional<QString> keyed = tables.isEmpty() ? std::nullopt : KeysetQuery::withRowKeys(select, tables);
    if (!keyed)
        return false;
    std::vector<std::int64_t> keys;
    try {
        SqliteStatement statement = connection.prepare(*keyed);
        while (statement.step()) {
            for (int k = 0; k < tables.size(); ++k)
                keys.push_back(statement.isNull(k) ? NoRow : statement.integer(k));
        }
    } catch (const DbException&) {
        // A table under another name or a stored query: not rows of the tables.
        return false;
    }
    m_connection = &connection;
    for (const QString& table : tables)
        m_tables.push_back({table, QString()});
    m_keys = std::move(keys);
    m_removed.assign(size(), false);
    m_keyedSql = KeysetQuery::withoutOrder(*keyed);
    return true;
}

void RecordsetKeyset::clear()
{
    m_connection = nullptr;
    m_tables.clear();
    m_keys.clear();
    m_removed.clear();
    m_keyedSql.clear();
    m_fetchSql.clear();
}

void RecordsetKeyset::append(std::size_t table, std::int64_t rowId)
{
    for (std::size_t k = 0; k < m_tables.size(); ++k)
        m_keys.push_back(k == table ? rowId : Unknown);
    m_removed.push_back(false);
}

bool RecordsetKeyset::fetch(std::size_t row, std::size_t count, std::vector<DbValue>& values)
{
    if (m_removed[row])
        return false;
    // A change of a joined column joins the row to another row of the other tables: the
    // row is then found by the row id of its first table alone.
    return fetchByKeys(row, count, values, /*allTables=*/true) ||
           (m_tables.size() > 1 && fetchByKeys(row, count, values, /*allTables=*/false));
}

bool RecordsetKeyset::fetchByKeys(std::size_t row, std::size_t count, std::vector<DbValue>& values, bool allTables)
{
    // One statement per pattern of known row ids, each looking the row up by them.
    QString pattern;
    std::vector<std::int64_t> bound;
    for (std::size_t k = 0; k < m_tables.size(); ++k) {
        const std::int64_t id = allTables || k == 0 ? key(row, k) : Unknown;
        pattern += id == Unknown ? QLatin1Char('u') : id == NoRow ? QLatin1Char('n') : QLatin1Char('v');
        if (isRowId(id))
            bound.push_back(id);
    }
    if (bound.empty())
        return false;
    QString& sql = m_fetchSql[pattern];
    if (sql.isEmpty()) {
        QStringList conditions;
        int parameter = 0;
        for (int k = 0; k < pattern.size(); ++k) {
            const QString column = SqlLexer::quoteName(KeysetQuery::keyColumn(k));
            if (pattern[k] == QLatin1Char('n'))
                conditions << column + QStringLiteral(" IS NULL");
            else if (pattern[k] == QLatin1Char('v'))
                conditions << QStringLiteral("%1 = ?%2").arg(column).arg(++parameter);
        }
        sql = QStringLiteral("SELECT * FROM (%1) WHERE %2 LIMIT 1")
                  .arg(m_keyedSql, conditions.join(QStringLiteral(" AND ")));
    }
    SqliteStatement statement = m_connection->prepare(sql);
    for (std::size_t i = 0; i < bound.size(); ++i)
        statement.bindInteger(static_cast<int>(i) + 1, bound[i]);
    if (!statement.step())
        return false;
    const std::size_t tables = m_tables.size();
    for (std::size_t k = 0; k < tables; ++k) {
        const int column = static_cast<int>(k);
        m_keys[row * tables + k] = statement.isNull(column) ? NoRow : statement.integer(column);
    }
    values.resize(count);
    for (std::size_t i = 0; i < count; ++i)
        values[i] = statement.value(static_cast<int>(tables + i));
    return true;
}
