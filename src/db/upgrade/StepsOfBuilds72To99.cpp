// The upgrade steps of builds 72 to 99: two sleeve sizes moved to other kinds, one draft's
// diameter range, the legend setting of transits, the cable-indicator setting inverted, the
// modules of later builds linked to the stored frames, the activity flags of classes, frames and
// compression units, one sleeve kind with its sizes, the plastic flag of cables, the
// plastic-only flag of classes with two classes and one sleeve kind that need it, the EMC frame types renamed and the catalogue's
// inactive frames marked, the configuration type of transits with EMC modules, the Ex pictures of the modules, the Ex flags of
// materials and frames, the parts of drafts, four classes with their frames and standard
// configurations, the module counts of standard configurations, the module table of one class, the Ex columns of the
// installation types, one class with its frame, the materials' names, the frames' materials
// replaced by the drafts' materials, the sleeve lists by draft materials and the weights of the catalogue's products,
// the article table filled from the catalogue, the material of later frames' drafts, the
// missing module links of one frame, one material removed from the drafts of the first
// frames.
#include "db/schema/CDRNDbSchema.h"

#include "db/CDRNStorage.h"
#include "db/JetRelation.h"
#include "db/SqlTemplate.h"
#include "db/schema/CatalogueServices.h"
#include "db/schema/SchemaStatements.h"

#include <span>
#include <string_view>
#include <utility>

