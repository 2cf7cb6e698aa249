#include "db/RecordsetKeyset.h"

#include "db/DbException.h"
#include "db/KeysetQuery.h"
#include "db/RecordsetRows.h"
#include "db/SqlLexer.h"
#include "db/SqliteConnection.h"

#include <algorithm>
#include <mutex>
#include <optional>

namespace {

/// Rows read by one statement when a recordset moves over its rows.
constexpr std::size_t batchSize = 256;
/// Rows read by one statement when a recordset goes to a row that does not continue its walk
/// (a find, a jump, a row read again after a change of the database): the rows after it are
/// seldom read before the next change or jump makes them stale.
constexpr std::size_t shortBatchSize = 16;

/// Selects whose rewrites are kept at most; the next one starts afresh.
constexpr qsizetype maxKeptSelects = 256;

/// The rewrites of a select that a keyset reads and fetches its rows by.
struct KeyedSelect {
    QString keyed;          ///< the select with the row ids
    QString withoutOrder;   ///< the keyed select without its order
    QString unconditional;  ///< the keyed select without its condition
};

/// The rewrites of `select` for `tables`, nullopt when its rows are not rows of those tables.
/// They are made once per select: a recordset opened on the rows of one transit after
/// another (its literals bound as parameters) opens the same select each time.
std::optional<KeyedSelect> keyedSelect(const QString& select, const QStringList& tables)
{
    static std::mutex lock;
    static QHash<QString, std::optional<KeyedSelect>> made;
    const QString key = tables.join(QLatin1Char(',')) + QLatin1Char('\n') + select;
    const std::lock_guard guard(lock);
    const auto kept = made.constFind(key);
    if (kept != made.constEnd())
        return *kept;
    std::optional<KeyedSelect> rewrites;
    if (const std::optional<QString> keyed = KeysetQuery::withRowKeys(select, tables))
        rewrites = KeyedSelect{*keyed, KeysetQuery::withoutOrder(*keyed), KeysetQuery::withoutCondition(*keyed)};
    if (made.size() >= maxKeptSelects)
        made.clear();
    made.insert(key, rewrites);
    return rewrites;
}

} // namespace

bool RecordsetKeyset::open(SqliteConnection& connection, const QString& select,
                           const std::vector<DbValue>& parameters, const QStringList& tables)
{
    clear();
    const std::optional<KeyedSelect> keyed = tables.isEmpty() ? std::nullopt : keyedSelect(select, tables);
    if (!keyed)
        return false;
    m_connection = &connection;
    m_parameters = parameters;
    m_keys.reset(static_cast<std::size_t>(tables.size()));
    std::optional<SqliteStatement> statement;
    try {
        statement.emplace(prepare(keyed->keyed));
    } catch (const DbException&) {
        // A table under another name or a stored query: not rows of the tables.
        clear();
        return false;
    }
    // A read the engine fails is the caller's to tell, not a select of another kind.
    try {
        while (statement->step()) {
            const std::size_t row = m_keys.appendRow();
            for (int k = 0; k < tables.size(); ++k)
                m_keys.key(row, static_cast<std::size_t>(k)) = statement->isNull(k) ? NoRow : statement->integer(k);
        }
    } catch (const DbException&) {
        clear();
        throw;
    }
    for (const QString& table : tables)
        m_tables.push_back({table, QString()});
    m_removed.assign(size(), false);
    m_keyedSql = keyed->withoutOrder;
    m_unconditionalSql = keyed->unconditional;
    return true;
}

void RecordsetKeyset::clear()
{
    m_connection = nullptr;
    m_tables.clear();
    m_keys.clear();
    m_removed.clear();
    m_rowsOfKey.clear();
    m_keyedSql.clear();
    m_unconditionalSql.clear();
    m_parameters.clear();
    m_fetchSql.clear();
    m_batchSql.clear();
    m_rangeSql.clear();
    m_batchRows.reset();
    m_batchIndex.clear();
}

void RecordsetKeyset::append(std::size_t table, std::int64_t rowId)
{
    const std::size_t row = m_keys.appendRow();
    for (std::size_t k = 0; k < m_tables.size(); ++k)
        m_keys.key(row, k) = k == table ? rowId : Unknown;
    m_removed.push_back(false);
    if (table < m_rowsOfKey.size() && !m_rowsOfKey[table].isEmpty())
        m_rowsOfKey[table].insert(rowId, row);
}

