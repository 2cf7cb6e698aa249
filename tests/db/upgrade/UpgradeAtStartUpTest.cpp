/*
 * Checks what becomes of a database file of an older build when the program starts on it: the
 * upgrade succeeds, a step fails because of the file, or something other than the file stops it. A
 * test puts a file at data/data.mdb in a temporary home, may damage it or arm a failure, queues
 * the answer to the expected message and calls start(). Failures are injected in two places:
 * StartUpStorage adds a bad statement to one step of the ladder, and ThrowingCatalogue throws out
 * of the catalogue work. The outcome is read from the folder's listing, the files' bytes or
 * contents and the message text, so the state to compare with must be captured before start() and
 * the storage closed before the files are examined.
 */
#include "DesignedProjectFiles.h"
#include "SchemaComparison.h"
#include "UpgradeFixture.h"
#include "UpgradedSchemaDifferences.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"
#include "db/DatabaseLifeCycle.h"
#include "db/DbException.h"
#include "db/schema/CDRNDbSchema.h"
#include "db/upgrade/UpgradeLadder.h"
#include "db/upgrade/UpgradeSteps.h"
#include "platform/ProgramFolder.h"
#include "platform/StringTable.h"
#include "support/DatabaseOnDisk.h"
#include "support/FileBytes.h"
#include "support/QStringPrinter.h"
#include "support/ScriptedPrompts.h"
#include "support/TempKvxHome.h"

#include <QDate>
#include <QDir>
#include <QFile>

#include <sqlite3.h>

#include <functional>
#include <stdexcept>

namespace {

// Every table of the database file `path` with its definition and its rows in stored order,
// one line each: what a compaction keeps of a file.
QString contentsOf(const QString& path)
{
    sqlite3* db = nullptr;
    QStringList lines;
    // Opening read-only keeps SQLite from creating an absent file, so a wrong path yields
    // "<missing>" instead of a new empty database.
    if (sqlite3_open_v2(path.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        const auto rows = [&](const QString& sql) {
            sqlite3_stmt* statement = nullptr;
            // A query that cannot be prepared leaves its own text in the result, so an unreadable
            // table shows up as a difference instead of passing for an empty one.
            if (sqlite3_prepare_v2(db, sql.toUtf8().constData(), -1, &statement, nullptr) != SQLITE_OK) {
                lines << QStringLiteral("<%1>").arg(sql);
                return QStringList();
            }
            QStringList read;
            while (sqlite3_step(statement) == SQLITE_ROW) {
                // sqlite3_column_text gives a null pointer for NULL, which fromUtf8 turns into an
                // empty string: the row (7, NULL, 'a') becomes "7||a".
                QStringList values;
                for (int c = 0; c < sqlite3_column_count(statement); ++c)
                    values << QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement, c)));
                read << values.join(QLatin1Char('|'));
            }
            sqlite3_finalize(statement);
            return read;
        };
        // Sorting by name makes the text independent of the order in which the tables were
        // created. The names are read completely and their statement finalized before the queries
        // on the single tables begin.
        for (const QString& table :
             rows(QStringLiteral("select name from sqlite_master where type = 'table' order by name"))) {
            lines << rows(QStringLiteral("select sql from sqlite_master where name = '%1'").arg(table));
            lines << rows(QStringLiteral("select * from [%1]").arg(table));
        }
    }
    // A handle has to be closed even when the open failed. By now the lambda has finalized its
    // statements, without which sqlite3_close would refuse and leave the file open.
    sqlite3_close(db);
    return lines.isEmpty() ? QStringLiteral("<missing>") : lines.join(QLatin1Char('\n'));
}

