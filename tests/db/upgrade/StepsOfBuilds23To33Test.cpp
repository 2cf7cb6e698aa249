#include "UpgradeFixture.h"

#include "db/schema/CDRNDbSchema.h"

#include "support/QStringPrinter.h"

class StepsOfBuilds23To33Test : public UpgradeFixture {
protected:
    CDRNDbSchema m_schema{m_storage};
};

TEST_F(StepsOfBuilds23To33Test, Build26MakesARowForEachCableAModuleCountedAndDropsTheCountsOnlyThen)
{
    // Each cable held, with its journal number in brackets.
    const QString held = QStringLiteral("select ModulesCables.SealedPosId || ':[' || JournalId || ']' as n from "
                                        "ModulesCables, Cables where ModulesCables.CableId = Cables.CableId order by 1");
    const QString counts = QStringLiteral("select SealedPosId || ':' || CablesNum as n from SealedModules order by 1");
    const struct {
        const char* what;
        QStringList before;
        QString held;
        long cables;
        bool countsKept;
    } cases[] = {
        {"a file of build 26", {}, QStringLiteral("41:[],41:[],41:[]"), 3, false},
        // The tables are there already, with room for one cable in each module: the second
        // cable of module 41 rolls the first back with it.
        {"a module that can hold one cable",
         {QStringLiteral("create table Cables(CableId Counter not null constraint PK_Cables primary key, JournalId "
                         "Text(50) not null)"),
          QStringLiteral("create table ModulesCables(CableId Long not null, SealedPosId Long not null )"),
          QStringLiteral("create unique index onecable on ModulesCables (SealedPosId)")},
         QString(), 0, true},
    };
    for (const auto& c : cases) {
        openBuild(26);
        run(c.before);
        run({QStringLiteral("insert into Project (ProjectId, ProjectName, CreateDate, ModifiedDate) values (7, 'Проект "
                            "«Север-2»', Now(), Now())"),
             QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, FrameId, UIShowOnlyEMC) values "
                            "(11, 'Проход №1 (борт)', 7, 0, 1, 0)"),
             QStringLiteral("insert into SealedModules (SealedPosId, TransitId, SealingModuleId, CablesDiameter, TopLeftX, "
                            "TopLeftY, SpecialPos, CablesNum) select 41, 11, min(SealingModuleId), 17.5, 0, 0, 0, 3 from "
                            "SealingModules"),
             QStringLiteral("insert into SealedModules (SealedPosId, TransitId, SealingModuleId, CablesDiameter, TopLeftX, "
                            "TopLeftY, SpecialPos, CablesNum) select 42, 11, max(SealingModuleId), 0, 40, 0, 0, 0 from "
                            "SealingModules")});
        ASSERT_EQ(column(counts), QStringLiteral("41:3,42:0"));
        m_schema.UpgradeFromBuild26();
        EXPECT_EQ(column(held), c.held) << c.what;
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from Cables")), c.cables) << c.what;
        EXPECT_EQ(hasColumn("SealedModules", "CablesNum"), c.countsKept) << c.what;
        if (c.countsKept)
            EXPECT_EQ(column(counts), QStringLiteral("41:3,42:0")) << c.what;
    }
}

