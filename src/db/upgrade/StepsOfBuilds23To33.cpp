// The upgrade steps of builds 23 to 33: the drafts of one class written again (build 23), the
// stayplate flag of classes (24), the project dates with the retirement of odd frame types
// (25), one cable row for each cable a placed module held, with the light frames' modules and
// cable groups rebuilt (26), a frame and three module sizes (27), the materials' relations
// with the frames of four classes and the kit class's standard configurations (28), the cover
// plates (29), the retirement of the odd frame types of one class (30), the materials' text
// (31), the material of the kit class's frames (32, run again for 36) and the sleeve tables
// with two drawing and class repairs (33).
#include "db/schema/CDRNDbSchema.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/JetRelation.h"
#include "db/SqlTemplate.h"
#include "db/schema/CatalogueServices.h"
#include "db/schema/SchemaStatements.h"
#include "db/upgrade/EarlySleeveList.h"

#include <QSizeF>

namespace {

// The join flags of a left and a right join: no cascade.
constexpr long leftAndRightJoin = 50331648;

// Build 23 writes again the drafts of this class record from these draft records.
constexpr int build23Class = 9;
constexpr int build23FirstDraft = 548;
constexpr int build23LastDraft = 671;

// Build 25 gives the projects their dates, in one transaction.
constexpr const char* build25ProjectDates[] = {
    "alter table Project add CreateDate Date null",
    "alter table Project add ModifiedDate Date null",
    "update project set CreateDate=Now()",
    "update project set ModifiedDate=Now()",
    "alter table project alter column CreateDate Date not null",
    "alter table project alter column ModifiedDate Date not null",
};

// Build 26 writes this frame type of this class record again, and module record 1 of this
// module table.
constexpr int build26FrameClass = 17;
constexpr int build26ModulesType = 3;
constexpr int build26Module = 1;

// The light frames of these class records take the modules of the first module family, whose
// records of this table make the cable groups of the first class's standard configurations.
constexpr int lightFrameClass = 21;
constexpr int lightFrameSecondClass = 17;
constexpr int lightFrameModulesType = 1;

// The standard configurations of the light frames whose cable groups build 26 makes, by the
// end of their names after the class name.
constexpr const char* lightFrameConfigs[] = {" 6-A", " 6-B", " 6-C"};

// The cable groups of build 26: so many modules of a module (by its position in the module
// table of the light frames) in a configuration (by its index in `lightFrameConfigs`).
constexpr struct {
    int modulesNum;
    int module;
    int config;
} lightFrameCableGroups[] = {{3, 0, 0}, {12, 1, 0}, {24, 2, 1}, {6, 0, 2}, {8, 2, 2}, {6, 1, 2}};

// Build 27 writes this frame type of this class record again, and the sizes of the records of
// this module table.
constexpr int build27FrameClass = 21;
constexpr int build27ModulesType = 2;

// Build 28 writes again the frames of these class records from these frame records, each
// with its class row or not.
constexpr struct {
    int classIndex;
    bool withClass;
    int first;
    int last;
} build28Frames[] = {{26, true, 0, 318}, {22, false, 123, 133}, {8, true, 0, 318}, {25, true, 0, 318}};

// Build 28 gives the frames of these class records a custom configuration each, the second's
// only when the first's were given.
constexpr int build28CustomConfigClasses[] = {25, 8};

// The kit class, whose frames of these sizes build 28 gives four standard configurations each,
// one for each of these variants.
constexpr int kitClass = 26;
constexpr int kitSizes[] = {4, 5};
constexpr int kitVariants[] = {1, 4, 5, 9};
constexpr int kitModulesType = 1;

// The cable groups of the kit configurations of a size: so many modules of a module (by its
// position in the module table of the kit class) in the configuration of a variant.
constexpr struct {
    int variant;
    int modulesNum;
    int module;
} kitCableGroups[] = {{1, 1, 0}, {4, 2, 1}, {4, 1, 2}, {5, 1, 3}, {5, 1, 1}, {9, 3, 2}};

// Build 32 gives every frame of this class record this material.
constexpr int build32Class = 26;
constexpr int build32Material = 1;

// The cover plates, made by build 29.
constexpr const char* build29Tables[] = {
    "create table CoverPlates(CoverPlateId Counter not null constraint PK_CoverPlates primary key, Name Text(50) not "
    "null, PackPlanImg Text(255) not null )",
    "create table SealedCoverPlates(SealedPosId Counter not null constraint PK_SealedPos primary key, TransitId Long "
    "not null, CoverPlateId Long not null, TopLeftX Single not null, TopLeftY Single not null )",
    "alter table Frames add CoverPlateId Long",
};
constexpr SchemaStatements::Relation build29Relations[] = {
    {"FK_CoverPlates_SealedCoverPlates", "CoverPlates", "SealedCoverPlates", 4352, "CoverPlateId", "CoverPlateId"},
    {"FK_Transit_SealedCoverPlates", "Transit", "SealedCoverPlates", 4352, "TransitId", "TransitId"},
    {"FK_Frames_CoverPlates", "CoverPlates", "Frames", 4352, "CoverPlateId", "CoverPlateId"},
};
// The two lists of frames that build 29 stores.
constexpr SchemaStatements::Query build29Queries[] = {
    {"Frames_ComprUnits",
     "select FrameId, Frames.ComprUnitId, PackPlnImg as ComprUnitPackPlnImg , CompressionUnits.ExternalX as "
     "ComprUnitExternalX , CompressionUnits.ExternalY as ComprUnitExternalY from Frames left outer join "
     "CompressionUnits on Frames.ComprUnitId = CompressionUnits.ComprUnitId"},
    {"Frames_CoverPlates",
     "select FrameId, Frames.CoverPlateId, PackPlanImg as CoverPlatePackPlnImg , Frames.PackingX as "
     "CoverPlateExternalX, Frames.PackingY as CoverPlateExternalY  from Frames left outer join CoverPlates on "
     "Frames.CoverPlateId = CoverPlates.CoverPlateId"},
};

// Build 30 retires the odd frame types 1 to 8 of the first class record below: its transits
// move to the frames of the same types of the second, and its even types keep one new draft
// each, draft records 1012 (type 2) to 1015 (type 8).
constexpr int build30RetiredClass = 1;
constexpr int build30ReplacingClass = 0;
constexpr int build30FrameTypes = 8;
constexpr int build30FirstDraft = 1012;
constexpr int build30EndDraft = 1016;

// The draft record that build 30 gives the even frame type `frameType` of the retired class.
int build30Draft(int frameType)
{
    return build30FirstDraft + frameType / 2 - 1;
}

// The name of the kept draft of the even frame type `frameType`: "2x1"...
QString build30DraftName(int frameType)
{
    return QStringLiteral("%1x1").arg(frameType);
}

// Build 33 moves the drawings of these frame drafts of one round-seal family, known by the
// family's name, from the folder of the kit solutions to that of the round seals.
constexpr const char* build33DrawingFamily = "YE";
constexpr const char* build33Drawings[] = {"ye_60.dxf", "ye_75.dxf", "ye_90.dxf", "ye_110.dxf"};
// Build 33 takes the suffix off the name of this class record, and writes the width of the
// one-row drafts of the even frame types of the other.
constexpr int build33RenamedClass = 24;
constexpr int build33WidenedClass = 9;
constexpr long build33DraftWidth = 240;
// The sleeve drafts whose rows build 33 adds: draft records 1016 to 1086.
constexpr int build33FirstSleeveDraft = 1016;
constexpr int build33EndSleeveDraft = 1087;
// The material that build 33 adds.
constexpr int build33Material = 9;

// The sleeve tables, made by build 33.
constexpr const char* build33Tables[] = {
    "create table Sleeves(SleeveId Counter not null constraint PK_Sleeve primary key, Name Text(50) not null, "
    "SpecificationType Long not null, SpecificationKitName Text(50), ImgJpg Text(255) ) ",
    "create table SleevesTypes(TypeId Counter not null constraint PK_SleeveType primary key, SleeveId Long not null, "
    "ImgJpg Text(255) not null, InternalDiam Single not null, DraftInfoId Long not null ) ",
    "create table SleevesMaterials(SleeveId Long not null, MaterialId Long not null ) ",
    "create table ClassesSleevesInstallation(SleeveId Long , ClassId Long not null ) ",
    "alter table Transit add column SealedSleeveId Long",
    "create table SealedSleeves(SealedSleeveId Counter not null constraint PK_SealedSleeve primary key, SleeveTypeId "
    "Long not null, MaterialId Long not null)",
    "create unique index sleevetypeindex on Transit (SealedSleeveId)",
};
constexpr SchemaStatements::Relation build33Relations[] = {
    {"FK_Sleeves_SleevesTypes", "Sleeves", "SleevesTypes", 4352, "SleeveId", "SleeveId"},
    {"FK_DraftsInfo_SleevesTypes", "DraftsInfo", "SleevesTypes", 4352, "DraftInfoId", "DraftInfoId"},
    {"FK_Sleeves_ClassesSleeves_Installation", "Sleeves", "ClassesSleevesInstallation", 4352, "SleeveId", "SleeveId"},
    {"FK_Classes_ClassesSleeves_Installation", "Classes", "ClassesSleevesInstallation", 4352, "ClassId", "ClassId"},
    {"FK_Sleeves_SleevesMaterials", "Sleeves", "SleevesMaterials", 4352, "SleeveId", "SleeveId"},
    {"FK_Materials_SleevesMaterials", "Materials", "SleevesMaterials", 4352, "MaterialId", "MaterialId"},
    {"FK_Transit_SealedSleeves", "Transit", "SealedSleeves", 4096, "SealedSleeveId", "SealedSleeveId"},
    {"FK_SleevesTypes_SealedSleeves", "SleevesTypes", "SealedSleeves", 256, "TypeId", "SleeveTypeId"},
    {"FK_Materials_SealedSleeves", "Materials", "SealedSleeves", 256, "MaterialId", "MaterialId"},
};
// The list of the sleeves that have an EMC material, with "{*}" for 0.
constexpr const char* build33EmcSleeveList =
    "SELECT DISTINCT Sleeves.Name, Sleeves.SpecificationType, Sleeves.SpecificationKitName, Sleeves.SleeveId, "
    "SleevesTypes.TypeId, DraftsInfo.DraftInfoId, SleevesTypes.InternalDiam, DraftsInfo.DraftInfoName, Sleeves.ImgJpg, "
    "SleevesTypes.TypeId, DraftsInfo.DxfPath , DraftsInfo.ExternalDiamMin, DraftsInfo.ExternalDiamMax, "
    "DraftsInfo.ApertureDiamMin, DraftsInfo.ApertureDiamMax  FROM Sleeves, SleevesTypes, DraftsInfo, "
    "SleevesMaterials, Materials WHERE Sleeves.SleeveId = SleevesTypes.SleeveId  and SleevesTypes.DraftInfoId = "
    "DraftsInfo.DraftInfoId  and Materials.MaterialId = SleevesMaterials.MaterialId  and Sleeves.SleeveId = "
    "SleevesMaterials.SleeveId  and Materials.IsEMC <> {*} ";

} // namespace

