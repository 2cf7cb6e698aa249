/*
 * Checks the rows that the CSleeves openers select and how its getters read them. The tests work
 * on one set, m_sleeves, over the fixture's database with sleeve and article rows added. Each
 * opener replaces the query before it. Getters given an id search for it and leave the set on the
 * row found; given the null id, some read the current row and the strict ones return nothing. The
 * order of the checks within a test therefore matters.
 */
#include "CatalogueFixture.h"

#include "catalogue/CSleeves.h"
#include "model/CJBSProductsFilter.h"

#include <QList>

namespace {

class SleeveQueriesTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        // The base class comes first, since the added statements work on the database it sets up.
        CatalogueFixture::SetUp();
        run(sleeveAndArticleStatements());
    }

    /// The type id of every row, 0 for a row of a link without a type.
    static QList<long> typeIds(CSleeves& set)
    {
        QList<long> ids;
        // The walk ends behind the last row, so a query must be opened again before it can be
        // listed once more.
        for (; set.IsOpen() && !set.IsEOF(); set.MoveNext())
            ids << set.GetTypeId().GetValue();
        return ids;
    }

    CSleeves m_sleeves{&m_db};
};

TEST_F(SleeveQueriesTest, TypesAllowedForAClassDraftSleeveEmcAndEx)
{
    struct Case {
        long classId;
        long draftId;
        long sleeveId;
        bool emc;
        bool ex;
        QList<long> types;
        const char* why;
    };
    // The row of Null columns, listed as 0, passes the draft and EMC conditions and is dropped by
    // Ex. Draft 4 shows this: type 10 with 100 mm lies below 110 and goes, while type 11 and the 0
    // stay. A link without a sleeve gives such a row for class 2, but none for class 4, where it
    // is the only link.
    const Case cases[] = {
        {1, 0, 0, false, false, {10, 11, 0}, "RS: the types of SL1, then one row for its links without a type"},
        {1, 10, 0, false, false, {10, 11, 0}, "draft 10's aperture 100 to 115 holds both bounds"},
        {1, 4, 0, false, false, {11, 0}, "draft 4's aperture 110 to 120 leaves out the 100 mm type"},
        {1, 0, 1, false, false, {10, 11}, "only the link to SL1"},
        {1, 0, 3, false, false, {0}, "SL3 has no types: the link's row of Null columns"},
        {1, 0, 0, false, true, {10, 11}, "Ex drops the Null row"},
        {1, 0, 0, true, false, {11, 0}, "only type 11's draft has an EMC material"},
        {2, 0, 0, false, false, {12, 0}, "RG: Kit's, and its link without a sleeve"},
        {2, 0, 0, false, true, {}, "Kit's is no Ex sleeve"},
        {4, 0, 0, false, false, {}, "WF's only link names no sleeve"},
        {0, 0, 0, false, false, {}, "the null class matches no link"},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(m_sleeves.OpenForClass(id(c.classId), id(c.draftId), id(c.sleeveId), c.emc, c.ex)) << c.why;
        EXPECT_EQ(typeIds(m_sleeves), c.types) << c.why;
    }
}

TEST_F(SleeveQueriesTest, SleeveNamesForAClassAndForAFilter)
{
    // The null id reads the name of the current row, so the walk is not disturbed by a search. A
    // row without a sleeve gives an empty name.
    auto names = [this] {
        QStringList result;
        for (; m_sleeves.IsOpen() && !m_sleeves.IsEOF(); m_sleeves.MoveNext())
            result << m_sleeves.GetSleeveName(CDatabaseId());
        return result;
    };
    ASSERT_TRUE(m_sleeves.OpenNamesForClass(id(1), false, false));
    EXPECT_EQ(names(), (QStringList{"SL1", ""}));
    ASSERT_TRUE(m_sleeves.OpenNamesForClass(id(1), true, true));
    EXPECT_EQ(names(), (QStringList{"SL1"}));
    ASSERT_TRUE(m_sleeves.OpenNamesForClass(id(4), false, false));
    EXPECT_EQ(names(), QStringList());

    struct Case {
        long classId;
        int wallType;
        int installation;
        bool ex;
        QStringList sleeves;
    };
    const int anyWall = CJBSProductsFilter::NoWallTypeRadioId;
    const int anyInstallation = CJBSProductsFilter::NoInstallationTypeRadioId;
    // The two "No" ids set no condition. Unlike OpenNamesForClass, the filter query gives no empty
    // name for class 1, and the null class gives no sleeves instead of those of all classes.
    const Case cases[] = {
        {1, anyWall, anyInstallation, false, {"SL1"}}, {1, 14516, anyInstallation, false, {"SL1"}},
        {1, 14517, anyInstallation, false, {}},        {1, anyWall, 14531, false, {"SL1"}},
        {1, anyWall, 14532, false, {}},                {2, anyWall, anyInstallation, false, {"Kit's"}},
        {2, anyWall, anyInstallation, true, {}},       {2, 14518, 14531, false, {"Kit's"}},
        {0, anyWall, anyInstallation, false, {}},
    };
    for (const Case& c : cases) {
        // A new filter for each case keeps settings of the case before from leaking in.
        CJBSProductsFilter filter;
        filter.SetClassId(id(c.classId));
        filter.SetWallTypeRadioId(c.wallType);
        filter.SetInstallationTypeRadioId(c.installation);
        filter.SetEx(c.ex);
        ASSERT_TRUE(m_sleeves.OpenForFilter(filter));
        EXPECT_EQ(names(), c.sleeves) << c.classId << " " << c.wallType << " " << c.installation << " " << c.ex;
    }
}

