/*
 * Tests that an OldSchemaBuilder turns the open database back into one of an earlier build. The
 * first test walks down a table of builds and looks up schema lines that a file of that build must
 * have or must lack. The others check that builds outside the range are refused with the schema
 * untouched, that the schema comparison reports what is missing, and that a project's rows survive
 * the move into older layouts. They share the storage and helpers of UpgradeFixture, and since the
 * builder only goes down, the builds asked for within one test have to descend.
 */
#include "OldSchemaBuilder.h"
#include "SchemaComparison.h"
#include "UpgradeFixture.h"

#include "support/QStringPrinter.h"

#include <algorithm>

using OldSchemaBuilderTest = UpgradeFixture;

namespace {

// Whether the schema of `path` has the line `wanted`, or one that goes on after it with a
// blank or a colon.
bool hasLine(const QString& path, const char* wanted)
{
    // The comparison is case-sensitive, so entries must spell names as the schema lines do. At
    // build 43, for example, the table is ClassesSleevesInstallation, while at build 59 its name
    // has an underscore.
    const QString start = QString::fromLatin1(wanted);
    // Kept in a variable because begin() and end() below must come from the same list; two calls
    // of schemaLines would give iterators into two different ones.
    const QStringList lines = schemaLines(path);
    // Asking for a blank or colon after the text keeps a name from matching a longer one. "table
    // ClassesSleeves" must be absent at build 43 although "table ClassesSleevesInstallation" is
    // there, and a plain prefix test would find it. The blank admits a column's type, as in
    // "column Transit.ClassId INT", and the colon admits the fields of a relation, as in "relation
    // FK_Transit_Classes: Classes.ClassId -> ...".
    return std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
        return line == start || line.startsWith(start + QLatin1Char(' ')) || line.startsWith(start + QLatin1Char(':'));
    });
}

} // namespace

