/*
 * Checks how colour components are stored and compared, which input is refused, how a mode changes
 * equality, and how a colour gets its name. The helpers each call one setter on a fresh
 * RColorValue, so a refused setter can be recognised by comparing the result with kInvalid. The
 * name tests read a list that belongs to the RColor class and outlives a single test, so their
 * order matters: its original size is checked before entries are added.
 */
#include "cad/variant/RColor.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace {

RColorValue rgba8(int red, int green, int blue, int alpha)
{
    RColorValue value;
    value.SetRgba8(red, green, blue, alpha);
    return value;
}

RColorValue rgbaUnit(double red, double green, double blue, double alpha)
{
    RColorValue value;
    value.SetRgbaUnit(red, green, blue, alpha);
    return value;
}

RColorValue standard(int index)
{
    RColorValue value;
    value.SetStandardColor(index);
    return value;
}

// A value on which no setter was called; refused input and Reset() must both compare equal to it.
const RColorValue kInvalid;

TEST(RColorValue, ComponentsAreHeldInSixteenBitsAndReadBackAsEightBits)
{
    const RColorValue red = rgba8(255, 0, 0, 255);
    EXPECT_EQ(red.GetRed(), 255);
    EXPECT_EQ(red.GetGreen(), 0);
    EXPECT_EQ(red, rgbaUnit(1, 0, 0, 1)); // 255·257 = 65535 = 1·65535

    // 0.5·65535 = 32767.5, which rounds up to 32768, or 0x8000. Its high byte is 128, so the
    // eight-bit reading hides a difference from rgba8 that equality still sees.
    const RColorValue unit = rgbaUnit(1, 0.5, 0, 1);
    EXPECT_EQ(unit.GetGreen(), 128);
    // 0.5 is stored as 32768, not as 128·257 = 32896.
    EXPECT_NE(unit, rgba8(255, 128, 0, 255));
    EXPECT_EQ(rgba8(10, 20, 30, 255).GetBlue(), 30);
    EXPECT_EQ(kInvalid.GetRed(), 0);
}

TEST(RColorValue, OutOfRangeInputGivesTheInvalidValue)
{
    // One argument in each entry is out of range. NaN needs its own entry because both value < 0
    // and value > 1 are false for it.
    const RColorValue cases[] = {
        rgba8(256, 0, 0, 255),
        rgba8(0, 0, 0, 300),
        rgba8(-1, 0, 0, 255),
        rgbaUnit(1.01, 0, 0, 1),
        rgbaUnit(0, -0.1, 0, 1),
        rgbaUnit(0, 0, std::numeric_limits<double>::quiet_NaN(), 1),
        standard(20),
        standard(-1),
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i], kInvalid) << "case " << i;

    RColorValue value = rgba8(1, 2, 3, 4);
    value.Reset();
    EXPECT_EQ(value, kInvalid);
    EXPECT_NE(rgba8(0, 0, 0, 255), kInvalid); // black is a colour
}

TEST(RColorValue, StandardColorsComeFromTheTable)
{
    EXPECT_EQ(standard(7), rgba8(255, 0, 0, 255));
    EXPECT_EQ(standard(3), rgba8(255, 255, 255, 255));
    EXPECT_EQ(standard(2), standard(1));
    EXPECT_EQ(standard(5), rgba8(160, 160, 164, 255));
    EXPECT_EQ(standard(18), rgba8(128, 128, 0, 255));
    EXPECT_EQ(standard(19), rgba8(0, 0, 0, 0)); // transparent
    // Index 2 is black too, so only alpha keeps it apart from 19.
    EXPECT_NE(standard(19), standard(2));
}

