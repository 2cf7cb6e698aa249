/*
 * Tests the upgrade step from build 132, after which a project has the text read by GetAuxText.
 * One test upgrades a file holding an older project, compares its schema with that of a created
 * database, then loads, saves and loads the project again. The other calls the step alone on a
 * file that already has the ProjectInstitute column and expects false.
 */
#include "UpgradeFixture.h"

#include "db/schema/CDRNDbSchema.h"
#include "model/CJBSProject.h"

#include "support/QStringPrinter.h"

class StepsOfBuild132Test : public UpgradeFixture {
protected:
    CDRNDbSchema m_schema{m_storage};
};

TEST_F(StepsOfBuild132Test, AProjectStoredBeforeReadsNoInstituteAndKeepsOneGivenAfter)
{
    openBuild(132);
    run(QStringLiteral("insert into Project (ProjectName, ProjectResp, CreateDate, ModifiedDate, "
                       "CfgFormatCablesJournal, CfgCablesJournalMinSpace) values ('Причал №3', 'Иванов И.И.', "
                       "Now(), Now(), 0, 0)"));
    // The insert names no ProjectId, so the database assigns it and the test looks it up by name.
    const long id = number(QStringLiteral("select ProjectId as n from Project where ProjectName = 'Причал №3'"));
    ASSERT_TRUE(upgrade());
    EXPECT_TRUE(differencesFromCreated().isEmpty()) << differencesFromCreated().join(QLatin1Char('\n')).toStdString();

    CJBSProject before{CJBSTransitUIConfig()};
    ASSERT_TRUE(loadProject(before, id));
    EXPECT_EQ(before.GetResponsible(), QStringLiteral("Иванов И.И."));
    EXPECT_TRUE(before.GetAuxText().isEmpty());

    before.SetAuxText(QStringLiteral("АО «Гипрокабель», г. Санкт-Петербург"));
    ASSERT_TRUE(saveProject(before));
    // A second object is filled from the database, so the text compared below must have been
    // stored.
    CJBSProject after{CJBSTransitUIConfig()};
    ASSERT_TRUE(loadProject(after, id));
    EXPECT_EQ(after.GetAuxText(), QStringLiteral("АО «Гипрокабель», г. Санкт-Петербург"));
}

TEST_F(StepsOfBuild132Test, AFileThatHasTheInstituteAlreadyIsReportedAsFailed)
{
    openBuild(132);
    run(QStringLiteral("alter table Project add column ProjectInstitute Text(255)"));
    EXPECT_FALSE(m_schema.UpgradeFromBuild132());
}
