/*
 * Tests upgrade steps between builds 115 and 124 on files filled with small projects. The fixture
 * offers rows for the cable tests, a second cable for the same project cable, and a text picture
 * of the cable tables for comparing before and after. Most tests call one step directly and check
 * its rows with SQL; two also run upgrade(), to see that a failing step stops it or that the
 * remaining steps reach the state of a created database. For build 121 the order counts:
 * addProject first, then makeBuild, then the rows that need the Cables table of that build.
 */
#include "SchemaComparison.h"
#include "UpgradeFixture.h"

#include "db/schema/CDRNDbSchema.h"

#include "support/QStringPrinter.h"

class StepsOfBuilds113To124Test : public UpgradeFixture {
protected:
    /// A project of two transits saved at the program build: a cable through both, a pipe
    /// through the first, and a module of the first transit holding the cable.
    void addProject()
    {
        // Rows go in from the project down to the module's cable, each after the rows whose ids it
        // names. Flags are stored as -1 for true and 0 for false. Taking min(SealingModuleId) uses
        // a module the file really has, without fixing its id here.
        run({QStringLiteral("insert into Project (ProjectId, ProjectName, CreateDate, ModifiedDate, "
                            "CfgFormatCablesJournal, CfgCablesJournalMinSpace) values (7, 'Проект «Восток»', Now(), "
                            "Now(), 0, 0)"),
             QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, OrderNum, ConfigType, "
                            "IsLocalProduct, WallType, InstType) values (11, 'Проход А-1', 7, 0, 0, 1, 0, 0, 0)"),
             QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, OrderNum, ConfigType, "
                            "IsLocalProduct, WallType, InstType) values (12, 'Проход А-2', 7, 0, 1, 3, 0, 0, 0)"),
             QStringLiteral("insert into ProjectCables (CableId, JournalId, ExternalDiameter, IsPlastic, IsCable, "
                            "ProjectId) values (21, 'К-1', 13.7, 0, -1, 7)"),
             QStringLiteral("insert into ProjectCables (CableId, JournalId, ExternalDiameter, IsPlastic, IsCable, "
                            "ProjectId) values (22, 'Т-2', 27.35, -1, 0, 7)"),
             QStringLiteral("insert into TransitCables (CableId, TransitId) values (21, 11)"),
             QStringLiteral("insert into TransitCables (CableId, TransitId) values (22, 11)"),
             QStringLiteral("insert into TransitCables (CableId, TransitId) values (21, 12)"),
             QStringLiteral("insert into SealedModules (SealedPosId, TransitId, SealingModuleId, CablesDiameter, "
                            "TopLeftX, TopLeftY, SpecialPos, RotatePos) select 31, 11, min(SealingModuleId), 13.7, 0, "
                            "0, 0, 0 from SealingModules"),
             QStringLiteral("insert into ModulesCables (CableId, SealedPosId) values (21, 31)")});
    }
    /// A second per-transit cable of transit 11 standing for project cable 21, held by module
    /// 31 as well when `inModule`.
    void addSharedCable(bool inModule)
    {
        // ProjectCableId 21 is what makes this cable stand for the same project cable as the one
        // addProject put through transit 11.
        run(QStringLiteral("insert into Cables (CableId, JournalId, IsCable, ProjectCableId, Diameter, TransitId, "
                           "IsPlastic) values (91, 'К-1', -1, 21, 13.7, 11, 0)"));
        if (inModule)
            run(QStringLiteral("insert into ModulesCables (CableId, SealedPosId) values (91, 31)"));
    }
    /// Every row of the tables that hold cables, and their schema.
    QString cableTables()
    {
        // The bars keep the tables apart in the text. In SQL, joining text with NULL gives NULL,
        // so ifnull keeps the row of a cable without a project cable readable. The schema lines at
        // the end also reveal a table or column that was added or dropped while the rows stayed
        // the same; schemaLines reads the file through its own connection and so sees committed
        // changes only.
        return column(QStringLiteral("select CableId || ':' || JournalId || ':' || GroupId as n from ProjectCables "
                                     "order by CableId"))
            + '|'
            + column(QStringLiteral("select CableId || ':' || TransitId || ':' || ifnull(ProjectCableId, '-') as n from "
                                    "Cables order by CableId"))
            + '|' + column(QStringLiteral("select GroupId || ':' || GroupName as n from CablesPipesGroups order by 1"))
            + '|'
            + column(QStringLiteral("select CableId || ':' || SealedPosId as n from ModulesCables order by 1")) + '|'
            + schemaLines(path()).join(QLatin1Char('\n'));
    }

    CDRNDbSchema m_schema{m_storage};
};

