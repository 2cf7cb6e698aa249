/*
 * Builds the SQL rows that catalogue tests run against, in layers. catalogueFixtureStatements()
 * gives the base rows; installationChoiceStatements() and sleeveAndArticleStatements() each add
 * rows that refer to base ids, so they have to run after it. Rows refer to each other by literal
 * ids, so changing an id means changing each place that names it. SetUp() opens a fresh database
 * copy and fills it, and the two functions at the end turn query results into lists that a test
 * can compare.
 */
#include "CatalogueFixture.h"

#include <tuple>
#include <utility>

namespace {

// The marker %2 occurs four times, so one name fills the name, the image file and the title: "WF"
// gives 'WF', 'WF.jpg' and 'WF'. The class type is fixed at 1 and the class is active.
QString classRow(int id, const char* name, int moduleType, int sides)
{
    return QStringLiteral("insert into Classes(ClassId, Name, ClassType, SealingModulesType, ImgJpg, Title, "
                          "Description, SideNum, IsStayplateSupport, IsSealingStripIncluded, IsActive, "
                          "UseWithOnlyPlastic, IsFireResistance) values (%1, '%2', 1, %3, '%2.jpg', '%2', '', %4, 0, "
                          "false, 1, 0, 0)")
        .arg(id)
        .arg(QString::fromLatin1(name))
        .arg(moduleType)
        .arg(sides);
}

/// The cable modules: one per detailed type, id and height equal to the type, range 0 to 100.
QStringList cableModules()
{
    QStringList rows;
    // Type 27 becomes module 27 named 'D27', with EMC type 1, one cable place, width 20 and height
    // 27. These ids are taken, so other modules need ids outside this list.
    for (int type : {5, 27, 33, 34, 38, 40, 41, 47, 48, 50, 51, 52, 54, 64, 65})
        rows << moduleRow(type, QStringLiteral("D%1").arg(type), type, 1, 0, 100, 1, 20, type);
    return rows;
}

/// The sleeve, the class and sleeve links with their installation types and wall types.
QStringList installationStatements()
{
    QStringList rows{
        "insert into Sleeves(SleeveId, Name, SpecificationType, SpecificationKitName, ImgJpg, UseWithEx) "
        "values (1, 'SL1', 0, '', 'sl1.jpg', 1)",
    };
    // Writing out std::tuple for the first element fixes the element type, and the other braces
    // are converted to it. The second value, the installation type, equals the row id here, but
    // they are separate columns and need not agree.
    for (const auto& [id, kind, wall] : {std::tuple{1, 1, "true"}, {2, 2, "false"}, {3, 3, "true"}}) {
        rows << QStringLiteral("insert into InstallationTypes(InstallationTypeId, InstallationType, IsWall, "
                               "IsExCompatible, ExSuffix, IsMirror) values (%1, %2, %3, 1, '', false)")
                    .arg(id)
                    .arg(kind)
                    .arg(QString::fromLatin1(wall));
    }
    for (int wallType : {1, 2, 3}) {
        rows << QStringLiteral("insert into WallTypes(WallTypeId, RUSName, ENUName) values (%1, 'ST%1', 'WT%1')")
                    .arg(wallType);
    }
    // The class and sleeve ids are text so that "null" can go into the statement unquoted. Link 1
    // is class 1 alone, link 2 is class 1 with sleeve 1, link 3 is class 2 alone and link 4 is
    // sleeve 1 alone.
    for (const auto& [id, classId, sleeveId] :
         {std::tuple{1, "1", "null"}, {2, "1", "1"}, {3, "2", "null"}, {4, "null", "1"}}) {
        rows << QStringLiteral("insert into ClassesSleeves(ClassesSleevesId, ClassId, SleeveId) values (%1, %2, %3)")
                    .arg(id)
                    .arg(QString::fromLatin1(classId), QString::fromLatin1(sleeveId));
    }
    // The values are installation id, link, installation type and wall type. Link 1 has two
    // installations, number 1 on wall type 1 and number 2 on wall type 2, while the other links
    // have one each.
    for (const auto& [id, link, type, wallType] :
         {std::tuple{1, 1, 1, 1}, {2, 1, 2, 2}, {3, 2, 1, 1}, {4, 3, 3, 3}, {5, 4, 2, 1}}) {
        // The type is filled in before the link because the columns stand in that order, unlike
        // the tuple. The second statement refers to the row of the first by the same id, so the
        // pair must stay in this order.
        rows << QStringLiteral("insert into ClassesSleeves_Installation(ClassesSleevesInstId, InstallationTypeId, "
                               "ClassesSleevesId, DrawingPath, JpegPath, IsHorizontal) values (%1, %2, %3, "
                               "'inst%1.dxf', 'inst%1.jpg', false)")
                    .arg(id)
                    .arg(type)
                    .arg(link)
                 << QStringLiteral("insert into WallTypes_Classes_Inst(WallTypesClSlId, WallTypeId, "
                                   "ClassesSleevesInstId) values (%1, %2, %1)")
                        .arg(id)
                        .arg(wallType);
    }
    return rows;
}

} // namespace

