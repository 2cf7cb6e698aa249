/*
 * Checks when the database layer may answer a snapshot from rows it has kept and when it must read
 * them again. A test first reads a query so that its rows are kept, makes a change, and reads the
 * same query once more. Reuse is proved by counting the statements the engine starts, zero meaning
 * that the kept rows served; staleness is proved by the values returned. The last test turns to
 * recordsets that share kept rows and checks that each finds and moves by itself.
 */
#include "DatabaseFixture.h"

#include <functional>

namespace {

/// Modules with a cascading relation to their sizes, and a table of notes apart.
class SnapshotCacheTest : public DatabaseFixture {
protected:
    // The counters number the rows from 1: module 1 has size 1 of width 20, module 2 has size 2 of
    // width 40. The tests name these ids directly.
    void SetUp() override
    {
        run({QStringLiteral("create table Module(ModuleId Counter not null constraint PK_Module primary key, "
                            "Name Text(20) not null, Diameter Double)"),
             QStringLiteral("create table Size(SizeId Counter not null constraint PK_Size primary key, "
                            "ModuleId Long not null, Width Double)"),
             QStringLiteral("create table Note(NoteId Counter not null constraint PK_Note primary key, Body Memo)"),
             QStringLiteral("insert into Module(Name, Diameter) values('Модуль 20', 17.3)"),
             QStringLiteral("insert into Module(Name, Diameter) values('RM 40w', 31.85)"),
             QStringLiteral("insert into Size(ModuleId, Width) values(1, 20)"),
             QStringLiteral("insert into Size(ModuleId, Width) values(2, 40)")});
        ASSERT_TRUE(m_db.CreateRelation(QStringLiteral("FK_Size_Module"), QStringLiteral("Module"),
                                        QStringLiteral("Size"), 4352, QStringLiteral("ModuleId"),
                                        QStringLiteral("ModuleId")));
    }

    /// The statements the engine starts while `operation` runs.
    std::uint64_t statementsOf(const std::function<void()>& operation)
    {
        std::uint64_t statements = 0;
        m_db.CountStatements(&statements);
        operation();
        // The database holds a pointer to the local counter, so it is detached before the function
        // returns. A failed ASSERT inside `operation` leaves only the lambda, and this line is
        // still reached.
        m_db.CountStatements(nullptr);
        return statements;
    }

    QString names() { return column(QStringLiteral("select Name as n from Module order by ModuleId")); }
    QString widths() { return column(QStringLiteral("select Width as n from Size order by SizeId")); }
};

} // namespace

TEST_F(SnapshotCacheTest, ASnapshotOfUnchangedTablesIsReadOnce)
{
    const QString join = QStringLiteral("select Size.Width as n from Module, Size where Size.ModuleId = "
                                        "Module.ModuleId and Module.Name <> 'скрыт' order by Size.SizeId");
    // The first read fills the cache; the counts below would mean nothing without it.
    EXPECT_EQ(column(join), QStringLiteral("20,40"));
    EXPECT_EQ(statementsOf([&] { EXPECT_EQ(column(join), QStringLiteral("20,40")); }), 0u);
    // A change of a table the snapshot does not read keeps it.
    run(QStringLiteral("insert into Note(Body) values('ёлка')"));
    EXPECT_EQ(statementsOf([&] { EXPECT_EQ(column(join), QStringLiteral("20,40")); }), 0u);
    // A change of a table the snapshot only tests is seen.
    run(QStringLiteral("update Module set Name = 'скрыт' where ModuleId = 2"));
    // Module appears only in the conditions, not in the selected column, yet renaming module 2 to
    // the excluded name takes its width 40 out of the result.
    EXPECT_GT(statementsOf([&] { EXPECT_EQ(column(join), QStringLiteral("20")); }), 0u);
}

