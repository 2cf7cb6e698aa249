#include "UpgradeFixture.h"

#include "db/schema/CDRNDbSchema.h"

#include "support/QStringPrinter.h"

class StepsOfBuild134Test : public UpgradeFixture {
protected:
    CDRNDbSchema m_schema{m_storage};
};

// A file an earlier program wrote left the round seals of one plastic pipe open to cables: the
// step makes them classes for plastic pipes only, every class row's flags as a new database
// has them.
TEST_F(StepsOfBuild134Test, TheRoundSealsOfOnePlasticPipeBecomeClassesForPlasticPipesOnly)
{
    openBuild(134);
    const QString roundSeals = QStringLiteral("select UseWithOnlyPlastic as n from Classes where Name in (%1, %2)")
                                   .arg(classLiteral(28), classLiteral(29));
    ASSERT_EQ(column(roundSeals), QStringLiteral("0,0"));
    ASSERT_TRUE(m_schema.UpgradeFromBuild134());
    EXPECT_EQ(column(roundSeals), QStringLiteral("1,1"));

    const QString flags = QStringLiteral("select Name || ':' || UseWithOnlyPlastic || IsActive || IsFireResistance "
                                         "|| IsSealingStripIncluded as n from Classes order by Name");
    CDRNStorage created;
    ASSERT_EQ(created.OpenDatabase(createdPath(), QString(), false, false, QString()), 1);
    EXPECT_EQ(column(flags), columnOf(created, flags));
    created.Close(true);
}
