/*
 * Checks how RFont turns CXF text into metrics and glyph shapes, and how it loads that text from
 * disk. The parsing tests feed text straight into loadFromText, so they need no file; one test
 * uses a real file to show when reading happens. Glyphs are looked up by key in the map that
 * glyphs() returns, and addGlyph copies their shapes into a container. SplitAtChar is tested on
 * its own at the end.
 */
#include "cad/text/RFont.h"

#include "cad/shapes/RArc.h"
#include "cad/shapes/RLine.h"
#include "platform/InternalCheck.h"
#include "support/TempKvxHome.h"

#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

std::shared_ptr<RFont> FontFromText(const std::string& text)
{
    auto font = std::make_shared<RFont>("memory.cxf");
    font->loadFromText(text);
    return font;
}

// Keys come in the map's order, which for strings is by character code: digits, capitals, "]" and
// then small letters.
std::vector<std::string> Keys(const RFont& font)
{
    std::vector<std::string> keys;
    for (const auto& entry : font.glyphs())
        keys.push_back(entry.first);
    return keys;
}

TEST(RFont, HeaderLinesSetMetricsAndKeepNames)
{
    const auto defaults = FontFromText("");
    EXPECT_EQ(defaults->letterSpacing(), 3.0);
    EXPECT_EQ(defaults->wordSpacing(), 6.75);
    EXPECT_EQ(defaults->lineSpacingFactor(), 1.0);

    // Keys are matched without regard to case or surrounding spaces, and a number is read as far
    // as it goes, so "-2.5e0x" gives -2.5. The later line without a colon must not replace that
    // value with 2.
    const auto font = FontFromText(
        "#LineSpacingFactor:1.25\r\n"
        "#  LetterSpacing : -2.5e0x\r\n"
        "#letterspacing 2\r\n"     // no colon: a comment
        "#wordspacing:abc\n"       // not a number: 0
        "#Name: x\n#Name: y \n#Author: a: b\n#Encoding: utf-8\n#Scale: 9\n#Other: 1\n");
    EXPECT_EQ(font->lineSpacingFactor(), 1.25);
    EXPECT_EQ(font->letterSpacing(), -2.5);
    EXPECT_EQ(font->wordSpacing(), 0.0);
    EXPECT_EQ(font->names(), (std::vector<std::string>{"x", "y"}));
    // The line is split at its first colon, so later colons stay in the value.
    EXPECT_EQ(font->authors(), (std::vector<std::string>{"a: b"}));
    EXPECT_EQ(font->encoding(), "utf-8");
}

TEST(RFont, GlyphHeadersGiveKeys)
{
    // Hexadecimal keys are stored in capitals, so "00e9" becomes "00E9". "[0041] A" and "[#0041]"
    // lead to the same key, which leaves five keys from seven headers.
    const auto font = FontFromText(
        "[A]\nL 0,0,1,1\n\n"
        "[]]\nL 0,0,1,1\n\n"
        "[0041] A\nL 0,0,1,1\n\n"
        "[00e9]\nL 0,0,1,1\n\n"
        "[#0041]\nL 0,0,1,1\n\n"
        "[\nL 0,0,1,1\n\n"          // a header of "[" alone defines nothing
        "[b\nL 0,0,1,1\n\n");       // no "]": the character after "["
    EXPECT_EQ(Keys(*font), (std::vector<std::string>{"0041", "00E9", "A", "]", "b"}));
}

TEST(RFont, RecordsMakeLinesAndArcsInOrder)
{
    const auto font = FontFromText(
        "[x]\r\n"
        "  L 0,0,9,9  \r\n"
        "A 0,0,1,0,90\r\n"
        "AR 0,0,1,90,0\r\n"
        "Q 1,2,3\r\n"              // unknown record
        "L 1,2,3\r\n"              // too few numbers
        "A 1,2,3,4\r\n"
        "L\r\n"
        "[y]\r\n"                  // no empty line before it: a record of x
        "L 1,1,2,2");              // the last glyph needs no empty line after it
    EXPECT_EQ(Keys(*font), (std::vector<std::string>{"x"}));
    const auto& shapes = font->glyphs().at("x")->GetShapes();
    // The first three records and the last one count. The unknown, short and empty records, and
    // "[y]" in the middle of the glyph, are skipped without ending it.
    ASSERT_EQ(shapes.size(), 4u);
    const auto* line = dynamic_cast<const RLine*>(shapes[0].get());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->EndPoint(), RVector(9, 9));
    const auto* arc = dynamic_cast<const RArc*>(shapes[1].get());
    ASSERT_NE(arc, nullptr);
    EXPECT_FALSE(arc->IsReversed());
    // The file gives angles in degrees and the arc holds radians: 90 becomes π/2.
    EXPECT_NEAR(arc->GetEndAngle(), M_PI / 2, 1e-12);
    const auto* reversed = dynamic_cast<const RArc*>(shapes[2].get());
    ASSERT_NE(reversed, nullptr);
    EXPECT_TRUE(reversed->IsReversed());
    EXPECT_NEAR(reversed->GetStartAngle(), M_PI / 2, 1e-12);
    EXPECT_NE(dynamic_cast<const RLine*>(shapes[3].get()), nullptr);
}

