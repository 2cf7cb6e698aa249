/*
 * Checks CMFCDaoRecordset against a database with Parent, Child and Tag tables, comparing what a
 * recordset reports with what separate queries find stored. Each test starts from the tables SetUp
 * creates, usually fills them with addParents, opens recordsets on the fixture's m_db and then
 * moves, finds, edits or deletes. Writes follow one order: AddNew or Edit, then setters, then
 * Update. Many expectations are literal keys, so they depend on the order in which rows were
 * inserted. The tests cover dynasets, which can write and follow changes, and snapshots, which are
 * read only.
 */
#include "DatabaseFixture.h"

#include <QDateTime>

#include <random>

namespace {

/// Parents with a counter key, a unique name, a Yes/No flag and numbers; children that
/// restrict the delete of their parent; tags that cascade with it.
class RecordsetTest : public DatabaseFixture {
protected:
    // The tables come before the relations that name them. The assertions here are fatal, so a
    // relation that cannot be created stops the test before its body runs, instead of letting the
    // delete tests pass or fail for the wrong reason.
    void SetUp() override
    {
        run({QStringLiteral("create table Parent(ParentId Counter not null constraint PK_Parent primary key, "
                            "Name Text(10) not null, Flag YesNo not null, Size Single, Weight Double, "
                            "Made Date, Amount Long)"),
             QStringLiteral("create unique index parentname on Parent (Name)"),
             QStringLiteral("create table Child(ChildId Counter not null constraint PK_Child primary key, "
                            "ParentId Long, Note Text(50))"),
             QStringLiteral("create table Tag(TagId Counter not null constraint PK_Tag primary key, "
                            "ParentId Long not null, Label Text(20))")});
        // With attributes 0 the relation is enforced without cascading: a parent with children
        // cannot be deleted, and a Child row must name an existing parent or hold Null.
        ASSERT_TRUE(m_db.CreateRelation(QStringLiteral("FK_Child_Parent"), QStringLiteral("Parent"),
                                        QStringLiteral("Child"), 0, QStringLiteral("ParentId"),
                                        QStringLiteral("ParentId")));
        ASSERT_TRUE(m_db.CreateRelation(QStringLiteral("FK_Tag_Parent"), QStringLiteral("Parent"),
                                        QStringLiteral("Tag"), 4352, QStringLiteral("ParentId"),
                                        QStringLiteral("ParentId")));
    }

    // The tables are new, so the counters give Alpha, Beta and Кабель the keys 1, 2 and 3, and the
    // children 1, 2 and 3 in the order written. Tests rely on these numbers and on the next insert
    // getting 4. Parents go in first because the children refer to them. The gaps matter too: Beta
    // has no Size or Weight, its child has a Null note, and the third child has no parent.
    void addParents()
    {
        run({QStringLiteral("insert into Parent(Name, Flag, Size, Weight, Amount) values('Alpha', -1, 1.5, 2.25, 70000)"),
             QStringLiteral("insert into Parent(Name, Flag, Amount) values('Beta', 0, -70000)"),
             QStringLiteral("insert into Parent(Name, Flag, Amount) values('Кабель', 0, 0)"),
             QStringLiteral("insert into Child(ParentId, Note) values(1, 'first')"),
             QStringLiteral("insert into Child(ParentId, Note) values(2, null)"),
             QStringLiteral("insert into Child(ParentId, Note) values(null, 'Orphan')"),
             QStringLiteral("insert into Tag(ParentId, Label) values(2, 'b')")});
    }

    // The literals are decoded as UTF-8 because many of them contain Cyrillic text. A dynaset is
    // the default since most tests write through the recordset; tests of read-only behaviour pass
    // dbOpenSnapshot.
    bool open(CMFCDaoRecordset& recordset, const char* sql, int type = CMFCDaoRecordset::dbOpenDynaset)
    {
        return recordset.Open(type, QString::fromUtf8(sql));
    }

    // The result of GetLong is dropped on purpose. A read that fails leaves -999 in place, a value
    // no test row holds, so the comparison in the caller fails visibly.
    long longOf(CMFCDaoRecordset& recordset, const char* name)
    {
        long value = -999;
        recordset.GetLong(QString::fromUtf8(name), value);
        return value;
    }

    // Returns "unread" when GetString fails. A Null text is a successful read that gives an empty
    // string, so the two cases stay apart; tests compare with "unread" to show that a row or
    // column cannot be read.
    QString textOf(CMFCDaoRecordset& recordset, const char* name)
    {
        QString value = QStringLiteral("unread");
        recordset.GetString(QString::fromUtf8(name), value);
        return value;
    }
};

} // namespace

// Follows the counter through adds that succeed, are abandoned or fail. The key is fixed by
// AddNew, before Update, so a caller can use it while the row is still pending; the price is that
// an abandoned add leaves a gap in the numbers.
TEST_F(RecordsetTest, CounterKeyIsReadableRightAfterAddNewAndNeverHandedOutAgain)
{
    CMFCDaoRecordset parents(&m_db);
    ASSERT_TRUE(open(parents, "select * from [Parent]"));
    // The key is read between AddNew and Update, when no row has been stored yet. The names become
    // P1 and P2, and P1 is used again below to provoke a duplicate.
    for (long expected : {1, 2}) {
        ASSERT_TRUE(parents.AddNew());
        CDatabaseId id;
        ASSERT_TRUE(parents.GetId(QStringLiteral("ParentId"), id));
        EXPECT_EQ(id.GetValue(), expected);
        ASSERT_TRUE(parents.SetString(QStringLiteral("Name"), QStringLiteral("P%1").arg(expected)));
        ASSERT_TRUE(parents.SetLong(QStringLiteral("Flag"), 0));
        ASSERT_TRUE(parents.Update()) << m_db.lastEngineError().toStdString();
    }
    // Reads the key back by a separate query, to show that the number promised by AddNew is the
    // one that was stored.
    EXPECT_EQ(number(QStringLiteral("select ParentId as n from Parent where Name = 'P2'")), 2);

    // The largest key deleted elsewhere is not taken again; neither is one whose AddNew was
    // dropped, nor one whose insert failed.
    run({QStringLiteral("delete from Parent where ParentId = 2")});
    // Only row 1 is left in the table now, so a key computed as the largest stored one plus one
    // would be 2 again. The expected 3 shows that the counter remembers what it gave out.
    ASSERT_TRUE(parents.AddNew());
    EXPECT_EQ(longOf(parents, "ParentId"), 3);
    // Moving away drops the pending row without storing it. Its key 3 is spent all the same, so
    // the next AddNew gets 4.
    parents.MoveFirst();
    ASSERT_TRUE(parents.AddNew());
    EXPECT_EQ(longOf(parents, "ParentId"), 4);
    // P1 is already the name of row 1, so the unique index makes the Update below fail, and key 4
    // is lost with it.
    ASSERT_TRUE(parents.SetString(QStringLiteral("Name"), QStringLiteral("P1")));
    ASSERT_TRUE(parents.SetLong(QStringLiteral("Flag"), 0));
    EXPECT_FALSE(parents.Update());
    // The failed row is still pending here. A new AddNew replaces it and takes key 5. This pending
    // row also matters for the last check: the key is refused although a row is open for writing.
    ASSERT_TRUE(parents.AddNew());
    EXPECT_EQ(longOf(parents, "ParentId"), 5);

    // The key cannot be written.
    EXPECT_FALSE(parents.SetLong(QStringLiteral("ParentId"), 77));
}

// Mixes adds through the recordset with insert statements on the same connection, all in one
// transaction. A recordset that counted on from its own last key would collide with the row the
// statement added.
TEST_F(RecordsetTest, CounterKeysStepOverRowsThatStatementsAddBetweenTheRecordsetsAdds)
{
    CMFCDaoRecordset parents(&m_db);
    ASSERT_TRUE(open(parents, "select * from Parent"));
    // Adds one parent and returns the key AddNew gave it, or -1 when any step failed. The chain of
    // && stops at the first failure, so Update is not reached with an incomplete row.
    const auto add = [&](const QString& name) {
        long key = 0;
        const bool added = parents.AddNew() && parents.GetLong(QStringLiteral("ParentId"), key)
                           && parents.SetString(QStringLiteral("Name"), name)
                           && parents.SetLong(QStringLiteral("Flag"), 1) && parents.Update();
        return added ? key : -1;
    };
    ASSERT_TRUE(m_db.BeginTrans());
    EXPECT_EQ(add(QStringLiteral("Ось")), 1);
    // Rows of other tables leave the parents' keys as they were; a parent added by a
    // statement takes the next key, and the recordset's next add the one after it.
    ASSERT_TRUE(m_db.ExecuteWith(QStringLiteral("insert into Child(ParentId, Note) values({*}, {*})"),
                                 {1L, QStringLiteral("ввод 7")}));
    // The child inserted just before took a key of its own table's counter, so the parents go on
    // from 1 to 2.
    EXPECT_EQ(add(QStringLiteral("Шпангоут")), 2);
    ASSERT_TRUE(m_db.ExecuteWith(QStringLiteral("insert into Parent(Name, Flag) values({*}, 0)"),
                                 {QStringLiteral("Ёмкость")}));
    // The statement took key 3 for Ёмкость, so the recordset, whose own last key was 2, has to
    // step to 4.
    EXPECT_EQ(add(QStringLiteral("Палуба")), 4);
    ASSERT_TRUE(m_db.CommitTrans());
    // Sorting by key puts the statement's row third, between the recordset's second and third
    // adds, which confirms the keys as stored and not just as reported.
    EXPECT_EQ(column(QStringLiteral("select Name as n from Parent order by ParentId")),
              QStringLiteral("Ось,Шпангоут,Ёмкость,Палуба"));
}

