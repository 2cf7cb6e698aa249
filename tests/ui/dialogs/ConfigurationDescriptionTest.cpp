/*
 * Checks the Russian text DescribeConfiguration makes from a ConfigurationFacts, and the reading
 * of such facts from the catalogue by ReadConfigurationFacts. The text tests fill the facts by
 * hand and need no database; they compare the whole text or look for one stretch of it. The
 * catalogue test opens a CTechnicalInfo for a frame on the fixture's m_db and then asks for
 * configurations by id. Optional facts left unset drop their line from the text, and the shorter
 * expected strings depend on that.
 */
#include "ui/dialogs/ConfigurationDescription.h"

#include "CatalogueFixture.h"
#include "catalogue/CTechnicalInfo.h"

#include <gtest/gtest.h>

namespace {

using Pair = ConfigurationFacts::Pair;

/// A rectangular two-by-three frame with an inner compression unit, as the catalogue lists
/// such frames: every value present.
ConfigurationFacts rectangularFrame()
{
    ConfigurationFacts facts;
    // In the order across, up, total: 2 wide and 3 high, which the text turns round to "3 по
    // высоте и 2 по ширине".
    facts.openings = ConfigurationFacts::Openings { 2, 3, 6 };
    // Type 1 prints just the size without the unit, so the height 243.5 set below must not show up
    // in the text.
    facts.comprUnitType = 1;
    facts.packingWithUnit = { 117.0, 243.5 };
    facts.packingWithoutUnit = { 117.0, 186.0 };
    facts.external = Pair { 412.5, 695.0 };
    facts.aperture = Pair { 120.0, 250.0 };
    facts.stayplateSupport = true;
    return facts;
}

TEST(ConfigurationDescription, TellsEveryValueHeightFirstInItsOrder)
{
    EXPECT_EQ(DescribeConfiguration(rectangularFrame()),
              QStringLiteral("Проёмы: 3 по высоте и 2 по ширине, всего 6.\n"
                             "Компрессия: внутренний компрессионный блок.\n"
                             "Пространство для уплотнения (В × Ш), мм: без компрессионного блока 186 × 117.\n"
                             "Наружный размер (В × Ш): 695 × 412.5 мм.\n"
                             "Размер проёма (В × Ш): 250 × 120 мм.\n"
                             "Опорные пластины: поддерживаются.\n"));
}

TEST(ConfigurationDescription, PackingSpaceFollowsTheCompressionUnitTypeWithWidthsRoundedDown)
{
    // The width 300.7 prints as 300, where rounding to the nearest would give 301, while the
    // height 96.5 keeps its fraction. Type 0 takes its numbers from packingWithUnit, type 2 prints
    // both sizes, and type 3 leaves the bare caption with no line break.
    const struct {
        long type;
        const char* packing; // what follows the packing caption, up to the outer size
    } cases[] = {
        { 0, " 120 × 300.\n" },
        { 1, " без компрессионного блока 96.5 × 300.\n" },
        { 2, " с компрессионным блоком 120 × 300; без компрессионного блока 96.5 × 300.\n" },
        { 3, "" },
    };
    for (const auto& c : cases) {
        ConfigurationFacts facts;
        facts.comprUnitType = c.type;
        facts.packingWithUnit = { 300.7, 120.0 };
        facts.packingWithoutUnit = { 300.7, 96.5 };
        const QString text = DescribeConfiguration(facts);
        const QString caption = QStringLiteral("Пространство для уплотнения (В × Ш), мм:");
        EXPECT_TRUE(text.contains(caption + QString::fromUtf8(c.packing) + QStringLiteral("Опорные пластины")))
            << c.type << " " << text.toStdString();
    }
    // With the size for the unit missing, the whole line goes, caption included.
    ConfigurationFacts unread;
    unread.packingWithoutUnit = { 300.7, 96.5 };
    EXPECT_FALSE(DescribeConfiguration(unread).contains(QStringLiteral("Пространство"))) << "no size with the unit";
}

TEST(ConfigurationDescription, DiametersWithinHalfAMillimetreAreOneDiameter)
{
    // Differences of 0.4 and 0.5 give one diameter, the first of the pair; 1.0 and 1.5 give a
    // range. So 163.5 and 164.0 print as 163.5.
    const struct {
        Pair external;
        Pair aperture;
        const char* expected;
    } cases[] = {
        { { 200.0, 200.4 }, { 100.0, 100.5 }, "Наружный диаметр: 200 мм.\nДиаметр проёма: 100 мм.\n" },
        { { 200.0, 201.0 }, { 100.0, 101.0 }, "Наружный диаметр: от 200 до 201 мм.\nДиаметр проёма: от 100 до 101 мм.\n" },
        { { 163.5, 164.0 }, { 87.25, 88.75 }, "Наружный диаметр: 163.5 мм.\nДиаметр проёма: от 87.25 до 88.75 мм.\n" },
    };
    for (const auto& c : cases) {
        ConfigurationFacts facts;
        facts.externalDiameters = c.external;
        facts.apertureDiameters = c.aperture;
        EXPECT_EQ(DescribeConfiguration(facts),
                  QStringLiteral("Компрессия: без компрессионного блока.\n") + QString::fromUtf8(c.expected)
                      + QStringLiteral("Опорные пластины: не поддерживаются.\n"));
    }
}

class ConfigurationFactsTest : public CatalogueFixture {};

TEST_F(ConfigurationFactsTest, ReadsTheRowOfTheConfigurationLeavingOutZeroSizes)
{
    CTechnicalInfo info(&m_db);
    // The rows read below are those of the frame opened here, which is why configuration 1 gives
    // nothing at the end.
    ASSERT_TRUE(info.OpenForFrame(CDatabaseId(3), CDatabaseId(1), CDatabaseId()));
    const auto facts = ReadConfigurationFacts(info, CDatabaseId(4));
    ASSERT_TRUE(facts);
    ASSERT_TRUE(facts->openings);
    EXPECT_EQ(facts->openings->x, 1);
    EXPECT_EQ(facts->openings->y, 1);
    EXPECT_EQ(facts->openings->total, 1);
    EXPECT_EQ(facts->comprUnitType, 0);
    ASSERT_TRUE(facts->external);
    EXPECT_EQ(facts->external->x, 200.0);
    ASSERT_TRUE(facts->externalDiameters);
    EXPECT_EQ(facts->externalDiameters->x, 150.0);
    EXPECT_EQ(facts->externalDiameters->y, 160.0);
    EXPECT_FALSE(facts->aperture) << "a round opening has no width and height";
    ASSERT_TRUE(facts->apertureDiameters);
    EXPECT_EQ(facts->apertureDiameters->y, 120.0);
    EXPECT_FALSE(ReadConfigurationFacts(info, CDatabaseId(1))) << "a configuration of another frame";
}

} // namespace
