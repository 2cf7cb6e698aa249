/*
 * Runs the application's start on real files in a temporary folder and checks what it returns,
 * which files it leaves and what the user is told. A test usually writes a database through a
 * second storage object, damages it or its surroundings, calls start(), and then compares bytes,
 * file names and messages. Guard objects hook process-wide engine extensions or change
 * permissions, so a fault lasts while its guard lives and has to end before the results are read.
 * The answer to a message is queued before the start that shows it, and the storage is closed
 * before its folder is emptied.
 */
#include "SchemaFixture.h"

#include "db/DatabaseLifeCycle.h"
#include "db/DbException.h"
#include "db/SqliteConnection.h"
#include "db/schema/CDRNDbSchema.h"
#include "db/upgrade/UpgradeLadder.h"
#include "platform/StringTable.h"
#include "support/DatabaseDamage.h"
#include "support/DiskFaults.h"
#include "support/FailingReads.h"
#include "support/FileBytes.h"
#include "support/PermissionsBindRoot.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompts.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSettings>

#include <atomic>
#include <cstring>
#include <limits>
#include <numeric>
#include <stdexcept>
#include <vector>

#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The fixture's constructor removes this key from both settings scopes, so a request left by an
// earlier test cannot add a refresh to a later one.
const QString requestKey = QStringLiteral("DBRegularUpdate");

// The storage of the application, whose upgrade can run recording steps in place of the
// program's.
class LadderStorage : public CDRNStorage {
public:
    // Notes the build before anything runs, so an upgrade that fails or throws is recorded too.
    // Without `steps` the storage's own upgrade runs; with them the given ladder works on a schema
    // bound to this storage.
    bool UpgradeSchema(std::int32_t oldBuild) override
    {
        upgrades << oldBuild;
        if (!steps)
            return CDRNStorage::UpgradeSchema(oldBuild);
        CDRNDbSchema schema(*this);
        return UpgradeLadder(*steps).run(schema, oldBuild);
    }

    // One entry for each upgrade entered, in order. An empty list proves that the start asked for
    // none.
    QList<int> upgrades;
    // Unset means the program's own ladder. The storage is shared by the cases of a test, so a
    // case that sets steps leaves them for the next one unless they are reset.
    std::optional<std::vector<UpgradeLadder::Rung>> steps;
};

// A failed ASSERT leaves this function but not its caller. WriteOnly truncates, so nothing of a
// longer earlier file stays behind the new bytes.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// While it lives, no database file opened by the engine can grow: a disk that is full.
class FullDisk {
public:
    // The engine runs an auto extension for each connection opened after this call, anywhere in
    // the process. Connections already open keep their freedom to grow, so a test writes its
    // database first and fills the disk afterwards.
    FullDisk() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&limit)); }
    ~FullDisk() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&limit)); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

private:
    // The engine keeps a limit below the file's size at its size.
    static int limit(sqlite3* db, char**, const void*)
    {
        // The result is passed on as the extension's own, and anything but SQLITE_OK would make
        // the open itself fail. A new file gets a limit of one page, so building a schema in it
        // fails as a full disk.
        return sqlite3_exec(db, "PRAGMA max_page_count = 1", nullptr, nullptr, nullptr);
    }
};

// While it lives, whether a database connection opened by the engine compacted its file.
class CompactionWatch {
public:
    // The extension entry point receives no pointer to this object, so the flag is static and two
    // watches alive together would share it. It is cleared before the hook is set, so a compaction
    // seen by an earlier watch does not count.
    CompactionWatch()
    {
        s_compacted = false;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&watch));
    }
    ~CompactionWatch() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&watch)); }
    CompactionWatch(const CompactionWatch&) = delete;
    CompactionWatch& operator=(const CompactionWatch&) = delete;

    bool compacted() const { return s_compacted; }

private:
    // Puts a trace on the connection being opened. A connection holds one trace callback, the last
    // one set, so this watch and LockAfterTheOpen cannot both follow the same connection.
    static int watch(sqlite3* db, char**, const void*)
    {
        return sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &statement, nullptr);
    }
    // Called as a statement begins to run, with its SQL in the last argument, so a compaction
    // counts from its start even if it fails later.
    static int statement(unsigned, void*, void*, void* text)
    {
        // Compares the first six characters without regard to letter case, so "vacuum" and "VACUUM
        // main" both match.
        if (sqlite3_strnicmp(static_cast<const char*>(text), "VACUUM", 6) == 0)
            s_compacted = true;
        return 0;
    }

    // Atomic, so a statement traced on another thread can set it while the test reads it.
    static inline std::atomic<bool> s_compacted = false;
};

// While it lives, another connection takes the database file `path` for itself the moment
// a connection opened later has made sure that nothing holds it (its check ends with
// "ROLLBACK"), and keeps it: a program of another user that opens the shared file between the
// open and the next read.
class LockAfterTheOpen {
public:
    // The rival connection is opened before the hook is registered, so its own statements are not
    // traced and cannot drive the state below. Opening takes no lock yet; the file stays free
    // until statement() asks for it.
    explicit LockAfterTheOpen(const QString& path)
    {
        s_taken = false;
        s_opened = false;
        sqlite3_open_v2(path.toUtf8().constData(), &s_holder, SQLITE_OPEN_READWRITE, nullptr);
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&watch));
    }
    // The hook goes first, so that no further connection is watched. Closing the rival then gives
    // up its lock, and the test can read the file again after the guard's block.
    ~LockAfterTheOpen()
    {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&watch));
        sqlite3_close_v2(s_holder);
        s_holder = nullptr;
    }
    LockAfterTheOpen(const LockAfterTheOpen&) = delete;
    LockAfterTheOpen& operator=(const LockAfterTheOpen&) = delete;

    bool taken() const { return s_taken; }

private:
    static int watch(sqlite3* db, char**, const void*)
    {
        return sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &statement, nullptr);
    }
    // Moves through three states. It waits for "ROLLBACK" and sets s_opened; at the next traced
    // statement the rival takes the file, just before that statement runs; after that it does
    // nothing. If the rival is refused, s_taken stays false and the following statement tries
    // again.
    static int statement(unsigned, void*, void*, void* text)
    {
        if (s_taken)
            return 0;
        if (s_opened) {
            // BEGIN EXCLUSIVE takes the lock at once, and the exclusive locking mode would keep it
            // past the end of a transaction. The statement being traced then meets a file held by
            // someone else.
            s_taken = sqlite3_exec(s_holder, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE", nullptr, nullptr,
                                   nullptr)
                      == SQLITE_OK;
        } else if (std::strcmp(static_cast<const char*>(text), "ROLLBACK") == 0) {
            // The callback comes before the rollback has run, so the watched connection's
            // transaction is still open here. The lock therefore waits for the next statement.
            s_opened = true;
        }
        return 0;
    }

    // Static because the extension entry point gets no object to work on, so one guard of this
    // class may live at a time. The constructor sets all three anew.
    static inline sqlite3* s_holder = nullptr;
    static inline bool s_opened = false;
    static inline bool s_taken = false;
};

