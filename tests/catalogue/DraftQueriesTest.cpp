/*
 * Opens the draft queries of CTechnicalInfo by class, by frame and over all drafts, and checks the
 * row order, the filters and the values that the getters return. One object is reopened again and
 * again, and a successful open leaves it on the first row of the new set. Getters with a valid
 * draft id answer for that draft, while those given a null id, or taking none, answer for the
 * current row. The order of calls within a test therefore matters.
 */
#include "CatalogueFixture.h"

#include "catalogue/CTechnicalInfo.h"

namespace {

/// The draft ids of the rows of the query just opened, in order.
QList<long> draftIds(CTechnicalInfo& drafts)
{
    QList<long> ids;
    // Walks on from the current row and leaves the query at its end, so a caller that wants a row
    // afterwards has to open again. A closed query gives an empty list, because IsOpen() is tested
    // before IsEOF().
    for (; drafts.IsOpen() && !drafts.IsEOF(); drafts.MoveNext())
        ids << drafts.GetDraftInfoId().GetValue();
    return ids;
}

class DraftQueriesTest : public CatalogueFixture {};

TEST_F(DraftQueriesTest, DraftsOfAClassComeFewestOpeningsFirstThenSmallestArea)
{
    struct Case {
        long frame;
        double diameter;
        QList<long> drafts;
    };
    // Frame 0 sets no frame condition, while frame 2 cuts the list to its own drafts 5 and 3.
    // Diameters 0, -1 and 1e-6 give the same list, so a tiny positive value also counts as no
    // condition. At 60 no draft is left, yet the open still succeeds.
    const Case cases[] = {
        {0, 0, {5, 1, 2, 3}},    // 1 opening (8100, then 16000), 2 openings, 4 openings
        {0, -1, {5, 1, 2, 3}},   // no diameter condition: the inactive frame 2 too
        {0, 1e-6, {5, 1, 2, 3}},
        {0, 40, {1, 2}},         // only active frames whose packing range holds 40
        {0, 60, {}},
        {2, 0, {5, 3}},
    };
    CTechnicalInfo drafts(&m_db);
    for (const Case& c : cases) {
        ASSERT_TRUE(drafts.OpenForClass(id(1), id(c.frame), c.diameter));
        EXPECT_EQ(draftIds(drafts), c.drafts) << c.frame << " " << c.diameter;
    }
    // The loop left the query at its end. Opening it again puts it on draft 5, which the refused
    // open below must not disturb.
    ASSERT_TRUE(drafts.OpenForClass(id(1), CDatabaseId(), 0));
    EXPECT_FALSE(drafts.OpenForClass(CDatabaseId(), CDatabaseId(), 0));
    EXPECT_EQ(drafts.GetDraftInfoId(), id(5)) << "the previous query stays open";
    EXPECT_EQ(drafts.GetFrameId(), id(2));
    double x = -1, y = -1;
    EXPECT_FALSE(drafts.GetExternalXY(x, y, true, CDatabaseId())) << "the unit size is not selected here";
    EXPECT_TRUE(drafts.GetTotalPackingXY(x, y, id(3)));
    EXPECT_EQ(x, 240.0);
    EXPECT_EQ(y, 240.0);
}

TEST_F(DraftQueriesTest, DraftsOfAFrameAreListedOncePerMaterial)
{
    CTechnicalInfo drafts(&m_db);
    ASSERT_TRUE(drafts.OpenForFrame(id(1), CDatabaseId(), CDatabaseId()));
    QList<double> weights;
    QList<long> ids;
    // Id and weight are read in the same pass, since a row stands for one draft with one material:
    // draft 1 has three rows and draft 2 has one.
    for (; !drafts.IsEOF(); drafts.MoveNext()) {
        ids << drafts.GetDraftInfoId().GetValue();
        weights << drafts.GetWeight(CDatabaseId());
    }
    EXPECT_EQ(ids, (QList<long>{1, 1, 1, 2}));
    EXPECT_EQ(weights, (QList<double>{1.5, 2.5, 3.5, 4.0}));

    ASSERT_TRUE(drafts.OpenForFrame(id(1), id(2), CDatabaseId()));
    EXPECT_EQ(draftIds(drafts), QList<long>{1});
    ASSERT_TRUE(drafts.OpenForFrame(id(1), CDatabaseId(), id(2)));
    EXPECT_EQ(draftIds(drafts), QList<long>{2});
    // Unlike OpenForClass, which refuses a null class, this open succeeds without rows.
    ASSERT_TRUE(drafts.OpenForFrame(CDatabaseId(), CDatabaseId(), CDatabaseId()));
    EXPECT_TRUE(drafts.IsEOF()) << "the null frame opens an empty set";

    ASSERT_TRUE(drafts.OpenForFrame(id(2), CDatabaseId(), CDatabaseId()));
    EXPECT_TRUE(drafts.HasCoverPlate(id(3)));
    EXPECT_EQ(drafts.GetComprUnitPackPlnImg(CDatabaseId()), QStringLiteral("cu.pln"));
    EXPECT_EQ(drafts.GetComprUnitWeight(CDatabaseId()), 0.5);
    EXPECT_EQ(drafts.GetDraftInfoIdByName(QStringLiteral("S4 1x1")), id(5));
    EXPECT_EQ(drafts.GetDraftInfoIdByName(QStringLiteral("S2 1x1")), CDatabaseId()) << "another frame's draft";
}

TEST_F(DraftQueriesTest, PackingSizesWithAndWithoutTheCompressionUnit)
{
    run({"update DraftsInfo set PackingSpaceX = 60.7 where DraftInfoId = 1",
         "update DraftsInfo set PackingSpaceX = 0.5 where DraftInfoId = 2"});
    struct Case {
        long frame;
        long draft;
        bool withUnit;
        double x;
        double y;
        double displayX;
        bool display;
    };
    const Case cases[] = {
        {1, 1, true, 60, 120, 60, true},   // display width: the packing space rounded down
        {1, 1, false, 60, 105, 60, true},  // the unit is 15 high
        {1, 2, true, 60, 120, 0, false},   // a space of 0.5 rounds down to 0
        {5, 6, false, 60, 60, 60, true},   // no unit: the whole height
    };
    CTechnicalInfo drafts(&m_db);
    for (const Case& c : cases) {
        ASSERT_TRUE(drafts.OpenForFrame(id(c.frame), CDatabaseId(), CDatabaseId()));
        double x = -1, y = -1;
        EXPECT_TRUE(drafts.GetPackingXY(x, y, c.withUnit, id(c.draft)));
        EXPECT_EQ(x, c.x) << c.draft << " " << c.withUnit;
        EXPECT_EQ(y, c.y) << c.draft << " " << c.withUnit;
        // x still holds the 60 read above, which would also pass as the display width of draft 1.
        x = 0;
        y = 0;
        EXPECT_EQ(drafts.GetDisplayPackingXY(x, y, c.withUnit, id(c.draft)), c.display) << c.draft;
        EXPECT_EQ(x, c.displayX) << c.draft;
    }
    // Back to the first row, draft 1, because the two getters below take no id.
    ASSERT_TRUE(drafts.OpenForFrame(id(1), CDatabaseId(), CDatabaseId()));
    EXPECT_EQ(drafts.GetPackingAreaExclUnit(), 60.0 * 105.0);
    EXPECT_EQ(drafts.GetPerimeter(), (100.0 + 160.0) * 2.0);
}

TEST_F(DraftQueriesTest, RoundOpeningsAndDraftGettersOnAllDrafts)
{
    run({"update DraftsInfo set ApertureDiamMax = 5 where DraftInfoId = 1"});
    CTechnicalInfo drafts(&m_db);
    ASSERT_TRUE(drafts.OpenAll());
    EXPECT_TRUE(drafts.HasApertureDiam(id(4)));
    // Reads the row of draft 4, on which the call before it left the query. The factor is 3.14 and
    // not a more exact pi: 160 * 3.14 = 502.4, where pi would give about 502.65.
    EXPECT_DOUBLE_EQ(drafts.GetPerimeter(), 160.0 * 3.14);
    EXPECT_FALSE(drafts.HasApertureDiam(id(1))) << "only the minimum counts";
    long across = -1, down = -1, openings = -1;
    EXPECT_TRUE(drafts.GetApertureNumXY(across, down, id(3)));
    // The null id reads draft 3 again, the row that GetApertureNumXY has just used.
    EXPECT_TRUE(drafts.GetFrameOpenings(openings, CDatabaseId()));
    EXPECT_EQ(openings, across * down);
    EXPECT_EQ(openings, 4);
    EXPECT_FALSE(drafts.GetFrameOpenings(openings, id(99)));
    EXPECT_EQ(drafts.GetDxfPath(id(2)), QStringLiteral("s21x2.dxf"));
    EXPECT_EQ(drafts.GetComprUnitType(id(2)), 0) << "not selected by this query";
}

} // namespace
