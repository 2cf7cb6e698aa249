/*
 * Checks how font files in the program folder become registered names and which font a name leads
 * to. The registry is static state shared by the tests, so the fixture clears it before filling it
 * and again at the end. A test writes its files, lets Init scan the folder and then asks by name.
 */
#include "cad/text/RFontRegistry.h"

#include "support/TempKvxHome.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A fresh program folder whose "fonts" folder holds the given files, each with one glyph.
class RFontRegistryTest : public ::testing::Test {
protected:
    // Runs before m_home is destroyed, so no registered font outlives the folder it came from.
    ~RFontRegistryTest() override { RFontRegistry::Clear(); }

    void WriteFonts(const std::vector<QString>& names)
    {
        ASSERT_TRUE(QDir().mkpath(m_home.path() + QStringLiteral("fonts")));
        for (const QString& name : names) {
            QFile file(m_home.path() + QStringLiteral("fonts/") + name);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("[A]\nL 0,0,1,1\n");
        }
        // Both steps follow the loop, when the files have been closed and their content is on
        // disk.
        RFontRegistry::Clear();
        RFontRegistry::Init();
    }

    TempKvxHome m_home;
};

TEST_F(RFontRegistryTest, RegistersLowerCaseNamesAndReadsUnderTheFileName)
{
    WriteFonts({QStringLiteral("Standard.CXF"), QStringLiteral("iso.cxf"),
        QStringLiteral("notes.txt")});
    EXPECT_EQ(RFontRegistry::GetFontNames(), (std::vector<std::string>{"iso", "standard"}));
    const auto standard = RFontRegistry::GetFont("standard");
    ASSERT_NE(standard, nullptr);
    // The file is called Standard.CXF. On a case-sensitive file system loading works only if the
    // registry kept that spelling beside the lower-case name.
    EXPECT_TRUE(standard->load());
    EXPECT_TRUE(standard->hasGlyph("A"));
    EXPECT_EQ(RFontRegistry::GetFont(""), standard);
    EXPECT_EQ(RFontRegistry::GetFont("Standard"), nullptr); // names are matched exactly
    EXPECT_EQ(RFontRegistry::GetFont("unicode"), nullptr);  // its fallback "txt" is missing
}

TEST_F(RFontRegistryTest, StandardAndUnicodeFallBackToTxt)
{
    WriteFonts({QStringLiteral("txt.cxf")});
    const auto txt = RFontRegistry::GetFont("txt");
    ASSERT_NE(txt, nullptr);
    for (const std::string name : {"", "standard", "unicode"})
        EXPECT_EQ(RFontRegistry::GetFont(name), txt) << name;
    // The fallback to txt covers the three names above; an unknown name gives null.
    EXPECT_EQ(RFontRegistry::GetFont("other"), nullptr);
    EXPECT_EQ(RFontRegistry::GetFontNames(), (std::vector<std::string>{"txt"}));
}

TEST_F(RFontRegistryTest, AnEmptyFontsFolderGivesNoFonts)
{
    // An empty folder of the program's own stands in for the fonts shipped with the build.
    ASSERT_TRUE(QDir().mkpath(m_home.path() + QStringLiteral("fonts")));
    RFontRegistry::Init();
    EXPECT_TRUE(RFontRegistry::GetFontNames().empty());
    EXPECT_EQ(RFontRegistry::GetFont(""), nullptr);
}

} // namespace
