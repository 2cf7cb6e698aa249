/*
 * Takes database files of older builds, alters them, runs an upgrade step and compares the tables,
 * columns, indexes and views with fixed texts, catalogue counts or values read beforehand. Most
 * tests walk a table of cases and open the file anew for each, so that no case sees the rows of
 * another. Several set an unaltered file against one in which part of the step fails, which shows
 * what is rolled back and what is written regardless. Lists are compared as comma-separated text,
 * so the sort order of a query is part of the check.
 */
#include "UpgradeFixture.h"

#include "db/schema/CDRNDbSchema.h"

#include "catalogue/builtin/BuiltinCatalogue.h"

#include "support/QStringPrinter.h"

// The SQL builders return whole subqueries in parentheses, so a test can put an id into an insert
// or a condition without reading it first. They are evaluated when the statement runs, against the
// file as it then stands.
class StepsOfBuilds23To33Test : public UpgradeFixture {
protected:
    /// A file of the step's build, changed by `before` first.
    struct FileCase {
        const char* what;
        // Run in order once the file is open; an empty list leaves the file as it was opened.
        QStringList before;
    };

    /// The FrameId of frame type `frameType` of class record `classIndex`, as SQL.
    static QString frame(int classIndex, const char* frameType)
    {
        // classLiteral brings the quotes of the class name with it, while the frame type comes
        // bare, hence the quotes around %2 alone.
        return QStringLiteral("(select FrameId from Frames, Classes where Frames.ClassId = Classes.ClassId and "
                              "Classes.Name = %1 and FrameType = '%2')")
            .arg(classLiteral(classIndex), QLatin1String(frameType));
    }

    /// The DraftInfoId of the draft named `draftName` linked to frame type `frameType` of
    /// class record `classIndex`, as SQL.
    static QString draft(int classIndex, const char* frameType, const char* draftName)
    {
        // The link to the frame is needed besides the name, because a name such as 2x1 occurs in
        // more than one class. If no draft fits, the subquery gives null.
        return QStringLiteral("(select DraftInfoId from FramesDraftsInfo where FrameId = %1 and DraftInfoId in (select "
                              "DraftInfoId from DraftsInfo where DraftInfoName = '%2'))")
            .arg(frame(classIndex, frameType), QLatin1String(draftName));
    }

    /// Adds transit `transitId`, named `name`, of project 7 on `frameId` with `draftId`.
    void addTransit(long transitId, const QString& name, const QString& frameId, const QString& draftId)
    {
        // frameId and draftId are SQL expressions and so stand unquoted. The three texts are
        // filled in by one call, so a % marker inside one of them is not replaced by another.
        // Project 7 is the row that addProject makes, so that method is called first.
        run(QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, FrameId, DraftInfoId, "
                           "UIShowOnlyEMC) values (%1, '%2', 7, 0, %3, %4, 0)")
                .arg(transitId)
                .arg(name, frameId, draftId));
    }

    void addProject()
    {
        run(QStringLiteral("insert into Project (ProjectId, ProjectName, CreateDate, ModifiedDate) values (7, 'Проект "
                           "«Север-2»', Now(), Now())"));
    }

    CDRNDbSchema m_schema{m_storage};
};

