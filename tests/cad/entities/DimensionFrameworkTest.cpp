// The parts every dimension kind shares: style values, the label text and its number
// formats, arrows and the dimension line, the label's placement, dragging and the
// transformations.

#include "cad/entities/DimensionTestSupport.h"

#include "cad/AngleConstants.h"
#include "cad/RecordingExporter.h"
#include "cad/document/RStorage.h"
#include "cad/entities/RDimLinearData.h"
#include "cad/entities/RDimRadialData.h"
#include "cad/entities/RDimRotatedEntity.h"
#include "cad/shapes/RPolyline.h"
#include "platform/InternalCheck.h"

#include <numbers>

namespace {

TEST_F(DimensionTest, StyleValuesComeFromTheDocumentScaledOrFromTheDefaults)
{
    const RDimensionData alone = DimensionBase(RVector(0, 0));
    EXPECT_DOUBLE_EQ(alone.GetArrowSize(), 2.5);
    EXPECT_DOUBLE_EQ(alone.GetTextHeight(), 2.5);
    EXPECT_DOUBLE_EQ(alone.GetDimensionGap(), 0.625);
    EXPECT_DOUBLE_EQ(alone.GetExtensionLineOffset(), 0.625);
    EXPECT_DOUBLE_EQ(alone.GetExtensionLineExtension(), 1.25);

    SetVariable(RHeaderVariable::DIMSCALE, RVariant(10.0));
    SetVariable(RHeaderVariable::DIMASZ, RVariant(0.18));
    SetVariable(RHeaderVariable::DIMTXT, RVariant(3.5));
    // With a document a size is its variable times DIMSCALE: 0.18 * 10 = 1.8 for the arrow and 3.5
    // * 10 = 35 for the text.
    RDimensionData inDocument(&document);
    EXPECT_NEAR(inDocument.GetArrowSize(), 1.8, 1e-12);
    EXPECT_NEAR(inDocument.GetTextHeight(), 35, 1e-12);
}

TEST_F(DimensionTest, TicksReplaceArrowsWhenTheStyleAsksForThem)
{
    struct Case {
        const char* block; // DIMBLK, or null to leave it unset
        double tickSize; // DIMTSZ
        bool ticks;
    };
    // The block name is compared without its surrounding white space and in either case. A tick
    // size above 0 asks for ticks even with no block set, and a different block name with tick
    // size 0 leaves the arrows.
    const Case cases[] = {
        { "  ArchTick\t", 0.0, true },
        { "ARCHTICK", 0.0, true },
        { nullptr, 0.0, false },
        { nullptr, 0.5, true },
        { "_Dot", 0.0, false },
    };
    for (const Case& c : cases) {
        // Each row needs a new document, because a DIMBLK set by one row would still be there for
        // a later row that leaves it unset.
        RDocument fresh(
            std::make_shared<RMemoryStorage>(), std::make_shared<RSpatialIndexSimple>());
        fresh.Init();
        if (c.block != nullptr)
            fresh.SetKnownVariable(RHeaderVariable::DIMBLK, RVariant(c.block));
        fresh.SetKnownVariable(RHeaderVariable::DIMTSZ, RVariant(c.tickSize));
        EXPECT_EQ(RDimensionData(&fresh).UsesArchitecturalTick(), c.ticks)
            << (c.block ? c.block : "unset") << " " << c.tickSize;
    }
    EXPECT_FALSE(DimensionBase(RVector(0, 0)).UsesArchitecturalTick());

    SetVariable(RHeaderVariable::DIMBLK, RVariant("archtick"));
    SetVariable(RHeaderVariable::DIMASZ, RVariant(2.0));
    const RDimensionData ticked(&document);
    // A tick is a slanted stroke through the point, reaching half the arrow size, here 1, both
    // ways along x and y. Turned a quarter about (5,5), the offset (1,1) becomes (-1,1), so the
    // stroke starts at (4,6).
    EXPECT_EQ(Describe(ticked.getArrow(RVector(0, 0), 0)), "line (1,1)(-1,-1)");
    EXPECT_EQ(Describe(ticked.getArrow(RVector(5, 5), kPi / 2)), "line (4,6)(6,4)");
}

TEST_F(DimensionTest, MeasuredValuesFollowTheDocumentsNumberFormat)
{
    // A radius of 12.5, formatted with the document's variables or, without a document,
    // with two decimals; angles in radians without a document.
    RDimensionData base = DimensionBase(RVector(0, 0));
    const RDimRadialData alone(base, RVector(12.5, 0));
    EXPECT_EQ(alone.getMeasuredValueText(), "12.50");
    EXPECT_EQ(alone.FormatAngle(kPi / 2), "1.57");

    // This object is const and built before the variables change, so the expectations after each
    // SetVariable hold because the formatting reads the document at every call rather than keeping
    // a copy.
    const RDimRadialData measured(&document, alone);
    EXPECT_EQ(measured.getMeasuredValueText(), "12.5");
    SetVariable(RHeaderVariable::DIMZIN, RVariant(0));
    // DIMZIN 0 keeps trailing zeros, which reveals the four decimals in force until DIMDEC is set
    // to 1.
    EXPECT_EQ(measured.getMeasuredValueText(), "12.5000");
    SetVariable(RHeaderVariable::DIMDEC, RVariant(1));
    EXPECT_EQ(measured.FormatLength(0.04), "0.0");

    SetVariable(RHeaderVariable::DIMADEC, RVariant(2));
    SetVariable(RHeaderVariable::DIMAZIN, RVariant(3));
    // With two decimals and zeros suppressed, 90.00 shortens to 90. The 0.6 radians below are
    // 34.377 degrees, rounded to 34.38.
    EXPECT_EQ(measured.FormatAngle(kPi / 2), "90°");
    EXPECT_EQ(measured.FormatAngle(0.6), "34.38°");

    RDimRadialData scaled = measured;
    scaled.setLinearFactor(2.0);
    // The linear factor multiplies the length before it is formatted: 12.5 * 2 = 25, with the one
    // decimal that DIMDEC 1 and DIMZIN 0 keep.
    EXPECT_EQ(scaled.getMeasuredValueText(), "25.0");
}

TEST_F(DimensionTest, LabelsSubstituteTheValueAndStackTolerances)
{
    // shown is the label with the value filled in, raw the same label with "<>" left in place.
    struct Case {
        const char* text;
        const char* upper;
        const char* lower;
        const char* shown;
        const char* raw;
    };
    // An empty text means the value, and "." alone means no label at all; beside a tolerance the
    // "." is kept as a character. Every "<>" is replaced, and a text without one shows no value.
    // One tolerance is enough to add "\\A1;" and the stack, whose missing half stays empty on its
    // side of the caret. In the raw form an empty text with tolerances is written out as "<>".
    const Case cases[] = {
        { "", "", "", "12.5", "" },
        { ".", "", "", "", "." },
        { "<> mm", "", "", "12.5 mm", "<> mm" },
        { "<> x <>", "", "", "12.5 x 12.5", "<> x <>" },
        { "Ширина <>", "", "", "Ширина 12.5", "Ширина <>" },
        { "", "+0.1", "-0.2", "\\A1;12.5\\S+0.1^-0.2;", "\\A1;<>\\S+0.1^-0.2;" },
        { ".", "", "-0.05", "\\A1;.\\S^-0.05;", "\\A1;.\\S^-0.05;" },
        { "R<>", "+0.3", "", "\\A1;R12.5\\S+0.3^;", "\\A1;R<>\\S+0.3^;" },
        { "без размера", "", "", "без размера", "без размера" },
    };
    for (const Case& c : cases) {
        RDimRadialData data(
            &document, RDimRadialData(DimensionBase(RVector(0, 0)), RVector(0, 12.5)));
        data.setText(c.text);
        data.setUpperTolerance(c.upper);
        data.setLowerTolerance(c.lower);
        EXPECT_EQ(data.getLabelText(true), c.shown) << c.text;
        EXPECT_EQ(data.getLabelText(false), c.raw) << c.text;
    }
    // The label's text spells characters beyond ASCII as the escapes the stroke fonts key.
    RDimRadialData signs(&document, RDimRadialData(DimensionBase(RVector(0, 0)), RVector(0, 12.5)));
    // An escape has exactly four digits, so the 12.5 that follows "\\U+00D8" directly is not taken
    // as part of it.
    signs.setText("Ø<> Шир");
    EXPECT_EQ(signs.GetTextData().getText(), "\\U+00D812.5 \\U+0428\\U+0438\\U+0440");
    SetVariable(RHeaderVariable::DIMADEC, RVariant(1));
    EXPECT_EQ(signs.FormatAngle(kPi / 3), "60°");
}

TEST(DimensionLine, ArrowsGoOutsideALineShorterThanTwoAndAHalfArrowSizes)
{
    // Arrow size 2.5: 6.25 is the limit.
    const RDimensionData data = DimensionBase(RVector(0, 0));
    // A length of 6 is under the limit. The line is drawn two arrow sizes longer at each end, from
    // 0 - 5 to 6 + 5, so that it runs on under the outside arrows.
    const RShapeList outside
        = data.GetDimensionLineShapes(RVector(0, 0), RVector(6, 0), true, true);
    // The layout call above leaves this length behind. It is the distance between the given
    // points, not that of the lengthened line.
    EXPECT_NEAR(data.getDimensionLineLength(), 6, 1e-12);
    ASSERT_EQ(outside.size(), 3u);
    EXPECT_EQ(Describe({ outside[0] }), "line (-5,0)(11,0)");
    // Each tip on its end point, the body outside the line.
    const auto* arrow1 = dynamic_cast<const RTriangle*>(outside[1].get());
    const auto* arrow2 = dynamic_cast<const RTriangle*>(outside[2].get());
    ASSERT_TRUE(arrow1 && arrow2);
    ExpectPoint(arrow1->GetCorner(0), 0, 0, "arrow 1 tip");
    EXPECT_NEAR(arrow1->GetCorner(1).GetX(), -2.5, 1e-9);
    ExpectPoint(arrow2->GetCorner(0), 6, 0, "arrow 2 tip");
    EXPECT_NEAR(arrow2->GetCorner(1).GetX(), 8.5, 1e-9);

    // Exactly 6.25 still counts as long enough. The final false leaves out the second arrow, hence
    // two shapes.
    const RShapeList inside
        = data.GetDimensionLineShapes(RVector(0, 0), RVector(6.25, 0), true, false);
    ASSERT_EQ(inside.size(), 2u);
    EXPECT_EQ(Describe({ inside[0] }), "line (0,0)(6.25,0)");
    EXPECT_NEAR(dynamic_cast<const RTriangle&>(*inside[1]).GetCorner(1).GetX(), 2.5, 1e-9);
}

TEST(DimensionLine, TheLabelReadsFromLeftToRightOnTheLeftOfTheLine)
{
    struct Case {
        RVector from;
        RVector to;
        double textAngle;
        double x;
        double y;
    };
    // Half the text height plus the gap, 1.25 + 0.625 = 1.875, is the distance from the line to
    // the middle of the label.
    const double off = 0.5 * 2.5 + 0.625;
    // Left is judged from the first point to the second, so the reversed line has its label below.
    // A direction that would read upside down gets half a turn added: leftwards gives π + π = 2π,
    // downwards 3π/2 + π = 5π/2. In the last row the direction is (-0.6,-0.8) and its left side
    // (0.8,-0.6), applied from the middle (-1.5,-2).
    const Case cases[] = {
        { RVector(0, 0), RVector(10, 0), 0, 5, off },
        { RVector(10, 0), RVector(0, 0), 2 * kPi, 5, -off },
        { RVector(0, 0), RVector(0, 10), kPi / 2, -off, 5 },
        // Straight down is not readable either: turned, not folded into one turn.
        { RVector(0, 10), RVector(0, 0), 5 * kPi / 2, off, 5 },
        { RVector(0, 0), RVector(-3, -4), std::atan2(-4.0, -3.0) + 3 * kPi, -1.5 + 0.8 * off,
            -2 - 0.6 * off },
    };
    for (const Case& c : cases) {
        const RDimensionData data = DimensionBase(RVector(0, 0));
        // The returned shapes are not needed here. The call also stores the label's angle and
        // position in the object, although it is const, and the checks read those.
        data.GetDimensionLineShapes(c.from, c.to, true, true);
        EXPECT_NEAR(data.getTextAngle(), c.textAngle, 1e-12) << Point(c.from) << Point(c.to);
        ExpectPoint(data.getTextPosition(), c.x, c.y, Point(c.from) + Point(c.to));
    }
    // A label placed by hand stays where it is.
    RDimensionData placed = DimensionBase(RVector(0, 0));
    // Position and flag are set together. The layout must then leave (3,7) alone instead of
    // storing its own (5,1.875).
    placed.setTextPosition(RVector(3, 7));
    placed.SetCustomTextPosition(true);
    placed.GetDimensionLineShapes(RVector(0, 0), RVector(10, 0), true, true);
    ExpectPoint(placed.getTextPosition(), 3, 7, "placed label");
}

TEST_F(DimensionTest, ALabelWiderThanItsLineMovesBeyondTheEnd)
{
    // Rotated 0 over 8 units: the label "8" fits; a long text does not and moves along its
    // own direction beyond the end of the line.
    RDimRotatedData fits(
        &document, RDimRotatedData(DimensionBase(RVector(0, 10)), RVector(0, 0), RVector(8, 0), 0));
    fits.getShapes(RBoundingBox(), false);
    EXPECT_FALSE(fits.getSideTextPosition().IsValid());

    RDimRotatedData wide = fits;
    wide.setText("Overall clearance <>");
    // The label is laid out here, before the side position is read. Its width must exceed the 8
    // units of the line, or there would be no side position to check.
    const double width = wide.GetTextData().getLaidOutWidth();
    ASSERT_GT(width, 8);
    const RVector side = wide.getSideTextPosition();
    // From the middle of the line at 4 the label moves half the line, half its own width and one
    // gap of 0.625, so it begins one gap beyond the end. Across the line it keeps the usual 1.875.
    ExpectPoint(side, 4 + 0.5 * 8 + 0.5 * width + 0.625, 10 + 1.875, "side text position");
    // The glyphs sit around the side position.
    const RBoundingBox glyphs = wide.GetTextData().getBoundingBox(false);
    // The tolerance of 0.5 allows for glyphs that do not fill their laid-out width evenly.
    EXPECT_NEAR((glyphs.GetMinimum().GetX() + glyphs.GetMaximum().GetX()) / 2, side.GetX(), 0.5);

    // Dragging: the text position is no grip while the side position is used.
    EXPECT_FALSE(wide.moveReferencePoint(wide.getTextPosition(), RVector(50, 50)));
    // Dragging the side position stores the target as the text position, drops the side position
    // and marks the label as placed by hand.
    EXPECT_TRUE(wide.moveReferencePoint(side, RVector(40, 20)));
    ExpectPoint(wide.getTextPosition(), 40, 20, "dragged label");
    EXPECT_FALSE(wide.getSideTextPosition().IsValid());
    EXPECT_TRUE(wide.HasCustomTextPosition());
    // A label placed by hand gets no side position again.
    wide.GetTextData();
    // The label is still wider than the line, so laying it out again would bring the side position
    // back if the hand-placed mark did not prevent it.
    EXPECT_FALSE(wide.getSideTextPosition().IsValid());
    // Dragging the definition point makes the position automatic again.
    EXPECT_TRUE(wide.moveReferencePoint(RVector(0, 10), RVector(0, 12)));
    EXPECT_FALSE(wide.HasCustomTextPosition());
}

TEST(DimensionTransform, PointsAndTextRotationFollowTheTransformations)
{
    RDimensionData base
        = RDimensionData(RVector(10, 0), RVector(4, 2), 1, 4, 2, 1.0, "", "standard", 3 * kPi / 2);
    // The chord point goes through all four steps: (13,4) turns to (-4,13), moves to (-3,12),
    // doubles to (-6,24) and mirrors in the y axis to (6,24). Each step works on the result of the
    // one before, so their order matters to the numbers.
    RDimRadialData data(base, RVector(13, 4));
    data.rotate(kPi / 2, RVector(0, 0));
    ExpectPoint(data.getDefinitionPoint(), 0, 10, "rotated definition point");
    ExpectPoint(data.getTextPosition(), -2, 4, "rotated text position");
    ExpectPoint(data.getChordPoint(), -4, 13, "rotated chord point");
    // 3π/2 plus a quarter turn is a full turn, which must come back as 0 and not as 2π.
    EXPECT_NEAR(data.getTextRotation(), 0, 1e-12);

    data.move(RVector(1, -1));
    ExpectPoint(data.getChordPoint(), -3, 12, "moved chord point");
    data.scale(2.0, RVector(0, 0));
    ExpectPoint(data.getDefinitionPoint(), 2, 18, "scaled definition point");
    data.mirror(RVector(0, 0), RVector(0, 1));
    ExpectPoint(data.getChordPoint(), 6, 24, "mirrored chord point");
    EXPECT_NEAR(data.getTextRotation(), 0, 1e-12);
}

TEST(DimensionLinear, MoveDimensionLineMovesAwayFromTheNearerExtensionPoint)
{
    // Extension point 1 is (0,0) throughout.
    struct Case {
        const char* name;
        RVector extensionPoint2;
        RVector definition;
        double distance;
        double x;
        double y;
    };
    // From extension point 2 at (10,0) to the definition point (5,3) is (-5,3), of length √34.
    // Moving 2.5 along it gives these coordinates; going from extension point 1 would give an x
    // above 5 instead.
    const double tieX = 5 - 2.5 * 5 / std::sqrt(34.0);
    const double tieY = 3 + 2.5 * 3 / std::sqrt(34.0);
    // The definition point moves along the ray from the nearer extension point through itself, so
    // a positive distance leads away on either side of the measured line and a negative one back:
    // 10 - 4 = 6. With the definition point on the extension point the ray has no direction, and
    // the point has to stay put.
    const Case cases[] = {
        { "outwards from extension point 1", RVector(100, 0), RVector(0, 10), 2.5, 0, 12.5 },
        { "towards the measured points", RVector(100, 0), RVector(0, 10), -4, 0, 6 },
        { "below the line, outwards", RVector(100, 0), RVector(100, -7), 1.5, 100, -8.5 },
        { "a tie takes extension point 2", RVector(10, 0), RVector(5, 3), 2.5, tieX, tieY },
        { "on the extension point: no direction, stays", RVector(100, 0), RVector(0, 0), 2.5, 0,
            0 },
    };
    for (const Case& c : cases) {
        RDimLinearData data(DimensionBase(c.definition), RVector(0, 0), c.extensionPoint2);
        data.MoveDimensionLine(c.distance);
        ExpectPoint(data.getDefinitionPoint(), c.x, c.y, c.name);
    }
}

TEST(DimensionLinear, StretchMovesOnlyTheExtensionPointsInside)
{
    // Extension point 2 at (100,0) lies inside the area of x 90 to 110 and y -5 to 25. Extension
    // point 1 and the definition point lie outside it.
    RDimLinearData data(DimensionBase(RVector(50, 20)), RVector(0, 0), RVector(100, 0));
    RPolyline area;
    for (const RVector& corner :
        { RVector(90, -5), RVector(110, -5), RVector(110, 25), RVector(90, 25) })
        area.AppendVertex(corner, 0);
    area.SetClosed(true);
    EXPECT_TRUE(data.stretch(area, RVector(15, 0)));
    ExpectPoint(data.getExtensionPoint1(), 0, 0, "outside");
    ExpectPoint(data.getExtensionPoint2(), 115, 0, "inside");
    ExpectPoint(data.getDefinitionPoint(), 50, 20, "definition point");

    // The base data stretches nothing and answers false, even though its definition point (95,0)
    // is inside the area.
    EXPECT_FALSE(DimensionBase(RVector(95, 0)).stretch(area, RVector(15, 0)));
}

TEST(DimensionLinear, ValidOnlyWithEveryPointValid)
{
    EXPECT_TRUE(
        RDimLinearData(DimensionBase(RVector(0, 5)), RVector(0, 0), RVector(9, 0)).isValid());
    // A default-constructed RVector is an invalid point, and one such point is enough. The rotated
    // kind also needs a finite rotation.
    EXPECT_FALSE(RDimLinearData(DimensionBase(RVector(0, 5)), RVector(0, 0), RVector()).isValid());
    EXPECT_FALSE(RDimLinearData(DimensionBase(RVector()), RVector(0, 0), RVector(9, 0)).isValid());
    EXPECT_FALSE(RDimRotatedData(DimensionBase(RVector(0, 5)), RVector(0, 0), RVector(9, 0),
        std::numeric_limits<double>::infinity())
                     .isValid());
}

TEST_F(DimensionTest, ExportHandsOverTheFreshShapesWithTheLabelGlyphs)
{
    auto entity = std::make_shared<RDimRotatedEntity>(&document,
        RDimRotatedData(DimensionBase(RVector(0, 20)), RVector(0, 0), RVector(37.5, 0), 0));
    // Layer and block are set before saving, so the stored entity already belongs to both when it
    // is exported.
    entity->getData().setLayerId(document.GetLayerId("0"));
    entity->getData().setBlockId(document.GetCurrentBlockId());
    document.GetStorage()->saveObject(entity, false);

    RecordingExporter exporter(&document);
    // The capture has to exist before the export so that it collects the failures of internal
    // checks raised during it.
    const InternalCheck::Capture capture;
    exporter.ExportEntity(*entity, false, false, false);
    EXPECT_TRUE(capture.failures().empty());
    // Dimension line, two arrows, two extension lines, then the glyphs of "37.5".
    const auto lines = exporter.callsStartingWith("line ");
    ASSERT_GT(lines.size(), 3u);
    EXPECT_EQ(lines[0], "line (0,20)(37.5,20) offset nan");
    // The arrows are recorded as triangles, not lines, so the extension lines follow the dimension
    // line directly here. They start 0.625 off the measured point and end 1.25 past the line at
    // 20.
    EXPECT_EQ(lines[1], "line (0,0.625)(0,21.25) offset nan");
    EXPECT_EQ(lines[2], "line (37.5,0.625)(37.5,21.25) offset nan");
    EXPECT_EQ(exporter.callsStartingWith("triangle").size(), 2u);
    // The export has laid out the shapes, so nothing is left marked as changed.
    EXPECT_FALSE(entity->getData().isDirty());
    EXPECT_TRUE(entity->isValid());
}

} // namespace