namespace {

// A class record with the frame records that come with it (both included).
struct FramesOfClass {
    int classIndex;
    int first;
    int last;
};

// Build 96 gives the article table the relations schema creation gives it, in the same order,
// and then one to the installation types that only upgraded files have.
constexpr SchemaStatements::Relation articleInstallationTypes
    = { "FK_Articles_InstallationTypes", "InstallationTypes", "Articles",
          JetRelation::CascadeUpdateAndDelete, "InstallationTypeId", "InstallationTypeId" };

// Build 87 relates the parts of drafts to the parts as schema creation does not.
constexpr SchemaStatements::Relation framesPartsParts = { "FK_FramesParts_Parts", "Parts",
    "FramesParts", JetRelation::CascadeUpdateAndDelete, "PartId", "PartId" };

bool createRelation(CDRNStorage& storage, const SchemaStatements::Relation& relation)
{
    return storage.CreateRelation(QString::fromLatin1(relation.name), QString::fromLatin1(relation.table),
                                  QString::fromLatin1(relation.foreignTable), relation.attributes,
                                  QString::fromLatin1(relation.field), QString::fromLatin1(relation.foreignField));
}

// The relations schema creation gives `foreignTable`, in its order.
bool createRelationsOf(CDRNStorage& storage, std::string_view foreignTable)
{
    for (const SchemaStatements::Relation& relation : SchemaStatements::relations()) {
        if (relation.foreignTable == foreignTable && !createRelation(storage, relation))
            return false;
    }
    return true;
}

// Build 72 gives the two sleeve sizes of build 71, drawn by these draft records, their right
// sleeve kinds. They are found by their drafts: the ids that build 71 handed out name other
// sizes in a file whose sizes were numbered otherwise, and moving those would take a size from
// its kind. Build 73 gives the draft of this DraftInfoId this outer diameter at both ends of its
// range (a database id of the files of that build).
constexpr int build72FirstDraft = 1104;
constexpr int build72LastDraft = 1105;
constexpr long build73Draft = 751;
constexpr double build73Diameter = 85.0;

// Build 80 adds the sleeve kind of this record with the combinations it brought, the last
// four of that build's catalogue (the fifth before them came with build 60: the table keeps
// one row a pair), and its sizes; then that sleeve becomes available to these classes.
constexpr int build80Sleeve = 9;
constexpr int build80FirstCombination = 15;
constexpr int build80EndCombination = 19;
constexpr int build80SleeveClasses[] = {11, 22};

// Build 82 adds two classes, each with the frames of these records (both included); the
// sleeve kind of this record with the one combination it brought, the last of that build's
// catalogue (later combinations follow it: "the last one" of today's catalogue would name a
// kind a file of that build does not have); the drafts of its ten sizes, of these records
// (both included), and its sizes; then the sleeves of these records become available to
// these classes.
constexpr FramesOfClass build82Classes[] = {{28, 155, 164}, {29, 165, 172}};
constexpr int build82Sleeve = 10;
constexpr int build82FirstCombination = 19;
constexpr int build82EndCombination = 20;
constexpr int build82FirstDraft = 1143;
constexpr int build82LastDraft = 1152;
constexpr std::pair<int, int> build82ClassSleeves[] = {{28, 10}, {29, 1}, {29, 3}};

// Build 87 adds the parts of the drafts of this class among these draft records (the last
// one excluded).
constexpr int build87Class = 10;
constexpr int build87FirstDraft = 672;
constexpr int build87EndDraft = 712;

// Build 88 adds three classes, each with the frames of these records (both included), and
// links the modules of later builds to the frames of FrameIds 174 to 187, the ids those
// frames had in the files of that build; then the standard configurations of these frames.
constexpr FramesOfClass build88Classes[] = {{30, 173, 174}, {31, 175, 180}, {32, 181, 186}};
constexpr long build88FirstFrameId = 174;
constexpr long build88LastFrameId = 187;
constexpr std::pair<int, int> build88Configs[] = {{173, 176}, {178, 178}, {180, 186}};

// Build 89 adds the standard configurations of these frame records and links the module of a
// later build to the frames of the same FrameIds.
constexpr int build89Frames[] = {177, 179};

// Build 90 gives the class of this record the sealing modules of that type.
constexpr int build90Class = 32;
constexpr long build90ModulesType = 8;

// Build 92 adds the class of this record with its frame of this record, and links modules to
// the frame of this FrameId, the id the frame had in the files of that build.
constexpr int build92Class = 33;
constexpr int build92Frame = 187;
constexpr long build92FrameId = 187;

// Build 94 adds the custom configurations of the frames of the catalogue's list from this
// position on.
constexpr int build94CustomConfigsFrom = 84;

// The draft records whose articles build 96 writes: 0 up to this one.
constexpr int build96DraftsEnd = 1168;

// Frame records 0 to 31 lose material 2 from their drafts at build 99.
constexpr int build99LastFrame = 31;
constexpr int build99Material = 2;

// The sleeve list of EMC materials (the "{*}" stands for 0) and the frames with their
// compression units, as build 95 makes them.
const QString build95SleeveList = QStringLiteral(
    "SELECT DISTINCT Sleeves.Name, Sleeves.SpecificationType, Sleeves.SpecificationKitName, Sleeves.SleeveId, "
    "SleevesTypes.TypeId, DraftsInfo.DraftInfoId, SleevesTypes.InternalDiam, DraftsInfo.DraftInfoName, Sleeves.ImgJpg, "
    "SleevesTypes.TypeId, DraftsInfo.DxfPath , DraftsInfo.ExternalDiamMin, DraftsInfo.ExternalDiamMax, "
    "DraftsInfo.ApertureDiamMin, DraftsInfo.ApertureDiamMax  FROM Sleeves, SleevesTypes, DraftsInfo, DraftMaterials, "
    "Materials WHERE Sleeves.SleeveId = SleevesTypes.SleeveId  and SleevesTypes.DraftInfoId = DraftsInfo.DraftInfoId  "
    "and Materials.MaterialId = DraftMaterials.MaterialId  and DraftsInfo.DraftInfoId = DraftMaterials.DraftInfoId  and "
    "Materials.IsEMC <> {*} ");
const QString build95FrameUnits = QStringLiteral(
    "select FrameId, Frames.ComprUnitId, PackPlnImg as ComprUnitPackPlnImg , CompressionUnits.ExternalX as "
    "ComprUnitExternalX , CompressionUnits.ExternalY as ComprUnitExternalY , Frames.SpecialComprUnitId , (Select "
    "PackPlnImg FROM CompressionUnits WHERE ComprUnitId = Frames.SpecialComprUnitId) as SpComprUnitPackPlnImg , "
    "CompressionUnits.Weight as ComprUnitWeight from Frames left outer join CompressionUnits on Frames.ComprUnitId = "
    "CompressionUnits.ComprUnitId");

// Adds the classes of `added`, each with its frames.
bool addClassesWithFrames(CatalogueServices& catalogue, std::span<const FramesOfClass> added)
{
    for (const FramesOfClass& frames : added) {
        if (!catalogue.SyncFrames(frames.classIndex, /*withClass=*/true, frames.first, frames.last))
            return false;
    }
    return true;
}

} // namespace

bool CDRNDbSchema::InvertCableIndicatorSetting()
{
    return inTransaction([&] {
        return execute(QStringLiteral("ALTER TABLE TransitConfig drop UseCableIndicator"))
            && addColumn("TransitConfig", "NotUseCableIndicator Long not null", "0");
    });
}

