#ifndef KVX_DB_SQLITESTATEMENT_H
#define KVX_DB_SQLITESTATEMENT_H

#include "db/DbValue.h"
#include "db/TableChanges.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct sqlite3_stmt;
class SqliteConnection;

/// A prepared statement lent by a SqliteConnection for the span of one operation; it is
/// reset and handed back (or finalised when it was not cached) when it goes out of scope.
/// Engine errors are thrown as DbException.
class SqliteStatement {
public:
    /// A prepared statement as the connection's cache keeps it.
    struct Slot {
        sqlite3_stmt* statement = nullptr;
        bool inUse = false;  ///< lent to a SqliteStatement
        bool cached = false; ///< owned by the cache; otherwise the borrower finalises it
        TableChanges::Access access; ///< the tables the statement reads and writes
        std::uint64_t preparedAt = 0; ///< the connection's change stamp when it was prepared
        /// Per parameter, the bytes of the text bound to it, which the engine reads in place
        /// until the statement is handed back; kept for the next borrower's texts.
        std::vector<QByteArray> texts;
    };

    SqliteStatement(SqliteConnection& connection, std::shared_ptr<Slot> slot);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;
    SqliteStatement& operator=(SqliteStatement&&) = delete;

    /// Binds parameter `index` (1-based).
    void bind(int index, const DbValue& value);
    void bindInteger(int index, std::int64_t value);
    void bindText(int index, const QString& text);

    /// Steps once: true when a row is ready, false when the statement has finished.
    bool step();
    /// Steps until the statement has finished.
    void run();
    /// Resets the statement so that it runs again with new bindings.
    void reset();

    int columnCount() const;
    DbValue value(int column) const;
    std::int64_t integer(int column) const;
    QString text(int column) const;
    bool isNull(int column) const;

    sqlite3_stmt* handle() const { return m_statement; }
    const TableChanges::Access& access() const { return m_slot->access; }

private:
    /// Binds `text` to parameter `index`; the engine's result code.
    int bindTextValue(int index, QStringView text);

    SqliteConnection* m_connection;
    std::shared_ptr<Slot> m_slot;
    sqlite3_stmt* m_statement;
};

#endif