TEST_F(StepsOfBuilds113To124Test, Build121MakesEveryCableAProjectCableOnce)
{
    addProject();
    makeBuild(121);
    // A second cable of transit 11 for project cable 21 (the pair repeated), and a cable of
    // transit 12 that has no project cable yet.
    addSharedCable(/*inModule=*/false);
    // No ProjectCableId is given, so the step has to make a new project cable from this row.
    run(QStringLiteral("insert into Cables (CableId, JournalId, IsCable, Diameter, TransitId, IsPlastic) values (92, "
                       "'К-3/1', -1, 41.15, 12, -1)"));
    EXPECT_TRUE(m_schema.UpgradeFromBuild121());
    // Cable 91 adds no second К-1, as it stands for one that exists. Cable 92 becomes К-3/1 with
    // its own diameter 41.15; its row names no project, so the 7 can only come by way of transit
    // 12. Rounding keeps stray digits of the stored numbers out of the text.
    EXPECT_EQ(column(QStringLiteral("select JournalId || ':' || ProjectId || ':' || round(ExternalDiameter, 2) || ':' || IsCable "
                                    "|| ':' || IsPlastic as n from ProjectCables order by JournalId")),
              QStringLiteral("К-1:7:13.7:-1:0,К-3/1:7:41.15:-1:-1,Т-2:7:27.35:0:-1"));
    // Transit 11 had two cables for К-1, yet the pair К-1 and 11 appears once.
    EXPECT_EQ(column(QStringLiteral("select JournalId || '@' || TransitId as n from TransitCables, ProjectCables where "
                                    "TransitCables.CableId = ProjectCables.CableId order by TransitId, JournalId")),
              QStringLiteral("К-1@11,Т-2@11,К-1@12,К-3/1@12"));
    EXPECT_EQ(column(QStringLiteral("select CableId || ':' || SealedPosId as n from ModulesCables")),
              QStringLiteral("21:31"));
    // Once their rows are carried over, both old tables must be gone.
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from sqlite_master where name in ('Cables', "
                                    "'CablesPipesGroups')")),
              0);
}

TEST_F(StepsOfBuilds113To124Test, Build121ThatFailsLeavesEveryCableTableAsItWasAndStopsTheUpgrade)
{
    addProject();
    makeBuild(121);
    // Module 31 holds both cables of transit 11 that stand for project cable 21: once they
    // are one project cable, the module would hold it twice, which its index refuses.
    addSharedCable(/*inModule=*/true);
    // Taken after the conflicting cable is in, so the picture holds exactly what the step finds.
    const QString before = cableTables();
    // Runs the whole upgrade instead of the one step, because the build number checked below shows
    // where it stopped.
    EXPECT_FALSE(upgrade());
    EXPECT_EQ(cableTables(), before);
    long build = 0;
    EXPECT_TRUE(m_storage.GetBuildNumber(build));
    // The failed step does not count as done: the file still calls itself 121, so a later upgrade
    // would start at the same step.
    EXPECT_EQ(build, 121);
}

TEST_F(StepsOfBuilds113To124Test, Build124RenamesFrameType23OfClass23Only)
{
    openBuild(124);
    const QString framesOfClass23 = QStringLiteral(
        "select FrameType as n from Frames, Classes where Frames.ClassId = Classes.ClassId and Classes.Name = %1 "
        "order by FrameType").arg(classLiteral(23));
    const QString framesBefore = column(framesOfClass23);
    // Class 23 has no frame of type 23 in this file, so the step finds nothing to rename and must
    // still succeed. The list is split first because a plain text search would also find 23 inside
    // a longer type such as 123.
    ASSERT_FALSE(framesBefore.split(QLatin1Char(',')).contains(QStringLiteral("23")));
    const QString draftNames = QStringLiteral("select DraftInfoName as n from DraftsInfo order by DraftInfoId");
    const QString namesBefore = column(draftNames);
    EXPECT_TRUE(m_schema.UpgradeFromBuild124());
    // Neither the frame types of the class nor any draft name may change when there is nothing to
    // rename.
    EXPECT_EQ(column(framesOfClass23), framesBefore);
    EXPECT_EQ(column(draftNames), namesBefore);
}

