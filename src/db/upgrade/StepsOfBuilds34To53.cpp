// The upgrade steps of builds 34 to 53: the unique project names, the cable ranges of two
// modules with two modules removed, the drawing path of transits, the packing spaces of the
// drafts with the sleeve drafts written again and the heights of two compression units and
// four frames, the depth of the frame drafts, the inner diameter of
// the sleeve sizes, the password of the file, the installation tables with one class and its
// frames, the smallest opening of three drafts, the cable diameter of placed modules from their
// module's minimum, the cover plates of the frames of four classes withdrawn, the installation
// picture of one class, the transits' drawing settings with the frame of one class written
// again, the diameters of the sleeve drafts and sizes with the list of sleeves, the order of
// transits with the text setting of their drawings, and the sizes of the frame drafts by name.
#include "db/schema/CDRNDbSchema.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/DbException.h"
#include "db/JetRelation.h"
#include "db/SqlTemplate.h"
#include "db/schema/CatalogueServices.h"
#include "db/schema/SchemaStatements.h"
#include "db/upgrade/EarlySleeveList.h"

namespace {

// The relations of the installation tables, made by build 43.
constexpr SchemaStatements::Relation build43Relations[] = {
    {"FK_Sleeves_ClassesSleeves", "Sleeves", "ClassesSleeves", 4352, "SleeveId", "SleeveId"},
    {"FK_Classes_ClassesSleeves", "Classes", "ClassesSleeves", 4352, "ClassId", "ClassId"},
    {"FK_Strips_Installations_Strips", "Strips", "Installations_Strips", 4352, "StripId", "StripId"},
    {"FK_InstallationTypes_Installations_Strips", "InstallationTypes", "Installations_Strips", 4352,
     "InstallationTypeId", "InstallationTypeId"},
    {"FK_InstallationTypes_ClassesSleeves_Installation", "InstallationTypes", "ClassesSleeves_Installation", 256,
     "InstallationTypeId", "InstallationTypeId"},
    {"FK_ClassesSleeves_ClassesSleeves_Installation", "ClassesSleeves", "ClassesSleeves_Installation", 4352,
     "ClassesSleevesId", "ClassesSleevesId"},
    {"FK_Strips_SealedInstallation", "Strips", "SealedInstallation", 4352, "StripId", "StripId"},
    {"FK_InstallationTypes_SealedInstallation", "InstallationTypes", "SealedInstallation", 4352, "InstallationTypeId",
     "InstallationTypeId"},
    {"FK_Classes_ClassCombinations", "Classes", "ClassCombinations", 4352, "ClassId", "MainClassId"},
    {"FK_Classes_SClassCombinations", "Classes", "ClassCombinations", 4352, "ClassId", "SecondaryClassId"},
    {"FK_Sleeves_SleeveCombinations", "Sleeves", "SleeveCombinations", 4352, "SleeveId", "MainSleeveId"},
    {"FK_Sleeves_SSleeveCombinations", "Sleeves", "SleeveCombinations", 4352, "SleeveId", "SecondarySleeveId"},
    {"FK_ClassCombinations_SealedInstallation", "ClassCombinations", "SealedInstallation", 4352, "ClassCombinationId",
     "ClassCombinationId"},
    {"FK_SleeveCombinations_SealedInstallation", "SleeveCombinations", "SealedInstallation", 4352,
     "SleeveCombinationId", "SleeveCombinationId"},
    {"FK_Transit_SealedInstallation", "Transit", "SealedInstallation", 4096, "SealedInstallationId",
     "SealedInstallationId"},
};

// The tables of the installations, made by build 43.
constexpr const char* build43Tables[] = {
    "create table ClassesSleeves(ClassesSleevesId Counter not null constraint PK_ClassesSleeves primary key, SleeveId "
    "Long, ClassId Long not null ) ",
    "create table Strips(StripId Counter not null constraint PK_Strip primary key, Name Text(50) not null, "
    "OnlyForEqualWall YesNo not null)",
    "create table InstallationTypes(InstallationTypeId Counter not null constraint PK_InstallationType primary key, "
    "InstallationType Long not null, IsWall YesNo not null)",
    "create table ClassCombinations(ClassCombinationId Counter not null constraint PK_ClassCombination primary key, "
    "MainClassId Long not null, SecondaryClassId Long)",
    "create table SleeveCombinations(SleeveCombinationId Counter not null constraint PK_SleeveCombination primary "
    "key, MainSleeveId Long not null, SecondarySleeveId Long)",
    "create table Installations_Strips(InstallationTypeId Long not null, StripId Long not null)",
    "create table ClassesSleeves_Installation(ClassesSleevesInstId COUNTER not null constraint PK_ClSlInst primary "
    "key,InstallationTypeId Long not null, ClassesSleevesId Long not null, DrawingPath Text(255), JpegPath "
    "Text(255))",
    "create table SealedInstallation(SealedInstallationId Counter not null constraint PK_SealedInstallation primary "
    "key, StripId Long, InstallationTypeId Long, ClassCombinationId Long, SleeveCombinationId Long)",
    "create unique index installationtypeindex on Transit (SealedInstallationId)",
};

// Build 35 rewrites the cable range of the first of these module records and removes the
// modules named as the second and third, with their placements and cables; then the range of
// the fourth. Records by module table and position.
constexpr struct {
    int modulesType;
    int position;
} build35Modules[] = {{1, 2}, {1, 1}, {1, 5}, {2, 1}};

// Build 38 writes the height of these compression unit records, and the packing heights of
// these frame types of this class record.
constexpr int build38Units[] = {3, 4};
constexpr int build38UnitHeight = 30;
constexpr int build38Class = 16;
constexpr struct {
    long packingY;
    const char* frameType;
} build38Packings[] = {{110, "8"}, {110, "8 ES"}, {190, "32"}, {190, "32 ES"}};

// Build 45 writes the smallest opening diameter of the drafts of these frame types of this
// class record.
constexpr int build45Class = 22;
constexpr struct {
    double apertureDiamMin;
    const char* frameType;
} build45Apertures[] = {{31.5, "31"}, {43.5, "43"}, {50.5, "50"}};

// Build 47 takes the cover plates off the frames of these class records.
constexpr int build47Classes[] = {6, 7, 8};

// Build 48 gives the installations of this class record their picture.
constexpr int build48Class = 27;

// Build 49 writes this frame record of this class record again.
constexpr int build49Class = 22;
constexpr int build49Frame = 122;

// Build 53 writes the sizes of the frame drafts of these names, whatever their frame.
constexpr const char* build53DraftSizes[] = {
    "update DraftsInfo set ApertureY = 128 where DraftInfoName = '1x1'",
    "update DraftsInfo set ExternalX = 241, ExternalY = 221 where DraftInfoName = '2x1'",
    "update DraftsInfo set ApertureY = 188 where DraftInfoName = '3x1'",
    "update DraftsInfo set ExternalX = 241, ExternalY = 280 where DraftInfoName = '4x1'",
    "update DraftsInfo set ExternalY = 340, ApertureY = 245 where DraftInfoName = '5x1'",
    "update DraftsInfo set ExternalX = 241, ExternalY = 338 where DraftInfoName = '6x1'",
    "update DraftsInfo set ExternalY = 400, ApertureY = 305 where DraftInfoName = '7x1'",
    "update DraftsInfo set ExternalX = 241, ExternalY = 398 where DraftInfoName = '8x1'",
};

} // namespace

