/*
 * Writes the exclude regions of the fixture catalogue into the database and checks both sides, the
 * rows and the ids stored in the records. The writer adds one row per record in catalogue order
 * and does not look for rows that are already there.
 */
#include "catalogue/sync/ExcludeRegionWriter.h"

#include "CatalogueDatabase.h"
#include "FixtureCatalogue.h"

#include "catalogue/sync/CatalogueRowSync.h"

#include <vector>

namespace {

class ExcludeRegionWriterTest : public CatalogueDatabase {
protected:
    // The ids live in storage that outlasts this object, so they are cleared before and after each
    // test to keep one test's ids out of the next.
    ExcludeRegionWriterTest() { m_catalogue.resetIds(); }
    ~ExcludeRegionWriterTest() override { m_catalogue.resetIds(); }

    bool write()
    {
        CatalogueRowSync regions(m_storage);
        return regions.Open(QStringLiteral("ExcludeRegions")) && ExcludeRegionWriter(m_catalogue).WriteExcludeRegions(regions);
    }
    std::vector<long> ids() const
    {
        std::vector<long> values;
        for (int i = 0; i < m_catalogue.ExcludeRegionCatalogue.size(); ++i)
            values.push_back(m_catalogue.ExcludeRegionCatalogue.id(i).GetValue());
        return values;
    }
    QString rows()
    {
        return column(QStringLiteral("select ExcludeRegionId || ':' || LeftX || ' ' || BottomY || ' ' || ExternalX || ' ' || "
                                     "ExternalY as n from ExcludeRegions order by ExcludeRegionId"));
    }

    BuiltinCatalogue m_catalogue = fixtureCatalogue();
};

TEST_F(ExcludeRegionWriterTest, EveryCallAddsTheRegionsAndTheRecordsNameTheNewRows)
{
    ASSERT_TRUE(write());
    // The first region is all zeros and still gets a row.
    EXPECT_EQ(rows(), QStringLiteral("1:0.0 0.0 0.0 0.0,2:20.0 0.0 20.0 20.0,3:20.0 0.0 40.0 40.0"));
    EXPECT_EQ(ids(), (std::vector<long> { 1, 2, 3 }));

    ASSERT_TRUE(write());
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from ExcludeRegions")), 6);
    EXPECT_EQ(ids(), (std::vector<long> { 4, 5, 6 }));
}

TEST_F(ExcludeRegionWriterTest, ARefusedRowFailsAndLeavesNoId)
{
    // The regions are 0, 20 and 40 wide, so only the third is refused. The first two rows and
    // their ids stay, and the third id reads 0.
    run(QStringLiteral("create trigger RefuseLargeRegion before insert on ExcludeRegions when new.ExternalX > 30 "
                       "begin select raise(abort, 'refused'); end"));
    EXPECT_FALSE(write());
    EXPECT_EQ(ids(), (std::vector<long> { 1, 2, 0 }));
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from ExcludeRegions")), 2);
}

} // namespace
