#include "db/SqliteConnection.h"

#include "db/JetFunctions.h"

#include <sqlite3.h>

#include <cerrno>
#include <cstring>
#include <new>

#include <unistd.h>

namespace {

// Beyond this many cached statements the cache starts afresh; the program's statements
// repeat, so it rarely fills.
constexpr int maxCachedStatements = 256;

// A lock held by another process is waited for this long before the operation fails.
constexpr int busyTimeoutMs = 1000;

bool isOnlySeparators(const char* tail)
{
    for (; tail && *tail; ++tail) {
        if (*tail != ';' && *tail != ' ' && *tail != '\t' && *tail != '\n' && *tail != '\r')
            return false;
    }
    return true;
}

/// The engine counts the memory it takes under a lock of its own, at every allocation and
/// release of any connection; nothing reads those counts. The counting is turned off before the
/// engine first starts in the process (once started, the engine refuses the setting and keeps
/// counting, which changes nothing else).
void stopCountingMemory()
{
    [[maybe_unused]] static const int refused = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
}

} // namespace

SqliteConnection::~SqliteConnection()
{
    close();
}

void SqliteConnection::open(const QString& path, bool create)
{
    close();
    stopCountingMemory();
    // The connection's own lock (mutex()) serialises every use of it, so the engine's lock
    // around each of its calls would only be taken a second time.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (create ? SQLITE_OPEN_CREATE : 0);
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.toUtf8().constData(), &db, flags, nullptr);
    if (rc != SQLITE_OK) {
        const int systemError = db ? sqlite3_system_errno(db) : 0;
        QString message = QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
        // The engine does not say why it could not open the file; the system does.
        if ((rc & 0xff) == SQLITE_CANTOPEN && systemError != 0)
            message += QStringLiteral(": ") + QString::fromLocal8Bit(std::strerror(systemError));
        const DbException failure(
            engineErrorNumber(db ? sqlite3_extended_errcode(db) : rc, message, systemError), message);
        sqlite3_close_v2(db);
        if ((rc & 0xff) == SQLITE_NOMEM)
            throw std::bad_alloc();
        throw failure;
    }
    m_db = db;
    sqlite3_extended_result_codes(m_db, 1);
    sqlite3_busy_timeout(m_db, busyTimeoutMs);
    // Jet texts in double quotes become single-quoted texts in translation; a double-quoted
    // word left over must be a name, never silently a text.
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DML, 0, nullptr);
    sqlite3_db_config(m_db, SQLITE_DBCONFIG_DQS_DDL, 0, nullptr);
    sqlite3_set_authorizer(m_db, TableChanges::collect, &m_collecting);
    m_changes.noteAll();
    try {
        if (!JetFunctions::install(m_db))
            throw error(sqlite3_errcode(m_db));
        // Cascading relations that refer to their own table cascade through every level.
        execute(QStringLiteral("PRAGMA recursive_triggers = ON"));
        // The journals of nested transactions (a save nests one per object it writes) stay
        // in memory: in a temporary file, every page a nested level changes went to the disk
        // again, many times the writing of the rows themselves.
        keepTemporaryStorageInMemory(true);
        // Reading the schema tells a database from any other file.
        SqliteStatement check = prepare(QStringLiteral("SELECT count(*) FROM sqlite_master"));
        check.run();
    } catch (...) {
        close();
        throw;
    }
}

void SqliteConnection::keepTemporaryStorageInMemory(bool inMemory)
{
    execute(inMemory ? QStringLiteral("PRAGMA temp_store = MEMORY")
                     : QStringLiteral("PRAGMA temp_store = FILE"));
}

void SqliteConnection::close()
{
    if (!m_db)
        return;
    clearCache(/*keepLentStatements=*/false);
    sqlite3_close_v2(m_db);
    m_db = nullptr;
    m_changes.noteAll();
    holdTransaction(false);
}

bool SqliteConnection::isCurrent(const SqliteStatement::Slot& slot) const
{
    // Until it runs again, a statement prepared before the schema changed (or a rollback
    // that may have taken a change of it back) still names the columns it had then.
    return slot.preparedAt >= m_changes.allChangedStamp();
}

void SqliteConnection::clearCache(bool keepLentStatements)
{
    m_recent.fill({});
    for (auto it = m_cache.begin(); it != m_cache.end();) {
        SqliteStatement::Slot& slot = *it.value();
        if (slot.inUse && keepLentStatements) {
            ++it;
            continue;
        }
        if (slot.inUse)
            slot.cached = false; // its borrower finalises it
        else
            sqlite3_finalize(slot.statement);
        it = m_cache.erase(it);
    }
}

