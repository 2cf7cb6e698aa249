/*
 * Tests small string and number helpers, mostly through tables of input and expected output. Some
 * helpers change their argument in place and others return a new text, and the rows show where
 * each one stops searching. An invalid pattern does not throw at the caller: it is recorded by
 * InternalCheck, and a Capture object collects the record for the test.
 */
#include "cad/variant/RTextHelpers.h"

#include "support/CommaLocale.h"
#include "platform/InternalCheck.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

TEST(RTextHelpers, FormatToStringGrowsToAnyLengthAndWritesDecimalPoints)
{
    const std::string long_(1000, 'x');
    EXPECT_EQ(FormatToString("<%s>", long_.c_str()), "<" + long_ + ">");
    EXPECT_EQ(FormatToString("%d/%d", 3, 8), "3/8");

    const CommaLocale comma;
    if (!comma.active())
        GTEST_SKIP() << "no locale with a decimal comma is installed";
    // Without this check the last line could pass merely because the locale had no effect on
    // printf.
    char plain[16];
    std::snprintf(plain, sizeof plain, "%.1f", 0.5);
    ASSERT_STREQ(plain, "0,5"); // the locale is in effect for printf itself
    EXPECT_EQ(FormatToString("%.2f|%.1E", 2.5, 1234.0), "2.50|1.2E+03");
}

TEST(RTextHelpers, RoundHalfUpRoundsTowardPositiveInfinityAtHalves)
{
    // Halves go up, not away from zero: -2.5 gives -2, where FormatDecimal writes -3. NaN and
    // results that an int cannot hold give INT_MIN.
    const struct {
        double x;
        int expected;
    } cases[] = {
        { 2.5, 3 },
        { -2.5, -2 },
        { 0.49999, 0 },
        { -0.5, 0 },
        { 65534.5, 65535 },
        { 1e300, INT_MIN },
        { -1e300, INT_MIN },
        { std::numeric_limits<double>::quiet_NaN(), INT_MIN },
    };
    for (const auto& c : cases)
        EXPECT_EQ(RoundHalfUp(c.x), c.expected) << c.x;
}

TEST(RTextHelpers, CaseHelpersChangeOnlyAsciiLetters)
{
    const std::string mixed = "Ab-Z\xC3\x84z.LIN"; // "Ä" in UTF-8 passes unchanged
    EXPECT_EQ(ToLowerCase(mixed), "ab-z\xC3\x84z.lin");
    EXPECT_EQ(LowerCaseCopy(mixed), "ab-z\xC3\x84z.lin");
    EXPECT_EQ(UpperCaseCopy(mixed), "AB-Z\xC3\x84Z.LIN");

    // The copies end at a zero byte; ToLowerCase keeps the whole text.
    const std::string withZero("AB\0CD", 5);
    // The explicit length 5 keeps the bytes after the zero; a plain literal would end the string
    // at 2 and prove nothing.
    EXPECT_EQ(ToLowerCase(withZero), std::string("ab\0cd", 5));
    EXPECT_EQ(LowerCaseCopy(withZero), "ab");
    EXPECT_EQ(UpperCaseCopy(std::string("ab\0cd", 5)), "AB");
}

TEST(RTextHelpers, RegexHelpersWorkOnTheFirstOrEveryMatch)
{
    // The list holds the whole match, then one entry per group, left empty for a group that took
    // no part: (cm)? does not match mm. Only the first match is split, whereas ReplaceByRegex
    // changes each match and reads $n as group n.
    EXPECT_EQ(SplitByRegex("size 12.5mm", "([0-9]+)(\\.([0-9]+))?(cm)?"),
        (Strings { "12.5", "12", ".5", "5", "" }));
    EXPECT_EQ(SplitByRegex("no digits", "[0-9]+"), Strings {});

    std::string label = "<>; <> mm";
    ReplaceByRegex(label, "<>", "12");
    EXPECT_EQ(label, "12; 12 mm");
    std::string swapped = "a=1, b=2";
    ReplaceByRegex(swapped, "(\\w)=(\\d)", "$2=$1");
    EXPECT_EQ(swapped, "1=a, 2=b");
}

TEST(RTextHelpers, AnInvalidPatternIsReportedAndFindsNothing)
{
    // Must exist before the calls to collect the reports of the three bad patterns; each call
    // still returns its no-match result.
    const InternalCheck::Capture capture;
    EXPECT_EQ(SplitByRegex("a(b", "a(b"), Strings {});
    std::string text = "a(b";
    ReplaceByRegex(text, "(", "x");
    EXPECT_EQ(text, "a(b");
    EXPECT_EQ(LastRegexMatchIndex("a[b", "["), -1);
    EXPECT_EQ(capture.failures().size(), 3u);
}

TEST(RTextHelpers, ReplaceFirstReplacesOneOccurrence)
{
    // An empty search text is found at position 0, so the replacement goes in front. ReplaceAll
    // leaves the text alone in that case.
    const struct {
        std::string text, search, replacement;
        bool found;
        std::string expected;
    } cases[] = {
        { "txt, txt", "txt", "standard", true, "standard, txt" },
        { "abc", "x", "y", false, "abc" },
        { "abc", "", ">", true, ">abc" },
        { "", "", "x", true, "x" },
    };
    for (const auto& c : cases) {
        std::string text = c.text;
        EXPECT_EQ(ReplaceFirst(text, c.search, c.replacement), c.found) << c.text;
        EXPECT_EQ(text, c.expected);
    }
}

TEST(RTextHelpers, ReplaceAllNeverSearchesWhatItInserted)
{
    const struct {
        std::string text, from, to, expected;
    } cases[] = {
        { "a^ b^   c", "^ ", "^", "a^b^  c" }, // a caret loses one following space
        { "x^y^", "^", "^ ", "x^ y^ " }, // the inserted "^ " is not searched again
        { "ААА", "АА", "Б", "БА" }, // left to right, in Cyrillic UTF-8 too
        { "plain", "", "-", "plain" }, { "", "a", "b", "" },
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReplaceAll(c.text, c.from, c.to), c.expected) << c.text;
}

TEST(RTextHelpers, LastRegexMatchIndexGivesTheStartOfTheLastMatch)
{
    // An empty match has to move the search on by one, or x* would match at the same place for
    // ever. In ab it matches at 0, 1 and 2, the end.
    const struct {
        std::string text, expression;
        int expected;
    } cases[] = {
        { "a/b\\c", "[\\\\/]", 3 }, // the last path separator
        { "draw\\frames/x 175.dxf", "[\\\\/]", 11 }, { "plain", "[\\\\/]", -1 }, { "", "a", -1 },
        { "abcabc", "bc", 4 }, // matches longer than one character
        { "ab", "x*", 2 }, // empty matches step on and the search ends
    };
    for (const auto& c : cases)
        EXPECT_EQ(LastRegexMatchIndex(c.text, c.expression), c.expected) << c.text;
}

} // namespace
