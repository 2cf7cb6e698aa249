/*
 * Runs CMFCDaoDatabase on real files over SQLite: statements written in Jet's dialect,
 * transactions, relations, stored queries, properties, threads and a full disk. A DatabaseTest
 * case starts from three empty tables, may fill them with addRows, acts through m_db and reads the
 * outcome back with column and number. Refused statements return false, whereas failed file
 * operations and unmatched commits throw a DbException, whose number thrownError hands to the
 * test. The closing test needs no database: it feeds result codes straight into the error mapping.
 */
#include "DatabaseFixture.h"

#include "db/DbException.h"
#include "db/SqlTemplate.h"
#include "db/SqliteConnection.h"

#include <QFile>
#include <QRandomGenerator>

#include <sqlite3.h>

#include <atomic>
#include <cerrno>
#include <thread>
#include <vector>

namespace {

/// The connection the engine opened last, caught as it opens it, so that a test can give
/// the database file a size limit as a full disk would.
sqlite3* lastConnection = nullptr;

// Has the signature of an SQLite extension's entry point, which the engine calls for a new
// connection. It must return SQLITE_OK, as any other result would make the opening fail.
int catchConnection(sqlite3* db, const char**, const sqlite3_api_routines*)
{
    lastConnection = db;
    return SQLITE_OK;
}

/// Reopens `db` at `path` with the engine refusing to grow the file by more than
/// `sparePages` pages.
void limitFileSize(CMFCDaoDatabase& db, const QString& path, int sparePages)
{
    // The registration holds for the whole process, so it spans just this one opening; left in
    // place, it would catch the connections of later openings too. The connection itself is hidden
    // inside the layer, hence the detour.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(catchConnection));
    db.openFile(path, false);
    sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(catchConnection));
    // A failed ASSERT leaves only this helper, not the test that called it, and it is the reason
    // the helper returns void.
    ASSERT_NE(lastConnection, nullptr);
    sqlite3_stmt* pages = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(lastConnection, "PRAGMA page_count", -1, &pages, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(pages), SQLITE_ROW);
    const QByteArray limit = QByteArray("PRAGMA max_page_count = ") +
                             QByteArray::number(sqlite3_column_int(pages, 0) + sparePages);
    // Comes after the count has been read, because finalizing the statement ends its row.
    sqlite3_finalize(pages);
    ASSERT_EQ(sqlite3_exec(lastConnection, limit.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
}

// Gives the tests three tables without any relation between them, so that rows can be deleted or
// left without a parent until a test calls relate.
class DatabaseTest : public DatabaseFixture {
protected:
    void SetUp() override
    {
        run({QStringLiteral("create table Project(ProjectId Counter not null constraint PK_Project primary key, "
                            "ProjectName Text(50) not null)"),
             QStringLiteral("create table Transit(TransitId Counter not null constraint PK_Transit primary key, "
                            "ProjectId Long not null, TransitName Text(50) not null, MaterialId Long)"),
             QStringLiteral("create table Materials(MaterialId Long not null constraint PK_Materials primary key, "
                            "RUSName Text(255) not null)")});
    }

    // `table` and `field` name the parent side, `foreignTable` and `foreignField` the rows that
    // refer to it. Returns the layer's answer, since several tests expect a refusal.
    bool relate(const char* name, const char* table, const char* foreignTable, long attributes,
                const char* field, const char* foreignField)
    {
        return m_db.CreateRelation(QString::fromUtf8(name), QString::fromUtf8(table), QString::fromUtf8(foreignTable),
                                   attributes, QString::fromUtf8(field), QString::fromUtf8(foreignField));
    }

    // The counters number the rows in the order of insertion: projects 1 and 2, transits 1 to 3.
    // T1 alone has a material; T2 gets a written null and T3 an omitted column. The tests count on
    // these ids and names, so a new row here changes their expected numbers.
    void addRows()
    {
        run({QStringLiteral("insert into Project(ProjectName) values('One')"),
             QStringLiteral("insert into Project(ProjectName) values('Two')"),
             QStringLiteral("insert into Materials(MaterialId, RUSName) values(1, 'Сталь')"),
             QStringLiteral("insert into Transit(ProjectId, TransitName, MaterialId) values(1, 'T1', 1)"),
             QStringLiteral("insert into Transit(ProjectId, TransitName, MaterialId) values(1, 'T2', null)"),
             QStringLiteral("insert into Transit(ProjectId, TransitName) values(2, 'T3')")});
    }
};

} // namespace

TEST_F(DatabaseTest, ExecuteRunsOneStatementOrChangesNothing)
{
    // The rows are there to show damage: had a refused statement run in part, the names or the
    // count of three transits checked below would differ.
    addRows();
    EXPECT_FALSE(m_db.Execute(QString()));
    EXPECT_FALSE(m_db.Execute(QStringLiteral("create table Project(X Long)"))); // exists
    EXPECT_FALSE(m_db.Execute(QStringLiteral("select * from Project")));
    // Two statements in one text are refused as a whole. If the first had run, the transits would
    // be gone by the count at the end.
    EXPECT_FALSE(m_db.Execute(QStringLiteral("delete from Transit; delete from Project")));
    // The engine's own statements are the layer's business, never the program's.
    for (const char* engineCommand : {"PRAGMA max_page_count = 1", "pragma foreign_keys = off",
                                      "ATTACH DATABASE ':memory:' AS other", "commit", "Begin Transaction",
                                      "savepoint x", "vacuum"})
        EXPECT_FALSE(m_db.Execute(QString::fromUtf8(engineCommand))) << engineCommand;
    // The second row breaks the unique key: the first is not kept either.
    run({QStringLiteral("create unique index projectnameindex on Project (ProjectName)")});
    // Project 1 takes the name first and project 2 then collides with it, so getting 'One' back
    // proves that the change already made was undone.
    EXPECT_FALSE(m_db.Execute(QStringLiteral("update Project set ProjectName = 'Same'")));
    EXPECT_EQ(column(QStringLiteral("select ProjectName as n from Project order by ProjectId")),
              QStringLiteral("One,Two"));
    EXPECT_FALSE(m_db.lastEngineError().isEmpty());
    // An empty list never reaches NOT IN: the engine would take it as true for every row.
    EXPECT_FALSE(m_db.Execute(QStringLiteral("delete * from Transit where TransitId not in ()")));
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Transit")), 3);

    // On a closed database Execute answers false instead of throwing.
    m_db.Close(true);
    EXPECT_FALSE(m_db.Execute(QStringLiteral("delete from Transit")));
}

TEST_F(DatabaseTest, ExecuteTranslatesJetSql)
{
    addRows();
    // Covers, in turn, the Date type, Now(), a table name in another case, a qualified column in
    // SET, a text in double quotes, `delete *`, IsNull and Len, and the `*` wildcard. In `9And`
    // the number runs straight into the keyword and must still be split from it.
    run({QStringLiteral("alter table Project add CreateDate Date"),
         QStringLiteral("update project set CreateDate=Now()"),
         QStringLiteral("UPDATE Transit SET Transit.MaterialId = 1 WHERE Transit.TransitName = \"T3\""),
         QStringLiteral("delete * from Transit t where IsNull(t.MaterialId) and Len(t.TransitName) = 2"),
         QStringLiteral("delete * from Project where ProjectName like 'X*' or ProjectId = 9And ProjectId = 9")});
    // T3 has just been given material 1, which leaves T2 as the only transit with a null material
    // and a name of two characters.
    EXPECT_EQ(column(QStringLiteral("select TransitName as n from Transit order by TransitId")),
              QStringLiteral("T1,T3"));
    // In a Jet pattern `#` stands for one digit and `?` for any one character, so this also fixes
    // the text form in which a date is kept. Both projects are still there, as neither matched
    // 'X*' or id 9.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Project where CreateDate like '2###-##-## ##:##:?#'")), 2);
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Transit where (TransitId \\ 2) mod 2 = 1 and true")), 1);
}

// Takes Execute with the text filled by FormatSql as the reference and demands the same rows from
// ExecuteWith. Each case goes to Written by the first way and to Bound by the second, and the two
// tables are then compared.
TEST_F(DatabaseTest, ExecuteWithWritesWhatExecuteOfTheFilledTextWrites)
{
    run({ QStringLiteral("create table Written(Name Text(50), Amount Long, Size Double, Ref Long)"),
        QStringLiteral("create table Bound(Name Text(50), Amount Long, Size Double, Ref Long)") });
    struct Case {
        const char* what;
        const char* format; // "{table}" names the table
        std::vector<SqlParam> params;
    };
    // The cases build on one another, because the tables are not emptied in between. The last one
    // updates rows of the earlier ones: its list holds the Ref values 5 and 2147483647, so the
    // first and the third row get the Amount 9.
    const Case cases[] = {
        { "every kind", "insert into {table} (Name, Amount, Size, Ref) values ({*}, {*}, {*}, {*})",
            { QStringLiteral("Кабель 'ВВГ' 3x2,5"), 17, 12.345, CDatabaseId(5) } },
        { "the same statement again",
            "insert into {table} (Name, Amount, Size, Ref) values ({*}, {*}, {*}, {*})",
            { QString(), -3, 0.005, CDatabaseId() } },
        { "a text read as a number",
            "insert into {table} (Name, Amount, Size, Ref) values ({*}, {*}, {*}, {*})",
            { "42", QStringLiteral("0042"), 7.0, 2147483647L } },
        { "a where clause with a list",
            "update {table} set Amount = {*} where Ref in ({*}) and Name <> {*}",
            { 9, std::vector<CDatabaseId> { CDatabaseId(5), CDatabaseId(2147483647) }, "x" } },
    };
    // Compares the storage class along with the value, since SQLite may keep 42 as a number or as
    // a text and both would print alike. The order by rowid lines the two tables up by insertion.
    const auto rows = [this](const char* table) {
        return column(QStringLiteral(
            "select typeof(Name) || ':' || Name || '|' || typeof(Amount) || ':' || Amount || '|' "
            "|| "
            "typeof(Size) || ':' || quote(Size) || '|' || typeof(Ref) || ':' || Ref as n from %1 "
            "order by rowid")
                          .arg(QLatin1String(table)));
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        QString format = QString::fromUtf8(test.format);
        QString written;
        // QString::replace changes the string in place, so this first use works on a copy;
        // `{table}` must still be in `format` for the second one.
        FormatSql(written,
            QString(format).replace(QStringLiteral("{table}"), QStringLiteral("Written")),
            test.params);
        ASSERT_TRUE(m_db.Execute(written));
        ASSERT_TRUE(m_db.ExecuteWith(
            format.replace(QStringLiteral("{table}"), QStringLiteral("Bound")), test.params));
        EXPECT_EQ(rows("Bound"), rows("Written"));
    }
    // Two tables that had lost the text in the same way would compare equal, so the quotes and the
    // Cyrillic letters are looked for directly.
    EXPECT_NE(rows("Bound").indexOf(QStringLiteral("Кабель 'ВВГ' 3x2,5")), -1);

    // Only changes of rows; a failing one changes nothing.
    EXPECT_FALSE(m_db.ExecuteWith(QStringLiteral("select * from Bound where Amount = {*}"), { 9 }));
    EXPECT_FALSE(m_db.ExecuteWith(QStringLiteral("create table X{*}(A Long)"), { 1 }));
    // The index is made only now, and the three names already stored differ, so it can be built.
    // Giving them all one name then breaks it at the second row.
    run({ QStringLiteral("create unique index boundname on Bound (Name)") });
    const QString before = rows("Bound");
    EXPECT_FALSE(m_db.ExecuteWith(QStringLiteral("update Bound set Name = {*}"), { "same" }));
    EXPECT_EQ(rows("Bound"), before);
    m_db.Close(true);
    EXPECT_FALSE(m_db.ExecuteWith(QStringLiteral("delete from Bound where Amount = {*}"), { 9 }));
}

// Repeats one ExecuteWith template while its values change in kind and number, so that nothing of
// an earlier call may show up in a later one. Written again holds what the filled text gives.
TEST_F(DatabaseTest, ExecuteWithOfOneTemplateInALoopWritesEachCallsValues)
{
    run({ QStringLiteral("create table Written(Ref Long, Amount Long, Name Text(50))"),
        QStringLiteral("create table Bound(Ref Long, Amount Long, Name Text(50))") });
    // One template text, as a loop runs it: the same literal with other values, other kinds
    // and other numbers of parameters.
    const auto insert = [this](const QString& table, std::initializer_list<SqlParam> params) {
        const QString format = QStringLiteral("insert into {table} (Ref, Amount, Name) values ({*}, {*}, {*})");
        QString filled;
        FormatSql(filled, QString(format).replace(QStringLiteral("{table}"), table), params);
        return m_db.Execute(filled);
    };
    // The literal is one constant, so every call passes the very same text; only the parameters
    // differ.
    const auto insertBound = [this](std::initializer_list<SqlParam> params) {
        return m_db.ExecuteWith(QStringLiteral("insert into Bound (Ref, Amount, Name) values ({*}, {*}, {*})"), params);
    };
    // The fixed seed gives the same values in each run, which makes a failure repeatable.
    QRandomGenerator random(7);
    for (int row = 0; row < 40; ++row) {
        const CDatabaseId ref(random.bounded(1, 90000));
        const long amount = random.bounded(-500, 500);
        const QString name = QStringLiteral("Кабель %1 ж.%2").arg(random.bounded(100)).arg(row);
        // Neighbouring passes take different branches, so the kinds of the parameters change from
        // one call to the next.
        switch (row % 5) {
        case 0:
            ASSERT_TRUE(insert(QStringLiteral("Written"), { ref, amount, name }));
            ASSERT_TRUE(insertBound({ ref, amount, name }));
            break;
        case 1: // a number written into the text
            ASSERT_TRUE(insert(QStringLiteral("Written"), { ref, amount + 0.25, name }));
            ASSERT_TRUE(insertBound({ ref, amount + 0.25, name }));
            break;
        case 2: // a parameter beyond the placeholders is left out
            ASSERT_TRUE(insert(QStringLiteral("Written"), { ref, amount, name, 17 }));
            ASSERT_TRUE(insertBound({ ref, amount, name, 17 }));
            break;
        case 3: // a placeholder without a parameter leaves a statement that fails
            // The pass before filled all three placeholders. If its third value were still bound,
            // this insert would succeed, so the refusal shows that it is not. Written gets no row
            // here either, which keeps the tables equal.
            EXPECT_FALSE(insertBound({ ref, amount }));
            break;
        default:
            // Moves the kinds to other places: a null id for Ref, a text where Amount had a
            // number, and an empty QString for Name.
            ASSERT_TRUE(insert(QStringLiteral("Written"), { CDatabaseId(), name, QString() }));
            ASSERT_TRUE(insertBound({ CDatabaseId(), name, QString() }));
            break;
        }
    }
    // quote() tells a null name from an empty one, which a plain concatenation would not show as
    // such.
    const QString bound = column(QStringLiteral("select Ref || '|' || Amount || '|' || quote(Name) as n from Bound order by rowid"));
    EXPECT_EQ(bound, column(QStringLiteral("select Ref || '|' || Amount || '|' || quote(Name) as n from Written order by rowid")));
    // Of the 40 passes, every fifth, 8 in all, adds nothing.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Bound")), 32);
}

// Only the outermost level is a real transaction; the levels inside it can be undone on their own
// without touching what the outer one has written.
TEST_F(DatabaseTest, NestedTransactionsAreSavepoints)
{
    ASSERT_TRUE(m_db.BeginTrans());
    run({QStringLiteral("insert into Project(ProjectName) values('Outer')")});
    ASSERT_TRUE(m_db.BeginTrans());
    run({QStringLiteral("insert into Project(ProjectName) values('Rolled back')")});
    // Undoes the inner level alone: 'Outer', inserted before it began, stays, and the outer
    // transaction is still open for the next level.
    ASSERT_TRUE(m_db.RollbackTrans());
    ASSERT_TRUE(m_db.BeginTrans());
    run({QStringLiteral("insert into Project(ProjectName) values('Inner')")});
    ASSERT_TRUE(m_db.CommitTrans());
    // The first commit ended the inner level, this one ends the outer. Each BeginTrans needs its
    // own commit or rollback.
    ASSERT_TRUE(m_db.CommitTrans());
    EXPECT_EQ(column(QStringLiteral("select ProjectName as n from Project order by ProjectId")),
              QStringLiteral("Outer,Inner"));

    ASSERT_TRUE(m_db.BeginTrans());
    run({QStringLiteral("create table Scratch(X Long)"), QStringLiteral("delete from Project")});
    ASSERT_TRUE(m_db.RollbackTrans()); // schema changes roll back too
    EXPECT_FALSE(m_db.Execute(QStringLiteral("insert into Scratch(X) values(1)")));
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Project")), 2);

    // With no transaction open, both calls throw on an open database, while on a closed one,
    // below, they merely return false. Callers have to be ready for both.
    EXPECT_EQ(thrownError([&] { m_db.CommitTrans(); }), DbException::NoTransaction);
    EXPECT_EQ(thrownError([&] { m_db.RollbackTrans(); }), DbException::NoTransaction);
    m_db.Close(true);
    EXPECT_FALSE(m_db.BeginTrans());
    EXPECT_FALSE(m_db.CommitTrans());
    EXPECT_FALSE(m_db.RollbackTrans());
}

// Takes relations through their life: making them, what they refuse or carry along, dropping them,
// and making one over rows that do not fit. The steps share their data, so each depends on the
// rows the one before has left.
TEST_F(DatabaseTest, RelationsRestrictOrCascade)
{
    addRows();
    // As the steps below show, the relation made with 4352 carries changes of the parent along,
    // whereas the one made with 50331648 refuses them while a row still refers to the parent.
    ASSERT_TRUE(relate("FK_Transit_Project", "Project", "Transit", 4352, "ProjectId", "ProjectId"));
    ASSERT_TRUE(relate("FK_Transit_Materials", "Materials", "Transit", 50331648, "MaterialId", "MaterialId"));
    EXPECT_FALSE(relate("FK_Transit_Project", "Project", "Transit", 0, "ProjectId", "ProjectId")); // name taken
    EXPECT_FALSE(relate("FK_Bad", "Project", "Transit", 0, "NoSuchColumn", "ProjectId"));

    // Restrict: a material in use is kept; a required parent must exist.
    EXPECT_FALSE(m_db.Execute(QStringLiteral("delete from Materials where MaterialId = 1")));
    EXPECT_FALSE(m_db.Execute(QStringLiteral("update Materials set MaterialId = 5")));
    // A cascading relation still demands a parent for a new row, and there is no project 7.
    EXPECT_FALSE(m_db.Execute(QStringLiteral("insert into Transit(ProjectId, TransitName) values(7, 'X')")));
    EXPECT_FALSE(m_db.Execute(QStringLiteral("update Transit set MaterialId = 3 where TransitId = 2")));
    // A null refers to nothing and passes the check. T1 was the only transit using material 1, so
    // once it lets go the material can be deleted.
    run({QStringLiteral("update Transit set MaterialId = null where TransitId = 1")});
    run({QStringLiteral("delete from Materials where MaterialId = 1")});

    // Cascade: updating and deleting a project carries its transits along.
    run({QStringLiteral("update Project set ProjectId = 10 where ProjectId = 1")});
    // T1 and T2 moved along from project 1 to project 10; deleting that project then takes both
    // with it and leaves T3.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Transit where ProjectId = 10")), 2);
    run({QStringLiteral("delete from Project where ProjectId = 10")});
    EXPECT_EQ(column(QStringLiteral("select TransitName as n from Transit")), QStringLiteral("T3"));

    // Without the relation the rows are free.
    EXPECT_FALSE(m_db.DeleteRelation(QStringLiteral("FK_Nothing")));
    ASSERT_TRUE(m_db.DeleteRelation(QStringLiteral("FK_Transit_Project")));
    EXPECT_FALSE(m_db.DeleteRelation(QStringLiteral("FK_Transit_Project")));
    run({QStringLiteral("delete from Project")});
    // T3 outlives its project 2 and now refers to a row that is gone. The refusal to make the
    // relation again, just below, rests on this row.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Transit")), 1);

    // Rows that already break a relation keep it from being made.
    EXPECT_FALSE(relate("FK_Transit_Project", "Project", "Transit", 4352, "ProjectId", "ProjectId"));
    // A relation on its own table cascades through every level.
    run({QStringLiteral("create table Modules(ModuleId Counter not null constraint PK_Modules primary key, ParentId Long)"),
         QStringLiteral("insert into Modules(ParentId) values(null)"), QStringLiteral("insert into Modules(ParentId) values(1)"),
         QStringLiteral("insert into Modules(ParentId) values(2)"), QStringLiteral("insert into Modules(ParentId) values(null)")});
    // Modules 1, 2 and 3 form a chain, each the parent of the next, and 4 stands alone. Deleting 1
    // must therefore remove 2 and, through it, 3.
    ASSERT_TRUE(relate("FK_Modules_Modules", "Modules", "Modules", 4352, "ModuleId", "ParentId"));
    run({QStringLiteral("delete from Modules where ModuleId = 1")});
    EXPECT_EQ(column(QStringLiteral("select ModuleId as n from Modules")), QStringLiteral("4"));
}

// A stored query is kept as a view of SQLite. Making it again under the same name replaces it, but
// a table of that name is not replaced.
TEST_F(DatabaseTest, StoredQueriesAreReplacedAndDroppedLikeTables)
{
    addRows();
    EXPECT_FALSE(m_db.CreateQuery(QStringLiteral("Names"), QString()));
    ASSERT_TRUE(m_db.CreateQuery(QStringLiteral("Names"), QStringLiteral("select ProjectName as n from Project")));
    ASSERT_TRUE(m_db.CreateQuery(QStringLiteral("Names"),
                                 QStringLiteral("select TransitName as n from Transit where not IsNull(MaterialId)")));
    // T1 alone has a material, so this answer comes from the second text; the first would have
    // listed the project names. The count of one view shows that the old one is gone.
    EXPECT_EQ(column(QStringLiteral("select n from Names")), QStringLiteral("T1"));
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from sqlite_master where type = 'view'")), 1);
    EXPECT_FALSE(m_db.CreateQuery(QStringLiteral("Project"), QStringLiteral("select 1 as n")));
    EXPECT_FALSE(m_db.CreateQuery(QStringLiteral("Broken"), QStringLiteral("select nothing from nowhere")));
    // Duplicate column names of a query get a suffix rather than failing.
    ASSERT_TRUE(m_db.CreateQuery(QStringLiteral("Twice"),
                                 QStringLiteral("select Project.ProjectId, Transit.ProjectId from Project, Transit")));
    // SQLite itself refuses DROP TABLE for a view, so the layer has to find out what the name
    // stands for before it drops it.
    run({QStringLiteral("drop table Names")});
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from sqlite_master where name = 'Names'")), 0);
}

// The same -1 answers for an empty table, an unknown table and a closed database, so a caller
// cannot tell these apart by the result.
TEST_F(DatabaseTest, MaxValueIsMinusOneForNoRows)
{
    EXPECT_EQ(m_db.GetMaxValue(QStringLiteral("Project"), QStringLiteral("ProjectId")), -1);
    addRows();
    EXPECT_EQ(m_db.GetMaxValue(QStringLiteral("Project"), QStringLiteral("ProjectId")), 2);
    EXPECT_EQ(m_db.GetMaxValue(QStringLiteral("Nowhere"), QStringLiteral("ProjectId")), -1);
    m_db.Close(true);
    EXPECT_EQ(m_db.GetMaxValue(QStringLiteral("Project"), QStringLiteral("ProjectId")), -1);
}

TEST_F(DatabaseTest, CountsTheStatementsStartedUntilCountingStops)
{
    addRows();
    std::uint64_t statements = 0;
    std::uint64_t commits = 0;
    // The layer counts through these pointers, and m_db outlives the test's local variables, so
    // counting has to be switched off before they go. The rows were added earlier and are not
    // counted.
    m_db.CountStatements(&statements, &commits);
    EXPECT_TRUE(m_db.Execute(QStringLiteral("update Project set ProjectName = 'Three' where ProjectId = 2")));
    EXPECT_TRUE(m_db.Execute(QStringLiteral("delete from Transit where ProjectId = 2")));
    // Outside a transaction a write is one statement and one commit, with no BEGIN or COMMIT added
    // to the count.
    EXPECT_EQ(statements, 2u);
    EXPECT_EQ(commits, 2u) << "each write outside a transaction";
    // An inner transaction commits nothing to the file; the outer one does.
    ASSERT_TRUE(m_db.BeginTrans());
    ASSERT_TRUE(m_db.BeginTrans());
    EXPECT_TRUE(m_db.Execute(QStringLiteral("delete from Transit where ProjectId = 1")));
    ASSERT_TRUE(m_db.CommitTrans());
    // Releasing the savepoint counts as a statement but not as a commit, as nothing has reached
    // the file for good yet.
    EXPECT_EQ(commits, 2u);
    ASSERT_TRUE(m_db.CommitTrans());
    EXPECT_EQ(commits, 3u);
    EXPECT_EQ(statements, 7u) << "BEGIN, SAVEPOINT, the delete, RELEASE and COMMIT";
    // Without a counter the next delete still runs, but the total stays at 7.
    m_db.CountStatements(nullptr);
    EXPECT_TRUE(m_db.Execute(QStringLiteral("delete from Transit")));
    EXPECT_EQ(statements, 7u);
}

// A property keeps the type it was first stored with, and that type decides whether it can be read
// as a build number.
TEST_F(DatabaseTest, PropertiesKeepTheirDaoType)
{
    QVariant value;
    long build = 77;
    EXPECT_FALSE(m_db.GetDbProperty(QStringLiteral("BUILD#"), value));
    EXPECT_FALSE(m_db.GetBuildNumber(build));
    ASSERT_TRUE(m_db.SetBuildNumber(132));
    ASSERT_TRUE(m_db.GetBuildNumber(build));
    EXPECT_EQ(build, 132);
    // A lower number replaces a higher one: the layer stores the build as given and does not
    // compare it with the old one.
    ASSERT_TRUE(m_db.SetBuildNumber(120));
    ASSERT_TRUE(m_db.GetBuildNumber(build));
    EXPECT_EQ(build, 120);

    // A build stored as a 16-bit integer or a text is not a build number.
    const struct {
        QVariant stored;
        int type;
    } notLong[] = {{QVariant(132), CMFCDaoDatabase::dbInteger}, {QVariant(QStringLiteral("132")), CMFCDaoDatabase::dbText}};
    for (const auto& c : notLong) {
        CMFCDaoDatabase other(132);
        // The type in the file name gives each case a new database, as createFile does not accept
        // a file that exists.
        other.createFile(m_dir.filePath(QStringLiteral("other%1.mdb").arg(c.type)));
        ASSERT_TRUE(other.SetDbProperty(QStringLiteral("BUILD#"), c.stored, c.type));
        // A marker no case stores: finding 77 again proves that a failed read leaves the caller's
        // variable alone.
        build = 77;
        EXPECT_FALSE(other.GetBuildNumber(build));
        EXPECT_EQ(build, 77);
        // Setting keeps the property's type.
        ASSERT_TRUE(other.SetBuildNumber(132));
        // The property stays an Integer or a Text after the new value, so it is still not accepted
        // as a build number.
        EXPECT_FALSE(other.GetBuildNumber(build));
    }

    ASSERT_TRUE(m_db.SetDbProperty(QStringLiteral("Note"), QStringLiteral("первый"), CMFCDaoDatabase::dbText));
    // Names are matched regardless of case, so this changes 'Note' instead of adding a property.
    // The type passed is ignored for one that exists; were it used, this text could not be stored
    // as a Long.
    ASSERT_TRUE(m_db.SetDbProperty(QStringLiteral("note"), QStringLiteral("второй"), CMFCDaoDatabase::dbLong));
    ASSERT_TRUE(m_db.GetDbProperty(QStringLiteral("NOTE"), value));
    EXPECT_EQ(value, QVariant(QStringLiteral("второй")));
    // An Integer has 16 bits and ends at 32767, so 70000 is refused and not cut down.
    EXPECT_FALSE(m_db.SetDbProperty(QStringLiteral("Small"), 70000, CMFCDaoDatabase::dbInteger));
    EXPECT_FALSE(m_db.SetDbProperty(QStringLiteral("Odd"), 1, 99));

    // The properties are in the file.
    m_db.Close(true);
    EXPECT_FALSE(m_db.GetBuildNumber(build));
    m_db.openFile(path(), false);
    ASSERT_TRUE(m_db.GetBuildNumber(build));
    EXPECT_EQ(build, 120);
}

TEST_F(DatabaseTest, FileOperationsReportTheEngineErrorsOfTheLifeCycle)
{
    addRows();
    // Repeats one byte, so the file lacks the header text by which SQLite knows a database.
    QFile notADatabase(m_dir.filePath(QStringLiteral("bytes.mdb")));
    ASSERT_TRUE(notADatabase.open(QIODevice::WriteOnly));
    notADatabase.write(QByteArray(4096, '\x5a'));
    notADatabase.close();

    // `create` picks createFile or openFile for the path, and `error` is the number expected from
    // the exception. A missing file and a missing folder are told apart, and creating over an
    // existing database is refused.
    const struct {
        QString path;
        bool create;
        int error;
    } cases[] = {
        {m_dir.filePath(QStringLiteral("missing.mdb")), false, DbException::FileNotFound},
        {m_dir.filePath(QStringLiteral("no/folder/data.mdb")), false, DbException::InvalidPath},
        {QString(), false, DbException::InvalidPath},
        {notADatabase.fileName(), false, DbException::NotADatabase},
        {path(), true, DbException::DatabaseExists},
        {m_dir.filePath(QStringLiteral("no/folder/data.mdb")), true, DbException::InvalidPath},
    };
    for (const auto& c : cases) {
        CMFCDaoDatabase database(132);
        EXPECT_EQ(thrownError([&] { c.create ? database.createFile(c.path) : database.openFile(c.path, false); }),
                  c.error)
            << c.path.toStdString();
        // An opening that threw must leave the object closed, so that it can be used for another
        // attempt.
        EXPECT_FALSE(database.IsOpen());
    }
    EXPECT_EQ(notADatabase.size(), 4096); // left as it was

    // A file held exclusively cannot be opened by another.
    m_db.Close(true);
    // The database was closed first, as exclusive use is chosen when a file is opened.
    m_db.openFile(path(), true);
    CMFCDaoDatabase second(132);
    EXPECT_EQ(thrownError([&] { second.openFile(path(), false); }), DbException::FileInUse);
    EXPECT_TRUE(m_db.ChangeDbPassword(QString(), QStringLiteral("secret"))); // accepted, not applied
    m_db.compact();
    // Compacting rewrites the file, yet the rows are kept and the database stays open under its
    // exclusive hold.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Transit")), 3);
    m_db.Close(true);
    EXPECT_FALSE(m_db.ChangeDbPassword(QString(), QStringLiteral("secret")));
    // Works now that the exclusive hold has ended, and without a password, which shows that the
    // change accepted above put none on the file.
    second.openFile(path(), false);
    EXPECT_TRUE(second.IsOpen());
}

// Three threads write through one connection at once, each with a recordset of its own, and also
// update the same project row. No operation may fail, and no row may be lost.
TEST_F(DatabaseTest, ThreadsShareTheConnection)
{
    addRows();
    constexpr int perThread = 100;
    // One transaction for all threads keeps the test fast; each operation still takes the lock.
    ASSERT_TRUE(m_db.BeginTrans());
    std::atomic<int> failures{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 3; ++t) {
        // `t` is captured by value because the loop goes on changing it while the thread runs; the
        // rest is shared by reference and lives until the threads are joined.
        threads.emplace_back([&, t] {
            CMFCDaoRecordset transits(&m_db);
            if (!transits.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Transit")))
                ++failures;
            for (int i = 0; i < perThread; ++i) {
                // The && chain stops at the first call that fails, so Update does not run on a
                // half-filled row.
                const bool added = transits.AddNew() && transits.SetLong(QStringLiteral("ProjectId"), 2) &&
                                   transits.SetString(QStringLiteral("TransitName"), QStringLiteral("W%1-%2").arg(t).arg(i)) &&
                                   transits.Update();
                const bool executed =
                    m_db.Execute(QStringLiteral("update Project set ProjectName = 'P%1' where ProjectId = 2").arg(i));
                // The name holds the thread and the pass, as in W1-42, so the search can succeed
                // only through the row this thread has just added. A pass counts as one failure at
                // most.
                if (!added || !executed || !transits.FindFirst(QStringLiteral("TransitName = 'W%1-%2'").arg(t).arg(i)))
                    ++failures;
            }
        });
    }
    // The threads must end before the commit, or a late insert would fall outside the shared
    // transaction.
    for (std::thread& thread : threads)
        thread.join();
    ASSERT_TRUE(m_db.CommitTrans());
    EXPECT_EQ(failures, 0);
    // 3 rows from addRows and 3 times 100 from the threads make 303; as many distinct ids show
    // that no two threads were given the same one.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Transit")), 3 + 3 * perThread);
    EXPECT_EQ(number(QStringLiteral("select count(distinct TransitId) as n from Transit")), 3 + 3 * perThread);
}

// When the disk fills up, SQLite may roll the whole transaction back by itself while the program
// still believes it open. Later writes would then be committed one by one, so the layer has to
// refuse them until the program has ended every level it began.
TEST_F(DatabaseTest, TransactionLostToAFullDiskFailsItsCommitAndNothingRunsOutsideIt)
{
    addRows();
    QRandomGenerator random(41);
    const auto transitName = [&] {
        // The upper bounds are exclusive: a letter from А to Я, then 1 to 998 and 10 to 399.
        return QStringLiteral("Проходка %1-%2 у шпангоута %3")
            .arg(QChar(u'А' + random.bounded(32)))
            .arg(random.bounded(1, 999))
            .arg(random.bounded(10, 400));
    };
    // Depth 2 adds a savepoint, which is lost together with the transaction around it.
    for (const int depth : {1, 2}) {
        SCOPED_TRACE(depth);
        // Comes before BeginTrans, since it reopens the file and the limit holds for that new
        // connection only.
        limitFileSize(m_db, path(), 2);
        for (int level = 0; level < depth; ++level)
            ASSERT_TRUE(m_db.BeginTrans());
        CMFCDaoRecordset transits(&m_db);
        ASSERT_TRUE(transits.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Transit")));
        int added = 0;
        // Adds rows until one no longer fits. The bound of 1000 ends the test if the limit has no
        // effect, and the check for more than 10 rows shows that the failure came from filling the
        // file, not from the first insert.
        while (transits.AddNew() && transits.SetLong(QStringLiteral("ProjectId"), 1) &&
               transits.SetString(QStringLiteral("TransitName"), transitName()) && transits.Update())
            ASSERT_LT(++added, 1000) << "the file never filled";
        EXPECT_GT(added, 10);
        EXPECT_EQ(transits.GetLastStatus(), 4);
        // Kept for comparison: the refusals that follow must go on reporting this first cause.
        const QString full = m_db.lastEngineError();

        // The engine has rolled the transaction back: nothing may now run outside it.
        EXPECT_TRUE(transits.AddNew());
        EXPECT_TRUE(transits.SetLong(QStringLiteral("ProjectId"), 2));
        EXPECT_TRUE(transits.SetString(QStringLiteral("TransitName"), QStringLiteral("после сбоя")));
        EXPECT_FALSE(transits.Update());
        EXPECT_EQ(transits.GetLastStatus(), 4);
        EXPECT_FALSE(m_db.Execute(QStringLiteral("update Project set ProjectName = 'Lost' where ProjectId = 1")));
        EXPECT_EQ(m_db.lastEngineError(), full);
        // A new transaction is refused too, with the original cause, because the lost one has not
        // been ended by the program.
        EXPECT_EQ(thrownError([&] { m_db.BeginTrans(); }), DbException::DiskFull);
        transits.Close();

        // Each level is ended by its own commit, and each throws the text of the first error. Only
        // after as many commits as there were BeginTrans calls does the layer report that no
        // transaction is open.
        for (int level = 0; level < depth; ++level) {
            try {
                m_db.CommitTrans();
                ADD_FAILURE() << "a commit of the lost transaction succeeded";
            } catch (const DbException& error) {
                EXPECT_EQ(error.text(), full);
            }
        }
        EXPECT_EQ(thrownError([&] { m_db.CommitTrans(); }), DbException::NoTransaction);
        // None of the added rows is left, and neither refused write has got through. The second
        // pass relies on this, as it starts from the same rows.
        EXPECT_EQ(column(QStringLiteral("select TransitName as n from Transit order by TransitId")),
                  QStringLiteral("T1,T2,T3"));
        EXPECT_EQ(column(QStringLiteral("select ProjectName as n from Project order by ProjectId")),
                  QStringLiteral("One,Two"));
    }

    // Room again: the next transaction works.
    limitFileSize(m_db, path(), 1000);
    ASSERT_TRUE(m_db.BeginTrans());
    const QString name = transitName();
    ASSERT_TRUE(m_db.Execute(QStringLiteral("insert into Transit(ProjectId, TransitName) values(2, '%1')").arg(name)));
    ASSERT_TRUE(m_db.CommitTrans());
    // T3 was the only transit of project 2, so the row written after the recovery follows it.
    EXPECT_EQ(column(QStringLiteral("select TransitName as n from Transit where ProjectId = 2")),
              QStringLiteral("T3,") + name);
}

// What the engine's result codes become, and which of them blame the database file: only
// those that show it damaged or not holding what a statement needs. An upgrade that meets any
// other keeps the file in place.
TEST(EngineErrors, OnlyErrorsThatShowTheFileDamagedBlameIt)
{
    // `code`, `message` and `systemError` go in; `number` and `blamesFile` are what must come out.
    // The message counts as well as the code, because SQLITE_ERROR alone does not say that a table
    // or a column is missing.
    const struct {
        const char* what;
        int code;
        const char* message;
        int number;
        bool blamesFile;
        // Zero means that the system gave no error, so only the rows about failed writes fill it
        // in. There it decides: the same SQLITE_IOERR_WRITE becomes ReadOnly with EROFS, DiskFull
        // with EDQUOT and DiskIoError with EIO.
        int systemError = 0;
    } cases[] = {
        {"a read of the disk", SQLITE_IOERR_READ, "disk I/O error", DbException::DiskIoError, false},
        {"a short read", SQLITE_IOERR_SHORT_READ, "disk I/O error", DbException::DiskIoError, false},
        {"a sync", SQLITE_IOERR_FSYNC, "disk I/O error", DbException::DiskIoError, false},
        {"a full disk", SQLITE_FULL, "database or disk is full", DbException::DiskFull, false},
        {"a read-only file", SQLITE_READONLY, "attempt to write a readonly database", DbException::ReadOnly, false},
        {"another process", SQLITE_BUSY, "database is locked", DbException::Locked, false},
        // The system's error behind a failed write names its cause.
        {"a write to an immutable file", SQLITE_IOERR_WRITE, "disk I/O error", DbException::ReadOnly, false, EPERM},
        {"a write to a read-only file system", SQLITE_IOERR_WRITE, "disk I/O error", DbException::ReadOnly, false,
         EROFS},
        {"a write past the user's quota", SQLITE_IOERR_WRITE, "disk I/O error", DbException::DiskFull, false, EDQUOT},
        {"a write the device failed", SQLITE_IOERR_WRITE, "disk I/O error", DbException::DiskIoError, false, EIO},
        {"a journal that cannot be made", SQLITE_CANTOPEN, "unable to open database file", DbException::FileNotFound,
         false},
        {"an error the layer does not know", SQLITE_PROTOCOL, "locking protocol", DbException::OtherError, false},
        {"no database", SQLITE_NOTADB, "file is not a database", DbException::NotADatabase, true},
        {"a damaged page", SQLITE_CORRUPT, "database disk image is malformed", DbException::NotADatabase, true},
        {"a missing table", SQLITE_ERROR, "no such table: Frames", DbException::InvalidStatement, true},
        {"a missing column", SQLITE_ERROR, "no such column: Weight", DbException::InvalidStatement, true},
        {"a repeated key", SQLITE_CONSTRAINT_UNIQUE, "UNIQUE constraint failed: Frames.FrameId",
         DbException::DuplicateKey, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int number = SqliteConnection::engineErrorNumber(c.code, QString::fromLatin1(c.message), c.systemError);
        EXPECT_EQ(number, c.number);
        // The blame is judged from the layer's number, not from the engine's code, so codes that
        // share a number share the verdict: SQLITE_NOTADB and SQLITE_CORRUPT both become
        // NotADatabase, and both blame the file.
        EXPECT_EQ(DbException::blamesFile(number), c.blamesFile);
    }
}
