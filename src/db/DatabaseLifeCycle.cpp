#include "db/DatabaseLifeCycle.h"

#include "db/CDRNStorage.h"
#include "db/DbException.h"
#include "db/EngineFaultText.h"
#include "db/schema/ExpectedSchema.h"
#include "platform/CPathBuffer.h"
#include "platform/MessageService.h"
#include "platform/StringTable.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStringList>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <new>
#include <vector>

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

namespace {

// SQLite files have no password; the open and create calls still pass one.
const QString databasePassword;
const QString regularUpdateKey = QStringLiteral("DBRegularUpdate");
constexpr int movedAsideMessageId = 176;
constexpr int cannotOpenMessageId = 154;
constexpr int upgradeFailedMessageId = 155;
constexpr int noFolderReasonId = 159;
constexpr int refreshFailedMessageId = 162;
constexpr int lacksSchemaReasonId = 173;
constexpr int missingTableId = 174;
constexpr int missingColumnId = 175;
constexpr int outOfMemoryReasonId = 185;
constexpr int diskIoReasonId = 186;
constexpr int notReplacedMessageId = 194;
constexpr int notReplacedKeptAsideMessageId = 195;
constexpr int notMovedAsideMessageId = 196;
constexpr int folderInPlaceReasonId = 197;
constexpr int upgradeStepFailedReasonId = 199;
constexpr int foreignFileReasonId = 201;
constexpr int indexesRebuiltMessageId = 202;
constexpr int cannotOpenAfterChangesMessageId = 240;
constexpr int compactedId = 241;
constexpr int upgradedId = 242;
constexpr int indexesRebuiltId = 243;
constexpr int catalogueRefreshedId = 244;
constexpr int replacedId = 245;

std::unique_ptr<QSettings> settings(QSettings::Scope scope)
{
    auto profile = std::make_unique<QSettings>(QSettings::IniFormat, scope, QStringLiteral("Nerith"),
                                               QStringLiteral("KVX"));
    // Each scope is read on its own: the user's settings must not answer with the system's.
    profile->setFallbacksEnabled(false);
    return profile;
}

// A free name beside `path` that carries the date and time: "2024-05-01_15-30-12_data.mdb".
QString asideName(const QString& path)
{
    const QFileInfo file(path);
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd_HH-mm-ss"));
    QString aside = file.dir().filePath(stamp + QLatin1Char('_') + file.fileName());
    for (int n = 2; QFileInfo::exists(aside) || QFileInfo(aside).isSymLink(); ++n)
        aside = file.dir().filePath(QStringLiteral("%1_%2_%3").arg(stamp).arg(n).arg(file.fileName()));
    return aside;
}

// The engine's journal of the database file `path`.
QString journalOf(const QString& path)
{
    return path + QStringLiteral("-journal");
}

// The name of the user `id`, or its number when it has none.
QString userName(uid_t id)
{
    const passwd* user = getpwuid(id);
    return user ? QString::fromLocal8Bit(user->pw_name) : QString::number(id);
}

// Why the existing file `file` cannot be opened, the engine's words `reason` after it: whose
// file it is, when another user owns it and its permissions keep this one out.
QString cannotOpenReason(const QString& file, const QString& reason)
{
    const int descriptor = ::open(QFile::encodeName(file).constData(), O_RDWR | O_CLOEXEC);
    const bool refused = descriptor < 0 && errno == EACCES;
    if (descriptor >= 0)
        ::close(descriptor);
    const uid_t owner = QFileInfo(file).ownerId();
    if (!refused || owner == geteuid())
        return EngineFaultText::ofError(DbException::CannotOpen, reason);
    return EngineFaultText::withEngineWords(
        StringTable::text(foreignFileReasonId).arg(userName(owner), userName(geteuid())), reason);
}

QString reasonText(const CMFCDaoDatabase::OpenProblem& problem)
{
    if (problem.error == DbException::CannotOpen)
        return cannotOpenReason(problem.file, problem.reason);
    return EngineFaultText::ofError(problem.error, problem.reason);
}

// Why the file of `problem` cannot be used, in the user's words.
QString unusableReason(const CMFCDaoDatabase::OpenProblem& problem)
{
    if (problem.kind != CMFCDaoDatabase::OpenProblem::UpgradeFailed)
        return reasonText(problem);
    return StringTable::text(upgradeStepFailedReasonId).arg(problem.build).arg(problem.step).arg(reasonText(problem));
}

// Puts the file moved aside to `aside` back at `path`, with its journal; false when it stays
// aside. A journal at `path` is not the file's but one a failed creation left, which the
// engine would play into the file: it goes first, and the file stays aside when it cannot.
bool putBack(const QString& aside, const QString& path)
{
    const QString journal = journalOf(path);
    if ((QFileInfo::exists(journal) || QFileInfo(journal).isSymLink()) && !QFile::remove(journal))
        return false;
    if (!QFile::rename(aside, path))
        return false;
    if (QFileInfo::exists(journalOf(aside)))
        QFile::rename(journalOf(aside), journalOf(path));
    return true;
}

// The folder "data" of `programFolder`, which holds the database file, ending in a separator.
QString dataFolderOf(const QString& programFolder)
{
    CPathBuffer folder(programFolder);
    folder.Append(QStringLiteral("data"), /*separator=*/true);
    return folder.path();
}

// The database file of `programFolder`.
QString databaseFileOf(const QString& programFolder)
{
    return dataFolderOf(programFolder) + QStringLiteral("data.mdb");
}

// Why a file that lacks `missing` is damaged: every table and column it lacks, named.
QString lacksSchemaReason(const std::vector<ExpectedSchema::Missing>& missing)
{
    QStringList named;
    for (const ExpectedSchema::Missing& item : missing) {
        named << (item.column.isEmpty() ? StringTable::text(missingTableId).arg(item.table)
                                        : StringTable::text(missingColumnId).arg(item.column, item.table));
    }
    return StringTable::text(lacksSchemaReasonId).arg(named.join(QStringLiteral(", ")));
}

} // namespace

