#include "db/CMFCDaoRecordset.h"

#include "db/CMFCDaoDatabase.h"
#include "db/CompiledFilter.h"
#include "db/CompiledFilters.h"
#include "db/ConditionLiterals.h"
#include "db/DbException.h"
#include "db/FieldValue.h"
#include "db/JetSqlTranslator.h"
#include "db/RecordsetFilter.h"
#include "db/RecordsetRows.h"
#include "db/SchemaEditor.h"
#include "db/SqlLexer.h"
#include "db/SqlTemplate.h"
#include "db/SqliteConnection.h"
#include "db/SqliteSavepoint.h"


#include <sqlite3.h>

#include <algorithm>
#include <map>
#include <mutex>

namespace {

constexpr int maxCachedFinds = 64;
constexpr std::size_t maxLiteralColumns = 64;

const QString dateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString columnText(const char* text)
{
    return text ? QString::fromUtf8(text) : QString();
}

} // namespace

CMFCDaoRecordset::CMFCDaoRecordset(CMFCDaoDatabase* database)
    : m_database(database)
{
}

CMFCDaoRecordset::~CMFCDaoRecordset()
{
    Close();
}

bool CMFCDaoRecordset::Open(int openType, const QString& sql)
{
    if (!m_database)
        throw DbException(DbException::ObjectInvalid, QStringLiteral("the recordset has no database"));
    SqliteConnection& connection = m_database->connection();
    std::lock_guard lock(connection.mutex());
    if (!connection.isOpen())
        throw DbException(DbException::ObjectInvalid, QStringLiteral("the database is not open"));
    Close();
    try {
        if (openType != dbOpenDynaset && openType != dbOpenSnapshot)
            throw DbException(DbException::OtherError, QStringLiteral("unknown open type %1").arg(openType));
        const SnapshotCache::Snapshot* kept =
            openType == dbOpenSnapshot && m_database->MemoryReads()
                ? m_database->snapshots().find(sql, connection.tableChanges())
                : nullptr;
        if (kept) {
            m_columns = kept->columns;
            m_rows = kept->rows;
            m_filters = kept->filters;
        } else {
            QString error;
            const std::optional<QString> select = JetSqlTranslator::translateQuery(sql, &error);
            if (!select)
                throw DbException(DbException::SyntaxError, error);
            // The literals of its condition are bound: the recordsets of one shape ("the rows
            // of transit 12", "of transit 13") share their prepared statements.
            const ConditionLiterals literals(*select);
            readColumns(literals.shape());
            if (openType == dbOpenDynaset)
                openKeyset(literals.shape(), literals.values());
            if (m_keyset.isOpen())
                m_filters = std::make_shared<CompiledFilters>(/*leaveOneTableToEngine=*/true);
            else
                materialise(sql, literals);
        }
        m_open = true;
        if (const std::optional<std::size_t> first = liveRow(0, true))
            standOn(*first);
        return true;
    } catch (const DbException& error) {
        Close();
        return fail(error.text(), error.number());
    }
}

void CMFCDaoRecordset::readColumns(const QString& sql)
{
    SqliteStatement statement = m_database->connection().prepare(sql);
    sqlite3_stmt* handle = statement.handle();
    const int count = statement.columnCount();
    if (count == 0)
        throw DbException(DbException::SyntaxError, QStringLiteral("not a query: %1").arg(sql));
    for (int i = 0; i < count; ++i) {
        RecordsetColumn column;
        column.name = columnText(sqlite3_column_name(handle, i));
        column.table = columnText(sqlite3_column_table_name(handle, i));
        column.origin = columnText(sqlite3_column_origin_name(handle, i));
        column.type = JetColumn::typeFromDeclared(columnText(sqlite3_column_decltype(handle, i)), &column.size);
        m_columns.push_back(column);
    }
}

void CMFCDaoRecordset::openKeyset(const QString& sql, const std::vector<DbValue>& parameters)
{
    QStringList tables;
    for (const RecordsetColumn& column : m_columns) {
        if (!column.table.isEmpty() && !tables.contains(column.table, Qt::CaseInsensitive))
            tables << column.table;
    }
    if (!m_keyset.open(m_database->connection(), sql, parameters, tables))
        return;
    for (RecordsetKeyset::Table& table : m_keyset.tables())
        table.counter = m_database->m_schema->counterColumn(table.name);
    for (RecordsetColumn& column : m_columns) {
        for (int k = 0; k < tables.size() && !column.table.isEmpty(); ++k) {
            if (SqlLexer::sameName(tables[k], column.table))
                column.tableIndex = k;
        }
        const QString& counter =
            column.tableIndex >= 0 ? m_keyset.tables()[static_cast<std::size_t>(column.tableIndex)].counter : QString();
        column.counter = !counter.isEmpty() && SqlLexer::sameName(column.origin, counter);
    }
}

