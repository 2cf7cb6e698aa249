/*
 * Checks that a transit's drawing options pass unchanged through their database row and back. The
 * main test sets options that differ from a fresh object, saves them under transit 10 and loads
 * them into another object, so a column skipped on either side shows as a mismatch. Further tests
 * cover a load without a row, a save without a transit id and a row with a null column. The mapper
 * is built as a temporary around the database and one configuration object, while the transit id
 * goes to Save and Load separately.
 */
#include "persistence/CJBSTransitConfig_Serializator.h"

#include "PersistenceFixture.h"

#include "db/CMFCDaoRecordset.h"
#include "model/CJBSTransit.h"
#include "model/CJBSTransitUIConfig.h"

namespace {

class CJBSTransitConfig_SerializatorTest : public PersistenceFixture {
protected:
    void SetUp() override
    {
        PersistenceFixture::SetUp();
        // The project row comes before the transit row that names it. Transit 10 then exists
        // without an options row, which is the starting state the tests rely on.
        addProjectRow(1, QStringLiteral("P1"));
        addTransitRow(10, 1, QStringLiteral("T1"));
    }

    /// Options that differ from a fresh configuration in every column.
    static void setOptions(CJBSTransitUIConfig& config)
    {
        config.SetUseCableIds(true);
        config.SetNotUseCableIndicator(true);
        config.SetShowSpecTable(false);
        config.SetDrawNotesInModules(true);
        config.SetShowTransitName(false);
        config.SetShowProjectName(false);
        config.SetUnicodeDrawingTexts(false);
        config.SetFont(QStringLiteral("romans"));
        config.SetFrameBorder(QStringLiteral("A3.dxf"));
        config.SetShowLegend(false);
    }

    // Compares the same ten options that setOptions changes. A new option has to be added to both
    // helpers, or a lost column goes unnoticed.
    static void expectSameOptions(const CJBSTransitUIConfig& a, const CJBSTransitUIConfig& b)
    {
        EXPECT_EQ(a.GetUseCableIds(), b.GetUseCableIds());
        EXPECT_EQ(a.GetNotUseCableIndicator(), b.GetNotUseCableIndicator());
        EXPECT_EQ(a.GetShowSpecTable(), b.GetShowSpecTable());
        EXPECT_EQ(a.GetDrawNotesInModules(), b.GetDrawNotesInModules());
        EXPECT_EQ(a.GetShowTransitName(), b.GetShowTransitName());
        EXPECT_EQ(a.GetShowProjectName(), b.GetShowProjectName());
        EXPECT_EQ(a.GetUnicodeDrawingTexts(), b.GetUnicodeDrawingTexts());
        EXPECT_EQ(a.GetFont(), b.GetFont());
        EXPECT_EQ(a.GetFrameBorder(), b.GetFrameBorder());
        EXPECT_EQ(a.GetShowLegend(), b.GetShowLegend());
    }

    // Stays at the fresh values. A load that wrongly fell back to these would differ from
    // setOptions and fail the comparison.
    const CJBSTransitUIConfig m_defaults;
};

TEST_F(CJBSTransitConfig_SerializatorTest, OptionsSurviveASaveAndReloadAndASecondSaveUpdatesTheRow)
{
    CJBSTransitUIConfig saved;
    setOptions(saved);
    ASSERT_TRUE(CJBSTransitConfig_Serializator(&m_db, &saved).Save(CDatabaseId(10)));
    // An empty text and a null read alike through text(), so isNull tells them apart: this column
    // must hold an empty string, the font column below a null.
    EXPECT_EQ(text(QStringLiteral("select * from TransitConfig"), QStringLiteral("InstallationFrameBorder")), QString());
    EXPECT_FALSE(isNull(QStringLiteral("select * from TransitConfig"), QStringLiteral("InstallationFrameBorder")));
    EXPECT_TRUE(isNull(QStringLiteral("select * from TransitConfig"), QStringLiteral("InstallationFont")));

    CJBSTransitUIConfig loaded;
    ASSERT_TRUE(CJBSTransitConfig_Serializator(&m_db, &loaded).Load(CDatabaseId(10), m_defaults));
    expectSameOptions(loaded, saved);

    saved.SetShowLegend(true);
    saved.SetFont(QStringLiteral("simplex"));
    ASSERT_TRUE(CJBSTransitConfig_Serializator(&m_db, &saved).Save(CDatabaseId(10)));
    EXPECT_EQ(count(QStringLiteral("TransitConfig")), 1);
    ASSERT_TRUE(CJBSTransitConfig_Serializator(&m_db, &loaded).Load(CDatabaseId(10), m_defaults));
    expectSameOptions(loaded, saved);
}

TEST_F(CJBSTransitConfig_SerializatorTest, ATransitWithoutRowTakesTheDefaultsWithItsOwnFilter)
{
    CJBSTransit transit;
    CJBSTransitUIConfig defaults;
    setOptions(defaults);
    // Id 10 has a transit row but no options row, and id 0 was never added; both must end in the
    // defaults.
    for (long transitId : {10L, 0L}) {
        SCOPED_TRACE(transitId);
        ASSERT_TRUE(CJBSTransitConfig_Serializator(&m_db, &transit.GetUIConfig()).Load(CDatabaseId(transitId), defaults));
        expectSameOptions(transit.GetUIConfig(), defaults);
        // The defaults come from a configuration outside this transit, so taking them over must
        // not replace the filter's link to its own transit.
        EXPECT_EQ(transit.GetUIConfig().GetProductsFilter().GetOwnerTransit(), &transit);
    }
}

TEST_F(CJBSTransitConfig_SerializatorTest, ASaveWithoutTransitIdWritesNothingAndSucceeds)
{
    CJBSTransitUIConfig config;
    EXPECT_TRUE(CJBSTransitConfig_Serializator(&m_db, &config).Save(CDatabaseId()));
    EXPECT_EQ(count(QStringLiteral("TransitConfig")), 0);
}

TEST_F(CJBSTransitConfig_SerializatorTest, ANullLegendFailsTheReadAfterTheOtherOptionsWereRead)
{
    CJBSTransitUIConfig saved;
    setOptions(saved);
    ASSERT_TRUE(CJBSTransitConfig_Serializator(&m_db, &saved).Save(CDatabaseId(10)));
    // The legend column is replaced by a null under the same name, so the failure comes from the
    // value and not from a missing column.
    const auto rows = open(QStringLiteral("select TransitId, UseCableIds, NotUseCableIndicator, ShowSpecTable, "
                                          "DrawNotesInModules, ShowTransitName, ShowProjectName, "
                                          "IsUnicodeUsedInDrawingTexts, Font, FrameBorder, null as ShowLegend "
                                          "from TransitConfig"));
    CJBSTransitUIConfig loaded;
    EXPECT_FALSE(CJBSTransitConfig_Serializator(&m_db, &loaded).ReadRow(*rows, true));
    EXPECT_TRUE(loaded.GetUseCableIds());
    EXPECT_EQ(loaded.GetFrameBorder(), QStringLiteral("A3.dxf"));
    // The saved row held false here, so true can only be the value of the fresh object.
    EXPECT_TRUE(loaded.GetShowLegend()); // untouched
}

} // namespace
