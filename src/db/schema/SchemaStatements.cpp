/*
 * Supplies the makeup of a new database as constant data: table statements, one row for
 * Migrations, relations, indexes and named queries. Nothing here touches a database; each method
 * hands out what the arrays or a literal hold, and there is no state that changes. The parts
 * depend on each other by name: the row needs its table, and the relations, indexes and queries
 * name tables from both table lists, so those lists have to be carried out first. ExpectedSchema
 * translates the same two table lists to learn which tables and columns a file must hold, so an
 * edit to a statement also changes that check.
 */
#include "db/schema/SchemaStatements.h"

namespace {

// Adjacent literals join into one statement, and only the comma ends it. A piece must therefore
// keep the space at its end ("IsEMC " followed by "YesNo"), and a forgotten comma would fuse two
// statements into one entry. Order counts as well: the two unique indexes on Transit come after
// the table they name. ExpectedSchema passes over them, since they create no table. They keep a
// SealedSleeveId or SealedInstallationId value from standing in two Transit rows, and they make
// these columns fit to be the referenced side of FK_Transit_SealedSleeves and
// FK_Transit_SealedInstallation. The text is read as Latin-1.
constexpr const char* tablesThroughMigrationsList[] = {
    "create table Materials(MaterialId Long not null constraint PK_Materials primary key, IsEMC "
    "YesNo not null, IsEx YesNo not null, RUSName Text(255) not null, ENUName Text(255) not null)",
    "create table SealingModules(SealingModuleId Counter not null constraint PK_SealingModules "
    "primary key, ModuleName Text(50) not null, DetailedType Long not null, EMCType Long not null, "
    "IsWOC YesNo not null, MinValue Single not null, MaxValue Single not null, CablesPlacesNum "
    "Long not null, ExternalX Single not null, ExternalY Single not null, ImgJpg Text(255) not "
    "null, PackPlnImgSolid Text(255) not null, PackPlnExImg Text(255) not null, ParentModuleId "
    "Long, ParentModulePart Long, ExcludeRegionId Long not null, MinWeight Double not null, "
    "MaxWeight Double not null)",
    "create table ExcludeRegions(ExcludeRegionId Counter not null constraint PK_ExcludeRegions "
    "primary key, LeftX Single not null, BottomY Single not null, ExternalX Single not null, "
    "ExternalY Single not null)",
    "create table CompressionUnits(ComprUnitId Counter not null constraint PK_CompressionUnits "
    "primary key, Name Text(50) not null, ExternalX Single not null, ExternalY Single not null, "
    "ImgJpg Text(255) not null, ImgJpgEMC Text(255) not null, PackPlnImg Text(255) not null, "
    "IsActive Long not null, Weight Double not null)",
    "create table DraftsInfo(DraftInfoId Counter not null constraint PK_DraftsInfo primary key, "
    "DraftInfoName Text(255) not null, DxfPath Text(255) not null, ApertureNumX Long not null, "
    "ApertureNumY Long not null, ExternalX Single not null, ExternalY Single not null, "
    "ExternalDiamMin Single not null, ExternalDiamMax Single not null, ApertureX Single not null, "
    "ApertureY Single not null, ApertureDiamMin Single not null, ApertureDiamMax Single not null, "
    "InterSectionX Single not null, InterSectionY Single not null, PackingSpaceX Single not null, "
    "PackingSpaceY Single not null, ExternalZ Single not null, IsUseFlange YesNo not null)",
    "create table Classes(ClassId Counter not null constraint PK_Classes primary key, Name "
    "Text(50) not null, ClassType Long not null, SealingModulesType Long not null, ImgJpg "
    "Text(255) not null, ImgJpgEMC Text(255), Title Text(50) not null, Description LONGTEXT not "
    "null, SideNum Long not null, IsStayplateSupport Long not null, IsSealingStripIncluded YesNo "
    "not null, IsActive Long not null, UseWithOnlyPlastic Long not null, IsFireResistance Long not "
    "null)",
    "create table Frames(FrameId Counter not null constraint PK_Frames primary key, ClassId Long "
    "not null, FrameType Text(50) not null, PackingX Single, PackingY Single, PackingDiamMin "
    "Single, PackingDiamMax Single, ImgJpg Text(255) not null, EMCType Long not null, "
    "ComprUnitType Long not null, ComprUnitId Long, SpecialComprUnitId Long, CoverPlateId Long, "
    "IsActive Long not null, ExImgJpg Text(255) not null, ExType Long not null, MaxCablesNo Long)",
    "create table DraftMaterials(MaterialId Long not null, DraftInfoId Long not null, Weight "
    "Single not null)",
    "create table FramesSealingModules(SealingModuleId Long not null, FrameId Long not null, "
    "SpecialPos Long not null)",
    "create table FramesDraftsInfo(DraftInfoId Long not null, FrameId Long not null)",
    "create table CustomConfigs(ConfigId Counter not null constraint PK_CustomConfigs primary key, "
    "FrameId Long not null)",
    "create table StandardConfigs(ConfigId Counter not null constraint PK_StandardConfigs primary "
    "key, ConfigName Text(50) not null, FrameId Long not null, ImgJpg Text(255) not null, Weight "
    "double not null)",
    "create table StdCfgCableGroups(SealingModuleId Long not null, ConfigId Long not null, "
    "ModulesNum Long not null)",
    "create table Project(ProjectId Counter not null constraint PK_Project primary key, "
    "ProjectName Text(50) not null, ProjectResp Text(50), ProjectStatus Text(50), CustomAdr "
    "Text(255), AgentDistr Text(255), Notes Text(255), CreateDate Date not null, ModifiedDate Date "
    "not null, TopVariationDiam int, ModulesEMCType int, CfgCSVFieldsSeparator Text(5), "
    "CfgScalePrecisionSeparator Text(5), CfgTransitsInRouteSeparator Text(5), "
    "CfgFormatCablesJournal Long not null, CfgCablesJournalMinSpace YesNo not null, "
    "MinPackingPlanReserve double, ReportLangId long, ProjectInstitute Text(255), "
    "ProjectDeveloperLbl Text(255), ProjectDeveloper Text(255), ProjectTesterLbl Text(255), "
    "ProjectTester Text(255), ProjectTControllerLbl Text(255), ProjectTController Text(255), "
    "ProjectNControllerLbl Text(255), ProjectNController Text(255), ProjectApproverLbl Text(255), "
    "ProjectApprover Text(255))",
    "create table Transit(TransitId Counter not null constraint PK_Transit primary key, "
    "TransitName Text(50) not null, Comment Text(255), NameDraw Text(255), NumDraw Text(255), "
    "TextOnMaterialSpec Text(255), ProjectId Long not null, Type Long not null, ConfigId Long, "
    "ClassId Long, FrameId Long, MaterialId Long, DraftInfoId Long, SealedSleeveId Long, "
    "SealedInstallationId Long, OrderNum int not null, UIGrouping YesNo, ConfigType Long not null, "
    "IsLocalProduct YesNo not null, WallType integer not null, InstType integer not null, "
    "MinPackingPlanReserve double, ReportLangId long)",
    "create table SealedModules(SealedPosId Counter not null constraint PK_CustomSealedModules "
    "primary key, TransitId Long not null, SealingModuleId Long not null, CablesDiameter Single "
    "not null, TopLeftX Single not null, TopLeftY Single not null, SpecialPos Long not null, "
    "RotatePos Long not null)",
    "create table SealedComprUnits(SealedPosId Counter not null constraint "
    "PK_CustomSealedComprUnits primary key, TransitId Long not null, ComprUnitId Long not null, "
    "TopLeftX Single not null, TopLeftY Single not null, SpecialPos Long not null)",
    "create table TransitCables(CableId Long not null, TransitId integer not null)",
    "create table ModulesCables(CableId Long not null, SealedPosId Long not null)",
    "create table CoverPlates(CoverPlateId Counter not null constraint PK_CoverPlates primary key, "
    "Name Text(50) not null, PackPlanImg Text(255) not null)",
    "create table SealedCoverPlates(SealedPosId Counter not null constraint PK_SealedPos primary "
    "key, TransitId Long not null, CoverPlateId Long not null, TopLeftX Single not null, TopLeftY "
    "Single not null)",
    "create table Sleeves(SleeveId Counter not null constraint PK_Sleeve primary key, Name "
    "Text(50) not null, SpecificationType Long not null, SpecificationKitName Text(50), ImgJpg "
    "Text(255), UseWithEx Long not null)",
    "create table SleevesTypes(TypeId Counter not null constraint PK_SleeveType primary key, "
    "SleeveId Long not null, ImgJpg Text(255) not null, InternalDiam Single not null, DraftInfoId "
    "Long not null)",
    "create table ClassesSleeves(ClassesSleevesId Counter not null constraint PK_ClassesSleeves "
    "primary key, SleeveId Long, ClassId Long)",
    "create table SealedSleeves(SealedSleeveId Counter not null constraint PK_SealedSleeve primary "
    "key, SleeveTypeId Long not null, MaterialId Long not null)",
    "create unique index sleevetypeindex on Transit (SealedSleeveId)",
    "create table Strips(StripId Counter not null constraint PK_Strip primary key, Name Text(50) "
    "not null, OnlyForEqualWall YesNo not null, IsNarrow YesNo not null, IsActive Long not null)",
    "create table InstallationTypes(InstallationTypeId Counter not null constraint "
    "PK_InstallationType primary key, InstallationType Long not null, IsWall YesNo not null, "
    "IsExCompatible Long not null, ExSuffix Text(255) not null, IsMirror YesNo not null)",
    "create table ClassCombinations(ClassCombinationId Counter not null constraint "
    "PK_ClassCombination primary key, MainClassId Long not null, SecondaryClassId Long)",
    "create table SleeveCombinations(SleeveCombinationId Counter not null constraint "
    "PK_SleeveCombination primary key, MainSleeveId Long not null, SecondarySleeveId Long)",
    "create table Installations_Strips(ClassesSleevesInstId Long not null, StripId Long not null)",
    "create table ClassesSleeves_Installation(ClassesSleevesInstId COUNTER not null constraint "
    "PK_ClSlInst primary key, InstallationTypeId Long not null, ClassesSleevesId Long not null, "
    "DrawingPath Text(255), JpegPath Text(255), IsHorizontal YesNo)",
    "create table SealedInstallation(SealedInstallationId Counter not null constraint "
    "PK_SealedInstallation primary key, StripId Long, MainSideInstallationTypeId Long, "
    "ClassCombinationId Long, SleeveCombinationId Long, SecondaryInstallationTypeId Long, "
    "Kor_Depth Long)",
    "create unique index installationtypeindex on Transit (SealedInstallationId)",
    "create table TransitConfig(TransitId Long not null, UseCableIds Long not null, "
    "NotUseCableIndicator Long not null, ShowSpecTable Long not null, DrawNotesInModules Long not "
    "null, ShowTransitName Long not null, ShowProjectName Long not null, Font text(50) not null, "
    "InstallationFont Text(50), FrameBorder text(50) not null, IsUnicodeUsedInDrawingTexts Long "
    "not null, ShowLegend Long not null, InstallationFrameBorder Text(50) not null)",
    "create table CategoriesCables(CategoryId Counter not null constraint PK_CategoriesCables "
    "primary key, Name text(50) not null)",
    "create table CablesTypes(CableTypeId Counter not null constraint PK_CablesTypes primary key, "
    "Name text(50) not null, Color long, SortOrder long)",
    "create table CablesTypesCompatibility(FirstTypeId long not null, SecondTypeId long not null)",
    "create table MarksCables(MarkCableId Counter not null constraint PK_MarksCables primary key, "
    "CategoryId integer, Name text(50) not null, ExternalDiameter Single not null, Active YesNo "
    "not null, Veins text(50) not null)",
    "create table CategoriesPipes(CategoryId Counter not null constraint PK_CategoriesPipes "
    "primary key, Name text(50) not null)",
    "create table MarksPipes(MarkPipeId Counter not null constraint PK_MarksPipes primary key, "
    "CategoryId integer not null, Name text(50) not null, ExternalDiameter Single not null, Active "
    "YesNo not null)",
    "create table ProjectCables(CableId Counter not null constraint PK_ProjectCables primary key, "
    "JournalId Text(50) not null, MarkCableId integer, MarkPipeId integer, ExternalDiameter "
    "Single, CategoryCableId integer, CategoryPipeId integer, IsPlastic YesNo not null, "
    "CableTypeId integer, IsCable YesNo not null, ProjectId integer not null)",
    "create table Parts(PartId Long not null constraint PK_Parts primary key, PartName Text(50) "
    "not null)",
    "create table FramesParts(DraftInfoId Long not null, PartId Long not null, Amount Long not "
    "null)",
    "create table Migrations(MigrationId Counter not null constraint PK_Migrations primary key, "
    "VERSION INTEGER not null, MigrationNumber INTEGER not null)",
};

// These statements declare no constraint but primary keys, so their order among themselves is
// free; the links to other tables are added by the relations. In Articles only the key and Name
// are required. The id columns from DraftInfoId on may stay null, so a row fills in just the links
// that apply to it. Materials_Installation has neither a key nor a unique index, so the engine
// accepts the same pair of MaterialId and InstallationTypeId twice, and a reader that wants each
// pair once has to ask for DISTINCT.
constexpr const char* tablesAfterMigrationsList[] = {
    "create table Articles(ArticleId Counter not null constraint PK_Articles primary key, Name "
    "Text(50) not null, NameEnu VarChar(255), NameLocal VarChar(255), ExName Text(50), ExNameEnu "
    "VarChar(255), ExNameLocal VarChar(255), ArticleLocal VarChar(255), ExArticleLocal "
    "VarChar(255), ESArticleEnu VarChar(255), ESArticleLocal VarChar(255), ESExArticleEnu "
    "VarChar(255), ESExArticleLocal VarChar(255), ESNameEnu VarChar(255), ESNameLocal "
    "VarChar(255), ESExNameEnu VarChar(255), ESExNameLocal VarChar(255), DraftInfoId INTEGER, "
    "SealingModuleId INTEGER, ComprUnitId INTEGER, CoverPlateId INTEGER, StripId INTEGER, "
    "MaterialId INTEGER, PartId INTEGER, ConfigId INTEGER, FrameId INTEGER, SecondMaterialId "
    "INTEGER, InstallationTypeid INTEGER)",
    "create table WallTypes(WallTypeId Long not null constraint PK_WallTypes primary key, RUSName "
    "Text(255) not null, ENUName Text(255) not null)",
    "create table WallTypes_Classes_Inst(WallTypesClSlId COUNTER not null constraint "
    "PK_WallTypesClSl primary key, WallTypeId Long not null, ClassesSleevesInstId Long not null)",
    "create table Materials_Installation(MaterialId Long not null, InstallationTypeId Long not "
    "null)",
};

// A row gives the relation's name, the referenced table, the referring table, a number handed on
// as it is, the column in the referenced table and the column in the referring one. For example,
// FK_Frames_SpecialComprUnits ties Frames.SpecialComprUnitId to CompressionUnits.ComprUnitId.
// Swapping the last two would name a column that CompressionUnits does not have. Go by the tables
// and not by the name: FK_InstallationTypes_Installations_Strips refers to
// ClassesSleeves_Installation. A table may refer to itself, as SealingModules does through
// ParentModuleId, which is null for a module without a parent. The number differs between rows, so
// do not copy it blindly to a new one.
constexpr SchemaStatements::Relation relationList[] = {
    {"FK_Transit_Project", "Project", "Transit", 4352, "ProjectId", "ProjectId"},
    {"FK_Transit_Frames", "Frames", "Transit", 4352, "FrameId", "FrameId"},
    {"FK_Transit_Classes", "Classes", "Transit", 4352, "ClassId", "ClassId"},
    {"FK_Transit_Materials", "Materials", "Transit", 50331648, "MaterialId", "MaterialId"},
    {"FK_Transit_DraftsInfo", "DraftsInfo", "Transit", 50331648, "DraftInfoId", "DraftInfoId"},
    {"FK_SealedModules_Transit", "Transit", "SealedModules", 4352, "TransitId", "TransitId"},
    {"FK_SealedModules_SealingModules", "SealingModules", "SealedModules", 4352, "SealingModuleId", "SealingModuleId"},
    {"FK_SealedComprUnits_Transit", "Transit", "SealedComprUnits", 4352, "TransitId", "TransitId"},
    {"FK_SealedComprUnits_ComprUnits", "CompressionUnits", "SealedComprUnits", 4352, "ComprUnitId", "ComprUnitId"},
    {"FK_Frames_Classes", "Classes", "Frames", 4352, "ClassId", "ClassId"},
    {"FK_Draft_Materials", "DraftsInfo", "DraftMaterials", 4352, "DraftInfoId", "DraftInfoId"},
    {"FK_DraftMaterials_Materials", "Materials", "DraftMaterials", 4352, "MaterialId", "MaterialId"},
    {"FK_FramesSealingModules_Frames", "Frames", "FramesSealingModules", 4352, "FrameId", "FrameId"},
    {"FK_FramesSealingModules_SealingModules", "SealingModules", "FramesSealingModules", 4352, "SealingModuleId", "SealingModuleId"},
    {"FK_FramesDraftsInfo_CustomConfigs", "Frames", "FramesDraftsInfo", 4352, "FrameId", "FrameId"},
    {"FK_FramesDraftsInfo_DraftsInfo", "DraftsInfo", "FramesDraftsInfo", 4352, "DraftInfoId", "DraftInfoId"},
    {"FK_Frames_ComprUnits", "CompressionUnits", "Frames", 0, "ComprUnitId", "ComprUnitId"},
    {"FK_Frames_SpecialComprUnits", "CompressionUnits", "Frames", 0, "ComprUnitId", "SpecialComprUnitId"},
    {"FK_SealingModules_SealingModules", "SealingModules", "SealingModules", 4352, "SealingModuleId", "ParentModuleId"},
    {"FK_SealingModules_ExcludeRegions", "ExcludeRegions", "SealingModules", 4352, "ExcludeRegionId", "ExcludeRegionId"},
    {"FK_CustomConfigs_Frames", "Frames", "CustomConfigs", 4352, "FrameId", "FrameId"},
    {"FK_StandardConfigs_Frames", "Frames", "StandardConfigs", 4352, "FrameId", "FrameId"},
    {"FK_StdCfgCableGroups_StandardConfigs", "StandardConfigs", "StdCfgCableGroups", 4352, "ConfigId", "ConfigId"},
    {"FK_StdCfgCableGroups_SealingModules", "SealingModules", "StdCfgCableGroups", 4352, "SealingModuleId", "SealingModuleId"},
    {"FK_ModulesCables_SealedModules", "SealedModules", "ModulesCables", 4352, "SealedPosId", "SealedPosId"},
    {"FK_CoverPlates_SealedCoverPlates", "CoverPlates", "SealedCoverPlates", 4352, "CoverPlateId", "CoverPlateId"},
    {"FK_Transit_SealedCoverPlates", "Transit", "SealedCoverPlates", 4352, "TransitId", "TransitId"},
    {"FK_Frames_CoverPlates", "CoverPlates", "Frames", 4352, "CoverPlateId", "CoverPlateId"},
    {"FK_Sleeves_SleevesTypes", "Sleeves", "SleevesTypes", 4352, "SleeveId", "SleeveId"},
    {"FK_DraftsInfo_SleevesTypes", "DraftsInfo", "SleevesTypes", 4352, "DraftInfoId", "DraftInfoId"},
    {"FK_Sleeves_ClassesSleeves", "Sleeves", "ClassesSleeves", 4352, "SleeveId", "SleeveId"},
    {"FK_Classes_ClassesSleeves", "Classes", "ClassesSleeves", 4352, "ClassId", "ClassId"},
    {"FK_Transit_SealedSleeves", "Transit", "SealedSleeves", 4096, "SealedSleeveId", "SealedSleeveId"},
    {"FK_SleevesTypes_SealedSleeves", "SleevesTypes", "SealedSleeves", 256, "TypeId", "SleeveTypeId"},
    {"FK_Materials_SealedSleeves", "Materials", "SealedSleeves", 256, "MaterialId", "MaterialId"},
    {"FK_Strips_Installations_Strips", "Strips", "Installations_Strips", 4352, "StripId", "StripId"},
    {"FK_InstallationTypes_Installations_Strips", "ClassesSleeves_Installation", "Installations_Strips", 4352, "ClassesSleevesInstId", "ClassesSleevesInstId"},
    {"FK_InstallationTypes_ClassesSleeves_Installation", "InstallationTypes", "ClassesSleeves_Installation", 256, "InstallationTypeId", "InstallationTypeId"},
    {"FK_ClassesSleeves_ClassesSleeves_Installation", "ClassesSleeves", "ClassesSleeves_Installation", 4352, "ClassesSleevesId", "ClassesSleevesId"},
    {"FK_Strips_SealedInstallation", "Strips", "SealedInstallation", 4352, "StripId", "StripId"},
    {"FK_InstallationTypes_SealedInstallation", "InstallationTypes", "SealedInstallation", 4352, "InstallationTypeId", "MainSideInstallationTypeId"},
    {"FK_InstallationTypes_SealedInstallationSecondary", "InstallationTypes", "SealedInstallation", 4352, "InstallationTypeId", "SecondaryInstallationTypeId"},
    {"FK_Classes_ClassCombinations", "Classes", "ClassCombinations", 4352, "ClassId", "MainClassId"},
    {"FK_Classes_SClassCombinations", "Classes", "ClassCombinations", 4352, "ClassId", "SecondaryClassId"},
    {"FK_Sleeves_SleeveCombinations", "Sleeves", "SleeveCombinations", 4352, "SleeveId", "MainSleeveId"},
    {"FK_Sleeves_SSleeveCombinations", "Sleeves", "SleeveCombinations", 4352, "SleeveId", "SecondarySleeveId"},
    {"FK_ClassCombinations_SealedInstallation", "ClassCombinations", "SealedInstallation", 4352, "ClassCombinationId", "ClassCombinationId"},
    {"FK_SleeveCombinations_SealedInstallation", "SleeveCombinations", "SealedInstallation", 4352, "SleeveCombinationId", "SleeveCombinationId"},
    {"FK_Transit_SealedInstallation", "Transit", "SealedInstallation", 4096, "SealedInstallationId", "SealedInstallationId"},
    {"FK_TransitConfig_Transit", "Transit", "TransitConfig", 4352, "TransitId", "TransitId"},
    {"FK_CategoriesCables_MarksCables", "CategoriesCables", "MarksCables", 256, "CategoryId", "CategoryId"},
    {"FK_CategoriesPipes_MarksPipes", "CategoriesPipes", "MarksPipes", 256, "CategoryId", "CategoryId"},
    {"FK_ProjectCables_MarksPipes", "MarksPipes", "ProjectCables", 256, "MarkPipeId", "MarkPipeId"},
    {"FK_ProjectCables_MarksCables", "MarksCables", "ProjectCables", 256, "MarkCableId", "MarkCableId"},
    {"FK_ProjectCables_CategoriesCables", "CategoriesCables", "ProjectCables", 256, "CategoryId", "CategoryCableId"},
    {"FK_ProjectCables_CategoriesPipes", "CategoriesPipes", "ProjectCables", 256, "CategoryId", "CategoryPipeId"},
    {"FK_FramesParts_DraftsInfo", "DraftsInfo", "FramesParts", 4352, "DraftInfoId", "DraftInfoId"},
    {"FK_Articles_DraftsInfo", "DraftsInfo", "Articles", 4352, "DraftInfoId", "DraftInfoId"},
    {"FK_Articles_SealingModules", "SealingModules", "Articles", 4352, "SealingModuleId", "SealingModuleId"},
    {"FK_Articles_CompressionUnits", "CompressionUnits", "Articles", 4352, "ComprUnitId", "ComprUnitId"},
    {"FK_Articles_CoverPlates", "CoverPlates", "Articles", 4352, "CoverPlateId", "CoverPlateId"},
    {"FK_Articles_Strips", "Strips", "Articles", 4352, "StripId", "StripId"},
    {"FK_Articles_Materials", "Materials", "Articles", 4352, "MaterialId", "MaterialId"},
    {"FK_Articles_Parts", "Parts", "Articles", 4352, "PartId", "PartId"},
    {"FK_Articles_StandardConfigs", "StandardConfigs", "Articles", 4352, "ConfigId", "ConfigId"},
    {"FK_Articles_Frames", "Frames", "Articles", 4352, "FrameId", "FrameId"},
    {"FK_Articles_SecondMaterials", "Materials", "Articles", 4352, "MaterialId", "SecondMaterialId"},
    {"FK_WallTypes_WallTypes_Classes_Inst", "WallTypes", "WallTypes_Classes_Inst", 4352, "WallTypeId", "WallTypeId"},
    {"FK_Classes_WallTypes_Classes_Inst", "ClassesSleeves_Installation", "WallTypes_Classes_Inst", 4352, "ClassesSleevesInstId", "ClassesSleevesInstId"},
    {"FK_InstallationTypes_Materials_Installation", "InstallationTypes", "Materials_Installation", 4352, "InstallationTypeId", "InstallationTypeId"},
    {"FK_Materials_Materials_Installation", "Materials", "Materials_Installation", 4352, "MaterialId", "MaterialId"},
    {"FK_Cables_ProjectCables", "ProjectCables", "TransitCables", 4352, "CableId", "CableId"},
    {"FK_Cables_Transit", "Transit", "TransitCables", 4352, "TransitId", "TransitId"},
    {"FK_ModulesCables_ProjectCables", "ProjectCables", "ModulesCables", 4352, "CableId", "CableId"},
    {"FK_ProjectCables_Project", "Project", "ProjectCables", 4352, "ProjectId", "ProjectId"},
    {"FK_CablesTypes_CablesTypesCompatibility_1", "CablesTypes", "CablesTypesCompatibility", 4352, "CableTypeId", "FirstTypeId"},
    {"FK_CablesTypes_CablesTypesCompatibility_2", "CablesTypes", "CablesTypesCompatibility", 256, "CableTypeId", "SecondTypeId"},
    {"FK_ProjectCables_CablesTypes", "CablesTypes", "ProjectCables", 4352, "CableTypeId", "CableTypeId"},
};

// The unique indexes are rules on the data as well as an aid to lookup: the engine refuses a row
// that breaks one. An index over two columns limits the pair, not each column. With
// frametypesizeindex two classes can both have a frame type "A", but one class cannot have it
// twice; in the same way a TransitName may return in another project. The order within a pair
// matters too: CablesTypesCompatibility can hold both (1, 2) and (2, 1), as these are different
// pairs. The first two indexes are not unique, so equal ranges may repeat there.
constexpr const char* indexList[] = {
    "create index modulesminvalmaxvalindex on SealingModules (MinValue, MaxValue)",
    "create index fixedcfgsminvalmaxvalindex on Frames (PackingDiamMin, PackingDiamMax)",
    "create unique index frametypesizeindex on Frames (ClassId, FrameType)",
    "create unique index projectnameindex on Project (ProjectName)",
    "create unique index categoriescablesname on CategoriesCables (Name)",
    "create unique index cablestypesname on CablesTypes (Name)",
    "create unique index CablesTypesCompatibilityIndex on CablesTypesCompatibility (FirstTypeId , "
    "SecondTypeId)",
    "create unique index markscablesnameveins on MarksCables (Name, Veins)",
    "create unique index categoriespipesname on CategoriesPipes (Name)",
    "create unique index markspipesname on MarksPipes (Name)",
    "create unique index projectidnametransit on Transit (ProjectId, TransitName)",
    "create unique index transitidcableid on TransitCables (CableId, TransitId)",
    "create unique index cableidsealedposid on ModulesCables (CableId, SealedPosId)",
    "create unique index ClSlInstIndex on ClassesSleeves_Installation (InstallationTypeId, "
    "ClassesSleevesId)",
    "create unique index ruswalltypeindex on WallTypes (RUSName)",
    "create unique index enuwalltypeindex on WallTypes (ENUName)",
    "create unique index walltypeclass on WallTypes_Classes_Inst (WallTypesClSlId)",
    "create unique index mainidsecondaryidsleeve on SleeveCombinations (MainSleeveId, "
    "SecondarySleeveId)",
};

// An entry is a query's name and its SQL. The comma joins drop rows without a partner, so a sleeve
// with no SleevesTypes row is absent from Sleeves_Configs, while the left outer joins keep a frame
// without a compression unit or cover plate and give nulls for the columns of the absent partner.
// Frames_CoverPlates takes its sizes from Frames, as CoverPlates has none. Reading by position is
// risky: SleeveId is the fourth column of Sleeves_Configs but the fifth of Sleeves_Configs_EMC,
// which also has no ExternalZ. DISTINCT there folds a draft with several matching materials into
// one row.
constexpr SchemaStatements::Query queryList[] = {
    {"Materials_Installation_WallTypes",
     "select DISTINCT Materials.MaterialId, InstallationTypes.InstallationTypeId, "
     "WallTypes.WallTypeId, ClassesSleeves.ClassId, ClassesSleeves.SleeveId from Materials, "
     "Materials_Installation, InstallationTypes, Classessleeves_Installation, ClassesSleeves, "
     "WallTypes_Classes_Inst, WallTypes where Materials.MaterialId = "
     "Materials_Installation.MaterialId and Materials_Installation.InstallationTypeId = "
     "InstallationTypes.InstallationTypeId and InstallationTypes.InstallationTypeId = "
     "Classessleeves_Installation.InstallationTypeId and "
     "Classessleeves_Installation.ClassesSleevesId = ClassesSleeves.ClassesSleevesId and "
     "Classessleeves_Installation.ClassesSleevesInstId = "
     "WallTypes_Classes_Inst.ClassesSleevesInstId and WallTypes_Classes_Inst.WallTypeId = "
     "WallTypes.WallTypeId"},
    {"Frames_ComprUnits",
     "select FrameId, Frames.ComprUnitId, PackPlnImg as ComprUnitPackPlnImg , "
     "CompressionUnits.ExternalX as ComprUnitExternalX , CompressionUnits.ExternalY as "
     "ComprUnitExternalY , Frames.SpecialComprUnitId , (Select PackPlnImg FROM CompressionUnits "
     "WHERE ComprUnitId = Frames.SpecialComprUnitId) as SpComprUnitPackPlnImg , "
     "CompressionUnits.Weight as ComprUnitWeight from Frames left outer join CompressionUnits on "
     "Frames.ComprUnitId = CompressionUnits.ComprUnitId"},
    {"Frames_CoverPlates",
     "select FrameId, Frames.CoverPlateId, PackPlanImg as CoverPlatePackPlnImg , Frames.PackingX "
     "as CoverPlateExternalX, Frames.PackingY as CoverPlateExternalY  from Frames left outer join "
     "CoverPlates on Frames.CoverPlateId = CoverPlates.CoverPlateId"},
    {"Sleeves_Configs",
     "select DISTINCT Sleeves.Name, Sleeves.SpecificationType, Sleeves.SpecificationKitName, "
     "Sleeves.SleeveId, Sleeves.UseWithEx, SleevesTypes.TypeId, DraftsInfo.DraftInfoId, "
     "DraftsInfo.ExternalZ, SleevesTypes.InternalDiam, DraftsInfo.DraftInfoName, Sleeves.ImgJpg, "
     "SleevesTypes.TypeId, DraftsInfo.DxfPath , DraftsInfo.ExternalDiamMin, "
     "DraftsInfo.ExternalDiamMax, DraftsInfo.ApertureDiamMin, DraftsInfo.ApertureDiamMax  from "
     "Sleeves, SleevesTypes, DraftsInfo where Sleeves.SleeveId = SleevesTypes.SleeveId and "
     "SleevesTypes.DraftInfoId = DraftsInfo.DraftInfoId"},
    {"Sleeves_Configs_EMC",
     "SELECT DISTINCT Sleeves.Name, Sleeves.SpecificationType, Sleeves.SpecificationKitName, "
     "Sleeves.UseWithEx, Sleeves.SleeveId, SleevesTypes.TypeId, DraftsInfo.DraftInfoId, "
     "SleevesTypes.InternalDiam, DraftsInfo.DraftInfoName, Sleeves.ImgJpg, SleevesTypes.TypeId, "
     "DraftsInfo.DxfPath , DraftsInfo.ExternalDiamMin, DraftsInfo.ExternalDiamMax, "
     "DraftsInfo.ApertureDiamMin, DraftsInfo.ApertureDiamMax  FROM Sleeves, SleevesTypes, "
     "DraftsInfo, DraftMaterials, Materials WHERE Sleeves.SleeveId = SleevesTypes.SleeveId  and "
     "SleevesTypes.DraftInfoId = DraftsInfo.DraftInfoId  and Materials.MaterialId = "
     "DraftMaterials.MaterialId  and DraftsInfo.DraftInfoId = DraftMaterials.DraftInfoId  and "
     "Materials.IsEMC <> {*} "},
};

} // namespace