// Runs `sql` on the database file `path` through the database layer, as a damage done by
// another program.
bool damage(const QString& path, const char* sql)
{
    CMFCDaoDatabase file(CDRNStorage::ProgramBuild);
    const bool done = file.OpenDatabase(path, QString(), false, false, QString()) == 1
        && file.Execute(QString::fromLatin1(sql));
    // ADD_FAILURE is used because the ASSERT macros cannot return from a function with a result;
    // the caller stops its test on the false.
    if (!done)
        ADD_FAILURE() << file.lastEngineError().toStdString();
    return done;
}

// The program's storage, whose step of one build can be made to fail after its work with a
// statement on a table no file has.
class StartUpStorage : public CDRNStorage {
public:
    // With failingStep at 0 the program's own upgrade runs unchanged. Otherwise the same ladder is
    // run here from a local copy of the steps, in which the step of that build is wrapped; a
    // number no step has would leave the ladder without a failure.
    bool UpgradeSchema(std::int32_t oldBuild) override
    {
        if (failingStep == 0)
            return CDRNStorage::UpgradeSchema(oldBuild);
        std::vector<UpgradeLadder::Rung> steps = upgradeSteps();
        for (UpgradeLadder::Rung& rung : steps) {
            if (rung.build == failingStep) {
                // The original step is copied into the closure before the assignment replaces it;
                // calling rung.step from inside would make the wrapper call itself. The && runs
                // the bad statement after a step that succeeded, so the failure comes when the
                // step's changes are already made.
                rung.step = [step = rung.step](CDRNDbSchema& schema) {
                    return step(schema) && schema.storage().Execute(QStringLiteral("update Nowhere set X = 1"));
                };
            }
        }
        CDRNDbSchema schema(*this);
        return UpgradeLadder(steps).run(schema, oldBuild);
    }

    // Build whose step is to fail, or 0 for none. It stays set across starts until a test changes
    // it.
    std::int32_t failingStep = 0;
};

// The built-in catalogue, whose copy of frame drafts' materials, the work of the step of
// build 131, runs `raise` (which throws) once it has done that work.
class ThrowingCatalogue : public BuiltinCatalogueServices {
public:
    ThrowingCatalogue(CDRNStorage& storage, std::function<void()> raise)
        : BuiltinCatalogueServices(storage, BuiltinCatalogue::current())
        , m_raise(std::move(raise))
    {
    }

    bool SyncFrameDraftMaterials(int first, int last, int materialId) override
    {
        // The real copying is done first and its result dropped, so the exception meets a database
        // that already holds the step's changes.
        BuiltinCatalogueServices::SyncFrameDraftMaterials(first, last, materialId);
        // The throw leaves the method here; the return below merely satisfies the signature.
        m_raise();
        return false;
    }

private:
    std::function<void()> m_raise;
};

// Throws the engine error `number` with `text`.
std::function<void()> engineError(int number, const char* text)
{
    // The closure keeps the pointer, not a copy of the text, so `text` must outlive it. String
    // literals, which the cases pass, do.
    return [number, text] { throw DbException(number, QString::fromLatin1(text)); };
}

} // namespace

/// The program's start-up on "data/data.mdb" of the program folder holding a file of an older
/// build, upgraded by the program's steps.
class UpgradeAtStartUpTest : public UpgradeFixture {
protected:
    // The base fixture's storage is closed first, and the starts then go through m_startUp, which
    // needs catalogue services of its own for the steps.
    UpgradeAtStartUpTest()
    {
        m_storage.Close(true);
        installCatalogueServices(m_startUp);
    }
    ~UpgradeAtStartUpTest() override { m_startUp.Close(true); }

