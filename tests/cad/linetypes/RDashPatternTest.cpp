/*
 * Checks the arithmetic of dash patterns, where a positive length is a dash, a negative one a gap,
 * and the list repeats end to end. Symmetry centres come from the elements, start offsets come
 * from those centres, and the remainder tells how much of the current element is left at a
 * position. Further tests cover what scaling and copying do to the elements and their attributes,
 * and how labels and the standard patterns are looked up. Most tests run a table of cases through
 * one loop, so a new case is usually one more row.
 */
#include "cad/linetypes/RDashPattern.h"

#include "cad/linetypes/RBuiltInLinetypes.h"
#include "platform/InternalCheck.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Lengths = std::vector<double>;

RDashPattern pattern(const Lengths& dashes)
{
    return RDashPattern(true, "TEST", "", dashes);
}

void expectLengths(const Lengths& actual, const Lengths& expected)
{
    // A size mismatch leaves this helper at once, which keeps the loop from indexing past the
    // shorter list; the calling test carries on.
    ASSERT_EQ(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-9) << "position " << i;
}

TEST(RDashPattern, SetDashesFindsTheSymmetryCentres)
{
    const struct {
        Lengths dashes;
        double length;
        // Centres are measured from the pattern's start, and two of them lie half a pattern length
        // apart. For { 5, 3, -1, -2, 4 } the final 4 joins the leading 8 into a dash from -4 to 8,
        // centred on 2, and the gap from 8 to 11 is centred on 9.5. The order counts: { 2, -1, 3,
        // -1, 3 } gives 9.5 first, the centre of the dash that wraps from 7 to 12, and then 4.5.
        Lengths positions;
    } cases[] = {
        { { 12, -6, 12 }, 30, { 0, 15 } }, // the end dash wraps into the first
        { { 12, -5.95, 0.1, -5.95 }, 24, { 6, 18 } },
        { { 0, -5 }, 5, { 0, 2.5 } },
        { { 10 }, 10, { 5 } },
        { { 0.5, -0.5 }, 1, { 0.25, 0.75 } },
        { { 5, 3, -1, -2, 4 }, 15, { 2, 9.5 } }, // neighbours of one kind merge
        { { 2, -1, 3, -1, 3 }, 10, { 9.5, 4.5 } },
        { { 12, -6, 6, -6 }, 30, { 6, 21 } },
        { { 12, -6, 12, -5.95, 0.1, -5.95 }, 42, { 15, 36 } },
        { { 12, -6, 6, -3 }, 27, {} }, // no mirror axis
        { {}, 0, {} },
    };
    for (const auto& c : cases) {
        const RDashPattern p = pattern(c.dashes);
        SCOPED_TRACE(::testing::PrintToString(c.dashes));
        EXPECT_DOUBLE_EQ(p.PatternLength(), c.length);
        expectLengths(p.GetSymmetryPositions(), c.positions);
    }
}

TEST(RDashPattern, BestStartOffsetCentresThePatternInTheLongestDash)
{
    // The offset is where the pattern begins relative to the line's start, chosen so that the
    // line's middle falls on the centre of the longest dash. On a line of 100 with offset -4, the
    // middle at 50 is pattern position 54, which is 6 after two repeats of 24. The offset may
    // exceed one repeat: { 12, -6 } on a line of 4 gives -22, not -4.
    const struct {
        Lengths dashes;
        double length;
        double expected;
    } cases[] = {
        { { 12, -5.95, 0.1, -5.95 }, 100, -4 }, { { 12, -6 }, 4, -22 }, { { 12, -6 }, 36, -6 },
        { { 10 }, 7, -11.5 }, { {}, 100, 0 }, { { 0, 0 }, 100, 0 }, // shorter than 1e-9
    };
    for (const auto& c : cases)
        EXPECT_NEAR(pattern(c.dashes).BestStartOffset(c.length), c.expected, 1e-9)
            << ::testing::PrintToString(c.dashes) << " on " << c.length;

    const RDashPattern dashDot = pattern({ 12, -5.95, 0.1, -5.95 });
    // The second argument is the pattern position to put at the middle of the line. With offset -4
    // the line starts at position 4 of the 12 long dash, so 8 of it remain.
    const RDashPattern::StartOffset inDash = dashDot.StartOffsetFor(100, 6);
    EXPECT_NEAR(inDash.offset, -4, 1e-9);
    EXPECT_NEAR(inDash.remainder, 8, 1e-9);
    // Position 18 is the centre of the short 0.1 dash. The line then starts at position 16, inside
    // the gap from 12 to 17.95, and the 1.95 left of that gap is reported as negative.
    const RDashPattern::StartOffset inGap = dashDot.StartOffsetFor(100, 18);
    EXPECT_NEAR(inGap.offset, -16, 1e-9);
    EXPECT_NEAR(inGap.remainder, -1.95, 1e-9);
}