bool CDRNDbSchema::UpgradeFromBuild34()
{
    return execute(QStringLiteral("create unique index projectnameindex on Project (ProjectName)"));
}

bool CDRNDbSchema::RemoveSealingModule(const QString& moduleName)
{
    bool found = false;
    CMFCDaoRecordset placements(m_storage);
    QString sql;
    FormatSql(sql,
              QStringLiteral("select SealedPosId from SealedModules, SealingModules where SealedModules.SealingModuleId = "
                             "SealingModules.SealingModuleId and SealingModules.ModuleName = {*}"),
              {moduleName});
    if (!placements.Open(CMFCDaoRecordset::dbOpenSnapshot, sql))
        return false;
    for (; !placements.IsEOF(); placements.MoveNext()) {
        found = true;
        CDatabaseId placement;
        // A placement whose cables cannot be deleted stays, with them.
        if (placements.GetId(QStringLiteral("SealedPosId"), placement)
            && execute(QStringLiteral("delete from Cables where CableId in ( select CableId from ModulesCables where "
                                      "SealedPosId = {*})"),
                       {placement}))
            execute(QStringLiteral("delete from SealedModules where SealedPosId = {*}"), {placement});
    }
    placements.Close();
    execute(QStringLiteral("delete from SealingModules where ModuleName = {*}"), {moduleName});
    return found;
}

