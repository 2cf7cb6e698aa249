/*
 * Tests the upgrade step from build 133, which brings the labels and persons of a project's title
 * block. The first test runs the whole upgrade over a stored project, expects ten empty texts and
 * an unchanged institute, then saves ten values and reads them into a new object. The second calls
 * the step alone on a file that already has one of the columns and expects it to fail without
 * leaving another behind.
 */
#include "UpgradeFixture.h"

#include "db/schema/CDRNDbSchema.h"
#include "model/CJBSProject.h"

#include "support/QStringPrinter.h"

namespace {

/// The five roles' labels and persons of `project`, each label before its person.
QStringList titleBlock(const CJBSProject& project)
{
    // The order is fixed at five pairs, label first, so a list has ten entries and a mismatch at
    // position 3 points to the tester's person.
    return {project.GetDeveloperLabel(),   project.GetDeveloper(),   project.GetTesterLabel(),
            project.GetTester(),           project.GetTControllerLabel(), project.GetTController(),
            project.GetNControllerLabel(), project.GetNController(), project.GetApproverLabel(),
            project.GetApprover()};
}

} // namespace

class StepsOfBuild133Test : public UpgradeFixture {
protected:
    CDRNDbSchema m_schema{m_storage};
};

TEST_F(StepsOfBuild133Test, AProjectStoredBeforeReadsAnEmptyTitleBlockAndKeepsOneGivenAfter)
{
    openBuild(133);
    run(QStringLiteral("insert into Project (ProjectName, ProjectResp, ProjectInstitute, CreateDate, ModifiedDate, "
                       "CfgFormatCablesJournal, CfgCablesJournalMinSpace) values ('Причал №4', 'Иванов И.И.', "
                       "'АО «Гипрокабель»', Now(), Now(), 0, 0)"));
    const long id = number(QStringLiteral("select ProjectId as n from Project where ProjectName = 'Причал №4'"));
    ASSERT_TRUE(upgrade());
    EXPECT_TRUE(differencesFromCreated().isEmpty()) << differencesFromCreated().join(QLatin1Char('\n')).toStdString();

    CJBSProject before{CJBSTransitUIConfig()};
    ASSERT_TRUE(loadProject(before, id));
    EXPECT_EQ(before.GetResponsible(), QStringLiteral("Иванов И.И."));
    EXPECT_EQ(before.GetAuxText(), QStringLiteral("АО «Гипрокабель»"));
    // In Qt a null QString equals an empty one, so this holds whichever of the two the getters
    // return.
    EXPECT_EQ(titleBlock(before), QStringList(10, QString()));

    before.SetDeveloperLabel(QStringLiteral("Разраб."));
    before.SetDeveloper(QStringLiteral("Сидоров"));
    before.SetTesterLabel(QStringLiteral("Пров."));
    before.SetTester(QStringLiteral("Кузнецова"));
    before.SetTControllerLabel(QStringLiteral("Т.Контр."));
    before.SetTController(QStringLiteral("Лебедев"));
    before.SetNControllerLabel(QStringLiteral("Н.Контр."));
    before.SetNController(QStringLiteral("Орлова"));
    before.SetApproverLabel(QStringLiteral("ГИП"));
    before.SetApprover(QStringLiteral("Ёлкин-Щукин"));
    ASSERT_TRUE(saveProject(before));
    CJBSProject after{CJBSTransitUIConfig()};
    ASSERT_TRUE(loadProject(after, id));
    // The ten texts set above all differ, so two columns swapped between saving and loading would
    // show here.
    EXPECT_EQ(titleBlock(after), titleBlock(before));
    EXPECT_EQ(after.GetAuxText(), QStringLiteral("АО «Гипрокабель»"));
}

TEST_F(StepsOfBuild133Test, AFileThatHasATitleBlockColumnAlreadyIsReportedAsFailedAndKeptAsItWas)
{
    openBuild(133);
    run(QStringLiteral("alter table Project add column ProjectApprover Text(255)"));
    EXPECT_FALSE(m_schema.UpgradeFromBuild133());
    // Only ProjectApprover was added beforehand, so a ProjectDeveloper column found now would be a
    // remainder of the failed step.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from pragma_table_info('Project') "
                                    "where name = 'ProjectDeveloper'")),
              0);
}