    QString dataFolder() const { return m_home.path() + QStringLiteral("data/"); }
    QString dataFile() const { return dataFolder() + QStringLiteral("data.mdb"); }
    // Name expected for the backup of a file of `build`, made on the current day: build 112 gives
    // "112_yyyy-MM-dd_data.mdb" with the date filled in.
    QString backupName(long build) const
    {
        return QStringLiteral("%1_%2_data.mdb").arg(build).arg(QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
    }

    /// Makes a copy of `old` the program's database file.
    void writeDataFile(const QString& old)
    {
        ASSERT_FALSE(old.isEmpty());
        ASSERT_TRUE(QDir().mkpath(dataFolder()));
        // QFile::copy does not overwrite, so a test that loops over cases must empty the data
        // folder before calling this again. A failed ASSERT returns from this helper alone, not
        // from the test.
        ASSERT_TRUE(QFile::copy(old, dataFile()));
        m_before = contentsOf(dataFile());
    }

    // Runs one program start and hands on its result, which is empty when the program could not
    // start. The ids of the shared built-in catalogue are reset afterwards, whether or not the
    // start succeeded, so that none are carried over to the next file.
    std::optional<long> start()
    {
        const std::optional<long> started = DatabaseLifeCycle(m_startUp).start(programFolder());
        BuiltinCatalogue::current().resetIds();
        return started;
    }

    // Sorted by name, which puts a backup, beginning with digits, before "data.mdb"; the tests
    // that compare whole lists rely on it.
    QStringList dataFiles() const { return QDir(dataFolder()).entryList(QDir::Files, QDir::Name); }

    /// Starts on the file in place, whose upgrade is to fail at the step of `step` for
    /// `reason`, and checks that the file is kept aside exactly as it was, with its backup, a
    /// new database in its place, and that the user is told which build failed and why.
    void startFailingAt(long build, int step, const QString& reason)
    {
        const QByteArray before = fileBytesOrMissing(dataFile());
        // Messages pile up over the cases of a test, so the new one is counted from here. The
        // answer is queued before the start because the message appears during it.
        const int shown = m_prompts.messages().size();
        m_prompts.answerMessage(MessageService::Answer::Ok);
        // A failed upgrade still counts as a start: the program goes on with the new database,
        // which is why the build read next is the program's.
        ASSERT_TRUE(start().has_value());
        long opened = 0;
        EXPECT_TRUE(m_startUp.GetBuildNumber(opened));
        EXPECT_EQ(opened, CDRNStorage::ProgramBuild);
        // Closed before the folder is listed, as SQLite can keep a journal beside a database in
        // use, which would upset the count of three.
        m_startUp.Close(true);
        QStringList files = dataFiles();
        ASSERT_EQ(files.size(), 3) << files.join(QLatin1Char(' ')).toStdString();
        EXPECT_TRUE(files.removeOne(backupName(build)));
        EXPECT_TRUE(files.removeOne(QStringLiteral("data.mdb")));
        // The test does not know the name given to the file kept aside; it is what remains once
        // the backup and data.mdb are taken out of the list. The path is stored for a caller that
        // wants to put the file back.
        m_aside = dataFolder() + files.value(0);
        // Compared byte by byte, so any trace of the steps that ran before the failure would show.
        EXPECT_EQ(fileBytesOrMissing(m_aside), before);
        EXPECT_EQ(fileBytesOrMissing(dataFolder() + backupName(build)), before);
        ASSERT_EQ(m_prompts.messages().size(), shown + 1);
        const QString text = m_prompts.messages().last().text;
        // The character after each number makes it match whole: "версии 26 " is not found in a
        // text about 260. The closing bracket likewise ends the file's old build.
        for (const QString& part : {QStringLiteral("версия %1)").arg(build), QStringLiteral("версии %1 ").arg(step),
                                    reason, QDir::toNativeSeparators(m_aside),
                                    QDir::toNativeSeparators(dataFolder() + backupName(build))})
            EXPECT_TRUE(text.contains(part)) << part.toStdString() << " not in " << text.toStdString();
    }

    // Members are destroyed in reverse order, so the storage goes before the prompts and the
    // temporary home that holds its file.
    TempKvxHome m_home;
    ScriptedPrompts m_prompts;
    StartUpStorage m_startUp;
    // Contents of the file as it was before the start. writeDataFile sets it, and a test that
    // alters the file afterwards has to take it again.
    QString m_before;
    /// The file kept aside by the last failed upgrade.
    QString m_aside;
};

TEST_F(UpgradeAtStartUpTest, ADesignedFileOfAnOlderBuildIsBackedUpAndOpensAtTheProgramBuildWithItsProject)
{
    // `differences` lists how the schema of an upgraded file is expected to differ from that of a
    // newly created database, which depends on the build the file began at.
    const struct {
        long build;
        QStringList differences;
    } cases[] = {{112, throughBuild113}, {23, throughBuild25}};
    for (const auto& c : cases) {
        // Clears the previous case's files; a folder that does not exist yet counts as removed, so
        // the first round passes too.
        ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
        writeDataFile(designedOldFile(c.build));
        ASSERT_TRUE(start().has_value()) << c.build;
        long build = 0;
        EXPECT_TRUE(m_startUp.GetBuildNumber(build));
        EXPECT_EQ(build, CDRNStorage::ProgramBuild);
        m_startUp.Close(true);
        EXPECT_EQ(dataFiles(), QStringList({backupName(c.build), QStringLiteral("data.mdb")}));
        // Contents are compared here rather than bytes, so a backup whose pages are laid out
        // differently still passes.
        EXPECT_EQ(contentsOf(dataFolder() + backupName(c.build)), m_before) << c.build;
        EXPECT_EQ(schemaDifferences(createdPath(), dataFile()), c.differences) << c.build;
        // Both sides are put into the order suited to the starting build before comparing, so
        // differences of mere order do not count.
        EXPECT_EQ(inComparableOrder(loadedProject(dataFile()), c.build), inComparableOrder(designedProject(), c.build))
            << c.build;
    }
    // Checked once after both cases: an upgrade that succeeds shows the user no message.
    EXPECT_TRUE(m_prompts.messages().isEmpty());
}

TEST_F(UpgradeAtStartUpTest, AFileWhoseCablesCannotBeConvertedIsKeptAsideWithThemAndTheUserIsTold)
{
    // A project of build 121 whose one transit's module holds two cables standing for one
    // project cable, which the conversion of build 121 cannot make one.
    writeDataFile(sharedOldFile(121));
    {
        // The rows are added through a separate storage in a scope of its own, closed before the
        // program starts on the file.
        CDRNStorage file;
        ASSERT_EQ(file.OpenDatabase(dataFile(), QString(), false, false, QString()), 1);
        // Cables 31 and 32 both point to project cable 21 and both lie in sealed module 41, yet
        // differ in name and diameter (11.3 and 9.85). Rows come after those they refer to, and
        // min(SealingModuleId) takes a module the file already has instead of a fixed id.
        runStatements(
            file,
            {QStringLiteral("insert into Project (ProjectId, ProjectName, CreateDate, ModifiedDate, "
                            "CfgFormatCablesJournal, CfgCablesJournalMinSpace) values (7, 'Проект «Корма»', Now(), "
                            "Now(), 0, 0)"),
             QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, OrderNum, ConfigType, "
                            "IsLocalProduct, WallType, InstType) values (11, 'Проход К-1', 7, 0, 0, 1, 0, 2, 0)"),
             QStringLiteral("insert into CablesPipesGroups (GroupId, GroupName, IsForCable, ProjectId, OrderNum) "
                            "values (5, 'Кабели', -1, 7, 0)"),
             QStringLiteral("insert into ProjectCables (CableId, JournalId, ExternalDiameter, IsPlastic, GroupId) "
                            "values (21, 'КГН 3х1,5', 11.3, 0, 5)"),
             QStringLiteral("insert into Cables (CableId, JournalId, IsCable, ProjectCableId, Diameter, TransitId, "
                            "IsPlastic) values (31, 'КГН 3х1,5', -1, 21, 11.3, 11, 0)"),
             QStringLiteral("insert into Cables (CableId, JournalId, IsCable, ProjectCableId, Diameter, TransitId, "
                            "IsPlastic) values (32, 'МКЭШ 5х0,75', -1, 21, 9.85, 11, 0)"),
             QStringLiteral("insert into SealedModules (SealedPosId, TransitId, SealingModuleId, CablesDiameter, "
                            "TopLeftX, TopLeftY, SpecialPos, RotatePos) select 41, 11, min(SealingModuleId), 11.3, 0, 0, "
                            "0, 0 from SealingModules"),
             QStringLiteral("insert into ModulesCables (CableId, SealedPosId) values (31, 41)"),
             QStringLiteral("insert into ModulesCables (CableId, SealedPosId) values (32, 41)")});
        file.Close(true);
        BuiltinCatalogue::current().resetIds();
    }
    // Taken again because writeDataFile recorded the contents before these rows were added.
    m_before = contentsOf(dataFile());
    m_prompts.answerMessage(MessageService::Answer::Ok);
    start();
    m_startUp.Close(true);
    QStringList files = dataFiles();
    ASSERT_EQ(files.size(), 3) << files.join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(files.removeOne(backupName(121)));
    EXPECT_TRUE(files.removeOne(QStringLiteral("data.mdb")));
    // The file kept aside is the file as it was, its cables in the layout of build 121.
    EXPECT_EQ(contentsOf(dataFolder() + files[0]), m_before);
    EXPECT_EQ(contentsOf(dataFolder() + backupName(121)), m_before);
    ASSERT_EQ(m_prompts.messages().size(), 1);
    // The message must name the very file found in the folder, so the user can locate it.
    EXPECT_TRUE(m_prompts.messages()[0].text.contains(files[0])) << m_prompts.messages()[0].text.toStdString();
}

