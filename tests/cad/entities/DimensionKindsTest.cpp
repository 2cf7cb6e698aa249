// The six dimension kinds: what each measures, the shapes it lays out and how its points
// are dragged.

#include "cad/entities/DimensionTestSupport.h"

#include "cad/AngleConstants.h"
#include "cad/entities/RDimAlignedEntity.h"
#include "cad/entities/RDimAngularEntity.h"
#include "cad/entities/RDimDiametricEntity.h"
#include "cad/entities/RDimOrdinateEntity.h"
#include "cad/entities/RDimRadialEntity.h"
#include "cad/entities/RDimRotatedEntity.h"
#include "cad/shapes/RArc.h"
#include "cad/shapes/RPolyline.h"

#include <cmath>
#include <numbers>

namespace {

// The data has no document. Tests that need the document's number format copy it into a new object
// together with &document.
RDimAlignedData Aligned(const RVector& d, const RVector& p1, const RVector& p2)
{
    return RDimAlignedData(DimensionBase(d), p1, p2);
}

// The rotation is in radians. An empty text makes the label show the measured value.
RDimRotatedData Rotated(const RVector& d, const RVector& p1, const RVector& p2, double rotation,
    const std::string& text = "")
{
    return RDimRotatedData(DimensionBase(d, text), p1, p2, rotation);
}

// The angular dimension of the lines (10,0)-(0,0) and (0,10)-(0,0).
RDimAngularData RightAngle(const RVector& arcPoint)
{
    return RDimAngularData(
        DimensionBase(RVector(0, 0)), RVector(10, 0), RVector(0, 0), RVector(0, 10), arcPoint);
}

// The constructor takes the leader end before the feature point, the reverse of this helper's
// order. The default text "." leaves the label empty, so the shapes are those of the leader alone.
RDimOrdinateData Ordinate(
    const RVector& feature, const RVector& leaderEnd, bool measuresX, const std::string& text = ".")
{
    RDimOrdinateData data(DimensionBase(RVector(0, 0), text), leaderEnd, feature);
    data.setMeasuresX(measuresX);
    return data;
}

TEST_F(DimensionTest, AlignedDimensionLinesRunParallelOnTheSideOfTheDefinitionPoint)
{
    struct Case {
        RVector definition;
        const char* shapes; // extension lines and dimension line
        const char* definitionAfter;
    };
    // The definition point sets just the distance and the side. From (30,20) the line runs at y =
    // 20, and the definition point itself slides along it to (0,20), level with extension point 1.
    // With -20 the offsets 0.625 and 1.25 change sign too.
    const Case cases[] = {
        { RVector(30, 20),
            "line (0,0.625)(0,21.25) line (100,0.625)(100,21.25) line (0,20)(100,20)", "(0,20)" },
        { RVector(30, -20),
            "line (0,-0.625)(0,-21.25) line (100,-0.625)(100,-21.25) line (0,-20)(100,-20)",
            "(0,-20)" },
    };
    for (const Case& c : cases) {
        const RDimAlignedData data(
            &document, Aligned(c.definition, RVector(0, 0), RVector(100, 0)));
        // The layout also moves the definition point, although the data is const, so the checks on
        // it have to come after this call.
        const RShapeList shapes = data.getShapes(RBoundingBox(), false);
        // Two extension lines, the dimension line and two arrows. The label's glyphs are not in
        // this list, unlike in that of a rotated dimension.
        ASSERT_EQ(shapes.size(), 5u);
        EXPECT_EQ(Describe({ shapes[0], shapes[1], shapes[2] }), c.shapes);
        EXPECT_EQ(Point(data.getDefinitionPoint()), c.definitionAfter);
        EXPECT_EQ(data.getMeasuredValueText(), "100");
        EXPECT_EQ(Point(data.getDimensionLineEnd2()),
            Point(data.getDefinitionPoint().Plus(RVector(100, 0))));
    }
    const RDimAlignedData slanted(
        &document, Aligned(RVector(-8, 6), RVector(0, 0), RVector(30, 40)));
    // The length is measured between the extension points, √(30² + 40²) = 50, wherever the
    // definition point lies.
    EXPECT_DOUBLE_EQ(slanted.getMeasuredValue(), 50);
    EXPECT_EQ(slanted.getMeasuredValueText(), "50");
}

TEST_F(DimensionTest, AlignedDimensionLinesFollowTheirDraggedPoints)
{
    RDimAlignedData data(&document, Aligned(RVector(30, 20), RVector(0, 0), RVector(100, 0)));
    // This layout brings the definition point from (30,20) to (0,20). The distance of 20 that the
    // drag below must keep is measured from there.
    data.getShapes(RBoundingBox(), false);
    EXPECT_EQ(data.getReferencePoints(0).size(), 5u);

    // A moved extension point keeps the dimension line 20 to the left of the measured line.
    ASSERT_TRUE(data.moveReferencePoint(RVector(100, 0), RVector(100, 50)));
    // (-50,100) is the new measured direction (100,50) turned a quarter to the left. Scaled to
    // length 20 it is the offset from either extension point to the dimension line, about
    // (-8.94,17.89).
    const RVector turned = RVector(-50, 100).UnitVector().Scaled(20);
    ExpectPoint(data.getDefinitionPoint(), turned.GetX(), turned.GetY(), "kept distance");
    const RShapeList shapes = data.getShapes(RBoundingBox(), false);
    const auto& line = dynamic_cast<const RLine&>(*shapes[2]);
    ExpectPoint(line.EndPoint(), 100 + turned.GetX(), 50 + turned.GetY(), "dimension line end 2");

    // Dragging an end of the dimension line puts the line through the target.
    RDimAlignedData dragged(&document, Aligned(RVector(30, 20), RVector(0, 0), RVector(100, 0)));
    dragged.getShapes(RBoundingBox(), false);
    // After the first layout the dimension line ends at (100,20), which makes this point a grip.
    // The definition point takes the target (50,35) as it is, and the next layout moves it along
    // the line, which then runs at y = 35 over the full width.
    ASSERT_TRUE(dragged.moveReferencePoint(RVector(100, 20), RVector(50, 35)));
    ExpectPoint(dragged.getDefinitionPoint(), 50, 35, "dragged definition point");
    EXPECT_EQ(Describe({ dragged.getShapes(RBoundingBox(), false)[2] }), "line (0,35)(100,35)");
    // A point that matches no grip changes nothing and answers false.
    EXPECT_FALSE(dragged.moveReferencePoint(RVector(1, 1), RVector(2, 2)));
}

TEST_F(DimensionTest, RotatedDimensionsMeasureAlongTheirRotation)
{
    struct Case {
        RVector definition;
        double rotation;
        double value;
        const char* dimensionLine;
    };
    // Between (0,0) and (100,30) a rotation of 0 measures the x distance and a quarter turn the y
    // distance. Half a turn measures 100 again rather than a negative length, and its line is
    // still given from extension point 1 to 2.
    const Case cases[] = {
        { RVector(0, 50), 0, 100, "line (0,50)(100,50)" },
        { RVector(120, 0), kPi / 2, 30, "line (120,0)(120,30)" },
        { RVector(0, -10), kPi, 100, "line (0,-10)(100,-10)" },
    };
    for (const Case& c : cases) {
        const RDimRotatedData data(
            &document, Rotated(c.definition, RVector(0, 0), RVector(100, 30), c.rotation));
        EXPECT_NEAR(data.getMeasuredValue(), c.value, 1e-9) << c.rotation;
        EXPECT_EQ(Describe({ data.getShapes(RBoundingBox(), false)[0] }), c.dimensionLine);
    }
    // The cached list: dimension line, arrows, extension lines, then the label glyphs; the
    // same shape objects until a change.
    const RDimRotatedData data(
        &document, Rotated(RVector(0, 50), RVector(0, 0), RVector(100, 30), 0));
    const RShapeList first = data.getShapes(RBoundingBox(), false);
    ASSERT_GT(first.size(), 5u);
    EXPECT_EQ(
        Describe({ first[3], first[4] }), "line (0,0.625)(0,51.25) line (100,30.62)(100,51.25)");
    // This compares pointers, so equal but newly built shapes would fail. Index 5 is the first
    // glyph, after the dimension line, two arrows and two extension lines.
    EXPECT_EQ(data.getShapes(RBoundingBox(), false)[5], first[5]);
}

TEST_F(DimensionTest, RotatedExtensionLinesOfPointsOnTheDimensionLineTurnFromIt)
{
    // Extension point 1 at (20,50) lies on the dimension line, so its own distance gives no
    // direction. The line is expected to go down, from 50 - 0.625 to 50 - 1.25.
    const RDimRotatedData data(
        &document, Rotated(RVector(0, 50), RVector(20, 50), RVector(100, 0), 0));
    const RShapeList shapes = data.getShapes(RBoundingBox(), false);
    EXPECT_EQ(Describe({ shapes[3] }), "line (20,49.38)(20,48.75)");
}

TEST_F(DimensionTest, RotatedLabelsMoveAlongWhenTheArrowsGoOutside)
{
    // 5 apart with arrow size 2.5: the glyphs move two arrow sizes towards Q2.
    const RDimRotatedData inside(
        &document, Rotated(RVector(0, 10), RVector(0, 0), RVector(40, 0), 0));
    const RDimRotatedData outside(
        &document, Rotated(RVector(0, 10), RVector(0, 0), RVector(5, 0), 0));
    const auto glyphCentre = [](const RDimRotatedData& data) {
        RBoundingBox box;
        const RShapeList shapes = data.getShapes(RBoundingBox(), false);
        // The first five shapes are lines and arrows, so the box covers the glyphs alone. Were the
        // extension lines included, the centre would be that of the whole dimension.
        for (std::size_t i = 5; i < shapes.size(); ++i)
            box.ExtendBy(shapes[i]->ComputeBounds());
        return (box.GetMinimum().GetX() + box.GetMaximum().GetX()) / 2;
    };
    EXPECT_NEAR(glyphCentre(inside), 20, 0.5);
    // Measuring from the text position cancels the different lengths of the two lines. What
    // remains is the shift of 2 * 2.5 = 5, which the glyphs get but the text position does not.
    EXPECT_NEAR(glyphCentre(outside) - outside.getTextPosition().GetX(),
        glyphCentre(inside) - inside.getTextPosition().GetX() + 5, 1e-9);
}

TEST(DimensionRotated, TransformationsTurnTheRotation)
{
    // 3π/2 plus a quarter turn is expected as 0, not as 2π.
    RDimRotatedData turned = Rotated(RVector(0, 5), RVector(0, 0), RVector(9, 0), 3 * kPi / 2);
    turned.rotate(kPi / 2, RVector(0, 0));
    EXPECT_NEAR(turned.getRotation(), 0, 1e-12);

    RDimRotatedData mirrored = Rotated(RVector(0, 5), RVector(0, 0), RVector(9, 0), 0);
    // The mirror axis is the vertical line x = 5. Direction 0 turns round to π, and the extension
    // point at x = 9 goes to 2 * 5 - 9 = 1.
    mirrored.mirror(RVector(5, 0), RVector(5, 10));
    EXPECT_NEAR(mirrored.getRotation(), kPi, 1e-12);
    ExpectPoint(mirrored.getExtensionPoint2(), 1, 0, "mirrored extension point");

    // At 45 degrees the dimension line runs through (0,5) along (1,1). The offset from there to
    // (4,1) is square to it, so the foot is (0,5) itself; for (10,5) the offset (10,0) projects to
    // (5,5), giving (5,10).
    RDimRotatedData projected = Rotated(RVector(0, 5), RVector(0, 0), RVector(9, 0), kPi / 4);
    EXPECT_TRUE(projected.projectDefinitionPoint(RVector(4, 1)));
    ExpectPoint(projected.getDefinitionPoint(), 0, 5, "projection onto the dimension line");
    EXPECT_TRUE(projected.projectDefinitionPoint(RVector(10, 5)));
    ExpectPoint(projected.getDefinitionPoint(), 5, 10, "projection onto the dimension line");
}

TEST_F(DimensionTest, RadialTheLineRunsThroughTheChordPointOnUnderTheLabel)
{
    struct Case {
        RVector chord;
        const char* line;
        double textAngle;
        double x;
        double y;
    };
    // An empty label is 0 wide.
    const Case cases[] = {
        { RVector(10, 0), "line (0,0)(17.5,0)", 0, 15, 1.875 },
        { RVector(-10, 0), "line (0,0)(-17.5,0)", 2 * kPi, -15, 1.875 },
        { RVector(0, 10), "line (0,0)(0,17.5)", kPi / 2, -1.875, 15 },
    };
    for (const Case& c : cases) {
        const RDimRadialData data(DimensionBase(RVector(0, 0), "."), c.chord);
        const RShapeList shapes = data.getShapes(RBoundingBox(), false);
        // With the label empty the list holds the line and one arrow.
        ASSERT_EQ(shapes.size(), 2u);
        EXPECT_EQ(Describe({ shapes[0] }), c.line);
        EXPECT_NEAR(data.getTextAngle(), c.textAngle, 1e-12);
        ExpectPoint(data.getTextPosition(), c.x, c.y, Point(c.chord));
        EXPECT_DOUBLE_EQ(data.getMeasuredValue(), 10);
    }
    const RDimRadialData data(DimensionBase(RVector(0, 0), "."), RVector(10, 0));
    const auto& arrow = dynamic_cast<const RTriangle&>(*data.getShapes(RBoundingBox(), false)[1]);
    ExpectPoint(arrow.GetCorner(0), 10, 0, "tip");
    // The arrow points inwards from outside: its tip is on the chord point and its body one arrow
    // size further out, at 10 + 2.5.
    EXPECT_NEAR(arrow.GetCorner(1).GetX(), 12.5, 1e-9);
}

TEST_F(DimensionTest, RadialLabelsTakeTheirRealWidth)
{
    const RDimRadialData data(
        &document, RDimRadialData(DimensionBase(RVector(3, 4)), RVector(3 + 23.7, 4)));
    const RShapeList shapes = data.getShapes(RBoundingBox(), false);
    const double width = data.GetTextData().getLaidOutWidth();
    // The sums below would hold for an empty label as well, so the width is first shown to be a
    // real one.
    ASSERT_GT(width, 2);
    EXPECT_EQ(data.getLabelText(true), "23.7");
    // The glyphs come first in this list, then the line and the arrow, so the line is found by
    // counting from the end.
    const auto& line = dynamic_cast<const RLine&>(*shapes[shapes.size() - 2]);
    // From the centre at x = 3 the line covers the radius 23.7, three arrow sizes and the label's
    // width. The text position lies two arrow sizes and half that width beyond the chord point.
    EXPECT_NEAR(line.EndPoint().GetX(), 3 + 7.5 + width + 23.7, 1e-9);
    EXPECT_NEAR(data.getTextPosition().GetX(), 3 + 23.7 + 5 + 0.5 * width, 1e-9);
    // The glyphs lie over the line's continuation beyond the arrow.
    const RBoundingBox glyphs = data.GetTextData().getBoundingBox(false);
    EXPECT_GT(glyphs.GetMinimum().GetX(), 3 + 23.7 + 2.5);
    EXPECT_LT(glyphs.GetMaximum().GetX(), line.EndPoint().GetX() + 1e-9);
    EXPECT_GT(glyphs.GetMinimum().GetY(), 4);
}

TEST_F(DimensionTest, RadialDraggingTheChordPointKeepsTheRadius)
{
    RDimRadialData data(DimensionBase(RVector(0, 0)), RVector(10, 0));
    // The target gives the direction alone: (0,3) lies straight up, so the chord point goes to
    // (0,10), at the old radius of 10.
    ASSERT_TRUE(data.moveReferencePoint(RVector(10, 0), RVector(0, 3)));
    ExpectPoint(data.getChordPoint(), 0, 10, "chord point");
    EXPECT_FALSE(data.moveReferencePoint(RVector(4, 4), RVector(0, 3)));
}

TEST_F(DimensionTest, DiametricTheDiameterTurnsAboutItsMiddle)
{
    struct Case {
        RVector grip;
        RVector target;
        const char* definitionAfter;
        const char* chordAfter;
    };
    // The middle (0,0) and the length 20 stay. The dragged end turns towards the target and the
    // other goes to the opposite side, so the first two rows swap their results. In the last row
    // both coordinates become 10 / √2 = 7.071.
    const Case cases[] = {
        { RVector(10, 0), RVector(0, 30), "(0,-10)", "(0,10)" },
        { RVector(-10, 0), RVector(0, 30), "(0,10)", "(0,-10)" },
        { RVector(10, 0), RVector(-7, -7), "(7.071,7.071)", "(-7.071,-7.071)" },
    };
    for (const Case& c : cases) {
        RDimDiametricData data(DimensionBase(RVector(-10, 0), "."), RVector(10, 0));
        EXPECT_DOUBLE_EQ(data.getMeasuredValue(), 20);
        ASSERT_TRUE(data.moveReferencePoint(c.grip, c.target));
        EXPECT_EQ(Point(data.getDefinitionPoint()), c.definitionAfter);
        EXPECT_EQ(Point(data.getChordPoint()), c.chordAfter);
        EXPECT_DOUBLE_EQ(data.getMeasuredValue(), 20);
    }
    // Label glyphs (none here), then the diameter with its arrows inside.
    const RDimDiametricData data(DimensionBase(RVector(-10, 0), "."), RVector(10, 0));
    const RShapeList shapes = data.getShapes(RBoundingBox(), false);
    ASSERT_EQ(shapes.size(), 3u);
    // The line is given from the chord point to the definition point, against the order of the
    // constructor's arguments.
    EXPECT_EQ(Describe({ shapes[0] }), "line (10,0)(-10,0)");
    EXPECT_EQ(data.getReferencePoints(0).size(), 4u);
}

TEST_F(DimensionTest, DiametricLabelsWiderThanTheDiameterMoveBeyondIt)
{
    RDimDiametricData data(&document,
        RDimDiametricData(DimensionBase(RVector(-2, 0), "Ø<> по наружному"), RVector(2, 0)));
    // This replaces the label passed to the constructor, so the layout below works with the new
    // text. The diameter is just 4 long.
    data.setText("Outer diameter <>");
    data.getShapes(RBoundingBox(), false);
    EXPECT_TRUE(data.getSideTextPosition().IsValid());
}

TEST_F(DimensionTest, AngularChooseArcPicksTheAngleHoldingTheArcPoint)
{
    struct Case {
        RVector arcPoint;
        double start;
        double end;
        bool reversed;
        const char* point1;
        const char* point2;
    };
    const Case cases[] = {
        { RVector(5, 5), 0, kPi / 2, false, "(10,0)", "(0,10)" },
        { RVector(-5, -5), kPi, 3 * kPi / 2, false, "(0,0)", "(0,0)" },
        { RVector(-5, 5), kPi, kPi / 2, true, "(0,0)", "(0,10)" },
        { RVector(5, -5), 0, 3 * kPi / 2, true, "(10,0)", "(0,0)" },
    };
    for (const Case& c : cases) {
        const RDimAngularData data = RightAngle(c.arcPoint);
        ExpectPoint(data.GetCenter(), 0, 0, "centre");
        const RDimAngularData::ArcChoice choice = data.ChooseArc();
        const std::string what = Point(c.arcPoint);
        EXPECT_TRUE(choice.found) << what;
        EXPECT_NEAR(choice.startAngle, c.start, 1e-12) << what;
        EXPECT_NEAR(choice.endAngle, c.end, 1e-12) << what;
        EXPECT_EQ(choice.reversed, c.reversed) << what;
        EXPECT_EQ(Point(choice.point1), c.point1) << what;
        EXPECT_EQ(Point(choice.point2), c.point2) << what;
        // The lines are square to each other, so each of the four angles is π/2; without a
        // document it is written in radians with two decimals.
        EXPECT_NEAR(data.getMeasuredValue(), kPi / 2, 1e-12) << what;
        EXPECT_EQ(data.getMeasuredValueText(), "1.57") << what;
    }
}

TEST_F(DimensionTest, AngularShapesAreExtensionLinesTheArcAndItsArrows)
{
    const RDimAngularData data = RightAngle(RVector(5, 5));
    const RShapeList shapes = data.getShapes(RBoundingBox(), false);
    ASSERT_EQ(shapes.size(), 5u);
    // The arc runs through the arc point (5,5), so its radius is √50, about 7.07.
    const double r = std::sqrt(50.0);
    // The far ends of the lines at 10 lie outside the arc, yet the offset is still added outwards.
    // The extension lines therefore run inwards, from 10.625 to about 8.32.
    EXPECT_EQ(Describe({ shapes[0], shapes[1] }),
        Describe({ std::make_shared<RLine>(RVector(10.625, 0), RVector(r + 1.25, 0)),
            std::make_shared<RLine>(RVector(0, 10.625), RVector(0, r + 1.25)) }));
    const auto& arc = dynamic_cast<const RArc&>(*shapes[2]);
    EXPECT_NEAR(arc.GetRadius(), r, 1e-12);
    // Arrows inside: tips on the arc's ends, pointing outwards along the chord.
    const auto& arrow1 = dynamic_cast<const RTriangle&>(*shapes[3]);
    ExpectPoint(arrow1.GetCorner(0), r, 0, "arrow 1 tip");
    // The quarter arc, about 11.1 long, has room for the arrows, so the body of the first lies
    // upwards from (r,0), between the arc's ends.
    EXPECT_GT(arrow1.GetCorner(1).GetY(), 1);
    // The label sits outside the middle of the arc, turned to read along it.
    EXPECT_NEAR(data.getTextAngle(), -kPi / 4, 1e-12);
    // The label moves 1.875 outwards from (5,5) along the diagonal, which adds 1.875 / √2 to each
    // coordinate.
    ExpectPoint(
        data.getTextPosition(), 5 + 1.875 / std::sqrt(2.0), 5 + 1.875 / std::sqrt(2.0), "label");
}

TEST_F(DimensionTest, AngularArrowsOfAShortArcPointInAlongItsTangents)
{
    // Radius 1: the quarter arc is shorter than two arrow sizes.
    const RDimAngularData data = RightAngle(RVector(std::sqrt(0.5), std::sqrt(0.5)));
    const RShapeList shapes = data.getShapes(RBoundingBox(), false);
    ASSERT_EQ(shapes.size(), 5u);
    const auto& arrow1 = dynamic_cast<const RTriangle&>(*shapes[3]);
    const auto& arrow2 = dynamic_cast<const RTriangle&>(*shapes[4]);
    // At (1,0) pointing up, its body below; at (0,1) pointing right, its body on the left.
    ExpectPoint(arrow1.GetCorner(0), 1, 0, "arrow 1 tip");
    EXPECT_NEAR(arrow1.GetCorner(1).GetY(), -2.5, 1e-9);
    ExpectPoint(arrow2.GetCorner(0), 0, 1, "arrow 2 tip");
    EXPECT_NEAR(arrow2.GetCorner(1).GetX(), -2.5, 1e-9);
}

TEST_F(DimensionTest, AngularParallelLinesHaveNoCentreAndNoShapes)
{
    const RDimAngularData data(
        DimensionBase(RVector(10, 5)), RVector(0, 0), RVector(10, 0), RVector(0, 5), RVector(3, 3));
    EXPECT_FALSE(data.GetCenter().IsValid());
    EXPECT_TRUE(data.getShapes(RBoundingBox(), false).empty());
    // The measurement is that of the last arc tried.
    EXPECT_FALSE(data.ChooseArc().found);
    // The text still shows π to two decimals, so a caller has to look at found to know whether the
    // number belongs to an arc.
    EXPECT_EQ(data.getMeasuredValueText(), "3.14");
}

TEST_F(DimensionTest, AngularDraggingMovesTheFirstMatchingPoint)
{
    RDimAngularData data = RightAngle(RVector(5, 5));
    EXPECT_EQ(data.getReferencePoints(0).size(), 7u);
    ASSERT_TRUE(data.moveReferencePoint(RVector(5, 5), RVector(-3, -4)));
    EXPECT_EQ(Point(data.getArcPoint()), "(-3,-4)");
    EXPECT_NEAR(data.ChooseArc().startAngle, kPi, 1e-12);
    // (0,0) is line 1 end before it is the definition point.
    ASSERT_TRUE(data.moveReferencePoint(RVector(0, 0), RVector(1, 1)));
    EXPECT_EQ(Point(data.getLine1End()), "(1,1)");
    EXPECT_EQ(Point(data.getDefinitionPoint()), "(0,0)");
}

TEST_F(DimensionTest, OrdinateTheLeaderBendsTwiceBeforeItsEnd)
{
    struct Case {
        const char* name;
        RVector feature;
        RVector leaderEnd;
        bool measuresX;
        const char* shapes;
        double value;
    };
    // The two bends sit 0.36 and 0.72 before the leader end: for an end at 40 that is 39.64 and
    // 39.28. The first segment starts 0.625 off the feature. In the second row 10.5 - 0.72 = 9.78
    // would lie under the feature at 10, and two segments remain. With measuresX the leader runs
    // along y, otherwise along x, and the value has no sign: x = -12 measures 12.
    const Case cases[] = {
        { "upwards", RVector(30, 10), RVector(30, 40), true,
            "line (30,10.62)(30,39.28) line (30,39.28)(30,39.64) line (30,39.64)(30,40)", 30 },
        { "only 0.5 above: no first segment", RVector(30, 10), RVector(34, 10.5), true,
            "line (30,10.36)(34,10.14) line (34,10.14)(34,10.5)", 30 },
        { "downwards", RVector(-12, 7), RVector(-20, -5), true,
            "line (-12,6.375)(-12,-4.28) line (-12,-4.28)(-20,-4.64) line (-20,-4.64)(-20,-5)",
            12 },
        { "to the right", RVector(4, -6), RVector(25, -9), false,
            "line (4.625,-6)(24.28,-6) line (24.28,-6)(24.64,-9) line (24.64,-9)(25,-9)", 6 },
        { "to the left", RVector(4, 6), RVector(-25, 6), false,
            "line (3.375,6)(-24.28,6) line (-24.28,6)(-24.64,6) line (-24.64,6)(-25,6)", 6 },
    };
    for (const Case& c : cases) {
        const RDimOrdinateData data = Ordinate(c.feature, c.leaderEnd, c.measuresX);
        EXPECT_EQ(Describe(data.getShapes(RBoundingBox(), false)), c.shapes) << c.name;
        EXPECT_DOUBLE_EQ(data.getMeasuredValue(), c.value) << c.name;
        EXPECT_EQ(data.getTextAngle(), 0) << c.name;
        // An ordinate dimension has no dimension line, so its length is NaN and needs isnan; a
        // comparison with == would be false.
        EXPECT_TRUE(std::isnan(data.getDimensionLineLength())) << c.name;
    }
    const RDimOrdinateData upwards = Ordinate(RVector(30, 10), RVector(30, 40), true);
    upwards.getShapes(RBoundingBox(), false);
    // The label's middle is 1.875 above the leader end at 40, half the text height plus the gap.
    ExpectPoint(upwards.getTextPosition(), 30, 41.875, "label above the leader end");
}

TEST_F(DimensionTest, HorizontalOrdinateLabelsSitHalfTheirWidthBeyondTheLeader)
{
    RDimOrdinateData data(&document, Ordinate(RVector(4, -6), RVector(25, -9), false, ""));
    // The label further down still reads 6, the distance along y: the linear factor of 3 does not
    // enter an ordinate's value.
    data.setLinearFactor(3.0);
    data.getShapes(RBoundingBox(), false);
    EXPECT_EQ(data.getLabelText(true), "6");
    const double width = data.GetTextData().getLaidOutWidth();
    ASSERT_GT(width, 0.5);
    // The leader runs to the right, so the label moves sideways by half its width and a gap of
    // 0.625 and stays level with the leader end.
    ExpectPoint(data.getTextPosition(), 25 + 0.5 * width + 0.625, -9, "label");
}

TEST_F(DimensionTest, OrdinateDraggingAndStretchingMoveTheLeaderPoints)
{
    RDimOrdinateData data = Ordinate(RVector(30, 10), RVector(30, 40), true);
    // The grips follow the current points: the leader end is taken at its constructed place, and
    // the later stretch starts from (32,45) where this drag leaves it.
    ASSERT_TRUE(data.moveReferencePoint(RVector(30, 40), RVector(32, 45)));
    EXPECT_EQ(Point(data.getLeaderEndPoint()), "(32,45)");
    ASSERT_TRUE(data.moveReferencePoint(RVector(30, 10), RVector(31, 12)));
    EXPECT_EQ(Point(data.getFeaturePoint()), "(31,12)");
    EXPECT_FALSE(data.moveReferencePoint(RVector(9, 9), RVector(1, 1)));

    RPolyline area;
    for (const RVector& corner :
        { RVector(25, 40), RVector(40, 40), RVector(40, 50), RVector(25, 50) })
        area.AppendVertex(corner, 0);
    area.SetClosed(true);
    // The area covers x 25 to 40 and y 40 to 50. The leader end is inside and moves up by 5; the
    // feature point at (31,12) is outside and stays.
    EXPECT_TRUE(data.stretch(area, RVector(0, 5)));
    EXPECT_EQ(Point(data.getLeaderEndPoint()), "(32,50)");
    EXPECT_EQ(Point(data.getFeaturePoint()), "(31,12)");
}

TEST_F(DimensionTest, EntitiesAnswerTheirCodesAndCloneTheirKindsFields)
{
    const RDimensionData base = DimensionBase(RVector(1, 2));
    // The number beside each entity is the type code expected of it. The rotated dimension has to
    // stay at index 1, because the last check fetches it from there.
    const std::vector<std::pair<std::shared_ptr<RDimensionEntity>, int>> entities = {
        { std::make_shared<RDimAlignedEntity>(
              &document, RDimAlignedData(base, RVector(0, 0), RVector(5, 0))),
            21 },
        { std::make_shared<RDimRotatedEntity>(
              &document, RDimRotatedData(base, RVector(0, 0), RVector(5, 0), 0.5)),
            22 },
        { std::make_shared<RDimRadialEntity>(&document, RDimRadialData(base, RVector(7, 2))), 23 },
        { std::make_shared<RDimDiametricEntity>(&document, RDimDiametricData(base, RVector(7, 2))),
            24 },
        { std::make_shared<RDimAngularEntity>(&document, RightAngle(RVector(5, 5))), 25 },
        { std::make_shared<RDimOrdinateEntity>(
              &document, Ordinate(RVector(3, 3), RVector(3, 9), true)),
            26 },
    };
    for (const auto& [entity, code] : entities) {
        EXPECT_EQ(entity->getType(), code);
        EXPECT_TRUE(entity->isValid()) << code;
        EXPECT_EQ(entity->getData().getLinetypeId(), document.GetLinetypeId("BYLAYER")) << code;
        const auto copy = entity->clone();
        // The reference cast throws std::bad_cast if the clone is not a dimension entity, so a
        // wrong type fails the test instead of being read as one.
        const auto& cloned = dynamic_cast<const RDimensionEntity&>(*copy);
        EXPECT_EQ(cloned.getType(), code);
        // Comparing the measured text covers the points of each kind, which have to be copied
        // along with the shared base values.
        EXPECT_EQ(cloned.getData().getMeasuredValueText(), entity->getData().getMeasuredValueText())
            << code;
    }
    EXPECT_NEAR(
        dynamic_cast<const RDimRotatedEntity&>(*entities[1].first->clone()).getData().getRotation(),
        0.5, 1e-12);
}

} // namespace