// The step turns counts into rows: the three cables counted for module 41 become three cables,
// each linked to 41, and the zero of module 42 becomes none. The count column may go only once
// those rows are in, so the second case makes the writing fail and then looks for the column with
// its counts.
TEST_F(StepsOfBuilds23To33Test, Build26MakesARowForEachCableAModuleCountedAndDropsTheCountsOnlyThen)
{
    // Each cable held, with its journal number in brackets.
    const QString held = QStringLiteral("select ModulesCables.SealedPosId || ':[' || JournalId || ']' as n from "
                                        "ModulesCables, Cables where ModulesCables.CableId = Cables.CableId order by 1");
    // Can be read only while SealedModules has CablesNum, so it is read before the step and
    // afterwards just in the case that keeps the column.
    const QString counts = QStringLiteral("select SealedPosId || ':' || CablesNum as n from SealedModules order by 1");
    // In held, 41:[] is a cable of module 41 with an empty journal number. A null number would
    // make the whole joined text null, so the brackets show that an empty text was stored.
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
        // The rows go in from the project down to the modules, as each names a row inserted before
        // it. Taking the lowest and highest SealingModuleId spares the test from knowing an id
        // that the file has.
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
        // Settles the starting point: with other counts, the three cables expected below would
        // prove nothing.
        ASSERT_EQ(column(counts), QStringLiteral("41:3,42:0"));
        // The result is left unread here; the rows and the column tell whether the step took
        // effect.
        m_schema.UpgradeFromBuild26();
        EXPECT_EQ(column(held), c.held) << c.what;
        // The query in held joins cables to modules and would pass over a cable without a link.
        // Counting the table itself finds one left behind by a rollback.
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from Cables")), c.cables) << c.what;
        EXPECT_EQ(hasColumn("SealedModules", "CablesNum"), c.countsKept) << c.what;
        if (c.countsKept) {
            EXPECT_EQ(column(counts), QStringLiteral("41:3,42:0")) << c.what;
        }
    }
}