// Goes through the undo steps by samples of their results. A name listed as present at one build
// and absent at a lower one brackets the step that removes it: TransitConfig.UseCableIndicator is
// there at 74 and gone at 69, so one of the steps undone between those two files must have dropped
// it.
TEST_F(OldSchemaBuilderTest, AFileOfABuildHasTheSchemaOfThatBuild)
{
    // An entry may stop after the name, which accepts whatever type or fields follow, or go on to
    // the end of the line, which pins them too. The full form is needed where a step changes only
    // the type: Cables.IsCable is "YESNO INT not null" at build 57 and "BLOB not null" at build
    // 56, and the bare name would pass for both. An absent entry succeeds when nothing matches, so
    // a misspelt one succeeds as well.
    struct Case {
        long build;
        std::vector<const char*> present;
        std::vector<const char*> absent;
    };
    // Keep the builds strictly descending when adding a case, because a file can only be turned
    // into one of a lower build. The build of a case is also the number of the last step undone
    // for it: going from 122 to 120 undoes step 121 and then step 120, which brings back Cables
    // and CablesPipesGroups and removes TransitCables. Either list may be empty, as for build 65,
    // where only the type of a column is of interest.
    const Case cases[] = {
        // From the newest build down: each file is made from the one before.
        {128, {"index CablesTypes.cablestypesname (Name) unique", "column Articles.ESNameEnu"},
         {"column Transit.NameDraw", "column Transit.NumDraw"}},
        {122, {"index CablesTypes.SortOrderIndex (SortOrder) unique", "table TransitCables"},
         {"table Cables", "index CablesTypes.cablestypesname", "column Articles.ESNameEnu"}},
        {120,
         {"table Cables", "table CablesPipesGroups", "column ProjectCables.GroupId INT not null",
          "relation FK_ModulesCables_Cables: Cables.CableId -> ModulesCables.CableId 4352",
          "index CablesTypes.cablestypesname (Name) unique", "column Frames.MaxPipesNo"},
         {"table TransitCables", "column ProjectCables.ProjectId", "column CablesTypes.SortOrder"}},
        {118,
         {"relation FK_ClassesSleevesInstallation_Installations_Strips",
          "index ClassesSleeves_Installation.ClSlInstIndex (ClassesSleevesInstId) unique"},
         {"column Transit.ReportLangId", "relation FK_InstallationTypes_Installations_Strips"}},
        {114, {"column Transit.UIShowOnlyEMC YESNO INT not null", "column Project.ModulesEMCType"},
         {"table CablesTypes", "column Articles.NameEnu", "column Transit.WallType", "column Frames.MaxCablesNo"}},
        {105, {"table WallTypes", "column Articles.EMCESName", "index WallTypes.ruswalltypeindex (RUSName) unique"},
         {"table Materials_Installation", "query Materials_Installation_WallTypes", "column InstallationTypes.IsMirror"}},
        {104, {"column Transit.ClassId", "column Sleeves.UseWithEx", "query Sleeves_Configs"},
         {"table WallTypes", "column Articles.EMCESName", "column Strips.IsActive"}},
        {100, {"table Sleeves_Configs_EMC", "query Sleeves_Configs", "column Project.CfgCSVFieldsSeparator"},
         {"column Transit.ClassId", "table WallTypes", "column Sleeves.UseWithEx", "query Sleeves_Configs_EMC"}},
        {96, {"table Parts", "table FramesParts", "table DraftMaterials"}, {"table Articles"}},
        {95, {"table SleevesMaterials", "relation FK_Sleeves_SleevesMaterials", "query Frames_ComprUnits"},
         {"column SealingModules.MinWeight", "column CompressionUnits.Weight", "column StandardConfigs.Weight"}},
        {94, {"table FramesMaterials", "relation FK_FramesMaterials_Frames", "relation FK_FramesMaterials_Materials"},
         {"table DraftMaterials", "table Migrations", "relation FK_Draft_Materials"}},
        {93, {"column Materials.IsEx"}, {"column Materials.RUSName", "column Materials.ENUName"}},
        {91, {"column InstallationTypes.IsWall"}, {"column InstallationTypes.IsExCompatible", "column InstallationTypes.ExSuffix"}},
        {87, {"table DraftsInfo"}, {"table Parts", "table FramesParts", "relation FK_FramesParts_DraftsInfo"}},
        {86, {"column Frames.IsActive"}, {"column Materials.IsEx", "column Frames.ExType", "column Frames.ExImgJpg"}},
        {85, {"column SealingModules.PackPlnImgSolid"}, {"column SealingModules.PackPlnExImg"}},
        {84, {"column Transit.UIShowOnlyEMC"}, {"column Transit.ConfigType"}},
        {82, {"column Classes.IsActive"}, {"column Classes.UseWithOnlyPlastic"}},
        {81, {"column Cables.ProjectCableId", "column ProjectCables.JournalId"},
         {"column ProjectCables.IsPlastic", "column Cables.IsPlastic"}},
        {79, {"column Classes.SideNum"},
         {"column Classes.IsActive", "column Frames.IsActive", "column CompressionUnits.IsActive"}},
        {74, {"column TransitConfig.UseCableIndicator INT not null"},
         {"column TransitConfig.ShowLegend", "column TransitConfig.NotUseCableIndicator"}},
        {71, {"column Strips.UseCableIndicator", "column Frames.SpecialComprUnitId"}, {"column Strips.IsNarrow"}},
        {70, {"column SealedInstallation.Kor_Depth"},
         {"column Frames.SpecialComprUnitId", "column SealedComprUnits.SpecialPos",
          "relation FK_Frames_SpecialComprUnits"}},
        {69, {"column Strips.UseCableIndicator"}, {"column TransitConfig.UseCableIndicator"}},
        {68, {"column Strips.OnlyForEqualWall"}, {"column Strips.UseCableIndicator"}},
        {67, {"relation FK_Cables_Transit: Transit.TransitId -> Cables.TransitId 256", "column Project.TopVariationDiam"},
         {"column Project.CfgCSVFieldsSeparator", "column Project.CfgFormatCablesJournal",
          "column Project.CfgCablesJournalMinSpace"}},
        {66, {"column SealedInstallation.SleeveCombinationId"}, {"column SealedInstallation.Kor_Depth"}},
        {65, {"column MarksCables.CategoryId INT not null"}, {}},
        {64, {"index MarksCables.markscablesname (Name) unique"},
         {"column MarksCables.Veins", "index MarksCables.markscablesnameveins"}},
        {63, {"column Project.ProjectName"}, {"column Project.TopVariationDiam"}},
        {62, {"column Transit.PathDocDxfFrame", "column Transit.UIShowBySize"},
         {"column TransitConfig.InstallationFrameBorder", "column TransitConfig.InstallationFont",
          "column ClassesSleeves_Installation.IsHorizontal"}},
        {60,
         {"column SealedInstallation.InstallationTypeId", "column ClassesSleeves.ClassId INT not null",
          "relation FK_InstallationTypes_SealedInstallation: InstallationTypes.InstallationTypeId -> "
          "SealedInstallation.InstallationTypeId 4352"},
         {"column SealedInstallation.MainSideInstallationTypeId", "column SealedInstallation.SecondaryInstallationTypeId",
          "relation FK_InstallationTypes_SealedInstallationSecondary"}},
        {59,
         {"column ClassesSleeves_Installation.ClassesSleevesInstId", "column Installations_Strips.InstallationTypeId",
          "relation FK_InstallationTypes_Installations_Strips: InstallationTypes.InstallationTypeId -> "
          "Installations_Strips.InstallationTypeId 4352"},
         {"column Transit.UIShowBySize", "column Transit.UIGrouping", "column Installations_Strips.ClassesSleevesInstId",
          "index ClassesSleeves_Installation.ClSlInstIndex",
          "relation FK_ClassesSleevesInstallation_Installations_Strips"}},
        {58, {"column SealedModules.SpecialPos"}, {"column SealedModules.RotatePos"}},
        {57, {"table Cables", "column Cables.IsCable YESNO INT not null"},
         {"table ProjectCables", "table CablesPipesGroups", "column Cables.TransitId", "column Cables.Diameter",
          "relation FK_Cables_Transit"}},
        {56, {"column Cables.IsCable BLOB not null"}, {}},
        {55, {"column Cables.JournalId", "relation FK_ModulesCables_Cables"},
         {"table MarksCables", "table CategoriesPipes", "column Cables.IsCable", "column Cables.MarkCableId",
          "relation FK_MarksCables_Cables"}},
        {51, {"column TransitConfig.FrameBorder"},
         {"column Transit.OrderNum", "column TransitConfig.IsUnicodeUsedInDrawingTexts"}},
        {49, {"column Transit.PathDocDxfFrame"}, {"table TransitConfig", "relation FK_TransitConfig_Transit"}},
        {43,
         {"table ClassesSleevesInstallation",
          "relation FK_Classes_ClassesSleeves_Installation: Classes.ClassId -> ClassesSleevesInstallation.ClassId 4352"},
         {"table ClassesSleeves", "table SealedInstallation", "table Strips", "table InstallationTypes",
          "column Transit.SealedInstallationId", "column DraftsInfo.IsUseFlange", "column Classes.IsSealingStripIncluded",
          "index Transit.installationtypeindex"}},
        {39, {"column DraftsInfo.ExternalX"}, {"column DraftsInfo.ExternalZ"}},
        {38, {"column DraftsInfo.ApertureY"}, {"column DraftsInfo.PackingSpaceX", "column DraftsInfo.PackingSpaceY"}},
        {37, {"column Transit.TransitName"}, {"column Transit.PathDocDxfFrame"}},
        {34, {"column Project.ProjectName"}, {"index Project.projectnameindex"}},
        {33, {"column Transit.FrameId"},
         {"table Sleeves", "table SleevesTypes", "table SleevesMaterials", "table SealedSleeves",
          "table ClassesSleevesInstallation", "column Transit.SealedSleeveId", "index Transit.sleevetypeindex",
          "relation FK_Classes_ClassesSleeves_Installation", "table Sleeves_Configs", "query Sleeves_Configs",
          "table Sleeves_Configs_EMC", "query Sleeves_Configs_EMC"}},
        {31, {"column Materials.MaterialText"}, {}},
        {29, {"column Frames.FrameType"},
         {"table CoverPlates", "table SealedCoverPlates", "column Frames.CoverPlateId", "relation FK_Frames_CoverPlates",
          "relation FK_Transit_SealedCoverPlates", "query Frames_CoverPlates", "query Frames_ComprUnits"}},
        {26, {"column SealedModules.CablesNum", "column SealingModules.PackPlnImgCabled"},
         {"table Cables", "table ModulesCables", "relation FK_ModulesCables_SealedModules"}},
        {25, {"column Project.ProjectName"}, {"column Project.CreateDate", "column Project.ModifiedDate"}},
        {24, {"column Classes.SideNum"}, {"column Classes.IsStayplateSupport"}},
    };
    for (const Case& c : cases) {
        const QString file = oldFile(c.build);
        // Ends the whole test instead of just this case, since the files of the lower builds are
        // made from this one. Without a file the absent entries would also prove nothing, as a
        // list without lines contains none of them.
        ASSERT_FALSE(file.isEmpty());
        // EXPECT rather than ASSERT here and below, so that one run reports every wrong line of
        // every case, each with its build.
        for (const char* line : c.present)
            EXPECT_TRUE(hasLine(file, line)) << c.build << " lacks " << line;
        for (const char* line : c.absent)
            EXPECT_FALSE(hasLine(file, line)) << c.build << " has " << line;
    }
}

