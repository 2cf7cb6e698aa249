/*
 * Checks how cover plates and their articles are written to CoverPlates and Articles, and what a
 * repeated run, an older build and a refused row leave behind. InsertCoverPlates() finds a plate
 * by name or adds it, and writes its article; SyncCoverPlateArticles() writes articles only for
 * plates that have a row. Both put the row ids into m_ids, in the order of the records.
 */
#include "catalogue/sync/CoverPlateSynchronizer.h"

#include "CatalogueDatabase.h"

#include "catalogue/builtin/BuiltinCatalogue.h"

#include <array>

namespace {

// A null article means no Articles row for the plate. The quotes in the second record show whether
// texts reach the database intact.
const std::array<CoverPlateRecord, 3> plates = { {
    { "CP 120", "cp/cp120.jpg", "KV-120" }, { "Пластина 'Б'", "cp/cpb.jpg", "KV-'Б'" },
    { "CP 60", "cp/cp60.jpg", nullptr }, // no article
} };

class CoverPlateSynchronizerTest : public CatalogueDatabase {
protected:
    CoverPlateSynchronizerTest()
    {
        m_catalogue.CoverPlateCatalogue = BuiltinTable<CoverPlateRecord>(plates, m_ids);
    }

    QString plateRows()
    {
        return column(QStringLiteral("select CoverPlateId || ':' || Name || ':' || PackPlanImg as "
                                     "n from CoverPlates order by CoverPlateId"));
    }
    /// Every Articles row: number, plate, and whether any other column is set.
    QString articleRows()
    {
        return column(
            QStringLiteral("select Name || ':' || coalesce(CoverPlateId, '-') || ':' || "
                           "coalesce(ExName, NameEnu, NameLocal, ArticleLocal, "
                           "DraftInfoId, SealingModuleId, ComprUnitId, StripId, MaterialId, "
                           "PartId, ConfigId, FrameId, SecondMaterialId, "
                           "InstallationTypeid, '-') as n from Articles order by ArticleId"));
    }

    std::array<CDatabaseId, 3> m_ids {};
    BuiltinCatalogue m_catalogue;
    CoverPlateSynchronizer m_sync { m_storage, m_catalogue };
};

TEST_F(CoverPlateSynchronizerTest, CreationRewritesFoundRowsAddsMissingOnesAndRepeatsWithoutChange)
{
    // This is the second record's plate, which keeps id 3 while the other two get the next ids, 4
    // and 5; hence 4, 3, 5 in record order.
    run(QStringLiteral("insert into CoverPlates values (3, 'Пластина ''Б''', 'old.jpg')"));
    const QString rows
        = QStringLiteral("3:Пластина 'Б':cp/cpb.jpg,4:CP 120:cp/cp120.jpg,5:CP 60:cp/cp60.jpg");
    const QString articles = QStringLiteral("KV-120:4:-,KV-'Б':3:-");
    const std::array<CDatabaseId, 3> written { CDatabaseId(4), CDatabaseId(3), CDatabaseId(5) };
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        // Sets m_ids to null, so the second pass has to find the rows by name.
        m_catalogue.CoverPlateCatalogue.resetIds();
        ASSERT_TRUE(m_sync.InsertCoverPlates());
        EXPECT_EQ(plateRows(), rows);
        EXPECT_EQ(articleRows(), articles);
        EXPECT_EQ(m_ids, written);
    }
}

TEST_F(CoverPlateSynchronizerTest, NoArticlesAtOrBelowBuild96)
{
    // 96 is the last build without articles; the plates themselves are written as usual.
    ASSERT_TRUE(m_storage.SetBuildNumber(96));
    ASSERT_TRUE(m_sync.InsertCoverPlates());
    EXPECT_EQ(plateRows(),
        QStringLiteral("1:CP 120:cp/cp120.jpg,2:Пластина 'Б':cp/cpb.jpg,3:CP 60:cp/cp60.jpg"));
    EXPECT_EQ(articleRows(), QString());
}

TEST_F(CoverPlateSynchronizerTest, ArticleSyncRestoresTheArticlesOfExistingPlates)
{
    run(QStringLiteral("insert into CoverPlates values (7, 'CP 120', 'cp/cp120.jpg')"));
    run(QStringLiteral("insert into CoverPlates values (8, 'CP 60', 'cp/cp60.jpg')"));
    // Plate 7 ends with the single article KV-120, so this row does not survive as it is.
    run(QStringLiteral("insert into Articles (Name, CoverPlateId) values ('stale', 7)"));
    // The second plate has no row: it is skipped, and the others are written.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        ASSERT_TRUE(m_sync.SyncCoverPlateArticles());
        EXPECT_EQ(articleRows(), QStringLiteral("KV-120:7:-"));
        EXPECT_EQ(
            m_ids, (std::array<CDatabaseId, 3> { CDatabaseId(7), CDatabaseId(), CDatabaseId(8) }));
    }
}

TEST_F(CoverPlateSynchronizerTest, ARefusedPlateFailsAndLeavesNoIdBehind)
{
    // The packing-plan picture is required.
    const std::array<CoverPlateRecord, 2> broken
        = { { { "CP 120", "cp/cp120.jpg", "KV-120" }, { "CP X", nullptr, "KV-X" } } };
    m_catalogue.CoverPlateCatalogue
        = BuiltinTable<CoverPlateRecord>(broken, std::span(m_ids).first(2));
    EXPECT_FALSE(m_sync.InsertCoverPlates());
    EXPECT_EQ(plateRows(), QStringLiteral("1:CP 120:cp/cp120.jpg"));
    // The first plate's article is there although the call fails: what was written before the
    // refusal stays.
    EXPECT_EQ(articleRows(), QStringLiteral("KV-120:1:-"));
    EXPECT_EQ(m_ids[0], CDatabaseId(1));
    EXPECT_FALSE(m_ids[1].IsValid());
}

} // namespace
