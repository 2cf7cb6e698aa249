/*
 * Checks the conversions between values of DXF files and those of the program, mostly as tables of
 * inputs and expected results: colours, lineweights, dash patterns, dimension labels and header
 * variables. The tests call RDxfHelper directly and build no document. They are independent of one
 * another, but the pattern test writes a linetype file below the program folder and initialises
 * RImperialLinetypeList from there, and it undoes neither.
 */
#include "cad/dxf/RDxfHelper.h"

#include "cad/document/RHeaderVariable.h"
#include "cad/linetypes/RDashPattern.h"
#include "cad/linetypes/RLinetypeList.h"
#include "cad/variant/RColor.h"
#include "platform/ProgramFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <dl_codes.h>

namespace {

// An index is a row of dxfColors, found by distance. Near yellow differs from pure yellow (255,
// 255, 0) by 5, 4 and 3, and still gets row 2. Pure black does not go by distance: it shares index
// 7 with white.
TEST(RDxfHelper, ColoursBecomeTheClosestIndexTheLowestAmongEquals)
{
    const struct {
        const char* name;
        RColor colour;
        int aci;
    } cases[] = {
        { "by block", RColor(RColor::ByBlock), 0 },
        { "by layer", RColor(RColor::ByLayer), 256 },
        { "black is drawn white", RColor(0, 0, 0, 255, RColor::Fixed), 7 },
        { "white", RColor(255, 255, 255, 255, RColor::Fixed), 7 },
        { "red: row 1 before row 10", RColor(255, 0, 0, 255, RColor::Fixed), 1 },
        { "grey 128 is 3 from row 8", RColor(128, 128, 128, 255, RColor::Fixed), 8 },
        { "dark red row 12", RColor(165, 0, 0, 255, RColor::Fixed), 12 },
        { "near yellow", RColor(250, 251, 3, 255, RColor::Fixed), 2 },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RDxfHelper::ColorToAci(c.colour, dxfColors), c.aci) << c.name;
}

TEST(RDxfHelper, ColoursAsTwentyFourBitValues)
{
    // A colour taken from the layer or block has no red, green and blue of its own, so -1 stands
    // for "no value".
    EXPECT_EQ(RDxfHelper::ColorToRgb24(RColor(RColor::ByLayer)), -1);
    EXPECT_EQ(RDxfHelper::ColorToRgb24(RColor(RColor::ByBlock)), -1);
    // Red is the highest byte: 18 × 65536 + 52 × 256 + 86 = 1193046.
    EXPECT_EQ(RDxfHelper::ColorToRgb24(RColor(18, 52, 86, 255, RColor::Fixed)), 1193046);

    const RColor read = RDxfHelper::ColorFromRgb24(0x7b2d0c);
    EXPECT_EQ(read, RColor(123, 45, 12, 255, RColor::Fixed));
    // The 24-bit value decides over the index number unless it is -1.
    EXPECT_EQ(RDxfHelper::ColorFromDxf(1, 0x102030, dxfColors, false),
        RColor(16, 32, 48, 255, RColor::Fixed));
    // With -1 there is no 24-bit value, so index 3 decides and gives green.
    EXPECT_EQ(RDxfHelper::ColorFromDxf(3, -1, dxfColors, false),
        RColor(0, 255, 0, 255, RColor::Fixed));
}

TEST(RDxfHelper, IndexNumbersBecomeColours)
{
    const RColor green(0, 255, 0, 255, RColor::Fixed);
    // With `absolute` the sign is dropped before the lookup, so -3 reads as row 3; without it a
    // negative number means by layer. Zero is by block either way, and numbers from 256 up, such
    // as 300, are by layer instead of reaching past the table.
    const struct {
        int aci;
        bool absolute;
        RColor expected;
    } cases[] = {
        { -3, true, green }, // a layer that is off keeps its colour
        { -3, false, RColor(RColor::ByLayer) },
        { 0, false, RColor(RColor::ByBlock) },
        { 0, true, RColor(RColor::ByBlock) },
        { 3, false, green },
        { 8, false, RColor(127, 127, 127, 255, RColor::Fixed) },
        { 250, false, RColor(84, 84, 84, 255, RColor::Fixed) },
        { 256, false, RColor(RColor::ByLayer) },
        { 300, true, RColor(RColor::ByLayer) },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RDxfHelper::ColorFromAci(c.aci, dxfColors, c.absolute), c.expected)
            << c.aci << " absolute " << c.absolute;
}

TEST(RDxfHelper, LineweightsSnapToTheStandardWidths)
{
    // The limits between widths are not simply the midpoints: 205 is nearer to 200 than to 211 and
    // yet becomes 211. Widths above the largest end at 211. The special values -1, -2 and -3 pass
    // unchanged, while other negatives such as -4 become 0.
    const int cases[][2] = { { 2, 0 }, { 3, 5 }, { 10, 9 }, { 11, 13 }, { 17, 18 }, { 37, 40 },
        { 56, 53 }, { 111, 106 }, { 179, 158 }, { 204, 200 }, { 205, 211 }, { 1000, 211 },
        { -4, 0 }, { -1, -1 }, { -2, -2 }, { -3, -3 } };
    for (const auto& c : cases)
        EXPECT_EQ(RDxfHelper::SnapLineweight(c[0]), c[1]) << c[0];
    for (const int width : { -3, -2, -1, 0, 13, 47, 211 })
        EXPECT_EQ(RDxfHelper::LineweightToDxf(width), width);
}

TEST(RDxfHelper, PatternsWithAnImperialNamesakeBecomeMetricWhenLongOrIso)
{
    const QString folder = programFolder() + "linetypes/imperial";
    ASSERT_TRUE(QDir().mkpath(folder));
    // The file must be written and closed before Init() runs, or the list would lack the two
    // namesakes that the cases below rely on.
    QFile file(folder + "/iso.lin");
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("*ACAD_ISO02W100,Dashed __ __\nA,0.5,-0.25\n*BORDER,Border\nA,0.5,-0.25,0.5\n");
    file.close();
    RImperialLinetypeList::Init();

    const struct {
        const char* name;
        std::vector<double> dashes;
        bool metric;
    } cases[] = {
        { "ACAD_ISO02W100", { 0.1, -0.1 }, true }, // the name decides even when shorter
        // The imperial BORDER is 1.25 long: metric beyond 12.7 × 1.25 = 15.875.
        { "BORDER", { 10, -5.9 }, true },
        { "BORDER", { 10, -5.8 }, false },
        { "ACAD_ISO", { 1, -1 }, false }, // no namesake
        { "DASHDOT", { 100, -100 }, false }, // no namesake
    };
    for (const auto& c : cases) {
        // Each pattern starts as not metric, so a true result can only come from
        // MarkMetricPattern().
        RDashPattern pattern(false, c.name, "", c.dashes);
        RDxfHelper::MarkMetricPattern(pattern);
        EXPECT_EQ(pattern.IsMetric(), c.metric) << c.name << " " << pattern.PatternLength();
    }
    // Two units long, this BORDER is far below the limit of 15.875, so the helper has no reason of
    // its own to mark it.
    RDashPattern alreadyMetric(true, "BORDER", "", { 1, -1 });
    RDxfHelper::MarkMetricPattern(alreadyMetric);
    EXPECT_TRUE(alreadyMetric.IsMetric()); // never cleared
}

TEST(RDxfHelper, DimensionLabelsLoseAlignmentCodesAndTolerances)
{
    const struct {
        std::string label, expected, upper, lower;
    } cases[] = {
        { "<>", "", "kept", "kept" },
        { "\\A1;<>", "", "kept", "kept" },
        { "12\\S+0.1^-0.2;", "12", "+0.1", "-0.2" },
        { "\\A1;Ø35\\S+0,05^-0,1;", "Ø35", "+0,05", "-0,1" },
        { "R 17.5 mm", "R 17.5 mm", "kept", "kept" },
        { "x\\S+1^-1; tail", "x\\S+1^-1; tail", "kept", "kept" }, // not at the end
        { "<> \\A2;", "<> \\A2;", "kept", "kept" }, // not leading
    };
    for (const auto& c : cases) {
        // The label is parsed in place, so the case's own text is copied first. The tolerances
        // start as "kept" to show that they are written only when a tolerance is found at the end
        // of the label.
        std::string label = c.label;
        std::string upper = "kept";
        std::string lower = "kept";
        RDxfHelper::ParseDimensionLabel(label, upper, lower);
        EXPECT_EQ(label, c.expected) << c.label;
        EXPECT_EQ(upper, c.upper) << c.label;
        EXPECT_EQ(lower, c.lower) << c.label;
    }
}

TEST(RDxfHelper, HeaderVariablesByNameAndGroupCode)
{
    // One leading $ is optional and case does not matter, but a second $ makes the name unknown.
    // CLAYER and CELTYPE have keys and names, yet looking them up by name gives -1.
    const struct {
        const char* name;
        int variable;
    } names[] = {
        { "$DIMASZ", 25 }, { "DIMASZ", 25 }, { "$dimasz", 25 }, { "$DwgCodePage", 79 },
        { "$CLAYER", -1 }, { "CELTYPE", -1 }, { "$$DIMASZ", -1 }, { "$DIMASX", -1 },
        { "", -1 }, { "$ANGBASE", 0 }, { "$WORLDVIEW", 155 },
    };
    for (const auto& c : names)
        EXPECT_EQ(RDxfHelper::VariableFromName(c.name), c.variable) << c.name;

    EXPECT_EQ(RDxfHelper::VariableName(13), "CLAYER");
    EXPECT_EQ(RDxfHelper::VariableName(80), "DRAWORDERCTL");
    EXPECT_EQ(RDxfHelper::VariableName(156), "");
    EXPECT_EQ(RDxfHelper::VariableName(-1), "");
    // Every other name finds its own key again.
    for (int v = 0; v < RHeaderVariable::Count; ++v) {
        if (v == RHeaderVariable::CLAYER || v == RHeaderVariable::CELTYPE)
            continue;
        EXPECT_EQ(RDxfHelper::VariableFromName("$" + RDxfHelper::VariableName(v)), v);
    }

    // The group code follows the kind of value: 40 for reals, 50 for angles, 70 for integers, 10
    // for points. FACETRES has a key but no code here, and 156 and -1 lie outside the keys.
    const int codes[][2] = { { RHeaderVariable::ANGBASE, 50 }, { RHeaderVariable::CECOLOR, 62 },
        { RHeaderVariable::CLAYER, 8 }, { RHeaderVariable::CELTYPE, 6 },
        { RHeaderVariable::DIMBLK2, 1 }, { RHeaderVariable::TEXTSTYLE, 7 },
        { RHeaderVariable::DWGCODEPAGE, 3 }, { RHeaderVariable::UCSNAME, 2 },
        { RHeaderVariable::PUCSYDIR, 10 }, { RHeaderVariable::USERR5, 40 },
        { RHeaderVariable::LTSCALE, 40 }, { RHeaderVariable::FACETRES, -1 },
        { RHeaderVariable::INSUNITS, 70 }, { RHeaderVariable::USERI1, 70 }, { 156, -1 },
        { -1, -1 } };
    for (const auto& c : codes)
        EXPECT_EQ(RDxfHelper::VariableGroupCode(c[0]), c[1]) << c[0];
    // Each match adds 1, so the total notices a variable that gains or loses code 70 even when the
    // table above does not list it.
    int seventies = 0;
    for (int v = 0; v < RHeaderVariable::Count; ++v)
        seventies += RDxfHelper::VariableGroupCode(v) == 70;
    EXPECT_EQ(seventies, 81);

    // The loop goes one key beyond each end, so an outside key taken for a 2D variable would raise
    // the total too.
    int twoDimensional = 0;
    for (int v = -1; v <= RHeaderVariable::Count; ++v)
        twoDimensional += RDxfHelper::IsVariable2D(v);
    EXPECT_EQ(twoDimensional, 4);
    EXPECT_TRUE(RDxfHelper::IsVariable2D(RHeaderVariable::PLIMMIN));
}

} // namespace
