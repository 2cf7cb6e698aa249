/*
 * Checks how linetype definitions are parsed from text and loaded from a file. A definition is a
 * header line followed by a line of lengths; reading stops at the first line that breaks this
 * alternation, keeps the definitions completed before it and describes the problem in the error
 * string. The first test feeds text directly, the second goes through a real file in a temporary
 * folder.
 */
#include "cad/linetypes/RLinetypeFile.h"

#include "support/TempKvxHome.h"

#include <gtest/gtest.h>

#include <QFile>

#include <string>
#include <vector>

namespace {

struct Expected {
    std::string name;
    std::string description;
    std::vector<double> dashes;
};

std::vector<double> dashesOf(const RDashPattern& pattern)
{
    std::vector<double> dashes;
    for (int i = 0; i < pattern.DashCount(); ++i)
        dashes.push_back(pattern.GetDashAt(i));
    return dashes;
}

TEST(RLinetypeFile, ReadsPatternsAndStopsAtTheFirstMalformedLine)
{
    const struct {
        const char* name;
        std::string text;
        std::vector<Expected> patterns;
        // Empty when the whole text is well formed. The number after the file name counts blank
        // lines as well, so a bad header after two empty lines is reported at 3, and a missing
        // dash line at the line after the last.
        std::string error;
    } cases[] = {
        { "two patterns",
            "; linetypes\n*DASHED,Dashed __ __\nA,12,-6\n\n*DOT , Dot ; a comment\n A , 0, -6.2 \n",
            { { "DASHED", "Dashed __ __", { 12, -6 } }, { "DOT", "Dot", { 0, -6.2 } } }, "" },
        { "CR LF, byte order mark, no description", "\xEF\xBB\xBF*CENTER\r\nA,32,-6,6,-6\r\n",
            { { "CENTER", "", { 32, -6, 6, -6 } } }, "" },
        { "only comments", ";*DASHED,Dashed\n; A,1,-1\n", {}, "" },
        { "empty", "", {}, "" },
        { "dash line without header", "*A,a\nA,1\nA,2,-2\n*B,b\nA,3\n", { { "A", "a", { 1 } } },
            "f.lin:3: expected a pattern header \"*NAME,description\", found \"A,2,-2\"" },
        { "header at the end", "*A,a\nA,1\n*B,b\n", { { "A", "a", { 1 } } },
            "f.lin:4: expected a dash line \"A,length,...\", found the end of the file" },
        { "two headers", "*A,a\n*B,b\nA,1\n", {},
            "f.lin:2: expected a dash line \"A,length,...\", found \"*B,b\"" },
        { "no lengths", "*A,a\nA,\n", {}, "f.lin:2: expected a length, found \"\"" },
        { "bad length", "*A,a\nA,1,-x2\n", {}, "f.lin:2: expected a length, found \"-x2\"" },
        { "empty field", "*A,a\nA,1,,2\n", {}, "f.lin:2: expected a length, found \"\"" },
        { "infinite length", "*A,a\nA,1e400\n", {}, "f.lin:2: expected a length, found \"1e400\"" },
        { "complex element", "*A,a\nA,1,[\"T\",STANDARD]\n", {},
            "f.lin:2: expected a length, found \"[\"T\"\"" },
        { "empty name", "\n\n* ,nameless\nA,1\n", {},
            "f.lin:3: expected a pattern header \"*NAME,description\", found \"* ,nameless\"" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A leftover value shows that a successful read clears the string instead of leaving it
        // untouched.
        std::string error = "stale";
        // No file is opened here; "f.lin" merely labels the error messages.
        const LinetypeDefinitions definitions = ReadLinetypeText(c.text, false, "f.lin", &error);
        EXPECT_EQ(error, c.error);
        // Stops before the loop below could index past the expected patterns.
        ASSERT_EQ(definitions.size(), c.patterns.size());
        for (std::size_t i = 0; i < definitions.size(); ++i) {
            const auto& [name, pattern] = definitions[i];
            EXPECT_EQ(name, c.patterns[i].name);
            EXPECT_EQ(pattern.GetName(), c.patterns[i].name);
            EXPECT_EQ(pattern.GetDescription(), c.patterns[i].description);
            EXPECT_EQ(dashesOf(pattern), c.patterns[i].dashes);
            EXPECT_FALSE(pattern.IsMetric());
        }
    }
}

TEST(RLinetypeFile, LoadsAFileByPath)
{
    const TempKvxHome home;
    const QString path = home.path() + QStringLiteral("m.lin");
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("*DASHED,Dashed\nA,12,-6\n*DASHED,Dashed again\nA,6,-3\n");
    // Closing flushes the buffered text, which the loader would otherwise not be sure to find.
    file.close();

    std::string error = "stale";
    const LinetypeDefinitions definitions = LoadLinetypeFile(path.toStdString(), true, &error);
    EXPECT_EQ(error, "");
    // Duplicate names are not merged at this level; whoever fills a list from the definitions
    // decides which one wins.
    ASSERT_EQ(definitions.size(), 2u); // both definitions, in file order
    EXPECT_TRUE(definitions[0].second.IsMetric());
    EXPECT_EQ(definitions[1].second.GetDescription(), "Dashed again");

    // A file that does not exist is treated like an empty one: no definitions and no error text.
    EXPECT_TRUE(LoadLinetypeFile(path.toStdString() + ".missing", true, &error).empty());
    EXPECT_EQ(error, "");
}

} // namespace
