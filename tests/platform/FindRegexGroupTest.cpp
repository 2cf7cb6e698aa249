/*
 * Runs patterns whose groups are written in braces over one block of header lines and compares the
 * text FindRegexGroup picks out.
 */
#include "platform/FindRegexGroup.h"

#include "support/QStringPrinter.h"

#include <gtest/gtest.h>

TEST(FindRegexGroup, GivesTheLastBraceGroupOfTheFirstMatch)
{
    // The lower-case header comes first, so ignoring case finds 2.0.24, while matching case passes
    // over it to 3.1.
    const QString headers = QStringLiteral("Date: Sun, 13 Dec 2026 14:40:00 GMT\r\nkvx-version: 2.0.24\r\n"
                                           "KVX-Version: 3.1\r\nContent-Length: 0\r\n");
    struct Case {
        const char* pattern;
        bool caseSensitive;
        const char* expected;
    };
    // With groups matching KVX, 3 and 1, the last gives "1". A pattern without groups gives its
    // whole match; no match, a broken pattern or an empty one gives an empty string.
    const Case cases[] = {
        { "KVX-Version: {[0-9.]+}", false, "2.0.24" },
        { "KVX-Version: {[0-9.]+}", true, "3.1" },
        { "{KVX}-Version: {[0-9]+}\\.{[0-9]+}", true, "1" },
        { "Content-Length: {[0-9]}", false, "0" },
        { "Date: [A-Za-z]+", false, "Date: Sun" },
        { "\\{KVX", false, "" },
        { "Server: {.+}", false, "" },
        { "KVX-Version: {[0-9.+}", false, "" },
        { "", false, "" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pattern);
        EXPECT_EQ(FindRegexGroup(QString::fromUtf8(c.pattern), headers, c.caseSensitive), QString::fromUtf8(c.expected));
    }
}
