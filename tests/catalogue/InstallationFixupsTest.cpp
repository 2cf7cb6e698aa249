/*
 * Checks the repairs that bring installation, wall type and compression unit rows back to the
 * catalogue's records. A test spoils a sound database with SQL, runs the repair and compares the
 * rows with a snapshot taken beforehand or with figures counted from the records. Some repairs
 * depend on the build number, so the test sets it before the call. Rows have to be matched to
 * their records by code, name or id, and a record without a row makes several of the rewrites
 * fail.
 */
#include "catalogue/sync/InstallationFixups.h"

#include "UpgradeDatabase.h"

#include "catalogue/sync/CompressionUnitSynchronizer.h"

namespace {

class InstallationFixupsTest : public UpgradeDatabase {
protected:
    // Builds a new object for each call, so repairs share no state but the storage and the
    // catalogue.
    InstallationFixups fixups() { return InstallationFixups(m_storage, catalogue()); }
    // `sql` is whatever follows "from": a table name, with or without a where clause.
    long count(const QString& sql)
    {
        return number(QStringLiteral("select count(*) as n from ") + sql);
    }
    /// Every installation type row as "code:wall:Ex:suffix:mirror", in code order.
    std::string types()
    {
        // Comparing with 0 turns any non-zero flag into 1, so two snapshots match however a true
        // value is stored.
        return rows(QStringLiteral(
            "select InstallationType || ':' || (IsWall <> 0) || ':' || IsExCompatible || ':' || "
            "ExSuffix || ':' || (IsMirror <> 0) as n from InstallationTypes order by "
            "InstallationType"));
    }
};

TEST_F(InstallationFixupsTest, InstallationTypesAreFoundByTheirCodeWhateverTheOrderOfTheRows)
{
    const std::string sound = types();
    // The rows of codes 1 and 2 swapped their places: a rewrite by place would swap their flags.
    run(QStringLiteral("update InstallationTypes set InstallationType = 100 + InstallationType "
                       "where InstallationType in (1, 2)"));
    // The swap goes through 101 and 102 so that no two rows share a code at any moment: 1 becomes
    // 101 and then 103 - 101 = 2, while 2 becomes 102 and then 1.
    run(QStringLiteral("update InstallationTypes set InstallationType = 103 - InstallationType "
                       "where InstallationType in (101, 102)"));
    run(QStringLiteral("update InstallationTypes set IsWall = 0, IsExCompatible = 5, ExSuffix = "
                       "'z', IsMirror = 0"));
    // The rows are compared only after the rewrite has run at both builds, so the snapshot checks
    // their joint result.
    setBuild(110);
    ASSERT_TRUE(fixups().RewriteInstallationTypes());
    setBuild(111);
    ASSERT_TRUE(fixups().RewriteInstallationTypes());
    EXPECT_EQ(types(), sound);

    // The installations hold on to their type rows: the last type is missing under another code.
    run(QStringLiteral(
        "update InstallationTypes set InstallationType = 99 where InstallationType = 9"));
    EXPECT_FALSE(fixups().RewriteInstallationTypes()) << "a type without a row";
    // At the build that writes every column today's table requires.
    setBuild(92);
    ASSERT_TRUE(fixups().UpgradeInstallationTypes());
    // The row renamed to code 99 stays and a new one is added for code 9, hence one row more than
    // there are records.
    EXPECT_EQ(
        count(QStringLiteral("InstallationTypes")), catalogue().InstallTypeCatalogue.size() + 1);
    // The record at position 8 has code 9; its id must now be that of the added row.
    EXPECT_EQ(catalogue().InstallTypeCatalogue.id(8).GetValue(),
        number(QStringLiteral(
            "select InstallationTypeId as n from InstallationTypes where InstallationType = 9")));
}

TEST_F(InstallationFixupsTest, DuplicateInstallationsLeaveTheFirstRow)
{
    const long first = number(
        QStringLiteral("select min(ClassesSleevesInstId) as n from ClassesSleeves_Installation"));
    // Finds the rows with the same pair and type as row `first`; one arg() fills both places of
    // %1. If `first` itself were deleted, the subqueries would give null and the count would be 0,
    // so the loop below could not stop at 1 with the wrong row left.
    const QString key = QStringLiteral(
        "ClassesSleevesId = (select ClassesSleevesId from ClassesSleeves_Installation where "
        "ClassesSleevesInstId = %1) and InstallationTypeId = (select InstallationTypeId from "
        "ClassesSleeves_Installation where ClassesSleevesInstId = %1)")
                            .arg(first);
    // A database of the build that removes them has no unique index on the pair yet.
    run(QStringLiteral("drop index ClSlInstIndex on ClassesSleeves_Installation"));
    // The copies differ from the original in their paths, which shows that the pair and the type
    // alone make a duplicate. With the original there are 3 rows.
    for (int copy = 0; copy < 2; ++copy)
        run(QStringLiteral("insert into ClassesSleeves_Installation (ClassesSleevesId, "
                           "InstallationTypeId, JpegPath, "
                           "DrawingPath, IsHorizontal) select ClassesSleevesId, "
                           "InstallationTypeId, 'копия', '', 0 from "
                           "ClassesSleeves_Installation where ClassesSleevesInstId = %1")
                .arg(first));
    ASSERT_EQ(count(QStringLiteral("ClassesSleeves_Installation where ") + key), 3);
    // The record of that row is the one whose id was written back for it at creation: find it.
    int drawing = 0;
    // Each call handles the pair of one drawing record. Calls for other records succeed too and
    // leave the 3 rows, so the count after each call tells when the right record was reached.
    for (; drawing < catalogue().InstallDrawingCatalogue.size(); ++drawing) {
        EXPECT_TRUE(fixups().RemoveDuplicateInstallations(drawing));
        if (count(QStringLiteral("ClassesSleeves_Installation where ") + key) == 1)
            break;
    }
    ASSERT_LT(drawing, catalogue().InstallDrawingCatalogue.size());
    EXPECT_EQ(count(QStringLiteral("ClassesSleeves_Installation where ClassesSleevesInstId = %1")
                        .arg(first)),
        1);
    EXPECT_TRUE(fixups().RemoveDuplicateInstallations(drawing)) << "one row is left alone";
}

TEST_F(InstallationFixupsTest, InstallationsAreRewrittenWithoutAddingOrDeleting)
{
    run(QStringLiteral(
        "update ClassesSleeves_Installation set JpegPath = 'старый.jpg', IsHorizontal = 0"));
    const long installations = count(QStringLiteral("ClassesSleeves_Installation"));
    // With false the pictures are restored but the horizontal flags stay at 0; the call with true
    // writes the flags as well.
    ASSERT_TRUE(fixups().UpdateClassSleeveInstallations(false));
    EXPECT_EQ(
        count(QStringLiteral("ClassesSleeves_Installation where JpegPath = 'старый.jpg'")), 0);
    EXPECT_EQ(count(QStringLiteral("ClassesSleeves_Installation where IsHorizontal <> 0")), 0);
    ASSERT_TRUE(fixups().UpdateClassSleeveInstallations(true));
    // The expected number is counted from the records, which works as long as each horizontal
    // record has a row of its own.
    long horizontal = 0;
    for (const InstallDrawingRecord& drawing : catalogue().InstallDrawingCatalogue)
        horizontal += drawing.IsHorizontal != 0 ? 1 : 0;
    EXPECT_EQ(
        count(QStringLiteral("ClassesSleeves_Installation where IsHorizontal <> 0")), horizontal);
    EXPECT_EQ(count(QStringLiteral("ClassesSleeves_Installation")), installations);
    EXPECT_TRUE(fixups().RewriteListedInstallations(64));
    // A number without a list counts as success, so a caller can't tell it from a list that was
    // rewritten.
    EXPECT_TRUE(fixups().RewriteListedInstallations(70)) << "no such list";
}

TEST_F(InstallationFixupsTest, WallTypesAndCompressionUnitsAreRewrittenFromTheirRecords)
{
    const std::string walls = rows(QStringLiteral(
        "select WallTypeId || RUSName || ENUName as n from WallTypes order by WallTypeId"));
    // The id goes into the spoilt names and into the snapshot, so names restored to the wrong rows
    // would show.
    run(QStringLiteral(
        "update WallTypes set RUSName = 'x' || WallTypeId, ENUName = 'y' || WallTypeId"));
    ASSERT_TRUE(fixups().RewriteWallTypes());
    EXPECT_EQ(
        rows(QStringLiteral(
            "select WallTypeId || RUSName || ENUName as n from WallTypes order by WallTypeId")),
        walls);

    CompressionUnitSynchronizer units(m_storage, catalogue());
    const std::string sound
        = rows(QStringLiteral("select Name || ExternalY || ImgJpg || IsActive || Weight as n from "
                              "CompressionUnits order by ComprUnitId"));
    run(QStringLiteral(
        "update CompressionUnits set ExternalY = 1, ImgJpg = '', IsActive = 1, Weight = 0"));
    ASSERT_TRUE(units.UpdateCompressionUnits());
    // These two columns are spoilt again after the update, so that the two calls below have to
    // restore them, whatever the update wrote there.
    run(QStringLiteral("update CompressionUnits set IsActive = 1, Weight = 0"));
    ASSERT_TRUE(units.RetireCompressionUnits());
    ASSERT_TRUE(units.SetCompressionUnitWeights());
    EXPECT_EQ(
        rows(QStringLiteral(
            "select Name || ExternalY || ImgJpg || IsActive || Weight as n from CompressionUnits "
            "order by ComprUnitId")),
        sound);

    // Units are matched by name, so the renamed row leaves the record at position 7 without one.
    run(QStringLiteral("update CompressionUnits set Name = 'другой' where Name = '%1'")
            .arg(QString::fromUtf8(catalogue().ComprUnitCatalogue[7].Name)));
    EXPECT_FALSE(units.UpdateCompressionUnits()) << "a unit without a row";
    EXPECT_FALSE(units.SetCompressionUnitWeights());
}

} // namespace