// A case opens a file of its build, runs its statements, calls its step and compares one query
// with a text. The statements either spoil what the step must write again, such as sizes set to 1,
// or put in place what it would add, such as a stayplate flag of 7, which must stay 7.
TEST_F(StepsOfBuilds23To33Test, Builds23To28WriteWhatTheirBuildsChangedAndKeepWhatTheFileHasAlready)
{
    // What each query reads before the file is changed is what the step is to write again.
    const QString asBefore;
    // The standard configurations of the kit class with their frame types and cable groups.
    const QString kitConfigs = QStringLiteral("select distinct ConfigName || ':' || FrameType || ':' || ModuleName || 'x' || ModulesNum as n from StandardConfigs, Frames, StdCfgCableGroups, SealingModules where StandardConfigs.FrameId = Frames.FrameId and StdCfgCableGroups.ConfigId = StandardConfigs.ConfigId and StdCfgCableGroups.SealingModuleId = SealingModules.SealingModuleId and substr(ConfigName, 1, 3) = 'ZK ' order by 1");
    // ZK 4/4:4:LM 30x2 is configuration ZK 4/4 on frame type 4 with two modules LM 30. A
    // configuration with two cable groups has two entries, as ZK 4/4 does. A configuration given
    // to a frame of another size would add entries, so the text also shows that there is none.
    const QString kitConfigsOfSizes4And5 = QStringLiteral("ZK 4/1:4:LM 20x1,ZK 4/4:4:LM 30x2,ZK 4/4:4:LM 40x1,ZK 4/5:4:LM 30x1,ZK 4/5:4:LM 60x1,ZK 4/9:4:LM 40x3,ZK 5/1:5:LM 20x1,ZK 5/4:5:LM 30x2,ZK 5/4:5:LM 40x1,ZK 5/5:5:LM 30x1,ZK 5/5:5:LM 60x1,ZK 5/9:5:LM 40x3");
    // Expected texts follow the field order of their query. For build 25, 1:1:1:0 means dates set,
    // index present, welding column present and no draft left with ExternalX 1. Where CreateDate
    // exists beforehand the text is 0:0:1:0: the date stays null and the index is absent, yet the
    // welding column and the draft sizes are written. In VK:LM 0:0, the module prefix "LM " is
    // followed by position 0 and by the count of columns named PackPlnImgCabled, also 0.
    const struct {
        long build;
        const char* what;
        // A marker such as %21, here and in query, stands for the quoted name of class record 21;
        // withClassNames fills it in.
        QStringList before;
        // A pointer to the step, so that one loop can call different methods of m_schema.
        bool (CDRNDbSchema::*step)();
        QString query;
        // A null text, as in asBefore, means that the expected value is read from the file itself.
        // An empty text that is not null would be compared as it stands.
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
        // The light frame's configurations, as the catalogue of the file's build had them,
        // with cable groups of an earlier module: the step gives them the groups of its build.
        {26, "the light frame's standard configurations", {QStringLiteral("insert into StandardConfigs (ConfigName, FrameId, ImgJpg) select %21 || ' 6-' || Letter, FrameId, '/qel_img/vq_6-' || lower(Letter) || '.jpg' from Frames, Classes, (select 'A' as Letter union all select 'B' union all select 'C') where Frames.ClassId = Classes.ClassId and Classes.Name = %21"), QStringLiteral("insert into StdCfgCableGroups (SealingModuleId, ConfigId, ModulesNum) select min(SealingModuleId), ConfigId, 2 from SealingModules, StandardConfigs where ModuleName = 'LM 60' and substr(ConfigName, 1, 3) = 'VQ ' group by ConfigId")},
         &CDRNDbSchema::UpgradeFromBuild26,
         QStringLiteral("select distinct ConfigName || ':' || ModuleName || 'x' || ModulesNum as n from StandardConfigs, StdCfgCableGroups, SealingModules where StdCfgCableGroups.ConfigId = StandardConfigs.ConfigId and StdCfgCableGroups.SealingModuleId = SealingModules.SealingModuleId and substr(ConfigName, 1, 3) = 'VQ ' order by 1"),
         QStringLiteral("VQ 6-A:LM 20x3,VQ 6-A:LM 30x12,VQ 6-B:LM 40x24,VQ 6-C:LM 20x6,VQ 6-C:LM 30x6,VQ 6-C:LM 40x8")},
        {27, "the sizes of the second module table's modules", {QStringLiteral("update SealingModules set ExternalX = 1, ExternalY = 1 where ModuleName like 'PM *'")},
         &CDRNDbSchema::UpgradeFromBuild27,
         QStringLiteral("select ModuleName || ':' || ExternalX || '/' || ExternalY as n from SealingModules where substr(ModuleName, 1, 3) = 'PM ' order by SealingModuleId"),
         asBefore},
        // The kit class comes with its frames: the configurations go to those of sizes 4 and 5.
        {28, "the kit configurations", {},
         &CDRNDbSchema::UpgradeFromBuild28, kitConfigs, kitConfigsOfSizes4And5},
        // A kit class the file has already, with a frame of size 3: the step adds the class
        // again with its frames, and its frame of size 3 takes no configuration.
        {28, "a kit class with a frame of another size", {QStringLiteral("create temp table KitClass as select * from Classes where Name = %0"), QStringLiteral("update KitClass set ClassId = (select max(ClassId) + 1 from Classes), Name = %26"), QStringLiteral("insert into Classes select * from KitClass"), QStringLiteral("create temp table KitFrame as select * from Frames where FrameId = %1").arg(frame(0, "3")), QStringLiteral("update KitFrame set FrameId = (select max(FrameId) + 1 from Frames), ClassId = (select ClassId from KitClass)"), QStringLiteral("insert into Frames select * from KitFrame")},
         &CDRNDbSchema::UpgradeFromBuild28, kitConfigs, kitConfigsOfSizes4And5},
        {28, "the custom configurations of two classes", {},
         &CDRNDbSchema::UpgradeFromBuild28,
         QStringLiteral("select Classes.Name || ':' || count(*) as n from CustomConfigs, Frames, Classes where CustomConfigs.FrameId = Frames.FrameId and Frames.ClassId = Classes.ClassId and Classes.Name in (%25, %8) group by Classes.Name order by 1"),
         QStringLiteral("WB:3,YG:3")},
    };
    const auto withClassNames = [](QString sql) {
        // For 21 the pattern %%1 becomes the marker %21, as arg fills in only the %1. The larger
        // numbers go first, so a short marker added at the end, such as %2, could not cut into %21
        // or %25. A class number used in a case has to be in this list, or its marker stays in the
        // SQL.
        for (int classIndex : {26, 25, 21, 17, 14, 9, 8, 0})
            sql.replace(QStringLiteral("%%1").arg(classIndex), classLiteral(classIndex));
        return sql;
    };
    for (const auto& c : cases) {
        openBuild(c.build);
        const QString query = withClassNames(c.query);
        // Must be read before the statements below change the file. For build 23 the sizes of the
        // drafts of class 9 are noted here, then set to 1, and the step has to bring the noted
        // ones back.
        const QString expected = c.expected.isNull() ? column(query) : c.expected;
        // The order matters, as later statements use what earlier ones made: KitClass must have
        // its new ClassId before KitFrame takes it over.
        for (const QString& statement : c.before)
            run(withClassNames(statement));
        (m_schema.*c.step)();
        // The query alone decides, not the return value of the step. The build number and the text
        // tell which case failed.
        EXPECT_EQ(column(query), expected) << c.build << ": " << c.what;
    }
}