DatabaseLifeCycle::DatabaseLifeCycle(CDRNStorage& storage)
    : m_storage(storage)
{
}

std::optional<long> DatabaseLifeCycle::start(const QString& programFolder)
{
    if (!open(programFolder, isRegularUpdateRequested()))
        return std::nullopt;
    std::int64_t lastProjectId = 0;
    const bool read = startGoesOn(databaseFileOf(programFolder), [&]() -> std::optional<QString> {
        lastProjectId = m_storage.largestValue(QStringLiteral("Project"), QStringLiteral("ProjectId")).value_or(0);
        return std::nullopt;
    });
    if (!read)
        return std::nullopt;
    clearRegularUpdateRequest();
    return static_cast<long>(std::max<std::int64_t>(0, lastProjectId));
}

bool DatabaseLifeCycle::open(const QString& programFolder, bool refresh)
{
    m_done.clear();
    CPathBuffer folder(dataFolderOf(programFolder));
    if (!folder.CreateDirectories() || !QFileInfo(folder.path()).isDir()) {
        reportFailure(folder.path(), StringTable::text(noFolderReasonId));
        return false;
    }
    const QString path = databaseFileOf(programFolder);
    // A folder of that name is no database of the program's: it is neither opened nor moved.
    if (QFileInfo(path).isDir()) {
        reportFailure(path, StringTable::text(folderInPlaceReasonId));
        return false;
    }
    const int refreshes = m_storage.catalogueRefreshes();
    const int opened = m_storage.OpenDatabase(path, databasePassword, /*readBuild=*/true, /*backup=*/true,
                                              programFolder);
    if (opened == 0)
        return replaceDatabase(path, programFolder, m_storage.openProblem());
    if (opened != 1) {
        reportFailure(m_storage.openProblem().file, reasonText(m_storage.openProblem()));
        return false;
    }
    if (const CMFCDaoDatabase::OpenProblem& opening = m_storage.openProblem();
        opening.build < m_storage.programBuild()) {
        m_done << StringTable::text(upgradedId).arg(opening.build).arg(QDir::toNativeSeparators(opening.backup));
    }
    // Compacted only once it is known whole: a damaged file stays byte for byte as it was. A
    // file of a later build opens unchanged.
    if (!holdsWholeSchema(path))
        return false;
    QString damage;
    switch (examineInside(path, damage)) {
    case Inside::Stop:
        return false;
    case Inside::Damaged: {
        CMFCDaoDatabase::OpenProblem problem;
        problem.kind = CMFCDaoDatabase::OpenProblem::Unusable;
        problem.file = path;
        problem.reason = damage;
        problem.error = DbException::NotADatabase;
        return replaceDatabase(path, programFolder, problem);
    }
    case Inside::Whole:
        break;
    }
    if (m_storage.openProblem().build <= m_storage.programBuild() && !compact(path))
        return false;
    // A file upgraded just now has had its refresh; one that owes a refresh gets it, asked or
    // not. A failed refresh never stops the start: it is undone, and the user is told when
    // the file owes it. A read of what the file owes, or of its language, that the disk
    // fails ends the start like every step before it, rather than being taken for an answer.
    return startGoesOn(path, [&]() -> std::optional<QString> {
        if (m_storage.catalogueRefreshes() == refreshes && (refresh || m_storage.owesCatalogueRefresh())
            && m_storage.refreshCatalogue()) {
            m_done << StringTable::text(catalogueRefreshedId);
        }
        const std::optional<CDRNStorage::RefreshFailure>& failure = m_storage.refreshFailure();
        if (m_storage.catalogueRefreshes() != refreshes && failure && m_storage.owesCatalogueRefresh()) {
            MessageService::current().message(
                StringTable::text(refreshFailedMessageId)
                    .arg(QDir::toNativeSeparators(path), EngineFaultText::ofError(failure->error, failure->reason)),
                MessageService::Icon::Exclamation);
        }
        m_storage.CheckLanguageProperty();
        return std::nullopt;
    });
}

