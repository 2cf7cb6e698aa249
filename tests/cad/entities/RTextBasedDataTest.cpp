#include "cad/entities/RTextBasedData.h"

#include "cad/AngleConstants.h"
#include "cad/document/TestEntities.h"
#include "cad/entities/RTextEntity.h"
#include "cad/shapes/RLine.h"
#include "cad/text/RFontRegistry.h"
#include "platform/InternalCheck.h"
#include "support/TempKvxHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Every glyph is one line from its origin (or from x = 2 for "M") to the top of a 9 unit
// cell, so a glyph's width tells which one was placed.
const char* const kTinyFont =
    "#Name: tiny\r\n"
    "[A]\r\nL 0,0,4,9\r\n\r\n"
    "[B]\r\nL 0,0,2,9\r\n\r\n"
    "[1]\nL 0,0,1,9\n\n"
    "[;]\nL 0,0,5,9\n\n"
    "[0041]\nL 0,0,6,9\n\n"
    "[00E9]\nL 0,0,7,9\n\n"
    "[M]\nL 2,0,6,9\n";

// One placed line: where it starts and how wide it is.
struct Stroke {
    double x;
    double y;
    double width;
};

std::vector<Stroke> Strokes(const RTextBasedData& data)
{
    std::vector<Stroke> strokes;
    for (const auto& shape : data.getShapes(RBoundingBox(), false)) {
        const auto* line = dynamic_cast<const RLine*>(shape.get());
        if (line == nullptr) {
            ADD_FAILURE() << "a text of the tiny font holds only lines";
            continue;
        }
        strokes.push_back({line->StartPoint().GetX(), line->StartPoint().GetY(),
            line->ComputeBounds().GetWidth()});
    }
    return strokes;
}

void ExpectStrokes(const RTextBasedData& data, const std::vector<Stroke>& expected)
{
    const std::vector<Stroke> strokes = Strokes(data);
    ASSERT_EQ(strokes.size(), expected.size()) << data.getText();
    for (std::size_t i = 0; i < strokes.size(); ++i) {
        EXPECT_NEAR(strokes[i].x, expected[i].x, 1e-9) << data.getText() << " stroke " << i;
        EXPECT_NEAR(strokes[i].y, expected[i].y, 1e-9) << data.getText() << " stroke " << i;
        EXPECT_NEAR(strokes[i].width, expected[i].width, 1e-9) << data.getText() << " stroke " << i;
    }
}

// A text at the origin, 9 high (one drawing unit per font unit), top-left aligned.
RTextBasedData Text(const std::string& text, double height = 9, double width = 0)
{
    return RTextBasedData(RVector(0, 0), RVector(0, 0), height, width, 0, 0, 1, 2, 1.0, text,
        "standard", false, false, 0, false, false);
}

// A fresh program folder whose fonts folder holds the given ".cxf" files, registered.
class RTextBasedDataTest : public ::testing::Test {
protected:
    RTextBasedDataTest() { WriteFont("txt.cxf", kTinyFont); }
    ~RTextBasedDataTest() override { RFontRegistry::Clear(); }