// The cover plate tables and their links are made in a transaction, the two views apart from it. A
// Frames table that has CoverPlateId already makes the transaction fail, and the views must exist
// all the same.
TEST_F(StepsOfBuilds23To33Test, Build29CreatesTheCoverPlatesLinksThemToTheirFramesAndListsTheFrames)
{
    const auto& catalogue = BuiltinCatalogue::current();
    int covered = 0;
    // A record adds 1 if its CoverPlateIndex points into the plate catalogue, and 0 if the index
    // is negative or past the end.
    for (const FrameRecord& record : catalogue.FrameCatalogue)
        covered += record.CoverPlateIndex >= 0 && record.CoverPlateIndex < catalogue.CoverPlateCatalogue.size();
    // With no covered frame, the last check of the test would compare 0 with 0.
    ASSERT_GT(covered, 0);
    const struct {
        FileCase file;
        // Serves both as the result expected of the step and as the answer to whether its two
        // tables exist.
        bool tables;
    } cases[] = {
        // The transaction rolls back: no plates to copy or link; the lists are stored still.
        {{"frames with a cover plate column", {QStringLiteral("alter table Frames add CoverPlateId Long")}}, false},
        {{"a file of build 29", {}}, true},
    };
    for (const auto& c : cases) {
        openBuild(29);
        run(c.file.before);
        EXPECT_EQ(m_schema.UpgradeFromBuild29(), c.tables) << c.file.what;
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from sqlite_master where name in ('CoverPlates', "
                                        "'SealedCoverPlates')")),
                  c.tables ? 2 : 0)
            << c.file.what;
        EXPECT_EQ(column(QStringLiteral("select name as n from sqlite_master where type = 'view' order by 1")),
                  QStringLiteral("Frames_ComprUnits,Frames_CoverPlates"))
            << c.file.what;
        // After the rollback there is no CoverPlates table, so the queries below could not run.
        if (!c.tables)
            continue;
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from CoverPlates")), catalogue.CoverPlateCatalogue.size());
        // Rows with a null CoverPlateId are left out, which leaves the frames that have a plate,
        // to be compared with the count from the catalogue.
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from Frames_CoverPlates where CoverPlateId is not null")),
                  covered);
    }
}