TEST_F(StepsOfBuilds113To124Test, Build115FoldsTheOnlyEmcFlagIntoBit2OfTheConfigurationType)
{
    openBuild(115);
    run(QStringLiteral("insert into Project (ProjectId, ProjectName, CreateDate, ModifiedDate, CfgFormatCablesJournal, "
                       "CfgCablesJournalMinSpace) values (7, 'Проект «Запад»', Now(), Now(), 0, 0)"));
    struct Case {
        int onlyEmc;
        int configType;
        int folded;
    };
    // The flag decides the bit of value 2 and the other bits stay. Flag -1 with type 1 gives 1 + 2
    // = 3, flag 0 with type 3 loses the bit and gives 1, and flag 0 with type 4 stays 4. Types
    // that already agree with their flag, such as -1 with 3, are unchanged.
    const Case cases[] = {{-1, 1, 3}, {0, 3, 1}, {-1, 3, 3}, {0, 4, 4}, {-1, 0, 2}, {0, 0, 0}};
    QStringList expected;
    int transit = 11;
    for (const Case& c : cases) {
        // The first arg fills every %1, so the transit number serves as id, as part of the name
        // and as order number.
        run(QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, OrderNum, ConfigType, "
                           "UIShowOnlyEMC) values (%1, 'Проход Б-%1', 7, 0, %1, %2, %3)")
                .arg(transit)
                .arg(c.configType)
                .arg(c.onlyEmc));
        // The number moves on only after the row was inserted with it. The six cases get ids 11 to
        // 16, the order in which the query below returns them.
        expected << QStringLiteral("%1:%2").arg(transit++).arg(c.folded);
    }
    EXPECT_TRUE(m_schema.UpgradeFromBuild115());
    EXPECT_EQ(column(QStringLiteral("select TransitId || ':' || ConfigType as n from Transit order by TransitId")),
              expected.join(QLatin1Char(',')));
    EXPECT_EQ(number(QStringLiteral("select count(*) as n from pragma_table_info('Transit') where name = "
                                    "'UIShowOnlyEMC'")),
              0);
}

TEST_F(StepsOfBuilds113To124Test, Build118KeepsATransitWhoseInstallationIsMissingWithItsDesign)
{
    openBuild(118);
    // Transit 11 names installation 901, which is gone; transit 12 has its installation 902.
    run({QStringLiteral("insert into Project (ProjectId, ProjectName, CreateDate, ModifiedDate, CfgFormatCablesJournal, "
                        "CfgCablesJournalMinSpace) values (7, 'Проект «Юг»', Now(), Now(), 0, 0)"),
         QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, OrderNum, ConfigType, "
                        "IsLocalProduct, WallType, InstType, SealedInstallationId) values (11, 'Проход В-1', 7, 0, 0, "
                        "1, 0, 0, 0, 901)"),
         QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, OrderNum, ConfigType, "
                        "IsLocalProduct, WallType, InstType, SealedInstallationId) values (12, 'Проход В-2', 7, 0, 1, "
                        "1, 0, 0, 0, 902)"),
         QStringLiteral("insert into SealedInstallation (SealedInstallationId, Kor_Depth) values (902, 60)"),
         QStringLiteral("insert into SealedModules (SealedPosId, TransitId, SealingModuleId, CablesDiameter, TopLeftX, "
                        "TopLeftY, SpecialPos, RotatePos) select 31, 11, min(SealingModuleId), 17.3, 40, 0, 0, 1 from "
                        "SealingModules"),
         QStringLiteral("insert into Cables (CableId, JournalId, IsCable, Diameter, TransitId, IsPlastic) values (41, "
                        "'КВВГ 4х2,5', -1, 17.3, 11, 0)")});
    EXPECT_TRUE(m_schema.UpgradeFromBuild118());
    // The link to the missing installation 901 is cleared, shown as "-", while the transit stays;
    // the valid link to 902 is kept.
    EXPECT_EQ(column(QStringLiteral("select TransitId || ':' || ifnull(SealedInstallationId, '-') as n from Transit "
                                    "order by TransitId")),
              QStringLiteral("11:-,12:902"));
    // Module 31 and the cable checked next belong to transit 11, the one without an installation,
    // so they show that its design outlives the lost link.
    EXPECT_EQ(column(QStringLiteral("select SealedPosId || ':' || TransitId as n from SealedModules")),
              QStringLiteral("31:11"));
    EXPECT_EQ(column(QStringLiteral("select JournalId || ':' || TransitId as n from Cables")),
              QStringLiteral("КВВГ 4х2,5:11"));
}

TEST_F(StepsOfBuilds113To124Test, TheInstallationStepsFindTheFirstStripUnderTheSpellingOfOlderFiles)
{
    openBuild(117);
    // Each strip with the number of installations it serves.
    const QString strips = QStringLiteral("select Name || ':' || (select count(*) from Installations_Strips where "
                                          "Installations_Strips.StripId = Strips.StripId) as n from Strips order by "
                                          "Name");
    const QString held = column(strips);
    // Makes sure the file really has strip names with " x " in them; without such names the checks
    // below would not touch the older spelling.
    ASSERT_TRUE(held.contains(QStringLiteral(" x "))) << held.toStdString();
    EXPECT_TRUE(m_schema.UpgradeFromBuild117());
    // This step must leave both the names and the number of installations per strip as they were.
    EXPECT_EQ(column(strips), held);
    // The step of 117 was called directly, so the test records 118 itself and upgrade() goes on
    // from there.
    ASSERT_TRUE(m_storage.SetBuildNumber(118) && upgrade());
    CDRNStorage created;
    ASSERT_EQ(created.OpenDatabase(createdPath(), QString(), false, false, QString()), 1);
    // After the remaining steps, names and counts must match a created database, which would not
    // hold if a step had missed a strip because of its spelling.
    EXPECT_EQ(column(strips), columnOf(created, strips));
    created.Close(true);
}
