#include "db/CMFCDaoDatabase.h"

#include "db/CMFCDaoRecordset.h"
#include "db/ChangeTranslation.h"
#include "db/DbException.h"
#include "db/IntegrityFaults.h"
#include "db/JetSqlTranslator.h"
#include "db/SchemaEditor.h"
#include "db/SqlLexer.h"
#include "db/SqlTemplate.h"
#include "db/SqliteConnection.h"
#include "db/SqliteStatement.h"
#include "db/TableRows.h"
#include "db/TemplateStatements.h"
#include "platform/FileReplacement.h"
#include "platform/StringTable.h"

#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <sqlite3.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <limits>
#include <new>

namespace {

const QString buildProperty = QStringLiteral("BUILD#");
const QString storedDateFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss");
// Why a file was found unusable or an open failed, in the user's words.
constexpr int noBuildText = 178;
constexpr int implausibleBuildText = 179;
constexpr int outOfMemoryText = 185;

// The engine's page cache for the program's database: room for the rows and indexes of the
// largest projects with the catalogue's (the file of a project of 1,200 designed transits
// takes 12 MB), so that a save finds its pages in the engine's own cache, however little
// memory other work leaves to the system's file cache. The engine takes the memory only as
// it reads pages. The engine's default, 2 MB, held the index pages of a project of 300
// transits, not those of 1,200.
const QString pageCacheSize = QStringLiteral("PRAGMA cache_size = -65536");

template <typename T>
bool inRange(long long value)
{
    return value >= std::numeric_limits<T>::min() && value <= std::numeric_limits<T>::max();
}

// A property value as stored for its DAO type; nullopt when it does not convert.
std::optional<DbValue> storedProperty(const QVariant& value, int daoType)
{
    bool ok = false;
    switch (daoType) {
    case CMFCDaoDatabase::dbBoolean:
        return DbValue::fromInteger(value.toBool() ? -1 : 0);
    case CMFCDaoDatabase::dbByte:
    case CMFCDaoDatabase::dbInteger:
    case CMFCDaoDatabase::dbLong: {
        const long long number = value.toLongLong(&ok);
        const bool fits = daoType == CMFCDaoDatabase::dbByte    ? inRange<std::uint8_t>(number)
                          : daoType == CMFCDaoDatabase::dbInteger ? inRange<std::int16_t>(number)
                                                                  : inRange<std::int32_t>(number);
        if (!ok || !fits)
            return std::nullopt;
        return DbValue::fromInteger(number);
    }
    case CMFCDaoDatabase::dbSingle:
    case CMFCDaoDatabase::dbDouble: {
        double number = value.toDouble(&ok);
        if (daoType == CMFCDaoDatabase::dbSingle)
            number = static_cast<float>(number);
        return ok ? std::optional<DbValue>(DbValue::fromReal(number)) : std::nullopt;
    }
    case CMFCDaoDatabase::dbDate: {
        const QDateTime date = value.toDateTime();
        return date.isValid()
            ? std::optional<DbValue>(DbValue::fromText(date.toString(storedDateFormat)))
            : std::nullopt;
    }
    case CMFCDaoDatabase::dbText:
    case CMFCDaoDatabase::dbMemo:
        return DbValue::fromText(value.toString());
    default:
        return std::nullopt;
    }
}

QVariant propertyValue(const DbValue& stored, int daoType)
{
    switch (daoType) {
    case CMFCDaoDatabase::dbBoolean:
        return QVariant(stored.integer() != 0);
    case CMFCDaoDatabase::dbByte:
        return QVariant::fromValue(static_cast<unsigned char>(stored.integer()));
    case CMFCDaoDatabase::dbInteger:
        return QVariant::fromValue(static_cast<short>(stored.integer()));
    case CMFCDaoDatabase::dbLong:
        return QVariant(static_cast<int>(stored.integer()));
    case CMFCDaoDatabase::dbSingle:
        return QVariant(static_cast<float>(stored.real()));
    case CMFCDaoDatabase::dbDouble:
        return QVariant(stored.real());
    case CMFCDaoDatabase::dbDate:
        return QVariant(QDateTime::fromString(stored.toText(), storedDateFormat));
    default:
        return QVariant(stored.toText());
    }
}

// The dated backup of the database file `path` of build `build`, beside it.
QString backupPath(const QString& path, long build)
{
    const QFileInfo file(path);
    return file.dir().filePath(QStringLiteral("%1_%2_%3")
                                   .arg(build)
                                   .arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")), file.fileName()));
}

// Copies the database file `path` as it is to `backup`, replacing a copy made earlier (of the
// same build that day). False, with `error` set, when the copy could not be made.
bool copyToBackup(const QString& path, const QString& backup, QString& error)
{
    QFile earlier(backup);
    if (QFileInfo(backup).isFile() && !earlier.remove()) {
        error = earlier.errorString();
        return false;
    }
    QFile source(path);
    if (!source.copy(backup)) {
        error = source.errorString();
        return false;
    }
    return true;
}

// Puts the bytes of the copy `backup` in the place of the file `path`, replacing it at once;
// the file stays as it is when the copy cannot be read or written whole.
void restoreBackup(const QString& backup, const QString& path)
{
    FileReplacement::write(path, [&](QIODevice& device, QString* error) {
        QFile copy(backup);
        if (!copy.open(QIODevice::ReadOnly)) {
            *error = copy.errorString();
            return false;
        }
        constexpr qint64 chunkSize = 1 << 20;
        while (!copy.atEnd()) {
            const QByteArray chunk = copy.read(chunkSize);
            if (chunk.isEmpty() || device.write(chunk) != chunk.size()) {
                *error = chunk.isEmpty() ? copy.errorString() : device.errorString();
                return false;
            }
        }
        return true;
    });
}

// Removes the engine's journals of the database file `path`.
void removeJournals(const QString& path)
{
    for (const char* suffix : {"-journal", "-wal", "-shm"})
        QFile::remove(path + QLatin1String(suffix));
}

} // namespace

CMFCDaoDatabase::CMFCDaoDatabase(std::int32_t programBuild)
    : m_connection(std::make_unique<SqliteConnection>())
    , m_schema(std::make_unique<SchemaEditor>(*m_connection))
    , m_programBuild(programBuild)
    , m_templates(std::make_unique<TemplateStatements>())
{
}

CMFCDaoDatabase::~CMFCDaoDatabase()
{
    Close(true);
}

bool CMFCDaoDatabase::CreateSchema()
{
    return true;
}

bool CMFCDaoDatabase::UpgradeSchema(std::int32_t)
{
    return true;
}

bool CMFCDaoDatabase::IsOpen() const
{
    std::lock_guard lock(m_connection->mutex());
    return m_connection->isOpen();
}

QString CMFCDaoDatabase::filePath() const
{
    std::lock_guard lock(m_connection->mutex());
    const char* file = m_connection->isOpen() ? sqlite3_db_filename(m_connection->handle(), "main") : nullptr;
    return file ? QString::fromUtf8(file) : QString();
}

void CMFCDaoDatabase::Close(bool)
{
    std::lock_guard lock(m_connection->mutex());
    m_connection->close();
    m_snapshots.clear();
    m_transactionDepth = 0;
    forgetCounters();
    noteOutsideChange();
}

void CMFCDaoDatabase::SetMemoryReads(bool on)
{
    std::lock_guard lock(m_connection->mutex());
    m_memoryReads = on;
    m_snapshots.clear();
}

void CMFCDaoDatabase::CountStatements(std::uint64_t* counter, std::uint64_t* commits)
{
    std::lock_guard lock(m_connection->mutex());
    if (!m_connection->isOpen())
        return;
    if (counter == nullptr) {
        sqlite3_trace_v2(m_connection->handle(), 0, nullptr, nullptr);
        sqlite3_commit_hook(m_connection->handle(), nullptr, nullptr);
        return;
    }
    sqlite3_trace_v2(m_connection->handle(), SQLITE_TRACE_STMT,
                     [](unsigned, void* context, void*, void* text) {
                         // Trigger programs are reported with their text starting "--".
                         if (std::strncmp(static_cast<const char*>(text), "--", 2) != 0)
                             ++*static_cast<std::uint64_t*>(context);
                         return 0;
                     },
                     counter);
    int (*countCommit)(void*) = [](void* context) {
        ++*static_cast<std::uint64_t*>(context);
        return 0;
    };
    sqlite3_commit_hook(m_connection->handle(), commits ? countCommit : nullptr, commits);
}

template <typename Operation>
bool CMFCDaoDatabase::attempt(Operation operation)
{
    std::lock_guard lock(m_connection->mutex());
    if (!m_connection->isOpen())
        return false;
    try {
        operation();
        return true;
    } catch (const DbException& error) {
        fail(error.text(), error.number());
        return false;
    }
}

void CMFCDaoDatabase::fail(const QString& error, int number)
{
    m_lastError = error;
    m_lastErrorNumber = number;
}

QString CMFCDaoDatabase::lastEngineError() const
{
    std::lock_guard lock(m_connection->mutex());
    return m_lastError;
}

void CMFCDaoDatabase::ForgetLastEngineError()
{
    std::lock_guard lock(m_connection->mutex());
    fail(QString());
}

int CMFCDaoDatabase::lastEngineErrorNumber() const
{
    std::lock_guard lock(m_connection->mutex());
    return m_lastErrorNumber;
}

bool CMFCDaoDatabase::BeginTrans()
{
    std::lock_guard lock(m_connection->mutex());
    if (!m_connection->isOpen())
        return false;
    try {
        m_connection->execute(m_transactionDepth == 0 ? QStringLiteral("BEGIN")
                                                      : QStringLiteral("SAVEPOINT kvx_transaction"));
    } catch (const DbException& error) {
        // Thrown, and kept as the last error, so that a caller that reports the failure later
        // can say why.
        fail(error.text(), error.number());
        throw;
    }
    if (m_transactionDepth == 0)
        m_connection->holdTransaction(true);
    ++m_transactionDepth;
    return true;
}

bool CMFCDaoDatabase::CommitTrans()
{
    return endTransaction(/*commit=*/true);
}

bool CMFCDaoDatabase::RollbackTrans()
{
    return endTransaction(/*commit=*/false);
}

bool CMFCDaoDatabase::endTransaction(bool commit)
{
    std::lock_guard lock(m_connection->mutex());
    if (!m_connection->isOpen())
        return false;
    if (m_transactionDepth == 0)
        throw DbException(DbException::NoTransaction, QStringLiteral("no transaction to end"));
    // Whatever happens below, this level of the transaction ends here.
    const bool outermost = --m_transactionDepth == 0;
    std::optional<DbException> failure;
    try {
        if (const std::optional<DbException> lost = m_connection->lostTransaction()) {
            // The engine rolled the whole transaction back after an error: nothing is left
            // to end, and nothing of it can be committed.
            if (commit)
                failure = lost;
        } else if (commit) {
            if (outermost) {
                // Relations and Yes/No triggers left out while a new file was filled get
                // their indexes and triggers and check its rows once, here.
                try {
                    m_schema->completeDeferredUpkeep();
                } catch (const DbException&) {
                    rollbackLevel(outermost);
                    throw;
                }
            }
            commitLevel(outermost);
        } else {
            rollbackLevel(outermost);
        }
    } catch (const DbException& error) {
        failure = error;
    }
    if (outermost) {
        m_schema->forgetDeferredUpkeep();
        m_connection->holdTransaction(false);
    }
    if (!commit || failure) {
        noteOutsideChange();
        // Counter values handed out inside the transaction are free again.
        forgetCounters();
    }
    if (failure) {
        fail(failure->text(), failure->number());
        throw *failure;
    }
    return true;
}

void CMFCDaoDatabase::commitLevel(bool outermost)
{
    try {
        m_connection->execute(outermost ? QStringLiteral("COMMIT") : QStringLiteral("RELEASE kvx_transaction"));
    } catch (const DbException&) {
        // A commit the engine refuses leaves nothing of the level behind.
        if (m_connection->inTransaction())
            rollbackLevel(outermost);
        throw;
    }
}

void CMFCDaoDatabase::rollbackLevel(bool outermost)
{
    if (outermost) {
        m_connection->execute(QStringLiteral("ROLLBACK"));
        return;
    }
    m_connection->execute(QStringLiteral("ROLLBACK TO kvx_transaction"));
    m_connection->execute(QStringLiteral("RELEASE kvx_transaction"));
}

bool CMFCDaoDatabase::Execute(const QString& sql)
{
    return attempt([&] {
        QString error;
        const std::optional<JetStatement> statement = JetSqlTranslator::translate(sql, &error);
        if (!statement)
            throw DbException(DbException::SyntaxError, error.isEmpty() ? QStringLiteral("empty statement") : error);
        if (statement->kind == JetStatement::Query && IsSelect(statement->sql))
            throw DbException(DbException::SyntaxError, QStringLiteral("a query cannot be executed"));
        noteOutsideChange();
        m_schema->run(*statement);
    });
}

bool CMFCDaoDatabase::ExecuteWith(const QString& format, std::span<const SqlParam> params)
{
    return attempt([&] {
        std::vector<DbValue> bound;
        bound.reserve(params.size());
        SqliteStatement statement = m_connection->prepare(m_templates->sqlOf(format, params, bound));
        noteOutsideWrites(statement.access());
        for (std::size_t i = 0; i < bound.size(); ++i)
            statement.bind(static_cast<int>(i) + 1, bound[i]);
        statement.run();
    });
}

bool CMFCDaoDatabase::CreateRelation(const QString& name, const QString& table,
                                     const QString& foreignTable, long attributes,
                                     const QString& field, const QString& foreignField)
{
    return attempt([&] {
        noteOutsideChange();
        m_schema->createRelation({name, table, foreignTable, attributes, field, foreignField});
    });
}

bool CMFCDaoDatabase::DeleteRelation(const QString& name)
{
    return attempt([&] {
        noteOutsideChange();
        m_schema->deleteRelation(name);
    });
}

bool CMFCDaoDatabase::CreateQuery(const QString& name, const QString& sql)
{
    return attempt([&] {
        QString error;
        const std::optional<QString> select =
            sql.trimmed().isEmpty() ? std::nullopt : JetSqlTranslator::translateQuery(sql, &error);
        if (!select)
            throw DbException(DbException::SyntaxError, error.isEmpty() ? QStringLiteral("empty query") : error);
        noteOutsideChange();
        m_schema->createQuery(name, *select);
    });
}

long CMFCDaoDatabase::GetMaxValue(const QString& table, const QString& column)
{
    long value = -1;
    attempt([&] { value = static_cast<long>(largestValue(table, column).value_or(-1)); });
    return value;
}

std::optional<std::int64_t> CMFCDaoDatabase::largestValue(const QString& table, const QString& column)
{
    std::lock_guard lock(m_connection->mutex());
    SqliteStatement read = m_connection->prepare(QStringLiteral("SELECT max(\"%1\") FROM \"%2\"").arg(column, table));
    if (!read.step() || read.isNull(0))
        return std::nullopt;
    return read.integer(0);
}

bool CMFCDaoDatabase::SetDbProperty(const QString& name, const QVariant& value, int daoType)
{
    return attempt([&] {
        m_schema->ensureLayerTables();
        SqliteStatement read =
            m_connection->prepare(QStringLiteral("SELECT DaoType FROM _DbProperties WHERE Name = ?1"));
        read.bindText(1, name);
        const int type = read.step() ? static_cast<int>(read.integer(0)) : daoType;
        read.reset();
        const std::optional<DbValue> stored = storedProperty(value, type);
        if (!stored)
            throw DbException(DbException::TypeMismatch,
                              QStringLiteral("the value does not suit the property %1").arg(name));
        SqliteStatement write = m_connection->prepare(QStringLiteral(
            "INSERT OR REPLACE INTO _DbProperties (Name, DaoType, Value) VALUES (?1, ?2, ?3)"));
        write.bindText(1, name);
        write.bindInteger(2, type);
        write.bind(3, *stored);
        write.run();
    });
}

std::optional<QVariant> CMFCDaoDatabase::readProperty(const QString& name)
{
    std::lock_guard lock(m_connection->mutex());
    if (!m_schema->hasTable(QStringLiteral("_DbProperties")))
        return std::nullopt;
    SqliteStatement read =
        m_connection->prepare(QStringLiteral("SELECT DaoType, Value FROM _DbProperties WHERE Name = ?1"));
    read.bindText(1, name);
    if (!read.step())
        return std::nullopt;
    return propertyValue(read.value(1), static_cast<int>(read.integer(0)));
}

bool CMFCDaoDatabase::GetDbProperty(const QString& name, QVariant& value)
{
    return attempt([&] {
        const std::optional<QVariant> stored = readProperty(name);
        if (!stored)
            throw DbException(DbException::ItemNotFound, QStringLiteral("no property %1").arg(name));
        value = *stored;
    });
}

std::optional<long> CMFCDaoDatabase::storedBuild()
{
    const std::optional<QVariant> value = readProperty(buildProperty);
    if (!value || value->typeId() != QMetaType::Int)
        return std::nullopt;
    return value->toInt();
}

bool CMFCDaoDatabase::GetBuildNumber(long& build)
{
    std::optional<long> stored;
    if (!attempt([&] { stored = storedBuild(); }) || !stored)
        return false;
    build = *stored;
    return true;
}

bool CMFCDaoDatabase::SetBuildNumber(long build)
{
    return SetDbProperty(buildProperty, QVariant::fromValue(build), dbLong);
}

bool CMFCDaoDatabase::ChangeDbPassword(const QString&, const QString&)
{
    return IsOpen();
}

int CMFCDaoDatabase::OpenDatabase(const QString& path, const QString&, bool readBuild, bool backup,
                                  const QString&)
{
    m_openProblem = OpenProblem{};
    m_openProblem.file = path;
    // Set while the file may hold a change of the upgrade that has not been committed.
    bool upgrading = false;
    try {
        if (const std::optional<OpenProblem::Kind> unusable = examineFile(path, readBuild))
            return *unusable == OpenProblem::NoFile ? 0 : confirmUnusable(path, readBuild);
        const long build = m_openProblem.build;
        // A later build opens unchanged.
        if (!readBuild || build >= m_programBuild)
            return 1;
        Close(true);
        if (backup) {
            QString error;
            const QString copy = backupPath(path, build);
            if (!copyToBackup(path, copy, error)) {
                m_openProblem.file = copy;
                return openProblem(OpenProblem::Failed, -1, error);
            }
            m_openProblem.backup = copy;
        }
        upgrading = true;
        openFile(path, /*exclusive=*/true);
        // The whole upgrade is one transaction: a step that fails leaves the file as it was,
        // and so does a program stopped half-way (the engine rolls it back at the next open).
        BeginTrans();
        if (!UpgradeSchema(static_cast<std::int32_t>(build))) {
            RollbackTrans();
            const int error = m_openProblem.error;
            // A step that failed on its own (no engine error) found the file not as its build
            // promises; an engine error blames the file only when it shows the damage, and a
            // damaged page only when a fresh look at the file finds it again.
            const bool fileToBlame = error == 0 || DbException::blamesFile(error);
            if (!fileToBlame)
                return failedUpgrade(path, OpenProblem::Failed, -1, m_openProblem.reason, error);
            const int result = failedUpgrade(path, OpenProblem::UpgradeFailed, 0, m_openProblem.reason, error);
            if (error == DbException::NotADatabase && !damageConfirmed(path))
                return openProblem(OpenProblem::Failed, -1, QString(), DbException::DiskIoError);
            return result;
        }
        CommitTrans();
        upgrading = false;
        Close(true);
        openFile(path, /*exclusive=*/false);
        m_openProblem.kind = OpenProblem::None;
        return 1;
    } catch (const DbException& error) {
        return upgrading ? failedUpgrade(path, OpenProblem::Failed, -1, error.text(), error.number())
                         : openProblem(OpenProblem::Failed, -1, error.text(), error.number());
    } catch (const std::bad_alloc&) {
        const QString reason = StringTable::text(outOfMemoryText);
        return upgrading ? failedUpgrade(path, OpenProblem::Failed, -1, reason)
                         : openProblem(OpenProblem::Failed, -1, reason);
    } catch (const std::exception& error) {
        // Nothing says the file is to blame: it stays where it is, as it was.
        const QString reason = QString::fromLocal8Bit(error.what());
        return upgrading ? failedUpgrade(path, OpenProblem::Failed, -1, reason, DbException::OtherError)
                         : openProblem(OpenProblem::Failed, -1, reason, DbException::OtherError);
    }
}

std::optional<CMFCDaoDatabase::OpenProblem::Kind> CMFCDaoDatabase::examineFile(const QString& path, bool readBuild)
{
    try {
        openFile(path, /*exclusive=*/false);
    } catch (const DbException& error) {
        const int number = error.number();
        if (number == DbException::FileNotFound || number == DbException::InvalidPath)
            return unusableFile(OpenProblem::NoFile, error.text(), number);
        if (number == DbException::NotADatabase)
            return unusableFile(OpenProblem::Unusable, error.text(), number);
        throw;
    }
    if (!readBuild)
        return std::nullopt;
    // The build is read before anything is written, so that a file without a usable one
    // stays as it was. Its read fails as every other: the disk or a lock is not the file's
    // fault, and does not make it a file without a build.
    std::optional<long> build;
    bool cutOff = false;
    try {
        build = storedBuild();
        cutOff = !build && holdsNoSchema();
    } catch (const DbException& error) {
        if (!DbException::blamesFile(error.number()))
            throw;
        return unusableFile(OpenProblem::Unusable, error.text(), error.number());
    }
    if (!build)
        return unusableFile(cutOff ? OpenProblem::CutOffCreation : OpenProblem::Unusable, StringTable::text(noBuildText));
    if (*build < 0 || *build > HighestPlausibleBuild)
        return unusableFile(OpenProblem::Unusable, StringTable::text(implausibleBuildText).arg(*build));
    m_openProblem.build = static_cast<std::int32_t>(*build);
    return std::nullopt;
}

CMFCDaoDatabase::OpenProblem::Kind CMFCDaoDatabase::unusableFile(OpenProblem::Kind kind, const QString& reason,
                                                                 int error)
{
    openProblem(kind, 0, reason, error);
    return kind;
}

int CMFCDaoDatabase::confirmUnusable(const QString& path, bool readBuild)
{
    const OpenProblem first = m_openProblem;
    // What one read found is not yet the file's: a read the disk failed once can look like a
    // damaged page or a missing build. The file counts as unusable when a connection of its
    // own finds it so again, for the same reason, and a damaged page also fails the engine's
    // integrity check; otherwise it stays, and the start ends as on any disk error.
    const std::optional<OpenProblem::Kind> again = examineFile(path, readBuild);
    const bool confirmed = again == first.kind && m_openProblem.error == first.error
                           && (first.error != DbException::NotADatabase || damageConfirmed(path));
    if (!confirmed)
        return openProblem(OpenProblem::Failed, -1, QString(), DbException::DiskIoError);
    m_openProblem = first;
    return 0;
}

bool CMFCDaoDatabase::damageConfirmed(const QString& path)
{
    SqliteConnection connection;
    try {
        connection.open(path, /*create=*/false);
        return IntegrityFaults::of(connection).has_value();
    } catch (const DbException& error) {
        return error.number() == DbException::NotADatabase;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool CMFCDaoDatabase::onlyIndexesDamaged(const QString& path)
{
    SqliteConnection connection;
    try {
        connection.open(path, /*create=*/false);
        return IntegrityFaults::onlyIndexes(connection);
    } catch (const DbException&) {
        return false;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::optional<QString> CMFCDaoDatabase::integrityFaults()
{
    std::lock_guard lock(m_connection->mutex());
    if (!m_connection->isOpen())
        throw DbException(DbException::ObjectInvalid, QStringLiteral("the database is not open"));
    return IntegrityFaults::of(*m_connection);
}

bool CMFCDaoDatabase::rebuildIndexes(const QString& path)
{
    // The indexes are rebuilt in a copy, so that the file stays byte for byte as it was when
    // the rebuild does not make it whole (a damaged table, an index too damaged to be
    // cleared) or any table holds fewer rows after it.
    const QString copy = path + QStringLiteral("-reindexed");
    QFile::remove(copy);
    removeJournals(copy);
    bool whole = false;
    if (QFile::copy(path, copy)) {
        SqliteConnection connection;
        try {
            connection.open(copy, /*create=*/false);
            const QHash<QString, std::int64_t> rows = TableRows::ofEveryTable(connection);
            // An index whose pages are too damaged to be cleared is forgotten instead, and made
            // anew from its statement; the engine's own indexes (of its key constraints) are
            // rebuilt in place, and the pages the forgotten ones held are freed by compaction.
            QStringList statements;
            {
                SqliteStatement read = connection.prepare(
                    QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
                while (read.step())
                    statements << read.text(0);
            }
            connection.execute(QStringLiteral("PRAGMA writable_schema = ON"));
            connection.execute(QStringLiteral("DELETE FROM sqlite_master WHERE type = 'index' AND sql IS NOT NULL"));
            connection.execute(QStringLiteral("PRAGMA writable_schema = OFF"));
            // A connection of its own reads the schema without the forgotten indexes.
            connection.open(copy, /*create=*/false);
            connection.execute(QStringLiteral("BEGIN"));
            for (const QString& statement : statements)
                connection.execute(statement);
            connection.execute(QStringLiteral("REINDEX"));
            connection.execute(QStringLiteral("COMMIT"));
            connection.execute(QStringLiteral("VACUUM"));
            whole = !IntegrityFaults::of(connection) && TableRows::ofEveryTable(connection) == rows;
        } catch (const DbException&) {
        } catch (const std::bad_alloc&) {
        }
        connection.close();
    }
    // The engine has synced the copy at the commit of the rebuild; the rename puts it in the
    // file's place at once.
    whole = whole && std::rename(QFile::encodeName(copy).constData(), QFile::encodeName(path).constData()) == 0;
    if (!whole)
        QFile::remove(copy);
    removeJournals(copy);
    return whole;
}

int CMFCDaoDatabase::failedUpgrade(const QString& path, OpenProblem::Kind kind, int result, const QString& reason,
                                   int error)
{
    openProblem(kind, result, reason, error);
    // The rollback gives back every row; pages the engine took off its free list keep what
    // the upgrade wrote into them. The copy gives back the very bytes.
    if (!m_openProblem.backup.isEmpty())
        restoreBackup(m_openProblem.backup, path);
    return result;
}

int CMFCDaoDatabase::openProblem(OpenProblem::Kind kind, int result, const QString& reason, int error)
{
    // Closing rolls back whatever transaction is open.
    Close(true);
    m_openProblem.kind = kind;
    m_openProblem.reason = reason;
    m_openProblem.error = error;
    return result;
}

void CMFCDaoDatabase::noteFailedStep(std::int32_t step, const QString& reason, int error)
{
    m_openProblem.step = step;
    m_openProblem.reason = reason;
    m_openProblem.error = error;
}

bool CMFCDaoDatabase::holdsNoSchema()
{
    std::lock_guard lock(m_connection->mutex());
    SqliteStatement count = m_connection->prepare(QStringLiteral(
        "SELECT count(*) FROM sqlite_master WHERE name NOT IN ('_DbProperties', '_Relations') "
        "AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\'"));
    return count.step() && count.integer(0) == 0;
}

bool CMFCDaoDatabase::CreateDatabase(const QString& path, const QString& password, int& error)
{
    error = CreateNoError;
    m_openProblem = OpenProblem{};
    m_openProblem.file = path;
    if (IsOpen()) {
        error = CreateAlreadyOpen;
        return false;
    }
    // An existing file may hold a user's data: whoever wants a new database in its place
    // moves it aside first.
    if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        error = CreateFileExists;
        return false;
    }
    try {
        createFile(path);
        // The whole file is made in one transaction: its layer tables, build, schema and
        // catalogue reach the disk together, with one sync of the journal and of the file.
        // The page cache (pageCacheSize) is larger than the new file: its pages are written
        // once, at the commit, instead of being spilled (with a sync of the journal each
        // time) while it is filled.
        BeginTrans();
        // The relations and Yes/No columns of the new schema index, check and normalise the
        // catalogue's rows once, when the transaction commits, instead of at each insert
        // (an insert that fires a trigger also keeps a journal of its own).
        m_schema->deferRowUpkeep();
        const bool built = SetBuildNumber(m_programBuild);
        if (!built)
            error = CreateEngineError;
        else
            ChangeDbPassword(QString(), password);
        if (built && CreateSchema()) {
            // The commit makes the relations' indexes over all the rows: their keys are
            // sorted in one block instead of one allocation each.
            m_connection->keepTemporaryStorageInMemory(false);
            if (CommitTrans()) {
                m_connection->keepTemporaryStorageInMemory(true);
                return true;
            }
        }
        RollbackTrans();
    } catch (const DbException& failure) {
        error = CreateEngineError;
        m_openProblem.kind = OpenProblem::Failed;
        m_openProblem.reason = failure.text();
        m_openProblem.error = failure.number();
    } catch (const std::bad_alloc&) {
        error = CreateOutOfMemory;
        m_openProblem.kind = OpenProblem::Failed;
        m_openProblem.reason = StringTable::text(outOfMemoryText);
    }
    m_schema->forgetDeferredUpkeep();
    // Nothing was at the path before: what is there now is the partly created file, and the
    // journal the engine may have left of it (a rollback the disk failed), which would be
    // played into whatever file comes to the path next.
    Close(true);
    QFile::remove(path);
    removeJournals(path);
    return false;
}

void CMFCDaoDatabase::openFile(const QString& path, bool exclusive)
{
    std::lock_guard lock(m_connection->mutex());
    Close(true);
    const QFileInfo file(path);
    if (path.isEmpty() || !file.dir().exists())
        throw DbException(DbException::InvalidPath, QStringLiteral("not a valid path: %1").arg(path));
    if (!file.exists())
        throw DbException(DbException::FileNotFound, QStringLiteral("no file %1").arg(path));
    try {
        m_connection->open(path, /*create=*/false);
        m_connection->execute(pageCacheSize);
        if (exclusive) {
            m_connection->execute(QStringLiteral("PRAGMA locking_mode = EXCLUSIVE"));
            m_connection->execute(QStringLiteral("BEGIN EXCLUSIVE"));
            m_connection->execute(QStringLiteral("COMMIT"));
        } else {
            // The engine locks lazily: find out now whether another process holds the file.
            m_connection->execute(QStringLiteral("BEGIN IMMEDIATE"));
            m_connection->execute(QStringLiteral("ROLLBACK"));
        }
    } catch (const DbException& error) {
        m_connection->close();
        if (error.number() == DbException::Locked)
            throw DbException(DbException::FileInUse, error.text());
        // The file is there: the engine cannot open it (its permissions, its owner, the disk),
        // which is no missing file.
        if (error.number() == DbException::FileNotFound)
            throw DbException(DbException::CannotOpen, error.text());
        throw;
    }
}

void CMFCDaoDatabase::createFile(const QString& path)
{
    std::lock_guard lock(m_connection->mutex());
    Close(true);
    const QFileInfo file(path);
    if (path.isEmpty() || !file.dir().exists())
        throw DbException(DbException::InvalidPath, QStringLiteral("not a valid path: %1").arg(path));
    if (file.exists())
        throw DbException(DbException::DatabaseExists, QStringLiteral("%1 exists already").arg(path));
    // A journal left by an earlier file of this name would be played back into the new one.
    removeJournals(path);
    m_connection->open(path, /*create=*/true);
    m_connection->execute(pageCacheSize);
}

void CMFCDaoDatabase::compact()
{
    std::lock_guard lock(m_connection->mutex());
    if (!m_connection->isOpen())
        throw DbException(DbException::ObjectInvalid, QStringLiteral("the database is not open"));
    m_connection->execute(QStringLiteral("VACUUM"));
}

QHash<QString, QSet<QString>> CMFCDaoDatabase::TableColumnNames()
{
    std::lock_guard lock(m_connection->mutex());
    if (!m_connection->isOpen())
        throw DbException(DbException::ObjectInvalid, QStringLiteral("the database is not open"));
    // One statement for the whole file: it runs at every start.
    SqliteStatement read = m_connection->prepare(
        QStringLiteral("SELECT lower(m.name), lower(c.name) FROM sqlite_master AS m, pragma_table_info(m.name) AS c "
                       "WHERE m.type = 'table'"));
    QHash<QString, QSet<QString>> columns;
    while (read.step())
        columns[read.text(0)].insert(read.text(1));
    return columns;
}

std::uint64_t CMFCDaoDatabase::ChangeStamp() const
{
    std::lock_guard lock(m_connection->mutex());
    return m_connection->tableChanges().stamp();
}

void CMFCDaoDatabase::noteOutsideChange()
{
    noteChange();
    m_outsideAllVersion = ++m_outsideVersion;
}

void CMFCDaoDatabase::noteOutsideWrites(const TableChanges::Access& access)
{
    if (access.changesAll) {
        noteOutsideChange();
        return;
    }
    noteChange();
    ++m_outsideVersion;
    // The written tables are named in lower case.
    for (const QString& table : access.writes)
        m_outsideWrites.insert(table, m_outsideVersion);
}

void CMFCDaoDatabase::forgetCounters()
{
    m_counters.clear();
    m_lastCounter = nullptr;
    m_lastCounterTable.clear();
}

std::int64_t CMFCDaoDatabase::reserveCounter(const QString& table)
{
    // Rows added in a loop reserve from the same table, named by the same string.
    if (!m_lastCounter || !table.isSharedWith(m_lastCounterTable)) {
        m_lastCounter = &m_counters[table];
        m_lastCounterTable = table;
        if (m_lastCounter->lowerTable.isEmpty())
            m_lastCounter->lowerTable = table.toLower();
    }
    ReservedCounter& counter = *m_lastCounter;
    const bool moved = counter.outsideVersion < m_outsideAllVersion
                       || counter.outsideVersion < m_outsideWrites.value(counter.lowerTable, 0);
    if (counter.value == 0 || moved) {
        // The largest value ever handed out, by the engine or by this layer.
        SqliteStatement read = m_connection->prepare(
            QStringLiteral("SELECT max(coalesce((SELECT seq FROM sqlite_sequence WHERE name = ?1 "
                           "COLLATE NOCASE), 0), coalesce((SELECT max(rowid) FROM %1), 0))")
                .arg(SqlLexer::quoteName(table)));
        read.bindText(1, table);
        read.step();
        counter.value = std::max(counter.value, read.integer(0));
        counter.outsideVersion = m_outsideVersion;
    }
    return ++counter.value;
}