void CMFCDaoRecordset::materialise(const QString& sql, const ConditionLiterals& select)
{
    SqliteConnection& connection = m_database->connection();
    const std::uint64_t stamp = connection.tableChanges().stamp();
    SqliteStatement statement = connection.prepare(select.shape());
    for (std::size_t i = 0; i < select.values().size(); ++i)
        statement.bind(static_cast<int>(i + 1), select.values()[i]);
    const int count = statement.columnCount();
    auto rows = std::make_shared<RecordsetRows>(static_cast<std::size_t>(count));
    while (statement.step())
        rows->append(statement);
    m_rows = std::move(rows);
    m_filters = std::make_shared<CompiledFilters>(/*leaveOneTableToEngine=*/false);
    const TableChanges::Access& access = statement.access();
    if (m_database->MemoryReads() && access.writes.isEmpty() && !access.changesAll && !access.variesByCall)
        m_database->snapshots().keep(sql, {m_columns, m_rows, m_filters}, access.reads, stamp);
}

void CMFCDaoRecordset::Close()
{
    m_open = false;
    m_columns.clear();
    m_columnByName.clear();
    m_literalColumns.clear();
    m_insertSql.clear();
    m_lastInsert = nullptr;
    m_updateSql.clear();
    m_lastUpdate = nullptr;
    m_idColumn = -1;
    m_idCondition.clear();
    m_matchTable = -1;
    m_matchCondition.clear();
    m_matchSql.clear();
    m_keyset.clear();
    m_rows.reset();
    m_position = 0;
    m_bof = true;
    m_eof = true;
    m_hasCurrent = false;
    m_currentRead = true;
    m_current = {};
    m_finds.clear();
    m_filters.reset();
    cancelEdit();
}

std::size_t CMFCDaoRecordset::rowCount() const
{
    if (m_keyset.isOpen())
        return m_keyset.size();
    return m_rows ? m_rows->rowCount() : 0;
}

std::optional<std::size_t> CMFCDaoRecordset::liveRow(std::size_t from, bool forward) const
{
    const std::size_t count = rowCount();
    const auto isLive = [this](std::size_t row) { return !m_keyset.isOpen() || !m_keyset.isRemoved(row); };
    if (forward) {
        for (std::size_t row = from; row < count; ++row) {
            if (isLive(row))
                return row;
        }
        return std::nullopt;
    }
    if (count == 0)
        return std::nullopt;
    for (std::size_t row = std::min(from, count - 1);; --row) {
        if (isLive(row))
            return row;
        if (row == 0)
            return std::nullopt;
    }
}

void CMFCDaoRecordset::goTo(std::size_t row)
{
    standOn(row);
    readCurrent();
}

void CMFCDaoRecordset::standOn(std::size_t row)
{
    m_position = row;
    m_bof = false;
    m_eof = false;
    // Rows read once are read value by value, as the getters ask for them.
    m_currentRead = !m_keyset.isOpen();
    m_hasCurrent = m_currentRead;
    m_foundLiveAt.reset();
}

void CMFCDaoRecordset::readCurrent() const
{
    m_currentRead = true;
    m_hasCurrent = !m_keyset.isOpen() || m_keyset.fetch(m_position, m_columns.size(), m_database->dataVersion(), m_current);
}

bool CMFCDaoRecordset::hasCurrentRow() const
{
    if (!m_currentRead) {
        std::lock_guard lock(m_database->connection().mutex());
        try {
            readCurrent();
        } catch (const DbException& error) {
            m_hasCurrent = false;
            m_database->fail(error.text(), error.number());
        }
    }
    return m_hasCurrent;
}

const DbValue* CMFCDaoRecordset::rowValues(std::size_t row, const std::vector<int>& columns, std::vector<DbValue>& scratch)
{
    if (!m_keyset.isOpen()) {
        m_rows->read(row, columns, scratch);
        return scratch.data();
    }
    RecordsetKeyset::Row found;
    if (!m_keyset.fetch(row, m_columns.size(), m_database->dataVersion(), found))
        return nullptr;
    found.rows->read(found.index, columns, scratch);
    return scratch.data();
}

void CMFCDaoRecordset::cancelEdit()
{
    m_editMode = EditMode::None;
    m_buffer.clear();
    m_bufferSet.clear();
    m_bufferRead = true;
    m_reservedKey = 0;
}

void CMFCDaoRecordset::MoveFirst()
{
    moveToEnd(/*first=*/true);
}

void CMFCDaoRecordset::MoveNext()
{
    if (!m_open)
        return;
    // Rows read once are the recordset's own: moving over them needs no connection.
    std::unique_lock lock(m_database->connection().mutex(), std::defer_lock);
    if (m_keyset.isOpen())
        lock.lock();
    cancelEdit();
    if (m_eof)
        throw DbException(DbException::NoCurrentRecord, QStringLiteral("no current record"));
    const std::optional<std::size_t> row = liveRow(m_bof ? 0 : m_position + 1, true);
    if (!row) {
        m_position = rowCount();
        m_bof = false;
        m_eof = true;
        m_hasCurrent = false;
        m_currentRead = true;
        return;
    }
    goTo(*row);
}

void CMFCDaoRecordset::MoveLast()
{
    moveToEnd(/*first=*/false);
}