// Checks GetLastStatus after failing writes of different kinds. Callers can use it to tell a
// duplicate or a row still in use from any other failure, since Update and Delete themselves just
// return false.
TEST_F(RecordsetTest, StatusCodesTellDuplicatesAndRowsInUseFromOtherErrors)
{
    addParents();
    CMFCDaoRecordset parents(&m_db);
    ASSERT_TRUE(open(parents, "select * from Parent"));

    // A duplicate in a unique index: status 1 (the index ignores case, as Jet's does).
    ASSERT_TRUE(parents.AddNew());
    // The name differs from the stored Alpha only in case. Flag is filled in as well, so the
    // duplicate is the only reason left for the failure.
    ASSERT_TRUE(parents.SetString(QStringLiteral("Name"), QStringLiteral("ALPHA")));
    ASSERT_TRUE(parents.SetLong(QStringLiteral("Flag"), 0));
    EXPECT_FALSE(parents.Update());
    EXPECT_EQ(parents.GetLastStatus(), CMFCDaoRecordset::StatusDuplicateKey);

    // A required column left out: status 4.
    ASSERT_TRUE(parents.AddNew());
    // Flag is declared not null and is not set here, so Update has to refuse the row.
    ASSERT_TRUE(parents.SetString(QStringLiteral("Name"), QStringLiteral("Gamma")));
    EXPECT_FALSE(parents.Update());
    EXPECT_EQ(parents.GetLastStatus(), CMFCDaoRecordset::StatusOtherError);
    // The row stays pending and can be completed.
    ASSERT_TRUE(parents.SetLong(QStringLiteral("Flag"), 1));
    // The Name set before the failed Update is still there; only the missing Flag was added. The
    // status also returns to StatusOk, so an old error does not linger after a success.
    EXPECT_TRUE(parents.Update());
    EXPECT_EQ(parents.GetLastStatus(), CMFCDaoRecordset::StatusOk);

    // A parent that children still refer to: status 2, and nothing is deleted.
    ASSERT_TRUE(parents.FindFirst(QStringLiteral("Name = 'Alpha'")));
    // Alpha is referred to by the child noted 'first', and that relation does not cascade.
    EXPECT_FALSE(parents.Delete());
    EXPECT_EQ(parents.GetLastStatus(), CMFCDaoRecordset::StatusRelatedRecords);
    // Counts by a separate query, because a refused delete must leave the stored row and not just
    // the recordset's view of it.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Parent where Name = 'Alpha'")), 1);

    // Beta has a child (restricting) and a tag (cascading): still status 2.
    EXPECT_FALSE(parents.FindFirstAndDelete(QStringLiteral("Name = 'Beta'")));
    EXPECT_EQ(parents.GetLastStatus(), CMFCDaoRecordset::StatusRelatedRecords);
    // With the restricting child gone only the tag still refers to Beta, and that relation
    // cascades, so the same call now succeeds.
    run({QStringLiteral("delete from Child where ParentId = 2")});
    EXPECT_TRUE(parents.FindFirstAndDelete(QStringLiteral("Name = 'Beta'")));
    // The one tag of the test data belonged to Beta, so a count of 0 shows that it was deleted
    // along with its parent.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Tag")), 0);
    // Beta no longer exists, so the find part has nothing to delete. That is reported as false
    // too, not as a success with no effect.
    EXPECT_FALSE(parents.FindFirstAndDelete(QStringLiteral("Name = 'Beta'")));

    // Edit and Update without a row to work on: status 4.
    CMFCDaoRecordset empty(&m_db);
    // A query without rows opens successfully. It is Edit that fails, for lack of a current row.
    ASSERT_TRUE(open(empty, "select * from Parent where Name = 'none'"));
    EXPECT_FALSE(empty.Edit());
    EXPECT_EQ(empty.GetLastStatus(), CMFCDaoRecordset::StatusOtherError);
    CMFCDaoRecordset fresh(&m_db);
    ASSERT_TRUE(open(fresh, "select * from Parent"));
    // Rows exist here, but neither AddNew nor Edit has been called, so there is nothing pending to
    // write.
    EXPECT_FALSE(fresh.Update());
    EXPECT_EQ(fresh.GetLastStatus(), CMFCDaoRecordset::StatusOtherError);
}

// Reads columns through getters of matching and other types. The getters differ on Null: GetLong
// and GetDouble fail and leave the variable alone, GetBool and GetId fail but reset it, and
// GetString succeeds with an empty text. Callers that preset a default depend on which of these
// they use.
TEST_F(RecordsetTest, GettersConvertEachColumnTypeAsTheWrapperDoes)
{
    addParents();
    CMFCDaoRecordset parents(&m_db);
    ASSERT_TRUE(open(parents, "select * from Parent order by ParentId"));

    int flag = 0;
    bool yes = false;
    // The names "flag" and "FLAG" both reach the column Flag, so the lookup ignores case. GetInt
    // shows the stored form of Yes, which is -1 and not 1.
    ASSERT_TRUE(parents.GetInt(QStringLiteral("flag"), flag));
    EXPECT_EQ(flag, -1);
    ASSERT_TRUE(parents.GetBool(QStringLiteral("FLAG"), yes));
    EXPECT_TRUE(yes);
    int low = 0;
    ASSERT_TRUE(parents.GetInt(QStringLiteral("Amount"), low));
    // 70000 is 65536 + 4464, so dropping everything above the low 16 bits leaves 4464.
    EXPECT_EQ(low, 4464); // 70000 keeps its low 16 bits
    double size = 0;
    ASSERT_TRUE(parents.GetDouble(QStringLiteral("Size"), size));
    EXPECT_EQ(size, 1.5);

    parents.MoveNext();
    ASSERT_TRUE(parents.GetInt(QStringLiteral("Amount"), low));
    // The negative counterpart: -70000 + 65536 = -4464, which keeps its sign when cut to 16 bits.
    EXPECT_EQ(low, -4464);
    QString text = QStringLiteral("x");
    // The variable starts with a value that no getter would produce here, so that a read which
    // fails can be seen to leave it untouched.
    long unchanged = 42;
    EXPECT_FALSE(parents.GetLong(QStringLiteral("Weight"), unchanged)); // Null
    EXPECT_EQ(unchanged, 42);
    double weight = 7;
    EXPECT_FALSE(parents.GetDouble(QStringLiteral("Weight"), weight));
    EXPECT_EQ(weight, 7);
    EXPECT_TRUE(parents.IsFieldNull(QStringLiteral("Weight")));
    EXPECT_FALSE(parents.IsFieldNull(QStringLiteral("Name")));
    // A column that does not exist is not reported as Null. A false from IsFieldNull therefore
    // does not promise that a value can be read, as the failing GetString below shows.
    EXPECT_FALSE(parents.IsFieldNull(QStringLiteral("NoSuchColumn")));
    EXPECT_FALSE(parents.GetString(QStringLiteral("NoSuchColumn"), text));
    EXPECT_EQ(text, QStringLiteral("x"));
    // Starts as true so that the reset to false by the failing read is visible.
    bool flagBool = true;
    EXPECT_FALSE(parents.GetBool(QStringLiteral("Weight"), flagBool));
    EXPECT_FALSE(flagBool);

    CMFCDaoRecordset children(&m_db);
    ASSERT_TRUE(open(children, "select * from Child order by ChildId"));
    // Steps to the second child, the one inserted with a Null note.
    children.MoveNext();
    ASSERT_TRUE(children.GetString(QStringLiteral("Note"), text)); // Null text
    EXPECT_EQ(text, QString());
    children.MoveNext();
    // Starts as a valid id. The third child has no parent, and the read must both fail and clear
    // the 5, or a caller would go on with an id left from an earlier row.
    CDatabaseId id(5);
    EXPECT_FALSE(children.GetId(QStringLiteral("ParentId"), id)); // Null id
    EXPECT_FALSE(id.IsValid());

    // A stored 0 reads as the null id, and that is a read.
    run({QStringLiteral("insert into Parent(Name, Flag, Amount) values('Zero', 0, 0)")});
    CMFCDaoRecordset zero(&m_db);
    ASSERT_TRUE(open(zero, "select Amount, Made from Parent where Name = 'Zero'", CMFCDaoRecordset::dbOpenSnapshot));
    // Made valid again, since the read above cleared it. This time GetId returns true and still
    // yields an invalid id, so its result tells whether a value was stored, while IsValid tells
    // whether it can be used as a key.
    id = CDatabaseId(5);
    EXPECT_TRUE(zero.GetId(QStringLiteral("Amount"), id));
    EXPECT_FALSE(id.IsValid());
    QDateTime date;
    // Made was not given in the insert, and a Null date fails to read, as Null numbers do.
    EXPECT_FALSE(zero.GetDate(QStringLiteral("Made"), date));
}