// Covers both ends of the range: one build below the oldest that can be made, the program's own
// build, which is refused because the target must lie below the build the file has, and a number
// above it.
TEST_F(OldSchemaBuilderTest, NoBuildOutsideTheUndoneStepsIsMade)
{
    // The braces around programBuild() turn its result into a long, as all elements of the list
    // must have one type for the loop to deduce it. The 200 must not fall below the program's
    // build, or makeBuild would have steps to undo and the expectation would no longer hold.
    for (long build : {OldSchemaBuilder::oldestBuild() - 1, long{m_storage.programBuild()}, 200L}) {
        EXPECT_FALSE(OldSchemaBuilder(m_storage).makeBuild(build)) << build;
        // The false result alone would not show that the file was left as it was, so the schema is
        // compared again after each refusal.
        EXPECT_TRUE(differencesFromCreated().isEmpty()) << build;
    }
}

// Checks the comparison itself: the test above takes an empty list of differences as proof that
// nothing changed, which means something only if real differences do show up in it.
TEST_F(OldSchemaBuilderTest, TheComparisonFindsADroppedColumnAndAMissingRelation)
{
    // The relation has to go first, because Jet refuses to drop a column that takes part in one.
    ASSERT_TRUE(m_storage.DeleteRelation(QStringLiteral("FK_Transit_Classes")));
    run(QStringLiteral("alter table Transit drop column ClassId"));
    // A leading "- " marks a line that the created schema has and this file lacks. The whole list
    // is compared, so a further difference, or the two in another order, would fail too.
    EXPECT_EQ(differencesFromCreated(),
              QStringList({QStringLiteral("- column Transit.ClassId INT"),
                           QStringLiteral("- relation FK_Transit_Classes: Classes.ClassId -> Transit.ClassId 4352")}));
}