void CMFCDaoRecordset::moveToEnd(bool first)
{
    if (!m_open)
        return;
    std::lock_guard lock(m_database->connection().mutex());
    cancelEdit();
    const std::optional<std::size_t> row = first ? liveRow(0, true) : liveRow(rowCount(), false);
    if (!row)
        throw DbException(DbException::NoCurrentRecord, QStringLiteral("no current record"));
    goTo(*row);
}

bool CMFCDaoRecordset::FindFirst(const QString& filter)
{
    if (!m_open || (m_bof && m_eof))
        return false;
    const std::optional<std::size_t> first = liveRow(0, true);
    if (!first)
        return false;
    if (find(filter, *first, true))
        return true;
    // No match leaves the first row current, read only when it is used: the usual next step
    // is AddNew.
    cancelEdit();
    standOn(*first);
    return false;
}

bool CMFCDaoRecordset::FindNext(const QString& filter)
{
    if (!m_open || m_eof)
        return false;
    return find(filter, m_bof ? 0 : m_position + 1, true);
}

bool CMFCDaoRecordset::FindLast(const QString& filter)
{
    if (!m_open || (m_bof && m_eof))
        return false;
    const std::optional<std::size_t> last = liveRow(rowCount(), false);
    if (!last)
        return false;
    // Standing on the last row, which is read only when it is used.
    cancelEdit();
    standOn(*last);
    return find(filter, m_position, false);
}

bool CMFCDaoRecordset::FindFirstAndDelete(const QString& filter)
{
    return FindFirst(filter) && Delete();
}

bool CMFCDaoRecordset::find(const QString& filter, std::size_t from, bool forward)
{
    std::lock_guard lock(m_database->connection().mutex());
    try {
        std::optional<std::size_t> found;
        bool decided = false;
        const CompiledFilters::TableCondition* onTable = nullptr;
        if (m_database->MemoryReads()) {
            CompiledFilters::Filter& kept = m_filters->find(filter, m_columns);
            if (kept.onTable)
                onTable = &*kept.onTable;
            if (kept.compiled) {
                try {
                    found = findCompiled(kept, from, forward);
                    decided = true;
                } catch (const CompiledFilter::Undecided&) {
                    kept.compiled.reset();
                }
            }
        }
        bool foundInTable = false;
        if (!decided) {
            const FindResult& result = matchingRows(filter, onTable);
            found = forward ? nextMatch(result.positions, from) : previousMatch(result.positions, from);
            foundInTable = result.foundInTable;
        }
        if (!found)
            return false;
        standOnFound(*found, foundInTable);
        return true;
    } catch (const DbException& error) {
        return fail(error.text(), error.number());
    }
}

void CMFCDaoRecordset::standOnFound(std::size_t row, bool foundInTable)
{
    cancelEdit();
    if (!foundInTable) {
        goTo(row);
        return;
    }
    // The engine has just found the row in its table: it is read when it is used, so that a
    // row found to be edited is written without being read.
    standOn(row);
    m_foundLiveAt = m_database->dataVersion();
}

void CMFCDaoRecordset::NoteRowGone(const QString& column)
{
    if (m_database->lastEngineError().isEmpty())
        fail(QStringLiteral("no row holds its %1").arg(column), DbException::RecordDeleted);
}

bool CMFCDaoRecordset::FindFirstWithId(const QString& column, const CDatabaseId& id)
{
    const int index = m_open ? columnIndex(column) : -1;
    if (index < 0 || !id.IsValid() || m_keyset.tables().size() != 1
        || m_columns[static_cast<std::size_t>(index)].tableIndex != 0) {
        QString filter;
        FormatSql(filter, column + QStringLiteral(" = {*}"), id);
        return FindFirst(filter);
    }
    const std::optional<std::size_t> first = liveRow(0, true);
    if (!first)
        return false;
    if (index != m_idColumn) {
        m_idColumn = index;
        m_idCondition = SqlLexer::quoteName(m_columns[static_cast<std::size_t>(index)].origin) + QStringLiteral(" = ?1");
    }
    std::lock_guard lock(m_database->connection().mutex());
    try {
        const std::vector<std::size_t> rows = matchOnTable({0, m_idCondition, {DbValue::fromInteger(id.GetValue())}});
        if (const std::optional<std::size_t> found = nextMatch(rows, *first)) {
            standOnFound(*found, /*foundInTable=*/true);
            return true;
        }
    } catch (const DbException& error) {
        fail(error.text(), error.number());
    }
    // As FindFirst: no match leaves the first row current.
    cancelEdit();
    standOn(*first);
    return false;
}

