/*
 * Checks which rows the CSealingModules queries return, in which order, and what the searches and
 * getters then read from them. A test changes rows through run(), opens a query on a set bound to
 * the fixture's m_db, and either walks it with rowIds or asks it for values. Lookups see only the
 * query that is open, so module 33 is missing after one opener and found after another.
 * SelectModuleForDiameter is called without an opener before it.
 */
#include "CatalogueFixture.h"

#include "catalogue/CSealingModules.h"

namespace {

/// The ids of the rows of the query just opened, in order.
QList<long> rowIds(CSealingModules& modules)
{
    QList<long> ids;
    // The walk leaves the set at its end. A set that isn't open gives the same empty list as a
    // query without rows, so the tests check the opener's result separately.
    for (; modules.IsOpen() && !modules.IsEOF(); modules.MoveNext())
        ids << modules.GetSealingModuleId().GetValue();
    return ids;
}

class SealingModuleQueriesTest : public CatalogueFixture {};

TEST_F(SealingModuleQueriesTest, CableModulesFollowTheClassModuleTypeAndFamilies)
{
    struct Case {
        long classId;
        QList<long> detailedTypes;
    };
    // These lists can be compared with module ids because the modules met here have their detailed
    // type as id. Class 5 expects true with no rows: the opener reports that the query opened, not
    // that it found anything.
    const Case cases[] = {
        {1, {27, 33}},                                  // module type 1
        {4, {27, 33, 34, 48, 51}},                      // type 1, first family: 27 to 51 less 38 to 50 but 48
        {2, {38, 40}},                                  // type 2
        {5, {}},                                        // type 3, second family: 41 to 47 removed again
        {6, {5, 52}},                                   // type 0
        {7, {27, 33, 34, 38, 40, 41, 47, 48, 50, 51}}, // type 8
        {8, {54, 64}},                                  // type 9
        {99, {5, 52}},                                  // no such class: type 0
    };
    CSealingModules modules(&m_db);
    for (const Case& c : cases) {
        EXPECT_TRUE(modules.OpenForCable(id(c.classId), 0, 0, false, 0)) << c.classId;
        EXPECT_EQ(rowIds(modules), c.detailedTypes) << c.classId;
    }
}

TEST_F(SealingModuleQueriesTest, CableModulesCoverTheWholeDiameterIntervalAndFilterVariants)
{
    // For 20 to 24 a module needs a minimum of at most 20 and a maximum of at least 24: 301 has 18
    // to 25, but 302 ends at 23 and 303 starts at 21. 304 carries the extra flag that plainOnly
    // drops, and 306 has 0 cable places. The update keeps 27 and 33 out of the interval.
    run({moduleRow(301, "R1825", 28, 1, 18, 25, 1, 20, 30), moduleRow(302, "R1823", 28, 1, 18, 23, 1, 20, 30),
         moduleRow(303, "R2130", 28, 1, 21, 30, 1, 20, 30), moduleRow(304, "R1825W", 28, 1, 18, 25, 1, 20, 30, true),
         moduleRow(305, "R1825E", 28, 2, 18, 25, 1, 20, 30), moduleRow(306, "F", 28, 1, 18, 25, 0, 20, 30),
         "update SealingModules set MinValue = 0, MaxValue = 0 where SealingModuleId in (27, 33)"});
    struct Case {
        bool plainOnly;
        long emcType;
        QList<long> ids;
    };
    const Case cases[] = {{false, 0, {301, 304, 305}}, {true, 0, {301, 305}}, {false, 2, {305}}};
    CSealingModules modules(&m_db);
    for (const Case& c : cases) {
        EXPECT_TRUE(modules.OpenForCable(id(1), 20, 24, c.plainOnly, c.emcType));
        EXPECT_EQ(rowIds(modules), c.ids) << c.plainOnly << " " << c.emcType;
    }
    EXPECT_TRUE(modules.OpenForCable(id(1), 0, 0, false, 0));
    // The first set still has a query open from the line above, so only a fresh one can show that
    // the refused call opened nothing.
    CSealingModules unopened(&m_db);
    EXPECT_FALSE(unopened.OpenForCable(id(1), -0.5, 10, false, 0));
    EXPECT_FALSE(unopened.IsOpen()) << "a negative minimum opens nothing";
}

TEST_F(SealingModuleQueriesTest, ModuleChoiceByDiameterScoresRangesWithItsToleranceAndKeepsTheEarlierOnATie)
{
    // Only modules of detailed type 28 in class RS's range; the fixture's 27 and 33 are made
    // too small to compete.
    run({"update SealingModules set MaxValue = 1 where SealingModuleId in (27, 33)",
         moduleRow(401, "A", 28, 1, 10, 20, 1, 20, 30), moduleRow(402, "B", 28, 1, 14, 18, 1, 20, 50),
         moduleRow(403, "C", 28, 1, 12, 22, 1, 20, 40), moduleRow(404, "D", 28, 1, 15, 25, 1, 20, 35),
         moduleRow(405, "E", 28, 1, 15, 30, 0, 20, 10), moduleRow(406, "F", 28, 1, 23, 26, 3, 40, 13.33)});
    struct Case {
        double diameter;
        long tolerance;
        long expected;
    };
    // Without a tolerance the nearest middle wins: 16 is 0 from B, 1 from A and C, and 4 from D.
    // Tolerance 10 asks for 20 to 22, and then the room left above decides: C leaves 0 and D 3,
    // although D's middle is nearer to 20. At 24.5 D wins from 4.5 away because whole millimetre
    // sides go before distance.
    const Case cases[] = {
        {16, 0, 402},   // middles: A 15, B 16, C 17, D 20
        {17, 0, 403},   // C's middle; E has no cable places
        {16.5, 0, 403}, // B and C both 0.5 away: C is listed first (lower), although its id is higher
        {20, 10, 403},  // covering 20 to 22: C (max 22) beats D (max 25)
        {0, 0, 0},      // no diameter
        {40, 0, 0},     // nothing covers it
        {26, 0, 406},   // only the module a third of 40 mm high covers it
        {24.5, 0, 404}, // F's middle, but D's sides are whole millimetres
        {10, 0, 401},   // A's lower end
        {9.996, 0, 401}, // compared in hundredths: 10.00
        {26.004, 0, 406}, // F's upper end in hundredths
        {30, 0, 0},     // only E reaches 30, and it has no cable places
    };
    CSealingModules modules(&m_db);
    for (const Case& c : cases) {
        const CDatabaseId chosen = modules.SelectModuleForDiameter(id(1), c.diameter, 0, c.tolerance);
        EXPECT_EQ(chosen.GetValue(), c.expected) << c.diameter << " " << c.tolerance;
        if (chosen.IsValid()) {
            EXPECT_EQ(modules.GetSealingModuleId(), chosen) << "the set stays on the chosen row";
        }
    }
    // The class's modules are read once: a diameter met for the first time asks the engine
    // nothing.
    std::uint64_t statements = 0;
    m_db.CountStatements(&statements);
    // Neither these diameters nor tolerance 5 occur in the cases above, so answers remembered per
    // diameter could not explain a count of 0.
    for (double diameter : {11.37, 13.9, 19.05, 21.5})
        EXPECT_TRUE(modules.SelectModuleForDiameter(id(1), diameter, 0, 5).IsValid()) << diameter;
    // The counter is a local variable, so m_db must let go of its address before the test ends.
    m_db.CountStatements(nullptr);
    EXPECT_EQ(statements, 0U);
}

TEST_F(SealingModuleQueriesTest, ClassTypeListsAndTheirMissingRanges)
{
    CSealingModules modules(&m_db);
    ASSERT_TRUE(modules.SelectModulesForClassType(1, 1));
    EXPECT_EQ(rowIds(modules), (QList<long>{27, 33, 51}));
    ASSERT_TRUE(modules.SelectModulesForClassType(6, 1));
    EXPECT_EQ(rowIds(modules), (QList<long>{5, 52}));
    // EMC type 0 lets any type through in OpenForCable, but here it is compared as it stands, so
    // the query opens without rows.
    ASSERT_TRUE(modules.SelectModulesForClassType(9, 0));
    EXPECT_EQ(rowIds(modules), QList<long>{}) << "the EMC type is always a condition";
    // A refused class type leaves the earlier query in place, so a caller that ignored the false
    // would go on reading rows of another type.
    for (long type : {2L, 3L, 8L}) {
        EXPECT_FALSE(modules.SelectModulesForClassType(type, 1));
        EXPECT_TRUE(modules.IsOpen()) << "the previous query stays open";
    }
}

TEST_F(SealingModuleQueriesTest, FillersOfAFrameOrOfEveryFrameOfAClass)
{
    struct Case {
        long frame;
        long emcType;
        bool leaveOutSpecial;
        QList<long> ids;
    };
    // Rows come by height, then width: 204 is 20 x 40, 202 is 30 x 60, 201 and 203 are 60 x 60.
    // Frame 0 joins the links of both frames, so the row count is not the number of different
    // fillers.
    const Case cases[] = {
        {1, 0, false, {202, 201}},        // 30 x 60 before 60 x 60: same height, narrower first
        {1, 0, true, {201}},              // type 21 left out
        {2, 1, false, {204, 201}},        // EMC type 1 only
        {0, 0, false, {204, 202, 201, 201, 203}}, // every frame of class 1; 201 once per link
    };
    CSealingModules modules(&m_db);
    for (const Case& c : cases) {
        ASSERT_TRUE(modules.OpenFillersForFrame(id(c.frame), id(1), c.emcType, c.leaveOutSpecial));
        EXPECT_EQ(rowIds(modules), c.ids) << c.frame;
    }
    ASSERT_TRUE(modules.OpenFillersForFrame(id(1), id(1), 0, false));
    CDatabaseId special;
    EXPECT_TRUE(modules.FindFirstAtSpecialPos(special));
    EXPECT_EQ(special, id(202));
}

TEST_F(SealingModuleQueriesTest, SizeLookupsTakeTheLastMatchAndCutTheFoundSize)
{
    CSealingModules modules(&m_db);
    ASSERT_TRUE(modules.OpenFillersForFrame(id(2), id(1), 0, false));
    // Both values go in as the space available and come back as the size found, so they must be
    // set again before an independent search.
    double x = 100.0;
    double y = 59.999;
    EXPECT_TRUE(modules.FindLastFitting(x, y, QString())) << "59.999 is asked as 60.00";
    EXPECT_EQ(x, 60.0);
    EXPECT_EQ(y, 60.0);
    EXPECT_EQ(modules.GetSealingModuleId(), id(203)) << "the last of the equal sizes";
    x = 50;
    y = 50;
    // Only 204 fits into 50 x 50. Its 20 x 40 stays in x and y, so the search for F60 below has
    // just that space and fails.
    EXPECT_TRUE(modules.FindLastFitting(x, y, QStringLiteral("F20")));
    EXPECT_EQ(x, 20.0);
    EXPECT_EQ(y, 40.0);
    EXPECT_FALSE(modules.FindLastFitting(x, y, QStringLiteral("F60")));
    // 204 is 20 wide and 40 high, so 40 x 20 matches only when the last argument allows swapped
    // sides.
    EXPECT_TRUE(modules.FindLastExactSize(40, 20, QString(), true));
    EXPECT_EQ(modules.GetSealingModuleId(), id(204));
    EXPECT_FALSE(modules.FindLastExactSize(40, 20, QString(), false));
    // The height must be equal, while the width is an upper limit: 60 fits under 70 but not under
    // 50.
    EXPECT_TRUE(modules.FindLastSameHeight(70, 60, QStringLiteral("F60")));
    EXPECT_EQ(modules.GetSealingModuleId(), id(203));
    EXPECT_FALSE(modules.FindLastSameHeight(50, 60, QString()));
}

TEST_F(SealingModuleQueriesTest, DisplayNamesCarryTheEmcWocAndExSuffixes)
{
    struct Case {
        int emcType;
        bool woc;
        bool ex;
        const char* name;
    };
    const Case cases[] = {
        {1, false, false, "D27"},       {2, false, false, "D27 ES"}, {3, false, true, "D27 PE Ex"},
        {4, true, true, "D27 ES B woc Ex"}, {5, false, false, "D27 PE B"}, {6, true, false, "D27 BG woc"},
        {7, false, false, "D27 BG B"},  {9, false, false, "D27"},
    };
    CSealingModules modules(&m_db);
    for (const Case& c : cases) {
        run({QStringLiteral("update SealingModules set EMCType = %1, IsWOC = %2 where SealingModuleId = 27")
                 .arg(c.emcType)
                 .arg(c.woc ? "true" : "false")});
        // Opening again after each update makes the name come from the row as just written.
        ASSERT_TRUE(modules.OpenAll());
        EXPECT_EQ(modules.GetDisplayName(id(27), c.ex), QString::fromLatin1(c.name));
    }
    EXPECT_EQ(modules.GetDisplayName(id(999), true), QString());
}

TEST_F(SealingModuleQueriesTest, LookupsAndGettersOfOneModule)
{
    run({"update SealingModules set ParentModuleId = 27, ParentModulePart = 2, ExcludeRegionId = 2 "
         "where SealingModuleId = 33"});
    CSealingModules modules(&m_db);
    ASSERT_TRUE(modules.OpenForCable(id(8), 0, 0, false, 0));
    double left = -1, bottom = -1, width = -1, height = -1;
    EXPECT_TRUE(modules.GetExcludeRegion(left, bottom, width, height, id(54)));
    EXPECT_EQ(width, 0.0);
    EXPECT_EQ(modules.GetPackPlnImgSolid(CDatabaseId()), QStringLiteral("solid.jpg"));
    EXPECT_EQ(modules.GetPackPlnExImg(id(64)), QStringLiteral("ex.jpg"));
    EXPECT_EQ(modules.GetPackPlnExImg(id(33)), QString()) << "not in the query";
    double x = -1, y = -1;
    EXPECT_TRUE(modules.GetExternalXY(x, y, id(64)));
    EXPECT_EQ(y, 64.0);

    ASSERT_TRUE(modules.OpenAll());
    // ParentModulePart is 2, so the count is the parts divided by 2 and rounded up: 5 gives 3 and
    // 4 gives 2.
    for (const auto& [parts, count] : {std::pair{5L, 3L}, {4L, 2L}, {0L, 0L}})
        EXPECT_EQ(modules.GetParentModulesCount(id(33), parts), count) << parts;
    EXPECT_EQ(modules.GetParentModulesCount(id(27), 5), 0) << "ParentModulePart Null";
    EXPECT_EQ(modules.GetParentModuleId(id(33)), id(27));
    EXPECT_EQ(modules.GetMaxValue(id(33)), 100.0);
    EXPECT_EQ(modules.GetModulesNum(id(33)), 0) << "not selected by this query";

    CDatabaseId found;
    EXPECT_TRUE(modules.FindByDetailedTypeAndEMCType(48, 1, found));
    EXPECT_EQ(found, id(48));
    // A failed search clears the output, so the 48 found just before cannot pass for its result.
    EXPECT_FALSE(modules.FindByDetailedTypeAndEMCType(48, 2, found));
    EXPECT_EQ(found, CDatabaseId());
    EXPECT_EQ(modules.GetModuleIdByName(QStringLiteral("F60"), false, 2), id(203));
    EXPECT_EQ(modules.GetModuleIdByName(QStringLiteral("F60"), true, 2), CDatabaseId());
}

} // namespace
