/*
 * Checks which standard configurations are offered for a transit's frame and EMC settings, and how
 * names, pictures, weights and modules are read from them. A query opens a set of rows with a
 * current position; the tests either walk it to the end or look up an id or name in it. Opening
 * the modules of a configuration leaves that position alone.
 */
#include "CatalogueFixture.h"

#include "catalogue/CDRNStandardCfgs.h"
#include "catalogue/CStandardCfgs.h"
#include "model/CJBSTransit.h"

namespace {

class StandardConfigQueriesTest : public CatalogueFixture {};

TEST_F(StandardConfigQueriesTest, ConfigurationsOfATransitHoldAModuleOfItsEmcType)
{
    struct Case {
        long frame;
        bool emc;
        int emcLevel;
        QList<long> configs;
    };
    const Case cases[] = {
        {1, false, 0, {1}}, // plain modules; "Empty" has none at all
        {1, true, 0, {2}},  // EMC levels 0 and 1 ask for EMC type 2
        {1, true, 1, {2}},
        {1, true, 5, {3}},
        {1, true, 4, {}},
        {2, false, 0, {5}},
        {0, false, 0, {}}, // no frame
    };
    CDRNStandardCfgs configs(&m_db);
    // A null transit is refused, whereas a transit without a frame, the last case below, opens an
    // empty set and succeeds.
    EXPECT_FALSE(configs.OpenForTransit(nullptr));
    for (const Case& c : cases) {
        CJBSTransit transit;
        transit.GetSealedFrame().SetFrameId(id(c.frame));
        transit.GetUIConfig().GetProductsFilter().SetEmc(c.emc);
        transit.GetUIConfig().GetProductsFilter().SetEmcLevel(c.emcLevel);
        ASSERT_TRUE(configs.OpenForTransit(&transit));
        QList<long> ids;
        // The same object is opened again for each case, so rows left over from the case before
        // would show up in the list.
        for (; !configs.IsEOF(); configs.MoveNext())
            ids << configs.GetConfigId().GetValue();
        EXPECT_EQ(ids, c.configs) << c.frame << " " << c.emc << " " << c.emcLevel;
    }
    EXPECT_EQ(configs.GetConfigName(), QString()) << "past the last row";
}

TEST_F(StandardConfigQueriesTest, LookupsByNameAndIdAndTheModulesOfOneConfiguration)
{
    CJBSTransit transit;
    transit.GetSealedFrame().SetFrameId(id(1));
    transit.GetUIConfig().GetProductsFilter().SetEmc(true);
    transit.GetUIConfig().GetProductsFilter().SetEmcLevel(0);
    CDRNStandardCfgs configs(&m_db);
    ASSERT_TRUE(configs.OpenForTransit(&transit));
    // The set holds configuration 2 alone, as frame 1 with EMC level 0 allows no other. The
    // apostrophe in the name must not break the lookup.
    EXPECT_EQ(configs.FindConfigIdByName(QStringLiteral("It's EMC")), id(2));
    EXPECT_EQ(configs.GetConfigName(), QStringLiteral("It's EMC"));
    EXPECT_EQ(configs.FindConfigIdByName(QStringLiteral("Plain")), CDatabaseId());
    EXPECT_EQ(configs.GetImgJpg(id(2)), QStringLiteral("cfg2.jpg"));
    // Configuration 1 exists but is not in the open set, so its picture is empty.
    EXPECT_EQ(configs.GetImgJpg(id(1)), QString());
    EXPECT_EQ(configs.GetImgJpg(CDatabaseId()), QString());

    // Works for configuration 1 although the open list does not contain it: modules are opened by
    // id, not through the list.
    CSealingModules* modules = configs.OpenModules(id(1));
    ASSERT_NE(modules, nullptr);
    EXPECT_EQ(modules->GetModulesNum(CDatabaseId()), 2);
    run({"update SealingModules set IsWOC = true where SealingModuleId = 27"});
    // Opened again so that the changed IsWOC is read.
    modules = configs.OpenModules(id(1));
    ASSERT_NE(modules, nullptr);
    EXPECT_EQ(modules->GetDisplayName(id(27), false), QStringLiteral("D27")) << "read as the plain variant";
    double x = 0, y = 0;
    EXPECT_TRUE(modules->GetExternalXY(x, y, id(27)));
    EXPECT_EQ(y, 27.0);
    EXPECT_EQ(configs.GetConfigId(), id(2)) << "the list keeps its position";

    modules = configs.OpenModules(id(4));
    ASSERT_NE(modules, nullptr) << "a configuration without modules opens an empty set";
    EXPECT_TRUE(modules->IsEOF());
}

TEST_F(StandardConfigQueriesTest, NamesAndWeightsById)
{
    CStandardCfgs configs(&m_db);
    ASSERT_TRUE(configs.OpenAll());
    EXPECT_EQ(configs.GetConfigName(id(3)), QStringLiteral("Level5"));
    // A null id reads the current row, which GetConfigName(id(3)) has just set to configuration 3.
    EXPECT_EQ(configs.GetWeight(CDatabaseId()), 3.5);
    EXPECT_EQ(configs.GetWeight(id(4)), 4.5);
    // An id that is not found gives 0 or an empty text rather than the values of the current row.
    EXPECT_EQ(configs.GetWeight(id(9)), 0.0);
    EXPECT_EQ(configs.GetConfigName(id(9)), QString());
}

} // namespace