std::optional<std::size_t> CMFCDaoRecordset::findCompiled(CompiledFilters::Filter& kept, std::size_t from, bool forward)
{
    // Rows read once never change: the rows of one key after another are looked up among the
    // rows sorted out by the key's column, and from the second find of any other filter on,
    // the positions of all the rows it matches are kept; each find is a search in them.
    if (!m_keyset.isOpen()) {
        if (const std::optional<std::pair<int, std::int64_t>> key = kept.compiled->columnEqualToInteger()) {
            const std::vector<std::size_t>& rows = m_filters->rowsHolding(key->first, key->second, *m_rows);
            return forward ? nextMatch(rows, from) : previousMatch(rows, from);
        }
    }
    // A filter that requires a key ("DraftInfoId = 7 and ...") is tested only on the rows
    // holding the key.
    static const std::vector<CompiledFilter::KeyTerm> noKeys;
    if (!m_keyset.isOpen() && !kept.keys)
        kept.keys = kept.compiled->keyTerms();
    const std::vector<CompiledFilter::KeyTerm>& keys = m_keyset.isOpen() ? noKeys : *kept.keys;
    if (!m_keyset.isOpen() && !kept.matches && ++kept.uses > 1)
        kept.matches = keys.empty() ? everyMatch(*kept.compiled) : everyMatchAmong(*kept.compiled, keys);
    if (kept.matches)
        return forward ? nextMatch(*kept.matches, from) : previousMatch(*kept.matches, from);
    return keys.empty() ? scan(*kept.compiled, from, forward) : scanAmong(*kept.compiled, keys, from, forward);
}

std::vector<std::size_t> CMFCDaoRecordset::everyMatch(const CompiledFilter& compiled)
{
    std::vector<std::size_t> matches;
    std::vector<DbValue> scratch;
    for (std::size_t row = 0; row < m_rows->rowCount(); ++row) {
        if (compiled.matches(rowValues(row, compiled.columns(), scratch)))
            matches.push_back(row);
    }
    return matches;
}

std::vector<std::size_t> CMFCDaoRecordset::everyMatchAmong(const CompiledFilter& compiled,
                                                           const std::vector<CompiledFilter::KeyTerm>& keys)
{
    std::vector<std::size_t> matches;
    std::vector<DbValue> scratch;
    for (const CompiledFilter::KeyTerm& key : keys) {
        for (const std::size_t row : m_filters->rowsHolding(key, *m_rows)) {
            if (compiled.matches(rowValues(row, compiled.columns(), scratch)))
                matches.push_back(row);
        }
    }
    std::sort(matches.begin(), matches.end());
    matches.erase(std::unique(matches.begin(), matches.end()), matches.end());
    return matches;
}

std::optional<std::size_t> CMFCDaoRecordset::scanAmong(const CompiledFilter& compiled,
                                                       const std::vector<CompiledFilter::KeyTerm>& keys,
                                                       std::size_t from, bool forward)
{
    // The nearest match of every key's rows; the nearest of them is the find's.
    std::optional<std::size_t> nearest;
    std::vector<DbValue> scratch;
    const auto matches = [&](std::size_t row) { return compiled.matches(rowValues(row, compiled.columns(), scratch)); };
    for (const CompiledFilter::KeyTerm& key : keys) {
        const std::vector<std::size_t>& rows = m_filters->rowsHolding(key, *m_rows);
        std::optional<std::size_t> found;
        if (forward) {
            const auto match = std::find_if(std::lower_bound(rows.begin(), rows.end(), from), rows.end(), matches);
            if (match != rows.end())
                found = *match;
        } else {
            const auto before = std::make_reverse_iterator(std::upper_bound(rows.begin(), rows.end(), from));
            const auto match = std::find_if(before, rows.rend(), matches);
            if (match != rows.rend())
                found = *match;
        }
        if (found && (!nearest || (forward ? *found < *nearest : *found > *nearest)))
            nearest = found;
    }
    return nearest;
}

std::optional<std::size_t> CMFCDaoRecordset::scan(const CompiledFilter& compiled, std::size_t from, bool forward)
{
    const std::size_t count = rowCount();
    std::vector<DbValue> scratch;
    for (std::size_t row = from; row < count; forward ? ++row : --row) {
        const bool live = !m_keyset.isOpen() || !m_keyset.isRemoved(row);
        const DbValue* values = live ? rowValues(row, compiled.columns(), scratch) : nullptr;
        if (values && compiled.matches(values))
            return row;
        if (!forward && row == 0)
            break;
    }
    return std::nullopt;
}

std::optional<std::size_t> CMFCDaoRecordset::nextMatch(const std::vector<std::size_t>& rows, std::size_t from)
{
    const auto next = std::lower_bound(rows.begin(), rows.end(), from);
    return next != rows.end() ? std::optional<std::size_t>(*next) : std::nullopt;
}

std::optional<std::size_t> CMFCDaoRecordset::previousMatch(const std::vector<std::size_t>& rows, std::size_t from)
{
    const auto next = std::upper_bound(rows.begin(), rows.end(), from);
    return next != rows.begin() ? std::optional<std::size_t>(*(next - 1)) : std::nullopt;
}

