#include "CatalogueFixture.h"

#include <tuple>

namespace {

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
    for (const auto& [id, classId, sleeveId] :
         {std::tuple{1, "1", "null"}, {2, "1", "1"}, {3, "2", "null"}, {4, "null", "1"}}) {
        rows << QStringLiteral("insert into ClassesSleeves(ClassesSleevesId, ClassId, SleeveId) values (%1, %2, %3)")
                    .arg(id)
                    .arg(QString::fromLatin1(classId), QString::fromLatin1(sleeveId));
    }
    for (const auto& [id, link, type, wallType] :
         {std::tuple{1, 1, 1, 1}, {2, 1, 2, 2}, {3, 2, 1, 1}, {4, 3, 3, 3}, {5, 4, 2, 1}}) {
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

QString moduleRow(int id, const QString& name, int detailedType, int emcType, double minValue, double maxValue,
                  int cablePlaces, double externalX, double externalY, bool woc)
{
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
    for (const auto& [id, name, type, sides] : {std::tuple{4, "WC", 1, 1}, {5, "GA", 3, 4}, {6, "VA", 0, 1},
                                                {7, "PB", 8, 1}, {8, "XA", 9, 1}})
        statements << classRow(id, name, type, sides);
    statements << "insert into ClassCombinations(ClassCombinationId, MainClassId, SecondaryClassId) values (4, 4, null)"
               << "insert into ClassCombinations(ClassCombinationId, MainClassId, SecondaryClassId) values (5, 5, null)"
               << "insert into Frames(FrameId, ClassId, FrameType, PackingX, PackingY, ImgJpg, EMCType, "
                  "ComprUnitType, IsActive, ExImgJpg, ExType) values (5, 4, 'W1', 60, 60, '', 1, 0, 1, '', 1)"
               << "insert into Frames(FrameId, ClassId, FrameType, PackingX, PackingY, ImgJpg, EMCType, "
                  "ComprUnitType, IsActive, ExImgJpg, ExType) values (6, 5, 'G1', 60, 60, '', 1, 0, 1, '', 1)";
    statements << cableModules();
    statements << moduleRow(201, QStringLiteral("F60"), 20, 1, 0, 0, 0, 60, 60)
               << moduleRow(202, QStringLiteral("F30"), 21, 1, 0, 0, 0, 30, 60)
               << moduleRow(203, QStringLiteral("F60"), 20, 2, 0, 0, 0, 60, 60)
               << moduleRow(204, QStringLiteral("F20"), 22, 1, 0, 0, 0, 20, 40)
               << moduleRow(70, QStringLiteral("L5"), 70, 5, 0, 100, 1, 20, 70);
    statements << "insert into FramesSealingModules(SealingModuleId, FrameId, SpecialPos) values (201, 1, 0)";
    statements << "insert into FramesSealingModules(SealingModuleId, FrameId, SpecialPos) values (202, 1, 3)";
    statements << "insert into FramesSealingModules(SealingModuleId, FrameId, SpecialPos) values (201, 2, 0)";
    statements << "insert into FramesSealingModules(SealingModuleId, FrameId, SpecialPos) values (203, 2, 0)";
    statements << "insert into FramesSealingModules(SealingModuleId, FrameId, SpecialPos) values (204, 2, 0)";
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
    for (const auto& [material, emc, ex] : {std::tuple{1, "false", "false"}, {2, "true", "false"}, {3, "false", "true"}}) {
        statements << QStringLiteral("insert into Materials(MaterialId, IsEMC, IsEx, RUSName, ENUName) values (%1, "
                                     "%2, %3, 'M%1', 'EN%1')")
                          .arg(material)
                          .arg(QString::fromLatin1(emc), QString::fromLatin1(ex));
    }
    for (const auto& [draft, material, weight] : {std::tuple{1, 1, 1.5}, {1, 2, 2.5}, {1, 3, 3.5}, {2, 1, 4.0},
                                                  {3, 1, 5.0}, {4, 1, 6.0}, {5, 2, 7.0}, {6, 1, 8.0}}) {
        statements << QStringLiteral("insert into DraftMaterials(MaterialId, DraftInfoId, Weight) values (%1, %2, %3)")
                          .arg(material)
                          .arg(draft)
                          .arg(weight);
    }
    const char* configs[][3] = {{"1", "Plain", "1"}, {"2", "It''s EMC", "1"}, {"3", "Level5", "1"},
                                {"4", "Empty", "1"}, {"5", "Other", "2"}};
    for (const auto& config : configs) {
        statements << QStringLiteral("insert into StandardConfigs(ConfigId, ConfigName, FrameId, ImgJpg, Weight) "
                                     "values (%1, '%2', %3, 'cfg%1.jpg', %1.5)")
                          .arg(QString::fromLatin1(config[0]), QString::fromLatin1(config[1]),
                               QString::fromLatin1(config[2]));
    }
    for (const auto& [module, config, count] : {std::tuple{27, 1, 2}, {203, 2, 1}, {70, 3, 1}, {27, 5, 1}}) {
        statements << QStringLiteral("insert into StdCfgCableGroups(SealingModuleId, ConfigId, ModulesNum) "
                                     "values (%1, %2, %3)")
                          .arg(module)
                          .arg(config)
                          .arg(count);
    }
    statements << installationStatements();
    return statements;
}

void CatalogueFixture::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    int error = -1;
    ASSERT_TRUE(m_db.CreateDatabase(m_dir.filePath(QStringLiteral("data.mdb")), QString(), error))
        << error << m_db.lastEngineError().toStdString();
    run(catalogueStatements());
}

void CatalogueFixture::run(const QStringList& statements)
{
    ASSERT_TRUE(m_db.BeginTrans());
    for (const QString& sql : statements) {
        if (!m_db.Execute(sql)) {
            ADD_FAILURE() << sql.toStdString() << ": " << m_db.lastEngineError().toStdString();
            break;
        }
    }
    ASSERT_TRUE(m_db.CommitTrans());
}