// ExpectedSchema reads this list before the other, and the order of the entries becomes the order
// in which missing tables and columns are reported. Adding a column to a statement means that a
// file whose table lacks it is reported at once: a new column X in Materials gives the entry
// {Materials, X}. The declared sizes count too: ProjectName Text(50) in Project is where textLimit
// gets its 50, so a changed size moves the limit of the fields that feed the column.
std::span<const char* const> SchemaStatements::tablesThroughMigrations()
{
    // The span takes its length from the array, so a new statement needs no count to be updated.
    // The array is a constant that lives as long as the program, so a caller may keep the span or
    // the pointers in it without copying or freeing anything.
    return tablesThroughMigrationsList;
}

// The statement can run only once the tables of tablesThroughMigrations() exist, because the last
// of them is Migrations. It stands apart from the lists since it adds a row and creates nothing,
// and ExpectedSchema, which looks at tables and columns and not at their rows, does not read it.
const char* SchemaStatements::migrationsRow()
{
    // The key is given outright although MigrationId is a Counter, so the row gets the id 10000
    // and not the next number of the engine. As that column is the primary key, running the
    // statement a second time on the same database fails instead of adding a second row. VERSION
    // and MigrationNumber are both declared not null, so neither can be left out. Naming the
    // columns keeps the values matched to them whatever their order in the table.
    return "insert into Migrations(MigrationId, VERSION, MigrationNumber) values(10000, 1, 1)";
}