// Transits of class 1 go to the frame of the same type in class 0, unless they stand on a draft
// that class 1 keeps. Ввод 1 moves from type 3 to type 3 and Ввод 3 from 2 to 2 with its 2x2
// draft; Ввод 2 stays because of its 2x1 draft, and Ввод 4 is in class 0 from the start. If class
// 0 lacks type 8, none moves, not even those whose own type is there.
TEST_F(StepsOfBuilds23To33Test, Build30MovesTheRetiredFramesTransitsOrWhenTheReplacingClassLacksFramesNone)
{
    // A transit of the retired class on an odd frame type, one on a kept draft and one on
    // another draft of an even type, and one of the replacing class.
    const auto transits = [&] {
        // The inner joins drop a transit whose frame or draft does not exist, so four entries also
        // mean four transits with both links intact.
        return column(QStringLiteral("select TransitName || ':' || Classes.Name || ' ' || FrameType || ':' || "
                                     "DraftInfoName || ' ' || DxfPath as n from Transit, Frames, Classes, DraftsInfo "
                                     "where Transit.FrameId = Frames.FrameId and Frames.ClassId = Classes.ClassId and "
                                     "DraftsInfo.DraftInfoId = Transit.DraftInfoId order by TransitId"));
    };
    // The frame types of the retired class with the drawings of their drafts.
    const QString retiredFrames = QStringLiteral("select FrameType || ':' || coalesce(group_concat(DxfPath), '-') as n "
                                                 "from Frames left join FramesDraftsInfo on Frames.FrameId = "
                                                 "FramesDraftsInfo.FrameId left join DraftsInfo on "
                                                 "FramesDraftsInfo.DraftInfoId = DraftsInfo.DraftInfoId where ClassId = "
                                                 "(select ClassId from Classes where Name = %1) group by "
                                                 "Frames.FrameId order by FrameType")
                                      .arg(classLiteral(1));
    const auto& catalogue = BuiltinCatalogue::current();
    const QString retired = QString::fromUtf8(catalogue.ClassCatalogue[1].Name);
    const QString replacing = QString::fromUtf8(catalogue.ClassCatalogue[0].Name);
    const auto path = [&](int draftIndex) { return QString::fromUtf8(catalogue.DraftCatalogue[draftIndex].DxfPath); };
    // After a full run only the even types are left in class 1, each with the drawing of one draft
    // record: type 2 with 1012, type 4 with 1013, and so on.
    const QString newDrafts = QStringLiteral("2:%1,4:%2,6:%3,8:%4").arg(path(1012), path(1013), path(1014), path(1015));
    const struct {
        FileCase file;
        // Also the result expected of the step.
        bool moved;
        QString transits;
        // A type followed by "-" has no draft: the left joins keep the frame, and coalesce
        // replaces the null that group_concat gives. In the second case the odd types 1, 3, 5 and
        // 7 read so.
        QString frames;
    } cases[] = {
        {{"a file of build 30", {}},
         true,
         QStringLiteral("Ввод 1:%1 3:3x1 %2,Ввод 2:%3 2:2x1 %4,Ввод 3:%1 2:2x2 draw/va_2x2.dxf,Ввод 4:%1 5:5x1 %5")
             .arg(replacing, path(121), retired, path(1012), path(122)),
         newDrafts},
        // The transits keep their frames and the odd frame types stay; the drafts are new.
        {{"a replacing class of seven frames", {QStringLiteral("delete from Frames where FrameId = %1").arg(frame(0, "8"))}},
         false,
         QStringLiteral("Ввод 1:%1 3:3x1 %2,Ввод 2:%1 2:2x1 %3,Ввод 3:%1 2:2x2 draw/va_2x2.dxf,Ввод 4:%4 5:5x1 %5")
             .arg(retired, path(121), path(1012), replacing, path(122)),
         QStringLiteral("1:-,2:%1,3:-,4:%2,5:-,6:%3,7:-,8:%4").arg(path(1012), path(1013), path(1014), path(1015))},
    };
    for (const auto& c : cases) {
        openBuild(30);
        // The file of build 30 has the odd frame types of the retired class, without the
        // drafts the step adds for the even ones.
        ASSERT_EQ(number(QStringLiteral("select count(*) as n from Frames where ClassId = (select ClassId from Classes "
                                        "where Name = %1)")
                             .arg(classLiteral(1))),
                  8);
        // If the drawing of record 1012 were there from the start, finding it after the step would
        // not show that the step put it there.
        ASSERT_FALSE(column(retiredFrames).contains(path(1012)));
        // The second case deletes type 8 of class 0 here, before the transits are added. No
        // transit uses that type, so all four can be added in both cases.
        run(c.file.before);
        addProject();
        addTransit(1, QStringLiteral("Ввод 1"), frame(1, "3"), draft(1, "3", "3x1"));
        // A frame of class 1 with a draft looked up under class 0: this 2x1 draft is what keeps
        // the transit from moving.
        addTransit(2, QStringLiteral("Ввод 2"), frame(1, "2"), draft(0, "2", "2x1"));
        addTransit(3, QStringLiteral("Ввод 3"), frame(1, "2"), draft(1, "2", "2x2"));
        addTransit(4, QStringLiteral("Ввод 4"), frame(0, "5"), draft(0, "5", "5x1"));
        EXPECT_EQ(m_schema.UpgradeFromBuild30(), c.moved) << c.file.what;
        EXPECT_EQ(transits(), c.transits) << c.file.what;
        EXPECT_EQ(column(retiredFrames), c.moved ? newDrafts : c.frames) << c.file.what;
    }
}