// Sets good and bad values within one Edit. A refused setter returns false and changes nothing,
// and it does not spoil the pending edit: Update still stores the accepted values.
TEST_F(RecordsetTest, SettersWriteTheValuesTheColumnsHold)
{
    addParents();
    CMFCDaoRecordset parents(&m_db);
    ASSERT_TRUE(open(parents, "select * from Parent"));
    ASSERT_TRUE(parents.FindFirst(QStringLiteral("Name = 'Alpha'")));
    ASSERT_TRUE(parents.Edit());
    const QDateTime made(QDate(2022, 3, 5), QTime(14, 30, 0));
    EXPECT_TRUE(parents.SetDate(QStringLiteral("Made"), made));
    EXPECT_TRUE(parents.SetLong(QStringLiteral("Flag"), 1)); // any non-zero Yes is -1
    EXPECT_TRUE(parents.SetDouble(QStringLiteral("Size"), 0.1));
    // An invalid id is not turned into Null or 0; the setter refuses it and Amount keeps 70000,
    // which is checked after Update.
    EXPECT_FALSE(parents.SetId(QStringLiteral("Amount"), CDatabaseId())); // nothing written
    // Said as the column left without a value, not as whatever failed before.
    EXPECT_EQ(m_db.lastEngineError(), QStringLiteral("no value for Amount"));
    EXPECT_EQ(m_db.lastEngineErrorNumber(), DbException::NullNotAllowed);
    // Clears the message so that later checks of the last engine error do not see this one.
    m_db.ForgetLastEngineError();
    EXPECT_TRUE(m_db.lastEngineError().isEmpty());
    // The text has 11 characters, one more than Name takes. It is refused whole, not cut to ten,
    // and the row can still be found as Alpha afterwards.
    EXPECT_FALSE(parents.SetString(QStringLiteral("Name"), QStringLiteral("Eleven char"))); // Text(10)
    // The largest Long is 2147483647, so 3e9 cannot be stored. It is refused at the setter and not
    // wrapped round.
    EXPECT_FALSE(parents.SetDouble(QStringLiteral("Amount"), 3e9)); // beyond a Long
    EXPECT_FALSE(parents.SetString(QStringLiteral("Amount"), QStringLiteral("many")));
    // Null is written by its own setter. An invalid date, as in the next line, is refused and
    // leaves the date set earlier in this edit, which is why Made still equals the first value
    // after Update.
    EXPECT_TRUE(parents.SetNull(QStringLiteral("Weight")));
    EXPECT_FALSE(parents.SetDate(QStringLiteral("Made"), QDateTime()));
    ASSERT_TRUE(parents.Update());

    int flag = 0;
    // The setter was given 1, and reading the row after Update gives -1: the value is the one the
    // column holds, not the one passed in.
    ASSERT_TRUE(parents.GetInt(QStringLiteral("Flag"), flag));
    EXPECT_EQ(flag, -1);
    // The same check on the stored row, through a query that bypasses the recordset.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from Parent where Flag = -1 and Name = 'Alpha'")), 1);
    EXPECT_EQ(longOf(parents, "Amount"), 70000);
    EXPECT_TRUE(parents.IsFieldNull(QStringLiteral("Weight")));
    QDateTime date;
    ASSERT_TRUE(parents.GetDate(QStringLiteral("Made"), date));
    EXPECT_EQ(date, made);
    // Read as text, a date takes the form year-month-day and a 24-hour time with seconds.
    EXPECT_EQ(textOf(parents, "Made"), QStringLiteral("2022-03-05 14:30:00"));
    double size = 0;
    ASSERT_TRUE(parents.GetDouble(QStringLiteral("Size"), size));
    // 0.1 has no exact binary form, and its float and double roundings differ. Comparing with a
    // plain 0.1 would fail, so the expectation goes through float as the column does.
    EXPECT_EQ(size, static_cast<double>(0.1f)); // a Single column keeps single precision

    // Setters need AddNew or Edit, and a column of a table.
    EXPECT_FALSE(parents.SetLong(QStringLiteral("Amount"), 1));
    // Snapshots are read only: all three writing calls fail at once, although the query reads a
    // plain table with rows in it.
    CMFCDaoRecordset snapshot(&m_db);
    ASSERT_TRUE(open(snapshot, "select * from Parent", CMFCDaoRecordset::dbOpenSnapshot));
    EXPECT_FALSE(snapshot.AddNew());
    EXPECT_FALSE(snapshot.Edit());
    EXPECT_FALSE(snapshot.Delete());
}

// Changes other columns behind the recordset's back and then updates one, to show that Update does
// not write back the values it had read earlier.
TEST_F(RecordsetTest, UpdateWritesOnlyTheColumnsThatWereSet)
{
    addParents();
    CMFCDaoRecordset parents(&m_db);
    ASSERT_TRUE(open(parents, "select * from Parent"));
    ASSERT_TRUE(parents.FindFirst(QStringLiteral("ParentId = 1")));
    // Changed by another statement after the recordset read the row.
    run({QStringLiteral("update Parent set Weight = 9, Amount = 5 where ParentId = 1")});
    // Only Name is set between Edit and Update, so only Name may appear in what is written.
    ASSERT_TRUE(parents.Edit());
    ASSERT_TRUE(parents.SetString(QStringLiteral("Name"), QStringLiteral("Alef")));
    ASSERT_TRUE(parents.Update());
    // 9 + 5 = 14 holds only if both changes of the other statement survived. Writing the old row
    // back would give 2.25 + 70000.
    EXPECT_EQ(number(QStringLiteral("select Weight + Amount as n from Parent where Name = 'Alef'")), 14);
    EXPECT_EQ(longOf(parents, "Amount"), 5); // the row is read again after Update
}