    void WriteFont(const QString& name, const QByteArray& contents)
    {
        ASSERT_TRUE(QDir().mkpath(m_home.path() + QStringLiteral("fonts")));
        QFile file(m_home.path() + QStringLiteral("fonts/") + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(contents);
        file.close();
        RFontRegistry::Clear();
        RFontRegistry::Init();
    }

    TempKvxHome m_home;
};

TEST_F(RTextBasedDataTest, GlyphsAdvanceByTheirWidthAndTheSpacings)
{
    // Letter spacing 3 after every glyph, word spacing 6.75 for every space; lines hang
    // below the position, 9 units high.
    ExpectStrokes(Text("AB"), { { 0, -9, 4 }, { 7, -9, 2 } });
    ExpectStrokes(Text("A B"), { { 0, -9, 4 }, { 13.75, -9, 2 } });
    ExpectStrokes(Text("A  B"), { { 0, -9, 4 }, { 20.5, -9, 2 } });
    // A glyph the font lacks draws nothing but still moves by the letter spacing.
    const InternalCheck::Capture capture;
    ExpectStrokes(Text("AzB"), { { 0, -9, 4 }, { 10, -9, 2 } });
    EXPECT_EQ(capture.failures().size(), 1u);
}

TEST_F(RTextBasedDataTest, TheFontFileSetsTheSpacingOfTheFirstLayout)
{
    // The metrics are taken after the file is read, not from the defaults of a font that
    // has not been read yet.
    WriteFont("txt.cxf",
        QByteArray("#LetterSpacing: 1\n#WordSpacing: 2\n#LineSpacingFactor: 2\n") + kTinyFont);
    ExpectStrokes(Text("AB A\\PB"),
        { { 0, -9, 4 }, { 5, -9, 2 }, { 10, -9, 4 }, { 0, -9 - 28.8, 2 } });
}

TEST_F(RTextBasedDataTest, EscapesPickGlyphsAndNeverReadPastTheEnd)
{
    const InternalCheck::Capture capture;
    const struct {
        const char* text;
        std::vector<Stroke> strokes;
    } cases[] = {
        { "A", { { 0, -9, 4 } } },
        { "\\U+0041", { { 0, -9, 6 } } },
        { "\\U0041", { { 0, -9, 6 } } },
        { "\\U+00e9", { { 0, -9, 7 } } },
        { "A\\U+0020B", { { 0, -9, 4 }, { 13.75, -9, 2 } } },
        { "A\\~B", { { 0, -9, 4 }, { 13.75, -9, 2 } } },
        { "A\\xB", { { 0, -9, 4 }, { 7, -9, 2 } } },
        // Codes of multi-line texts are not interpreted: the bytes after the first two are
        // glyphs ("^" and "2" are missing and only advance the pen).
        { "\\A1;", { { 0, -9, 1 }, { 4, -9, 5 } } },
        { "\\S1^2;", { { 0, -9, 1 }, { 10, -9, 5 } } },
        // Escapes cut short by the end of the text.
        { "A\\", { { 0, -9, 4 } } },
        { "A\\U", { { 0, -9, 4 } } },
        { "A\\U+", { { 0, -9, 4 } } },
        { "A\\U+00", { { 0, -9, 4 } } },
        { "\\U+0041A", { { 0, -9, 6 }, { 9, -9, 4 } } },
    };
    for (const auto& c : cases)
        ExpectStrokes(Text(c.text), c.strokes);
}

TEST_F(RTextBasedDataTest, LineBreaksSetLinesOneLinePitchApart)
{
    const auto data = Text("A\\P\\PB\\P");
    ExpectStrokes(data, { { 0, -9, 4 }, { 0, -23.4, 2 } });
    EXPECT_EQ(data.getLineCount(), 2);

    // The font's factor replaces the text's; the height scales everything.
    WriteFont("txt.cxf", QByteArray("#LineSpacingFactor: 2\n") + kTinyFont);
    auto scaled = Text("\\PA\\PB", 18);
    scaled.setLineSpacingFactor(5);
    scaled.update();
    ExpectStrokes(scaled, { { 0, -18, 8 }, { 0, -2 * (9 + 28.8), 4 } });
    EXPECT_EQ(scaled.getLineSpacingFactor(), 2.0);
}

TEST_F(RTextBasedDataTest, TextsWithoutGlyphsHaveNoShapesAndNoBox)
{
    for (const char* text : { "", "   ", "\\P\\P", "\\~ \\U+0020" }) {
        const RTextEntity entity(nullptr, RTextData(nullptr, Text(text)));
        EXPECT_TRUE(entity.getShapes(RBoundingBox(), false).empty()) << text;
        EXPECT_EQ(entity.getData().getLineCount(), 0) << text;
        EXPECT_FALSE(entity.getBoundingBox(false).IsValid()) << text;
    }
}

TEST_F(RTextBasedDataTest, WholeWordsWrapAtTheWidth)
{
    // Word "A" is 4 wide; a word wraps once word spacing + line width + word width + letter
    // spacing, in drawing units, reaches the width.
    const struct {
        const char* text;
        double height;
        double width;
        std::vector<Stroke> strokes;
    } cases[] = {
        { "A A A A", 9, 20,
            { { 0, -9, 4 }, { 13.75, -9, 4 }, { 0, -23.4, 4 }, { 13.75, -23.4, 4 } } },
        { "A A", 9, 17.75, { { 0, -9, 4 }, { 0, -23.4, 4 } } },
        { "A A", 9, 17.76, { { 0, -9, 4 }, { 13.75, -9, 4 } } },
        { "A A", 18, 35.5, { { 0, -18, 8 }, { 0, -46.8, 8 } } },
        { "A A", 9, 0, { { 0, -9, 4 }, { 13.75, -9, 4 } } },
        // The first word of a line stays however wide it is.
        { "AB", 9, 1, { { 0, -9, 4 }, { 7, -9, 2 } } },
    };
    for (const auto& c : cases)
        ExpectStrokes(Text(c.text, c.height, c.width), c.strokes);
}

TEST_F(RTextBasedDataTest, AlignmentMovesLinesAndTheWholeText)
{
    // "M" is drawn from x = 2 to 6: centring moves it by half its box width, not its centre.
    const struct {
        int horizontal;
        int vertical;
        Stroke stroke;
    } cases[] = {
        { RTextBasedData::HAlignLeft, RTextBasedData::VAlignTop, { 2, -9, 4 } },
        { RTextBasedData::HAlignCenter, RTextBasedData::VAlignTop, { 0, -9, 4 } },
        { RTextBasedData::HAlignRight, RTextBasedData::VAlignTop, { -2, -9, 4 } },
        { RTextBasedData::HAlignLeft, RTextBasedData::VAlignMiddle, { 2, -4.5, 4 } },
        { RTextBasedData::HAlignLeft, RTextBasedData::VAlignBase, { 2, -9, 4 } },
        { RTextBasedData::HAlignLeft, RTextBasedData::VAlignBottom, { 2, 0, 4 } },
    };
    for (const auto& c : cases) {
        auto data = Text("M");
        data.setHorizontalAlignment(c.horizontal);
        data.setVerticalAlignment(c.vertical);
        data.update();
        ExpectStrokes(data, { c.stroke });
    }
    // Each line is aligned on its own; the vertical alignment takes the box of all lines.
    auto lines = Text("AB\\PA");
    lines.setHorizontalAlignment(RTextBasedData::HAlignRight);
    lines.setVerticalAlignment(RTextBasedData::VAlignBottom);
    lines.update();
    ExpectStrokes(lines, { { -9, 14.4, 4 }, { -2, 14.4, 2 }, { -4, 0, 4 } });
    EXPECT_NEAR(lines.getLaidOutWidth(), 9, 1e-9);
}

TEST_F(RTextBasedDataTest, HeightPositionAndAngleGiveTheBox)
{
    auto data = Text("AB", 18);
    data.setPosition(RVector(10, 20));
    data.update();
    RBoundingBox box = data.getBoundingBox(false);
    EXPECT_TRUE(box.GetMinimum().AlmostEquals(RVector(10, 2), 1e-9));
    EXPECT_TRUE(box.GetMaximum().AlmostEquals(RVector(28, 20), 1e-9));
    EXPECT_NEAR(data.getLaidOutWidth(), 18, 1e-9);

    // Height 0 keeps the font size: 9 units high.
    box = Text("A", 0).getBoundingBox(false);
    EXPECT_NEAR(box.GetHeight(), 9, 1e-9);
    EXPECT_NEAR(box.GetWidth(), 4, 1e-9);

    // An angle of 2π or more is degrees; smaller ones, negative ones included, are radians.
    const struct {
        double angle;
        double radians;
    } angles[] = { { 90, kPi / 2 }, { kPi / 2, kPi / 2 }, { 6, 6 }, { -90, -90 } };
    for (const auto& a : angles) {
        auto turned = Text("A");
        turned.setPosition(RVector(10, 20));
        turned.setAngle(a.angle);
        turned.update();
        RVector expected(10, 11);
        expected.RotateAround(a.radians, RVector(10, 20));
        const std::vector<Stroke> strokes = Strokes(turned);
        ASSERT_EQ(strokes.size(), 1u);
        EXPECT_TRUE(RVector(strokes[0].x, strokes[0].y).AlmostEquals(expected, 1e-9)) << a.angle;
    }
}

TEST_F(RTextBasedDataTest, TheBoxFollowsEveryChangeAndCopiesKeepIt)
{
    auto data = Text("AB", 18);
    const RBoundingBox first = data.getBoundingBox(false);
    data.move(RVector(5, -3));
    RBoundingBox box = data.getBoundingBox(false);
    EXPECT_TRUE(box.GetMinimum().AlmostEquals(first.GetMinimum().Plus(RVector(5, -3)), 1e-9));
    EXPECT_NEAR(box.GetWidth(), 18, 1e-9);
    const auto widthOf
        = [](const RTextBasedData& text) { return text.getBoundingBox(false).GetWidth(); };
    data.setText("ABAB");
    EXPECT_NEAR(widthOf(data), widthOf(Text("ABAB", 18)), 1e-9);
    data.setHeight(9);
    data.update();
    EXPECT_NEAR(widthOf(data), widthOf(Text("ABAB", 9)), 1e-9);

    const RTextBasedData copy(nullptr, data);
    EXPECT_FALSE(copy.isDirty());
    EXPECT_EQ(copy.getBoundingBox(false).GetMinimum(), data.getBoundingBox(false).GetMinimum());
    EXPECT_EQ(copy.getBoundingBox(false).GetMaximum(), data.getBoundingBox(false).GetMaximum());
}

TEST_F(RTextBasedDataTest, LaysOutOncePerChangeAndRetriesWithoutAFont)
{
    auto data = Text("A");
    data.setFontName("Standard");
    EXPECT_TRUE(data.isDirty());
    const auto first = data.getShapes(RBoundingBox(), false);
    EXPECT_FALSE(data.isDirty());
    EXPECT_EQ(data.getFontName(), "standard");
    EXPECT_EQ(data.getShapes(RBoundingBox(), false), first);

    // A copy shares the shapes until it is laid out again.
    RTextBasedData copy(data);
    EXPECT_EQ(copy.getShapes(RBoundingBox(), false), first);
    copy.setText("AB");
    EXPECT_EQ(copy.getShapes(RBoundingBox(), false).size(), 2u);
    EXPECT_EQ(data.getShapes(RBoundingBox(), false), first);

    RFontRegistry::Clear();
    data.update();
    {
        const InternalCheck::Capture capture;
        EXPECT_TRUE(data.getShapes(RBoundingBox(), false).empty());
        EXPECT_FALSE(data.getBoundingBox(false).IsValid());
        EXPECT_TRUE(data.isDirty());
        EXPECT_FALSE(capture.failures().empty());
    }
    RFontRegistry::Init();
    EXPECT_EQ(data.getShapes(RBoundingBox(), false).size(), 1u);
}

TEST_F(RTextBasedDataTest, TransformationsMovePointsAndAngle)
{
    auto data = Text("A");
    data.setPosition(RVector(1, 0));
    data.setAlignmentPoint(RVector(2, 0));
    data.getShapes(RBoundingBox(), false);

    EXPECT_TRUE(data.rotate(kPi / 2, RVector(0, 0)));
    EXPECT_TRUE(data.isDirty());
    EXPECT_TRUE(data.getPosition().AlmostEquals(RVector(0, 1), 1e-9));
    EXPECT_TRUE(data.getAlignmentPoint().AlmostEquals(RVector(0, 2), 1e-9));
    EXPECT_NEAR(data.getAngle(), kPi / 2, 1e-12);
    data.rotate(2 * kPi, RVector(0, 0));
    EXPECT_NEAR(data.getAngle(), kPi / 2, 1e-9);
    // An angle in degrees turns as the layout reads it, and comes out in radians.
    auto degrees = Text("A");
    degrees.setAngle(90);
    degrees.rotate(kPi / 2, RVector(0, 0));
    EXPECT_NEAR(degrees.getAngle(), kPi, 1e-9);

    data.setWidth(10);
    data.setHeight(2);
    EXPECT_TRUE(data.scale(RVector(3, 5), RVector(0, 0)));
    EXPECT_TRUE(data.getPosition().AlmostEquals(RVector(0, 5), 1e-9));
    EXPECT_EQ(data.getWidth(), 30);
    EXPECT_EQ(data.getHeight(), 6);
    data.scale(0.5, RVector(0, 0));
    EXPECT_EQ(data.getHeight(), 3);

    EXPECT_TRUE(data.move(RVector(1, 1)));
    EXPECT_TRUE(data.getPosition().AlmostEquals(RVector(1, 3.5), 1e-9));
    EXPECT_TRUE(data.getAlignmentPoint().AlmostEquals(RVector(1, 6), 1e-9));
}

TEST_F(RTextBasedDataTest, MirroringKeepsTextReadable)
{
    const RLine vertical(RVector(5, 0), RVector(5, 1));
    const RLine horizontal(RVector(0, 5), RVector(1, 5));
    const struct {
        RLine axis;
        int horizontal;
        int vertical;
        int mirroredHorizontal;
        int mirroredVertical;
        RVector position;
    } cases[] = {
        // Turned by π to stay readable: left and right trade places.
        { vertical, RTextBasedData::HAlignLeft, RTextBasedData::VAlignTop,
            RTextBasedData::HAlignRight, RTextBasedData::VAlignTop, RVector(9, 0) },
        { vertical, RTextBasedData::HAlignCenter, RTextBasedData::VAlignTop,
            RTextBasedData::HAlignCenter, RTextBasedData::VAlignTop, RVector(9, 0) },
        // Upside down but not turned: top and base trade places.
        { horizontal, RTextBasedData::HAlignLeft, RTextBasedData::VAlignTop,
            RTextBasedData::HAlignLeft, RTextBasedData::VAlignBase, RVector(1, 10) },
        { horizontal, RTextBasedData::HAlignLeft, RTextBasedData::VAlignBase,
            RTextBasedData::HAlignLeft, RTextBasedData::VAlignTop, RVector(1, 10) },
        { horizontal, RTextBasedData::HAlignRight, RTextBasedData::VAlignMiddle,
            RTextBasedData::HAlignRight, RTextBasedData::VAlignMiddle, RVector(1, 10) },
    };
    for (const double angle : { 0.0, 360.0 }) { // 360 is in degrees
        for (const auto& c : cases) {
            auto data = Text("A");
            data.setAngle(angle);
            data.setPosition(RVector(1, 0));
            data.setHorizontalAlignment(c.horizontal);
            data.setVerticalAlignment(c.vertical);
            EXPECT_TRUE(data.mirror(c.axis));
            EXPECT_NEAR(data.getAngle(), 0.0, 1e-9) << angle;
            EXPECT_EQ(data.getHorizontalAlignment(), c.mirroredHorizontal) << angle;
            EXPECT_EQ(data.getVerticalAlignment(), c.mirroredVertical) << angle;
            EXPECT_TRUE(data.getPosition().AlmostEquals(c.position, 1e-9));
            EXPECT_TRUE(data.isDirty());
        }
    }
}

TEST_F(RTextBasedDataTest, MovingAGripMovesThePointsAtIt)
{
    auto data = Text("A");
    data.setPosition(RVector(1, 1));
    data.setAlignmentPoint(RVector(2, 2));
    EXPECT_EQ(data.getReferencePoints(0), std::vector<RVector>{ RVector(2, 2) });
    EXPECT_FALSE(data.moveReferencePoint(RVector(3, 3), RVector(4, 4)));
    EXPECT_TRUE(data.moveReferencePoint(RVector(2, 2), RVector(5, 5)));
    EXPECT_EQ(data.getPosition(), RVector(1, 1));
    EXPECT_EQ(data.getAlignmentPoint(), RVector(5, 5));

    data.setPosition(RVector(5, 5));
    EXPECT_TRUE(data.moveReferencePoint(RVector(5, 5), RVector(6, 6)));
    EXPECT_EQ(data.getPosition(), RVector(6, 6));
    EXPECT_EQ(data.getAlignmentPoint(), RVector(6, 6));
}

TEST_F(RTextBasedDataTest, FormattedTextUnderlinesOnlyMultiLineTexts)
{
    const struct {
        bool simple;
        bool underlined;
        const char* formatted;
    } cases[] = {
        { false, true, "{\\Labc}" },
        { true, true, "abc" },
        { false, false, "abc" },
    };
    for (const auto& c : cases) {
        auto data = Text("abc");
        data.setSimple(c.simple);
        data.setUnderlined(c.underlined);
        EXPECT_EQ(data.getFormattedText(), c.formatted);
    }
}

TEST_F(RTextBasedDataTest, TextEntityCopiesItsDataIntoTheDocument)
{
    const auto document = makeTestDocument();
    RTextData data(nullptr, Text("AB"));
    data.setLinetypeId(document->GetLinetypeId("CONTINUOUS"));
    const RTextEntity entity(document.get(), data);
    EXPECT_EQ(entity.getType(), REntity::TypeText);
    EXPECT_EQ(entity.getTextData().getDocument(), document.get());
    EXPECT_NE(entity.getData().getLinetypeId(), data.getLinetypeId());
    EXPECT_TRUE(document->IsLinetypeByLayer(entity.getData().getLinetypeId()));
    EXPECT_EQ(entity.getShapes(RBoundingBox(), false).size(), 2u);

    const auto clone = entity.clone();
    const auto& text = dynamic_cast<const RTextEntity&>(*clone);
    EXPECT_EQ(text.getData().getText(), "AB");
    EXPECT_EQ(text.getShapes(RBoundingBox(), false), entity.getShapes(RBoundingBox(), false));
    // The point queries of a text give nothing to snap to.
    EXPECT_TRUE(text.getEndPoints(RBoundingBox()).empty());
    EXPECT_FALSE(text.getClosestPointOnEntity(RVector(0, 0), 1, true).IsValid());
    EXPECT_EQ(text.getPointOnEntity(), RVector(0, 0, 0));
}

} // namespace
