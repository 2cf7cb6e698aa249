/*
 * Checks how linetype lists are filled from the metric and imperial folders. The fixture gives a
 * test its own temporary program folder, into which it writes files before filling a list and
 * looking names up. These tests settle which files count, which of several equal names wins and
 * where the folders are looked for. The last test leaves the fixture aside and compares the two
 * sets in the resource folder with each other and with the standard patterns.
 */
#include "cad/linetypes/RResourceList.h"

#include "cad/linetypes/RBuiltInLinetypes.h"
#include "cad/linetypes/RLinetypeFile.h"
#include "cad/linetypes/RLinetypeList.h"
#include "cad/resources/RResourceFiles.h"
#include "support/TempKvxHome.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using Names = std::vector<std::string>;

/// A fresh program folder into which a test writes linetype files.
class LinetypeFolders : public ::testing::Test {
protected:
    void write(const std::string& relativePath, const std::string& text)
    {
        const QString path = m_home.path() + QString::fromStdString(relativePath);
        // Parent folders are created on demand. The assertions here end just this helper, so a
        // failed write does not stop the test that called it.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.data(), static_cast<qint64>(text.size()));
    }

    static RResourceList filled(bool metric)
    {
        RResourceList list;
        InitLinetypeList(metric, list);
        return list;
    }

    static double firstDash(const RResourceList& list, const std::string& name)
    {
        const RDashPattern* pattern = list.Lookup(name);
        // No file written by these tests starts a pattern with -1, so that value marks a missing
        // name unmistakably.
        return pattern ? pattern->GetDashAt(0) : -1;
    }

    // GoogleTest builds a new fixture for each test, so files written by one test are not seen by
    // the next.
    TempKvxHome m_home;
};

TEST_F(LinetypeFolders, EmptyFoldersGiveEmptyLists)
{
    // Empty folders of the program's own stand in for the linetypes shipped with the build.
    for (const char* folder : { "linetypes/metric", "linetypes/imperial" })
        ASSERT_TRUE(QDir().mkpath(m_home.path() + folder));
    EXPECT_EQ(filled(true).Count(), 0);
    EXPECT_EQ(filled(false).Lookup("DASHED"), nullptr);

    ASSERT_TRUE(QDir().mkpath(m_home.path() + "linetypes/metric"));
    // None of these three names ends in ".lin", so the well-formed definition inside them must not
    // be picked up.
    write("linetypes/metric/readme.txt", "*DASHED,Dashed\nA,12,-6\n");
    write("linetypes/metric/old.lin.bak", "*DASHED,Dashed\nA,12,-6\n");
    write("linetypes/metric/lin", "*DASHED,Dashed\nA,12,-6\n");
    EXPECT_EQ(filled(true).Count(), 0);
    EXPECT_EQ(ListLinetypeFiles(true), Names {});
}

TEST_F(LinetypeFolders, LaterFilesAndDefinitionsWin)
{
    write("linetypes/metric/a.lin",
        "*DASHED,First\nA,1,-1\n*DOT,Dot\nA,0,-2\n*DOT,Dot again\nA,0,-3\n");
    write("linetypes/metric/B.LIN", "*DASHED,Second\nA,2,-2\n*dashed,lower case\nA,5,-5\n");
    // "*BROKEN" is a header, so a dash line has to follow; "*LATE" in its place ends the reading
    // of this file, while CENTER before it is kept.
    write("linetypes/metric/c.lin", "*CENTER,Center\nA,3,-1\n*BROKEN\n*LATE,never read\nA,4\n");
    ASSERT_TRUE(QDir().mkpath(m_home.path() + "linetypes/imperial"));

    // The extension matches in either case, and the names sort by character code, which puts
    // capitals before small letters.
    EXPECT_EQ(ListLinetypeFiles(true), (Names { "B.LIN", "a.lin", "c.lin" }));
    const RResourceList list = filled(true);
    // DASHED, dashed, DOT and CENTER; repeated names replace the earlier entry and do not add to
    // the count.
    EXPECT_EQ(list.Count(), 4);
    // "a.lin" sorts after "B.LIN", so its DASHED is the one kept.
    EXPECT_EQ(firstDash(list, "DASHED"), 1);
    EXPECT_EQ(list.Lookup("DASHED")->GetDescription(), "First");
    EXPECT_EQ(firstDash(list, "dashed"), 5); // names are case-sensitive
    // Within one file the later definition wins as well: the second DOT has a gap of 3 where the
    // first had 2.
    EXPECT_EQ(list.Lookup("DOT")->GetDashAt(1), -3);
    EXPECT_EQ(firstDash(list, "CENTER"), 3);
    EXPECT_EQ(list.Lookup("LATE"), nullptr); // after the malformed line
    EXPECT_TRUE(list.Lookup("CENTER")->IsMetric());
    EXPECT_EQ(filled(false).Count(), 0);
}