// Contrasts two kinds of deleted row in a dynaset. One deleted through the recordset is skipped
// when moving, while one deleted by a statement keeps its place and fails to read. Code that loops
// over a dynaset has to expect failing reads before IsEOF is true.
TEST_F(RecordsetTest, DynasetSeesTheRowsItAddsAndDeletesAndReadsRowsDeletedElsewhereAsFailures)
{
    addParents();
    CMFCDaoRecordset parents(&m_db);
    // Alpha is filtered out, so the rows are Beta and then Кабель. Flag is selected because it is
    // required and must be set for the row added below.
    ASSERT_TRUE(open(parents, "select ParentId, Name, Flag from Parent where Name <> 'Alpha' order by Name"));
    EXPECT_EQ(textOf(parents, "Name"), QStringLiteral("Beta"));

    // An added row is appended at the end; the current row stays.
    ASSERT_TRUE(parents.AddNew());
    // Aaron would sort before Beta. It is chosen so that finding it last shows the order by is not
    // applied to added rows.
    ASSERT_TRUE(parents.SetString(QStringLiteral("Name"), QStringLiteral("Aaron")));
    ASSERT_TRUE(parents.SetLong(QStringLiteral("Flag"), 0));
    ASSERT_TRUE(parents.Update());
    EXPECT_EQ(textOf(parents, "Name"), QStringLiteral("Beta"));
    parents.MoveLast();
    EXPECT_EQ(textOf(parents, "Name"), QStringLiteral("Aaron"));
    // FindFirst covers the appended row too, without opening the recordset again.
    EXPECT_TRUE(parents.FindFirst(QStringLiteral("Name = 'Aaron'")));

    // A row deleted through the recordset is gone from it.
    ASSERT_TRUE(parents.FindFirst(QStringLiteral("Name = 'Кабель'")));
    // Кабель has no children, so the restricting relation does not stand in the way.
    ASSERT_TRUE(parents.Delete());
    // After Delete the recordset stays on the deleted place, where reads fail, until it is moved.
    // MoveNext then goes to the row that followed.
    EXPECT_EQ(textOf(parents, "Name"), QStringLiteral("unread"));
    parents.MoveNext();
    EXPECT_EQ(textOf(parents, "Name"), QStringLiteral("Aaron"));
    EXPECT_FALSE(parents.FindFirst(QStringLiteral("Name = 'Кабель'")));
    // Walking again from the start shows that the deleted row is skipped, not just passed once:
    // Beta is followed directly by Aaron.
    parents.MoveFirst();
    parents.MoveNext();
    EXPECT_EQ(textOf(parents, "Name"), QStringLiteral("Aaron"));
    parents.MoveNext();
    EXPECT_TRUE(parents.IsEOF());
    // The first step past the last row sets IsEOF; a further one throws, so a loop has to test
    // IsEOF before each MoveNext.
    EXPECT_EQ(thrownError([&] { parents.MoveNext(); }), DbException::NoCurrentRecord);

    // A row deleted by another statement is still a position, but reads fail.
    run({QStringLiteral("delete from Tag"), QStringLiteral("delete from Child where ParentId = 2"),
         QStringLiteral("delete from Parent where Name = 'Beta'")});
    parents.MoveFirst();
    // Beta was deleted outside the recordset, but its position is still the first one.
    EXPECT_FALSE(parents.IsEOF());
    long id = -1;
    EXPECT_FALSE(parents.GetLong(QStringLiteral("ParentId"), id));
    EXPECT_FALSE(parents.Edit());
    EXPECT_FALSE(parents.Delete());
    // Moving on from an unreadable row works as usual, so a loop can step over it.
    parents.MoveNext();
    EXPECT_EQ(textOf(parents, "Name"), QStringLiteral("Aaron"));
}

// A dynaset keeps the set of rows it found when opened. After the row with ChildId 5 is given
// another parent it no longer meets the condition, yet it stays in place with its new values until
// it is deleted or the query is opened again. Each case repeats that change on a new recordset and
// then does one further thing.
TEST_F(RecordsetTest, DynasetShowsARowItMovedOutOfItsConditionUntilItIsOpenedAgain)
{
    addParents();
    // These rows get the keys 4, 5 and 6. With child 2 from addParents, Beta has the children 2,
    // 4, 5 and 6.
    run({QStringLiteral("insert into Child(ParentId, Note) values(2, 'шкаф А-12')"),
         QStringLiteral("insert into Child(ParentId, Note) values(2, 'пост №7')"),
         QStringLiteral("insert into Child(ParentId, Note) values(2, 'щит 3б')")});
    const char* ofBeta = "select ChildId, ParentId, Note from Child where ParentId = 2 order by ChildId";
    // The rows as "ChildId:ParentId", a row that cannot be read as "-".
    const auto walk = [&](CMFCDaoRecordset& children) {
        // Walks from the first row to the end, so it gives up the current position. The cases read
        // the current row before calling it.
        QStringList rows;
        for (children.MoveFirst(); !children.IsEOF(); children.MoveNext()) {
            long id = 0;
            rows << (children.GetLong(QStringLiteral("ChildId"), id)
                         ? QStringLiteral("%1:%2").arg(id).arg(longOf(children, "ParentId"))
                         : QStringLiteral("-"));
        }
        return rows.join(QLatin1Char(' ')).toStdString();
    };
    // In the expected rows "5:1" is the moved row with its new parent. Deleted through the
    // recordset it vanishes from the list; deleted by a statement it remains as "-", a place that
    // cannot be read; after opening again it is gone because it fails the condition.
    const struct {
        const char* what;
        std::function<bool(CMFCDaoRecordset&)> action;
        long current; // the ChildId of the current row afterwards; 0 for none, -1 not looked at
        const char* rows;
    } cases[] = {
        {"read at once", [](CMFCDaoRecordset&) { return true; }, 5, "2:2 4:2 5:1 6:2"},
        {"found by its new value",
         [](CMFCDaoRecordset& children) { return children.FindFirst(QStringLiteral("ParentId = 1")); }, 5,
         "2:2 4:2 5:1 6:2"},
        {"found by another column",
         [](CMFCDaoRecordset& children) {
             // Both finds have to land on row 5. The second filter tests ParentId <> 2, so it
             // matches only if finds use the row's new value and not the one it was selected by.
             return children.FindLast(QStringLiteral("Note like 'пост*'")) &&
                    children.FindFirst(QStringLiteral("Note = 'пост №7' and ParentId <> 2"));
         },
         5, "2:2 4:2 5:1 6:2"},
        {"edited again",
         [](CMFCDaoRecordset& children) {
             // Parent 3 exists, so the relation accepts the change. The row can be edited again
             // even though it is already outside the condition.
             return children.Edit() && children.SetLong(QStringLiteral("ParentId"), 3) && children.Update();
         },
         5, "2:2 4:2 5:3 6:2"},
        {"deleted through it",
         [](CMFCDaoRecordset& children) { return children.Delete(); }, 0, "2:2 4:2 6:2"},
        {"deleted elsewhere",
         [this](CMFCDaoRecordset&) {
             run({QStringLiteral("delete from Child where ChildId = 5")});
             return true;
         },
         -1, "2:2 4:2 - 6:2"},
        {"opened again",
         [&](CMFCDaoRecordset& children) { return children.Open(CMFCDaoRecordset::dbOpenDynaset, QString::fromUtf8(ofBeta)); },
         2, "2:2 4:2 6:2"},
    };
    for (const auto& c : cases) {
        // Puts row 5 back under parent 2 with the same key, whatever the case before did to it.
        // Without this the cases would depend on their order.
        run({QStringLiteral("delete from Child where ChildId = 5"),
             QStringLiteral("insert into Child(ChildId, ParentId, Note) values(5, 2, 'пост №7')")});
        CMFCDaoRecordset children(&m_db);
        ASSERT_TRUE(open(children, ofBeta));
        ASSERT_TRUE(children.FindFirst(QStringLiteral("Note = 'пост №7'")));
        // The change common to all cases: row 5 goes from parent 2 to parent 1, out of the query's
        // condition.
        ASSERT_TRUE(children.Edit());
        ASSERT_TRUE(children.SetLong(QStringLiteral("ParentId"), 1));
        ASSERT_TRUE(children.Update());
        EXPECT_TRUE(c.action(children)) << c.what;
        // Stays 0 when the current row cannot be read, which is how the cases write "none".
        long id = 0;
        children.GetLong(QStringLiteral("ChildId"), id);
        if (c.current >= 0) {
            EXPECT_EQ(id, c.current) << c.what;
        }
        EXPECT_EQ(walk(children), c.rows) << c.what;
    }
}