// In each case the failing step lies above the file's build, as 45 for a file of 36, and the
// checks of startFailingAt demand that nothing done up to then remains in the file kept aside.
TEST_F(UpgradeAtStartUpTest, AStepThatFailsInAnyGroupLeavesTheFileAsItWasAsideWithItsBackupAndNamesItsBuild)
{
    // A failing statement after the work of a step of each group of builds.
    const struct {
        long build;
        int step;
    } cases[] = {{23, 26}, {36, 45}, {54, 60}, {72, 94}, {100, 105}, {112, 121}, {125, 129}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.build);
        ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
        writeDataFile(designedOldFile(c.build));
        m_startUp.failingStep = c.step;
        startFailingAt(c.build, c.step, QStringLiteral("no such table: Nowhere"));
    }

    // The file kept aside still carries its build: put back, it is upgraded at the next start.
    m_startUp.failingStep = 0;
    // m_aside comes from the last case, the file of build 125. The new database is removed first
    // because QFile::rename does not replace an existing file.
    ASSERT_TRUE(QFile::remove(dataFile()) && QFile::rename(m_aside, dataFile()));
    ASSERT_TRUE(start().has_value());
    long build = 0;
    EXPECT_TRUE(m_startUp.GetBuildNumber(build));
    EXPECT_EQ(build, CDRNStorage::ProgramBuild);
    m_startUp.Close(true);
    // Compared directly, without inComparableOrder, unlike the files of builds 112 and 23.
    EXPECT_EQ(loadedProject(dataFile()), designedProject());
}

