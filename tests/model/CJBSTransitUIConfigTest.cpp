/*
 * Checks a transit's display options through their getters: the values a fresh object starts with,
 * a full copy from another object, and a partial fill from defaults. The config also carries an
 * owner pointer and a products filter with its own owner pointer, and copying must move the
 * settings without moving that ownership. Owners here are made-up addresses, so these tests hold
 * only while the config and its filter just store and return the pointer.
 */
#include "model/CJBSTransitUIConfig.h"

#include <gtest/gtest.h>

namespace {

CJBSTransit* fakeTransit(std::uintptr_t address)
{
    // Only compared, never dereferenced.
    return reinterpret_cast<CJBSTransit*>(address);
}

TEST(CJBSTransitUIConfig, FreshOptions)
{
    const CJBSTransitUIConfig config;
    EXPECT_EQ(config.GetOwnerTransit(), nullptr);
    EXPECT_TRUE(config.GetShowSpecTable());
    EXPECT_TRUE(config.GetShowTransitName());
    EXPECT_TRUE(config.GetShowProjectName());
    EXPECT_TRUE(config.GetUnicodeDrawingTexts());
    EXPECT_TRUE(config.GetShowLegend());
    EXPECT_FALSE(config.GetUseCableIds());
    EXPECT_FALSE(config.GetDrawNotesInModules());
    EXPECT_FALSE(config.GetNotUseCableIndicator());
    EXPECT_FALSE(config.GetShowHiddenLines());
    EXPECT_TRUE(config.GetFont().isEmpty());
    EXPECT_TRUE(config.GetFrameBorder().isEmpty());
    EXPECT_TRUE(config.IsRussianLanguage());
}

TEST(CJBSTransitUIConfig, CopyFromKeepsTheOwnerAndPointsTheFilterAtIt)
{
    // Each flag set below is the opposite of its fresh value, and the font and frame are
    // non-empty, so a field that CopyFrom forgets shows up as a leftover default.
    CJBSTransitUIConfig source(fakeTransit(0x2000));
    source.SetEnglishLanguage(1);
    source.SetUseCableIds(true);
    source.SetNotUseCableIndicator(true);
    source.SetShowSpecTable(false);
    source.SetDrawNotesInModules(true);
    source.SetShowTransitName(false);
    source.SetShowProjectName(false);
    source.SetUnicodeDrawingTexts(false);
    source.SetShowLegend(false);
    source.SetShowHiddenLines(true);
    source.SetFont(QStringLiteral("romans"));
    source.SetFrameBorder(QStringLiteral("A3.dxf"));
    source.GetProductsFilter().SetFireResistant(true);
    source.GetProductsFilter().SetWallTypeRadioId(14517);

    // The null owner is tried as well because a target without an owner must stay that way instead
    // of taking over 0x2000 from the source. The cast gives both list elements one type, which the
    // braced list needs.
    for (CJBSTransit* owner : { fakeTransit(0x3000), static_cast<CJBSTransit*>(nullptr) }) {
        CJBSTransitUIConfig target(owner);
        target.CopyFrom(source);
        EXPECT_EQ(target.GetOwnerTransit(), owner);
        // The filter's settings come from the source but its back pointer must not: copying the
        // filter whole would leave 0x2000 here instead of the target's owner.
        EXPECT_EQ(target.GetProductsFilter().GetOwnerTransit(), owner);
        EXPECT_TRUE(target.GetProductsFilter().IsFireResistant());
        EXPECT_EQ(target.GetProductsFilter().GetWallTypeRadioId(), 14517);
        EXPECT_EQ(target.GetLanguageFlag(), 1);
        EXPECT_TRUE(target.GetUseCableIds());
        EXPECT_TRUE(target.GetNotUseCableIndicator());
        EXPECT_FALSE(target.GetShowSpecTable());
        EXPECT_TRUE(target.GetDrawNotesInModules());
        EXPECT_FALSE(target.GetShowTransitName());
        EXPECT_FALSE(target.GetShowProjectName());
        EXPECT_FALSE(target.GetUnicodeDrawingTexts());
        EXPECT_FALSE(target.GetShowLegend());
        EXPECT_FALSE(target.GetShowHiddenLines()); // only the application default has it
        EXPECT_EQ(target.GetFont(), QStringLiteral("romans"));
        EXPECT_EQ(target.GetFrameBorder(), QStringLiteral("A3.dxf"));
    }
}

TEST(CJBSTransitUIConfig, FillEmptyFontAndFrameFillsOnlyEmptyOnes)
{
    struct Case {
        const char* font;
        const char* frame;
        const char* expectedFont;
        const char* expectedFrame;
    };
    // Font and frame are decided separately, hence all four combinations: with "gothic" and no
    // frame, the font stays "gothic" while the frame becomes "A3.dxf".
    const Case cases[] = {
        { "", "", "romans", "A3.dxf" },
        { "gothic", "", "gothic", "A3.dxf" },
        { "", "A4.dxf", "romans", "A4.dxf" },
        { "gothic", "A4.dxf", "gothic", "A4.dxf" },
    };
    CJBSTransitUIConfig defaults;
    defaults.SetFont(QStringLiteral("romans"));
    defaults.SetFrameBorder(QStringLiteral("A3.dxf"));
    // Differs from the fresh value of true, so the legend check in the loop fails if the fill
    // copies more than the font and frame.
    defaults.SetShowLegend(false);
    for (const Case& c : cases) {
        CJBSTransitUIConfig config;
        config.SetFont(QString::fromUtf8(c.font));
        config.SetFrameBorder(QString::fromUtf8(c.frame));
        config.FillEmptyFontAndFrame(defaults);
        EXPECT_EQ(config.GetFont(), QString::fromUtf8(c.expectedFont));
        EXPECT_EQ(config.GetFrameBorder(), QString::fromUtf8(c.expectedFrame));
        EXPECT_TRUE(config.GetShowLegend());
    }
}

} // namespace