TEST_F(StepsOfBuilds23To33Test, Build31DropsTheTextOfTheMaterialsOnce)
{
    openBuild(31);
    // Asserted first, since a file without the column would pass the check after the step as well.
    ASSERT_TRUE(hasColumn("Materials", "MaterialText"));
    EXPECT_TRUE(m_schema.UpgradeFromBuild31());
    EXPECT_FALSE(hasColumn("Materials", "MaterialText"));
    // The second run has no column left to drop and returns false.
    EXPECT_FALSE(m_schema.UpgradeFromBuild31());
}

// The step for build 32 is called on a file of build 36, and twice in a row. Both calls must
// succeed and leave the same materials, so the step cannot count on finding the state of its own
// build.
TEST_F(StepsOfBuilds23To33Test, Build32GivesTheKitClassMaterial1AndChangesNothingMoreRunAgainAsBuild36)
{
    // The materials of the frames of the kit class and of one other class.
    const QString materials = QStringLiteral("select Classes.Name || ':' || MaterialId as n from FramesMaterials, Frames, "
                                             "Classes where FramesMaterials.FrameId = Frames.FrameId and Frames.ClassId = "
                                             "Classes.ClassId and Classes.Name in (%1, %2) group by Classes.Name, "
                                             "MaterialId order by 1");
    openBuild(36);
    // All frames start from material 3, so a 1 found later comes from the step. The statement has
    // to stand before the loop, whose counter hides the method run by its name.
    run(QStringLiteral("update FramesMaterials set MaterialId = 3"));
    for (int run = 0; run < 2; ++run) {
        EXPECT_TRUE(m_schema.UpgradeFromBuild32()) << run;
        // Grouping leaves one entry for each class and material, so a 3 still on some frame of the
        // kit class would add a third entry. The quotes that classLiteral puts around a name for
        // SQL are taken off for the comparison.
        EXPECT_EQ(column(materials.arg(classLiteral(26), classLiteral(0))),
                  QStringLiteral("%1:3,%2:1").arg(classLiteral(0).remove(QLatin1Char('\'')),
                                                  classLiteral(26).remove(QLatin1Char('\''))))
            << run;
    }
}

