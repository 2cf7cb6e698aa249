// The upgrade steps of builds 23 to 33 written so far: the drafts of one class written again
// (build 23), the stayplate flag of classes (24), the project dates with the retirement of
// odd frame types (25), one cable row for each cable a placed module held, with the light
// frames' modules and cable groups rebuilt (26), a frame and three module sizes (27), the
// materials' relations with the frames of four classes and the kit class's standard
// configurations (28), and the material of the kit class's frames (32, run again for 36).
#include "db/schema/CDRNDbSchema.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/schema/CatalogueServices.h"

#include <QSizeF>

namespace {

constexpr long cascadeUpdateAndDelete = 4352;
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
    if (!inTransaction([&] {
            for (const char* statement : build25ProjectDates) {
                if (!execute(QString::fromLatin1(statement)))
                    return false;
            }
            return true;
        }))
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
        m_storage->CreateRelation(QStringLiteral("FK_ModulesCables_SealedModules"), QStringLiteral("SealedModules"),
                                  QStringLiteral("ModulesCables"), cascadeUpdateAndDelete, QStringLiteral("SealedPosId"),
                                  QStringLiteral("SealedPosId"));
        m_storage->CreateRelation(QStringLiteral("FK_ModulesCables_Cables"), QStringLiteral("Cables"),
                                  QStringLiteral("ModulesCables"), cascadeUpdateAndDelete, QStringLiteral("CableId"),
                                  QStringLiteral("CableId"));
        return true;
    });
    // The counts go only once their cables are rows: after a failed conversion the column
    // stays, and with it every count.
    const bool converted = ConvertModuleCableCounts()
        && inTransaction([&] { return execute(QStringLiteral("alter table SealedModules drop CablesNum")); });
    bool all = m_catalogue->UpdateCompressionUnits();
    all = m_catalogue->SyncFrameByName(m_catalogue->className(build26FrameClass), QStringLiteral("10")) && all;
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
        return execute(QStringLiteral("alter table Materials alter column MaterialId  Long not null"))
            && db.CreateRelation(QStringLiteral("FK_Transit_Materials"), QStringLiteral("Materials"),
                                 QStringLiteral("Transit"), leftAndRightJoin, QStringLiteral("MaterialId"),
                                 QStringLiteral("MaterialId"))
            && db.CreateRelation(QStringLiteral("FK_FramesMaterials_Materials"), QStringLiteral("Materials"),
                                 QStringLiteral("FramesMaterials"), cascadeUpdateAndDelete, QStringLiteral("MaterialId"),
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

bool CDRNDbSchema::UpgradeFromBuild32()
{
    return execute(QStringLiteral("update FramesMaterials set MaterialId = {*} where FrameId in (select Frames.FrameId "
                                  "from Frames, Classes where Frames.ClassId = Classes.ClassId and Classes.Name = {*}) "),
                   {build32Material, m_catalogue->className(build32Class)});
}
