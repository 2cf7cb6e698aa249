// The fonts the program ships, read as they are from the source tree.
#include "cad/shapes/RShape.h"
#include "cad/text/RFont.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include <vector>

namespace {

std::string HexKey(unsigned code)
{
    char key[8];
    std::snprintf(key, sizeof key, "%04X", code);
    return key;
}

// The shipped font file `name` in the source tree.
std::string FontPath(const std::string& name)
{
    std::string path = KVX_RESOURCES_DIR;
    path += "/fonts/";
    path += name;
    path += ".cxf";
    return path;
}

// Keys every shipped font must hold: printable ASCII under the character and under its four
// hexadecimal digits, Cyrillic and the signs drawings use under their digits.
std::vector<std::string> RequiredKeys()
{
    std::vector<std::string> keys;
    for (unsigned c = 0x21; c <= 0x7E; ++c) {
        keys.push_back(std::string(1, static_cast<char>(c)));
        keys.push_back(HexKey(c));
    }
    for (unsigned c = 0x410; c <= 0x44F; ++c)
        keys.push_back(HexKey(c));
    for (unsigned c : {0x401u, 0x451u, 0xB0u, 0xB1u, 0xD7u, 0xD8u, 0x2300u, 0x2116u})
        keys.push_back(HexKey(c));
    return keys;
}

TEST(ShippedFonts, EveryRequiredCharacterHasAGlyphAtTextHeight)
{
    for (const std::string name : {"standard", "txt"}) {
        RFont font(FontPath(name));
        ASSERT_TRUE(font.load()) << name;
        for (const std::string& key : RequiredKeys()) {
            const auto glyph = font.glyphs().find(key);
            ASSERT_NE(glyph, font.glyphs().end()) << name << " " << key;
            EXPECT_FALSE(glyph->second->GetShapes().empty()) << name << " " << key;
        }
        // A capital stands on the baseline and is 9 units high.
        const RBoundingBox box = font.glyphs().at("H")->ComputeBounds();
        EXPECT_NEAR(box.GetMinimum().GetY(), 0.0, 1e-9) << name;
        EXPECT_NEAR(box.GetMaximum().GetY(), 9.0, 1e-9) << name;
        EXPECT_NEAR(box.GetMinimum().GetX(), 0.0, 1e-9) << name;
        EXPECT_EQ(font.letterSpacing(), 3.0);
    }
}

/// The bounds of each stroke of the glyph under `key`, in drawing order.
std::vector<std::array<double, 4>> Strokes(const RFont& font, const std::string& key)
{
    std::vector<std::array<double, 4>> strokes;
    for (const auto& shape : font.glyphs().at(key)->GetShapes()) {
        const RBoundingBox box = shape->ComputeBounds();
        strokes.push_back({box.GetMinimum().GetX(), box.GetMinimum().GetY(), box.GetMaximum().GetX(),
                           box.GetMaximum().GetY()});
    }
    return strokes;
}

TEST(ShippedFonts, EverySmallCyrillicLetterDiffersFromItsCapitalAndStaysBelowCapHeight)
{
    std::vector<std::pair<unsigned, unsigned>> letters{{0x451, 0x401}}; // ё, Ё
    for (unsigned small = 0x430; small <= 0x44F; ++small)
        letters.emplace_back(small, small - 0x20);
    for (const std::string name : {"standard", "txt"}) {
        RFont font(FontPath(name));
        ASSERT_TRUE(font.load()) << name;
        for (const auto& [small, capital] : letters) {
            EXPECT_NE(Strokes(font, HexKey(small)), Strokes(font, HexKey(capital))) << name << " " << HexKey(small);
            EXPECT_LE(font.glyphs().at(HexKey(small))->ComputeBounds().GetMaximum().GetY(), 9.0 + 1e-9)
                << name << " " << HexKey(small);
        }
    }
}

} // namespace