// Runs filters in Jet's syntax on a join snapshot and two dynasets. Text compares without case, *
// and ? are wildcards, and columns may be given with or without their table. A filter that cannot
// be understood makes the find return false; it does not throw.
TEST_F(RecordsetTest, FindsTakeJetFilters)
{
    addParents();
    CMFCDaoRecordset join(&m_db);
    // The inner join leaves out the child without a parent, so it has two rows, children 1 and 2.
    // Both tables have a ParentId, which is why filters on it name the table.
    ASSERT_TRUE(open(join, "select * from Child, Parent where Child.ParentId = Parent.ParentId order by Child.ChildId",
                     CMFCDaoRecordset::dbOpenSnapshot));
    CMFCDaoRecordset children(&m_db);
    ASSERT_TRUE(open(children, "select * from Child order by ChildId"));
    CMFCDaoRecordset parents(&m_db);
    ASSERT_TRUE(open(parents, "select * from Parent order by ParentId"));

    const struct {
        CMFCDaoRecordset* recordset;
        const char* filter;
        long first; // ChildId or ParentId of the first match; 0 for none
    } cases[] = {
        {&join, "Parent.Name = 'Beta' and Child.ParentId = 2", 2},
        {&join, "parent.name = 'ALPHA'", 1},
        {&join, "Name = 'Beta'", 2},
        {&join, "Parent.Flag = true", 1},
        {&join, "Child.Note like 'f*'", 1},
        {&join, "Len(Name) = 4 and Len(Child.Note) is null", 2},
        {&join, "Len(Parent.Weight) = 4", 1}, // the engine measures a real
        {&children, "IsNull(Note)", 2},
        {&children, "not IsNull(ParentId) and note like '*ST'", 1},
        {&children, "ParentId in (2, 3)", 2},
        {&children, "ParentId <> 1", 2},
        {&children, "note like 'orph?n' and IsNull(ParentId)", 3},
        {&children, "exists (select 1 from Parent where Parent.ParentId = 2) and ChildId > 1", 2},
        {&parents, "Name = 'кабель'", 3},
        {&parents, "Name = 'КАБЕЛЬ' and ParentId = 3", 3},
        {&parents, "Flag = -1 and Amount \\ 1000 = 70", 1},
        {&parents, "Name like '[ab]*' and Name <> \"alpha\"", 2},
        {&parents, "Name = 'Gamma'", 0},
        {&parents, "NoSuchColumn = 1", 0},
        {&parents, "Name = ", 0},
    };
    for (const auto& c : cases) {
        const bool found = c.recordset->FindFirst(QString::fromUtf8(c.filter));
        EXPECT_EQ(found, c.first != 0) << c.filter;
        if (found) {
            // Rows of the join and of the children are told apart by ChildId; ParentId would not
            // identify them, as several children may share one.
            const bool isParents = c.recordset == &parents;
            EXPECT_EQ(longOf(*c.recordset, isParents ? "ParentId" : "ChildId"), c.first) << c.filter;
        }
    }

    // FindNext walks the matches in order; FindLast takes the last.
    ASSERT_TRUE(children.FindFirst(QStringLiteral("ChildId > 0")));
    // FindNext starts after the current row. From child 1 it reaches 2 and then 3, and the third
    // call finds nothing more.
    EXPECT_TRUE(children.FindNext(QStringLiteral("ChildId > 0")));
    EXPECT_EQ(longOf(children, "ChildId"), 2);
    EXPECT_TRUE(children.FindNext(QStringLiteral("ChildId > 0")));
    EXPECT_FALSE(children.FindNext(QStringLiteral("ChildId > 0")));
    EXPECT_EQ(longOf(children, "ChildId"), 3); // a failed find does not move
    // Beta and Кабель both have Flag 0, so the last match is row 3.
    ASSERT_TRUE(parents.FindLast(QStringLiteral("Flag = 0")));
    EXPECT_EQ(longOf(parents, "ParentId"), 3);
}

// The same kinds of find as on dynasets, but on a snapshot and with filters comparing columns for
// equality. Whatever way the rows are looked up, matches must come in the order of the query, and
// FindFirst and FindLast must not depend on the current row.
TEST_F(RecordsetTest, FindsOfAKeyOnASnapshotWalkItsRowsInOrder)
{
    addParents();
    // Gets ChildId 4, so parent 1 has the children 1 and 4 with rows of others in between.
    run({QStringLiteral("insert into Child(ParentId, Note) values(1, 'second')")});
    CMFCDaoRecordset children(&m_db);
    ASSERT_TRUE(open(children, "select * from Child order by ChildId", CMFCDaoRecordset::dbOpenSnapshot));
    const QString ofFirst = QStringLiteral("ParentId = 1");
    ASSERT_TRUE(children.FindFirst(ofFirst));
    EXPECT_EQ(longOf(children, "ChildId"), 1);
    ASSERT_TRUE(children.FindNext(ofFirst));
    EXPECT_EQ(longOf(children, "ChildId"), 4);
    // No match follows row 4, and the failed FindNext leaves the position there.
    EXPECT_FALSE(children.FindNext(ofFirst));
    EXPECT_EQ(longOf(children, "ChildId"), 4);
    // The match lies before the current row 4, so FindFirst has to search from the start.
    ASSERT_TRUE(children.FindFirst(QStringLiteral("ParentId = 2")));
    EXPECT_EQ(longOf(children, "ChildId"), 2);
    ASSERT_TRUE(children.FindLast(ofFirst));
    EXPECT_EQ(longOf(children, "ChildId"), 4);
    // Two ways to find nothing: no child has parent 7, and child 3 exists but its parent is Null.
    EXPECT_FALSE(children.FindFirst(QStringLiteral("ParentId = 7")));
    EXPECT_FALSE(children.FindFirst(QStringLiteral("ChildId = 3 and ParentId = 1")));
    // Filters that require one key or another are searched among the rows of their keys,
    // nearest first, with texts compared without case; a repeated filter among its matches.
    const QString keyed = QStringLiteral("Len(Note) > 0 and ParentId = 1");
    // The second pass repeats each filter after others have been used in between, so an answer
    // kept from the first pass must still be right.
    for (int pass = 0; pass < 2; ++pass) {
        ASSERT_TRUE(children.FindFirst(keyed));
        EXPECT_EQ(longOf(children, "ChildId"), 1);
        ASSERT_TRUE(children.FindNext(keyed));
        EXPECT_EQ(longOf(children, "ChildId"), 4);
        EXPECT_FALSE(children.FindNext(keyed));
        // The text matches child 3 and the key matches child 2. The earlier row wins, not the
        // first part of the filter.
        ASSERT_TRUE(children.FindFirst(QStringLiteral("Note = 'ORPHAN' or ParentId = 2")));
        EXPECT_EQ(longOf(children, "ChildId"), 2);
        // The parts match children 1 and 2, so the last is 2. In the next one they match 1 and 3,
        // so the last is 3.
        ASSERT_TRUE(children.FindLast(QStringLiteral("Note = 'FIRST' or ParentId = 2")));
        EXPECT_EQ(longOf(children, "ChildId"), 2);
        ASSERT_TRUE(children.FindLast(QStringLiteral("Note = 'FIRST' or Note = 'orphan'")));
        EXPECT_EQ(longOf(children, "ChildId"), 3);
        // Each half has matches, but no single row meets both.
        EXPECT_FALSE(children.FindFirst(QStringLiteral("Note = 'Orphan' and ParentId = 1")));
    }
}

// Many callers search for a row and then edit it or add one without a match. This test fixes where
// the recordset stands after a find fails: FindFirst ends on the first row and FindLast on the
// last, wherever the recordset was before.
TEST_F(RecordsetTest, AFailedFindLeavesTheRowItStartedFromCurrentForTheFindEditOrAddPattern)
{
    addParents();
    CMFCDaoRecordset parents(&m_db);
    // Descending order makes Кабель, key 3, the first row, then Beta and Alpha.
    ASSERT_TRUE(open(parents, "select * from Parent order by ParentId desc"));
    // Reads the stored amount through a snapshot of its own, so the recordset under test keeps its
    // position. It returns -1 when the parent does not exist.
    const auto amountOf = [&](int parentId) {
        CMFCDaoRecordset row(&m_db);
        const QString sql = QStringLiteral("select Amount from Parent where ParentId = %1").arg(parentId);
        return row.Open(CMFCDaoRecordset::dbOpenSnapshot, sql) && !row.IsEOF() ? longOf(row, "Amount") : -1;
    };

    // Not found: add, and the first row is still the current one.
    EXPECT_FALSE(parents.FindFirst(QStringLiteral("Name = 'Гамма-7'")));
    // A failed find does not put the recordset at either end: there is still a current row.
    EXPECT_FALSE(parents.IsBOF());
    EXPECT_FALSE(parents.IsEOF());
    ASSERT_TRUE(parents.AddNew());
    ASSERT_TRUE(parents.SetString(QStringLiteral("Name"), QStringLiteral("Гамма-7")));
    ASSERT_TRUE(parents.SetLong(QStringLiteral("Flag"), 0));
    ASSERT_TRUE(parents.Update());
    // Adding did not move the recordset. The new row has key 4 but stands last, since added rows
    // are appended regardless of the descending order.
    EXPECT_EQ(textOf(parents, "Name"), QStringLiteral("Кабель"));

    // Edit after a failed find changes the first row; FindLast's failure stands on the last
    // row, the one just added.
    EXPECT_FALSE(parents.FindFirst(QStringLiteral("Amount = 123456")));
    // Edit works on the row left current, which is Кабель, although it does not match the filter.
    // Callers must check the result of the find before editing.
    ASSERT_TRUE(parents.Edit());
    ASSERT_TRUE(parents.SetLong(QStringLiteral("Amount"), 123456));
    ASSERT_TRUE(parents.Update());
    EXPECT_EQ(amountOf(3), 123456);
    EXPECT_FALSE(parents.FindLast(QStringLiteral("Name = 'Delta'")));
    EXPECT_EQ(textOf(parents, "Name"), QStringLiteral("Гамма-7"));

    // Delete after a failed find deletes the first row; the next first row has a child.
    EXPECT_FALSE(parents.FindFirst(QStringLiteral("Flag = 1")));
    // The recordset stood on the last row before this find, yet the row deleted is Кабель, the
    // first. The filter matches nothing because Yes is stored as -1, not 1.
    ASSERT_TRUE(parents.Delete());
    EXPECT_EQ(amountOf(3), -1);
    EXPECT_FALSE(parents.FindFirst(QStringLiteral("Flag = 1")));
    // With Кабель gone the first remaining row is Beta, whose child makes the delete below fail.
    EXPECT_EQ(longOf(parents, "ParentId"), 2);
    EXPECT_FALSE(parents.Delete());
    EXPECT_EQ(parents.GetLastStatus(), CMFCDaoRecordset::StatusRelatedRecords);
}