bool CDRNDbSchema::UpgradeFromBuild72()
{
    return runItems({
        [&] { return m_catalogue->MoveSleeveTypesOfDrafts(build72FirstDraft, build72LastDraft); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild73()
{
    return runItems({
        [&] {
            return execute(QStringLiteral("Update DraftsInfo Set ExternalDiamMin = {*} Where DraftInfoId = {*}"),
                           {build73Diameter, build73Draft});
        },
        [&] {
            return execute(QStringLiteral("Update DraftsInfo Set ExternalDiamMax = {*} Where DraftInfoId = {*}"),
                           {build73Diameter, build73Draft});
        },
    });
}

bool CDRNDbSchema::UpgradeFromBuild74()
{
    const bool legend = runItems({
        [&] { return addColumn("TransitConfig", "ShowLegend Long not null", "1"); },
    });
    const bool special = m_catalogue->UpdateSpecialModule();
    return InvertCableIndicatorSetting() && legend && special;
}

bool CDRNDbSchema::UpgradeFromBuild78()
{
    m_catalogue->UpdateSpecialModule();
    InvertCableIndicatorSetting();
    return runItems({
        [&] { return m_catalogue->AddTable1Models28And32(); },
        [&] { return m_catalogue->LinkDetailedTypeModulesToExistingFrames(); },
        [&] { return m_catalogue->AddEmc6And7Modules(); },
        [&] { return m_catalogue->LinkEmcModulesToExistingFrames(); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild79()
{
    return runItems({
        // Whether the frame types are renamed does not decide the step: build 83 renames
        // them again, required.
        [&] {
            RenameEmcFrameTypes();
            return true;
        },
        [&] { return addColumn("Classes", "IsActive Long not null", "1"); },
        [&] { return addColumn("Frames", "IsActive Long not null", "1"); },
        [&] { return addColumn("CompressionUnits", "IsActive Long not null", "1"); },
        [&] { return m_catalogue->DeactivateClasses(); },
        [&] { return m_catalogue->DeactivateFrames(); },
        [&] { return m_catalogue->RetireCompressionUnits(); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild80()
{
    return runItems({
        [&] { return m_catalogue->CorrectDraftApertureMin(); },
        [&] { return m_catalogue->AddSleeve(build80Sleeve); },
        [&] { return m_catalogue->AddSleeveCombinations(build80FirstCombination, build80EndCombination); },
        [&] { return m_catalogue->AddDraftsInfoFixedRange(); },
        [&] { return m_catalogue->AddSleeveTypes(build80Sleeve); },
        [&] {
            // The sleeve's id is passed on as found; without a row the links fail.
            const CDatabaseId sleeve = m_catalogue->GetSleeveIdByIndex(build80Sleeve);
            for (const int classIndex : build80SleeveClasses) {
                if (!m_catalogue->AddClassSleeve(classIndex, sleeve))
                    return false;
            }
            return true;
        },
    });
}

bool CDRNDbSchema::UpgradeFromBuild81()
{
    return runItems({
        [&] { return addColumn("ProjectCables", "IsPlastic YesNo not null"); },
        [&] { return addColumn("Cables", "IsPlastic YesNo not null"); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild82()
{
    return runItems({
        [&] { return addColumn("Classes", "UseWithOnlyPlastic Long not null", "0"); },
        [&] { return addClassesWithFrames(*m_catalogue, build82Classes); },
        [&] { return m_catalogue->SyncClassCombinations(); },
        [&] {
            return m_catalogue->AddSleeve(build82Sleeve)
                && m_catalogue->AddSleeveCombinations(build82FirstCombination, build82EndCombination);
        },
        [&] { return m_catalogue->AddDraftsInfoRange(build82FirstDraft, build82LastDraft); },
        [&] { return m_catalogue->AddSleeveTypes(build82Sleeve); },
        [&] {
            // Each sleeve's id is passed on as found; a sleeve without a row fails its link.
            for (const auto& [classIndex, sleeve] : build82ClassSleeves) {
                if (!m_catalogue->AddClassSleeve(classIndex, m_catalogue->GetSleeveIdByIndex(sleeve)))
                    return false;
            }
            return true;
        },
    });
}

bool CDRNDbSchema::UpgradeFromBuild83()
{
    return runItems({
        [&] { return RenameEmcFrameTypes(); },
        [&] { return m_catalogue->UpdateSpecialModule(); },
        [&] { return m_catalogue->DeactivateFrames(); },
        [&] { return m_catalogue->UpdateClassSleeveInstallations(/*withHorizontal=*/false); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild84()
{
    // A transit holding a module of an EMC type other than 0 and 1 gets type 2.
    return runItems({
        [&] { return addColumn("Transit", "ConfigType Long not null", "0"); },
        [&] {
            return execute(QStringLiteral(
                "update Transit set ConfigType = 2 where exists (select SealedModules.TransitId from SealedModules, "
                "SealingModules where SealedModules.TransitId = Transit.TransitId and SealedModules.SealingModuleId = "
                "SealingModules.SealingModuleId and (SealingModules.EMCType <> 0 and SealingModules.EMCType <> 1))"));
        },
    });
}

bool CDRNDbSchema::UpgradeFromBuild85()
{
    return runItems({[&] { return addColumn("SealingModules", "PackPlnExImg Text(255) not null"); }});
}

bool CDRNDbSchema::UpgradeFromBuild86()
{
    return runItems({
        [&] { return addColumn("Materials", "IsEx YesNo not null"); },
        [&] { return m_catalogue->UpdateMaterials(); },
        [&] { return addColumn("Frames", "ExType Long not null"); },
        [&] { return addColumn("Frames", "ExImgJpg Text(255) not null"); },
        [&] { return m_catalogue->UpdateFramesExTypes(); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild87()
{
    return runItems({
        [&] {
            return execute(QStringLiteral(
                "create table Parts(PartId Long not null constraint PK_Parts primary key, PartName Text(50) not null)"));
        },
        [&] {
            return execute(QStringLiteral(
                "create table FramesParts(DraftInfoId Long not null, PartId Long not null, Amount Long not null)"));
        },
        [&] { return createRelationsOf(*m_storage, "FramesParts"); },
        [&] { return createRelation(*m_storage, framesPartsParts); },
        [&] { return m_catalogue->SyncParts(); },
        [&] { return m_catalogue->AddDraftParts(build87Class, build87FirstDraft, build87EndDraft); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild88()
{
    return runItems({
        [&] { return m_catalogue->AddTable7Modules(); },
        [&] { return addClassesWithFrames(*m_catalogue, build88Classes); },
        [&] {
            for (const FramesOfClass& added : build88Classes) {
                if (!m_catalogue->AddSleevesOfNewClass(added.classIndex))
                    return false;
            }
            return true;
        },
        [&] { return m_catalogue->SyncClassCombinations(); },
        [&] {
            for (long frameId = build88FirstFrameId; frameId <= build88LastFrameId; ++frameId) {
                if (!m_catalogue->LinkModulesOfNewFrame(frameId))
                    return false;
            }
            return true;
        },
        [&] {
            for (const auto& [first, last] : build88Configs) {
                if (!m_catalogue->SyncStandardConfigs(first, last))
                    return false;
            }
            return true;
        },
    });
}

bool CDRNDbSchema::UpgradeFromBuild89()
{
    return runItems({
        [&] { return m_catalogue->CorrectStandardConfigModuleCounts(); },
        [&] { return m_catalogue->AddTable1Models51Up(); },
        [&] {
            for (const int frame : build89Frames) {
                if (!m_catalogue->SyncStandardConfigs(frame, frame))
                    return false;
            }
            return true;
        },
        [&] {
            for (const int frame : build89Frames) {
                if (!m_catalogue->LinkTable1ModuleToFrame(frame))
                    return false;
            }
            return true;
        },
    });
}

bool CDRNDbSchema::UpgradeFromBuild90()
{
    QString statement;
    FormatSql(statement, QStringLiteral("UPDATE Classes SET SealingModulesType = {*} WHERE Name = {*}"),
              build90ModulesType, m_catalogue->className(build90Class));
    return runItems({[&] { return m_storage->Execute(statement); }});
}

bool CDRNDbSchema::UpgradeFromBuild91()
{
    return runItems({
        [&] { return addColumn("InstallationTypes", "IsExCompatible Long not null"); },
        [&] { return addColumn("InstallationTypes", "ExSuffix Text(255) not null"); },
        [&] { return m_catalogue->RewriteInstallationTypes(); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild92()
{
    return runItems({
        [&] { return m_catalogue->SyncFrames(build92Class, /*withClass=*/true, build92Frame, build92Frame); },
        [&] { return m_catalogue->AddSleevesOfNewClass(build92Class); },
        [&] { return m_catalogue->SyncClassCombinations(); },
        [&] { return m_catalogue->LinkTable1PairToFrame(build92FrameId); },
        [&] { return m_catalogue->SyncStandardConfigs(build92Frame, build92Frame); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild93()
{
    return runItems({
        [&] { return addColumn("Materials", "RUSName Text(255) not null"); },
        [&] { return addColumn("Materials", "ENUName Text(255) not null"); },
        [&] { return m_catalogue->FillMaterialNames(); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild94()
{
    // The frames' material rows go with their table; the drafts' table starts empty.
    return runItems({
        [&] { return m_storage->DeleteRelation(QStringLiteral("FK_FramesMaterials_Materials")); },
        [&] { return m_storage->DeleteRelation(QStringLiteral("FK_FramesMaterials_Frames")); },
        [&] { return execute(QStringLiteral("drop table FramesMaterials")); },
        [&] {
            return execute(QStringLiteral(
                "create table DraftMaterials(MaterialId Long not null, DraftInfoId Long not null, Weight Single not "
                "null )"));
        },
        [&] { return createRelationsOf(*m_storage, "DraftMaterials"); },
        [&] { return m_catalogue->AddCustomConfigsFromPosition(build94CustomConfigsFrom); },
        [&] { return RenameEmcFrameTypes(); },
        [&] { return m_catalogue->LinkFrameSpecialModules(); },
        [&] {
            return execute(QStringLiteral("create table Migrations(MigrationId Counter not null constraint "
                                          "PK_Migrations primary key, VERSION INTEGER not null, MigrationNumber "
                                          "INTEGER not null)"));
        },
        // The row a new database holds.
        [&] { return execute(QString::fromLatin1(SchemaStatements::migrationsRow())); },
        [&] { return RenameOldSleeves(); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild95()
{
    QString sleeveList;
    FormatSql(sleeveList, build95SleeveList, 0L);
    return runItems({
        [&] { return m_storage->DeleteRelation(QStringLiteral("FK_Sleeves_SleevesMaterials")); },
        [&] { return m_storage->DeleteRelation(QStringLiteral("FK_Materials_SleevesMaterials")); },
        [&] { return execute(QStringLiteral("drop table SleevesMaterials")); },
        [&] { return execute(QStringLiteral("drop table Sleeves_Configs_EMC")); },
        [&] { return execute(QStringLiteral("drop table Frames_ComprUnits")); },
        [&] { return m_storage->CreateQuery(QStringLiteral("Sleeves_Configs_EMC"), sleeveList); },
        [&] { return addColumn("SealingModules", "MinWeight double not null"); },
        [&] { return addColumn("SealingModules", "MaxWeight double not null"); },
        [&] { return addColumn("CompressionUnits", "Weight double not null"); },
        [&] { return addColumn("StandardConfigs", "Weight double not null"); },
        [&] { return m_catalogue->SyncSleeveDraftWeights(); },
        [&] { return m_catalogue->SyncModuleWeights(); },
        [&] { return m_catalogue->SetCompressionUnitWeights(); },
        [&] { return m_catalogue->SyncStandardConfigWeights(); },
        [&] { return m_storage->CreateQuery(QStringLiteral("Frames_ComprUnits"), build95FrameUnits); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild96()
{
    return runItems({
        [&] {
            return execute(QStringLiteral(
                "create table Articles(ArticleId Counter not null constraint PK_Articles primary key , Name Text(50) "
                "not null , ExName Text(50) , DraftInfoId INTEGER, SealingModuleId INTEGER, ComprUnitId INTEGER, "
                "CoverPlateId INTEGER, StripId INTEGER, MaterialId INTEGER, PartId INTEGER, ConfigId INTEGER, FrameId "
                "INTEGER, SecondMaterialId INTEGER, InstallationTypeId INTEGER)"));
        },
        [&] {
            return createRelationsOf(*m_storage, "Articles") && createRelation(*m_storage, articleInstallationTypes);
        },
        [&] { return LinkFrameDraft(); },
        [&] { return m_catalogue->SyncDraftArticlesByName(0, build96DraftsEnd); },
        [&] { return m_catalogue->SyncModuleArticles(); },
        [&] { return m_catalogue->UpsertComprUnitArticles(); },
        [&] { return m_catalogue->SyncStandardConfigArticles(); },
        [&] { return m_catalogue->SyncCoverPlateArticles(); },
        [&] { return m_catalogue->SyncStripArticles(); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild97()
{
    return runItems({[&] { return m_catalogue->SetFrameDraftsMaterial(); }});
}

bool CDRNDbSchema::UpgradeFromBuild98()
{
    return runItems({[&] { return m_catalogue->LinkExtraModulesOfFrame(); }});
}

bool CDRNDbSchema::UpgradeFromBuild99()
{
    return runItems({[&] { return m_catalogue->SyncFrameDraftMaterials(0, build99LastFrame, build99Material); }});
}
