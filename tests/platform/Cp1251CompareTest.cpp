#include "platform/Cp1251Order.h"

#include <gtest/gtest.h>

namespace {

int sign(int value)
{
    return (value > 0) - (value < 0);
}

// The three-way comparison of the list forms: code-page bytes, the shorter text first, 0 only
// for equal texts, and each pair answered the other way round when swapped.
TEST(Cp1251CompareTest, OrdersByCodePageBytesAndKeepsEqualTextsEqual)
{
    struct Case {
        const char* left;
        const char* right;
        int expected;
    };
    const Case cases[] = {
        { "", "", 0 },
        { "4К-017", "4К-017", 0 },
        { "", "А", -1 },
        { "4К-01", "4К-017", -1 },
        { "Z9", "Ё", -1 },              // Latin (5A) before Ё (A8)
        { "Ёж", "ёлка", -1 },           // A8 before B8
        { "ёлка", "Ёлка", 1 },
        { "ёлка", "№5", -1 },           // B8 before B9
        { "№5", "Абв", -1 },            // B9 before C0
        { "яма", "Ящик", 1 },           // FF after DF
        { "КВВГ 4x2.5", "КВВГ 4x1.5", 1 },
        { "Ø50", "?50", 1 },            // both "?" in the code page, kept apart by character
        { "⌀50", "Ø50", 1 },
    };
    for (const Case& c : cases) {
        const QString left = QString::fromUtf8(c.left);
        const QString right = QString::fromUtf8(c.right);
        SCOPED_TRACE(std::string(c.left) + " / " + c.right);
        EXPECT_EQ(sign(Cp1251Compare(left, right)), c.expected);
        EXPECT_EQ(sign(Cp1251Compare(right, left)), -c.expected);
        EXPECT_EQ(Cp1251Less()(left, right), c.expected < 0);
    }
}

} // namespace
