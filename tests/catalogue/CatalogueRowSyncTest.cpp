/*
 * Copies small lists of plates into CoverPlates through CatalogueRowSync and compares the stored
 * rows and returned ids. The copy helper takes each plate through Locate, SetText and Save on one
 * opened table, and the sync object remembers which rows were saved. The deletion tests therefore
 * call DeleteRowsNotKept on the same object that did the copying, after closing its rows. The last
 * test turns to Sleeves for values that may be absent and for the build number comparison.
 */
#include "catalogue/sync/CatalogueRowSync.h"

#include "CatalogueDatabase.h"

#include "db/SqlTemplate.h"

#include <vector>

namespace {

struct Plate {
    const char* name;
    const char* picture; // null: the required picture is left out and the row is refused
};

class CatalogueRowSyncTest : public CatalogueDatabase {
protected:
    /// Copies `plates` into CoverPlates keyed by Name, writing the ids back to `ids`.
    bool copy(const std::vector<Plate>& plates, std::vector<CDatabaseId>& ids, CatalogueRowSync& sync)
    {
        // Default ids are invalid, so a plate that is refused or never reached leaves an invalid
        // id, whatever the vector held before.
        ids.assign(plates.size(), CDatabaseId());
        if (!sync.Open(QStringLiteral("CoverPlates")))
            return false;
        for (std::size_t i = 0; i < plates.size(); ++i) {
            QString filter;
            // The template quotes the name, so the apostrophe in "O'Brien Пластина" does not end
            // the SQL literal.
            FormatSql(filter, QStringLiteral("Name = {*}"), plates[i].name);
            // The chain stops at the first step that fails. Later plates are then not tried, but
            // rows saved before stay stored.
            if (!sync.Locate(filter, QStringLiteral("CoverPlateId"), &ids[i])
                || !sync.SetText(QStringLiteral("Name"), plates[i].name)
                || !sync.SetText(QStringLiteral("PackPlanImg"), plates[i].picture) || !sync.Save(&ids[i]))
                return false;
        }
        return true;
    }
    bool copy(const std::vector<Plate>& plates, std::vector<CDatabaseId>& ids)
    {
        // This sync object and its record of kept rows end with the call, so a test that deletes
        // afterwards must pass in its own.
        CatalogueRowSync sync(m_storage);
        return copy(plates, ids, sync);
    }
    QString table() { return column(QStringLiteral("select CoverPlateId || ':' || Name || ':' || PackPlanImg as n from CoverPlates order by CoverPlateId")); }
};

TEST_F(CatalogueRowSyncTest, RewritesFoundRowsInPlaceAndWritesBackTheIdsOfAddedOnes)
{
    run(QStringLiteral("insert into CoverPlates (Name, PackPlanImg) values ('B', 'old.jpg')"));
    // Matches no plate and takes id 2; it must survive, because copying alone deletes nothing.
    run(QStringLiteral("insert into CoverPlates (Name, PackPlanImg) values ('Z', 'z.jpg')"));
    std::vector<CDatabaseId> ids;
    ASSERT_TRUE(copy({ { "a", "a.jpg" }, { "b", "b.jpg" }, { "O'Brien Пластина", "c.jpg" } }, ids));
    // "b" finds "B" (keys ignore case) and keeps id 1; the others get new ids, written back.
    EXPECT_EQ(table(), QStringLiteral("1:b:b.jpg,2:Z:z.jpg,3:a:a.jpg,4:O'Brien Пластина:c.jpg"));
    // The ids follow the order of the plates, not of the table: "a" is 3, "b" is 1.
    EXPECT_EQ(ids, (std::vector<CDatabaseId> { CDatabaseId(3), CDatabaseId(1), CDatabaseId(4) }));

    // A second run changes nothing and finds the same ids.
    std::vector<CDatabaseId> again;
    ASSERT_TRUE(copy({ { "a", "a.jpg" }, { "b", "b.jpg" }, { "O'Brien Пластина", "c.jpg" } }, again));
    EXPECT_EQ(table(), QStringLiteral("1:b:b.jpg,2:Z:z.jpg,3:a:a.jpg,4:O'Brien Пластина:c.jpg"));
    EXPECT_EQ(again, ids);
}

TEST_F(CatalogueRowSyncTest, ARefusedRowFailsAndLeavesNoIdBehind)
{
    run(QStringLiteral("insert into CoverPlates (Name, PackPlanImg) values ('kept', 'k.jpg')"));
    std::vector<CDatabaseId> ids;
    CatalogueRowSync sync(m_storage);
    EXPECT_FALSE(copy({ { "new", "n.jpg" }, { "refused", nullptr } }, ids, sync));
    EXPECT_EQ(ids[0], CDatabaseId(2));
    EXPECT_FALSE(ids[1].IsValid());
    // Only the stored rows count as kept.
    sync.rows().Close();
    // The row named 'kept' goes in spite of its name: no plate matched it, so only id 2 was saved
    // through this object.
    ASSERT_TRUE(sync.DeleteRowsNotKept(QStringLiteral("CoverPlates"), QStringLiteral("CoverPlateId")));
    EXPECT_EQ(table(), QStringLiteral("2:new:n.jpg"));
}

TEST_F(CatalogueRowSyncTest, DeletesOnlyRowsNotKeptAndNothingWhenNoneWasKept)
{
    run(QStringLiteral("insert into CoverPlates (Name, PackPlanImg) values ('old', 'o.jpg')"));
    CatalogueRowSync none(m_storage);
    ASSERT_TRUE(none.Open(QStringLiteral("CoverPlates")));
    none.rows().Close();
    // With no row saved the call succeeds but deletes nothing, so an empty run cannot clear the
    // table.
    ASSERT_TRUE(none.DeleteRowsNotKept(QStringLiteral("CoverPlates"), QStringLiteral("CoverPlateId")));
    EXPECT_EQ(table(), QStringLiteral("1:old:o.jpg"));

    std::vector<CDatabaseId> ids;
    CatalogueRowSync sync(m_storage);
    ASSERT_TRUE(copy({ { "x", "x.jpg" }, { "y", "y.jpg" } }, ids, sync));
    sync.rows().Close();
    ASSERT_TRUE(sync.DeleteRowsNotKept(QStringLiteral("CoverPlates"), QStringLiteral("CoverPlateId")));
    EXPECT_EQ(table(), QStringLiteral("2:x:x.jpg,3:y:y.jpg"));
}

TEST_F(CatalogueRowSyncTest, OptionalColumnsAndBuildGates)
{
    run(QStringLiteral("insert into Sleeves (Name, SpecificationType, SpecificationKitName, UseWithEx) values ('s', 7, 'kit', 1)"));
    struct Case {
        long build, threshold;
        bool open;
    };
    // Above is a strict comparison: build 38 is not above 38, while 39 is.
    for (const Case& c : { Case { 38, 38, false }, Case { 39, 38, true }, Case { 132, 131, true } }) {
        ASSERT_TRUE(m_storage.SetBuildNumber(c.build));
        CatalogueRowSync sync(m_storage);
        ASSERT_TRUE(sync.Open(QStringLiteral("Sleeves")));
        EXPECT_EQ(sync.Above(c.threshold), c.open) << c.build << " " << c.threshold;
    }
    CatalogueRowSync sync(m_storage);
    ASSERT_TRUE(sync.Open(QStringLiteral("Sleeves")));
    ASSERT_TRUE(sync.Locate(QStringLiteral("Name = 's'")));
    EXPECT_TRUE(sync.Found());
    // Absent values leave the row's own; present ones are written.
    ASSERT_TRUE(sync.SetOptionalLong(QStringLiteral("SpecificationType"), -1));
    // An invalid id counts as absent, like the -1 before it and the null pointer after it.
    ASSERT_TRUE(sync.SetOptionalId(QStringLiteral("UseWithEx"), CDatabaseId()));
    ASSERT_TRUE(sync.SetText(QStringLiteral("SpecificationKitName"), nullptr));
    // The insert gave no ImgJpg, so the final IsNull of 0 checks that this call stored a text
    // where a null pointer would have been skipped.
    ASSERT_TRUE(sync.SetText(QStringLiteral("ImgJpg"), ""));
    ASSERT_TRUE(sync.Save());
    sync.rows().Close();
    EXPECT_EQ(column(QStringLiteral("select SpecificationType || ':' || SpecificationKitName || ':' || UseWithEx || ':' || IsNull(ImgJpg) as n from Sleeves")),
        QStringLiteral("7:kit:1:0"));
}

} // namespace