// ExpectedSchema appends these tables to those of the first list, so a missing Articles is
// reported after a missing Materials. A table belongs in one of the two lists only: the engine
// would refuse to create it again, and missingFrom would go through its columns twice and report a
// missing one twice.
std::span<const char* const> SchemaStatements::tablesAfterMigrations()
{
    // Each of these statements creates a table, so all of them count in the check of a file,
    // whereas the first list also holds indexes that the check skips. An index on one of these
    // tables, such as those on WallTypes, stands in the index list.
    return tablesAfterMigrationsList;
}

// Both table lists have to be carried out before these relations, as some cross from one to the
// other: FK_Articles_Parts joins Articles of the second list to Parts of the first. Joined columns
// must agree in type, which is why a Counter key is matched by a Long or integer column, as with
// Transit.TransitId and TransitCables.TransitId.
std::span<const SchemaStatements::Relation> SchemaStatements::relations()
{
    // The engine needs a unique index on the referenced column of an enforced relation. Here that
    // column is the table's primary key, except for SealedSleeveId and SealedInstallationId of
    // Transit, whose unique indexes are in the first table list. The relations therefore do not
    // wait for indexes(). A new relation to a column that is not a key needs such an index made
    // before it. missingFrom does not look at relations, so a file that lacks one is not reported
    // for it.
    return relationList;
}

// These too need both table lists, since ruswalltypeindex and enuwalltypeindex are on WallTypes
// from the second. A unique index cannot be made over rows that already repeat its columns, so
// data put into the tables before this step has to keep the rules already.
std::span<const char* const> SchemaStatements::indexes()
{
    // The unique indexes on Transit that two of the relations rest on are not in this span; they
    // come with tablesThroughMigrations(). Whoever moves them here has to see that the relations
    // are made after the indexes.
    return indexList;
}

// The queries draw on tables of both lists; Materials_Installation_WallTypes, for one, reads
// Materials and WallTypes. Their SQL is plain text to the compiler, so a column renamed in a table
// statement has to be renamed here by hand, along with the relations and indexes that use it.
// Letter case does not matter to the engine, which is why Classessleeves_Installation finds
// ClassesSleeves_Installation.
std::span<const SchemaStatements::Query> SchemaStatements::queries()
{
    // The SQL goes out exactly as written, with the {*} of Sleeves_Configs_EMC still in it, since
    // nothing is filled in here. Tables and saved queries share one set of names in the engine, so
    // a new query must not take the name of a table in either list.
    return queryList;
}
