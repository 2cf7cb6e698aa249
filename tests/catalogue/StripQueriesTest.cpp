/*
 * Checks the queries that offer strips, secondary classes and secondary sleeves for an
 * installation. The queries share one pattern: opening with ids that match nothing succeeds with
 * an empty set, and getters read the current row, so the order of calls within a test matters. The
 * two combination queries refuse null ids and keep the set they had. The rows come from the shared
 * fixture and a further batch of statements run before each test.
 */
#include "CatalogueFixture.h"

#include "catalogue/CInstallClassesCombinations.h"
#include "catalogue/CInstallSleevesCombinations.h"
#include "catalogue/CStrips.h"

namespace {

// Collects from the current row onwards and leaves the set past its last row, so a caller has to
// open or position it again before reading. A set that is not open gives an empty list.
QList<long> stripIds(CStrips& strips)
{
    QList<long> result;
    for (; strips.IsOpen() && !strips.IsEOF(); strips.MoveNext())
        result << strips.GetStripId().GetValue();
    return result;
}

// Moves the set to its end in the same way as stripIds.
QList<long> sleeveCombinationIds(CInstallSleevesCombinations& combinations)
{
    QList<long> result;
    for (; combinations.IsOpen() && !combinations.IsEOF(); combinations.MoveNext())
        result << combinations.GetSleeveCombinationId().GetValue();
    return result;
}

class StripQueriesTest : public CatalogueFixture {
protected:
    void SetUp() override
    {
        // The base class comes first, since the added rows go into the database it prepares.
        CatalogueFixture::SetUp();
        run(installationChoiceStatements());
    }

