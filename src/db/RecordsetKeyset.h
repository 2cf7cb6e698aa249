#ifndef KVX_DB_RECORDSETKEYSET_H
#define KVX_DB_RECORDSETKEYSET_H

#include "db/DbValue.h"
#include "db/RowKeys.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

class RecordsetRows;
class SqliteConnection;
class SqliteStatement;

/// The rows of an updatable recordset as row ids, one per table its query reads (a
/// keyset), in the query's order; a row is read again by them whenever it is needed, so it
/// shows the values of the moment. Rows added through the recordset are appended; rows
/// deleted through it are marked removed.
class RecordsetKeyset {
public:
    struct Table {
        QString name;
        QString counter; ///< its counter column; empty when it has none
    };

    /// A joined table with no row in a row.
    static constexpr std::int64_t NoRow = std::numeric_limits<std::int64_t>::min();
    /// A row id not known yet (the other tables of a row added through the recordset).
    static constexpr std::int64_t Unknown = NoRow + 1;
    static bool isRowId(std::int64_t key) { return key != NoRow && key != Unknown; }

    /// Reads the row ids of the rows of `select`, whose parameter i + 1 is `parameters[i]`, in
    /// `tables`; false when the rows of the query are not rows of those tables (see
    /// KeysetQuery) or the engine refuses to prepare it. A read the engine fails is thrown.
    bool open(SqliteConnection& connection, const QString& select, const std::vector<DbValue>& parameters,
              const QStringList& tables);
    void clear();
    bool isOpen() const { return !m_tables.empty(); }

    std::size_t size() const { return m_tables.empty() ? 0 : m_keys.rowCount(); }
    std::vector<Table>& tables() { return m_tables; }
    const std::vector<Table>& tables() const { return m_tables; }
    std::int64_t key(std::size_t row, std::size_t table) const { return m_keys.key(row, table); }

    bool isRemoved(std::size_t row) const { return m_removed[row]; }
    void remove(std::size_t row) { m_removed[row] = true; }
    /// A row added to table `table` as row `rowId`.
    void append(std::size_t table, std::int64_t rowId);
    /// The rows, removed ones left out, whose row id of table `table` is one of `rowIds`, in
    /// the keyset's order.
    std::vector<std::size_t> rowsWithKeys(std::size_t table, const std::vector<std::int64_t>& rowIds);

    /// A row as it was read: row `index` of `rows`, which stay as they are while it is held.
    struct Row {
        std::shared_ptr<const RecordsetRows> rows;
        std::size_t index = 0;
    };

    /// Reads `row` again, its `count` columns, into `found`. False when the row is gone
    /// (removed, or deleted in the database). A row that no longer meets the query's
    /// condition (a change moved it out) is still read, by its row ids, until the keyset is
    /// opened again. Rows are read in batches of the rows that follow; a batch serves as long
    /// as `dataVersion`, which counts the changes of the database, stays the same.
    bool fetch(std::size_t row, std::size_t count, std::uint64_t dataVersion, Row& found);

private:
    /// How a row that its batch did not find is looked up.
    enum class Lookup {
        AllKeys,           ///< through the query, by the row ids of all its tables
        FirstKey,          ///< through the query, by the row id of its first table
        AllKeysAnyValues,  ///< through the query's tables without its condition, by all row ids
    };
    bool fetchByKeys(std::size_t row, std::size_t count, Lookup lookup, Row& found);
    /// Reads the batch of rows starting at `row`.
    void readBatch(std::size_t row, std::size_t count, std::uint64_t dataVersion);
    /// The statement of a batch read by a range of row ids or by a list of them.
    QString batchSql(bool asRange);
    /// Whether `row` holds the row ids of `statement`'s first columns.
    bool hasKeysOf(std::size_t row, const SqliteStatement& statement) const;
    /// `sql`, made from the query, prepared with the query's parameters bound; its own
    /// parameters come after them (see parameter()).
    SqliteStatement prepare(const QString& sql) const;
    /// The number of the statement's own parameter `index` (1-based) after the query's.
    int parameter(std::size_t index) const { return static_cast<int>(m_parameters.size() + index); }

    SqliteConnection* m_connection = nullptr;
    std::vector<Table> m_tables;
    RowKeys m_keys; ///< one row id per table
    std::vector<bool> m_removed;
    /// Per table, the rows of each of its row ids; made on the first look-up of the table's
    /// keys, kept up to date by append, dropped when a row's keys change.
    std::vector<QMultiHash<std::int64_t, std::size_t>> m_rowsOfKey;
    QString m_keyedSql;               ///< the query with the row ids, without its order
    QString m_unconditionalSql;       ///< the query with the row ids, without its condition
    std::vector<DbValue> m_parameters; ///< the values of the query's parameters
    QHash<QString, QString> m_fetchSql; ///< per lookup and pattern of known row ids
    QString m_batchSql; ///< a batch by its row ids
    QString m_rangeSql; ///< a batch by the range of its row ids

    // The batch last read: its rows as found, and where each row of the keyset from
    // m_batchStart on is among them (notFound when it was not found).
    static constexpr std::size_t notFound = std::numeric_limits<std::size_t>::max();
    std::size_t m_batchStart = 0;
    std::uint64_t m_batchVersion = 0;
    std::shared_ptr<const RecordsetRows> m_batchRows;
    std::vector<std::size_t> m_batchIndex;
};

#endif
