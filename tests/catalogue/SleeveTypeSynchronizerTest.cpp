/*
 * Checks how sleeve types, their drafts, weights and articles are created, refreshed and repaired.
 * The fixture first fills the database through the general catalogue services, which also give the
 * drafts their ids; the synchronizer under test then works on the same storage and catalogue. Most
 * tests spoil some rows, run one or two steps and compare the tables with an earlier copy or a
 * count. The order of the steps matters, because the weights find their draft through the diameter
 * in its type row.
 */
#include "catalogue/sync/SleeveTypeSynchronizer.h"

#include "CatalogueDatabase.h"
#include "FixtureCatalogue.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/BuiltinCatalogueServices.h"

namespace {

/// A database holding the fixture's base tables: its sleeve types are FS-100 size "100"
/// (draft 4, weighing 1.5 in material 1) and FS-KIT size "60/90" (draft 5, no weights).
class SleeveTypeSynchronizerTest : public CatalogueDatabase {
protected:
    SleeveTypeSynchronizerTest()
    {
        m_catalogue.resetIds();
        BuiltinCatalogueServices fill(m_storage, m_catalogue);
        // EXPECT is used because the ASSERT macros return from the function, which a constructor
        // does not allow. The && leaves the weights out when the fill has failed.
        EXPECT_TRUE(fill.FillCatalogueAndFrames(0, 0, /*withBaseTables=*/true) && fill.SyncSleeveDraftMaterials());
        // Read after the fill, which gives the draft its id. The 4 is the draft's index in the
        // catalogue, not its id in the database.
        m_draft100 = m_catalogue.DraftCatalogue.id(4).DraftInfoId.GetValue();
    }

    /// The rows of the sleeve drafts: DraftsInfo, the types, the weights and the articles.
    QString sleeveRows()
    {
        // The letter in front tells the four kinds of row apart, and the sort makes two copies
        // comparable. Drafts are picked through SleevesTypes, so deleting a type also takes its
        // draft's D, M and A lines out of the text.
        return column(QStringLiteral(
            "select 'D' || DraftInfoId || ':' || DraftInfoName || ':' || ExternalDiamMin || ':' || ApertureDiamMax || "
            "':' || IsUseFlange as n from DraftsInfo where DraftInfoId in (select DraftInfoId from SleevesTypes) "
            "union all select 'T' || TypeId || ':' || SleeveId || ':' || DraftInfoId || ':' || InternalDiam from "
            "SleevesTypes union all select 'M' || DraftInfoId || ':' || MaterialId || ':' || Weight from DraftMaterials "
            "where DraftInfoId in (select DraftInfoId from SleevesTypes) union all select 'A' || DraftInfoId || ':' "
            "|| Name from Articles where DraftInfoId in (select DraftInfoId from SleevesTypes) order by 1"));
    }

    /// Damages the rows of draft "100": its outer diameter, its type's diameter, its weight.
    void damage()
    {
        run(QStringLiteral("update DraftsInfo set ExternalDiamMin = 1 where DraftInfoId = %1").arg(m_draft100));
        // This one also hides the draft from SyncSleeveDraftWeights, which looks for the diameter
        // 100 and now meets 99.
        run(QStringLiteral("update SleevesTypes set InternalDiam = 99 where DraftInfoId = %1").arg(m_draft100));
        run(QStringLiteral("delete from DraftMaterials where DraftInfoId = %1").arg(m_draft100));
    }

