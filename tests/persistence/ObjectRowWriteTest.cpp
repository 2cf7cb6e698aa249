/*
 * Exercises WriteObjectRow on the CategoriesCables table: an object without an id is inserted and
 * takes the new row's id, and one with an id updates its row. The tests write through one shared
 * recordset, opened in SetUp, and read results back with separate queries. The later tests follow
 * ids and rows through refused writes and through writes nested in an outer SaveTransaction. The
 * fixture starts with three categories, so row counts are three plus what survived, and loops over
 * cases delete the rows above id 3 before the next round.
 */
#include "persistence/ObjectRowWrite.h"

#include "PersistenceFixture.h"

#include "db/CMFCDaoRecordset.h"
#include "model/CPersistentObject.h"
#include "persistence/SaveTransaction.h"

namespace {

// Holds the open recordset that write() needs; a failed open in SetUp ends the test before its
// body runs.
class ObjectRowWriteTest : public PersistenceFixture {
protected:
    void SetUp() override
    {
        PersistenceFixture::SetUp();
        ASSERT_TRUE(m_rows.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from CategoriesCables")));
    }

    /// Writes `object` as a cable category named `name`.
    bool write(CPersistentObject& object, const QString& name)
    {
        // The callback sets only the name and passes on the setter's result, so a refused value
        // makes the whole write fail.
        return WriteObjectRow(m_db, m_rows, object, QStringLiteral("CategoryId"),
                              [&] { return m_rows.SetString(QStringLiteral("Name"), name); });
    }

    // Looks the row up by the object's current id, so a match shows that both the id and the
    // stored name are right.
    QString nameOf(const CPersistentObject& object)
    {
        return text(QStringLiteral("select Name from CategoriesCables where CategoryId = %1")
                        .arg(object.GetId().GetValue()),
                    QStringLiteral("Name"));
    }

    CMFCDaoRecordset m_rows{&m_db};
};

TEST_F(ObjectRowWriteTest, InsertsANewObjectUnderItsCounterAndUpdatesItThereafter)
{
    CPersistentObject object;
    ASSERT_TRUE(write(object, QStringLiteral("Armoured")));
    EXPECT_EQ(object.GetId().GetValue(), 4); // the fixture's categories hold ids 1 to 3
    EXPECT_EQ(nameOf(object), QStringLiteral("Armoured"));

    // The object now carries id 4, so this write must update: the count stays at 3 + 1 = 4.
    ASSERT_TRUE(write(object, QStringLiteral("Shielded")));
    EXPECT_EQ(object.GetId().GetValue(), 4);
    EXPECT_EQ(nameOf(object), QStringLiteral("Shielded"));
    EXPECT_EQ(count(QStringLiteral("CategoriesCables")), 4);
}

TEST_F(ObjectRowWriteTest, AnObjectWhoseRowIsGoneLosesItsIdAndIsInsertedByTheNextWrite)
{
    CPersistentObject object;
    ASSERT_TRUE(write(object, QStringLiteral("Armoured")));
    // The row goes behind the object's back; the object still holds id 4.
    ASSERT_TRUE(m_db.Execute(QStringLiteral("delete from CategoriesCables where CategoryId = 4")));

    // The update finds no row and fails instead of inserting silently. Dropping the id is what
    // turns the next write into an insert.
    EXPECT_FALSE(write(object, QStringLiteral("Shielded")));
    EXPECT_FALSE(object.HasId());
    EXPECT_EQ(count(QStringLiteral("CategoriesCables")), 3);

    ASSERT_TRUE(write(object, QStringLiteral("Shielded")));
    EXPECT_TRUE(object.HasId());
    EXPECT_EQ(nameOf(object), QStringLiteral("Shielded"));
}

TEST_F(ObjectRowWriteTest, AFailedInsertLeavesNoRowAndNoIdAndARetrySucceeds)
{
    struct Case {
        const char* what;
        QString name;
        bool refuseUpdate;
    };
    // The first case fails while the field is being set, with a name of 51 characters; the second
    // only when the finished row reaches the database.
    const Case cases[] = {
        {"a setter fails", QString(51, QLatin1Char('x')), false},
        {"the engine refuses the row", QStringLiteral("Refused"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Only the name 'Refused' is turned away, so the retry below succeeds while the refusal is
        // still in force.
        if (c.refuseUpdate)
            failWritesTo(QStringLiteral("CategoriesCables"), QStringLiteral("new.Name = 'Refused'"));
        CPersistentObject object;
        EXPECT_FALSE(write(object, c.name));
        EXPECT_FALSE(object.HasId());
        EXPECT_EQ(count(QStringLiteral("CategoriesCables")), 3);

        ASSERT_TRUE(write(object, QStringLiteral("Retry")));
        EXPECT_EQ(nameOf(object), QStringLiteral("Retry"));
        // Brings the table back to three rows, which the next case's count relies on.
        ASSERT_TRUE(m_db.Execute(QStringLiteral("delete from CategoriesCables where CategoryId > 3")));
        if (c.refuseUpdate)
            allowWritesTo(QStringLiteral("CategoriesCables"));
    }
}

TEST_F(ObjectRowWriteTest, RollingBackAnOuterSaveTakesBackTheIdsOfInnerWritesThatCommitted)
{
    CPersistentObject stored;
    ASSERT_TRUE(write(stored, QStringLiteral("Stored")));
    CPersistentObject first;
    CPersistentObject second;
    {
        // The inner block bounds the life of this transaction; leaving it is what triggers the
        // rollback.
        SaveTransaction outer(m_db);
        ASSERT_TRUE(outer.begin());
        ASSERT_TRUE(write(first, QStringLiteral("First")));
        ASSERT_TRUE(write(stored, QStringLiteral("Renamed")));
        ASSERT_TRUE(write(second, QStringLiteral("Second")));
        EXPECT_TRUE(first.HasId());
        EXPECT_TRUE(second.HasId());
        // Destroyed without commit: rolled back.
    }
    EXPECT_FALSE(first.HasId());
    EXPECT_FALSE(second.HasId());
    EXPECT_TRUE(stored.HasId()); // its id came from an earlier, committed save
    EXPECT_EQ(nameOf(stored), QStringLiteral("Stored"));
    // Three categories of the fixture plus "Stored"; the two inner inserts are gone.
    EXPECT_EQ(count(QStringLiteral("CategoriesCables")), 4);

    SaveTransaction retry(m_db);
    ASSERT_TRUE(retry.begin());
    // Having lost their ids, both objects are inserted afresh: 4 + 2 = 6 rows.
    ASSERT_TRUE(write(first, QStringLiteral("First")));
    ASSERT_TRUE(write(second, QStringLiteral("Second")));
    ASSERT_TRUE(retry.commit());
    EXPECT_EQ(nameOf(first), QStringLiteral("First"));
    EXPECT_EQ(nameOf(second), QStringLiteral("Second"));
    EXPECT_EQ(count(QStringLiteral("CategoriesCables")), 6);
}

TEST_F(ObjectRowWriteTest, AWriteThatFailsInsideAnOuterSaveIsUndoneAloneOrFailsTheWholeSave)
{
    struct Case {
        const char* what;
        SaveTransaction::Nesting nesting;
        bool outerCommits;
        // With own levels, First and Last survive beside the three fixture rows, giving 5;
        // all-or-nothing leaves 3.
        long rowsAfter;
    };
    const Case cases[] = {
        {"inner writes with levels of their own", SaveTransaction::Nesting::OwnLevels, true, 5},
        {"inner writes taking part in an all-or-nothing save", SaveTransaction::Nesting::AllOrNothing, false, 3},
    };
    // Set once for both cases, since it matches no other name written here.
    failWritesTo(QStringLiteral("CategoriesCables"), QStringLiteral("new.Name = 'Refused'"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CPersistentObject first;
        CPersistentObject refused;
        CPersistentObject last;
        SaveTransaction outer(m_db, c.nesting);
        ASSERT_TRUE(outer.begin());
        ASSERT_TRUE(write(first, QStringLiteral("First")));
        EXPECT_FALSE(write(refused, QStringLiteral("Refused")));
        EXPECT_FALSE(refused.HasId());
        // A caller that goes on after the failure cannot keep half of an all-or-nothing save:
        // what it writes next fails as well.
        EXPECT_EQ(write(last, QStringLiteral("Last")), c.outerCommits);
        EXPECT_EQ(outer.commit(), c.outerCommits);
        EXPECT_EQ(first.HasId(), c.outerCommits);
        EXPECT_EQ(last.HasId(), c.outerCommits);
        EXPECT_EQ(count(QStringLiteral("CategoriesCables")), c.rowsAfter);
        ASSERT_TRUE(m_db.Execute(QStringLiteral("delete from CategoriesCables where CategoryId > 3")));
    }
}

} // namespace