bool CDRNDbSchema::UpgradeFromBuild23()
{
    return m_catalogue->RefreshClassDrafts(build23Class, build23FirstDraft, build23LastDraft);
}

bool CDRNDbSchema::UpgradeFromBuild24()
{
    // The flag is added in a transaction of its own, which a file that has it already rolls
    // back; the outcome is not reported.
    m_catalogue->AddStayplateSupportColumn();
    return true;
}

bool CDRNDbSchema::AddProjectDates()
{
    if (!inTransaction([&] { return executeAll(build25ProjectDates); }))
        return false;
    // The project names are unique from here on, under the name this build gave the index.
    execute(QStringLiteral("create unique index frametypesizeindex on Project (ProjectName)"));
    return true;
}

bool CDRNDbSchema::UpgradeFromBuild25()
{
    const bool dates = AddProjectDates();
    const bool welding =
        inTransaction([&] { return execute(QStringLiteral("alter table Classes add WeldingInstructions VarChar(255) null")); });
    return m_catalogue->RetireFrameTypes() && dates && welding;
}

bool CDRNDbSchema::ConvertModuleCableCounts()
{
    return inTransaction([&] {
        CMFCDaoRecordset counts(m_storage);
        CMFCDaoRecordset cables(m_storage);
        if (!counts.Open(CMFCDaoRecordset::dbOpenSnapshot,
                         QStringLiteral("select SealedPosId, CablesNum from SealedModules where CablesNum > 0"))
            || !cables.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Cables")))
            return false;
        for (; !counts.IsEOF(); counts.MoveNext()) {
            CDatabaseId placement;
            long count = 0;
            if (!counts.GetId(QStringLiteral("SealedPosId"), placement) || !counts.GetLong(QStringLiteral("CablesNum"), count))
                continue;
            for (long cable = 0; cable < count; ++cable) {
                // A cable that gets no row rolls the conversion back, as one that is not held.
                CDatabaseId cableId;
                if (!cables.AddNew() || !cables.GetId(QStringLiteral("CableId"), cableId)
                    || !cables.SetString(QStringLiteral("JournalId"), QString()) || !cables.Update()
                    || !execute(QStringLiteral("insert into ModulesCables (CableId, SealedPosId) values ({*}, {*})"),
                                {cableId, placement}))
                    return false;
            }
        }
        return true;
    });
}

bool CDRNDbSchema::DropCabledPackPlanImage()
{
    return execute(QStringLiteral("alter table SealingModules drop column PackPlnImgCabled"))
        && m_catalogue->UpsertSealingModule(build26ModulesType, build26Module);
}

bool CDRNDbSchema::RelinkLightFrameModules()
{
    const QString lightFrames = m_catalogue->className(lightFrameClass);
    const QString secondLightFrames = m_catalogue->className(lightFrameSecondClass);
    return execute(QStringLiteral("delete from FramesSealingModules where FrameId in (select FrameId from Frames, "
                                  "Classes    where Frames.ClassId = Classes.ClassId      and (Classes.Name = {*} or "
                                  "Classes.Name = {*}))"),
                   {lightFrames, secondLightFrames})
        && execute(QStringLiteral("insert into FramesSealingModules (FrameId, SealingModuleId, SpecialPos) select "
                                  "FrameId, SealingModuleId, {*} as SpecialPos from Frames, Classes, SealingModules    "
                                  "where Frames.ClassId = Classes.ClassId      and (Classes.Name = {*} or Classes.Name = "
                                  "{*})      and ModuleName like {*}"),
                   {0, lightFrames, secondLightFrames, m_catalogue->moduleFamily(0) + QStringLiteral(" *")});
}

bool CDRNDbSchema::RebuildLightFrameCableGroups()
{
    const QString className = m_catalogue->className(lightFrameClass);
    if (!execute(QStringLiteral("delete from StdCfgCableGroups where ConfigId in (select ConfigId from StandardConfigs "
                                "   where ConfigName like {*})"),
                 {className + QStringLiteral(" *")}))
        return false;
    for (const auto& group : lightFrameCableGroups) {
        if (!execute(QStringLiteral("insert into StdCfgCableGroups (SealingModuleId, ConfigId, ModulesNum)    select "
                                    "SealingModuleId, ConfigId, %1 as ModulesNum        from SealingModules, "
                                    "StandardConfigs            where ModuleName = {*}            and ConfigName = {*}")
                         .arg(group.modulesNum),
                     {m_catalogue->moduleName(lightFrameModulesType, group.module),
                      className + QLatin1String(lightFrameConfigs[group.config])}))
            return false;
    }
    return true;
}

bool CDRNDbSchema::UpgradeFromBuild26()
{
    inTransaction([&] {
        if (!execute(QStringLiteral("create table Cables(CableId Counter not null constraint PK_Cables primary key, "
                                    "JournalId Text(50) not null)"))
            || !execute(QStringLiteral("create table ModulesCables(CableId Long not null, SealedPosId Long not null )")))
            return false;
        m_storage->CreateRelation(QStringLiteral("FK_ModulesCables_SealedModules"),
            QStringLiteral("SealedModules"), QStringLiteral("ModulesCables"),
            JetRelation::CascadeUpdateAndDelete, QStringLiteral("SealedPosId"),
            QStringLiteral("SealedPosId"));
        m_storage->CreateRelation(QStringLiteral("FK_ModulesCables_Cables"),
            QStringLiteral("Cables"), QStringLiteral("ModulesCables"),
            JetRelation::CascadeUpdateAndDelete, QStringLiteral("CableId"),
            QStringLiteral("CableId"));
        return true;
    });
    // The counts go only once their cables are rows: after a failed conversion the column
    // stays, and with it every count.
    const bool converted = ConvertModuleCableCounts()
        && inTransaction([&] { return execute(QStringLiteral("alter table SealedModules drop CablesNum")); });
    // A file of this build lacks the units of later builds, where the unit update stops: it
    // decides nothing (the catalogue is refreshed after the last step).
    m_catalogue->UpdateCompressionUnits();
    bool all = m_catalogue->SyncFrameByName(m_catalogue->className(build26FrameClass), QStringLiteral("10"));
    all = DropCabledPackPlanImage() && all;
    all = RelinkLightFrameModules() && all;
    return RebuildLightFrameCableGroups() && converted && all;
}

bool CDRNDbSchema::UpgradeFromBuild27()
{
    m_catalogue->SyncFrameByName(m_catalogue->className(build27FrameClass), QStringLiteral("6"));
    for (int position = 0;; ++position) {
        const QString name = m_catalogue->moduleName(build27ModulesType, position);
        if (name.isEmpty())
            return true;
        const QSizeF size = m_catalogue->moduleSize(build27ModulesType, position);
        if (!execute(QStringLiteral("update SealingModules                 set ExternalX = {*}, ExternalY = {*}     "
                                    "            where ModuleName = {*}"),
                     {size.width(), size.height(), name}))
            return false;
    }
}

bool CDRNDbSchema::AddKitStandardConfigs()
{
    const QString name = m_catalogue->className(kitClass);
    const auto configName = [&](int size, int variant) {
        return QStringLiteral("%1 %2/%3").arg(name).arg(size).arg(variant);
    };
    bool all = true;
    for (int size : kitSizes) {
        for (int variant : kitVariants) {
            all = execute(QStringLiteral("INSERT INTO StandardConfigs ( ConfigName, FrameId, ImgJpg ) SELECT {*}, "
                                         "Frames.FrameId, {*} FROM Classes, Frames WHERE Classes.ClassId = "
                                         "Frames.ClassId AND Classes.Name = {*} AND Frames.FrameType = {*}"),
                          {configName(size, variant),
                           QStringLiteral("/qel_img/kit_solutions/%1/%2%3_%4.jpg")
                               .arg(name.toLower(), name)
                               .arg(size)
                               .arg(variant),
                           name, QString::number(size)})
                && all;
        }
    }
    for (int size : kitSizes) {
        for (const auto& group : kitCableGroups) {
            all = execute(QStringLiteral("INSERT INTO StdCfgCableGroups ( SealingModuleId, ConfigId, ModulesNum) SELECT "
                                         "SealingModuleId, ConfigId, %1 FROM StandardConfigs, SealingModules WHERE "
                                         "StandardConfigs.ConfigName = {*} AND SealingModules.ModuleName = {*}")
                              .arg(group.modulesNum),
                          {configName(size, group.variant), m_catalogue->moduleName(kitModulesType, group.module)})
                && all;
        }
    }
    return all;
}

bool CDRNDbSchema::UpgradeFromBuild28()
{
    CDRNStorage& db = *m_storage;
    const bool dropped = inTransaction([&] {
        return db.DeleteRelation(QStringLiteral("FK_Transit_Materials"))
            && db.DeleteRelation(QStringLiteral("FK_FramesMaterials_Materials"));
    });
    const bool related = inTransaction([&] {
        return execute(
                   QStringLiteral("alter table Materials alter column MaterialId  Long not null"))
            && db.CreateRelation(QStringLiteral("FK_Transit_Materials"),
                QStringLiteral("Materials"), QStringLiteral("Transit"), leftAndRightJoin,
                QStringLiteral("MaterialId"), QStringLiteral("MaterialId"))
            && db.CreateRelation(QStringLiteral("FK_FramesMaterials_Materials"),
                QStringLiteral("Materials"), QStringLiteral("FramesMaterials"),
                JetRelation::CascadeUpdateAndDelete, QStringLiteral("MaterialId"),
                QStringLiteral("MaterialId"));
    });
    // The catalogue items run whatever the relations gave.
    m_catalogue->AddTable3Modules();
    for (const auto& frames : build28Frames)
        m_catalogue->SyncFrames(frames.classIndex, frames.withClass, frames.first, frames.last);
    AddKitStandardConfigs();
    for (int classIndex : build28CustomConfigClasses) {
        if (!execute(QStringLiteral("INSERT INTO CustomConfigs ( FrameId ) SELECT Frames.FrameId FROM Frames, Classes "
                                    "WHERE Frames.ClassId=Classes.ClassId And Classes.Name={*}"),
                     {m_catalogue->className(classIndex)}))
            break;
    }
    m_catalogue->FixFamilyLinks();
    return dropped && related;
}

bool CDRNDbSchema::UpgradeFromBuild29()
{
    const bool tables = inTransaction([&] { return executeAll(build29Tables) && createRelations(build29Relations); });
    // The plates are copied, linked to their frames and listed whatever the tables gave.
    CMFCDaoRecordset plates(m_storage);
    const bool copied = plates.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from CoverPlates"))
        && m_catalogue->AddCoverPlates();
    plates.Close();
    const bool linked = m_catalogue->UpdateFrameCoverPlates();
    bool listed = true;
    for (const SchemaStatements::Query& query : build29Queries)
        listed = m_storage->CreateQuery(QString::fromLatin1(query.name), QString::fromLatin1(query.sql)) && listed;
    return tables && copied && linked && listed;
}

bool CDRNDbSchema::LinkNewClassDrafts()
{
    for (int frameType = 2; frameType <= build30FrameTypes; frameType += 2) {
        // A draft that was found rather than added has no id: no frame is linked to nothing.
        const CDatabaseId draft = m_catalogue->draftInfoId(build30Draft(frameType));
        if (!draft.IsValid()
            || !execute(QStringLiteral("INSERT INTO FramesDraftsInfo (DraftInfoId, FrameId) SELECT {*}, Frames.FrameId "
                                       "FROM Classes, Frames WHERE Classes.Name = {*} AND Frames.ClassId = "
                                       "Classes.ClassId AND Frames.FrameType = {*}"),
                        {draft, m_catalogue->className(build30RetiredClass), QString::number(frameType)}))
            return false;
    }
    return true;
}

bool CDRNDbSchema::RepointTransitDrafts()
{
    for (int frameType = 2; frameType <= build30FrameTypes; frameType += 2) {
        // Without the new draft's id the transits keep the draft they have.
        const CDatabaseId draft = m_catalogue->draftInfoId(build30Draft(frameType));
        if (!draft.IsValid()
            || !execute(QStringLiteral("UPDATE Transit SET Transit.DraftInfoId = {*} WHERE Transit.TransitId IN "
                                       "(SELECT Transit.TransitId FROM Transit, Frames, Classes, DraftsInfo WHERE "
                                       "Classes.Name = {*} AND Classes.ClassId = Frames.ClassId AND Frames.FrameId = "
                                       "Transit.FrameId AND DraftsInfo.DraftInfoName = {*} AND "
                                       "DraftsInfo.DraftInfoId = Transit.DraftInfoId)"),
                        {draft, m_catalogue->className(build30RetiredClass), build30DraftName(frameType)}))
            return false;
    }
    return true;
}

bool CDRNDbSchema::MoveTransitsToReplacementFrames()
{
    QString sql;
    FormatSql(sql,
              QStringLiteral("SELECT Frames.FrameId FROM Frames, Classes WHERE Classes.Name = {*} AND Classes.ClassId "
                             "= Frames.ClassId ORDER BY Frames.FrameType"),
              {m_catalogue->className(build30ReplacingClass)});
    CMFCDaoRecordset frames(m_storage);
    if (!frames.Open(CMFCDaoRecordset::dbOpenDynaset, sql))
        return false;
    // The frames of types "1" to "8", in the order of their type's text.
    CDatabaseId replacements[build30FrameTypes];
    for (CDatabaseId& replacement : replacements) {
        if (frames.IsEOF() || !frames.GetId(QStringLiteral("FrameId"), replacement))
            return false;
        frames.MoveNext();
    }
    frames.Close();
    const QString retired = m_catalogue->className(build30RetiredClass);
    for (int frameType = 1; frameType <= build30FrameTypes; ++frameType) {
        const CDatabaseId& replacement = replacements[frameType - 1];
        const QString type = QString::number(frameType);
        // An odd type moves all its transits; an even one those not on the draft it keeps.
        const bool moved = frameType % 2 != 0
            ? execute(QStringLiteral("UPDATE Transit SET Transit.FrameId = {*} WHERE Transit.TransitId IN (SELECT "
                                     "Transit.TransitId FROM Transit, Frames, Classes WHERE Classes.Name = {*} AND "
                                     "Classes.ClassId = Frames.ClassId AND Frames.FrameId = Transit.FrameId AND "
                                     "Frames.FrameType = {*})"),
                      {replacement, retired, type})
            : execute(QStringLiteral("UPDATE Transit SET Transit.FrameId = {*} WHERE Transit.TransitId IN (SELECT "
                                     "Transit.TransitId FROM Transit, Frames, Classes, DraftsInfo WHERE Classes.Name = "
                                     "{*} AND Classes.ClassId = Frames.ClassId AND Frames.FrameId = Transit.FrameId AND "
                                     "DraftsInfo.DraftInfoName NOT IN ({*}) AND Frames.FrameType = {*} AND "
                                     "DraftsInfo.DraftInfoId = Transit.DraftInfoId)"),
                      {replacement, retired, build30DraftName(frameType), type});
        if (!moved)
            return false;
    }
    return true;
}

bool CDRNDbSchema::DeleteRetiredFrames()
{
    const QString retired = m_catalogue->className(build30RetiredClass);
    const QString one = QStringLiteral("1");
    const QString three = QStringLiteral("3");
    const QString five = QStringLiteral("5");
    const QString seven = QStringLiteral("7");
    return execute(QStringLiteral("DELETE * FROM CustomConfigs WHERE CustomConfigs.FrameId IN (SELECT FrameId FROM "
                                  "Classes, Frames WHERE Classes.Name = {*} AND Classes.ClassId = Frames.ClassId AND "
                                  "Frames.FrameType IN ({*}, {*}, {*}, {*}))"),
                   {retired, one, three, five, seven})
        && execute(QStringLiteral("DELETE * FROM Frames WHERE Frames.FrameId IN (SELECT Frames.FrameId FROM Classes, "
                                  "Frames WHERE Classes.Name = {*} AND Classes.ClassId = Frames.ClassId AND "
                                  "Frames.FrameType IN ({*}, {*}, {*}, {*}))"),
                   {retired, one, three, five, seven});
}

bool CDRNDbSchema::UpgradeFromBuild30()
{
    // Each item runs whatever the ones before gave.
    m_catalogue->SyncDraftsInfo(build30FirstDraft, build30EndDraft);
    execute(QStringLiteral("DELETE * FROM FramesDraftsInfo WHERE FrameId IN (SELECT Frames.FrameId FROM Frames, "
                           "Classes WHERE Frames.ClassId = Classes.ClassId AND Classes.Name = {*})"),
            {m_catalogue->className(build30RetiredClass)});
    LinkNewClassDrafts();
    RepointTransitDrafts();
    // Deleting a frame deletes the transits on it: the odd frame types go only when all their
    // transits have moved.
    return MoveTransitsToReplacementFrames() && DeleteRetiredFrames();
}

bool CDRNDbSchema::UpgradeFromBuild31()
{
    return execute(QStringLiteral("ALTER TABLE Materials DROP COLUMN MaterialText "));
}

bool CDRNDbSchema::UpgradeFromBuild32()
{
    return execute(QStringLiteral("update FramesMaterials set MaterialId = {*} where FrameId in (select Frames.FrameId "
                                  "from Frames, Classes where Frames.ClassId = Classes.ClassId and Classes.Name = {*}) "),
                   {build32Material, m_catalogue->className(build32Class)});
}

bool CDRNDbSchema::MoveKitDrawingPaths()
{
    const QString family = QString::fromLatin1(build33DrawingFamily);
    for (const char* drawing : build33Drawings) {
        const QString file = QString::fromLatin1(drawing);
        if (!execute(QStringLiteral("update DraftsInfo set DxfPath = {*}  where DxfPath = {*} "),
                     {QStringLiteral("draw/round_frames_seals/%1/%2").arg(family.toLower(), file),
                      QStringLiteral("draw/KIT_SOLUTIONS/%1/%2").arg(family, file)}))
            return false;
    }
    return true;
}

bool CDRNDbSchema::FixClassNameAndDraftWidths()
{
    const QString name = m_catalogue->className(build33RenamedClass);
    if (!execute(QStringLiteral("update Classes set Name = {*} where Name = {*}"), {name, name + QStringLiteral(" T")}))
        return false;
    for (int frameType = 2; frameType <= build30FrameTypes; frameType += 2) {
        if (!execute(QStringLiteral("UPDATE DraftsInfo SET ExternalX = {*} WHERE DraftInfoId = (select "
                                    "DraftsInfo.DraftInfoId from FramesDraftsInfo, Classes, Frames, DraftsInfo where "
                                    "Classes.Name = {*} and Frames.ClassId = Classes.ClassId and Frames.FrameId = "
                                    "FramesDraftsInfo.FrameId and DraftsInfo.DraftInfoId = FramesDraftsInfo.DraftInfoId "
                                    "and DraftsInfo.DraftInfoName = {*})"),
                     {build33DraftWidth, m_catalogue->className(build33WidenedClass), build30DraftName(frameType)}))
            return false;
    }
    return true;
}

bool CDRNDbSchema::CreateSleeveTables()
{
    return inTransaction([&] { return executeAll(build33Tables) && createRelations(build33Relations); });
}

bool CDRNDbSchema::UpgradeFromBuild33()
{
    // Each item runs whatever the ones before gave.
    MoveKitDrawingPaths();
    FixClassNameAndDraftWidths();
    const bool tables = CreateSleeveTables();
    execute(QStringLiteral("insert into Materials(MaterialId, IsEMC) values({*}, {*})"), {build33Material, 0});
    // The sleeves are copied only into sleeve tables that can be read.
    CMFCDaoRecordset sleeves(m_storage);
    CMFCDaoRecordset types(m_storage);
    const bool readable = sleeves.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Sleeves"))
        && types.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from SleevesTypes"));
    sleeves.Close();
    types.Close();
    const bool copied = readable && m_catalogue->SyncDraftsInfo(build33FirstSleeveDraft, build33EndSleeveDraft)
        && m_catalogue->SyncSleeves() && m_catalogue->AddAllSleeveTypes() && m_catalogue->AddAllClassSleeves();
    QString emcList;
    FormatSql(emcList, QString::fromLatin1(build33EmcSleeveList), {0L});
    const bool listed = m_storage->CreateQuery(QStringLiteral("Sleeves_Configs"), QString::fromLatin1(earlySleeveList));
    return m_storage->CreateQuery(QStringLiteral("Sleeves_Configs_EMC"), emcList) && listed && tables && copied;
}
