#include "DesignedProjectFiles.h"
#include "SchemaComparison.h"
#include "UpgradeFixture.h"
#include "UpgradedSchemaDifferences.h"

#include "support/QStringPrinter.h"

#include <QFile>

#include <ostream>
#include <string>

using UpgradeToProgramBuildTest = UpgradeFixture;

namespace {

struct Case {
    long build;
    QStringList differences;
};

void PrintTo(const Case& c, std::ostream* out)
{
    *out << "build " << c.build;
}

} // namespace

TEST_F(UpgradeToProgramBuildTest, AFileOfAnOlderBuildEndsWithTheSchemaOfANewDatabaseButForWhatTheStepsMakeOtherwise)
{
    const Case cases[] = {
        // From the newest build down: each file is made from the one before.
        {135, {}}, {134, {}}, {133, {}}, {132, {}}, {131, {}}, {128, {}}, {125, {}}, {123, {}},
        {121, throughBuild121}, {120, throughBuild121},
    };
    for (const Case& c : cases) {
        const QString file = oldFile(c.build);
        ASSERT_FALSE(file.isEmpty());
        EXPECT_TRUE(upgradeFile(file)) << c.build;
        EXPECT_EQ(schemaDifferences(createdPath(), file), c.differences) << c.build;
    }
}

TEST_F(UpgradeToProgramBuildTest, AFileOfBuild113EndsWithTheSchemaOfANewDatabaseButForTheRenumberedInstallations)
{
    const QString file = oldFile(113);
    ASSERT_FALSE(file.isEmpty());
    EXPECT_TRUE(upgradeFile(file));
    EXPECT_EQ(schemaDifferences(createdPath(), file), throughBuild113);
}

class UpgradedProjectTest : public UpgradeFixture {
protected:
    /// Upgrades a copy of the designed file made a file of each case's build, compares its
    /// schema with a created database's and loads its project through the mappers.
    void upgradeDesignedFiles(std::initializer_list<Case> cases)
    {
        ASSERT_FALSE(designedFile().isEmpty());
        for (const Case& c : cases) {
            const QString old = designedOldFile(c.build);
            ASSERT_FALSE(old.isEmpty()) << c.build;
            const QString file = m_dir.filePath(QStringLiteral("designed-%1.mdb").arg(c.build));
            ASSERT_TRUE(QFile::copy(old, file));
            EXPECT_TRUE(upgradeFile(file)) << c.build;
            EXPECT_EQ(schemaDifferences(createdPath(), file), c.differences) << c.build;
            EXPECT_EQ(inComparableOrder(loadedProject(file), c.build), inComparableOrder(designedProject(), c.build))
                << c.build;
        }
    }
};

TEST_F(UpgradedProjectTest, DesignedProjectsOfBuilds121To128LoadAfterTheUpgradeAsTheySavedThem)
{
    // From the newest build down: each file is made from the one before.
    upgradeDesignedFiles({{128, {}}, {125, {}}, {121, throughBuild121}});
}

// The designed file of build 112 is upgraded at the program's start-up (UpgradeAtStartUpTest).
TEST_F(UpgradedProjectTest, ADesignedProjectOfBuild100LoadsAfterTheUpgradeAsItSavedIt)
{
    upgradeDesignedFiles({{100, throughBuild113}});
}

/// The designed files of the builds below 100, one test each, so that they can run side by side.
class DesignedProjectBelow100Test : public UpgradedProjectTest, public testing::WithParamInterface<Case> {};

TEST_P(DesignedProjectBelow100Test, LoadsAfterTheUpgradeAsItSavedIt)
{
    upgradeDesignedFiles({GetParam()});
}

INSTANTIATE_TEST_SUITE_P(DesignedProjectsOfBuildsBelow100, DesignedProjectBelow100Test,
                         testing::Values(Case{99, throughBuild113}, Case{75, throughBuild87}, Case{72, throughBuild87},
                                         Case{54, throughBuild58}, Case{53, throughBuild58}, Case{44, throughBuild58},
                                         Case{36, throughBuild43}),
                         [](const testing::TestParamInfo<Case>& info) { return "Build" + std::to_string(info.param.build); });

TEST_F(UpgradedProjectTest, ADesignedProjectOfBuild30LoadsAfterTheUpgradeAsItSavedIt)
{
    upgradeDesignedFiles({{30, throughBuild43}});
}

TEST_F(UpgradedProjectTest, ADesignedProjectOfBuild23LoadsAfterTheUpgradeWithItsCablesAndPlacedModules)
{
    upgradeDesignedFiles({{23, throughBuild25}});
}