bool DatabaseLifeCycle::holdsWholeSchema(const QString& path)
{
    // Damaged inside, or of a later build that gave up what this one uses: the program would
    // find an empty catalogue in it or fail every save. The file stays as it is, for the user
    // to mend or to put aside.
    return startGoesOn(path, [this]() -> std::optional<QString> {
        const std::vector<ExpectedSchema::Missing> missing = ExpectedSchema::missingFrom(m_storage);
        if (missing.empty())
            return std::nullopt;
        return lacksSchemaReason(missing);
    });
}

DatabaseLifeCycle::Inside DatabaseLifeCycle::examineInside(const QString& path, QString& damage)
{
    std::optional<QString> faults;
    if (!startGoesOn(path, [&]() -> std::optional<QString> {
            faults = m_storage.integrityFaults();
            return std::nullopt;
        }))
        return Inside::Stop;
    if (!faults)
        return Inside::Whole;
    m_storage.Close(true);
    // What one check found may be a read the disk failed once: the file is damaged only when
    // a check on a connection of its own finds it so again.
    if (!CMFCDaoDatabase::damageConfirmed(path)) {
        reportFailure(path, StringTable::text(diskIoReasonId));
        return Inside::Stop;
    }
    // Indexes hold nothing of their own: where every fault is an index's and every table
    // still reaches all its rows, the indexes are made anew from the tables and the file, once
    // whole, is used, and the user told. Any other fault is damage to a table, which a rebuild
    // would hide: rows it no longer reaches are dropped with the pages that hold them.
    if (CMFCDaoDatabase::onlyIndexesDamaged(path) && CMFCDaoDatabase::rebuildIndexes(path)) {
        MessageService::current().message(
            StringTable::text(indexesRebuiltMessageId).arg(QDir::toNativeSeparators(path), *faults),
            MessageService::Icon::Information);
        m_done << StringTable::text(indexesRebuiltId);
        const bool reopened = startGoesOn(path, [&]() -> std::optional<QString> {
            m_storage.openFile(path, /*exclusive=*/false);
            return std::nullopt;
        });
        return reopened ? Inside::Whole : Inside::Stop;
    }
    damage = *faults;
    return Inside::Damaged;
}

bool DatabaseLifeCycle::compact(const QString& path)
{
    const bool compacted = startGoesOn(path, [this]() -> std::optional<QString> {
        m_storage.compact();
        return std::nullopt;
    });
    if (compacted)
        m_done << StringTable::text(compactedId);
    return compacted;
}

bool DatabaseLifeCycle::startGoesOn(const QString& path, const std::function<std::optional<QString>()>& step)
{
    std::optional<QString> stop;
    std::optional<DbException> failure;
    try {
        stop = step();
    } catch (const DbException& error) {
        failure = error;
    } catch (const std::bad_alloc&) {
        stop = StringTable::text(outOfMemoryReasonId);
    }
    if (!stop && !failure)
        return true;
    m_storage.Close(true);
    // A damaged page the engine reports may be a read the disk failed once: the file is
    // called damaged only when a second look finds it so.
    if (failure)
        stop = EngineFaultText::ofFileError(failure->number(), failure->text(), path);
    reportFailure(path, *stop);
    return false;
}