// Uses one dynaset for filters that differ only in their values, in turn. If a find were answered
// with the value of an earlier filter of the same form, it would return the wrong row.
TEST_F(RecordsetTest, FindsOfOneShapeWithOtherValuesOnADynasetFindEachTheirOwnRow)
{
    addParents();
    // These become parents 4 and 5. The digit 2 occurs inside a name, as a whole name and as an
    // amount, and one name has a doubled quote, so values are easy to mix up.
    run({QStringLiteral("insert into Parent(Name, Flag, Amount) values('O''Neil 2', 0, 2)"),
         QStringLiteral("insert into Parent(Name, Flag, Amount) values('2', -1, 5)")});
    CMFCDaoRecordset parents(&m_db);
    ASSERT_TRUE(open(parents, "select * from Parent order by ParentId"));
    // "Name = '2'" must find 5 and "Amount = 2" must find 4, so text and number stay distinct.
    // "Name = '2' and Amount = 2" finds nothing, as its halves match different rows. The first
    // filter returns at the end, after others of its form.
    const struct {
        const char* filter;
        long parentId; // 0 for none
    } cases[] = {
        {"Name = 'Beta'", 2},         {"Name = 'O''Neil 2'", 4},    {"Name = '2'", 5},
        {"Name = 'кабель'", 3},       {"Name = 'Gamma'", 0},        {"Amount = 2", 4},
        {"Amount = 70000", 1},        {"Amount = -70000", 2},       {"Amount = 3", 0},
        {"Name = '2' and Amount = 5", 5}, {"Name = '2' and Amount = 2", 0}, {"Name = 'Beta'", 2},
    };
    for (const auto& c : cases) {
        const bool found = parents.FindFirst(QString::fromUtf8(c.filter));
        EXPECT_EQ(found, c.parentId != 0) << c.filter;
        if (found) {
            EXPECT_EQ(longOf(parents, "ParentId"), c.parentId) << c.filter;
        }
    }
}

// Does for the where part of a query what the finds test does for filters: each snapshot must
// return the rows of its own values, though the texts of the queries are alike.
TEST_F(RecordsetTest, SnapshotsOfOneShapeWithOtherValuesReadEachTheirOwnRows)
{
    addParents();
    run({QStringLiteral("insert into Parent(Name, Flag, Amount) values('O''Neil 2', 0, 2)"),
         QStringLiteral("insert into Parent(Name, Flag, Amount) values('2', -1, 5)")});
    // "Name like 'b*' or Name like '*2'" gives Beta, O'Neil 2 and 2. "Amount in (2, 5) and Flag =
    // 0" gives only 4, because row 5 has its flag set. A condition without matches gives an empty
    // list.
    const struct {
        const char* condition;
        const char* ids;
    } cases[] = {
        {"Name = 'Beta'", "2"},
        {"Name = 'O''Neil 2'", "4"},
        {"Name = 'кабель'", "3"},
        {"Name = '2'", "5"},
        {"Amount = -70000", "2"},
        {"Amount \\ 1000 = 70", "1"},
        {"Name like 'b*' or Name like '*2'", "2 4 5"},
        {"Amount in (2, 5) and Flag = 0", "4"},
        {"ParentId in (select ParentId from Child where Note = 'first')", "1"},
        {"Name = 'Gamma'", ""},
    };
    for (const auto& c : cases) {
        // A new recordset for each condition, which is destroyed before the next query of the same
        // form is opened.
        CMFCDaoRecordset parents(&m_db);
        const QString sql = QStringLiteral("select ParentId from Parent where %1 order by 1").arg(QString::fromUtf8(c.condition));
        ASSERT_TRUE(parents.Open(CMFCDaoRecordset::dbOpenSnapshot, sql)) << c.condition;
        QStringList ids;
        for (; !parents.IsEOF(); parents.MoveNext())
            ids << QString::number(longOf(parents, "ParentId"));
        EXPECT_EQ(ids.join(QLatin1Char(' ')).toStdString(), c.ids) << c.condition;
    }
}

// Fills a table with generated rows and reads it through a snapshot and a dynaset side by side;
// any difference is an error. Other snapshots are opened and closed meanwhile, so the first one
// must keep its values.
TEST_F(RecordsetTest, SnapshotsOfAJournalReadEveryValueAsADynasetDoesWhileOthersComeAndGo)
{
    // A cable journal: random marks and remarks, Cyrillic, empty texts beside Nulls, a few
    // long remarks and one very long one, rows enough for many pieces of the snapshot's memory.
    run({QStringLiteral("create table Journal(JournalId Counter not null constraint PK_Journal primary key, "
                        "Mark Text(50), Remark Memo, Diameter Double, Cores Long)")});
    static const char* const kinds[] = {"КВВГнг", "NYM-J", "ВВГнг-LS", "H07RN-F", "КГ", "ПвПу"};
    static const char* const words[] = {"трасса", "кабель", "к шкафу", "ШР-3", "reserve", "ёмкость", "Ø"};
    // The seed is fixed and the numbers are reduced by a plain remainder, so a failure comes back
    // with the same sequence of numbers on the next run.
    std::mt19937 random(7);
    // Gives a number from 0 to n - 1; n must be greater than 0.
    const auto pick = [&](int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); };
    ASSERT_TRUE(m_db.BeginTrans());
    CMFCDaoRecordset journal(&m_db);
    ASSERT_TRUE(open(journal, "select * from Journal"));
    for (int row = 0; row < 3000; ++row) {
        ASSERT_TRUE(journal.AddNew());
        // About one row in ten leaves Mark unset and so Null. Of the others about one in twenty is
        // given an empty text, so both occur.
        if (pick(10) > 0) {
            journal.SetString(QStringLiteral("Mark"),
                              pick(20) == 0 ? QString()
                                            : QStringLiteral("%1 %2x%3").arg(QString::fromUtf8(kinds[pick(6)])).arg(pick(37) + 1).arg(pick(240) / 4.0));
        }
        // Row 1500 alone gets 40000 characters, about one in fifty of the rest 3000, and the
        // others 0 to 11. Whole words are appended until the length is reached, so a remark can
        // end up slightly longer.
        const int length = row == 1500 ? 40000 : pick(50) == 0 ? 3000 : pick(12);
        QString remark;
        while (remark.size() < length)
            remark += QString::fromUtf8(words[pick(7)]) + QLatin1Char(' ');
        if (pick(8) > 0)
            journal.SetString(QStringLiteral("Remark"), remark);
        // Diameters run from 3.00 to 92.99, with about one in six left Null.
        if (pick(6) > 0)
            journal.SetDouble(QStringLiteral("Diameter"), 3.0 + pick(9000) / 100.0);
        journal.SetLong(QStringLiteral("Cores"), pick(61));
        ASSERT_TRUE(journal.Update());
    }
    ASSERT_TRUE(m_db.CommitTrans());

    const char* const all = "select * from Journal order by JournalId";
    CMFCDaoRecordset snapshot(&m_db);
    ASSERT_TRUE(open(snapshot, all, CMFCDaoRecordset::dbOpenSnapshot));
    {
        // Another snapshot read and closed gives its memory to the next one.
        CMFCDaoRecordset some(&m_db);
        // Destroyed at the end of this block, while the first snapshot stays open and is not read
        // until later.
        ASSERT_TRUE(open(some, "select Remark, Mark from Journal where Cores > 30", CMFCDaoRecordset::dbOpenSnapshot));
    }
    // Has other columns in another order and the rows reversed, so columns must be found by name
    // and not by position.
    CMFCDaoRecordset backwards(&m_db);
    ASSERT_TRUE(open(backwards, "select Remark, Mark, JournalId from Journal order by JournalId desc",
                     CMFCDaoRecordset::dbOpenSnapshot));
    CMFCDaoRecordset dynaset(&m_db);
    ASSERT_TRUE(open(dynaset, all));
    int rows = 0;
    // Both are sorted by JournalId and advance together, so each pass compares the same row. The
    // dynaset decides the length, and the check after the loop makes sure that the snapshot ends
    // with it.
    for (; !dynaset.IsEOF(); dynaset.MoveNext(), snapshot.MoveNext(), ++rows) {
        ASSERT_FALSE(snapshot.IsEOF());
        for (const QString& column : {QStringLiteral("Mark"), QStringLiteral("Remark"), QStringLiteral("Diameter"),
                                     QStringLiteral("Cores"), QStringLiteral("JournalId")}) {
            // Null is compared separately, because textOf gives an empty text for Null and for an
            // empty value alike.
            ASSERT_EQ(snapshot.IsFieldNull(column), dynaset.IsFieldNull(column)) << column.toStdString() << " " << rows;
            ASSERT_EQ(textOf(snapshot, column.toUtf8().constData()), textOf(dynaset, column.toUtf8().constData()))
                << column.toStdString() << " " << rows;
        }
        double diameter = -1;
        double expected = -1;
        // Both getters must agree on whether there is a value. On Null neither variable changes,
        // so both still hold -1 and the next comparison passes.
        EXPECT_EQ(snapshot.GetDouble(QStringLiteral("Diameter"), diameter),
                  dynaset.GetDouble(QStringLiteral("Diameter"), expected));
        EXPECT_EQ(diameter, expected);
    }
    EXPECT_TRUE(snapshot.IsEOF());
    EXPECT_EQ(rows, 3000);
    // The last row of the ascending snapshot must equal the first of the descending one, which has
    // not been moved since it was opened.
    snapshot.MoveLast();
    EXPECT_EQ(textOf(backwards, "Remark"), textOf(snapshot, "Remark"));
    EXPECT_EQ(longOf(backwards, "JournalId"), 3000);

    // Finds read the values of their columns only, for the rows they pass.
    dynaset.MoveFirst();
    ASSERT_TRUE(dynaset.FindFirst(QStringLiteral("Cores = 17 and Diameter > 50")));
    const QString mark = textOf(dynaset, "Mark");
    ASSERT_TRUE(snapshot.FindFirst(QStringLiteral("Cores = 17 and Diameter > 50")));
    EXPECT_EQ(longOf(snapshot, "JournalId"), longOf(dynaset, "JournalId"));
    EXPECT_EQ(textOf(snapshot, "Mark"), mark);
    // Only the 40000-character remark is long enough. It was written at index 1500, and as keys
    // start at 1, its JournalId is 1501.
    ASSERT_TRUE(backwards.FindFirst(QStringLiteral("Len(Remark) > 20000")));
    EXPECT_EQ(longOf(backwards, "JournalId"), 1501);
}