// The damage is expected to surface at the step that needs the lost part: the message names 100
// for the file of build 100 without Classes, but 26 for the file of build 23 without CablesNum.
TEST_F(UpgradeAtStartUpTest, ADamagedFileWhoseStepFailsIsKeptAsItWasAside)
{
    const struct {
        const char* what;
        long build;
        const char* damage;
        int step;
        QString reason;
    } cases[] = {
        {"a missing table", 100, "drop table Classes", 100, QStringLiteral("Classes")},
        {"a missing column", 23, "alter table SealedModules drop column CablesNum", 26,
         QStringLiteral("no such column: CablesNum")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
        writeDataFile(designedOldFile(c.build));
        // Done before startFailingAt, which takes its bytes for comparison on entry: the file kept
        // aside must equal the damaged file, not the intact one in m_before.
        ASSERT_TRUE(damage(dataFile(), c.damage));
        startFailingAt(c.build, c.step, c.reason);
    }
}

// Separates two outcomes of an exception in a step. An error that speaks against the file sets it
// aside and starts on a new database; any other case here ends the start and leaves the file in
// place, so a full disk does not cost the user the project.
TEST_F(UpgradeAtStartUpTest, AStepThatThrowsForTheFileLeavesItAsideAndAnyOtherThrowKeepsIt)
{
    // For the full disk, the read-only folder and the read error, `told` is a text of the string
    // table instead of the engine's words; the remaining cases expect the exception's own text.
    const struct {
        const char* what;
        std::function<void()> raise;
        bool fileToBlame;
        /// What the user is told of the reason.
        QString told;
    } cases[] = {
        {"a row gone under the step", engineError(DbException::NoCurrentRecord, "no current record"), true,
         QStringLiteral("no current record")},
        {"a column the file lacks", engineError(DbException::UnknownField, "no such column: Weight"), true,
         QStringLiteral("no such column: Weight")},
        {"a full disk", engineError(DbException::DiskFull, "database or disk is full"), false, StringTable::text(156)},
        {"a folder that cannot be written", engineError(DbException::ReadOnly, "attempt to write a readonly database"),
         false, StringTable::text(158)},
        {"a read error of the disk", engineError(DbException::DiskIoError, "disk I/O error"), false,
         StringTable::text(186)},
        {"an error the engine layer does not know", engineError(DbException::OtherError, "locking protocol"), false,
         QStringLiteral("locking protocol")},
        {"a plain exception", [] { throw std::out_of_range("draft record 1170"); }, false,
         QStringLiteral("draft record 1170")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir(dataFolder()).removeRecursively());
        writeDataFile(designedOldFile(125));
        // Set before each start, replacing the factory of the previous case. `c` is captured by
        // reference and refers to an element of `cases`, which lasts as long as the test body.
        m_startUp.setCatalogueFactory([&c](CDRNStorage& storage) -> std::unique_ptr<CatalogueServices> {
            return std::make_unique<ThrowingCatalogue>(storage, c.raise);
        });
        if (c.fileToBlame) {
            // 131 is the step whose catalogue work throws; the file of build 125 passes the
            // earlier steps first.
            startFailingAt(125, 131, c.told);
            continue;
        }
        const QByteArray before = fileBytesOrMissing(dataFile());
        const int shown = m_prompts.messages().size();
        m_prompts.answerMessage(MessageService::Answer::Ok);
        // No database is open after this, neither the old file nor a new one, so there is nothing
        // to close before the files are read.
        EXPECT_EQ(start(), std::nullopt);
        EXPECT_FALSE(m_startUp.IsOpen());
        // The file is back as it was, in its place; its backup beside it.
        EXPECT_EQ(dataFiles(), QStringList({backupName(125), QStringLiteral("data.mdb")}));
        // The backup alone would not do: the file in place must have its old bytes again, with the
        // changes made before the throw gone.
        EXPECT_EQ(fileBytesOrMissing(dataFile()), before);
        ASSERT_EQ(m_prompts.messages().size(), shown + 1);
        const ScriptedPrompts::Message& message = m_prompts.messages().last();
        EXPECT_EQ(message.icon, MessageService::Icon::Stop);
        // The message has to name the file in its usual place, as nothing was moved aside,
        // together with the reason.
        for (const QString& part : {QDir::toNativeSeparators(dataFile()), c.told})
            EXPECT_TRUE(message.text.contains(part)) << part.toStdString() << " not in " << message.text.toStdString();
    }
}
