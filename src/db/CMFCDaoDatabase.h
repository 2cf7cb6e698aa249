#ifndef KVX_DB_CMFCDAODATABASE_H
#define KVX_DB_CMFCDAODATABASE_H

#include "db/SnapshotCache.h"
#include "db/SqlParam.h"
#include "db/TableChanges.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QVariant>

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <unordered_map>

class SqliteConnection;
class SchemaEditor;
class TemplateStatements;

/// The program's one database: statements, transactions, relations, stored queries,
/// database properties and the largest value of a column, over an SQLite file. Jet SQL of
/// the program is translated at one point (JetSqlTranslator) and Jet behaviour the engine
/// lacks is emulated (SchemaEditor, JetFunctions).
///
/// Results are true (1) or false (0); engine errors become false, except those of the
/// transaction operations and of the file operations, which are thrown as DbException.
/// Every operation holds the connection's lock, so the user-interface thread and worker
/// threads may share the object; a transaction belongs to the connection, not to a thread.
class CMFCDaoDatabase {
public:
    /// DAO type numbers of database property values.
    enum DaoType {
        dbBoolean = 1,
        dbByte = 2,
        dbInteger = 3,
        dbLong = 4,
        dbSingle = 6,
        dbDouble = 7,
        dbDate = 8,
        dbText = 10,
        dbMemo = 12
    };

    /// `programBuild`: the schema build this program writes and expects.
    explicit CMFCDaoDatabase(std::int32_t programBuild);
    virtual ~CMFCDaoDatabase();
    CMFCDaoDatabase(const CMFCDaoDatabase&) = delete;
    CMFCDaoDatabase& operator=(const CMFCDaoDatabase&) = delete;

    /// Creates every table, relation, index and stored query of a new database and fills
    /// the catalogue; the base does nothing and returns true.
    virtual bool CreateSchema();
    /// Brings a database of `oldBuild` up to the program build; the base does nothing and
    /// returns true.
    virtual bool UpgradeSchema(std::int32_t oldBuild);

    std::int32_t programBuild() const { return m_programBuild; }

    bool IsOpen() const;
    /// The database file open; empty when none is.
    QString filePath() const;
    /// Closes the database (an open transaction is rolled back). `release` is accepted for
    /// the callers' sake: the connection is the only object, and it is always released.
    void Close(bool release);
    /// From now on adds one to `*counter` for every SQL statement the engine starts on the
    /// open connection (statements of triggers not counted) and, with `commits`, one to
    /// `*commits` for every write committed to the file (an outermost transaction, or a
    /// write outside any); a null `counter` stops counting. For measurements.
    void CountStatements(std::uint64_t* counter, std::uint64_t* commits = nullptr);
    /// Whether recordsets read from memory (the default): a snapshot is kept and shared while
    /// none of the tables it read changes, and a find that compares columns with constants
    /// runs on the rows read. Off, every snapshot is read from the engine and every find runs
    /// there; the answers are the same, which tests compare.
    void SetMemoryReads(bool on);
    bool MemoryReads() const { return m_memoryReads; }

    /// Transactions nest: an inner one is a savepoint of the outer. False when the database
    /// is not open; engine errors, and committing or rolling back with no transaction
    /// (3034), are thrown, and kept as the last engine error (lastEngineError()). Each call ends its level even when it throws: a commit that
    /// fails leaves the level rolled back. After an error on which the engine rolled the
    /// whole transaction back (a full disk), every statement is refused with that error
    /// (recordsets give status 4) and the commits of the transaction's levels throw it,
    /// until its outermost level has ended.
    bool BeginTrans();
    bool CommitTrans();
    bool RollbackTrans();

    /// Runs one Jet SQL statement; a failing statement changes nothing. False for an empty
    /// text, a SELECT, or any engine error.
    bool Execute(const QString& sql);
    /// Execute of `format` filled by FormatSql from `params`, with the same rows as a result;
    /// the texts, longs and ids are bound to a statement translated and prepared once for
    /// every call with the same format, so that a statement run for many rows is made once.
    bool ExecuteWith(const QString& format, std::span<const SqlParam> params);
    bool ExecuteWith(const QString& format, std::initializer_list<SqlParam> params)
    {
        return ExecuteWith(format, std::span<const SqlParam>(params.begin(), params.size()));
    }