// Values that callers cannot choose are fixed in the text: no parent module, exclude region 1 and
// weights from 0.1 to 0.2. Exclude region 1 must therefore be inserted before any module.
QString moduleRow(int id, const QString& name, int detailedType, int emcType, double minValue, double maxValue,
                  int cablePlaces, double externalX, double externalY, bool woc)
{
    // Each arg() call fills the lowest marker still present, so the calls must follow the order of
    // the markers; %10 is read as ten, not as %1 and a zero. A name with a percent sign and digit
    // would be taken for a marker by the calls after it.
    return QStringLiteral("insert into SealingModules(SealingModuleId, ModuleName, DetailedType, EMCType, IsWOC, "
                          "MinValue, MaxValue, CablesPlacesNum, ExternalX, ExternalY, ImgJpg, PackPlnImgSolid, "
                          "PackPlnExImg, ParentModuleId, ParentModulePart, ExcludeRegionId, MinWeight, MaxWeight) "
                          "values (%1, '%2', %3, %4, %5, %6, %7, %8, %9, %10, '', 'solid', 'ex', null, null, 1, 0.1, "
                          "0.2)")
        .arg(id)
        .arg(name)
        .arg(detailedType)
        .arg(emcType)
        .arg(woc ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(minValue)
        .arg(maxValue)
        .arg(cablePlaces)
        .arg(externalX)
        .arg(externalY);
}

QStringList catalogueFixtureStatements()
{
    // A row that names another comes after it: classes before frames, frames before their drafts.
    // Class 3 is inactive and has no combination. Of the first four frames only frame 1 is active.
    // Frame 3 leaves its height, packing diameters, compression units and cable limit null, which
    // gives readers of nullable columns something to meet.
    QStringList statements{
        "insert into Classes(ClassId, Name, ClassType, SealingModulesType, ImgJpg, Title, Description, "
        "SideNum, IsStayplateSupport, IsSealingStripIncluded, IsActive, UseWithOnlyPlastic, IsFireResistance) "
        "values (1, 'RS', 1, 1, 'rs.jpg', 'RS', '', 1, 0, false, 1, 0, 0)",
        "insert into Classes(ClassId, Name, ClassType, SealingModulesType, ImgJpg, Title, Description, "
        "SideNum, IsStayplateSupport, IsSealingStripIncluded, IsActive, UseWithOnlyPlastic, IsFireResistance) "
        "values (2, 'RG', 2, 2, 'rg.jpg', 'RG', '', 4, 1, false, 1, 0, 0)",
        "insert into Classes(ClassId, Name, ClassType, SealingModulesType, ImgJpg, Title, Description, "
        "SideNum, IsStayplateSupport, IsSealingStripIncluded, IsActive, UseWithOnlyPlastic, IsFireResistance) "
        "values (3, 'OLD', 1, 1, 'old.jpg', 'OLD', '', 1, 0, false, 0, 0, 0)",
        "insert into ClassCombinations(ClassCombinationId, MainClassId, SecondaryClassId) values (1, 1, null)",
        "insert into ClassCombinations(ClassCombinationId, MainClassId, SecondaryClassId) values (2, 1, 2)",
        "insert into ClassCombinations(ClassCombinationId, MainClassId, SecondaryClassId) values (3, 2, null)",
        "insert into CompressionUnits(ComprUnitId, Name, ExternalX, ExternalY, ImgJpg, ImgJpgEMC, PackPlnImg, "
        "IsActive, Weight) values (1, 'CU60', 60, 15, 'cu.jpg', 'cue.jpg', 'cu.pln', 1, 0.5)",
        "insert into CoverPlates(CoverPlateId, Name, PackPlanImg) values (1, 'CP1', 'cp.pln')",
        "insert into Frames(FrameId, ClassId, FrameType, PackingX, PackingY, PackingDiamMin, PackingDiamMax, "
        "ImgJpg, EMCType, ComprUnitType, ComprUnitId, SpecialComprUnitId, CoverPlateId, IsActive, ExImgJpg, "
        "ExType, MaxCablesNo) values (1, 1, 'S2', 60, 120, 10, 50, 's2.jpg', 0, 1, 1, null, null, 1, 's2ex.jpg', 1, 10)",
        "insert into Frames(FrameId, ClassId, FrameType, PackingX, PackingY, PackingDiamMin, PackingDiamMax, "
        "ImgJpg, EMCType, ComprUnitType, ComprUnitId, SpecialComprUnitId, CoverPlateId, IsActive, ExImgJpg, "
        "ExType, MaxCablesNo) values (2, 1, 'S4', 120, 120, 30, 50, 's4.jpg', 3, 1, 1, null, 1, 0, 's4ex.jpg', 2, 20)",
        "insert into Frames(FrameId, ClassId, FrameType, PackingX, PackingY, PackingDiamMin, PackingDiamMax, "
        "ImgJpg, EMCType, ComprUnitType, ComprUnitId, SpecialComprUnitId, CoverPlateId, IsActive, ExImgJpg, "
        "ExType, MaxCablesNo) values (3, 2, 'G6', 60, null, null, null, 'g6.jpg', 1, 0, null, null, null, 0, '', "
        "1, null)",
        "insert into Frames(FrameId, ClassId, FrameType, PackingX, PackingY, PackingDiamMin, PackingDiamMax, "
        "ImgJpg, EMCType, ComprUnitType, ComprUnitId, SpecialComprUnitId, CoverPlateId, IsActive, ExImgJpg, "
        "ExType, MaxCablesNo) values (4, 3, 'X1', 60, 60, 0, 0, 'x1.jpg', 0, 1, 1, null, null, 0, '', 1, 5)",
        "insert into DraftsInfo(DraftInfoId, DraftInfoName, DxfPath, ApertureNumX, ApertureNumY, ExternalX, "
        "ExternalY, ExternalDiamMin, ExternalDiamMax, ApertureX, ApertureY, ApertureDiamMin, ApertureDiamMax, "
        "InterSectionX, InterSectionY, PackingSpaceX, PackingSpaceY, ExternalZ, IsUseFlange) "
        "values (1, 'S2 1x1', 's21x1.dxf', 1, 1, 100, 160, 0, 0, 60, 120, 0, 0, 0, 0, 60, 120, 60, false)",
        "insert into DraftsInfo(DraftInfoId, DraftInfoName, DxfPath, ApertureNumX, ApertureNumY, ExternalX, "
        "ExternalY, ExternalDiamMin, ExternalDiamMax, ApertureX, ApertureY, ApertureDiamMin, ApertureDiamMax, "
        "InterSectionX, InterSectionY, PackingSpaceX, PackingSpaceY, ExternalZ, IsUseFlange) "
        "values (2, 'S2 1x2', 's21x2.dxf', 1, 2, 100, 300, 0, 0, 60, 120, 0, 0, 0, 20, 60, 260, 60, false)",
        "insert into DraftsInfo(DraftInfoId, DraftInfoName, DxfPath, ApertureNumX, ApertureNumY, ExternalX, "
        "ExternalY, ExternalDiamMin, ExternalDiamMax, ApertureX, ApertureY, ApertureDiamMin, ApertureDiamMax, "
        "InterSectionX, InterSectionY, PackingSpaceX, PackingSpaceY, ExternalZ, IsUseFlange) "
        "values (3, 'S4 2x2', 's42x2.dxf', 2, 2, 300, 300, 0, 0, 120, 120, 0, 0, 20, 20, 260, 260, 60, false)",
        "insert into DraftsInfo(DraftInfoId, DraftInfoName, DxfPath, ApertureNumX, ApertureNumY, ExternalX, "
        "ExternalY, ExternalDiamMin, ExternalDiamMax, ApertureX, ApertureY, ApertureDiamMin, ApertureDiamMax, "
        "InterSectionX, InterSectionY, PackingSpaceX, PackingSpaceY, ExternalZ, IsUseFlange) "
        "values (4, 'G6 1x1', 'g61x1.dxf', 1, 1, 200, 200, 150, 160, 0, 0, 110, 120, 0, 0, 0, 0, 80, true)",
        "insert into FramesDraftsInfo(DraftInfoId, FrameId) values (1, 1)",
        "insert into FramesDraftsInfo(DraftInfoId, FrameId) values (2, 1)",
        "insert into FramesDraftsInfo(DraftInfoId, FrameId) values (3, 2)",
        "insert into FramesDraftsInfo(DraftInfoId, FrameId) values (4, 3)",
        "insert into ExcludeRegions(ExcludeRegionId, LeftX, BottomY, ExternalX, ExternalY) values (1, 0, 0, 0, 0)",
        "insert into ExcludeRegions(ExcludeRegionId, LeftX, BottomY, ExternalX, ExternalY) values (2, 5, 5, 10, 10)",
    };
    // The values are id, name, sealing modules type and number of sides. Together with classes 1
    // to 3 this covers module types 0, 1, 2, 3, 8 and 9.
    for (const auto& [id, name, type, sides] : {std::tuple{4, "WF", 1, 1}, {5, "PB", 3, 4}, {6, "VA", 0, 1},
                                                {7, "PK", 8, 1}, {8, "XA", 9, 1}})
        statements << classRow(id, name, type, sides);
    // Classes 4 and 5 get a combination and an active frame; classes 6, 7 and 8 get neither. The
    // short column list leaves out the packing diameters, the compression unit ids, the cover
    // plate and the cable limit.
    statements << "insert into ClassCombinations(ClassCombinationId, MainClassId, SecondaryClassId) values (4, 4, null)"
               << "insert into ClassCombinations(ClassCombinationId, MainClassId, SecondaryClassId) values (5, 5, null)"
               << "insert into Frames(FrameId, ClassId, FrameType, PackingX, PackingY, ImgJpg, EMCType, "
                  "ComprUnitType, IsActive, ExImgJpg, ExType) values (5, 4, 'W1', 60, 60, '', 1, 0, 1, '', 1)"
               << "insert into Frames(FrameId, ClassId, FrameType, PackingX, PackingY, ImgJpg, EMCType, "
                  "ComprUnitType, IsActive, ExImgJpg, ExType) values (6, 5, 'G1', 60, 60, '', 1, 0, 1, '', 1)";
    statements << cableModules();
    // Modules 201 and 203 share the name 'F60' and the detailed type 20 and differ in EMC type, so
    // a search by name alone finds both. The modules numbered above 200 have a zero range and no
    // cable places; module 70 does take a cable and has EMC type 5.
    statements << moduleRow(201, QStringLiteral("F60"), 20, 1, 0, 0, 0, 60, 60)
               << moduleRow(202, QStringLiteral("F30"), 21, 1, 0, 0, 0, 30, 60)
               << moduleRow(203, QStringLiteral("F60"), 20, 2, 0, 0, 0, 60, 60)
               << moduleRow(204, QStringLiteral("F20"), 22, 1, 0, 0, 0, 20, 40)
               << moduleRow(70, QStringLiteral("L5"), 70, 5, 0, 100, 1, 20, 70);
    // Frame 1 has modules 201 and 202, the latter with special position 3. Frame 2 has both 'F60'
    // modules and 204, so one frame offers the same name in two EMC types.
    statements << "insert into FramesSealingModules(SealingModuleId, FrameId, SpecialPos) values (201, 1, 0)";
    statements << "insert into FramesSealingModules(SealingModuleId, FrameId, SpecialPos) values (202, 1, 3)";
    statements << "insert into FramesSealingModules(SealingModuleId, FrameId, SpecialPos) values (201, 2, 0)";
    statements << "insert into FramesSealingModules(SealingModuleId, FrameId, SpecialPos) values (203, 2, 0)";
    statements << "insert into FramesSealingModules(SealingModuleId, FrameId, SpecialPos) values (204, 2, 0)";
    // Draft 5 is a second, smaller draft of frame 2, next to draft 3, and draft 6 belongs to frame
    // 5. Frames 4 and 6 end up without a draft.
    for (const auto& [id, name, across, down, x, y, frame] :
         {std::tuple{5, "S4 1x1", 1, 1, 90, 90, 2}, {6, "W1 1x1", 1, 1, 100, 100, 5}}) {
        statements << QStringLiteral("insert into DraftsInfo(DraftInfoId, DraftInfoName, DxfPath, ApertureNumX, "
                                     "ApertureNumY, ExternalX, ExternalY, ExternalDiamMin, ExternalDiamMax, ApertureX, "
                                     "ApertureY, ApertureDiamMin, ApertureDiamMax, InterSectionX, InterSectionY, "
                                     "PackingSpaceX, PackingSpaceY, ExternalZ, IsUseFlange) values (%1, '%2', '', %3, "
                                     "%4, %5, %6, 0, 0, 60, 60, 0, 0, 0, 0, 60, 60, 60, false)")
                          .arg(id)
                          .arg(QString::fromLatin1(name))
                          .arg(across)
                          .arg(down)
                          .arg(x)
                          .arg(y)
                   << QStringLiteral("insert into FramesDraftsInfo(DraftInfoId, FrameId) values (%1, %2)").arg(id).arg(frame);
    }
    // Material 1 is neither EMC nor Ex, material 2 is EMC alone and material 3 is Ex alone, so a
    // filter on either flag picks exactly one of them.
    for (const auto& [material, emc, ex] : {std::tuple{1, "false", "false"}, {2, "true", "false"}, {3, "false", "true"}}) {
        statements << QStringLiteral("insert into Materials(MaterialId, IsEMC, IsEx, RUSName, ENUName) values (%1, "
                                     "%2, %3, 'M%1', 'EN%1')")
                          .arg(material)
                          .arg(QString::fromLatin1(emc), QString::fromLatin1(ex));
    }
    // The tuple starts with the draft, but the statement takes the material first. Draft 1 comes
    // in three materials with different weights, which shows whether a query picked the right
    // pair; draft 5 exists in material 2 alone.
    for (const auto& [draft, material, weight] : {std::tuple{1, 1, 1.5}, {1, 2, 2.5}, {1, 3, 3.5}, {2, 1, 4.0},
                                                  {3, 1, 5.0}, {4, 1, 6.0}, {5, 2, 7.0}, {6, 1, 8.0}}) {
        statements << QStringLiteral("insert into DraftMaterials(MaterialId, DraftInfoId, Weight) values (%1, %2, %3)")
                          .arg(material)
                          .arg(draft)
                          .arg(weight);
    }
    // The doubled apostrophe is SQL escaping and is stored as a single one, so reading this name
    // back and using it in another statement tests the quoting. Four configurations belong to
    // frame 1 and the last to frame 2.
    const char* configs[][3] = {{"1", "Plain", "1"}, {"2", "It''s EMC", "1"}, {"3", "Level5", "1"},
                                {"4", "Empty", "1"}, {"5", "Other", "2"}};
    for (const auto& config : configs) {
        // The weight is written as "%1.5", which puts the id before the fraction: configuration 3
        // weighs 3.5. It also names the image file cfg3.jpg.
        statements << QStringLiteral("insert into StandardConfigs(ConfigId, ConfigName, FrameId, ImgJpg, Weight) "
                                     "values (%1, '%2', %3, 'cfg%1.jpg', %1.5)")
                          .arg(QString::fromLatin1(config[0]), QString::fromLatin1(config[1]),
                               QString::fromLatin1(config[2]));
    }
    // The values are module, configuration and count. Configuration 1 uses module 27 twice,
    // configuration 2 has the EMC type 2 module and configuration 3 the EMC type 5 module.
    // Configuration 4 gets no group, so it shows what a configuration without modules gives.
    for (const auto& [module, config, count] : {std::tuple{27, 1, 2}, {203, 2, 1}, {70, 3, 1}, {27, 5, 1}}) {
        statements << QStringLiteral("insert into StdCfgCableGroups(SealingModuleId, ConfigId, ModulesNum) "
                                     "values (%1, %2, %3)")
                          .arg(module)
                          .arg(config)
                          .arg(count);
    }
    // Added last because its links refer to classes 1 and 2, which are inserted at the top of this
    // list.
    statements << installationStatements();
    return statements;
}

QStringList installationChoiceStatements()
{
    // Needs the base rows: the statements below name sleeve 1, drafts 1, 2 and 5, installations 1
    // to 3 and materials 1 to 3. New ids start at 91 to stay clear of those.
    QStringList rows;
    for (const auto& [id, name] : {std::tuple{91, "WS-1"}, {92, "WS-2"}, {93, "SL93"}}) {
        rows << QStringLiteral("insert into Sleeves(SleeveId, Name, SpecificationType, SpecificationKitName, ImgJpg, "
                               "UseWithEx) values (%1, '%2', 0, '', '', 1)")
                    .arg(id)
                    .arg(QString::fromLatin1(name));
    }
    // Row id 94 holds installation type 9, so code that confuses the id with the type is caught
    // here, where the first three rows would hide it. No installation or material in this list
    // uses the row.
    rows << "insert into InstallationTypes(InstallationTypeId, InstallationType, IsWall, IsExCompatible, ExSuffix, "
            "IsMirror) values (94, 9, true, 1, '', false)";
    // Sleeves 91 and 93 each get a link without a class and one installation of type 3, which has
    // the id of the link. Sleeve 92 stays without a link, and neither installation gets a wall
    // type.
    for (const auto& [link, sleeve] : {std::pair{91, 91}, {92, 93}}) {
        rows << QStringLiteral("insert into ClassesSleeves(ClassesSleevesId, ClassId, SleeveId) values (%1, null, %2)")
                    .arg(link)
                    .arg(sleeve)
             << QStringLiteral("insert into ClassesSleeves_Installation(ClassesSleevesInstId, InstallationTypeId, "
                               "ClassesSleevesId, DrawingPath, JpegPath, IsHorizontal) values (%1, 3, %1, '', '', "
                               "false)")
                    .arg(link);
    }
    // The values are id, main sleeve and secondary sleeve. Sleeve 1 is combined with itself, with
    // nothing and with each of the three new sleeves; the last row reverses a pair, 93 with 1, so
    // the order of the two sides matters.
    for (const auto& [id, main, secondary] : {std::tuple{91, 1, "1"}, {92, 1, "null"}, {93, 1, "91"},
                                              {94, 1, "92"}, {95, 1, "93"}, {96, 93, "1"}}) {
        rows << QStringLiteral("insert into SleeveCombinations(SleeveCombinationId, MainSleeveId, SecondarySleeveId) "
                               "values (%1, %2, %3)")
                    .arg(id)
                    .arg(main)
                    .arg(QString::fromLatin1(secondary));
    }
    // The names mix upper and lower case: by character code "Beta" sorts before "alpha", without
    // regard to case it is the other way round. Strip 91 is for equal walls, 92 is narrow, 93 is
    // inactive and 94 has neither flag.
    for (const auto& [id, name, equalWall, narrow, active] :
         {std::tuple{91, "Beta", "true", "false", 1}, {92, "alpha", "false", "true", 1},
          {93, "Gamma", "false", "false", 0}, {94, "Delta", "false", "false", 1}}) {
        rows << QStringLiteral("insert into Strips(StripId, Name, OnlyForEqualWall, IsNarrow, IsActive) values (%1, "
                               "'%2', %3, %4, %5)")
                    .arg(id)
                    .arg(QString::fromLatin1(name), QString::fromLatin1(equalWall), QString::fromLatin1(narrow))
                    .arg(active);
    }
    // Installation 1 offers three strips, one of them inactive. Strip 91 is also linked to
    // installation 3, so collecting the strips of several installations can meet it twice.
    for (const auto& [installation, strip] : {std::pair{1, 91}, {1, 92}, {1, 93}, {3, 91}, {2, 94}}) {
        rows << QStringLiteral("insert into Installations_Strips(ClassesSleevesInstId, StripId) values (%1, %2)")
                    .arg(installation)
                    .arg(strip);
    }
    // Type 1 allows materials 1 and 2, type 2 allows material 1, and type 3 allows materials 1 and
    // 3. Material 1 is the one that fits all three.
    for (const auto& [material, type] : {std::pair{1, 1}, {2, 1}, {1, 2}, {1, 3}, {3, 3}}) {
        rows << QStringLiteral("insert into Materials_Installation(MaterialId, InstallationTypeId) values (%1, %2)")
                    .arg(material)
                    .arg(type);
    }
    // Types 91 and 93 both join sleeve 1 to draft 1, so a query over the types of a sleeve sees
    // that draft twice unless it removes repeats.
    for (const auto& [type, sleeve, draft] : {std::tuple{91, 1, 1}, {92, 1, 2}, {93, 1, 1}, {94, 93, 5}}) {
        rows << QStringLiteral("insert into SleevesTypes(TypeId, SleeveId, ImgJpg, InternalDiam, DraftInfoId) values "
                               "(%1, %2, '', 50, %3)")
                    .arg(type)
                    .arg(sleeve)
                    .arg(draft);
    }
    return rows;
}

void CatalogueFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    // ASSERT returns at once, so the statements do not run on a database that failed to open.
    // gtest then skips the test body, because a fatal failure in SetUp() prevents it from running.
    ASSERT_TRUE(openDatabaseCopy(m_db, createdSchemaDatabase(), m_dir.filePath(QStringLiteral("data.mdb"))));
    run(catalogueStatements());
}