// Besides the sleeves, the test covers three repairs made by the same step: four drawing paths,
// the name of class 24 and the widths of the drafts of class 9. Paths and name are first set back
// to their old form, while the widths are left as the file of build 33 has them.
TEST_F(StepsOfBuilds23To33Test, Build33MakesTheSleeveTablesWithTheSleevesOfItsBuildOrNoneButListsThemAlways)
{
    const auto& catalogue = BuiltinCatalogue::current();
    // The sleeve kinds of the build, the first seven, and their sizes drawn by draft records
    // 1016 to 1086 with their materials; later builds add the others.
    QStringList kinds;
    long materials = 0;
    for (int kind = 0; kind < 7; ++kind) {
        kinds << QString::fromUtf8(catalogue.SleeveCatalogue[kind].Name);
        for (const std::int32_t material : catalogue.SleeveCatalogue[kind].MaterialIds) {
            // A negative id ends the materials of a kind; entries after it are not counted.
            if (material < 0)
                break;
            ++materials;
        }
    }
    long sizes = 0;
    for (const SleeveTypeRecord& type : catalogue.SleeveTypeCatalogue)
        sizes += type.DraftIndex >= 1016 && type.DraftIndex < 1087;
    // The name as the catalogue has it. The file gets it with " T" added, and the step has to take
    // that off again.
    const QString renamed = classLiteral(24);
    QStringList drawings;
    QStringList oldDrawings;
    // The catalogue path is what the step must write. The replacement works backwards from it:
    // round_frames_seals/ye turns into KIT_SOLUTIONS/YE, the rest of the path stays, and the
    // statement puts that older path into the file.
    for (int draftIndex = 767; draftIndex <= 770; ++draftIndex) {
        const QString path = QString::fromUtf8(catalogue.DraftCatalogue[draftIndex].DxfPath);
        drawings << path;
        oldDrawings << QStringLiteral("update DraftsInfo set DxfPath = '%1' where DxfPath = '%2'")
                           .arg(QString(path).replace(QStringLiteral("round_frames_seals/ye"),
                                                      QStringLiteral("KIT_SOLUTIONS/YE")),
                                path);
    }
    // The widths are real numbers, so SQLite writes them as 230.0 and not 230. distinct folds
    // drafts with the same name and width into one entry, and a second width under one name would
    // show as an extra entry.
    const QString widths = QStringLiteral("select distinct DraftInfoName || ':' || ExternalX as n from DraftsInfo where "
                                          "DraftInfoId in (select DraftInfoId from FramesDraftsInfo where FrameId in "
                                          "(select FrameId from Frames, Classes where Frames.ClassId = Classes.ClassId "
                                          "and Classes.Name = %1)) and DraftInfoName in ('1x1', '2x1', '4x1', '6x1', "
                                          "'8x1') order by 1")
                               .arg(classLiteral(9));
    const struct {
        FileCase file;
        // Both the result expected of the step and whether the sleeve tables are there afterwards.
        bool tables;
    } cases[] = {
        // The transaction rolls back: no sleeve tables to copy into; the repairs before and
        // the two lists are made all the same.
        {{"transits with a sealed sleeve column", {QStringLiteral("alter table Transit add column SealedSleeveId Long")}},
         false},
        {{"a file of build 33", {}}, true},
    };
    for (const auto& c : cases) {
        openBuild(33);
        run(c.file.before);
        // The old paths and, next, the old class name are put into the file in both cases, because
        // the repairs have to hold even where the sleeve tables are rolled back.
        run(oldDrawings);
        run(QStringLiteral("update Classes set Name = Name || ' T' where Name = %1").arg(renamed));
        EXPECT_EQ(m_schema.UpgradeFromBuild33(), c.tables) << c.file.what;
        // Sorting by draft id has to give the order of draft records 767 to 770, in which drawings
        // was filled. A path still in the old folder would not match the pattern and would shorten
        // the list.
        EXPECT_EQ(column(QStringLiteral("select DxfPath as n from DraftsInfo where DxfPath like "
                                        "'draw/round_frames_seals/ye/*' order by DraftInfoId")),
                  drawings.join(QLatin1Char(',')))
            << c.file.what;
        // Counts the name without " T"; exactly 1 also rules out a second class added under that
        // name.
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from Classes where Name = %1").arg(renamed)), 1)
            << c.file.what;
        EXPECT_EQ(column(widths), QStringLiteral("1x1:230.0,2x1:240.0,4x1:240.0,6x1:240.0,8x1:240.0")) << c.file.what;
        // Selected by pattern and not by full name, so a further view beginning with Sleeves would
        // fail the check too.
        EXPECT_EQ(column(QStringLiteral("select name as n from sqlite_master where type = 'view' and name like "
                                        "'Sleeves*' order by 1")),
                  QStringLiteral("Sleeves_Configs,Sleeves_Configs_EMC"))
            << c.file.what;
        // In the first case there is no Sleeves table at all, and hasColumn has to answer false
        // for it.
        EXPECT_EQ(hasColumn("Sleeves", "SleeveId"), c.tables) << c.file.what;
        if (!c.tables)
            continue;
        // SleeveId has to rise in catalogue order, since kinds was collected in that order.
        EXPECT_EQ(column(QStringLiteral("select Name as n from Sleeves order by SleeveId")), kinds.join(QLatin1Char(',')));
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from SleevesTypes")), sizes);
        EXPECT_EQ(number(QStringLiteral("select count(*) as n from SleevesMaterials")), materials);
        // No exact number is asked for. The condition on SleeveId makes sure that the rows counted
        // refer to sleeves that exist, and at least one such row is needed.
        EXPECT_GT(number(QStringLiteral("select count(*) as n from ClassesSleevesInstallation where SleeveId in "
                                        "(select SleeveId from Sleeves)")),
                  0);
    }
}