std::vector<std::size_t> RecordsetKeyset::rowsWithKeys(std::size_t table, const std::vector<std::int64_t>& rowIds)
{
    std::vector<std::size_t> rows;
    if (rowIds.empty())
        return rows;
    m_rowsOfKey.resize(m_tables.size());
    QMultiHash<std::int64_t, std::size_t>& rowsOfKey = m_rowsOfKey[table];
    if (rowsOfKey.isEmpty()) {
        for (std::size_t row = 0; row < size(); ++row)
            rowsOfKey.insert(key(row, table), row);
    }
    for (const std::int64_t rowId : rowIds) {
        for (auto it = rowsOfKey.constFind(rowId); it != rowsOfKey.constEnd() && it.key() == rowId; ++it) {
            if (!m_removed[*it])
                rows.push_back(*it);
        }
    }
    std::sort(rows.begin(), rows.end());
    return rows;
}

bool RecordsetKeyset::fetch(std::size_t row, std::size_t count, std::uint64_t dataVersion, Row& found)
{
    if (m_removed[row])
        return false;
    if (m_batchVersion != dataVersion || row < m_batchStart || row - m_batchStart >= m_batchIndex.size())
        readBatch(row, count, dataVersion);
    const std::size_t slot = row - m_batchStart;
    if (slot < m_batchIndex.size() && m_batchIndex[slot] != notFound) {
        found = {m_batchRows, m_batchIndex[slot]};
        return true;
    }
    // A row the batch did not find is looked for on its own. A change of a joined column
    // joins the row to another row of the other tables: the row is then found by the row id
    // of its first table alone. A row whose values no longer meet the condition is still
    // one of the keyset's rows: it is read by its row ids whatever its values.
    return fetchByKeys(row, count, Lookup::AllKeys, found) ||
           (m_tables.size() > 1 && fetchByKeys(row, count, Lookup::FirstKey, found)) ||
           fetchByKeys(row, count, Lookup::AllKeysAnyValues, found);
}

bool RecordsetKeyset::fetchByKeys(std::size_t row, std::size_t count, Lookup lookup, Row& found)
{
    // One statement per lookup and pattern of known row ids, each looking the row up by them.
    QString pattern = lookup == Lookup::AllKeysAnyValues ? QStringLiteral("a") : QStringLiteral("c");
    std::vector<std::int64_t> bound;
    for (std::size_t k = 0; k < m_tables.size(); ++k) {
        const std::int64_t id = lookup != Lookup::FirstKey || k == 0 ? key(row, k) : Unknown;
        // Without the condition, a row id not known could pair the row with any row.
        if (id == Unknown && lookup == Lookup::AllKeysAnyValues)
            return false;
        pattern += id == Unknown ? QLatin1Char('u') : id == NoRow ? QLatin1Char('n') : QLatin1Char('v');
        if (isRowId(id))
            bound.push_back(id);
    }
    if (bound.empty())
        return false;
    QString& sql = m_fetchSql[pattern];
    if (sql.isEmpty()) {
        QStringList conditions;
        std::size_t index = 0;
        for (int k = 1; k < pattern.size(); ++k) {
            const QString column = SqlLexer::quoteName(KeysetQuery::keyColumn(k - 1));
            if (pattern[k] == QLatin1Char('n'))
                conditions << column + QStringLiteral(" IS NULL");
            else if (pattern[k] == QLatin1Char('v'))
                conditions << QStringLiteral("%1 = ?%2").arg(column).arg(parameter(++index));
        }
        sql = QStringLiteral("SELECT * FROM (%1) WHERE %2 LIMIT 1")
                  .arg(lookup == Lookup::AllKeysAnyValues ? m_unconditionalSql : m_keyedSql,
                       conditions.join(QStringLiteral(" AND ")));
    }
    SqliteStatement statement = prepare(sql);
    for (std::size_t i = 0; i < bound.size(); ++i)
        statement.bindInteger(parameter(i + 1), bound[i]);
    if (!statement.step())
        return false;
    const std::size_t tables = m_tables.size();
    for (std::size_t k = 0; k < tables; ++k) {
        const int column = static_cast<int>(k);
        const std::int64_t id = statement.isNull(column) ? NoRow : statement.integer(column);
        if (m_keys.key(row, k) != id && k < m_rowsOfKey.size())
            m_rowsOfKey[k].clear();
        m_keys.key(row, k) = id;
    }
    auto values = std::make_shared<RecordsetRows>(count, static_cast<int>(tables));
    values->append(statement);
    found = {std::move(values), 0};
    return true;
}

