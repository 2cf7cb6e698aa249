/*
 * Runs the ClassFixups steps on an upgrade database and checks what they write to Classes and the
 * sleeve link tables. Most expected values are computed from the catalogue records, so the tests
 * follow the catalogue's contents. Each call gets a fresh ClassFixups, so only the storage and the
 * catalogue carry over from one step to the next.
 */
#include "catalogue/sync/ClassFixups.h"

#include "UpgradeDatabase.h"

#include "catalogue/sync/SleeveSynchronizer.h"

namespace {

class ClassFixupsTest : public UpgradeDatabase {
protected:
    ClassFixups fixups() { return ClassFixups(m_storage, catalogue()); }
    long links() { return number(QStringLiteral("select count(*) as n from ClassesSleeves")); }
    CDatabaseId sleeve(int index)
    {
        return SleeveSynchronizer(m_storage, catalogue()).GetSleeveIdByIndex(index);
    }
};

TEST_F(ClassFixupsTest, ClassSleeveLinksAreAddedAgainOnEveryRunAndNeedAClassAndASleeve)
{
    // AddClassSleeve takes a class index but the table holds ClassId, so the class is matched
    // through its name. The total alone would not show that the right pair was linked.
    const QString pair
        = QStringLiteral("select count(*) as n from ClassesSleeves s, Classes c where s.ClassId = "
                         "c.ClassId and c.Name = %1 and s.SleeveId = %2")
              .arg(classLiteral(3))
              .arg(sleeve(0).GetValue());
    const long before = links();
    const long pairsBefore = number(pair);
    ASSERT_TRUE(fixups().AddClassSleeve(3, sleeve(0)));
    // The same pair again gives a second row: nothing looks for an existing link, so each repeat
    // makes the table grow.
    ASSERT_TRUE(fixups().AddClassSleeve(3, sleeve(0)));
    EXPECT_EQ(links(), before + 2);
    EXPECT_EQ(number(pair), pairsBefore + 2);

    EXPECT_FALSE(fixups().AddClassSleeve(3, CDatabaseId()));
    // The size is one past the last valid index.
    EXPECT_FALSE(fixups().AddClassSleeve(catalogue().ClassCatalogue.size(), sleeve(0)));
    EXPECT_EQ(links(), before + 2);
}

TEST_F(ClassFixupsTest, AllClassSleevesGoIntoTheTableOfTheBuild)
{
    // A negative position stands for no sleeve and gives no link: positions 4 and -1 would count
    // as one entry.
    long entries = 0;
    for (const ClassRecord& record : catalogue().ClassCatalogue) {
        for (std::int32_t sleeve : record.SleevePositions)
            entries += sleeve >= 0 ? 1 : 0;
    }
    run(QStringLiteral(
        "create table ClassesSleevesInstallation(ClassesSleevesId Counter not null primary key, "
        "SleeveId Long, ClassId Long)"));
    // At build 42 the links go to ClassesSleevesInstallation, from 43 to ClassesSleeves, and the
    // other table's count must not move.
    setBuild(42);
    const long before = links();
    ASSERT_TRUE(fixups().AddAllClassSleeves());
    EXPECT_EQ(
        number(QStringLiteral("select count(*) as n from ClassesSleevesInstallation")), entries);
    EXPECT_EQ(links(), before);

    setBuild(43);
    ASSERT_TRUE(fixups().AddAllClassSleeves());
    EXPECT_EQ(links(), before + entries);
    // No class has the id of a class index + 1 that is not in the catalogue.
    EXPECT_TRUE(fixups().AddSleevesOfNewClass(1000));
    // The unknown class gave success without a row, whereas AddClassSleeve fails for an index
    // outside the catalogue.
    EXPECT_EQ(links(), before + entries);
}

TEST_F(ClassFixupsTest, FlagsFollowTheRecordsAndInactiveStaysInactive)
{
    // Every class starts active and a strip flag of 0 becomes 1 or the reverse, so matching values
    // must come from the two calls below.
    run(QStringLiteral(
        "update Classes set IsActive = 1, IsSealingStripIncluded = 1 - IsSealingStripIncluded"));
    ASSERT_TRUE(fixups().UpdateSealingStripFlags());
    ASSERT_TRUE(fixups().DeactivateClasses());
    for (int index = 0; index < catalogue().ClassCatalogue.size(); ++index) {
        const ClassRecord& record = catalogue().ClassCatalogue[index];
        // Comparing with 0 first makes any stored form of true, 1 or -1, read as 1.
        EXPECT_EQ(
            rows(QStringLiteral(
                "select (IsActive <> 0) || ':' || (IsSealingStripIncluded <> 0) as n from Classes "
                "where Name = %1")
                     .arg(classLiteral(index))),
            QStringLiteral("%1:%2")
                .arg(record.IsActive != 0 ? 1 : 0)
                .arg(record.IsSealingStripIncluded != 0 ? 1 : 0)
                .toStdString())
            << record.Name;
    }
}

TEST_F(ClassFixupsTest, TheStayplateColumnIsAddedFilledAndRequired)
{
    run(QStringLiteral("alter table Classes drop column IsStayplateSupport"));
    fixups().AddStayplateSupportColumn();
    long expected = 0;
    for (const ClassRecord& record : catalogue().ClassCatalogue)
        expected += record.IsStayplateSupport;
    EXPECT_EQ(number(QStringLiteral("select sum(IsStayplateSupport) as n from Classes")), expected);
    // The sum skips nulls, so unfilled rows have to be counted separately.
    EXPECT_EQ(number(QStringLiteral(
                  "select count(*) as n from Classes where IsStayplateSupport is null")),
        0);
    // Calls Execute directly because the statement is expected to fail: the column must refuse
    // null once it is filled.
    EXPECT_FALSE(m_storage.Execute(QStringLiteral("update Classes set IsStayplateSupport = null")));
}

} // namespace