    /// Relates `field` of `table` (the referenced side) to `foreignField` of `foreignTable`
    /// with DAO relation `attributes` (256 cascade update, 4096 cascade delete). False when
    /// the name exists, a column is missing, or existing rows break the relation.
    bool CreateRelation(const QString& name, const QString& table, const QString& foreignTable,
                        long attributes, const QString& field, const QString& foreignField);
    /// False when there is no relation of that name.
    bool DeleteRelation(const QString& name);
    /// Stores the query `sql` under `name`, replacing a query of that name. False for an
    /// empty text or when the engine rejects the query.
    bool CreateQuery(const QString& name, const QString& sql);

    /// The largest value of `column` in `table`; -1 when the database is not open, the
    /// query fails or the table has no rows.
    long GetMaxValue(const QString& table, const QString& column);
    /// The largest value of `column` in `table`; nullopt when the table has no rows. Engine
    /// errors are thrown, so that a read the disk failed is not taken for an empty table.
    std::optional<std::int64_t> largestValue(const QString& table, const QString& column);

    /// Sets a property's value; a new property gets `daoType`, an existing one keeps its
    /// type and takes the value converted to it (false when it does not convert).
    bool SetDbProperty(const QString& name, const QVariant& value, int daoType);
    /// The value in the QVariant type of the property's DAO type (Long: int, Integer: short,
    /// Text: QString...). False when the property does not exist.
    bool GetDbProperty(const QString& name, QVariant& value);
    /// "BUILD#": true only when it exists and is a Long; `build` is unchanged otherwise.
    bool GetBuildNumber(long& build);
    bool SetBuildNumber(long build);
    /// SQLite files have no password: accepted and not applied. False when not open.
    bool ChangeDbPassword(const QString& oldPassword, const QString& newPassword);

    /// Error codes of CreateDatabase.
    enum CreateError {
        CreateNoError = 0,       ///< with a false result: the schema creation failed and was rolled back
        CreateOutOfMemory = 14,
        CreateEngineError = 29,  ///< an engine error, or "BUILD#" could not be written
        CreateAlreadyOpen = 30,  ///< a database is open on this object
        CreateFileExists = 80    ///< a file is at the path
    };

    /// The highest build a file may carry; a higher one, like a negative one, marks a
    /// damaged file.
    static constexpr long HighestPlausibleBuild = 9999;

    /// Opens the database file at `path` shared. With `readBuild`, its "BUILD#" is checked
    /// against the program build: an older file is first copied, when `backup` is set, to
    /// "<build>_<yyyy-MM-dd>_<name>" beside it (replacing a copy of that name) exactly as it
    /// is, then opened for this connection alone and upgraded (UpgradeSchema) in one
    /// transaction: a failed upgrade leaves the file exactly as it was. An upgraded file is
    /// opened shared again. Files keep no password here, so `password` is not applied;
    /// `programFolder` is not needed.
    /// 1: open, of the program build or later (or the build was not read).
    /// 0: no usable database at the path: no file, a bad path, not a database, no "BUILD#"
    ///    of type Long, a negative or implausibly high build, or an upgrade whose step failed
    ///    or threw for a fault of the file. A file without a usable build is left exactly as
    ///    it was. An existing file is found unusable only when a connection of its own finds
    ///    the same again, and a damaged page only when the engine's integrity check fails too
    ///    (damageConfirmed()): a fault that does not repeat is the disk's (-1, DiskIoError).
    /// -1: any other failure, among them a file another process holds, a read or write the
    ///    disk failed (the build's read included), a full disk, a folder that cannot be
    ///    written, an upgrade the machine failed, or a backup copy that could not be made
    ///    (the upgrade does not start then).
    /// After 0 and -1 the database is closed and openProblem() says what was met.
    int OpenDatabase(const QString& path, const QString& password, bool readBuild, bool backup,
                     const QString& programFolder);

