/*
 * Runs both trimming helpers over one table; they work in place, so each case is copied twice,
 * once for trim and once for trimEnd.
 */
#include "cad/variant/RTrim.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(RTrim, RemovesWhiteSpaceAtBothEndsOrTheEndOnly)
{
    struct Case {
        std::string text;
        std::string trimmed;
        std::string endTrimmed;
    };
    // Inner blanks stay, and a text of white space alone becomes empty under both helpers.
    const Case cases[] = {
        { "", "", "" },
        { "abc", "abc", "abc" },
        { "  Walls  ", "Walls", "  Walls" },
        { "\t\n\v\f\r a b \r\f\v\n\t", "a b", "\t\n\v\f\r a b" },
        { " \t\r\n", "", "" },
        // Only the six ASCII white-space characters count.
        { "\x01x\xC2\xA0", "\x01x\xC2\xA0", "\x01x\xC2\xA0" },
    };
    for (const Case& c : cases) {
        std::string both = c.text;
        std::string end = c.text;
        trim(both);
        trimEnd(end);
        EXPECT_EQ(both, c.trimmed) << c.text;
        EXPECT_EQ(end, c.endTrimmed) << c.text;
    }
}

} // namespace