// Keeps two dynasets open whose queries differ only in the parent's key. Walking or changing one
// must not affect which rows the other has.
TEST_F(RecordsetTest, DynasetsOfOneShapeOpenTogetherWalkAndChangeEachTheRowsOfItsOwnValues)
{
    addParents();
    // Children of the first two parents, at the start and the end of a long run of the third's
    // (the second's child with no note is none of its rows).
    long expected[2] = {1, 0};
    ASSERT_TRUE(m_db.BeginTrans());
    for (int i = 0; i < 600; ++i) {
        // Below 40 every fourth row goes to parent 2 and the others to 1; from 570 on even numbers
        // go to 1 and odd ones to 2; all between go to 3.
        const int parent = i < 40 ? (i % 4 == 0 ? 2 : 1) : i >= 570 ? 1 + i % 2 : 3;
        // The row with i = 0 is left out because its note is the one the queries exclude. The
        // counts come to 1 + 30 + 15 = 46 for the first parent and 9 + 15 = 24 for the second.
        if (parent < 3 && i > 0)
            ++expected[parent - 1];
        run({QStringLiteral("insert into Child(ParentId, Note) values(%1, 'д''Арк %2')").arg(parent).arg(i)});
    }
    ASSERT_TRUE(m_db.CommitTrans());
    CMFCDaoRecordset first(&m_db);
    CMFCDaoRecordset second(&m_db);
    ASSERT_TRUE(open(first, "select * from Child where ParentId = 1 and Note <> 'д''Арк 0' order by ChildId"));
    ASSERT_TRUE(open(second, "select * from Child where ParentId = 2 and Note <> 'д''Арк 0' order by ChildId"));
    const auto walk = [&](CMFCDaoRecordset& rows, long parent) {
        long count = 0;
        for (rows.MoveFirst(); !rows.IsEOF(); rows.MoveNext()) {
            EXPECT_EQ(longOf(rows, "ParentId"), parent);
            ++count;
        }
        return count;
    };
    // Both walks run while the other recordset is open, and the one after the edit must give the
    // same counts.
    EXPECT_EQ(walk(first, 1), expected[0]);
    EXPECT_EQ(walk(second, 2), expected[1]);

    // i = 4 went to parent 2. Three children existed before the loop, so its ChildId is 4 + 4 = 8.
    ASSERT_TRUE(second.FindFirst(QStringLiteral("Note = 'д''Арк 4'")));
    ASSERT_TRUE(second.Edit());
    ASSERT_TRUE(second.SetString(QStringLiteral("Note"), QStringLiteral("изменён")));
    ASSERT_TRUE(second.Update());
    EXPECT_FALSE(first.FindFirst(QStringLiteral("Note = 'изменён'"))); // not among its rows
    // 598 is even and not below 570, so this row belongs to parent 1, near the end of the table.
    ASSERT_TRUE(first.FindFirst(QStringLiteral("Note = 'д''Арк 598'")));
    EXPECT_EQ(longOf(first, "ParentId"), 1);
    ASSERT_TRUE(second.FindFirst(QStringLiteral("Note = 'изменён'")));
    EXPECT_EQ(longOf(second, "ChildId"), 8); // the fifth row inserted, read as it is now
    EXPECT_EQ(walk(first, 1), expected[0]);
    EXPECT_EQ(walk(second, 2), expected[1]);
}

// Finds by a column of the joined table, which can change for a row when its own ParentId does.
// Matches of an earlier find must therefore not be reused after an add, an edit or a delete.
TEST_F(RecordsetTest, FindsOfAJoinedRowOnADynasetFollowTheRowsItAddsReadsAndDeletes)
{
    addParents();
    run({QStringLiteral("insert into Child(ParentId, Note) values(1, 'второй')")});
    CMFCDaoRecordset children(&m_db);
    // The outer join keeps the child that has no parent, with Name as Null. The rows are those of
    // Child, while Name comes from Parent.
    ASSERT_TRUE(open(children, "select Child.ChildId, Child.Note, Child.ParentId, Parent.Name from Child left outer "
                               "join Parent on Child.ParentId = Parent.ParentId order by Child.ChildId"));
    const QString ofAlpha = QStringLiteral("Name = 'Alpha'");
    // Collects the ChildId of every match by FindFirst and then FindNext until that fails, so it
    // checks the order of the matches as well.
    const auto walk = [&](const QString& filter) {
        std::vector<long> ids;
        for (bool found = children.FindFirst(filter); found; found = children.FindNext(filter))
            ids.push_back(longOf(children, "ChildId"));
        return ids;
    };
    EXPECT_EQ(walk(ofAlpha), (std::vector<long>{1, 4}));

    // A row added through the recordset joins its parent once it has been read.
    ASSERT_TRUE(children.AddNew());
    // Only columns of Child are set. Name is not written; it follows from ParentId when the row is
    // read.
    ASSERT_TRUE(children.SetLong(QStringLiteral("ParentId"), 1));
    ASSERT_TRUE(children.SetString(QStringLiteral("Note"), QStringLiteral("third")));
    ASSERT_TRUE(children.Update());
    // Moves to the added row at the end, which reads it together with its parent.
    children.MoveLast();
    EXPECT_EQ(textOf(children, "Name"), QStringLiteral("Alpha"));
    EXPECT_EQ(walk(ofAlpha), (std::vector<long>{1, 4, 5}));

    // So does a row given another parent; a deleted row is left out.
    ASSERT_TRUE(children.FindFirst(QStringLiteral("ChildId = 2")));
    ASSERT_TRUE(children.Edit());
    ASSERT_TRUE(children.SetLong(QStringLiteral("ParentId"), 1));
    ASSERT_TRUE(children.Update());
    // Name changed from Beta to Alpha with ParentId, without the recordset being moved or opened
    // again.
    EXPECT_EQ(textOf(children, "Name"), QStringLiteral("Alpha"));
    ASSERT_TRUE(children.FindFirst(QStringLiteral("ChildId = 4")));
    // Removes the child and not the parent it is joined to: the remaining children still find
    // Alpha below.
    ASSERT_TRUE(children.Delete());
    EXPECT_EQ(walk(ofAlpha), (std::vector<long>{1, 2, 5}));
    // Child 2 was Beta's only child and now belongs to Alpha, so the earlier match must be gone.
    EXPECT_EQ(walk(QStringLiteral("Name = 'Beta'")), std::vector<long>{});
}