const CMFCDaoRecordset::FindResult& CMFCDaoRecordset::matchingRows(const QString& filter,
                                                                   const CompiledFilters::TableCondition* onTable)
{
    const std::uint64_t version = m_database->dataVersion();
    const auto cached = m_finds.constFind(filter);
    if (cached != m_finds.constEnd() && cached->version == version && cached->rows == rowCount())
        return *cached;
    std::vector<std::size_t> rows;
    // Rows of a keyset of one table that the engine finds are rows of that table now.
    bool foundInTable = m_keyset.tables().size() == 1;
    if (onTable) {
        rows = matchOnTable(*onTable);
    } else {
        const RecordsetFilter parsed(filter, m_columns);
        if (!parsed.isValid())
            throw DbException(DbException::UnknownField, parsed.error());
        const int table = m_keyset.isOpen() ? parsed.tableIndex() : -1;
        if (table >= 0) {
            // The literals of the condition are bound, so that the finds of one key after
            // another share one prepared statement.
            const ConditionLiterals literals(
                parsed.conditionOnTable(m_keyset.tables()[static_cast<std::size_t>(table)].name));
            rows = matchOnTable({table, literals.shape(), literals.values()});
        } else {
            rows = matchRowByRow(parsed.conditionOnParameters(), parsed.namedColumns());
            foundInTable = false;
        }
    }
    if (m_finds.size() >= maxCachedFinds)
        m_finds.clear();
    FindResult& result = m_finds[filter];
    result = {version, rowCount(), std::move(rows), foundInTable};
    return result;
}

std::vector<std::size_t> CMFCDaoRecordset::matchOnTable(const CompiledFilters::TableCondition& condition)
{
    // The engine finds the matching rows of the table (with its indexes); the keyset says
    // which of them belong to the recordset, in its order.
    const std::size_t k = static_cast<std::size_t>(condition.table);
    // The finds of one key after another share the condition and its statement.
    if (condition.table != m_matchTable || condition.condition != m_matchCondition) {
        m_matchTable = condition.table;
        m_matchCondition = condition.condition;
        m_matchSql = QStringLiteral("SELECT rowid FROM %1 WHERE %2")
                         .arg(SqlLexer::quoteName(m_keyset.tables()[k].name), condition.condition);
    }
    SqliteStatement statement = m_database->connection().prepare(m_matchSql);
    for (std::size_t i = 0; i < condition.values.size(); ++i)
        statement.bind(static_cast<int>(i + 1), condition.values[i]);
    // Each row of the table once.
    std::vector<std::int64_t> matching;
    while (statement.step())
        matching.push_back(statement.integer(0));
    return m_keyset.rowsWithKeys(k, matching);
}

std::vector<std::size_t> CMFCDaoRecordset::matchRowByRow(const QString& condition, const std::vector<int>& columns)
{
    SqliteStatement statement = m_database->connection().prepare(
        QStringLiteral("SELECT CASE WHEN (%1) THEN 1 ELSE 0 END").arg(condition));
    std::vector<std::size_t> rows;
    std::vector<DbValue> scratch;
    const std::size_t count = rowCount();
    for (std::size_t row = 0; row < count; ++row) {
        const DbValue* values = rowValues(row, columns, scratch);
        if (!values)
            continue;
        for (int column : columns)
            statement.bind(column + 1, values[static_cast<std::size_t>(column)]);
        const bool match = statement.step() && statement.integer(0) != 0;
        statement.reset();
        if (match)
            rows.push_back(row);
    }
    return rows;
}

bool CMFCDaoRecordset::AddNew()
{
    if (!m_open)
        return false;
    std::lock_guard lock(m_database->connection().mutex());
    if (!m_keyset.isOpen())
        return fail(QStringLiteral("the recordset cannot be changed"));
    try {
        cancelEdit();
        const RecordsetKeyset::Table& table = m_keyset.tables().front();
        const std::int64_t reserved = table.counter.isEmpty() ? 0 : m_database->reserveCounter(table.name);
        m_buffer.assign(m_columns.size(), DbValue());
        m_bufferSet.assign(m_columns.size(), false);
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            if (reserved && m_columns[i].tableIndex == 0 && m_columns[i].counter)
                m_buffer[i] = DbValue::fromInteger(reserved);
        }
        m_reservedKey = reserved;
        m_editMode = EditMode::Adding;
        return true;
    } catch (const DbException& error) {
        return fail(error.text(), error.number());
    }
}

bool CMFCDaoRecordset::Edit()
{
    m_lastStatus = StatusOk;
    if (!m_open || !m_keyset.isOpen() || m_bof || m_eof || (!currentKnownLive() && !hasCurrentRow())) {
        m_lastStatus = StatusOtherError;
        return fail(QStringLiteral("no current record to edit"));
    }
    cancelEdit();
    // Update writes the columns set alone: the row's values are read only when a getter asks
    // for a column that was not set.
    m_buffer.assign(m_columns.size(), DbValue());
    m_bufferSet.assign(m_columns.size(), false);
    m_bufferRead = false;
    m_editMode = EditMode::Editing;
    return true;
}

bool CMFCDaoRecordset::currentKnownLive() const
{
    return !m_currentRead && m_foundLiveAt == m_database->dataVersion();
}