    /// What the last OpenDatabase met when it did not give 1, or the last CreateDatabase when
    /// the engine failed it.
    struct OpenProblem {
        enum Kind {
            None,
            NoFile,         ///< no file at the path, or a path that cannot be one
            CutOffCreation, ///< a database whose creation never completed: no table, no build
            Unusable,       ///< not a database, or no usable build
            UpgradeFailed,  ///< the upgrade from `build` failed at the step of `step`
            Failed          ///< any other failure (the -1 result)
        };
        Kind kind = None;
        /// The file the problem concerns: the database, or the backup copy not made.
        QString file;
        /// Why, in the engine's or the file system's words; may be empty.
        QString reason;
        /// The engine error number (DbException) when the engine gave the reason; 0 otherwise.
        int error = 0;
        std::int32_t build = 0;
        std::int32_t step = 0;
        /// The copy made before the upgrade; empty when none was made.
        QString backup;
    };
    const OpenProblem& openProblem() const { return m_openProblem; }
    /// Called by an upgrade (UpgradeSchema) when the step of build `step` fails or throws,
    /// `reason` saying why (`error`: the engine error number, when the engine failed it). The
    /// open gives 0, and the file is moved aside, only when the step failed without an error
    /// (error 0) or with one that shows the file damaged (DbException::blamesFile); any other
    /// error (the disk, the memory, an unknown one) ends it with -1, the file kept as it was.
    void noteFailedStep(std::int32_t step, const QString& reason, int error = 0);
    /// Whether the file at `path`, opened on a connection of its own, is damaged: the engine
    /// finds no database in it, or its integrity check finds a fault. False when the check
    /// finds the file whole, or cannot read it for another reason (the disk, a lock).
    static bool damageConfirmed(const QString& path);
    /// The faults the engine's integrity check finds in the open file (a damaged page, an
    /// index that lacks rows of its table), its first messages joined; nullopt when it finds
    /// none. A page the disk could not read is thrown as the disk's error (3043), every other
    /// engine error as it is.
    std::optional<QString> integrityFaults();
    /// Whether every fault the integrity check finds in the file at `path`, on a connection of
    /// its own, is an index's, and no index holds more entries than its table reaches
    /// (IntegrityFaults::onlyIndexes): an index made anew from its table then loses nothing.
    /// False when the check finds another fault, or none, or cannot be made.
    static bool onlyIndexesDamaged(const QString& path);
    /// Makes every index of the closed file at `path` anew from its table, without reading
    /// what the index held: in a copy, which replaces the file only when the integrity check
    /// then finds it whole and every table reaches as many rows as it did in the file before
    /// the rebuild (the damaged file, each table counted by its own tree). False, the file as
    /// it was, when it does not (a damaged table, a damaged index the engine keeps for a key
    /// constraint of its own) or the copy cannot be made.
    static bool rebuildIndexes(const QString& path);

    /// Creates a new database file at `path` with "BUILD#" of the program build and the
    /// whole schema (CreateSchema). It never replaces a file: one at the path gives
    /// CreateFileExists. On failure (false, `error` set to a CreateError) no new file, nor a
    /// journal of it, is left behind and the database is closed, an engine error kept in openProblem(); on success
    /// it stays open. `password` is not applied (see ChangeDbPassword).
    bool CreateDatabase(const QString& path, const QString& password, int& error);

    /// Opens an existing database file, shared or for this connection alone. Thrown engine
    /// errors: 3044 bad path or missing folder, 3024 no file, 3343 not a database, 3045 the
    /// file is locked by another process, 3051 a file the engine cannot open (its
    /// permissions, its owner, the disk).
    void openFile(const QString& path, bool exclusive);
    /// Creates a new, empty database file (3204 when the file exists, 3044 bad path).
    void createFile(const QString& path);
    /// Compacts the open database in place (atomic in the engine).
    void compact();

    /// The columns of every table of the open file, by table, names in lower case (as the
    /// engine compares them). Engine errors are thrown; 3420 when the database is not open.
    QHash<QString, QSet<QString>> TableColumnNames();

    /// The text of the last engine error turned into a false result.
    QString lastEngineError() const;
    /// Forgets the last engine error: from now on lastEngineError() tells only of the failures
    /// that follow (an operation that tells why it failed, not why an earlier one did).
    void ForgetLastEngineError();
    /// Its engine error number (DbException); 0 when the engine gave none.
    int lastEngineErrorNumber() const;