bool CDRNDbSchema::UpgradeFromBuild35()
{
    // A module that was never placed, or is gone already, is no failure: the step has
    // nothing that can fail.
    const auto& [range, firstRemoved, secondRemoved, secondRange] = build35Modules;
    m_catalogue->SetModuleDiameterRange(range.modulesType, range.position);
    RemoveSealingModule(m_catalogue->moduleName(firstRemoved.modulesType, firstRemoved.position));
    RemoveSealingModule(m_catalogue->moduleName(secondRemoved.modulesType, secondRemoved.position));
    m_catalogue->SetModuleDiameterRange(secondRange.modulesType, secondRange.position);
    return true;
}

bool CDRNDbSchema::UpgradeFromBuild37()
{
    return addColumn("Transit", "PathDocDxfFrame Text(255)");
}

bool CDRNDbSchema::FixComprUnitHeights()
{
    // Each statement ends with a blank, as that build wrote it.
    const QString statement = QStringLiteral("update CompressionUnits set ExternalY = {*} where Name = {*} ");
    return execute(statement, {build38UnitHeight, m_catalogue->compressionUnitName(build38Units[0])})
        && execute(statement, {build38UnitHeight, m_catalogue->compressionUnitName(build38Units[1])});
}

bool CDRNDbSchema::FixFramePackingHeights()
{
    for (const auto& packing : build38Packings) {
        if (!execute(QStringLiteral("update Frames set PackingY = {*} where FrameId = (select Frames.FrameId from "
                                    "Frames, Classes where Classes.ClassId = Frames.ClassId and Classes.Name = {*} and "
                                    "Frames.FrameType = {*})"),
                     {packing.packingY, m_catalogue->className(build38Class), QString::fromLatin1(packing.frameType)}))
            return false;
    }
    return true;
}

bool CDRNDbSchema::UpgradeFromBuild38()
{
    runItems({
        [&] { return addColumn("DraftsInfo", "PackingSpaceX Single not null"); },
        [&] { return addColumn("DraftsInfo", "PackingSpaceY Single not null"); },
        [&] { return m_catalogue->SyncSleeveTypeDrafts(); },
    });
    // The heights are fixed whatever the transaction gave.
    FixComprUnitHeights();
    return FixFramePackingHeights();
}