TEST(RDashPattern, RemainderAtIsSignedByTheElementKind)
{
    const RDashPattern dashed = pattern({ 12, -6 });
    // Positions beyond 18 wrap round: 31 becomes 13, with 5 of the gap left, hence -5. A position
    // on the end of a dash still belongs to that dash, so 30, which becomes 12, gives 0 and not
    // -6, while 0 gives the whole first dash.
    const struct {
        double position, expected;
    } cases[] = { { 4, 8 }, { 14, -4 }, { 30, 0 }, { 22, 8 }, { 31, -5 }, { 0, 12 } };
    for (const auto& c : cases)
        EXPECT_NEAR(dashed.RemainderAt(c.position), c.expected, 1e-9) << c.position;
    EXPECT_EQ(RDashPattern().RemainderAt(5), 0);
}

TEST(RDashPattern, ScaleByScalesElementsAndPositions)
{
    RDashPattern dashDot = pattern({ 12, -5.95, 0.1, -5.95 });
    dashDot.ScaleBy(2);
    EXPECT_DOUBLE_EQ(dashDot.PatternLength(), 48);
    expectLengths(dashDot.GetSymmetryPositions(), { 12, 36 });
    EXPECT_DOUBLE_EQ(dashDot.GetDashAt(1), -11.9);
    // The middle at 100 becomes pattern position 108, which is 12 after two repeats of 48: the
    // centre of the scaled dash.
    EXPECT_NEAR(dashDot.BestStartOffset(200), -8, 1e-9);
}

TEST(RDashPattern, ScaleByCarriesTheElementAttributes)
{
    // A dash-dot pattern with a symbol on its dot and attributes of every kind, one of them
    // on an index beyond the elements.
    RDashPattern pattern(true, "GAS_LINE", "Gas ---- ГАЗ ----", { 12.7, -5.08, 0, -5.08 });
    // Each map is keyed by element index; index 2 is the zero-length dot, and the pattern has no
    // index 7.
    RDashPattern::DashAttributes attributes;
    attributes.dashTextsA = { { 2, "ГАЗ" } };
    attributes.dashTextsB = { { 2, "STANDARD" } };
    attributes.dashIntegers = { { 2, 4 } };
    attributes.dashScales = { { 2, 0.1 }, { 7, 3.0 } };
    attributes.dashReals = { { 2, 0.785 } };
    attributes.dashOffsets = { { 2, RVector(-2.54, -1.27) }, { 7, RVector(1, 1) } };
    pattern.SetDashAttributes(attributes);
    pattern.SetExtraText("A,.5,-.2,[\"ГАЗ\",STANDARD,S=.1,R=0.0,X=-0.1,Y=-.05],-.2");

    const RDashPattern copy = pattern;
    EXPECT_EQ(copy.GetExtraText(), pattern.GetExtraText());
    EXPECT_EQ(copy.GetDashAttributes().dashTextsA.at(2), "ГАЗ");

    pattern.ScaleBy(2.5);
    const RDashPattern::DashAttributes& scaled = pattern.GetDashAttributes();
    // An element without a scale counts as 1, so scaling creates entries of 2.5 for indices 0, 1
    // and 3, and 0.1 becomes 0.25. Index 7 is no element and keeps its 3.0.
    EXPECT_EQ(scaled.dashScales, (std::map<int, double> { { 0, 2.5 }, { 1, 2.5 }, { 2, 0.25 },
                                     { 3, 2.5 }, { 7, 3.0 } }));
    // Unlike scales, offsets are not filled in for elements that have none; the existing one is
    // multiplied, -2.54 by 2.5 giving -6.35.
    EXPECT_EQ(scaled.dashOffsets.size(), 2u);
    EXPECT_TRUE(scaled.dashOffsets.at(2).AlmostEquals(RVector(-6.35, -3.175), 1e-12));
    EXPECT_EQ(scaled.dashOffsets.at(7), RVector(1, 1));
    EXPECT_EQ(scaled.dashTextsA, attributes.dashTextsA);
    EXPECT_EQ(scaled.dashTextsB, attributes.dashTextsB);
    EXPECT_EQ(scaled.dashIntegers, attributes.dashIntegers);
    EXPECT_EQ(scaled.dashReals, attributes.dashReals);
    // The extra text spells out unscaled lengths, so it would contradict the elements if it
    // survived the scaling.
    EXPECT_EQ(pattern.GetExtraText(), "");
    EXPECT_DOUBLE_EQ(pattern.GetDashAt(0), 31.75);

    // The copy taken before keeps its own attributes.
    EXPECT_EQ(copy.GetDashAttributes().dashScales, attributes.dashScales);

    RDashPattern reset = copy;
    // Replacing the elements drops the extra text too, which the copy was shown to carry above.
    reset.SetDashes({ 6.35, -3.175 });
    EXPECT_EQ(reset.GetExtraText(), "");
}