bool DatabaseLifeCycle::replaceDatabase(const QString& path, const QString& programFolder,
                                        CMFCDaoDatabase::OpenProblem problem)
{
    // Where the unusable file went; empty when there was none.
    QString aside;
    if (problem.kind == CMFCDaoDatabase::OpenProblem::CutOffCreation) {
        // A creation that never completed holds nothing: it goes with its journal.
        QFile cutOff(path);
        if (!cutOff.remove()) {
            reportFailure(path, cutOff.errorString());
            return false;
        }
        QFile::remove(journalOf(path));
    } else if (QFileInfo::exists(path) || QFileInfo(path).isSymLink()) {
        aside = moveAside(path, problem);
        if (aside.isEmpty())
            return false;
    }
    int error = 0;
    bool made = m_storage.CreateDatabase(path, databasePassword, error);
    m_storage.Close(true);
    CMFCDaoDatabase::OpenProblem failure = m_storage.openProblem();
    if (!made && failure.kind != CMFCDaoDatabase::OpenProblem::Failed) {
        failure.reason = m_storage.lastEngineError();
        failure.error = m_storage.lastEngineErrorNumber();
    }
    // A database made just now is current: it is neither backed up nor refreshed. Nor is it
    // compacted: made in one transaction, it holds no free page, and compacting it would only
    // write the whole file again.
    if (made
        && m_storage.OpenDatabase(path, databasePassword, /*readBuild=*/true, /*backup=*/false, programFolder) != 1) {
        made = false;
        failure = m_storage.openProblem();
        // The new file goes, so that the user's file can come back.
        if (!aside.isEmpty()) {
            QFile::remove(path);
            QFile::remove(journalOf(path));
        }
    }
    if (!made) {
        if (aside.isEmpty()) {
            reportFailure(path, reasonText(failure));
            return false;
        }
        const bool back = putBack(aside, path);
        QString told = StringTable::text(back ? notReplacedMessageId : notReplacedKeptAsideMessageId)
                           .arg(QDir::toNativeSeparators(path), unusableReason(problem), reasonText(failure));
        // Only the file kept aside is told where it is.
        if (!back)
            told = told.arg(QDir::toNativeSeparators(aside));
        MessageService::current().message(told, MessageService::Icon::Stop);
        return false;
    }
    if (!aside.isEmpty()) {
        tellMovedAside(path, problem, aside);
        m_done << StringTable::text(replacedId).arg(QDir::toNativeSeparators(aside));
    }
    // A language the new file could not take is written at the next start.
    m_storage.WriteLanguageProperty();
    return true;
}

QString DatabaseLifeCycle::moveAside(const QString& path, const CMFCDaoDatabase::OpenProblem& problem)
{
    const QString aside = asideName(path);
    QFile file(path);
    if (!file.rename(aside)) {
        MessageService::current().message(StringTable::text(notMovedAsideMessageId)
                                              .arg(QDir::toNativeSeparators(path), unusableReason(problem),
                                                   file.errorString()),
                                          MessageService::Icon::Stop);
        return QString();
    }
    // A journal the engine left belongs to the file: it goes with it.
    if (QFileInfo::exists(journalOf(path)))
        QFile::rename(journalOf(path), journalOf(aside));
    return aside;
}

void DatabaseLifeCycle::tellMovedAside(const QString& path, const CMFCDaoDatabase::OpenProblem& problem,
                                       const QString& aside)
{
    const QString shown = QDir::toNativeSeparators(aside);
    if (problem.kind == CMFCDaoDatabase::OpenProblem::UpgradeFailed) {
        MessageService::current().message(StringTable::text(upgradeFailedMessageId)
                                              .arg(QDir::toNativeSeparators(path))
                                              .arg(problem.build)
                                              .arg(problem.step)
                                              .arg(reasonText(problem), shown,
                                                   QDir::toNativeSeparators(problem.backup)),
                                          MessageService::Icon::Exclamation);
    } else {
        MessageService::current().message(
            StringTable::text(movedAsideMessageId).arg(QDir::toNativeSeparators(path), reasonText(problem), shown),
            MessageService::Icon::Exclamation);
    }
}

void DatabaseLifeCycle::reportFailure(const QString& file, const QString& reason) const
{
    const QString shown = QDir::toNativeSeparators(file);
    MessageService::current().message(
        m_done.isEmpty() ? StringTable::text(cannotOpenMessageId).arg(shown, reason)
                         : StringTable::text(cannotOpenAfterChangesMessageId)
                               .arg(shown, reason, m_done.join(QStringLiteral("; "))),
        MessageService::Icon::Stop);
}

bool DatabaseLifeCycle::isRegularUpdateRequested()
{
    for (QSettings::Scope scope : {QSettings::SystemScope, QSettings::UserScope}) {
        bool isNumber = false;
        if (settings(scope)->value(regularUpdateKey).toInt(&isNumber) != 0 && isNumber)
            return true;
    }
    return false;
}

void DatabaseLifeCycle::clearRegularUpdateRequest()
{
    for (QSettings::Scope scope : {QSettings::SystemScope, QSettings::UserScope}) {
        const std::unique_ptr<QSettings> profile = settings(scope);
        if (profile->contains(regularUpdateKey) && profile->isWritable())
            profile->setValue(regularUpdateKey, 0);
    }
}