TEST(RFont, FirstDefinitionOfAGlyphStays)
{
    const auto font = FontFromText("[A]\nL 0,0,1,1\n\n[A]\nL 0,0,5,5\nL 0,0,6,6\n");
    // The second definition has two lines, so a count of 1 rules out both replacing and merging.
    EXPECT_EQ(font->glyphs().at("A")->GetShapes().size(), 1u);
}

TEST(RFont, AddGlyphClonesMovedShapesAndReturnsTheUnmovedBox)
{
    const auto font = FontFromText("[A]\nL 0,0,4,9\n");
    RShapeContainer target;
    // The box is that of the glyph at its own origin, (0, 0) to (4, 9), while the copies in target
    // are moved by 10. The pointer check below shows that the font's own shapes are not the ones
    // handed out.
    const RBoundingBox box = font->addGlyph("A", target, RVector(10, 0));
    EXPECT_EQ(box.GetMinimum(), RVector(0, 0));
    EXPECT_EQ(box.GetMaximum(), RVector(4, 9));
    ASSERT_EQ(target.GetShapes().size(), 1u);
    EXPECT_EQ(target.ComputeBounds().GetMinimum(), RVector(10, 0));
    EXPECT_NE(target.GetShapes()[0], font->glyphs().at("A")->GetShapes()[0]);

    // Collects internal check failures while it is in scope. A missing glyph has to report one,
    // return an invalid box and leave target as it was.
    const InternalCheck::Capture capture;
    EXPECT_FALSE(font->addGlyph("B", target, RVector()).IsValid());
    EXPECT_EQ(target.GetShapes().size(), 1u);
    EXPECT_EQ(capture.failures().size(), 1u);
}

TEST(RFont, LoadsOnceFromTheFileAndRetriesAMissingOne)
{
    const TempKvxHome home;
    const std::string path = (home.path() + QStringLiteral("f.cxf")).toStdString();
    RFont font(path);
    EXPECT_FALSE(font.isLoaded());
    // A failed load must not be remembered, because the same object has to succeed once the file
    // exists.
    EXPECT_FALSE(font.load());
    EXPECT_FALSE(RFont("").load());

    QFile file(QString::fromStdString(path));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("#LetterSpacing: 2\r\n[A]\r\nL 0,0,1,1\r\n");
    // Closing writes out the buffered text before the font reads the file.
    file.close();
    RShapeContainer target;
    // There is no call to load in between: addGlyph reads the file itself when the font is not
    // loaded yet.
    font.addGlyph("A", target, RVector());
    EXPECT_TRUE(font.isLoaded());
    EXPECT_EQ(font.letterSpacing(), 2.0);
    EXPECT_EQ(target.GetShapes().size(), 1u);

    ASSERT_TRUE(file.remove());
    EXPECT_TRUE(font.load()); // loaded once, never read again
}

TEST(SplitAtChar, TrimsInnerPiecesAndKeepsTheLastAsItIs)
{
    // The pieces are "", "1", "2", "" and "3 ". Empty ones are dropped, and the last keeps its
    // trailing space.
    EXPECT_EQ(SplitAtChar(',', ", 1, 2,,3 "), (std::vector<std::string>{"1", "2", "3 "}));
    EXPECT_TRUE(SplitAtChar(',', "").empty());
    // The inner pieces are blank and become empty once trimmed, and nothing follows the last
    // comma, so no piece remains.
    EXPECT_TRUE(SplitAtChar(',', " , ,").empty());
}

} // namespace
