#ifndef KVX_DB_SQLITECONNECTION_H
#define KVX_DB_SQLITECONNECTION_H

#include "db/DbException.h"
#include "db/SqliteStatement.h"

#include <QHash>
#include <QString>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>

struct sqlite3;

/// The one SQLite connection of a database wrapper, with the Jet functions and collation
/// installed, a cache of prepared statements and the lock that serialises the threads that
/// share it. Engine errors are thrown as DbException carrying the engine error number the
/// program knows (unique key 3022, related records 3200...).
class SqliteConnection {
public:
    SqliteConnection() = default;
    ~SqliteConnection();
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;

    /// Opens the file read and write; `create` makes a missing file. Fails with 3024 for a
    /// missing file and 3343 for a file that is not a database.
    void open(const QString& path, bool create);
    void close();
    bool isOpen() const { return m_db != nullptr; }
    sqlite3* handle() const { return m_db; }

    /// Prepares one statement (text after it other than ';' and blanks is an error).
    SqliteStatement prepare(const QString& sql);
    /// Prepares and runs one statement.
    void execute(const QString& sql);
    /// Keeps the engine's temporary storage (the journals of nested transactions, sorts) in
    /// memory, as the connection is opened, or in files. With files, an index made over many
    /// rows sorts its keys in one block of memory (a file only past the page cache's size)
    /// instead of allocating each key on its own. Outside a transaction, or in one that has
    /// no temporary table.
    void keepTemporaryStorageInMemory(bool inMemory);

    /// Whether a transaction is open on the connection.
    bool inTransaction() const;
    /// Marks the start (true) and the end (false) of the caller's outermost transaction.
    /// The engine rolls a whole transaction back after some errors (a full disk); while one
    /// is held, every statement is then refused with that error, because the engine would
    /// run it outside any transaction.
    void holdTransaction(bool held);
    /// The error after which the engine rolled the held transaction back; none while it
    /// lasts, and when none is held.
    std::optional<DbException> lostTransaction() const;
    std::int64_t lastInsertRowid() const;
    /// Rows changed by the last INSERT, UPDATE or DELETE.
    int changes() const;

    /// The exception for result code `rc` of the last call on this connection.
    DbException error(int rc) const;
    /// The engine error number for an extended SQLite result code and its message;
    /// `systemError`, the system's error number behind a failed read or write of the disk
    /// (0 when none), names its true cause.
    static int engineErrorNumber(int extendedCode, const QString& message, int systemError = 0);

    /// The changes of tables made through this connection, as its statements report them.
    TableChanges& tableChanges() { return m_changes; }

    /// The lock every operation on this connection holds; recursive, so an operation may
    /// call another.
    std::recursive_mutex& mutex() const { return m_mutex; }

private:
    void clearCache(bool keepLentStatements);
    /// Whether a cached statement was prepared after the last change of everything.
    bool isCurrent(const SqliteStatement::Slot& slot) const;

    sqlite3* m_db = nullptr;
    bool m_transactionHeld = false;
    /// The first error seen after the held transaction had ended; kept by error(), which
    /// every failing call goes through.
    mutable std::optional<DbException> m_lostReason;
    QHash<QString, std::shared_ptr<SqliteStatement::Slot>> m_cache;
    /// The statements prepared last, found without hashing their texts when they are asked
    /// for by the same strings again: the few statements a loop over rows runs in turn (a
    /// look-up, an update, an insert of another table).
    struct Recent {
        QString sql;
        std::shared_ptr<SqliteStatement::Slot> slot;
    };
    std::array<Recent, 8> m_recent;
    std::size_t m_nextRecent = 0;
    /// Keeps `slot`, prepared for `sql`, among the recent statements.
    void noteRecent(const QString& sql, const std::shared_ptr<SqliteStatement::Slot>& slot);
    TableChanges m_changes;
    /// What the statement being prepared reads and writes, as the engine reports it.
    TableChanges::Access* m_collecting = nullptr;
    mutable std::recursive_mutex m_mutex;
};

#endif