TEST_F(LinetypeFolders, EachListReadsItsOwnFolderWhateverTheCurrentFolder)
{
    write("linetypes/metric/std.lin", "*DASHED,Dashed\nA,12,-6\n");
    write("linetypes/imperial/std.lin", "*DASHED,Dashed\nA,0.5,-0.25\n");
    // A decoy in what becomes the current folder: a first dash of 99 would show that a file was
    // looked up relative to it.
    write("std.lin", "*DASHED,Dashed\nA,99\n");
    const QString previous = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(m_home.path()));

    const RResourceList metric = filled(true);
    const RResourceList imperial = filled(false);
    // The current folder belongs to the whole process, so it is put back before any check, and
    // later tests are unaffected by the outcome.
    QDir::setCurrent(previous);
    EXPECT_EQ(firstDash(metric, "DASHED"), 12);
    EXPECT_EQ(firstDash(imperial, "DASHED"), 0.5);
    EXPECT_FALSE(imperial.Lookup("DASHED")->IsMetric());
}

TEST_F(LinetypeFolders, TheProcessWideListsFillFromTheProgramFolder)
{
    write("linetypes/metric/std.lin", "*DASHED,Dashed\nA,12,-6\n");
    write("linetypes/imperial/std.lin",
        "*DASHED,Dashed\nA,0.5,-0.25\n*HIDDEN,Hidden\nA,0.25,-0.12\n");
    // The list stays empty until Init is called. Since it is shared by the process, this expects
    // that nothing has filled it earlier in the same run.
    EXPECT_EQ(RMetricLinetypeList::Instance().Count(), 0);
    RMetricLinetypeList::Init();
    RImperialLinetypeList::Init();
    EXPECT_EQ(RMetricLinetypeList::Instance().Count(), 1);
    EXPECT_EQ(RImperialLinetypeList::Instance().Count(), 2);
    EXPECT_EQ(firstDash(RImperialLinetypeList::Instance(), "DASHED"), 0.5);
}

// Uses the resource folder fixed at compile time, not a temporary one, so editing a linetype file
// there can make this test fail.
TEST(ShippedLinetypes, BothFoldersHoldTheSameWellFormedPatterns)
{
    const QString resources = QStringLiteral(KVX_RESOURCES_DIR "/linetypes/");
    const auto read = [&resources](const char* folder, bool metric) {
        LinetypeDefinitions all;
        const QStringList files = QDir(resources + folder).entryList({ "*.lin" }, QDir::Files);
        // The lambda returns a value, which rules out the ASSERT macros; a failure is recorded and
        // reading goes on.
        EXPECT_FALSE(files.isEmpty()) << folder;
        for (const QString& file : files) {
            std::string error;
            const LinetypeDefinitions definitions
                = LoadLinetypeFile((resources + folder + "/" + file).toStdString(), metric, &error);
            EXPECT_EQ(error, "");
            all.insert(all.end(), definitions.begin(), definitions.end());
        }
        return all;
    };
    const LinetypeDefinitions metric = read("metric", true);
    const LinetypeDefinitions imperial = read("imperial", false);
    ASSERT_EQ(metric.size(), imperial.size());

    const std::vector<LinePattern>& standard = StandardLinePatterns();
    // Patterns are paired by position, so both folders must list the same names in the same order,
    // across files too.
    for (std::size_t i = 0; i < metric.size(); ++i) {
        const RDashPattern& millimetres = metric[i].second;
        const RDashPattern& inches = imperial[i].second;
        SCOPED_TRACE(millimetres.GetName());
        EXPECT_EQ(inches.GetName(), millimetres.GetName());
        EXPECT_NE(millimetres.GetLabel(), millimetres.GetName()); // a built-in label
        LinePattern dashes;
        for (int d = 0; d < millimetres.DashCount(); ++d)
            dashes.push_back(millimetres.GetDashAt(d));
        // The comparison is exact: a metric pattern must repeat one of the standard ones length
        // for length.
        EXPECT_NE(std::find(standard.begin(), standard.end(), dashes), standard.end());
        // A drawing's pattern counts as metric when it is over 12.7 times as long as its
        // imperial namesake: the two sets must tell each other apart.
        EXPECT_GT(millimetres.PatternLength(), 12.7 * inches.PatternLength());
        // Inch patterns are rounded, so the match is loose: 18 / 25.4 is about 0.709, which is
        // within 0.05 of 0.75.
        EXPECT_NEAR(millimetres.PatternLength() / 25.4, inches.PatternLength(), 0.05);
    }
}

} // namespace