bool CMFCDaoRecordset::readEditedRow() const
{
    if (!hasCurrentRow())
        return false;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (!m_bufferSet[i])
            m_buffer[i] = m_current.rows->value(m_current.index, i);
    }
    m_bufferRead = true;
    return true;
}

bool CMFCDaoRecordset::Update()
{
    m_lastStatus = StatusOk;
    if (m_editMode == EditMode::None) {
        m_lastStatus = StatusOtherError;
        return fail(QStringLiteral("Update without AddNew or Edit"));
    }
    std::lock_guard lock(m_database->connection().mutex());
    try {
        if (m_editMode == EditMode::Adding) {
            insertRow();
            m_database->noteChange();
        } else {
            // Notes the change itself before it reads the row again: the rows read then are
            // as the change left them, and stay valid for the moves that follow.
            updateRow();
        }
        cancelEdit();
        return true;
    } catch (const DbException& error) {
        m_lastStatus = error.number() == DbException::DuplicateKey ? StatusDuplicateKey : StatusOtherError;
        return fail(error.text(), error.number());
    }
}

void CMFCDaoRecordset::insertRow()
{
    int table = -1;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (!m_bufferSet[i])
            continue;
        if (table >= 0 && m_columns[i].tableIndex != table)
            throw DbException(DbException::FieldNotUpdatable,
                              QStringLiteral("a new row takes the columns of one table"));
        table = m_columns[i].tableIndex;
    }
    table = std::max(table, 0);
    const RecordsetKeyset::Table& target = m_keyset.tables()[static_cast<std::size_t>(table)];
    const ChangeStatement& insert = keptStatement(m_insertSql, m_lastInsert, table, m_bufferSet,
                                                  [&](ChangeStatement& made) { made.sql = insertStatement(target); });
    SqliteConnection& connection = m_database->connection();
    SqliteStatement statement = connection.prepare(insert.sql);
    int parameter = 0;
    if (!target.counter.isEmpty()) {
        statement.bindInteger(++parameter, table == 0 && m_reservedKey ? m_reservedKey
                                                                      : m_database->reserveCounter(target.name));
    }
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (m_bufferSet[i])
            statement.bind(++parameter, m_buffer[i]);
    }
    statement.run();
    const bool wasEmpty = m_bof && m_eof;
    m_keyset.append(static_cast<std::size_t>(table), connection.lastInsertRowid());
    // A recordset that was empty stands on its first row, read when it is used; otherwise the
    // current row stays.
    if (wasEmpty)
        standOn(rowCount() - 1);
}

QString CMFCDaoRecordset::insertStatement(const RecordsetKeyset::Table& target) const
{
    QStringList names;
    if (!target.counter.isEmpty())
        names << SqlLexer::quoteName(target.counter);
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (m_bufferSet[i])
            names << SqlLexer::quoteName(m_columns[i].origin);
    }
    const QString table = SqlLexer::quoteName(target.name);
    if (names.isEmpty())
        return QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
    QStringList parameters;
    for (int i = 1; i <= names.size(); ++i)
        parameters << QStringLiteral("?%1").arg(i);
    return QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
        .arg(table, names.join(QLatin1Char(',')), parameters.join(QLatin1Char(',')));
}

void CMFCDaoRecordset::updateRow()
{
    // The row of one table changes in one statement; the rows of several tables change together
    // or not at all.
    int onlyTable = -1;
    bool severalTables = false;
    for (std::size_t i = 0; i < m_columns.size(); ++i) {
        if (!m_bufferSet[i])
            continue;
        severalTables = severalTables || (onlyTable >= 0 && m_columns[i].tableIndex != onlyTable);
        onlyTable = m_columns[i].tableIndex;
    }
    SqliteConnection& connection = m_database->connection();
    const auto write = [&](int table, const std::vector<bool>& columnsSet) {
        const std::int64_t key = m_keyset.key(m_position, static_cast<std::size_t>(table));
        if (!RecordsetKeyset::isRowId(key))
            throw DbException(DbException::FieldNotUpdatable, QStringLiteral("the row has no row in that table"));
        const ChangeStatement& change = updateStatement(table, columnsSet);
        SqliteStatement statement = connection.prepare(change.sql);
        int parameter = 0;
        for (const std::size_t column : change.columns)
            statement.bind(++parameter, m_buffer[column]);
        statement.bindInteger(++parameter, key);
        statement.run();
        if (connection.changes() == 0)
            throw DbException(DbException::RecordDeleted, QStringLiteral("the record is deleted"));
    };
    if (!severalTables) {
        if (onlyTable >= 0)
            write(onlyTable, m_bufferSet);
    } else {
        SqliteSavepoint savepoint(connection);
        for (std::size_t table = 0; table < m_keyset.tables().size(); ++table) {
            std::vector<bool> columnsSet(m_columns.size(), false);
            bool any = false;
            for (std::size_t i = 0; i < m_columns.size(); ++i) {
                columnsSet[i] = m_bufferSet[i] && m_columns[i].tableIndex == static_cast<int>(table);
                any = any || columnsSet[i];
            }
            if (any)
                write(static_cast<int>(table), columnsSet);
        }
        savepoint.release();
    }
    // The row is read again as it now is, not as a batch read before holds it, when it is used:
    // a save that edits one row after another moves on without reading it.
    m_database->noteChange();
    standOn(m_position);
    // The row of a keyset of one table was just written: it is there.
    if (m_keyset.tables().size() == 1)
        m_foundLiveAt = m_database->dataVersion();
}

