/*
 * Runs the sleeve synchronizer against a test database and checks what it leaves in the Sleeves,
 * SleeveCombinations and ClassesSleeves tables. The tests put in rows with plain SQL, call the
 * synchronizer, then read a table back as one line of text to compare. The synchronizer also puts
 * the ids it finds or creates into the catalogue object it shares with the test, so a test that
 * wants a fresh lookup has to reset those ids first.
 */
#include "catalogue/sync/SleeveSynchronizer.h"

#include "CatalogueDatabase.h"
#include "FixtureCatalogue.h"

#include "catalogue/builtin/BuiltinCatalogue.h"

namespace {

/// The fixture's sleeve kinds FS-100 and FS-KIT with the combinations (FS-100, FS-100),
/// (FS-100 alone) and (FS-KIT alone).
class SleeveSynchronizerTest : public CatalogueDatabase {
protected:
    // Without ids in the catalogue, a test gets only the ids its own rows lead to.
    SleeveSynchronizerTest() { m_catalogue.resetIds(); }

    QString sleeveRows()
    {
        // In SQL a null operand makes the whole || chain null, so coalesce shows a null column as
        // '-'. An empty text still shows as nothing between two colons, which keeps the two apart.
        return column(QStringLiteral("select SleeveId || ':' || Name || ':' || coalesce(ImgJpg, '-') || ':' || "
                                     "coalesce(SpecificationKitName, '-') || ':' || SpecificationType || ':' || "
                                     "UseWithEx as n from Sleeves order by SleeveId"));
    }
    QString combinations()
    {
        // A '-' in the last place is a combination of the main sleeve alone.
        return column(QStringLiteral("select SleeveCombinationId || ':' || MainSleeveId || ':' || "
                                     "coalesce(SecondarySleeveId, '-') as n from SleeveCombinations order by "
                                     "SleeveCombinationId"));
    }
    void addSleeve(int id, const char* name)
    {
        // ImgJpg and SpecificationKitName are not given and stay null, so a row the synchronizer
        // has not written shows '-' for both.
        run(QStringLiteral("insert into Sleeves (SleeveId, Name, SpecificationType, UseWithEx) values (%1, '%2', 0, 0)")
                .arg(id)
                .arg(QString::fromUtf8(name)));
    }

    BuiltinCatalogue m_catalogue = fixtureCatalogue();
    // Has to follow m_catalogue, because members are initialized in the order of their declaration
    // and this one takes the catalogue.
    SleeveSynchronizer m_sync { m_storage, m_catalogue };
};

TEST_F(SleeveSynchronizerTest, WritesSleevesAndCombinationsKeepsWhatSavedInstallationsUseAndRepeatsWithoutChange)
{
    addSleeve(7, "fs-100"); // found regardless of letter case
    addSleeve(3, "OLD");    // retired, its combination in a saved installation
    addSleeve(4, "GONE");   // retired
    // Sleeve 3 is kept only through this row: the saved installation holds combination 30, which
    // holds sleeve 3. Sleeve 4 and its combination 31 have no such user and are deleted.
    run(QStringLiteral("insert into SleeveCombinations values (30, 3, null)"));
    run(QStringLiteral("insert into SleeveCombinations values (31, 4, 4)"));
    addSavedInstallation("SleeveCombinationId", 30);
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // Makes the second pass find its ids from the rows again. Rows inserted twice or
        // renumbered would change the texts below.
        m_catalogue.resetIds();
        ASSERT_TRUE(m_sync.SyncSleeves());
        // Empty texts are stored as empty texts, not Null.
        EXPECT_EQ(sleeveRows(), QStringLiteral("3:OLD:-:-:0:0,7:FS-100:qel_img/round_frames_seals/sleeve/fs-100.jpg::0:1,"
                                               "8:FS-KIT::K:1:0"));
        // New ids follow the highest one seen, even when its row goes: FS-KIT becomes 8 after 7,
        // and the new combinations start at 32 although 31 is deleted.
        EXPECT_EQ(combinations(), QStringLiteral("30:3:-,32:7:7,33:7:-,34:8:-"));
        EXPECT_EQ(m_catalogue.SleeveCatalogue.id(0), CDatabaseId(7));
        EXPECT_EQ(m_catalogue.SleeveCombinationCatalogue.id(2), CDatabaseId(34));
    }
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from SealedInstallation")), 1);
}

TEST_F(SleeveSynchronizerTest, UseWithExAndTheCombinationsFollowTheBuild)
{
    // Rows of an older file, which has no UseWithEx column to fill.
    addSleeve(7, "FS-100");
    addSleeve(8, "FS-KIT");
    struct Case {
        long build;
        long useWithEx;
        long combinations;
    };
    // The builds rise on one database, so each case starts from the rows of the one before. Build
    // 42 succeeds without writing combinations, 102 adds the three, and 103 is the first here to
    // turn the inserted UseWithEx of 0 into 1.
    for (const Case& c : { Case { 42, 0, 0 }, Case { 102, 0, 3 }, Case { 103, 1, 3 } }) {
        SCOPED_TRACE(c.build);
        ASSERT_TRUE(m_storage.SetBuildNumber(c.build));
        ASSERT_TRUE(m_sync.SyncSleeves());
        EXPECT_EQ(number(QStringLiteral("select UseWithEx as n from Sleeves where SleeveId = 7")), c.useWithEx);
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from SleeveCombinations")), c.combinations);
    }
}

TEST_F(SleeveSynchronizerTest, AnUnresolvedMainSleeveSkipsTheRecordAndDeletesNothing)
{
    addSleeve(7, "FS-100");
    run(QStringLiteral("insert into SleeveCombinations values (31, 7, 7)"));
    run(QStringLiteral("insert into SleeveCombinations values (40, 7, null)"));
    addSleeve(9, "OLD");
    run(QStringLiteral("insert into SleeveCombinations values (41, 9, null)"));
    // FS-KIT has no row: its combination is skipped, and the retired row 41 stays.
    ASSERT_TRUE(m_sync.SyncSleeveCombinations());
    // Rows 31 and 40 already match the two FS-100 combinations and keep their ids.
    EXPECT_EQ(combinations(), QStringLiteral("31:7:7,40:7:-,41:9:-"));
    EXPECT_FALSE(m_catalogue.SleeveCombinationCatalogue.id(2).IsValid());
}

TEST_F(SleeveSynchronizerTest, SleeveIdsAreLookedUpOnceFoundAndAgainWhileMissing)
{
    // A failed lookup is not remembered: the same index gives 7 as soon as the row exists.
    EXPECT_FALSE(m_sync.GetSleeveIdByIndex(0).IsValid());
    addSleeve(7, "FS-100");
    EXPECT_EQ(m_sync.GetSleeveIdByIndex(0), CDatabaseId(7));
    // The fixture has two sleeve kinds, so -1 and 2 lie just outside the valid indexes 0 and 1.
    for (const int outside : { -1, 2 })
        EXPECT_FALSE(m_sync.GetSleeveIdByIndex(outside).IsValid());
    // Without a class: a ClassesSleeves row with a null ClassId; a kind without a row fails.
    ASSERT_TRUE(m_sync.AddSleeveWithoutClass(0));
    EXPECT_FALSE(m_sync.AddSleeveWithoutClass(1));
    EXPECT_EQ(column(QStringLiteral("select coalesce(ClassId, '-') || ':' || SleeveId as n from ClassesSleeves")),
              QStringLiteral("-:7"));
}

} // namespace