TEST_F(StepsOfBuilds23To33Test, Builds23To28WriteWhatTheirBuildsChangedAndKeepWhatTheFileHasAlready)
{
    // What each query reads before the file is changed is what the step is to write again.
    const QString asBefore;
    const struct {
        long build;
        const char* what;
        QStringList before;
        bool (CDRNDbSchema::*step)();
        QString query;
        QString expected;
    } cases[] = {
        {23, "the drafts of class 9 written again", {QStringLiteral("update DraftsInfo set ExternalX = 1, ExternalY = 1 where DraftInfoId in (select DraftInfoId from FramesDraftsInfo, Frames, Classes where FramesDraftsInfo.FrameId = Frames.FrameId and Frames.ClassId = Classes.ClassId and Classes.Name = %9)")},
         &CDRNDbSchema::UpgradeFromBuild23,
         QStringLiteral("select DraftInfoName || ':' || ExternalX || '/' || ExternalY as n from DraftsInfo, FramesDraftsInfo, Frames, Classes where DraftsInfo.DraftInfoId = FramesDraftsInfo.DraftInfoId and FramesDraftsInfo.FrameId = Frames.FrameId and Frames.ClassId = Classes.ClassId and Classes.Name = %9 order by DraftsInfo.DraftInfoId"),
         asBefore},
        {24, "the stayplate flag of the classes", {},
         &CDRNDbSchema::UpgradeFromBuild24,
         QStringLiteral("select Name || ':' || IsStayplateSupport as n from Classes where Name in (%0, %14) order by 1"),
         QStringLiteral("VA:1,YB:0")},
        {24, "a file with the stayplate flag", {QStringLiteral("alter table Classes add IsStayplateSupport Long"), QStringLiteral("update Classes set IsStayplateSupport = 7")},
         &CDRNDbSchema::UpgradeFromBuild24,
         QStringLiteral("select Name || ':' || IsStayplateSupport as n from Classes where Name in (%0, %14) order by 1"),
         QStringLiteral("VA:7,YB:7")},
        {25, "the dates, the index of project names and the welding instructions", {QStringLiteral("insert into Project (ProjectId, ProjectName) values (7, 'Проект «Север-2»')"), QStringLiteral("update DraftsInfo set ExternalX = 1 where DraftInfoId in (select DraftInfoId from FramesDraftsInfo, Frames, Classes where FramesDraftsInfo.FrameId = Frames.FrameId and Frames.ClassId = Classes.ClassId and Classes.Name = %0)")},
         &CDRNDbSchema::UpgradeFromBuild25,
         QStringLiteral("select (CreateDate is not null and ModifiedDate is not null) || ':' || (select count(*) from sqlite_master where name = 'Project$frametypesizeindex') || ':' || (select count(*) from pragma_table_info('Classes') where name = 'WeldingInstructions') || ':' || (select count(*) from DraftsInfo where ExternalX = 1) as n from Project"),
         QStringLiteral("1:1:1:0")},
        {25, "a file whose projects cannot take the dates", {QStringLiteral("alter table Project add CreateDate Date"), QStringLiteral("insert into Project (ProjectId, ProjectName) values (7, 'Проект «Север-2»')"), QStringLiteral("update DraftsInfo set ExternalX = 1 where DraftInfoId in (select DraftInfoId from FramesDraftsInfo, Frames, Classes where FramesDraftsInfo.FrameId = Frames.FrameId and Frames.ClassId = Classes.ClassId and Classes.Name = %0)")},
         &CDRNDbSchema::UpgradeFromBuild25,
         QStringLiteral("select (CreateDate is not null) || ':' || (select count(*) from sqlite_master where name = 'Project$frametypesizeindex') || ':' || (select count(*) from pragma_table_info('Classes') where name = 'WeldingInstructions') || ':' || (select count(*) from DraftsInfo where ExternalX = 1) as n from Project"),
         QStringLiteral("0:0:1:0")},
        {26, "the light frames' modules and the cabled packing picture", {QStringLiteral("insert into FramesSealingModules (FrameId, SealingModuleId, SpecialPos) select FrameId, SealingModuleId, 15 from Frames, Classes, SealingModules where Frames.ClassId = Classes.ClassId and Classes.Name = %21 and ModuleName = 'GM 20'")},
         &CDRNDbSchema::UpgradeFromBuild26,
         QStringLiteral("select distinct Classes.Name || ':' || substr(ModuleName, 1, 3) || SpecialPos || ':' || (select count(*) from pragma_table_info('SealingModules') where name = 'PackPlnImgCabled') as n from FramesSealingModules, Frames, Classes, SealingModules where FramesSealingModules.FrameId = Frames.FrameId and Frames.ClassId = Classes.ClassId and FramesSealingModules.SealingModuleId = SealingModules.SealingModuleId and Classes.Name in (%17, %21) order by 1"),
         QStringLiteral("VK:LM 0:0,VQ:LM 0:0")},
        {27, "the sizes of the second module table's modules", {QStringLiteral("update SealingModules set ExternalX = 1, ExternalY = 1 where ModuleName like 'PM *'")},
         &CDRNDbSchema::UpgradeFromBuild27,
         QStringLiteral("select ModuleName || ':' || ExternalX || '/' || ExternalY as n from SealingModules where substr(ModuleName, 1, 3) = 'PM ' order by SealingModuleId"),
         asBefore},
        // The kit class comes with its frames: the configurations go to those of sizes 4 and 5.
        {28, "the kit configurations", {},
         &CDRNDbSchema::UpgradeFromBuild28,
         QStringLiteral("select distinct ConfigName || ':' || FrameType || ':' || ModuleName || 'x' || ModulesNum as n from StandardConfigs, Frames, StdCfgCableGroups, SealingModules where StandardConfigs.FrameId = Frames.FrameId and StdCfgCableGroups.ConfigId = StandardConfigs.ConfigId and StdCfgCableGroups.SealingModuleId = SealingModules.SealingModuleId and substr(ConfigName, 1, 3) = 'ZK ' order by 1"),
         QStringLiteral("ZK 4/1:4:LM 20x1,ZK 4/4:4:LM 30x2,ZK 4/4:4:LM 40x1,ZK 4/5:4:LM 30x1,ZK 4/5:4:LM 60x1,ZK 4/9:4:LM 40x3,ZK 5/1:5:LM 20x1,ZK 5/4:5:LM 30x2,ZK 5/4:5:LM 40x1,ZK 5/5:5:LM 30x1,ZK 5/5:5:LM 60x1,ZK 5/9:5:LM 40x3")},
        {28, "the custom configurations of two classes", {},
         &CDRNDbSchema::UpgradeFromBuild28,
         QStringLiteral("select Classes.Name || ':' || count(*) as n from CustomConfigs, Frames, Classes where CustomConfigs.FrameId = Frames.FrameId and Frames.ClassId = Classes.ClassId and Classes.Name in (%25, %8) group by Classes.Name order by 1"),
         QStringLiteral("WB:3,YG:3")},
    };
    const auto withClassNames = [](QString sql) {
        for (int classIndex : {26, 25, 21, 17, 14, 9, 8, 0})
            sql.replace(QStringLiteral("%%1").arg(classIndex), classLiteral(classIndex));
        return sql;
    };
    for (const auto& c : cases) {
        openBuild(c.build);
        const QString query = withClassNames(c.query);
        const QString expected = c.expected.isNull() ? column(query) : c.expected;
        for (const QString& statement : c.before)
            run(withClassNames(statement));
        (m_schema.*c.step)();
        EXPECT_EQ(column(query), expected) << c.build << ": " << c.what;
    }
}

TEST_F(StepsOfBuilds23To33Test, Build32GivesTheKitClassMaterial1AndChangesNothingMoreRunAgainAsBuild36)
{
    // The materials of the frames of the kit class and of one other class.
    const QString materials = QStringLiteral("select Classes.Name || ':' || MaterialId as n from FramesMaterials, Frames, "
                                             "Classes where FramesMaterials.FrameId = Frames.FrameId and Frames.ClassId = "
                                             "Classes.ClassId and Classes.Name in (%1, %2) group by Classes.Name, "
                                             "MaterialId order by 1");
    openBuild(36);
    run(QStringLiteral("update FramesMaterials set MaterialId = 3"));
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(m_schema.UpgradeFromBuild32()) << run;
        EXPECT_EQ(column(materials.arg(classLiteral(26), classLiteral(0))),
                  QStringLiteral("%1:3,%2:1").arg(classLiteral(0).remove(QLatin1Char('\'')),
                                                  classLiteral(26).remove(QLatin1Char('\''))))
            << run;
    }
}