TEST_F(SnapshotCacheTest, EveryKindOfChangeIsSeenByTheNextSnapshot)
{
    // `names` and `widths` are what the two queries must give after the change, also where it
    // touches only one of the tables.
    struct Case {
        const char* change;
        std::function<void(CMFCDaoDatabase&)> make;
        const char* names;
        const char* widths;
    };
    const Case cases[] = {
        {"statement", [](CMFCDaoDatabase& db) { ASSERT_TRUE(db.Execute(QStringLiteral("update Module set Name = 'KM 60' where ModuleId = 2"))); },
         "Модуль 20,KM 60", "20,40"},
        {"dynaset edit",
         [](CMFCDaoDatabase& db) {
             CMFCDaoRecordset modules(&db);
             ASSERT_TRUE(modules.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Module")));
             // Edit() works on the current row, which after Open() is the first one, module 1.
             ASSERT_TRUE(modules.Edit());
             ASSERT_TRUE(modules.SetString(QStringLiteral("Name"), QStringLiteral("Втулка")));
             ASSERT_TRUE(modules.Update());
         },
         "Втулка,RM 40w", "20,40"},
        {"dynaset add",
         [](CMFCDaoDatabase& db) {
             CMFCDaoRecordset sizes(&db);
             ASSERT_TRUE(sizes.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Size")));
             ASSERT_TRUE(sizes.AddNew());
             ASSERT_TRUE(sizes.SetLong(QStringLiteral("ModuleId"), 1));
             ASSERT_TRUE(sizes.SetDouble(QStringLiteral("Width"), 13.33));
             ASSERT_TRUE(sizes.Update());
         },
         "Модуль 20,RM 40w", "20,40,13.33"},
        {"cascade of a relation",
         [](CMFCDaoDatabase& db) { ASSERT_TRUE(db.Execute(QStringLiteral("delete from Module where ModuleId = 1"))); },
         "RM 40w", "40"},
        {"rollback",
         [](CMFCDaoDatabase& db) {
             ASSERT_TRUE(db.BeginTrans());
             ASSERT_TRUE(db.Execute(QStringLiteral("delete from Size")));
             // Read inside the transaction, the snapshot holds rows the rollback takes back.
             EXPECT_EQ(columnOf(db, QStringLiteral("select Width as n from Size order by SizeId")), QString());
             // The empty result read just before must not outlive the transaction: after the
             // rollback both sizes are back.
             ASSERT_TRUE(db.RollbackTrans());
         },
         "Модуль 20,RM 40w", "20,40"},
        {"schema",
         [](CMFCDaoDatabase& db) {
             // This case has to stay last. The new Size has no ModuleId, so the inserts that reset
             // the rows for a following case would fail.
             ASSERT_TRUE(db.Execute(QStringLiteral("drop table Size")));
             ASSERT_TRUE(db.Execute(QStringLiteral("create table Size(SizeId Long, Width Double)")));
         },
         "Модуль 20,RM 40w", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        run({QStringLiteral("delete from Module"), QStringLiteral("delete from Size")});
        // The ids are given outright because the counters do not start again after the deletes,
        // and the cases rely on ids 1 and 2.
        run({QStringLiteral("insert into Module(ModuleId, Name, Diameter) values(1, 'Модуль 20', 17.3)"),
             QStringLiteral("insert into Module(ModuleId, Name, Diameter) values(2, 'RM 40w', 31.85)"),
             QStringLiteral("insert into Size(SizeId, ModuleId, Width) values(1, 1, 20)"),
             QStringLiteral("insert into Size(SizeId, ModuleId, Width) values(2, 2, 40)")});
        // These reads check the starting rows and also put both snapshots in the cache, so that a
        // missed change would show as old values below.
        ASSERT_EQ(names(), QStringLiteral("Модуль 20,RM 40w"));
        ASSERT_EQ(widths(), QStringLiteral("20,40"));
        c.make(m_db);
        EXPECT_EQ(names(), QString::fromUtf8(c.names));
        EXPECT_EQ(widths(), QString::fromUtf8(c.widths));
    }
}

TEST_F(SnapshotCacheTest, SnapshotsOfTheTimeAndOfAReopenedFileAreReadAgain)
{
    const QString now = QStringLiteral("select Now() as n");
    // Read once beforehand, so that the statements counted next come from a repeated query. It
    // reads no table, so no change could ever mark its result as old.
    column(now);
    EXPECT_GT(statementsOf([&] { column(now); }), 0u);

    names();
    // Another file of the same tables behind the same database object.
    m_db.Close(true);
    QTemporaryDir other;
    const QString copy = other.filePath(QStringLiteral("copy.mdb"));
    ASSERT_TRUE(QFile::copy(path(), copy));
    m_db.openFile(copy, false);
    run(QStringLiteral("update Module set Name = 'Рама' where ModuleId = 1"));
    m_db.openFile(path(), false);
    // The query text is the same for both files, so rows kept from one must not answer for the
    // other: module 1 is "Рама" in the copy only.
    EXPECT_EQ(names(), QStringLiteral("Модуль 20,RM 40w"));
    m_db.openFile(copy, false);
    EXPECT_EQ(names(), QStringLiteral("Рама,RM 40w"));
}

TEST_F(SnapshotCacheTest, RecordsetsOfOneKeptSnapshotFindEachOnTheirOwnRows)
{
    // These become modules 3 and 4. Module 3 differs from module 1 in case only, and module 4 has
    // no diameter.
    run({QStringLiteral("insert into Module(Name, Diameter) values('модуль 20', 9.5)"),
         QStringLiteral("insert into Module(Name, Diameter) values('RM 60', null)")});
    const QString sql = QStringLiteral("select ModuleId, Name, Diameter from Module order by ModuleId");
    CMFCDaoRecordset first(&m_db);
    CMFCDaoRecordset second(&m_db);
    ASSERT_TRUE(first.Open(CMFCDaoRecordset::dbOpenSnapshot, sql));
    EXPECT_EQ(statementsOf([&] { ASSERT_TRUE(second.Open(CMFCDaoRecordset::dbOpenSnapshot, sql)); }), 0u);
    // Ids start at 1, so a 0 means that no value was read.
    auto id = [](const CMFCDaoRecordset& set) {
        long value = 0;
        set.GetLong(QStringLiteral("ModuleId"), value);
        return value;
    };
    // One filter text in both: each recordset keeps its own position, and the text compares
    // without regard to case, Null matching nothing.
    const QString byName = QStringLiteral("Name = 'МОДУЛЬ 20'");
    const QString byDiameter = QStringLiteral("Diameter < 20 or Diameter is null");
    ASSERT_TRUE(first.FindFirst(byName));
    ASSERT_TRUE(second.FindLast(byName));
    // Both searches match rows 1 and 3. With a shared position, the FindLast() of `second` would
    // have moved `first` to 3 as well.
    EXPECT_EQ(id(first), 1);
    EXPECT_EQ(id(second), 3);
    ASSERT_TRUE(first.FindNext(byName));
    EXPECT_EQ(id(first), 3);
    EXPECT_EQ(id(second), 3);
    EXPECT_FALSE(first.FindNext(byName));
    ASSERT_TRUE(second.FindFirst(byDiameter));
    // Row 1 matches with 17.3, row 2 fails with 31.85, row 3 matches with 9.5, and row 4 matches
    // only through "is null".
    EXPECT_EQ(id(second), 1);
    ASSERT_TRUE(second.FindNext(byDiameter));
    EXPECT_EQ(id(second), 3);
    ASSERT_TRUE(second.FindNext(byDiameter));
    EXPECT_EQ(id(second), 4);
    // The largest diameter is 31.85, and the Null of row 4 does not count as greater than 40.
    EXPECT_FALSE(first.FindFirst(QStringLiteral("Diameter > 40")));
}