    CStrips m_strips{&m_db};
};

TEST_F(StripQueriesTest, InstallationStripsAreActiveOnlyPerLinkAndAllPerTypeByNameWithoutCase)
{
    // Strips 91 "Beta", 92 "alpha", 93 "Gamma" (not active) on installation 1 (link 1, type
    // 1); 91 also on installation 3 (link 2, type 1); 94 on installation 2 (link 1, type 2).
    struct Case {
        long type;
        long link; // 0 with forType: OpenForInstallationType
        bool forType;
        QList<long> expected;
    };
    // Strip 92 "alpha" precedes 91 "Beta"; an order that minds letter case would put the capital B
    // first. Type 1 with link 1 leaves out the inactive 93, while the query by type alone includes
    // it. A zero id finds nothing but still opens.
    const Case cases[] = {{1, 1, false, {92, 91}},    {2, 1, false, {94}}, {1, 2, false, {91}},
                          {0, 1, false, {}},          {1, 0, false, {}},   {3, 1, false, {}},
                          {1, 0, true, {92, 91, 93}}, {2, 0, true, {94}},  {0, 0, true, {}}};
    for (const Case& c : cases) {
        const bool opened = c.forType ? m_strips.OpenForInstallationType(id(c.type))
                                      : m_strips.OpenForInstallation(id(c.type), id(c.link));
        ASSERT_TRUE(opened);
        EXPECT_EQ(stripIds(m_strips), c.expected) << c.type << " " << c.link << " " << c.forType;
    }
}

TEST_F(StripQueriesTest, StripGettersFindByIdOrReadTheCurrentRow)
{
    ASSERT_TRUE(m_strips.OpenAll());
    EXPECT_EQ(m_strips.GetStripId(), id(91));
    // A lookup by id moves the set to the row it finds, and a null id then reads that row. The
    // checks below go from 91 to 92 and back to 91, so they cannot be reordered freely.
    EXPECT_EQ(m_strips.GetName(id(92)), QStringLiteral("alpha"));
    EXPECT_NE(m_strips.GetIsNarrow(CDatabaseId()), 0) << "reads strip 92, positioned by GetName";
    EXPECT_EQ(m_strips.GetOnlyForEqualWall(CDatabaseId()), 0);
    EXPECT_NE(m_strips.GetOnlyForEqualWall(id(91)), 0);
    EXPECT_EQ(m_strips.GetIsNarrow(id(91)), 0);
    EXPECT_EQ(m_strips.GetName(CDatabaseId()), QStringLiteral("Beta"));

    // An id not in the set gives the missing values whatever row the set is on.
    EXPECT_EQ(m_strips.GetName(id(99)), QString());
    EXPECT_EQ(m_strips.GetOnlyForEqualWall(id(99)), 0);
    EXPECT_EQ(m_strips.GetIsNarrow(id(99)), 0);

    // Called only to walk the set past its last row; the list is not needed.
    stripIds(m_strips);
    EXPECT_EQ(m_strips.GetName(CDatabaseId()), QString()) << "past the last row";
    EXPECT_EQ(m_strips.GetStripId(), CDatabaseId());
}

TEST_F(StripQueriesTest, SecondaryClassesNeedAnInstallationOfTheMainClassOfThatType)
{
    CInstallClassesCombinations combinations(&m_db);
    // RS (class 1) has links 1 and 2 with installations of type 1: each combination once.
    ASSERT_TRUE(combinations.OpenSecondaryClasses(id(1), id(1)));
    EXPECT_EQ(combinations.GetClassCombinationId(), id(1));
    // Combination 1 is the main class alone, so it has no secondary class.
    EXPECT_EQ(combinations.GetSecondaryClassId(), CDatabaseId());
    EXPECT_EQ(combinations.GetName(), QStringLiteral("RS"));
    combinations.MoveNext();
    EXPECT_EQ(combinations.GetClassCombinationId(), id(2));
    EXPECT_EQ(combinations.GetSecondaryClassId(), id(2));
    // The name is the main class's, even where a secondary class is present.
    EXPECT_EQ(combinations.GetName(), QStringLiteral("RS"));
    combinations.MoveNext();
    EXPECT_TRUE(combinations.IsEOF());

    // The walk above ended past the last row. This gives the refused calls below a position that
    // they must keep.
    ASSERT_TRUE(combinations.FindByClassCombinationId(id(2)));
    // Null ids open nothing: the set keeps its rows and position.
    EXPECT_FALSE(combinations.OpenSecondaryClasses(CDatabaseId(), id(1)));
    EXPECT_FALSE(combinations.OpenSecondaryClasses(id(1), CDatabaseId()));
    EXPECT_TRUE(combinations.IsOpen());
    EXPECT_EQ(combinations.GetClassCombinationId(), id(2));

    ASSERT_TRUE(combinations.OpenSecondaryClasses(id(1), id(3)));
    EXPECT_TRUE(combinations.IsEOF()) << "RS has no installation of type 3";
    EXPECT_EQ(combinations.GetClassCombinationId(), CDatabaseId());
    // Class 2 does have an installation of type 3, so the empty result above is due to the main
    // class and not to the type.
    ASSERT_TRUE(combinations.OpenSecondaryClasses(id(2), id(3)));
    EXPECT_EQ(combinations.GetClassCombinationId(), id(3));
}

TEST_F(StripQueriesTest, SecondarySleevesAddTheWallSleevesForWallInstallationTypes)
{
    // Main sleeve 1: 91 with SL1 (installations of types 1 and 2), 92 without a secondary
    // sleeve, 93 with WS-1 (type 3), 94 with WS-2 (no installation), 95 with SL93 (type 3).
    // Types 1, 3 and 94 are wall types; 94 has no installation and its kind code is 9.
    struct Case {
        long mainSleeve;
        long type;
        QList<long> expected;
    };
    // For main sleeve 1, type 1 gives 91 through SL1, 92 and, as a wall type, 93. Type 2 is no
    // wall type and loses 93. Type 3 swaps 91 for 95, because SL1 has no installation of that
    // type. Type 94 has no installations at all, so only the wall sleeve of 93 remains.
    const Case cases[] = {{1, 1, {91, 92, 93}}, {1, 2, {91, 92}}, {1, 3, {92, 93, 95}},
                          {1, 94, {93}},         {1, 99, {}},      {93, 1, {96}},
                          {93, 3, {}},           {92, 1, {}}};
    CInstallSleevesCombinations combinations(&m_db);
    for (const Case& c : cases) {
        ASSERT_TRUE(combinations.OpenSecondarySleeves(id(c.mainSleeve), id(c.type)));
        EXPECT_EQ(sleeveCombinationIds(combinations), c.expected) << c.mainSleeve << " " << c.type;
    }

    // The last case left the set empty, so it is opened again to have rows to look up.
    ASSERT_TRUE(combinations.OpenSecondarySleeves(id(1), id(1)));
    ASSERT_TRUE(combinations.FindBySleeveCombinationId(id(92)));
    EXPECT_EQ(combinations.GetSecondarySleeveId(), CDatabaseId());
    EXPECT_FALSE(combinations.OpenSecondarySleeves(CDatabaseId(), id(1)));
    EXPECT_FALSE(combinations.OpenSecondarySleeves(id(1), CDatabaseId()));
    EXPECT_EQ(combinations.GetSleeveCombinationId(), id(92)) << "the open set is kept";
    ASSERT_TRUE(combinations.FindBySleeveCombinationId(id(93)));
    // This 91 is a sleeve, WS-1, and not combination 91: sleeves and combinations are numbered
    // separately.
    EXPECT_EQ(combinations.GetSecondarySleeveId(), id(91));
}

} // namespace