namespace {

// The id goes in front of the values just as ArticleId goes in front of the keys, so callers list
// neither. The remaining keys and values must match in number and order, and text values bring
// their own quotes because null has to stay unquoted.
QString articleRow(int id, const QString& keys, const QString& values)
{
    return QStringLiteral("insert into Articles(ArticleId, %1) values (%2, %3)").arg(keys).arg(id).arg(values);
}

} // namespace

QStringList sleeveAndArticleStatements()
{
    // Needs the base rows, whose classes, materials, drafts and installation types are named
    // below. The sleeves vary in what is missing: 2 has a kit name but a null image, 3 has a null
    // kit name, and 4 has a kit name with specification type 0. Strip 91 is also inserted by
    // installationChoiceStatements(), so running both lists on one database asks for the same id
    // twice.
    QStringList rows{
        "insert into Sleeves(SleeveId, Name, SpecificationType, SpecificationKitName, ImgJpg, UseWithEx) "
        "values (2, 'Kit''s', 1, 'K2', null, 0)",
        "insert into Sleeves(SleeveId, Name, SpecificationType, SpecificationKitName, ImgJpg, UseWithEx) "
        "values (3, 'SL3', 0, null, 'sl3.jpg', 1)",
        "insert into Sleeves(SleeveId, Name, SpecificationType, SpecificationKitName, ImgJpg, UseWithEx) "
        "values (4, 'SL4', 0, 'K4', 'sl4.jpg', 1)",
    };
    // Draft 10 has an aperture range of 100 to 115, while 11 and 12 have zeros there, and draft 12
    // has an empty name. They are tied to sleeves through the sleeve types below and not to a
    // frame.
    for (const auto& [id, name, outerMin, outerMax, apertureMin, apertureMax] :
         {std::tuple{10, "D100", 120, 130, 100, 115}, {11, "D115", 140, 150, 0, 0}, {12, "", 100, 110, 0, 0}}) {
        rows << QStringLiteral("insert into DraftsInfo(DraftInfoId, DraftInfoName, DxfPath, ApertureNumX, "
                               "ApertureNumY, ExternalX, ExternalY, ExternalDiamMin, ExternalDiamMax, ApertureX, "
                               "ApertureY, ApertureDiamMin, ApertureDiamMax, InterSectionX, InterSectionY, "
                               "PackingSpaceX, PackingSpaceY, ExternalZ, IsUseFlange) values (%1, '%2', 'sleeve%1.dxf', "
                               "1, 1, 0, 0, %3, %4, 0, 0, %5, %6, 0, 0, 0, 0, 100, false)")
                    .arg(id)
                    .arg(QString::fromLatin1(name))
                    .arg(outerMin)
                    .arg(outerMax)
                    .arg(apertureMin)
                    .arg(apertureMax);
    }
    // Draft 12 is left without a material row, so sleeve types that use it have no weight to find.
    rows << "insert into DraftMaterials(MaterialId, DraftInfoId, Weight) values (1, 10, 2.25)"
         << "insert into DraftMaterials(MaterialId, DraftInfoId, Weight) values (2, 11, 3)";
    // The values are type, sleeve, diameter and draft. Sleeve 1 comes in two diameters, sleeves 2
    // and 4 share draft 12, and sleeve 3 has no type at all.
    for (const auto& [type, sleeve, diameter, draft] :
         {std::tuple{10, 1, 100, 10}, {11, 1, 115, 11}, {12, 2, 110, 12}, {13, 4, 50, 12}}) {
        rows << QStringLiteral("insert into SleevesTypes(TypeId, SleeveId, ImgJpg, InternalDiam, DraftInfoId) values "
                               "(%1, %2, 'type%1.jpg', %3, %4)")
                    .arg(type)
                    .arg(sleeve)
                    .arg(diameter)
                    .arg(draft);
    }
    // Link 5 alone gets an installation and a wall type; links 6 and 7 exist without one, which
    // separates "has a link" from "can be installed". The ids carry on from the base rows, which
    // end at link 4 and installation 5.
    rows << "insert into ClassesSleeves(ClassesSleevesId, ClassId, SleeveId) values (5, 2, 2)"
         << "insert into ClassesSleeves(ClassesSleevesId, ClassId, SleeveId) values (6, 1, 3)"
         << "insert into ClassesSleeves(ClassesSleevesId, ClassId, SleeveId) values (7, 4, null)"
         << "insert into ClassesSleeves_Installation(ClassesSleevesInstId, InstallationTypeId, ClassesSleevesId, "
            "DrawingPath, JpegPath, IsHorizontal) values (6, 1, 5, 'inst6.dxf', 'inst6.jpg', false)"
         << "insert into WallTypes_Classes_Inst(WallTypesClSlId, WallTypeId, ClassesSleevesInstId) values (6, 3, 6)"
         << "insert into Materials_Installation(MaterialId, InstallationTypeId) values (1, 1)"
         << "insert into Materials_Installation(MaterialId, InstallationTypeId) values (1, 2)";

    // Draft 1 lists part 7 twice, with amounts 4 and 9, so code that expects one row per part is
    // put to the test.
    rows << "insert into Parts(PartId, PartName) values (7, 'P7')"
         << "insert into Parts(PartId, PartName) values (8, 'P8')"
         << "insert into FramesParts(DraftInfoId, PartId, Amount) values (1, 7, 4)"
         << "insert into FramesParts(DraftInfoId, PartId, Amount) values (1, 8, 2)"
         << "insert into FramesParts(DraftInfoId, PartId, Amount) values (1, 7, 9)";
    // Articles 90 to 98 share these keys, so the value lists below must follow this order: draft,
    // material, part, frame, second material, installation type and then the three names.
    const QString draftKeys = QStringLiteral("DraftInfoId, MaterialId, PartId, FrameId, SecondMaterialId, "
                                             "InstallationTypeId, Name, NameLocal, NameEnu");
    // The plainest match for draft 1 in material 1: the four narrowing keys are null. It is also
    // the row among 90 to 98 that has Ex names and a local article number.
    rows << articleRow(90, draftKeys + QStringLiteral(", ExName, ExNameLocal, ExNameEnu, ArticleLocal"),
                       QStringLiteral("1, 1, null, null, null, null, 'A-PLAIN', 'plain ru', 'plain en', 'A-PLAIN-EX', "
                                      "'ex ru', 'ex en', 'L-PLAIN'"));
    // The articles differ in which narrowing keys are set, and the name spells them out:
    // 'A-F1-S2-I1' is frame 1, second material 2, installation type 1. Since draft and material
    // are the same for all of them, a lookup has to use the other keys to choose.
    for (const auto& [id, part, frame, second, installation, name] :
         {std::tuple{91, "7", "null", "null", "null", "A-PART7"}, {92, "null", "1", "2", "1", "A-F1-S2-I1"},
          {93, "null", "1", "3", "null", "A-F1-S3"}, {94, "null", "1", "null", "2", "A-F1-I2"},
          {95, "null", "2", "2", "3", "A-F2-S2-I3"}, {96, "null", "null", "1", "null", "A-S1"},
          {97, "null", "null", "null", "9", "A-I9"}, {98, "null", "5", "null", "null", "A-F5"}}) {
        // Article 96 has no local name. The quotes are part of the text because null must be
        // written without them.
        const QString nameText = id == 96 ? QStringLiteral("null") : QStringLiteral("'ru %1'").arg(id);
        // The call with six strings fills %1 to %6 in one pass, and the call after it puts the id
        // into %7. For article 91 the English name becomes 'en 91'.
        rows << articleRow(id, draftKeys,
                           QStringLiteral("1, 1, %1, %2, %3, %4, '%5', %6, 'en %7'")
                               .arg(QString::fromLatin1(part), QString::fromLatin1(frame), QString::fromLatin1(second),
                                    QString::fromLatin1(installation), QString::fromLatin1(name), nameText)
                               .arg(id));
    }
    // The ordinary name is empty while the Ex name is filled, so a reader that takes the first
    // column without checking gets an empty article.
    rows << articleRow(99, QStringLiteral("DraftInfoId, MaterialId, Name, ExName, ExNameLocal"),
                       QStringLiteral("1, 2, '', 'EX-ONLY', 'ex only ru'"));

    // These articles are found by something other than a draft: compression unit, cover plate,
    // strip, configuration or module. Unit 1 has articles in materials 3 and 2, so the material
    // must be part of the lookup. Article 107 has an empty name but a local number, and article
    // 108 has no key and can be found by its name alone, whose doubled apostrophe is stored as
    // one.
    rows << "insert into CompressionUnits(ComprUnitId, Name, ExternalX, ExternalY, ImgJpg, ImgJpgEMC, PackPlnImg, "
            "IsActive, Weight) values (92, 'CU92', 60, 30, 'cu.jpg', 'cue.jpg', 'cu.pln', 1, 0.5)"
         << "insert into Strips(StripId, Name, OnlyForEqualWall, IsNarrow, IsActive) values (91, 'ST91', 0, 0, 1)"
         << articleRow(100, QStringLiteral("ComprUnitId, MaterialId, Name, ArticleLocal, NameLocal, ESArticleEnu, "
                                           "ESNameLocal"),
                       QStringLiteral("1, 3, 'CU-M3', 'CU-L-M3', 'cu ru 3', 'CU-ES-M3', 'cu es ru 3'"))
         << articleRow(101, QStringLiteral("ComprUnitId, MaterialId, Name, ArticleLocal"),
                       QStringLiteral("1, 2, 'CU-M2', 'CU-L-M2'"))
         << articleRow(102, QStringLiteral("ComprUnitId, MaterialId, Name"), QStringLiteral("92, 3, 'CU92-M3'"))
         << articleRow(103, QStringLiteral("CoverPlateId, Name"), QStringLiteral("1, 'CP-ART'"))
         << articleRow(104, QStringLiteral("StripId, Name"), QStringLiteral("91, 'ST-ART'"))
         << articleRow(105, QStringLiteral("ConfigId, Name, ExName"), QStringLiteral("1, 'CFG1', 'CFG1-EX'"))
         << articleRow(106, QStringLiteral("SealingModuleId, Name, ExName, ArticleLocal"),
                       QStringLiteral("27, 'MOD27', 'MOD27-EX', 'L-MOD27'"))
         << articleRow(107, QStringLiteral("SealingModuleId, Name, ArticleLocal"), QStringLiteral("33, '', 'L-MOD33'"))
         << articleRow(108, QStringLiteral("Name, NameEnu, NameLocal"), QStringLiteral("'O''NEIL', 'quoted', 'ru q'"));

    return rows;
}

QStringList names(CMFCDaoRecordset& rows)
{
    QStringList result;
    // A recordset that did not open gives an empty list. Reading starts at the current row and
    // leaves the recordset at its end, so a second call returns nothing unless the caller moves
    // back first.
    for (; rows.IsOpen() && !rows.IsEOF(); rows.MoveNext()) {
        QString name;
        // A failed read marks the test as failed but does not stop the loop, so the list still
        // gets one entry per row.
        EXPECT_TRUE(rows.GetString(QStringLiteral("Name"), name));
        result << name;
    }
    return result;
}

QList<long> idValues(const std::vector<CDatabaseId>& ids)
{
    // Plain numbers in the original order, with repeats kept, so a comparison checks the sequence
    // and not just which ids occur.
    QList<long> result;
    for (const CDatabaseId& value : ids)
        result << value.GetValue();
    return result;
}