// While it lives, `folder` and the files in it cannot be written (and nothing can be made in
// it), by root too.
class ReadOnlyFolder {
public:
    // Takes write permission away while the process may still change modes, then makes m_bound.
    // The destructor goes the other way round: m_bound ends first, then the permissions come back.
    explicit ReadOnlyFolder(const QString& folder)
        : m_folder(folder)
    {
        // The folder keeps its execute bit, without which the files in it could not be reached by
        // name. They stay readable, so a start can look at the database but not change it.
        setPermissions(QFile::ReadOwner, QFile::ReadOwner | QFile::ExeOwner);
        m_bound.emplace();
    }
    ~ReadOnlyFolder()
    {
        m_bound.reset();
        setPermissions(QFile::ReadOwner | QFile::WriteOwner, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;

private:
    void setPermissions(QFile::Permissions files, QFile::Permissions folder)
    {
        // Lists plain files directly in the folder; subfolders keep their own modes. The same
        // function serves both directions, with the modes for the files first and the folder's
        // second.
        for (const QString& name : QDir(m_folder).entryList(QDir::Files))
            QFile::setPermissions(QDir(m_folder).filePath(name), files);
        QFile::setPermissions(m_folder, folder);
    }

    QString m_folder;
    // Optional, so that it can begin after the modes are set and end before they are restored,
    // whatever the order of the members.
    std::optional<PermissionsBindRoot> m_bound;
};

// Makes the index `index` (in any letter case) of the database file `path` lack the rows that `statements` add to
// its table, as an index whose pages lost their last writes does: the engine does not know
// the index while they run.
void addRowsTheIndexLacks(const QString& path, const QString& index, const QStringList& statements)
{
    // These carry the index's row of sqlite_master across three connections: the first reads and
    // deletes it, the second adds rows without knowing the index, the third puts it back.
    QString name;
    QString table;
    QString sql;
    std::int64_t root = 0;
    {
        SqliteConnection connection;
        connection.open(path, /*create=*/false);
        {
            // The block finishes this statement before the schema table is written below. The
            // lookup ignores letter case, and `name` then holds the stored spelling, which the
            // exact comparison of the DELETE needs.
            SqliteStatement read = connection.prepare(QStringLiteral(
                "SELECT name, tbl_name, rootpage, sql FROM sqlite_master WHERE name = ?1 COLLATE NOCASE"));
            read.bindText(1, index);
            ASSERT_TRUE(read.step());
            name = read.text(0);
            table = read.text(1);
            root = read.integer(2);
            sql = read.text(3);
        }
        // The engine refuses direct writes to sqlite_master without this setting. Deleting the row
        // frees no pages: the index's tree stays in the file at `root`, merely unknown to
        // connections that read the schema from now on.
        connection.execute(QStringLiteral("PRAGMA writable_schema = ON"));
        connection.execute(QStringLiteral("DELETE FROM sqlite_master WHERE name = '%1'").arg(name));
    }
    {
        // A new connection reads the schema afresh and so does not see the index. The one above
        // had already read it and would still have kept the index up to date.
        CMFCDaoDatabase other(CDRNStorage::ProgramBuild);
        other.openFile(path, false);
        runStatements(other, statements);
    }
    SqliteConnection connection;
    connection.open(path, /*create=*/false);
    connection.execute(QStringLiteral("PRAGMA writable_schema = ON"));
    SqliteStatement put = connection.prepare(QStringLiteral(
        "INSERT INTO sqlite_master(type, name, tbl_name, rootpage, sql) VALUES ('index', ?1, ?2, ?3, ?4)"));
    put.bindText(1, name);
    put.bindText(2, table);
    // With the old root page the index returns exactly as it was. Called with projects 301 to 400
    // on a table of 300, it leaves 400 rows in the table and 300 entries in the index.
    put.bindInteger(3, root);
    put.bindText(4, sql);
    put.run();
}

// The statements adding projects `first` to `last`, named and described in Cyrillic.
QStringList cyrillicProjectRows(int first, int last)
{
    // Both ends are included: 301 to 400 gives a hundred statements, and a `first` above `last`
    // gives none.
    QStringList rows;
    for (int i = first; i <= last; ++i) {
        // One arg() call fills each place marked %1, so the number appears in the name and twice
        // over in nothing else but the notes. It makes each name different, which the unique index
        // on names demands.
        rows << QStringLiteral("insert into Project(ProjectName, Notes, CreateDate, ModifiedDate, "
                               "CfgFormatCablesJournal, CfgCablesJournalMinSpace) "
                               "values('Подстанция 110 кВ «Северная», очередь %1', "
                               "'Кабельные проходки корпуса %1, ввод кабелей КВВГнг и ВВГнг по эстакаде', Now(), Now(), 0, 0)")
                    .arg(i);
    }
    return rows;
}

// Gives the settings of one scope. The names have to be those the program reads its own settings
// under, or a request written here would not reach the start.
std::unique_ptr<QSettings> settings(QSettings::Scope scope)
{
    auto profile =
        std::make_unique<QSettings>(QSettings::IniFormat, scope, QStringLiteral("Nerith"), QStringLiteral("KVX"));
    // With fallbacks on, a lookup in the user's scope would also find the machine's value, and the
    // check that the other scope has no key would fail for a request made for the machine.
    profile->setFallbacksEnabled(false);
    return profile;
}

// Gives each test its own home folder, scripted prompts and a storage whose catalogue calls are
// recorded. No data folder exists until a test or the start makes one.
class DatabaseLifeCycleTest : public ::testing::Test {
protected:
    DatabaseLifeCycleTest()
    {
        // The catalogue shares m_script with the test, which can put answers there before a start
        // and read the calls after it.
        m_storage.setCatalogueFactory(RecordingCatalogue::factory(m_script));
        for (QSettings::Scope scope : {QSettings::SystemScope, QSettings::UserScope})
            settings(scope)->remove(requestKey);
    }

    QString folder() const { return m_home.path() + QLatin1Char('/'); }
    QString dataFolder() const { return folder() + QStringLiteral("data/"); }
    QString path() const { return dataFolder() + QStringLiteral("data.mdb"); }
    // The name the start is expected to give its copy: for build 120 it is "120_", the day as
    // yyyy-MM-dd and "_data.mdb". A second copy of the same build on the same day therefore meets
    // the first.
    QString backupPath(int build) const
    {
        return dataFolder()
            + QStringLiteral("%1_%2_data.mdb").arg(build).arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }
    // Sorted by name, without folders. Names beginning with a digit come before "data.mdb", so
    // tests take the first entry as the file moved aside and the last as the database in use.
    QStringList dataFiles() const { return QDir(dataFolder()).entryList(QDir::Files, QDir::Name); }

    // Uses a new life cycle on the same storage each time. The value is the last project's id, 0
    // when there are no projects, and nothing when the start ended without a database.
    std::optional<long> start() { return DatabaseLifeCycle(m_storage).start(folder()); }

    /// Closes the database and leaves the folder "data" empty.
    void emptyDataFolder()
    {
        // Closed first, so that the storage does not go on holding a file that is deleted under
        // it. The removal takes the folder itself along, which is why it is made again.
        m_storage.Close(true);
        QDir(dataFolder()).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
    }

    long build()
    {
        // Begins at -1, so a value the call left untouched could not pass for the program's build.
        long value = -1;
        m_storage.GetBuildNumber(value);
        return value;
    }

    /// A database at path() of `build` with `projects` projects and free pages to compact.
    void writeDatabase(long build, int projects)
    {
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        // A separate storage without the recording factory, so m_storage notes no upgrade and
        // m_script no calls while the file is being prepared.
        CDRNStorage other;
        int error = -1;
        ASSERT_TRUE(other.CreateDatabase(path(), QString(), error));
        // The schema just made is the program's own; this changes its number alone. For an older
        // build, the columns that came later are dropped below.
        ASSERT_TRUE(other.SetBuildNumber(build));
        QStringList rows = {QStringLiteral("create table Scratch(X Text(255))")};
        // The project's institute came with build 133, its title block with build 134.
        if (build > 0 && build < 133)
            rows << QStringLiteral("alter table Project drop column ProjectInstitute");
        // Build 120 loses both sets of columns, build 133 the title block only, and build 134 or
        // later nothing. A negative build also keeps them all, since both conditions ask for a
        // build above 0.
        if (build > 0 && build < 134) {
            for (const char* column : {"ProjectDeveloperLbl", "ProjectDeveloper", "ProjectTesterLbl", "ProjectTester",
                                       "ProjectTControllerLbl", "ProjectTController", "ProjectNControllerLbl",
                                       "ProjectNController", "ProjectApproverLbl", "ProjectApprover"})
                rows << QStringLiteral("alter table Project drop column %1").arg(QLatin1String(column));
        }
        // 200 rows of 250 characters take at least 50000 bytes. Once their table is dropped, those
        // pages are free and a compaction has something to remove.
        for (int i = 0; i < 200; ++i)
            rows << QStringLiteral("insert into Scratch(X) values('%1')").arg(QString(250, QLatin1Char('x')));
        // Inserted into an empty table, the projects get the ids 1 to `projects`, so start() is
        // expected to return this same number.
        for (int i = 1; i <= projects; ++i)
            rows << QStringLiteral("insert into Project(ProjectName, CreateDate, ModifiedDate, CfgFormatCablesJournal, "
                                   "CfgCablesJournalMinSpace) values('P%1', Now(), Now(), 0, 0)")
                        .arg(i);
        runStatements(other, rows);
        // Dropped after the projects are in; dropped sooner, its pages would be used again for
        // their rows.
        ASSERT_TRUE(other.Execute(QStringLiteral("drop table Scratch")));
    }

    /// A database at path() of the program's build holding `count` projects of
    /// cyrillicProjectRows().
    void writeDatabaseWithProjects(int count)
    {
        // Begins without projects, so that those added below have the ids 1 to `count` and a start
        // returns `count`.
        writeDatabase(CDRNStorage::ProgramBuild, 0);
        CMFCDaoDatabase other(CDRNStorage::ProgramBuild);
        other.openFile(path(), false);
        runStatements(other, cyrillicProjectRows(1, count));
    }

    // Members are destroyed in reverse order: the storage goes first and the folder last, so the
    // files are not removed under a storage that still exists.
    QTemporaryDir m_home;
    ScriptedPrompts m_prompts;
    std::shared_ptr<RecordingCatalogue::Script> m_script = std::make_shared<RecordingCatalogue::Script>();
    LadderStorage m_storage;
};

} // namespace

// Nothing is prepared here, so the start has to make the folder "data" as well as the file in it.
TEST_F(DatabaseLifeCycleTest, FirstStartCreatesTheWholeDatabase)
{
    // Made before the start, since connections opened earlier would not be traced.
    const CompactionWatch compaction;
    EXPECT_EQ(start(), 0L);
    EXPECT_EQ(dataFiles(), QStringList{QStringLiteral("data.mdb")});
    ASSERT_TRUE(m_storage.IsOpen());
    // These are exact counts: a change to the schema that adds or removes anything counted here
    // means changing this line too.
    EXPECT_EQ(schemaCounts(m_storage), (SchemaCounts{47, 321, 78, 20, 5}));
    EXPECT_EQ(build(), CDRNStorage::ProgramBuild);
    QVariant language;
    EXPECT_TRUE(m_storage.GetDbProperty(QStringLiteral("LANGUAGE"), language));
    EXPECT_EQ(language, QVariant(0));
    EXPECT_EQ(m_script->calls.first(), QStringLiteral("FillCatalogueAndFrames(0,319,1)"));
    // The new file gets the program's build at once, so there is nothing to upgrade.
    EXPECT_TRUE(m_storage.upgrades.isEmpty());
    EXPECT_TRUE(m_prompts.messages().isEmpty());
    // Made in one transaction, the new file has no free page: the start leaves it uncompacted.
    EXPECT_FALSE(compaction.compacted());
}

TEST_F(DatabaseLifeCycleTest, ACurrentFileIsCompactedAndALaterOneOpensUnchanged)
{
    // Runs the same steps on a file of the program's build and on one of build 200, which is
    // later. The first is compacted and the second must stay the same byte for byte; neither is
    // upgraded or given another number.
    for (long stored : {long{CDRNStorage::ProgramBuild}, 200L}) {
        SCOPED_TRACE(stored);
        const bool later = stored > CDRNStorage::ProgramBuild;
        QDir(dataFolder()).removeRecursively();
        writeDatabase(stored, 3);
        {
            // Opened last under this interface's language: nothing to write there.
            CMFCDaoDatabase other(CDRNStorage::ProgramBuild);
            other.openFile(path(), false);
            ASSERT_TRUE(other.SetDbProperty(QStringLiteral("LANGUAGE"), 0, CMFCDaoDatabase::dbLong));
        }
        const QByteArray before = fileBytesOrMissing(path());

        // Made after the file is written, so a compaction can only come from the start below.
        const CompactionWatch compaction;
        EXPECT_EQ(start(), 3L);
        EXPECT_EQ(compaction.compacted(), !later);
        EXPECT_EQ(build(), stored);
        if (later) {
            EXPECT_TRUE(fileBytesOrMissing(path()) == before);
        } else {
            // Smaller, because the free pages left by the dropped table are gone.
            EXPECT_LT(QFileInfo(path()).size(), before.size());
        }
        EXPECT_EQ(dataFiles(), QStringList{QStringLiteral("data.mdb")});
        EXPECT_TRUE(m_script->calls.isEmpty());
        EXPECT_TRUE(m_storage.upgrades.isEmpty());
        // Leaves the path free for the next round, which deletes the folder and writes another
        // file there.
        m_storage.Close(true);
    }
}

// Each case puts a file in place that the start can open or read but not use as a database of the
// program. The old bytes have to survive under another name, and the message has to give the
// reason that fits the case.
TEST_F(DatabaseLifeCycleTest, AnUnusableFileIsMovedAsideAndReplaced)
{
    struct Case {
        const char* what;
        std::function<void()> write;
        /// Why the file was put aside, as the user is told.
        QString reason;
    };
    QByteArray noise;
    // A repeatable pattern that begins 0, 138, 25, 163, since 7919 leaves 138 when divided by 251.
    // The first byte is 0, so the file does not begin with the engine's header text.
    for (int i = 0; i < 3000; ++i)
        noise.append(static_cast<char>((i * 7919) % 251));
    // A build that can be read but makes no sense is named in the reason, as with -1. A build that
    // is absent or not stored as a Long gives text 178, which names no number.
    const Case cases[] = {
        {"random bytes", [&] { writeFile(path(), noise); }, StringTable::text(177)},
        {"a negative build", [&] { writeDatabase(-1, 1); }, StringTable::text(179).arg(-1)},
        {"an implausible build", [&] { writeDatabase(2000000000, 1); }, StringTable::text(179).arg(2000000000)},
        {"a database without a build",
         [&] {
             // Made through the database class alone, so it is a sound file of the engine that has
             // one table and no build.
             CMFCDaoDatabase other(132);
             other.createFile(path());
             ASSERT_TRUE(other.Execute(QStringLiteral("create table Mine(X Long)")));
         },
         StringTable::text(178)},
        {"a build that is no Long",
         [&] {
             writeDatabase(132, 1);
             CMFCDaoDatabase other(132);
             other.openFile(path(), false);
             // Changes the declared type of the stored build and leaves its row in place, so the
             // value is found but does not count as a Long.
             ASSERT_TRUE(other.Execute(QStringLiteral("update _DbProperties set DaoType = 10 where Name = 'BUILD#'")));
         },
         StringTable::text(178)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_NO_FATAL_FAILURE(emptyDataFolder());
        test.write();
        const QByteArray old = fileBytesOrMissing(path());
        // Messages add up over the cases, so each case checks that exactly one came on top of
        // those shown before.
        const int shown = m_prompts.messages().size();
        m_prompts.answerMessage(MessageService::Answer::Ok);

        EXPECT_EQ(start(), 0L);
        EXPECT_EQ(build(), CDRNStorage::ProgramBuild);
        const QStringList files = dataFiles();
        // Two files mean that neither a journal nor a backup copy was left. It is an ASSERT
        // because the lines below use the first and the last entry.
        ASSERT_EQ(files.size(), 2);
        const QString aside = dataFolder() + files.first();
        EXPECT_TRUE(files.first().endsWith(QStringLiteral("_data.mdb")));
        EXPECT_EQ(files.last(), QStringLiteral("data.mdb"));
        EXPECT_EQ(fileBytesOrMissing(aside), old);
        ASSERT_EQ(m_prompts.messages().size(), shown + 1);
        EXPECT_EQ(m_prompts.messages().last().icon, MessageService::Icon::Exclamation);
        const QString told = m_prompts.messages().last().text;
        for (const QString& part : {QDir::toNativeSeparators(path()), test.reason, QDir::toNativeSeparators(aside)})
            EXPECT_TRUE(told.contains(part)) << part.toStdString() << " not in " << told.toStdString();
    }
}

TEST_F(DatabaseLifeCycleTest, ADatabaseWhoseCreationWasCutOffIsReplacedWithoutAWordOrALeftOver)
{
    struct Case {
        const char* what;
        std::function<void()> write;
    };
    // Both files hold nothing that was ever committed, so unlike an unusable file they are
    // replaced without a message and without a copy put aside.
    const Case cases[] = {
        {"an empty file", [&] { writeFile(path(), QByteArray()); }},
        // What a program stopped while it filled a new database leaves: the file and its
        // journal as they are on the disk at that moment.
        {"a creation stopped before its commit",
         [&] {
             const QString other = folder() + QStringLiteral("other.mdb");
             CDRNStorage creator;
             creator.setCatalogueFactory(RecordingCatalogue::factory(m_script));
             // This answer runs in the middle of the creation, while its transaction is open and
             // its journal exists. Copying both files at that moment gives what a stopped program
             // would leave; the engine finds a journal by the database's name with "-journal"
             // added.
             m_script->answers.insert(QStringLiteral("FillWallTypes"), [&] {
                 for (const QString& suffix : {QString(), QStringLiteral("-journal")})
                     QFile::copy(other + suffix, path() + suffix);
                 return false;
             });
             int error = 0;
             // The answer false makes this creation fail, but the copies at path() were taken
             // before that and stay.
             EXPECT_FALSE(creator.CreateDatabase(other, QString(), error));
             // The start below shares this script. With the answer left in, filling its new
             // database would fail as well.
             m_script->answers.clear();
             // Without the journal the case would test an ordinary file, so its presence is
             // checked before the start.
             EXPECT_TRUE(QFileInfo::exists(path() + QStringLiteral("-journal")));
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_NO_FATAL_FAILURE(emptyDataFolder());
        test.write();

        EXPECT_EQ(start(), 0L);
        EXPECT_EQ(build(), CDRNStorage::ProgramBuild);
        EXPECT_EQ(dataFiles(), QStringList{QStringLiteral("data.mdb")});
    }
    EXPECT_TRUE(m_prompts.messages().isEmpty());
}

TEST_F(DatabaseLifeCycleTest, AnOlderFileIsBackedUpAndUpgradedWhileNothingElseCanOpenIt)
{
    writeDatabase(120, 2);
    // A copy of that build made earlier the same day is replaced.
    writeFile(backupPath(120), QByteArray("an earlier copy"));
    std::vector<UpgradeLadder::Rung> steps;
    QList<bool> othersLockedOut;
    // One rung for each build from 120 to the one before the program's. Three of them do
    // something: 120 tries to open the file from outside, 132 and 133 run the program's own steps,
    // and the others just succeed.
    for (int step = 120; step < CDRNStorage::ProgramBuild; ++step) {
        // `step` is captured by value because the rungs run inside start(), after the loop has
        // ended.
        steps.push_back({step, [&, step](CDRNDbSchema& schema) {
                             if (step == 120) {
                                 // Tried from within the first step, when the upgrade should hold
                                 // the file alone. An open that succeeds, or fails with an error
                                 // other than FileInUse, adds false and the check after the start
                                 // fails.
                                 CMFCDaoDatabase other(132);
                                 try {
                                     other.openFile(path(), false);
                                     othersLockedOut << false;
                                 } catch (const DbException& error) {
                                     othersLockedOut << (error.number() == DbException::FileInUse);
                                 }
                             }
                             // The columns the steps of builds 132 and 133 add, which writeDatabase()
                             // left out: a file of the program's build lacking them would be damaged.
                             if (step == 132)
                                 return schema.UpgradeFromBuild132();
                             if (step == 133)
                                 return schema.UpgradeFromBuild133();
                             return true;
                         }});
    }
    m_storage.steps = steps;

    EXPECT_EQ(start(), 2L);
    EXPECT_EQ(m_storage.upgrades, QList<int>{120});
    // A single true: the first step ran once, and the other connection was refused as the file was
    // in use.
    EXPECT_EQ(othersLockedOut, QList<bool>{true});
    EXPECT_EQ(build(), CDRNStorage::ProgramBuild);
    // The earlier copy of the day has the same name, so it was written over and not kept beside
    // the new one.
    EXPECT_EQ(dataFiles(), QStringList({QFileInfo(backupPath(120)).fileName(), QStringLiteral("data.mdb")}));
    CMFCDaoDatabase backup(132);
    backup.openFile(backupPath(120), false);
    // The backup still has build 120 and both projects, which shows that it was made before the
    // steps and from the file itself.
    long backupBuild = 0;
    EXPECT_TRUE(backup.GetBuildNumber(backupBuild));
    EXPECT_EQ(backupBuild, 120);
    EXPECT_EQ(numberOf(backup, QStringLiteral("select count(*) as n from Project")), 2);
    // Opened shared again.
    CMFCDaoDatabase other(132);
    EXPECT_NO_THROW(other.openFile(path(), false));
    EXPECT_TRUE(m_prompts.messages().isEmpty());
}

TEST_F(DatabaseLifeCycleTest, AFailedUpgradeKeepsTheOldFileAside)
{
    // Two ways to fail: the ladder has no step for the build, or a step throws. In both the user
    // ends up with a new database, the old file and its backup.
    struct Case {
        const char* what;
        long build;
        std::optional<std::vector<UpgradeLadder::Rung>> steps;
        /// Why, as the user is told, and the engine's words after it in brackets, if any.
        QString reason;
        QString engineWords;
    };
    std::vector<UpgradeLadder::Rung> missingTable{{120, [](CDRNDbSchema&) -> bool {
                                                       throw DbException(DbException::InvalidStatement,
                                                                         QStringLiteral("no such table: Frames"));
                                                   }}};
    // These complete the ladder up to the program's build. The throw at 120 comes before them, so
    // they do not run.
    for (int step = 121; step < CDRNStorage::ProgramBuild; ++step)
        missingTable.push_back({step, [](CDRNDbSchema&) { return true; }});
    const Case cases[] = {
        // A file of build 22 is older than the first build the upgrade ladder serves.
        {"a build no step serves", 22, std::nullopt, StringTable::text(180), QString()},
        {"a step misses a table", 120, missingTable, StringTable::text(198), QStringLiteral("no such table: Frames")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_NO_FATAL_FAILURE(emptyDataFolder());
        // The record belongs to the shared storage; it is emptied so that one entry can be
        // expected for each case.
        m_storage.upgrades.clear();
        m_storage.steps = test.steps;
        writeDatabase(test.build, 2);
        const int shown = m_prompts.messages().size();
        m_prompts.answerMessage(MessageService::Answer::Ok);

        EXPECT_EQ(start(), 0L);
        EXPECT_EQ(m_storage.upgrades, QList<int>{static_cast<int>(test.build)});
        EXPECT_EQ(build(), CDRNStorage::ProgramBuild);
        QStringList files = dataFiles();
        ASSERT_EQ(files.size(), 3);
        // Of the three files the backup is taken out by its name. What is left is the file moved
        // aside, then "data.mdb", in the sorted order of dataFiles().
        EXPECT_TRUE(files.removeOne(QFileInfo(backupPath(test.build)).fileName()));
        EXPECT_EQ(files[1], QStringLiteral("data.mdb"));
        // Moved aside as the upgrade left it, which is as it was backed up.
        EXPECT_EQ(fileBytesOrMissing(dataFolder() + files[0]), fileBytesOrMissing(backupPath(test.build)));
        ASSERT_EQ(m_prompts.messages().size(), shown + 1);
        // Told in the interface's language: the file, its build, why and where it went; the
        // engine's English only after the reason in the user's words.
        const QString told = m_prompts.messages().last().text;
        // With engine words the expected text is "reason (words)"; without them the reason stands
        // alone.
        const QString why =
            test.engineWords.isEmpty() ? test.reason : QStringLiteral("%1 (%2)").arg(test.reason, test.engineWords);
        for (const QString& part : {QDir::toNativeSeparators(path()), why, QDir::toNativeSeparators(dataFolder() + files[0])})
            EXPECT_TRUE(told.contains(part)) << part.toStdString() << " not in " << told.toStdString();
        // Paths and the engine's words may hold Latin letters, so they are removed first. Two
        // Latin letters in a row in what is left would mean text that is not in the interface's
        // language; a single letter passes.
        QString words = told;
        for (const QString& file : {path(), dataFolder() + files[0], backupPath(test.build)})
            words.remove(QDir::toNativeSeparators(file));
        words.remove(test.engineWords);
        EXPECT_FALSE(words.contains(QRegularExpression(QStringLiteral("[A-Za-z]{2,}")))) << told.toStdString();
    }
}

// Each case sets up one obstacle, and the same checks follow for all: no value from the start, a
// closed storage, the files as they were, and one Stop message naming the right path and reason.
TEST_F(DatabaseLifeCycleTest, StartUpEndsWithTheFileAndTheReasonAndTouchesNothingWhenTheFileCannotBeUsedSafely)
{
    struct Case {
        const char* what;
        long build; // 0: no database yet
        std::function<void()> prepare;
        QString file;
        QString reason;
        /// The engine's words, which follow the reason in brackets; empty when it gave none.
        QString engineWords = QString();
    };
    // The holder and the two guards are declared outside the cases because a fault set up by
    // prepare() has to last through start(). They are released straight after it.
    CMFCDaoDatabase holder(132);
    std::optional<FullDisk> fullDisk;
    std::optional<ReadOnlyFolder> readOnly;
    // A step that grows the file, and one that meets an engine error it cannot handle after
    // its writes.
    const auto growing = [](CDRNDbSchema& schema) {
        // 300 rows of 250 characters need more room than the 200 such rows whose dropped table
        // left free pages in writeDatabase(), so the file has to grow.
        QStringList rows = {QStringLiteral("create table Filler(X Text(255))")};
        for (int i = 0; i < 300; ++i)
            rows << QStringLiteral("insert into Filler(X) values('%1')").arg(QString(250, QLatin1Char('y')));
        for (const QString& row : rows) {
            // Ends at the first statement refused and reports it by false, so the step counts as
            // failed.
            if (!schema.storage().Execute(row))
                return false;
        }
        return true;
    };
    // Steps that meet, after their writes, what they cannot handle: nothing of it says the
    // file is damaged.
    const auto throwing = [&](auto thrown) {
        // `thrown` is copied because the step runs later, inside start(), when this call's
        // argument is gone. `growing` can be held by reference, as it lives to the end of the
        // test.
        return [&growing, thrown](CDRNDbSchema& schema) -> bool {
            // The result does not matter here. The writes are made so that the exception leaves
            // something to be undone, and the bytes compared after the start show whether it was.
            growing(schema);
            throw thrown;
        };
    };
    // The steps from build 120 on, the first of them `first`.
    const auto ladder = [](const UpgradeLadder::Step& first) {
        // Serves files of build 120 alone, which is the build of each case that uses it.
        std::vector<UpgradeLadder::Rung> steps{{120, first}};
        for (int step = 121; step < CDRNStorage::ProgramBuild; ++step)
            steps.push_back({step, [](CDRNDbSchema&) { return true; }});
        return steps;
    };
    // The path expected in the message differs: a folder placed where the backup belongs is named
    // itself, while most obstacles name the database. Engine words are given where the text in
    // brackets is checked too.
    const Case cases[] = {
        {"another process holds the file", 120, [&] { holder.openFile(path(), true); }, path(),
         StringTable::text(157)},
        {"the backup copy cannot be made", 120, [&] { ASSERT_TRUE(QDir().mkpath(backupPath(120))); }, backupPath(120),
         QString()},
        {"a full disk under an upgrade", 120, [&] {
             m_storage.steps = ladder(growing);
             fullDisk.emplace();
         },
         path(), StringTable::text(156), QStringLiteral("database or disk is full")},
        {"a full disk at the first start", 0, [&] { fullDisk.emplace(); }, path(), StringTable::text(156)},
        {"a read-only folder holding a current database", CDRNStorage::ProgramBuild,
         [&] { readOnly.emplace(dataFolder()); }, path(),
         StringTable::text(158)},
        {"a read-only program folder at the first start", 0,
         [&] {
             // With "data" removed, the start has to make it in the program folder, which cannot
             // be written. The message therefore names the data folder and not a database.
             QDir(dataFolder()).removeRecursively();
             readOnly.emplace(folder());
         },
         dataFolder(), StringTable::text(159)},
        {"a step meets an engine error", 120,
         [&] { m_storage.steps = ladder(throwing(DbException(DbException::FileInUse, QStringLiteral("database is locked")))); },
         path(), StringTable::text(157), QStringLiteral("database is locked")},
        {"a step cannot read the disk", 120,
         [&] { m_storage.steps = ladder(throwing(DbException(DbException::DiskIoError, QStringLiteral("disk I/O error")))); },
         path(), StringTable::text(186), QStringLiteral("disk I/O error")},
        {"a step meets an error the program does not know", 120,
         [&] { m_storage.steps = ladder(throwing(DbException(DbException::OtherError, QStringLiteral("interrupted")))); },
         path(), StringTable::text(187), QStringLiteral("interrupted")},
        // Neither opened nor moved, nor called a file.
        {"a folder in place of the database", 0, [&] { ASSERT_TRUE(QDir().mkpath(path())); }, path(),
         StringTable::text(197)},
        {"a step throws a plain exception", 120,
         [&] { m_storage.steps = ladder(throwing(std::out_of_range("draft record 1170"))); }, path(),
         QStringLiteral("draft record 1170")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_NO_FATAL_FAILURE(emptyDataFolder());
        if (test.build != 0)
            writeDatabase(test.build, 1);
        // Reset after the database is written and before prepare(), which may set steps of its
        // own. Otherwise the steps of the case before would run here.
        m_storage.steps.reset();
        test.prepare();
        const QByteArray before = fileBytesOrMissing(path());
        // Checked beside the bytes, so that the case with a folder in place of the database has to
        // find a folder there afterwards.
        const bool folderBefore = QFileInfo(path()).isDir();
        const QStringList filesBefore = dataFiles();
        const int shown = m_prompts.messages().size();
        m_prompts.answerMessage(MessageService::Answer::Ok);

        EXPECT_EQ(start(), std::nullopt);
        EXPECT_FALSE(m_storage.IsOpen());
        // The faults end before the files are compared and before the next case empties the
        // folder, which it could not do while the folder is read-only.
        fullDisk.reset();
        readOnly.reset();
        holder.Close(true);
        // Nothing deleted, nothing moved; the file exactly as it was.
        EXPECT_EQ(fileBytesOrMissing(path()), before);
        EXPECT_EQ(QFileInfo(path()).isDir(), folderBefore);
        // Files may be added, such as the backup of an upgrade that failed later, but none that
        // was there may be gone.
        for (const QString& file : filesBefore)
            EXPECT_TRUE(dataFiles().contains(file)) << file.toStdString();
        // A journal left here would be rolled into the database at the next open.
        EXPECT_FALSE(dataFiles().contains(QStringLiteral("data.mdb-journal")));
        ASSERT_EQ(m_prompts.messages().size(), shown + 1);
        const ScriptedPrompts::Message& message = m_prompts.messages().last();
        EXPECT_EQ(message.icon, MessageService::Icon::Stop);
        EXPECT_TRUE(message.text.contains(QDir::toNativeSeparators(test.file))) << message.text.toStdString();
        EXPECT_TRUE(message.text.contains(test.reason)) << message.text.toStdString();
        if (!test.engineWords.isEmpty()) {
            EXPECT_TRUE(message.text.contains(QStringLiteral("%1 (%2)").arg(test.reason, test.engineWords)))
                << message.text.toStdString();
        }
        QDir(backupPath(120)).removeRecursively();
    }

    // Nor can it start without a folder for its data.
    writeFile(folder() + QStringLiteral("plain"), QByteArray("x"));
    m_prompts.answerMessage(MessageService::Answer::Ok);
    // "plain" is a file, so no folder can be made below it, and open() has to answer false.
    EXPECT_FALSE(DatabaseLifeCycle(m_storage).open(folder() + QStringLiteral("plain/"), false));
}

TEST_F(DatabaseLifeCycleTest, ARequestedRefreshRunsOnAnExistingDatabaseAndIsCleared)
{
    struct Case {
        const char* what;
        QSettings::Scope scope;
        QVariant value;
        /// The build of the file in place; 0 for none.
        long build;
        int refreshes;
    };
    // A request counts when its value is a number other than 0, so 1 counts while 0 and "yes" do
    // not. For a new database a request leads to no refresh, and for build 131 the upgrade's own
    // refresh is the only one.
    const Case cases[] = {
        {"asked by the user", QSettings::UserScope, 1, CDRNStorage::ProgramBuild, 1},
        {"asked for the machine", QSettings::SystemScope, 1, CDRNStorage::ProgramBuild, 1},
        {"not asked", QSettings::UserScope, 0, CDRNStorage::ProgramBuild, 0},
        {"not a number", QSettings::UserScope, QStringLiteral("yes"), CDRNStorage::ProgramBuild, 0},
        {"a database made now is current", QSettings::UserScope, 1, 0, 0},
        {"an upgrade refreshed it", QSettings::UserScope, 1, 131, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        m_storage.Close(true);
        QDir(dataFolder()).removeRecursively();
        if (test.build != 0)
            writeDatabase(test.build, 0);
        // Calls add up in the shared script, so it is cleared before the start whose refreshes are
        // counted.
        m_script->calls.clear();
        // The settings object dies at the end of this statement and writes its value out with
        // that, before the start reads it.
        settings(test.scope)->setValue(requestKey, test.value);

        EXPECT_EQ(start(), 0L);
        EXPECT_EQ(build(), CDRNStorage::ProgramBuild);
        EXPECT_EQ(m_script->calls.count(QStringLiteral("RefreshCatalogue()")), test.refreshes);
        EXPECT_FALSE(DatabaseLifeCycle::isRegularUpdateRequested());
        bool isNumber = false;
        // toInt() gives 0 for text that is no number as well. A "yes" left in place would pass
        // this line, and `isNumber` catches it on the next.
        EXPECT_EQ(settings(test.scope)->value(requestKey).toInt(&isNumber), 0);
        EXPECT_TRUE(isNumber);
        // A setting that was not there is not made.
        const QSettings::Scope other =
            test.scope == QSettings::UserScope ? QSettings::SystemScope : QSettings::UserScope;
        EXPECT_FALSE(settings(other)->contains(requestKey));
        // Removed, so that a following case in the other scope finds no key here.
        settings(test.scope)->remove(requestKey);
    }
}

TEST_F(DatabaseLifeCycleTest, CreateDatabaseNeverReplacesAFileAndLeavesNoPartOfOne)
{
    ASSERT_TRUE(QDir().mkpath(dataFolder()));
    struct Case {
        const char* what;
        QString path;
        std::function<void()> prepare;
        bool created;
        int error;
        bool fileAfter;
    };
    // The order matters: the first case makes the file at path(), which the second opens and the
    // third finds in its way. The last two fail at paths of their own.
    const Case cases[] = {
        {"a new file", path(), [] {}, true, CMFCDaoDatabase::CreateNoError, true},
        {"a database is open on the object", dataFolder() + QStringLiteral("other.mdb"),
         [&] { m_storage.openFile(path(), false); }, false, CMFCDaoDatabase::CreateAlreadyOpen, false},
        {"a file is at the path", path(), [] {}, false, CMFCDaoDatabase::CreateFileExists, true},
        {"no folder for it", folder() + QStringLiteral("missing/data.mdb"), [] {}, false,
         CMFCDaoDatabase::CreateEngineError, false},
        {"the schema cannot be made", dataFolder() + QStringLiteral("other.mdb"),
         [&] { m_script->answers.insert(QStringLiteral("FillWallTypes"), [] { return false; }); }, false,
         CMFCDaoDatabase::CreateNoError, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        // Closed before prepare(), since one case opens a database on this storage on purpose.
        m_storage.Close(true);
        test.prepare();
        const QByteArray before = fileBytesOrMissing(test.path);
        int error = -1;
        EXPECT_EQ(m_storage.CreateDatabase(test.path, QString(), error), test.created);
        // A schema that cannot be made gives false together with CreateNoError, so a caller has to
        // look at the result and not at the error alone.
        EXPECT_EQ(error, test.error);
        EXPECT_EQ(QFileInfo::exists(test.path), test.fileAfter);
        // After a call the storage is open either because it made the database or because one was
        // open before. A refused or failed creation must not leave it open.
        EXPECT_EQ(m_storage.IsOpen(), test.created || test.error == CMFCDaoDatabase::CreateAlreadyOpen);
        if (!test.created && test.fileAfter) {
            EXPECT_EQ(fileBytesOrMissing(test.path), before);
        }
    }
}

TEST_F(DatabaseLifeCycleTest, AReadTheDiskFailsEndsTheStartAsADiskErrorWithTheSoundFileInPlace)
{
    writeDatabase(CDRNStorage::ProgramBuild, 3);
    // Taken before the counting start, which compacts the file. Each case writes these bytes back,
    // so the reads of each start can be expected in the same order as those counted.
    const QByteArray sound = fileBytesOrMissing(path());
    const QString file = QStringLiteral("data.mdb");
    // The first hundred reads come before the file is compacted; the last forty after it, when
    // the start reads whether the file owes a refresh, its language and the last project's id.
    constexpr int firstReads = 100;
    constexpr int lastReads = 40;
    std::vector<int> failingAfter(firstReads);
    std::iota(failingAfter.begin(), failingAfter.end(), 0);
    {
        // The limit is the largest int, so no read fails and the object merely counts them.
        const FailingReads counted(file, std::numeric_limits<int>::max(), FailingReads::Mode::Once);
        ASSERT_EQ(start(), 3L);
        // With more than 140 reads the two ranges do not overlap: 200 reads, for example, would
        // give the cases 0 to 99 and 160 to 199.
        ASSERT_GT(counted.reads(), firstReads + lastReads) << "the cases below fail reads the start makes";
        for (int after = counted.reads() - lastReads; after < counted.reads(); ++after)
            failingAfter.push_back(after);
    }
    using Mode = FailingReads::Mode;
    using Fault = FailingReads::Fault;
    // Two faults, two modes and 140 places make 560 starts, each on a file written anew.
    for (const Fault fault : {Fault::ReadError, Fault::DeviceError}) {
        for (const Mode mode : {Mode::Once, Mode::FromThenOn}) {
            for (const int after : failingAfter) {
                SCOPED_TRACE(testing::Message() << (fault == Fault::ReadError ? "a read error" : "a device error")
                                                << (mode == Mode::Once ? " once" : " from then on") << " after "
                                                << after << " reads");
                ASSERT_NO_FATAL_FAILURE(emptyDataFolder());
                writeFile(path(), sound);
                const int shown = m_prompts.messages().size();
                m_prompts.answerMessage(MessageService::Answer::Ok);
                std::optional<long> started;
                {
                    // The guard ends with this block, because the checks after it read the same
                    // file and start it once more.
                    const FailingReads failing(file, after, mode, fault);
                    started = start();
                    // Makes sure that the fault struck; a start that never met it would say
                    // nothing about how it is handled.
                    EXPECT_GT(failing.failures(), 0);
                }
                EXPECT_EQ(started, std::nullopt);
                EXPECT_FALSE(m_storage.IsOpen());
                // Nothing moved, nothing left beside it: the file as it was, or as compacted.
                EXPECT_EQ(dataFiles(), QStringList{file});
                // At the places 0 to 99 the file has not been compacted yet, so its bytes have to
                // be the original ones. Later both states are allowed.
                if (after < firstReads) {
                    EXPECT_TRUE(fileBytesOrMissing(path()) == sound);
                }
                ASSERT_EQ(m_prompts.messages().size(), shown + 1);
                const ScriptedPrompts::Message& told = m_prompts.messages().last();
                EXPECT_EQ(told.icon, MessageService::Icon::Stop);
                // The file named, then the disk's read; then that the files are unchanged where
                // they are, and that the file was compacted where the start had done so.
                const QString cut = QStringLiteral("\x01");
                const QString named = QDir::toNativeSeparators(path());
                // The bytes decide which message is right: unchanged means that the start ended
                // before compacting the file.
                if (fileBytesOrMissing(path()) == sound) {
                    // The cut character stands where the reason goes, so the split yields the text
                    // before and after it. The message must begin with the first part and the
                    // reason, and end with the last part.
                    const QStringList parts = StringTable::text(154).arg(named, cut).split(cut);
                    EXPECT_TRUE(told.text.startsWith(parts.front() + StringTable::text(186))) << told.text.toStdString();
                    EXPECT_TRUE(told.text.endsWith(parts.back())) << told.text.toStdString();
                } else {
                    // This text has two places after the file's name. The part between the cuts
                    // comes after the reason and is followed by text 241.
                    const QStringList parts = StringTable::text(240).arg(named, cut, cut).split(cut);
                    EXPECT_TRUE(told.text.startsWith(parts.front() + StringTable::text(186))) << told.text.toStdString();
                    EXPECT_TRUE(told.text.contains(parts[1] + StringTable::text(241))) << told.text.toStdString();
                }
                if (after >= firstReads) {
                    // Started again without the fault. For the early places the unchanged bytes
                    // already show that the file is whole.
                    EXPECT_EQ(start(), 3L) << "the file left in place is whole";
                }
            }
        }
    }
}

TEST_F(DatabaseLifeCycleTest, ALockTakenBeforeTheBuildIsReadEndsTheStartWithTheFileInPlace)
{
    writeDatabase(CDRNStorage::ProgramBuild, 2);
    const QByteArray before = fileBytesOrMissing(path());
    m_prompts.answerMessage(MessageService::Answer::Ok);
    {
        // Made after the file is written, so its hook sees the start's connections, and dropped
        // before the file is compared.
        const LockAfterTheOpen lock(path());
        EXPECT_EQ(start(), std::nullopt);
        // Shows that the rival really got the file; otherwise the start could have ended for
        // another reason.
        EXPECT_TRUE(lock.taken());
    }
    EXPECT_FALSE(m_storage.IsOpen());
    EXPECT_EQ(dataFiles(), QStringList{QStringLiteral("data.mdb")});
    EXPECT_TRUE(fileBytesOrMissing(path()) == before);
    ASSERT_EQ(m_prompts.messages().size(), 1);
    const ScriptedPrompts::Message& told = m_prompts.messages().front();
    EXPECT_EQ(told.icon, MessageService::Icon::Stop);
    for (const QString& part : {QDir::toNativeSeparators(path()), StringTable::text(157)})
        EXPECT_TRUE(told.text.contains(part)) << part.toStdString() << " not in " << told.text.toStdString();
}

TEST_F(DatabaseLifeCycleTest, AnUnusableFileThatCannotBeReplacedStaysInPlaceAndTheUserIsToldSo)
{
    struct Case {
        const char* what;
        std::function<void()> prepare;
        /// The message and what it names besides the file and why it is unusable.
        int message;
        QString cause;
    };
    std::optional<FullDisk> fullDisk;
    std::optional<ReadOnlyFolder> readOnly;
    QByteArray noise;
    for (int i = 0; i < 3000; ++i)
        noise.append(static_cast<char>((i * 7919) % 251));
    // In a read-only folder the file cannot be moved at all. On a full disk the new database
    // cannot be made, and the old file has to be found under its own name again. The two cases
    // have different messages.
    const Case cases[] = {
        {"the folder cannot be written", [&] { readOnly.emplace(dataFolder()); }, 196, QString()},
        {"a full disk", [&] { fullDisk.emplace(); }, 194, StringTable::text(156)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_NO_FATAL_FAILURE(emptyDataFolder());
        writeFile(path(), noise);
        test.prepare();
        m_prompts.answerMessage(MessageService::Answer::Ok);
        const int shown = m_prompts.messages().size();

        EXPECT_EQ(start(), std::nullopt);
        // Both faults end here, before the checks and before the next case empties the folder.
        fullDisk.reset();
        readOnly.reset();
        EXPECT_FALSE(m_storage.IsOpen());
        EXPECT_EQ(dataFiles(), QStringList{QStringLiteral("data.mdb")});
        EXPECT_EQ(fileBytesOrMissing(path()), noise);
        // One message, which says what became of the file.
        ASSERT_EQ(m_prompts.messages().size(), shown + 1);
        const ScriptedPrompts::Message& told = m_prompts.messages().last();
        EXPECT_EQ(told.icon, MessageService::Icon::Stop);
        // Takes the text before the first "%1", so the message is known by its opening words
        // whatever is filled in later. This local hides the fixture's start() for the rest of the
        // block.
        const QString start = StringTable::text(test.message).section(QStringLiteral("%1"), 0, 0);
        EXPECT_TRUE(told.text.startsWith(start)) << told.text.toStdString();
        for (const QString& part : {QDir::toNativeSeparators(path()), StringTable::text(177), test.cause})
            EXPECT_TRUE(told.text.contains(part)) << part.toStdString() << " not in " << told.text.toStdString();
    }
}

TEST_F(DatabaseLifeCycleTest, AFileDamagedInsideATableIsMovedAsideAsItWasAndReplaced)
{
    // Writes `bytes` over pages in the middle of `table`, its root spared where it has others.
    const auto overwrite = [this](const QString& table, QByteArray (*bytes)(int)) {
        // Captures copies, because the returned function runs long after this call has ended.
        return [this, table, bytes] {
            QList<int> pages = pagesOf(path(), table);
            // Takes three pages beginning a third of the way in: of 30 pages those at the indexes
            // 10, 11 and 12. A table with a single page keeps it in the list, and that page is
            // overwritten.
            if (pages.size() > 1)
                pages = pages.mid(pages.size() / 3, 3);
            overwritePages(path(), pages, bytes);
        };
    };
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    const Case cases[] = {
        {"random bytes over pages of the projects", overwrite(QStringLiteral("Project"), &randomBytes)},
        {"zeros over pages of the projects", overwrite(QStringLiteral("Project"), &zeroBytes)},
        {"random bytes over pages of the build's table", overwrite(QStringLiteral("_DbProperties"), &randomBytes)},
        // The check names only a page never used and the count of the names' index: once the
        // index is made anew from the table, no fault is left, and the rows are gone.
        {"an interior page of the projects that lost a cell",
         [this] {
             const QList<int> interior = pagesOf(path(), QStringLiteral("Project"), QStringLiteral("internal"));
             // This ASSERT leaves the lambda alone; ASSERT_NO_FATAL_FAILURE around damage() is
             // what ends the test.
             ASSERT_FALSE(interior.isEmpty());
             loseLastCell(path(), interior.first());
         }},
        // The check names only the count of the names' index, which holds the row.
        {"a leaf of the projects that lost its last row",
         [this] {
             const QList<int> leaves = pagesOf(path(), QStringLiteral("Project"), QStringLiteral("leaf"));
             ASSERT_GE(leaves.size(), 2);
             // Takes a leaf from the middle: of five leaves the one at index 2.
             loseLastCell(path(), leaves[leaves.size() / 2]);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_NO_FATAL_FAILURE(emptyDataFolder());
        // Writes 400 rows with long texts, so that the table spreads over interior and leaf pages
        // for the cases to damage.
        writeDatabaseWithProjects(400);
        ASSERT_NO_FATAL_FAILURE(test.damage());
        // The damage has to be one the engine's own check reports, or the case would be run on a
        // sound file.
        ASSERT_NE(integrityOf(path()), QStringLiteral("ok"));
        const QByteArray damaged = fileBytesOrMissing(path());
        const int shown = m_prompts.messages().size();
        m_prompts.answerMessage(MessageService::Answer::Ok);

        // A new database, empty of projects, in its place; the damaged file beside it as it was.
        EXPECT_EQ(start(), 0L);
        EXPECT_EQ(build(), CDRNStorage::ProgramBuild);
        const QStringList files = dataFiles();
        ASSERT_EQ(files.size(), 2) << files.join(QLatin1Char(' ')).toStdString();
        const QString aside = dataFolder() + files.first();
        EXPECT_EQ(files.last(), QStringLiteral("data.mdb"));
        // Compared with the bytes read after the damage, so no attempt to mend the file may have
        // written to it before it was moved.
        EXPECT_TRUE(fileBytesOrMissing(aside) == damaged);
        ASSERT_EQ(m_prompts.messages().size(), shown + 1);
        const ScriptedPrompts::Message& told = m_prompts.messages().last();
        EXPECT_EQ(told.icon, MessageService::Icon::Exclamation);
        for (const QString& part : {QDir::toNativeSeparators(path()), StringTable::text(177), QDir::toNativeSeparators(aside)})
            EXPECT_TRUE(told.text.contains(part)) << part.toStdString() << " not in " << told.text.toStdString();
        // Damage is never told as a full disk.
        EXPECT_FALSE(told.text.contains(StringTable::text(156))) << told.text.toStdString();

        // The next start finds the new database whole and says nothing.
        m_storage.Close(true);
        EXPECT_EQ(start(), 0L);
        EXPECT_EQ(m_prompts.messages().size(), shown + 1);
    }
}

TEST_F(DatabaseLifeCycleTest, ADamagedIndexIsMadeAnewFromItsTableAndTheUserTold)
{
    // The index of the projects' names, as the engine stores it.
    QString index;
    // Indexes the engine makes by itself for a constraint have no SQL text, so the last condition
    // leaves those made by a statement. The first row found is taken.
    const auto findIndex = [&] {
        SqliteConnection connection;
        connection.open(path(), /*create=*/false);
        SqliteStatement read = connection.prepare(QStringLiteral(
            "SELECT name FROM sqlite_master WHERE type = 'index' AND tbl_name = 'Project' AND sql IS NOT NULL"));
        ASSERT_TRUE(read.step());
        index = read.text(0);
    };
    struct Case {
        const char* what;
        std::function<void()> damage;
    };
    // The cases hold `index` by reference. It is still empty here and is filled by findIndex()
    // before damage() runs.
    const Case cases[] = {
        {"an index that lacks rows of its table",
         [&] { addRowsTheIndexLacks(path(), index, cyrillicProjectRows(301, 400)); }},
        {"zeros over pages of an index",
         [&] {
             // Two of its leaves, its root (the last page) spared.
             const QList<int> pages = pagesOf(path(), index);
             // With three pages or more, overwriting the first two leaves at least the last one as
             // it was.
             ASSERT_GE(pages.size(), 3);
             overwritePages(path(), pages.mid(0, 2), &zeroBytes);
         }},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_NO_FATAL_FAILURE(emptyDataFolder());
        writeDatabaseWithProjects(300);
        // A start first writes what it keeps in the file (its language), so that the rows the
        // next start finds are all the damaged file's.
        ASSERT_EQ(start(), 300L);
        m_storage.Close(true);
        ASSERT_NO_FATAL_FAILURE(findIndex());
        ASSERT_NO_FATAL_FAILURE(test.damage());
        ASSERT_NE(integrityOf(path()), QStringLiteral("ok"));
        // Taken after the damage, so the hundred projects the index lacks belong to what has to be
        // kept.
        const std::map<std::string, std::int64_t> rows = rowsOfTables(path());
        const int shown = m_prompts.messages().size();
        m_prompts.answerMessage(MessageService::Answer::Ok);

        // Every project kept, the file whole and in its place.
        const long projects = test.what == cases[0].what ? 400 : 300;
        EXPECT_EQ(start(), projects);
        EXPECT_EQ(numberOf(m_storage, QStringLiteral("select count(*) as n from Project")), projects);
        // Project 350 is one of the rows 301 to 400, so the first case has to find it and the
        // second must not. The first thus shows a row that the damaged index did not hold.
        EXPECT_EQ(numberOf(m_storage,
                           QStringLiteral("select count(*) as n from Project "
                                          "where ProjectName = 'Подстанция 110 кВ «Северная», очередь 350'")),
                  projects == 400 ? 1 : 0);
        EXPECT_EQ(dataFiles(), QStringList{QStringLiteral("data.mdb")});
        // Closed, so that the checks below read the file through connections of their own, without
        // the storage holding it.
        m_storage.Close(true);
        EXPECT_EQ(integrityOf(path()), QStringLiteral("ok"));
        // Every row of every table, the catalogue's and the database's own among them.
        EXPECT_EQ(rowsOfTables(path()), rows);
        ASSERT_EQ(m_prompts.messages().size(), shown + 1);
        const ScriptedPrompts::Message& told = m_prompts.messages().last();
        EXPECT_EQ(told.icon, MessageService::Icon::Information);
        EXPECT_TRUE(told.text.startsWith(StringTable::text(202).section(QStringLiteral("%1"), 0, 0)))
            << told.text.toStdString();
        EXPECT_TRUE(told.text.contains(QDir::toNativeSeparators(path()))) << told.text.toStdString();
        // The fault the check found, where it names the index.
        if (projects == 400) {
            EXPECT_TRUE(told.text.contains(index, Qt::CaseInsensitive)) << told.text.toStdString();
        }

        // A name the rebuilt index holds is refused a second time.
        EXPECT_EQ(start(), projects);
        // Project 1 is already there, so its name would occur twice. The insert can be refused
        // only if the new index holds the old names and is still unique.
        EXPECT_FALSE(m_storage.Execute(cyrillicProjectRows(1, 1).first()));
        // Neither the second start, which found nothing to mend, nor the refused insert adds a
        // message.
        EXPECT_EQ(m_prompts.messages().size(), shown + 1);
    }
}

TEST_F(DatabaseLifeCycleTest, ASoundFileThatCannotBeOpenedEndsTheStartInPlaceSayingWhy)
{
    // Giving a file to another account takes root's rights; without them the first case could not
    // be set up.
    if (geteuid() != 0)
        GTEST_SKIP() << "another user's file can be made only by root";
    const uid_t otherUser = otherAccount;
    const QString owner = accountName(otherUser);
    const QString self = accountName(geteuid());
    std::optional<PermissionsBindRoot> bound;
    std::optional<DiskFaults> disk;
    struct Case {
        const char* what;
        std::function<void()> prepare;
        QString reason;
    };
    const Case cases[] = {
        // What a start under another account leaves in a folder the user can write.
        {"owned by another user, who alone may read and write it",
         [&] {
             // Owner and mode are changed while root's rights still apply. Then `bound` is made,
             // so that mode 0600 shuts out the account running the test.
             ASSERT_EQ(chown(QFile::encodeName(path()).constData(), otherUser, otherUser), 0);
             ASSERT_EQ(chmod(QFile::encodeName(path()).constData(), 0600), 0);
             bound.emplace();
         },
         StringTable::text(201).arg(owner, self)},
        {"an open the disk fails once", [&] { disk.emplace(QStringLiteral("data.mdb"), DiskFaults::Fault::OpenFailsOnce); },
         StringTable::text(200) + QStringLiteral(" (unable to open database file: ")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        ASSERT_NO_FATAL_FAILURE(emptyDataFolder());
        writeDatabase(CDRNStorage::ProgramBuild, 2);
        const QByteArray sound = fileBytesOrMissing(path());
        ASSERT_NO_FATAL_FAILURE(test.prepare());
        const int shown = m_prompts.messages().size();
        m_prompts.answerMessage(MessageService::Answer::Ok);

        EXPECT_EQ(start(), std::nullopt);
        // Both faults end before the file is read for the comparison, which they would disturb as
        // well.
        bound.reset();
        disk.reset();
        EXPECT_FALSE(m_storage.IsOpen());
        // In its place as it was, nothing beside it.
        EXPECT_EQ(dataFiles(), QStringList{QStringLiteral("data.mdb")});
        EXPECT_TRUE(fileBytesOrMissing(path()) == sound);
        ASSERT_EQ(m_prompts.messages().size(), shown + 1);
        const ScriptedPrompts::Message& told = m_prompts.messages().last();
        EXPECT_EQ(told.icon, MessageService::Icon::Stop);
        // For the disk's failure the expected words stop after the colon, as what follows is the
        // system's own description.
        for (const QString& part : {QDir::toNativeSeparators(path()), test.reason})
            EXPECT_TRUE(told.text.contains(part)) << part.toStdString() << " not in " << told.text.toStdString();
        // Other tests expect 158 for a read-only folder and 177 for a file that is no usable
        // database. Neither may be told of a sound file that merely could not be opened.
        for (const int blamed : {158, 177})
            EXPECT_FALSE(told.text.contains(StringTable::text(blamed))) << told.text.toStdString();
        // Once it can be opened, it opens as it is.
        ASSERT_EQ(chown(QFile::encodeName(path()).constData(), geteuid(), getegid()), 0);
        // With the owner restored, mode 0600 admits this account again and both projects are
        // found, so the failed start did no harm.
        EXPECT_EQ(start(), 2L);
        m_storage.Close(true);
    }
}

TEST_F(DatabaseLifeCycleTest, AFileIsNotPutBackBesideTheJournalOfTheNewDatabaseThatCouldNotBeMade)
{
    QByteArray noise;
    // The same pattern as in the other tests, but longer. The largest product, 53247 times 7919 or
    // 421662993, still fits a 32-bit int.
    for (int i = 0; i < 53248; ++i)
        noise.append(static_cast<char>((i * 7919) % 251));
    ASSERT_NO_FATAL_FAILURE(emptyDataFolder());
    writeFile(path(), noise);
    m_prompts.answerMessage(MessageService::Answer::Ok);
    {
        // The creation fails, and the engine cannot delete the journal its rollback leaves.
        const DiskFaults journalStays(QStringLiteral("data.mdb"), DiskFaults::Fault::JournalStays);
        // Makes the creation fail after it has begun to write, so there is something to roll back
        // and a journal that cannot be deleted.
        m_script->answers.insert(QStringLiteral("FillWallTypes"), [] { return false; });
        EXPECT_EQ(start(), std::nullopt);
        // Shows that a journal's deletion was really refused; without that the case would be an
        // ordinary failed creation.
        EXPECT_GT(journalStays.failures(), 0);
        // Cleared, or the second start below could not make its new database either.
        m_script->answers.clear();
    }
    EXPECT_FALSE(m_storage.IsOpen());
    // Neither the half-made database nor its journal may remain. A journal beside the returned
    // file would bear its name, and the engine would take it as belonging to that file.
    EXPECT_EQ(dataFiles(), QStringList{QStringLiteral("data.mdb")});
    EXPECT_TRUE(fileBytesOrMissing(path()) == noise);
    ASSERT_EQ(m_prompts.messages().size(), 1);
    const ScriptedPrompts::Message& told = m_prompts.messages().front();
    EXPECT_EQ(told.icon, MessageService::Icon::Stop);
    EXPECT_TRUE(told.text.startsWith(StringTable::text(194).section(QStringLiteral("%1"), 0, 0)))
        << told.text.toStdString();

    // The next start meets the file as it was, not a journal played into it: it is moved
    // aside whole and replaced.
    m_prompts.answerMessage(MessageService::Answer::Ok);
    EXPECT_EQ(start(), 0L);
    const QStringList files = dataFiles();
    ASSERT_EQ(files.size(), 2);
    // The file moved aside still has the original bytes after two starts, the first of which had
    // to put it back.
    EXPECT_TRUE(fileBytesOrMissing(dataFolder() + files.first()) == noise);
}