template <class Make>
const CMFCDaoRecordset::ChangeStatement& CMFCDaoRecordset::keptStatement(ChangeStatements& made,
                                                                         const ChangeStatement*& last, int table,
                                                                         const std::vector<bool>& columnsSet,
                                                                         const Make& make)
{
    if (last && last->table == table && last->columnsSet == columnsSet)
        return *last;
    ChangeStatement& kept = made[{table, columnsSet}];
    if (kept.sql.isEmpty()) {
        kept.table = table;
        kept.columnsSet = columnsSet;
        make(kept);
    }
    last = &kept;
    return kept;
}

const CMFCDaoRecordset::ChangeStatement& CMFCDaoRecordset::updateStatement(int table, const std::vector<bool>& columnsSet)
{
    return keptStatement(m_updateSql, m_lastUpdate, table, columnsSet, [&](ChangeStatement& made) {
        QStringList assignments;
        for (std::size_t i = 0; i < m_columns.size(); ++i) {
            if (!columnsSet[i])
                continue;
            made.columns.push_back(i);
            assignments << QStringLiteral("%1 = ?%2").arg(SqlLexer::quoteName(m_columns[i].origin)).arg(made.columns.size());
        }
        made.sql = QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?%3")
                       .arg(SqlLexer::quoteName(m_keyset.tables()[static_cast<std::size_t>(table)].name),
                            assignments.join(QStringLiteral(", ")))
                       .arg(made.columns.size() + 1);
    });
}

bool CMFCDaoRecordset::Delete()
{
    m_lastStatus = StatusOk;
    if (!m_open || !m_keyset.isOpen() || m_bof || m_eof || (!currentKnownLive() && !hasCurrentRow())) {
        m_lastStatus = StatusOtherError;
        return fail(QStringLiteral("no current record to delete"));
    }
    SqliteConnection& connection = m_database->connection();
    std::lock_guard lock(connection.mutex());
    try {
        const std::int64_t key = m_keyset.key(m_position, 0);
        if (!RecordsetKeyset::isRowId(key))
            throw DbException(DbException::RecordDeleted, QStringLiteral("the row has no row to delete"));
        SqliteStatement statement = connection.prepare(
            QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(SqlLexer::quoteName(m_keyset.tables().front().name)));
        statement.bindInteger(1, key);
        statement.run();
        if (connection.changes() == 0)
            throw DbException(DbException::RecordDeleted, QStringLiteral("the record is deleted"));
        cancelEdit();
        m_keyset.remove(m_position);
        m_hasCurrent = false;
        m_currentRead = true;
        m_database->noteChange();
        return true;
    } catch (const DbException& error) {
        m_lastStatus = error.number() == DbException::RelatedRecordsExist ? StatusRelatedRecords : StatusOtherError;
        return fail(error.text(), error.number());
    }
}

int CMFCDaoRecordset::columnIndex(const QString& name) const
{
    // A name written as a literal keeps its address for the whole run: it is found by that
    // address before its text is hashed.
    const bool literal = !name.data_ptr().isMutable();
    if (literal) {
        for (const LiteralColumn& known : m_literalColumns) {
            if (known.text == name.constData() && known.size == name.size())
                return known.index;
        }
    }
    const int index = columnIndexByName(name);
    if (literal && m_literalColumns.size() < maxLiteralColumns)
        m_literalColumns.push_back({name.constData(), name.size(), index});
    return index;
}

int CMFCDaoRecordset::columnIndexByName(const QString& name) const
{
    const auto cached = m_columnByName.constFind(name);
    if (cached != m_columnByName.constEnd())
        return *cached;
    int index = -1;
    for (std::size_t i = 0; i < m_columns.size() && index < 0; ++i) {
        if (SqlLexer::sameName(m_columns[i].name, name))
            index = static_cast<int>(i);
    }
    // "Table.Column" names the column taken from that table.
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    for (std::size_t i = 0; i < m_columns.size() && index < 0 && dot > 0; ++i) {
        if (SqlLexer::sameName(m_columns[i].table, name.left(dot)) && SqlLexer::sameName(m_columns[i].origin, name.mid(dot + 1)))
            index = static_cast<int>(i);
    }
    m_columnByName.insert(name, index);
    return index;
}

const DbValue* CMFCDaoRecordset::currentValue(const QString& name, DbValue& scratch, int* column) const
{
    const int index = columnIndex(name);
    if (index < 0)
        return nullptr;
    if (column)
        *column = index;
    const auto at = static_cast<std::size_t>(index);
    if (m_editMode != EditMode::None) {
        if (!m_bufferSet[at] && !m_bufferRead && !readEditedRow())
            return nullptr;
        return &m_buffer[at];
    }
    if (!hasCurrentRow())
        return nullptr;
    scratch = m_keyset.isOpen() ? m_current.rows->value(m_current.index, at) : m_rows->value(m_position, at);
    return &scratch;
}