// The rows are inserted with parents before children: project, transits, cables, their links to
// transits, the placed module, and last its link to the cable. The module takes the lowest
// SealingModuleId of the catalogue, so that it refers to an existing record without fixing its
// number here. The ids are chosen to be distinct, so that a value read back later tells which row
// it came from.
TEST_F(OldSchemaBuilderTest, AProjectsCablesMoveIntoTheLayoutOfOlderBuilds)
{
    // A project of two transits: a cable in both, a pipe in one, a module of the first
    // transit holding the shared cable, and a transit that shows only EMC products.
    run({QStringLiteral("insert into Project (ProjectId, ProjectName, CreateDate, ModifiedDate, CfgFormatCablesJournal, "
                        "CfgCablesJournalMinSpace) values (7, 'Проект «Север-2»', Now(), Now(), 0, 0)"),
         QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, OrderNum, ConfigType, "
                        "IsLocalProduct, WallType, InstType) values (11, 'Проход №1', 7, 0, 0, 3, 0, 0, 0)"),
         QStringLiteral("insert into Transit (TransitId, TransitName, ProjectId, Type, OrderNum, ConfigType, "
                        "IsLocalProduct, WallType, InstType) values (12, 'Проход №2', 7, 0, 1, 1, 0, 0, 0)"),
         QStringLiteral("insert into ProjectCables (CableId, JournalId, ExternalDiameter, IsPlastic, IsCable, "
                        "ProjectId) values (21, 'К-101', 13.7, 0, -1, 7)"),
         QStringLiteral("insert into ProjectCables (CableId, JournalId, ExternalDiameter, IsPlastic, IsCable, "
                        "ProjectId) values (22, 'Т-7', 27.35, -1, 0, 7)"),
         QStringLiteral("insert into TransitCables (CableId, TransitId) values (21, 11)"),
         QStringLiteral("insert into TransitCables (CableId, TransitId) values (21, 12)"),
         QStringLiteral("insert into TransitCables (CableId, TransitId) values (22, 12)"),
         QStringLiteral("insert into SealedModules (SealedPosId, TransitId, SealingModuleId, CablesDiameter, TopLeftX, "
                        "TopLeftY, SpecialPos, RotatePos) select 31, 11, min(SealingModuleId), 13.7, 0, 0, 0, 0 from "
                        "SealingModules"),
         QStringLiteral("insert into ModulesCables (CableId, SealedPosId) values (21, 31)")});
    // Build 114 lies below both steps of interest, 121 for the cables and 115 for the EMC flag, so
    // one call undoes the two of them.
    makeBuild(114);
    // The newer layout has no groups, so they must have been made from the IsCable flag of the
    // project's cables, one group for each kind in use. Jet stores true as -1, hence "-1" for the
    // cable group and "0" for the pipe group.
    EXPECT_EQ(column(QStringLiteral("select GroupName || ':' || IsForCable as n from CablesPipesGroups where "
                                    "ProjectId = 7 order by OrderNum")),
              QStringLiteral("Кабели:-1,Трубы:0"));
    // In this layout ProjectCables has no ProjectId and reaches its project through GroupId. The
    // inner join would lose a cable whose group does not exist, so finding both also shows that
    // each was given a valid one.
    EXPECT_EQ(column(QStringLiteral("select JournalId || ':' || GroupName as n from ProjectCables, CablesPipesGroups "
                                    "where ProjectCables.GroupId = CablesPipesGroups.GroupId order by JournalId")),
              QStringLiteral("К-101:Кабели,Т-7:Трубы"));
    // Each row of TransitCables becomes a row of Cables with its own copy of the diameter and
    // kind. The shared cable 21 therefore appears twice, under transits 11 and 12, and the pipe 22
    // once, which makes three rows from two project cables.
    EXPECT_EQ(column(QStringLiteral("select TransitId || ':' || ProjectCableId || ':' || Diameter || ':' || IsCable as "
                                    "n from Cables order by TransitId, ProjectCableId")),
              QStringLiteral("11:21:13.7:-1,12:21:13.7:-1,12:22:27.35:0"));
    // ModulesCables.CableId now has to point at a row of Cables instead of one of ProjectCables,
    // and cable 21 has two of those. The right one belongs to the module's own transit: 11 * 100 +
    // 21 = 1121, whereas the row of the other transit would give 1221.
    EXPECT_EQ(number(QStringLiteral("select Cables.TransitId * 100 + ProjectCableId as n from ModulesCables, Cables "
                                    "where ModulesCables.CableId = Cables.CableId and SealedPosId = 31")),
              1121);
    // The flag is derived from ConfigType: the first transit was saved with 3 and gets -1, the
    // second with 1 and gets 0.
    EXPECT_EQ(column(QStringLiteral("select TransitName || ':' || UIShowOnlyEMC as n from Transit where ProjectId = 7 "
                                    "order by TransitId")),
              QStringLiteral("Проход №1:-1,Проход №2:0"));
    // Before build 26 a placed module counted its cables.
    makeBuild(25);
    // The count is taken from the links in ModulesCables, where module 31 has one row, giving
    // "31:1". That table is already gone at build 26, so the number must be written before it is
    // dropped. This second call goes on from the file of build 114, so it also shows that the
    // module's link came through the steps in between.
    EXPECT_EQ(column(QStringLiteral("select SealedPosId || ':' || CablesNum as n from SealedModules")),
              QStringLiteral("31:1"));
}