    /// Grows with every statement of this connection that changes a table; stays the same
    /// while none does, so that answers read from the tables hold while it does.
    std::uint64_t ChangeStamp() const;

protected:
    /// The value of the property `name` of the open file; nullopt when there is none. Engine
    /// errors are thrown.
    std::optional<QVariant> readProperty(const QString& name);

private:
    friend class CMFCDaoRecordset;
    friend class PreparedChange;

    SqliteConnection& connection() const { return *m_connection; }
    SnapshotCache& snapshots() { return m_snapshots; }
    /// Counts every change of rows or schema, so that recordsets know when their find
    /// results are stale.
    std::uint64_t dataVersion() const { return m_dataVersion; }
    void noteChange() { ++m_dataVersion; }
    /// A change not made through a recordset: counter values of any table may have moved.
    void noteOutsideChange();
    /// A change not made through a recordset by a statement of `access`: the counter values
    /// of the tables it does not write stay.
    void noteOutsideWrites(const TableChanges::Access& access);
    void forgetCounters();
    /// The next value of the counter column of `table`, taken for one new row: readable at
    /// once, never handed out again.
    std::int64_t reserveCounter(const QString& table);
    bool endTransaction(bool commit);
    void commitLevel(bool outermost);
    void rollbackLevel(bool outermost);
    void fail(const QString& error, int number = 0);
    /// Whether the open file holds nothing but the layer's own tables: what a creation cut
    /// off before its commit leaves. Engine errors are thrown.
    bool holdsNoSchema();
    /// "BUILD#" of the open file; nullopt when it is missing or no Long. Engine errors are
    /// thrown.
    std::optional<long> storedBuild();
    /// Opens the file at `path` shared and, with `readBuild`, reads its build into
    /// openProblem().build. nullopt when the file is usable so far; otherwise the kind of
    /// problem (no file, a cut-off creation, an unusable file), openProblem() saying why and
    /// the database closed. Engine errors that do not show the file at fault are thrown.
    std::optional<OpenProblem::Kind> examineFile(const QString& path, bool readBuild);
    /// Notes the problem `kind` of the file, closing the database; `kind`.
    OpenProblem::Kind unusableFile(OpenProblem::Kind kind, const QString& reason, int error = 0);
    /// The result of OpenDatabase for an existing file that examineFile() found unusable: 0
    /// when a second look finds the same, -1 (a disk error) otherwise.
    int confirmUnusable(const QString& path, bool readBuild);
    int openProblem(OpenProblem::Kind kind, int result, const QString& reason, int error = 0);
    /// openProblem() after an upgrade of the file `path` that did not complete, which then
    /// gets back the bytes of its backup copy.
    int failedUpgrade(const QString& path, OpenProblem::Kind kind, int result, const QString& reason, int error = 0);
    template <typename Operation>
    bool attempt(Operation operation);

    struct ReservedCounter {
        std::int64_t value = 0;
        std::uint64_t outsideVersion = 0; ///< when the value was last read from the table
        QString lowerTable;
    };

    std::unique_ptr<SqliteConnection> m_connection;
    std::unique_ptr<SchemaEditor> m_schema;
    std::int32_t m_programBuild;
    int m_transactionDepth = 0;
    std::uint64_t m_dataVersion = 0;
    /// Counts the changes not made through a recordset; the latest that may have written any
    /// table, and the latest that wrote each table named.
    std::uint64_t m_outsideVersion = 0;
    std::uint64_t m_outsideAllVersion = 0;
    QHash<QString, std::uint64_t> m_outsideWrites;
    /// Node-based, so that the counter of the table reserved last can be kept by address.
    std::unordered_map<QString, ReservedCounter> m_counters;
    QString m_lastCounterTable;
    ReservedCounter* m_lastCounter = nullptr;
    QString m_lastError;
    int m_lastErrorNumber = 0;
    OpenProblem m_openProblem;
    /// The SQLite texts of the statements of ExecuteWith.
    std::unique_ptr<TemplateStatements> m_templates;
    SnapshotCache m_snapshots;
    bool m_memoryReads = true;
};

#endif