    BuiltinCatalogue m_catalogue = fixtureCatalogue();
    // Relies on the draft ids that the constructor's fill left in m_catalogue.
    SleeveTypeSynchronizer m_sync { m_storage, m_catalogue };
    long m_draft100 = 0;
};

TEST_F(SleeveTypeSynchronizerTest, CreationLinksEveryTypeToItsSleeveAndDraft)
{
    // The joins drop a type whose sleeve or draft id matches no row, so two lines in the result
    // mean that both links hold. Size "60/90" is stored with the inner diameter 60, and the empty
    // place is an ImgJpg of empty text, since a null would void the line.
    EXPECT_EQ(column(QStringLiteral("select Sleeves.Name || ':' || DraftsInfo.DraftInfoName || ':' || InternalDiam || "
                                    "':' || SleevesTypes.ImgJpg || ':' || TypeId as n from SleevesTypes, Sleeves, "
                                    "DraftsInfo where SleevesTypes.SleeveId = Sleeves.SleeveId and "
                                    "SleevesTypes.DraftInfoId = DraftsInfo.DraftInfoId order by TypeId")),
              QStringLiteral("FS-100:100:100.0::1,FS-KIT:60/90:60.0::2"));
    EXPECT_EQ(m_catalogue.SleeveTypeCatalogue.id(1), CDatabaseId(2));
    EXPECT_EQ(column(QStringLiteral("select Weight as n from DraftMaterials where DraftInfoId = %1").arg(m_draft100)),
              QStringLiteral("1.5"));
}

TEST_F(SleeveTypeSynchronizerTest, TheSizesOfARangeOfDraftsAreAddedOnTheIdsThoseDraftsWereGiven)
{
    // Sorted as text, FS-100 comes before FS-KIT, which is the order the expected rows are joined
    // in.
    const QString types = QStringLiteral("select Sleeves.Name || ':' || InternalDiam || ':' || SleevesTypes.DraftInfoId "
                                         "as n from SleevesTypes, Sleeves where SleevesTypes.SleeveId = "
                                         "Sleeves.SleeveId order by 1");
    const QString size100 = QStringLiteral("FS-100:100.0:%1").arg(m_draft100);
    const QString sizeKit =
        QStringLiteral("FS-KIT:60.0:%1").arg(m_catalogue.DraftCatalogue.id(5).DraftInfoId.GetValue());
    // Both ends of the range count: 4 to 4 adds one size and 4 to 5 adds two. A range without
    // sleeve drafts, 0 to 3, succeeds and adds nothing, and 5 to 9 may run on past the last sleeve
    // draft.
    const struct {
        int first;
        int last;
        QString rows;
    } cases[] = {
        {0, 3, QString()},
        {4, 4, size100},
        {4, 5, size100 + QLatin1Char(',') + sizeKit},
        {5, 9, sizeKit},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.first);
        // Each case starts from an empty table, so its rows come from its own range alone.
        run(QStringLiteral("delete from SleevesTypes"));
        ASSERT_TRUE(m_sync.AddSleeveTypesOfDrafts(c.first, c.last));
        EXPECT_EQ(column(types), c.rows);
    }
    // A draft that was not given an id: its size is refused.
    run(QStringLiteral("delete from SleevesTypes"));
    m_catalogue.DraftCatalogue.resetIds();
    EXPECT_FALSE(m_sync.AddSleeveTypesOfDrafts(4, 5));
    EXPECT_EQ(column(types), QString());
}

TEST_F(SleeveTypeSynchronizerTest, TheRefreshRestoresDamagedSleeveDraftsAndRepeatsWithoutChange)
{
    // Run once before the copy is taken, so the copy holds what the refresh itself writes.
    ASSERT_TRUE(m_sync.SyncSleeveDrafts());
    const QString rows = sleeveRows();
    // Two empty texts would be equal and prove nothing.
    ASSERT_FALSE(rows.isEmpty());
    damage();
    run(QStringLiteral("delete from Articles"));
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // The drafts go first: they set the diameter back from 99 to 100, and only then can the
        // weights find the draft.
        ASSERT_TRUE(m_sync.SyncSleeveDrafts());
        ASSERT_TRUE(m_sync.SyncSleeveDraftWeights());
        EXPECT_EQ(sleeveRows(), rows);
    }
}

TEST_F(SleeveTypeSynchronizerTest, ASleeveDraftWithoutItsTypeLeavesEveryRowAsItWas)
{
    damage();
    // Type 2 belongs to FS-KIT, while the damage is on FS-100. A refresh that repaired FS-100
    // before failing on FS-KIT would show in the comparison.
    run(QStringLiteral("delete from SleevesTypes where TypeId = 2"));
    const QString rows = sleeveRows();
    EXPECT_FALSE(m_sync.SyncSleeveDrafts());
    EXPECT_EQ(sleeveRows(), rows);
}

TEST_F(SleeveTypeSynchronizerTest, WeightsFindTheDraftByDiameterAndTheCreationCopyFollowsTheBuild)
{
    damage();
    // The type's diameter differs from the record's: its draft is not found.
    ASSERT_TRUE(m_sync.SyncSleeveDraftWeights());
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from DraftMaterials where DraftInfoId = %1").arg(m_draft100)), 0);
    // SyncSleeveDraftMaterials succeeds at build 113 but writes nothing; from 114 it writes the
    // weight. It does so while the diameter is still 99, so it does not depend on the lookup by
    // diameter.
    ASSERT_TRUE(m_storage.SetBuildNumber(113));
    ASSERT_TRUE(m_sync.SyncSleeveDraftMaterials());
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from DraftMaterials where DraftInfoId = %1").arg(m_draft100)), 0);
    ASSERT_TRUE(m_storage.SetBuildNumber(114));
    ASSERT_TRUE(m_sync.SyncSleeveDraftMaterials());
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from DraftMaterials where DraftInfoId = %1").arg(m_draft100)), 1);
    // With the diameter back, "100.00" finds it.
    run(QStringLiteral("update SleevesTypes set InternalDiam = 100 where DraftInfoId = %1").arg(m_draft100));
    // Removes the row written at build 114, so the count of 1 can only come from the weights step.
    run(QStringLiteral("delete from DraftMaterials where DraftInfoId = %1").arg(m_draft100));
    ASSERT_TRUE(m_sync.SyncSleeveDraftWeights());
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from DraftMaterials where DraftInfoId = %1").arg(m_draft100)), 1);
}

} // namespace