bool CDRNDbSchema::UpgradeFromBuild39()
{
    return runItems({
        [&] { return addColumn("DraftsInfo", "ExternalZ Single not null"); },
        [&] { return m_catalogue->UpdateFrameDraftsExternalZ(); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild40()
{
    return runItems({
        [&] { return execute(QStringLiteral("alter table SleevesTypes alter InternalDiam Single not null")); },
        [&] { return m_catalogue->FixSleeveTypeDiameters(); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild41()
{
    // The file is given the password the program opens it with. SQLite files carry none: the
    // layer takes the change without applying it, so the second run (as build 44) does not
    // meet the error of a file that has a password already.
    return m_storage->ChangeDbPassword(QString(), QString());
}

bool CDRNDbSchema::CreateInstallationTables()
{
    return inTransaction([&] {
        if (!addColumn("Transit", "SealedInstallationId Long") || !addColumn("DraftsInfo", "IsUseFlange YesNo not null")
            || !addColumn("Classes", "IsSealingStripIncluded YesNo not null")
            || !execute(QStringLiteral("DROP TABLE ClassesSleevesInstallation")))
            return false;
        return executeAll(build43Tables) && createRelations(build43Relations) && m_catalogue->AddClassWithFrames();
    });
}

bool CDRNDbSchema::UpgradeFromBuild43()
{
    const bool tables = CreateInstallationTables();
    // The installations are written whatever the tables gave; an engine error they meet is
    // dropped and the step ends.
    try {
        return m_catalogue->SyncClassSleeveInstallations() && tables;
    } catch (const DbException&) {
        return false;
    }
}

bool CDRNDbSchema::UpgradeFromBuild45()
{
    bool all = true;
    for (const auto& aperture : build45Apertures) {
        all = execute(QStringLiteral("UPDATE DraftsInfo set ApertureDiamMin = {*} where DraftInfoId = (SELECT "
                                     "FramesDraftsInfo.DraftInfoId FROM FramesDraftsInfo WHERE FramesDraftsInfo.FrameId "
                                     "= (SELECT FRAMES.FrameID FROM Frames WHERE (SELECT Classes.ClassId FROM CLASSES "
                                     "WHERE Classes.Name = {*}) = Frames.ClassId and Frames.FrameType = {*}))"),
                      {aperture.apertureDiamMin, m_catalogue->className(build45Class),
                       QString::fromLatin1(aperture.frameType)})
            && all;
    }
    return all;
}

bool CDRNDbSchema::UpgradeFromBuild46()
{
    // One row a module: an update gives every placement of it without a diameter the minimum.
    CMFCDaoRecordset modules(m_storage);
    if (!modules.Open(CMFCDaoRecordset::dbOpenDynaset,
                      QStringLiteral("select DISTINCT SealingModules.SealingModuleId, SealingModules.MinValue from "
                                     "SealingModules, SealedModules WHERE SealedModules.SealingModuleId = "
                                     "SealingModules.SealingModuleId AND SealedModules.CablesDiameter = 0")))
        return false;
    for (; !modules.IsEOF(); modules.MoveNext()) {
        double minimum = 0;
        CDatabaseId module;
        if (!modules.GetDouble(QStringLiteral("MinValue"), minimum)
            || !modules.GetId(QStringLiteral("SealingModuleId"), module))
            continue;
        execute(QStringLiteral("UPDATE SealedModules SET SealedModules.CablesDiameter = {*} WHERE "
                               "SealedModules.CablesDiameter = 0 AND SealedModules.SealingModuleId = {*}"),
                {minimum, module});
    }
    return true;
}

bool CDRNDbSchema::UpgradeFromBuild47()
{
    return execute(QStringLiteral("UPDATE Frames SET Frames.CoverPlateId = NULL WHERE Frames.ClassId IN (SELECT "
                                  "Classes.ClassId FROM CLASSES WHERE Classes.Name = {*} OR Classes.Name = {*} OR "
                                  "Classes.Name = {*})"),
                   {m_catalogue->className(build47Classes[0]), m_catalogue->className(build47Classes[1]),
                    m_catalogue->className(build47Classes[2])});
}

bool CDRNDbSchema::UpgradeFromBuild48()
{
    const QString name = m_catalogue->className(build48Class);
    return execute(QStringLiteral("UPDATE ClassesSleeves_Installation SET JpegPath = {*} WHERE "
                                  "ClassesSleeves_Installation.ClassesSleevesId IN (SELECT ClassesSleeves.ClassesSleevesId "
                                  "FROM ClassesSleeves, Classes WHERE ClassesSleeves.ClassId = Classes.ClassId AND "
                                  "Classes.Name = {*})"),
                   {QStringLiteral("vs_jpg/vs_%1.jpg").arg(name.toLower()), name});
}

bool CDRNDbSchema::UpgradeFromBuild49()
{
    // Only the table decides: the frame, the relation and the renamed frame type are kept
    // whatever they gave.
    return inTransaction([&] {
        m_catalogue->SyncFrames(build49Class, /*withClass=*/false, build49Frame, build49Frame);
        if (!execute(QStringLiteral("create table TransitConfig(TransitId Long not null, UseCableIds Long not null, "
                                    "ShowSpecTable Long not null, DrawNotesInModules Long not null, ShowTransitName Long "
                                    "not null, ShowProjectName Long not null, Font text(50) not null, FrameBorder "
                                    "text(50) not null)")))
            return false;
        m_storage->CreateRelation(QStringLiteral("FK_TransitConfig_Transit"),
            QStringLiteral("Transit"), QStringLiteral("TransitConfig"),
            JetRelation::CascadeUpdateAndDelete, QStringLiteral("TransitId"),
            QStringLiteral("TransitId"));
        execute(QStringLiteral("UPDATE Frames SET FrameType = {*} WHERE FrameType = {*}"),
                {QStringLiteral("16 Open"), QStringLiteral("16 O")});
        return true;
    });
}

bool CDRNDbSchema::UpgradeFromBuild50()
{
    m_catalogue->CorrectDraftDiameters();
    const bool diameters = m_catalogue->FixSleeveTypeDiameters();
    return m_storage->CreateQuery(QStringLiteral("Sleeves_Configs"), QString::fromLatin1(earlySleeveList)) && diameters;
}

bool CDRNDbSchema::UpgradeFromBuild51()
{
    return runItems({
        [&] { return addColumn("Transit", "OrderNum int not null"); },
        [&] { return addColumn("TransitConfig", "IsUnicodeUsedInDrawingTexts Long not null", "1"); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild52()
{
    // 28 is the class's id in the files of that build.
    return runItems({[&] { return execute(QStringLiteral("update Frames set CoverPlateId = NULL where ClassId = 28")); }});
}

bool CDRNDbSchema::UpgradeFromBuild53()
{
    return inTransaction([&] { return executeAll(build53DraftSizes); });
}