SqliteStatement SqliteConnection::prepare(const QString& sql)
{
    if (!m_db)
        throw DbException(DbException::ObjectInvalid, QStringLiteral("the database is not open"));
    for (const Recent& recent : m_recent) {
        if (recent.slot && recent.slot->cached && !recent.slot->inUse && sql.isSharedWith(recent.sql)
            && isCurrent(*recent.slot)) {
            recent.slot->inUse = true;
            return SqliteStatement(*this, recent.slot);
        }
    }
    auto stale = m_cache.find(sql);
    if (stale != m_cache.end() && !stale.value()->inUse && !isCurrent(*stale.value())) {
        for (Recent& recent : m_recent) {
            if (recent.slot == stale.value())
                recent = {};
        }
        sqlite3_finalize(stale.value()->statement);
        m_cache.erase(stale);
    }
    const auto found = m_cache.constFind(sql);
    const bool busy = found != m_cache.constEnd();
    if (busy && !found.value()->inUse) {
        found.value()->inUse = true;
        noteRecent(sql, found.value());
        return SqliteStatement(*this, found.value());
    }
    const QByteArray utf8 = sql.toUtf8();
    auto slot = std::make_shared<SqliteStatement::Slot>();
    const char* tail = nullptr;
    m_collecting = &slot->access;
    const int rc = sqlite3_prepare_v3(m_db, utf8.constData(), static_cast<int>(utf8.size()),
                                      SQLITE_PREPARE_PERSISTENT, &slot->statement, &tail);
    m_collecting = nullptr;
    if (rc != SQLITE_OK)
        throw error(rc);
    if (!slot->statement || !isOnlySeparators(tail)) {
        sqlite3_finalize(slot->statement);
        throw DbException(DbException::SyntaxError,
                          QStringLiteral("expected one statement, found: %1").arg(sql));
    }
    // A statement that writes no table it names changes what cannot be told (a VACUUM).
    if (!sqlite3_stmt_readonly(slot->statement) && slot->access.writes.isEmpty())
        slot->access.changesAll = true;
    slot->inUse = true;
    slot->preparedAt = m_changes.stamp();
    // A cached statement busy in an enclosing operation: this copy is the borrower's own.
    if (busy)
        return SqliteStatement(*this, slot);
    if (m_cache.size() >= maxCachedStatements)
        clearCache(/*keepLentStatements=*/true);
    slot->cached = true;
    m_cache.insert(sql, slot);
    noteRecent(sql, slot);
    return SqliteStatement(*this, slot);
}

void SqliteConnection::noteRecent(const QString& sql, const std::shared_ptr<SqliteStatement::Slot>& slot)
{
    m_recent[m_nextRecent] = {sql, slot};
    m_nextRecent = (m_nextRecent + 1) % m_recent.size();
}

void SqliteConnection::execute(const QString& sql)
{
    prepare(sql).run();
}

bool SqliteConnection::inTransaction() const
{
    return m_db && !sqlite3_get_autocommit(m_db);
}

void SqliteConnection::holdTransaction(bool held)
{
    m_transactionHeld = held;
    m_lostReason.reset();
}

std::optional<DbException> SqliteConnection::lostTransaction() const
{
    if (!m_transactionHeld || inTransaction())
        return std::nullopt;
    return m_lostReason.value_or(
        DbException(DbException::OtherError, QStringLiteral("the engine ended the transaction")));
}

std::int64_t SqliteConnection::lastInsertRowid() const
{
    return sqlite3_last_insert_rowid(m_db);
}

int SqliteConnection::changes() const
{
    return sqlite3_changes(m_db);
}

DbException SqliteConnection::error(int rc) const
{
    if ((rc & 0xff) == SQLITE_NOMEM)
        throw std::bad_alloc();
    const int extended = m_db ? sqlite3_extended_errcode(m_db) : rc;
    const QString message = QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : sqlite3_errstr(rc));
    int systemError = m_db ? sqlite3_system_errno(m_db) : 0;
    // A write the disk refused at a commit leaves no system error with the engine: whether
    // the file may be written tells it. (The file is only asked, never opened: closing a
    // descriptor of it would drop the engine's locks.)
    if ((extended & 0xff) == SQLITE_IOERR && systemError == 0 && m_db) {
        const char* file = sqlite3_db_filename(m_db, "main");
        if (file && *file && ::access(file, W_OK) != 0)
            systemError = errno;
    }
    DbException failure(engineErrorNumber(extended, message, systemError), message);
    if (m_transactionHeld && !inTransaction() && !m_lostReason)
        m_lostReason = failure;
    return failure;
}

int SqliteConnection::engineErrorNumber(int extendedCode, const QString& message, int systemError)
{
    // The engine calls every failed read or write of the disk an I/O error; the system's
    // error tells a file that may not be written (its permissions, an immutable file, a
    // read-only file system) or a full disk from a disk that failed.
    if ((extendedCode & 0xff) == SQLITE_IOERR) {
        switch (systemError) {
        case EPERM:
        case EACCES:
        case EROFS:
            return DbException::ReadOnly;
        case ENOSPC:
        case EDQUOT:
            return DbException::DiskFull;
        default:
            break;
        }
    }
    switch (extendedCode) {
    case SQLITE_CONSTRAINT_UNIQUE:
    case SQLITE_CONSTRAINT_PRIMARYKEY:
        return DbException::DuplicateKey;
    case SQLITE_CONSTRAINT_NOTNULL:
        return DbException::NullNotAllowed;
    case SQLITE_CONSTRAINT_CHECK:
        return DbException::FieldTooSmall;
    case SQLITE_CONSTRAINT_TRIGGER: {
        // The relation triggers of the layer raise the engine error number as their text.
        bool ok = false;
        const int number = message.toInt(&ok);
        return ok ? number : DbException::OtherError;
    }
    default:
        break;
    }
    switch (extendedCode & 0xff) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return DbException::Locked;
    case SQLITE_READONLY:
        return DbException::ReadOnly;
    case SQLITE_FULL:
        return DbException::DiskFull;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
        return DbException::NotADatabase;
    case SQLITE_CANTOPEN:
        return DbException::FileNotFound;
    case SQLITE_IOERR:
        return DbException::DiskIoError;
    case SQLITE_ERROR:
        return DbException::InvalidStatement;
    case SQLITE_MISMATCH:
        return DbException::TypeMismatch;
    default:
        return DbException::OtherError;
    }
}