std::optional<std::int64_t> CMFCDaoRecordset::currentInteger(const QString& name) const
{
    int column = -1;
    DbValue scratch;
    const DbValue* current = currentValue(name, scratch, &column);
    return current ? FieldValue::integer(m_columns[static_cast<std::size_t>(column)], *current) : std::nullopt;
}

bool CMFCDaoRecordset::GetInt(const QString& name, int& value) const
{
    const std::optional<std::int64_t> number = currentInteger(name);
    if (!number)
        return false;
    value = static_cast<std::int16_t>(static_cast<std::uint16_t>(*number & 0xFFFF));
    return true;
}

bool CMFCDaoRecordset::GetBool(const QString& name, bool& value) const
{
    int number = 0;
    const bool read = GetInt(name, number);
    value = read && number != 0;
    return read;
}

bool CMFCDaoRecordset::GetLong(const QString& name, long& value) const
{
    const std::optional<std::int64_t> number = currentInteger(name);
    if (!number)
        return false;
    value = static_cast<long>(*number);
    return true;
}

bool CMFCDaoRecordset::GetDouble(const QString& name, double& value) const
{
    DbValue scratch;
    const DbValue* current = currentValue(name, scratch);
    if (!current || !current->isNumber())
        return false;
    value = current->type() == DbValue::Integer ? static_cast<double>(current->integer()) : current->real();
    return true;
}

bool CMFCDaoRecordset::GetString(const QString& name, QString& value) const
{
    DbValue scratch;
    const DbValue* current = currentValue(name, scratch);
    if (!current)
        return false;
    value = current->toText();
    return true;
}

bool CMFCDaoRecordset::GetId(const QString& name, CDatabaseId& id) const
{
    id.SetNull();
    const std::optional<std::int64_t> number = currentInteger(name);
    if (!number)
        return false;
    id.SetValue(static_cast<long>(*number));
    return true;
}

bool CMFCDaoRecordset::GetDate(const QString& name, QDateTime& value) const
{
    DbValue scratch;
    const DbValue* current = currentValue(name, scratch);
    if (!current || current->type() != DbValue::Text)
        return false;
    const QString text = current->toText();
    QDateTime date = QDateTime::fromString(text, dateFormat);
    if (!date.isValid())
        date = QDateTime::fromString(text, Qt::ISODate);
    if (!date.isValid())
        return false;
    value = date;
    return true;
}

bool CMFCDaoRecordset::IsFieldNull(const QString& name) const
{
    DbValue scratch;
    const DbValue* current = currentValue(name, scratch);
    return current && current->isNull();
}

bool CMFCDaoRecordset::setValue(const QString& name, const DbValue& value)
{
    if (m_editMode == EditMode::None)
        return fail(QStringLiteral("%1 set without AddNew or Edit").arg(name));
    const int index = columnIndex(name);
    if (index < 0)
        return fail(QStringLiteral("the recordset has no column %1").arg(name));
    const RecordsetColumn& column = m_columns[static_cast<std::size_t>(index)];
    if (column.tableIndex < 0 || column.counter)
        return fail(QStringLiteral("%1 cannot be written").arg(name));
    try {
        m_buffer[static_cast<std::size_t>(index)] = FieldValue::stored(column, value);
        m_bufferSet[static_cast<std::size_t>(index)] = true;
        return true;
    } catch (const DbException& error) {
        return fail(error.text(), error.number());
    }
}

bool CMFCDaoRecordset::SetString(const QString& name, const QString& value)
{
    return setValue(name, DbValue::fromText(value));
}

bool CMFCDaoRecordset::SetLong(const QString& name, long value)
{
    return setValue(name, DbValue::fromInteger(value));
}

bool CMFCDaoRecordset::SetDouble(const QString& name, double value)
{
    return setValue(name, DbValue::fromReal(value));
}

bool CMFCDaoRecordset::SetDate(const QString& name, const QDateTime& value)
{
    if (!value.isValid())
        return fail(QStringLiteral("not a valid date for %1").arg(name));
    return setValue(name, DbValue::fromText(value.toString(dateFormat)));
}

bool CMFCDaoRecordset::SetId(const QString& name, const CDatabaseId& id)
{
    if (!id.IsValid())
        return fail(QStringLiteral("no value for %1").arg(name), DbException::NullNotAllowed);
    return setValue(name, DbValue::fromInteger(id.GetValue()));
}

bool CMFCDaoRecordset::SetNull(const QString& name)
{
    return setValue(name, DbValue());
}

bool CMFCDaoRecordset::fail(const QString& error, int number)
{
    if (m_database) {
        std::lock_guard lock(m_database->connection().mutex());
        m_database->fail(error, number);
    }
    return false;
}