TEST_F(SleeveQueriesTest, TypeGettersSearchOrReadTheCurrentRow)
{
    ASSERT_TRUE(m_sleeves.OpenAllTypes());
    EXPECT_EQ(m_sleeves.GetNameOfType(CDatabaseId()), QStringLiteral("SL1")) << "the null id reads the first row";
    EXPECT_EQ(m_sleeves.GetTypeFullName(id(10)), QStringLiteral("SL1 D100"));
    EXPECT_EQ(m_sleeves.GetTypeFullName(id(12)), QStringLiteral("Kit's ")) << "an empty draft name";
    EXPECT_EQ(m_sleeves.GetTypeFullName(id(99)), QString());
    // This search moves the set to type 11, which the next line relies on when it passes the null
    // id.
    EXPECT_EQ(m_sleeves.GetDraftInfoId(id(11)), id(11));
    EXPECT_EQ(m_sleeves.GetDxfPath(CDatabaseId()), QStringLiteral("sleeve11.dxf")) << "still on type 11";
    EXPECT_EQ(m_sleeves.GetTypeImgJpg(id(13)), QStringLiteral("sl4.jpg")) << "the sleeve's picture";

    // The start value -1 cannot be taken for a diameter, so it shows whether a getter wrote its
    // outputs.
    double min = -1;
    double max = -1;
    EXPECT_TRUE(m_sleeves.GetExternalDiamMinMax(id(11), min, max));
    EXPECT_EQ(min, 140);
    EXPECT_EQ(max, 150);
    EXPECT_TRUE(m_sleeves.GetApertureDiamMinMax(id(10), min, max));
    EXPECT_EQ(min, 100);
    EXPECT_EQ(max, 115);
    // The factor is 3.14 and not a more exact pi: 130 gives 408.2, where pi would give about
    // 408.41 and fail this comparison.
    EXPECT_DOUBLE_EQ(m_sleeves.GetPerimeter(id(10)), 130 * 3.14);
    // A search without a match gives 0 and leaves the set on type 10, where the strict getters
    // below start.
    EXPECT_EQ(m_sleeves.GetPerimeter(id(99)), 0.0);

    // The strict getters give nothing for the null id although the set stands on type 10.
    EXPECT_EQ(m_sleeves.GetSleeveIdOfType(CDatabaseId()), CDatabaseId());
    EXPECT_EQ(m_sleeves.GetSpecification(CDatabaseId()), QString());
    EXPECT_EQ(m_sleeves.GetSleeveIdOfType(id(12)), id(2));
    EXPECT_EQ(m_sleeves.GetSpecification(id(12)), QStringLiteral("K2"));
    EXPECT_EQ(m_sleeves.GetSpecification(id(13)), QString()) << "a kit name without SpecificationType 1";

    EXPECT_EQ(m_sleeves.GetTypeIdByName(QStringLiteral("Kit's")), id(12)) << "the apostrophe is doubled";
    EXPECT_EQ(m_sleeves.GetTypeIdByName(QString()), CDatabaseId());
}

TEST_F(SleeveQueriesTest, NullColumnsOfALinkWithoutATypeAreNotRead)
{
    // SL3 has no types, so the query has one row whose type and draft columns are Null. The
    // getters below must notice that before they convert a value.
    ASSERT_TRUE(m_sleeves.OpenForClass(id(1), CDatabaseId(), id(3), false, false));
    double min = -1;
    double max = -1;
    EXPECT_FALSE(m_sleeves.GetApertureDiamMinMax(CDatabaseId(), min, max));
    EXPECT_EQ(min, -1) << "min unread, so neither output is written";
    EXPECT_EQ(max, -1);
    EXPECT_EQ(m_sleeves.GetDraftInfoId(CDatabaseId()), CDatabaseId());
    EXPECT_EQ(m_sleeves.GetPerimeter(CDatabaseId()), 0.0);
    EXPECT_EQ(m_sleeves.GetTypeFullName(CDatabaseId()), QString());
}

TEST_F(SleeveQueriesTest, SleeveGettersAndWeights)
{
    ASSERT_TRUE(m_sleeves.OpenAll());
    EXPECT_EQ(m_sleeves.GetSleeveName(CDatabaseId()), QStringLiteral("SL1"));
    // The set stands on SL1 here, as the line above shows, yet the strict getter does not fall
    // back on it.
    EXPECT_EQ(m_sleeves.GetSleeveNameById(CDatabaseId()), QString()) << "strict";
    EXPECT_EQ(m_sleeves.GetSleeveNameById(id(3)), QStringLiteral("SL3"));
    // The search for sleeve 3 moved the set, so the null id now reads a different row than at the
    // start of the test.
    EXPECT_EQ(m_sleeves.GetSleeveImgJpg(CDatabaseId()), QStringLiteral("sl3.jpg")) << "left on sleeve 3";
    EXPECT_EQ(m_sleeves.GetSleeveImgJpg(id(2)), QString()) << "a Null picture";
    EXPECT_EQ(m_sleeves.GetSleeveName(id(9)), QString());
    EXPECT_EQ(m_sleeves.GetSleeveIdByName(QStringLiteral("Kit's")), id(2));
    EXPECT_EQ(m_sleeves.GetSleeveIdByName(QStringLiteral("none")), CDatabaseId());

    ASSERT_TRUE(m_sleeves.OpenDraftMaterialWeight(id(10), id(1)));
    EXPECT_DOUBLE_EQ(m_sleeves.GetWeight(), 2.25);
    // Opening succeeds for material 2 as well, although the weight read is 0, so the opener's
    // result does not tell whether there is a weight.
    ASSERT_TRUE(m_sleeves.OpenDraftMaterialWeight(id(10), id(2)));
    EXPECT_EQ(m_sleeves.GetWeight(), 0.0);
}

} // namespace