// The recordset is opened before the transaction and remains in use after the rollback, so what it
// holds has to follow the transaction.
TEST_F(RecordsetTest, FindsSeeRowsAddedInTheOpenTransactionAndForgetThemOnRollback)
{
    CMFCDaoRecordset parents(&m_db);
    ASSERT_TRUE(open(parents, "select * from Parent"));
    ASSERT_TRUE(m_db.BeginTrans());
    ASSERT_TRUE(parents.AddNew());
    ASSERT_TRUE(parents.SetString(QStringLiteral("Name"), QStringLiteral("Inner")));
    ASSERT_TRUE(parents.SetLong(QStringLiteral("Flag"), 0));
    ASSERT_TRUE(parents.Update());
    EXPECT_FALSE(parents.IsEOF()); // the recordset was empty: it stands on the new row
    // Found while the transaction is still open, and again without regard to case.
    EXPECT_TRUE(parents.FindFirst(QStringLiteral("Name = 'inner'")));
    ASSERT_TRUE(m_db.RollbackTrans());
    // The same filter as before the rollback must no longer match, even though the recordset added
    // that row itself.
    EXPECT_FALSE(parents.FindFirst(QStringLiteral("Name = 'inner'")));
    // The counter value of the rolled-back row is free again.
    ASSERT_TRUE(parents.AddNew());
    // A rollback gives the key back, unlike an AddNew that was dropped or failed, whose number
    // stays used.
    EXPECT_EQ(longOf(parents, "ParentId"), 1);
}

// Writes through a join in which the columns have aliases. Setters and finds use the alias, and
// the values go to the Child row behind it, while ParentName is read again through the join.
TEST_F(RecordsetTest, JoinedDynasetWritesTheColumnsOfItsTables)
{
    addParents();
    // Rows addressed by an alias, as the reference books do.
    CMFCDaoRecordset items(&m_db);
    ASSERT_TRUE(open(items, "select Child.ChildId as ItemId, Child.Note as Note, Child.ParentId as ParentId, "
                            "Parent.Name as ParentName from Child left outer join Parent on Child.ParentId = "
                            "Parent.ParentId order by Child.ChildId"));
    // Child 3 has no parent, so its ParentName is Null until the edit gives it one.
    ASSERT_TRUE(items.FindFirst(QStringLiteral("ItemId = 3")));
    EXPECT_TRUE(items.IsFieldNull(QStringLiteral("ParentName")));
    ASSERT_TRUE(items.Edit());
    ASSERT_TRUE(items.SetString(QStringLiteral("Note"), QStringLiteral("adopted")));
    ASSERT_TRUE(items.SetLong(QStringLiteral("ParentId"), 1));
    ASSERT_TRUE(items.Update()) << m_db.lastEngineError().toStdString();
    EXPECT_EQ(textOf(items, "ParentName"), QStringLiteral("Alpha"));
    EXPECT_EQ(column(QStringLiteral("select Note as n from Child where ChildId = 3")), QStringLiteral("adopted"));

    // The new row is made in Child alone; Beta's name appears in it because ParentId is 2.
    ASSERT_TRUE(items.AddNew());
    ASSERT_TRUE(items.SetString(QStringLiteral("Note"), QStringLiteral("new")));
    ASSERT_TRUE(items.SetLong(QStringLiteral("ParentId"), 2));
    ASSERT_TRUE(items.Update()) << m_db.lastEngineError().toStdString();
    ASSERT_TRUE(items.FindFirst(QStringLiteral("Note = 'new'")));
    EXPECT_EQ(textOf(items, "ParentName"), QStringLiteral("Beta"));
    EXPECT_EQ(longOf(items, "ItemId"), 4);

    // A referring value with no referenced row is refused (status 4).
    ASSERT_TRUE(items.Edit());
    // No parent has the key 99. The relation refuses the row, and the status differs from the one
    // for a parent that is still in use.
    ASSERT_TRUE(items.SetLong(QStringLiteral("ParentId"), 99));
    EXPECT_FALSE(items.Update());
    EXPECT_EQ(items.GetLastStatus(), CMFCDaoRecordset::StatusOtherError);

    // Queries whose rows are not table rows are read only.
    CMFCDaoRecordset grouped(&m_db);
    // A group stands for several child rows, so there is no single row to write to.
    ASSERT_TRUE(open(grouped, "select ParentId, count(*) as n from Child group by ParentId"));
    EXPECT_FALSE(grouped.AddNew());
    CMFCDaoRecordset distinct(&m_db);
    ASSERT_TRUE(open(distinct, "select distinct ParentId from Child"));
    // There is a current row, but a distinct value may come from several rows, so Edit is refused.
    EXPECT_FALSE(distinct.Edit());
}

// Sets out which misuse returns false, which does nothing and which throws. Moves do nothing on a
// closed recordset but throw on an open one without rows, while finds return false in both cases.
TEST_F(RecordsetTest, EmptyClosedAndFailedRecordsets)
{
    CMFCDaoRecordset recordset(&m_db);
    EXPECT_FALSE(recordset.FindFirst(QStringLiteral("ParentId = 1"))); // closed
    recordset.MoveFirst();                                             // closed: nothing happens
    // Three failing opens in a row: an unknown table, a statement that is not a query, and a type
    // that is not accepted. None throws, and the recordset stays closed and can still be opened
    // afterwards.
    EXPECT_FALSE(recordset.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Nowhere")));
    EXPECT_FALSE(recordset.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("delete from Parent")));
    EXPECT_FALSE(recordset.Open(3, QStringLiteral("select * from Parent")));
    EXPECT_FALSE(recordset.IsOpen());

    ASSERT_TRUE(open(recordset, "select * from Parent"));
    // Without rows both ends are true at once, which is how callers can recognise an empty result
    // before moving.
    EXPECT_TRUE(recordset.IsBOF());
    EXPECT_TRUE(recordset.IsEOF());
    EXPECT_FALSE(recordset.FindFirst(QStringLiteral("ParentId = 1")));
    EXPECT_FALSE(recordset.FindLast(QStringLiteral("ParentId = 1")));
    EXPECT_EQ(thrownError([&] { recordset.MoveFirst(); }), DbException::NoCurrentRecord);
    EXPECT_EQ(thrownError([&] { recordset.MoveNext(); }), DbException::NoCurrentRecord);
    EXPECT_EQ(thrownError([&] { recordset.MoveLast(); }), DbException::NoCurrentRecord);

    // Once the database is closed, Open no longer just returns false as for a bad query; it throws
    // ObjectInvalid.
    m_db.Close(true);
    EXPECT_EQ(thrownError([&] { recordset.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("select 1")); }),
              DbException::ObjectInvalid);
}

// Opens one query text before and after columns are added and dropped. The columns of "select *"
// must be those of the table at the time of opening, not ones remembered for the same text.
TEST_F(RecordsetTest, ARecordsetOpenedAfterAChangeOfItsTableHasTheTablesColumnsOfNow)
{
    addParents();
    // The same query text each time, as a routine that reads a table before and after an
    // upgrade step changes it.
    for (int type : { CMFCDaoRecordset::dbOpenDynaset, CMFCDaoRecordset::dbOpenSnapshot }) {
        // Adds the type to failure messages, since both passes run the same checks.
        SCOPED_TRACE(type);
        {
            // The braces close this recordset before the table is altered.
            CMFCDaoRecordset before(&m_db);
            ASSERT_TRUE(open(before, "select * from Child order by ChildId", type));
            EXPECT_EQ(textOf(before, "Note"), QStringLiteral("first"));
        }
        run({ QStringLiteral("alter table Child add Marking Text(20)"),
            QStringLiteral("update Child set Marking = 'К-1' where ChildId = 1") });
        {
            CMFCDaoRecordset added(&m_db);
            ASSERT_TRUE(open(added, "select * from Child order by ChildId", type));
            EXPECT_EQ(textOf(added, "Marking"), QStringLiteral("К-1"));
        }
        // Dropping the column also restores the table, so the pass for the other type starts from
        // the same state.
        run({ QStringLiteral("alter table Child drop column Marking") });
        CMFCDaoRecordset dropped(&m_db);
        ASSERT_TRUE(open(dropped, "select * from Child order by ChildId", type));
        // The column is no longer there, so the read fails and leaves "unread"; the remaining
        // columns still read correctly.
        EXPECT_EQ(textOf(dropped, "Marking"), QStringLiteral("unread"));
        EXPECT_EQ(textOf(dropped, "Note"), QStringLiteral("first"));
    }
}