TEST(RDashPattern, ConstructionQueriesAndCopies)
{
    const RDashPattern empty;
    EXPECT_TRUE(empty.IsMetric());
    EXPECT_FALSE(empty.isValid());
    EXPECT_EQ(empty.DashCount(), 0);
    EXPECT_EQ(empty.PatternLength(), 0);

    // A name and description without dashes do not make a valid pattern.
    const RDashPattern continuous(true, "CONTINUOUS", "Solid line");
    EXPECT_FALSE(continuous.isValid());
    EXPECT_EQ(continuous.GetDescription(), "Solid line");

    RDashPattern dashed(false, "DASHED", "Dashed", { 0.5, -0.25 });
    EXPECT_FALSE(dashed.IsMetric());
    EXPECT_TRUE(dashed.isValid());
    EXPECT_EQ(dashed.DashCount(), 2);
    EXPECT_EQ(dashed.GetDashAt(1), -0.25);

    RDashPattern copy = dashed;
    copy.ScaleBy(10);
    copy.SetMetric(true);
    EXPECT_EQ(dashed.GetDashAt(0), 0.5);
    EXPECT_FALSE(dashed.IsMetric());
    EXPECT_EQ(copy.GetSymmetryPositions().size(), dashed.GetSymmetryPositions().size());

    // Must exist before the two calls below, so that it collects the failed check each of them
    // raises. An index outside the elements yields 0 and one reported failure.
    const InternalCheck::Capture capture;
    EXPECT_EQ(dashed.GetDashAt(2), 0);
    EXPECT_EQ(dashed.GetDashAt(-1), 0);
    EXPECT_EQ(capture.failures().size(), 2u);
}

TEST(RDashPattern, GetLabelShowsTheBuiltInLabelOfTheName)
{
    // The lookup ignores case and matches the whole name, so HOT_WATER and HOT_WATER_SUPPLY stay
    // apart. A name without a built-in label is returned unchanged; the description passed to the
    // constructor is never used instead.
    const struct {
        std::string name, label;
    } cases[] = {
        { "DASHED", "Dashed" },
        { "dashed", "Dashed" },
        { "Dashed", "Dashed" },
        { "dashdot2", "Dash dot (.5x)" },
        { "DASHDOTX2", "Dash dot (2x)" },
        { "ACAD_ISO09W100", "ISO long-dash double-short-dash" },
        { "HOT_WATER_SUPPLY", "Hot Water Supply" },
        { "HOT_WATER", "Hot Water" },
        { "DRAINAGE2", "Drainage Reversed" },
        { "ByLayer", "By Layer" },
        { "CONTINUOUS", "CONTINUOUS" },
        { "My pattern", "My pattern" },
        { "", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RDashPattern(true, c.name, "Solid line").GetLabel(), c.label) << c.name;
    EXPECT_EQ(BuiltInLinetypeLabels().size(), 50u);
}

TEST(RDashPattern, StandardLinePatterns)
{
    const std::vector<LinePattern>& patterns = StandardLinePatterns();
    ASSERT_EQ(patterns.size(), 21u);
    EXPECT_EQ(patterns.front(), LinePattern { 10 });
    // The parentheses keep the commas of the braced list from splitting the macro's arguments.
    EXPECT_EQ(patterns[7], (LinePattern { 12, -5.95, 0.1, -5.95 }));
    EXPECT_EQ(patterns.back(), (LinePattern { 1, -3 }));
}

} // namespace