TEST(RColor, ByLayerAndByBlockColoursIgnoreTheirValues)
{
    // The mode outranks the value in equality. These two are equal although one wraps index 7 and
    // the other 9, whereas a Fixed and a ByLayer colour with the same red differ.
    const RColor byLayerRed(RColor(7, RColor::Fixed), RColor::ByLayer);
    const RColor byLayerBlue(RColor(9, RColor::Fixed), RColor::ByLayer);
    const RColor fixedRed(7, RColor::Fixed);
    const struct {
        RColor a, b;
        bool equal;
    } cases[] = {
        { byLayerRed, byLayerBlue, true },
        { byLayerRed, RColor(RColor::ByLayer), true },
        { RColor(RColor::ByBlock), RColor(RColor(9, RColor::Fixed), RColor::ByBlock), true },
        { fixedRed, byLayerRed, false },
        { byLayerRed, fixedRed, false },
        { RColor(RColor::ByLayer), RColor(RColor::ByBlock), false },
        { fixedRed, RColor(255, 0, 0, 255, RColor::Fixed), true },
        { fixedRed, RColor(9, RColor::Fixed), false },
        { RColor(), RColor(), true },
    };
    for (std::size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(cases[i].a == cases[i].b, cases[i].equal) << "case " << i;
    EXPECT_TRUE(byLayerRed.HasByLayerMode());
    EXPECT_TRUE(RColor(RColor::ByBlock).HasByBlockMode());
    EXPECT_EQ(RColor().GetMode(), RColor::Fixed);
}

TEST(RColor, LookupNameFindsTheFirstEqualNamedColour)
{
    // The first equal entry gives the name, under RColor's own equality. A ByLayer red is
    // therefore By Layer and not Red, and a colour equal to no entry gives an empty name.
    const struct {
        RColor colour;
        std::string name;
    } cases[] = {
        { RColor(7, RColor::Fixed), "Red" }, { RColor(255, 127, 0, 255, RColor::Fixed), "Orange" },
        { RColor(1, RColor::Fixed), "Black" }, // standard 1 is black as 2 is
        { RColor(), "Others..." },
        { RColor(RColor(7, RColor::Fixed), RColor::ByLayer), "By Layer" },
        { RColor(RColor::ByBlock), "By Block" }, { RColor(1, 2, 3, 255, RColor::Fixed), "" },
        { RColor(4, RColor::Fixed), "" }, // dark gray is not in the list
        { RColor(255, 0, 0, 128, RColor::Fixed), "" }, // red, but not opaque
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.colour.LookupName(), c.name);

    const RColor::NamedColorList& named = RColor::NamedColors();
    ASSERT_EQ(named.size(), 20u);
    EXPECT_EQ(named.front().first, "By Layer");
    EXPECT_EQ(named[8].first, "Orange");
    EXPECT_EQ(named[15].first, "Black");
    EXPECT_EQ(named.back().first, "Others...");
}

// Runs after the test above, which sees the 20 entries alone.
TEST(RColor, AddNamedColorAppendsAfterTheEntriesThere)
{
    // Entries added here stay in the list after the test, so positions are counted from the
    // present size and not from 20.
    const std::size_t before = RColor::NamedColors().size();
    const RColor steelBlue(70, 130, 180, 255, RColor::Fixed);
    EXPECT_EQ(steelBlue.LookupName(), "");

    RColor::AddNamedColor("Стальной синий", steelBlue);
    // Red is named already: the earlier entry keeps naming it.
    RColor::AddNamedColor("Scarlet", RColor(255, 0, 0, 255, RColor::Fixed));

    const RColor::NamedColorList named = RColor::NamedColors();
    ASSERT_EQ(named.size(), before + 2);
    EXPECT_EQ(named[before].first, "Стальной синий");
    EXPECT_EQ(named[before + 1].first, "Scarlet");
    EXPECT_EQ(steelBlue.LookupName(), "Стальной синий");
    // ByLayer ignores the components, so this matches the first entry and not the new one.
    EXPECT_EQ(RColor(70, 130, 180, 255, RColor::ByLayer).LookupName(), "By Layer");
    EXPECT_EQ(RColor(70, 130, 180, 200, RColor::Fixed).LookupName(), "");
    EXPECT_EQ(RColor(7, RColor::Fixed).LookupName(), "Red");
}

} // namespace