void RecordsetKeyset::readBatch(std::size_t row, std::size_t count, std::uint64_t dataVersion)
{
    // Reads that walk on from the batch before get a long batch; any other gets a short one.
    const bool continuesWalk = m_batchVersion == dataVersion && row == m_batchStart + m_batchIndex.size();
    m_batchStart = row;
    m_batchVersion = dataVersion;
    m_batchIndex.assign(std::min(continuesWalk ? batchSize : shortBatchSize, size() - row), notFound);
    // The rows of the batch before stay with whoever still holds one of them.
    auto rows = std::make_shared<RecordsetRows>(count, static_cast<int>(m_tables.size()));
    m_batchRows = rows;
    // The batch asks for the rows by the row id of their first table; the ids of the other
    // tables tell the rows of a join apart.
    QHash<std::int64_t, std::size_t> slotOfKey;
    std::vector<std::size_t> nextSlotOfKey(m_batchIndex.size(), m_batchIndex.size());
    for (std::size_t slot = m_batchIndex.size(); slot-- > 0;) {
        bool known = !m_removed[row + slot];
        for (std::size_t k = 0; k < m_tables.size() && known; ++k)
            known = key(row + slot, k) != Unknown && (k > 0 || isRowId(key(row + slot, 0)));
        if (!known)
            continue;
        const auto earlier = slotOfKey.constFind(key(row + slot, 0));
        if (earlier != slotOfKey.constEnd())
            nextSlotOfKey[slot] = *earlier;
        slotOfKey.insert(key(row + slot, 0), slot);
    }
    if (slotOfKey.isEmpty())
        return;
    std::int64_t lowest = std::numeric_limits<std::int64_t>::max();
    std::int64_t highest = std::numeric_limits<std::int64_t>::min();
    for (auto it = slotOfKey.constBegin(); it != slotOfKey.constEnd(); ++it) {
        lowest = std::min(lowest, it.key());
        highest = std::max(highest, it.key());
    }
    // Row ids close together are read as a range, which the engine walks in order; scattered
    // ones are looked up one by one.
    const bool asRange = static_cast<std::uint64_t>(highest - lowest) < 2 * batchSize;
    SqliteStatement statement = prepare(batchSql(asRange));
    if (asRange) {
        statement.bindInteger(parameter(1), lowest);
        statement.bindInteger(parameter(2), highest);
    } else {
        std::size_t index = 0;
        for (auto it = slotOfKey.constBegin(); it != slotOfKey.constEnd(); ++it)
            statement.bindInteger(parameter(++index), it.key());
    }
    while (statement.step()) {
        auto slot = slotOfKey.value(statement.integer(0), m_batchIndex.size());
        while (slot < m_batchIndex.size() && (m_batchIndex[slot] != notFound || !hasKeysOf(row + slot, statement)))
            slot = nextSlotOfKey[slot];
        if (slot >= m_batchIndex.size())
            continue;
        m_batchIndex[slot] = rows->rowCount();
        rows->append(statement);
    }
}

QString RecordsetKeyset::batchSql(bool asRange)
{
    QString& sql = asRange ? m_rangeSql : m_batchSql;
    if (!sql.isEmpty())
        return sql;
    const QString key = SqlLexer::quoteName(KeysetQuery::keyColumn(0));
    if (asRange) {
        sql = QStringLiteral("SELECT * FROM (%1) WHERE %2 BETWEEN ?%3 AND ?%4")
                  .arg(m_keyedSql, key)
                  .arg(parameter(1))
                  .arg(parameter(2));
        return sql;
    }
    QStringList parameters;
    for (std::size_t i = 1; i <= batchSize; ++i)
        parameters << QStringLiteral("?%1").arg(parameter(i));
    sql = QStringLiteral("SELECT * FROM (%1) WHERE %2 IN (%3)").arg(m_keyedSql, key, parameters.join(QLatin1Char(',')));
    return sql;
}

SqliteStatement RecordsetKeyset::prepare(const QString& sql) const
{
    SqliteStatement statement = m_connection->prepare(sql);
    for (std::size_t i = 0; i < m_parameters.size(); ++i)
        statement.bind(static_cast<int>(i + 1), m_parameters[i]);
    return statement;
}

bool RecordsetKeyset::hasKeysOf(std::size_t row, const SqliteStatement& statement) const
{
    for (std::size_t k = 0; k < m_tables.size(); ++k) {
        const int column = static_cast<int>(k);
        if (key(row, k) != (statement.isNull(column) ? NoRow : statement.integer(column)))
            return false;
    }
    return true;
}
