#include "SchemaComparison.h"
#include "UpgradeFixture.h"

#include "support/QStringPrinter.h"

using UpgradeToProgramBuildTest = UpgradeFixture;

TEST_F(UpgradeToProgramBuildTest, AFileOfAnOlderBuildEndsWithTheSchemaOfANewDatabaseButForWhatTheStepsMakeOtherwise)
{
    // What the steps make otherwise than schema creation, for the files that pass through
    // build 121: the step adds ProjectCables.IsCable without "not null", and the relation of
    // TransitCables to Transit goes with the table Cables, whose relation it was, and is not
    // made again.
    const QStringList throughBuild121 = {
        QStringLiteral("+ column ProjectCables.IsCable YESNO INT"),
        QStringLiteral("- column ProjectCables.IsCable YESNO INT not null"),
        QStringLiteral("- relation FK_Cables_Transit: Transit.TransitId -> TransitCables.TransitId 4352"),
    };
    struct Case {
        long build;
        QStringList differences;
    };
    const Case cases[] = {
        {120, throughBuild121}, {121, throughBuild121}, {123, {}}, {125, {}}, {128, {}}, {131, {}},
    };
    for (const Case& c : cases) {
        const QString file = oldFile(c.build);
        ASSERT_FALSE(file.isEmpty());
        EXPECT_TRUE(upgradeFile(file)) << c.build;
        EXPECT_EQ(schemaDifferences(createdPath(), file), c.differences) << c.build;
    }
}
