#include "OldSchemaBuilder.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "db/CDRNStorage.h"
#include "db/schema/CDRNDbSchema.h"
#include "db/schema/CatalogueServices.h"
#include "db/schema/SchemaStatements.h"
#include "db/upgrade/EarlySleeveList.h"
#include "support/DatabaseOnDisk.h"

#include <iostream>
#include <set>
#include <string_view>

namespace {

constexpr long cascadeUpdateAndDelete = 4352;
constexpr long cascadeUpdate = 256;

// The draft that build 96 links to a frame of the class of build 43 by its id, which files
// held before.
constexpr long draftLinkedById = 1104;

// The class whose frames build 109 gives drafts of their own, and the class whose drafts
// they shared before.
constexpr int splitDraftClass = 3;
constexpr int sharedDraftClass = 4;

// The undo of each step that changes the schema or moves rows between layouts; the steps of
// the other builds change catalogue rows only.
struct Undo {
    long build;
    bool (OldSchemaBuilder::*undo)();
};

} // namespace

OldSchemaBuilder::OldSchemaBuilder(CDRNStorage& storage)
    : m_storage(storage)
{
}

long OldSchemaBuilder::oldestBuild()
{
    return 23;
}

bool OldSchemaBuilder::makeBuild(long build)
{
    long stored = 0;
    if (build < oldestBuild() || !m_storage.GetBuildNumber(stored) || build >= stored)
        return false;
    for (long undone = stored - 1; undone >= build; --undone) {
        if (!undoStep(undone)) {
            std::cerr << "the step of build " << undone << " could not be undone\n";
            return false;
        }
    }
    return m_storage.SetBuildNumber(build);
}

bool OldSchemaBuilder::undoStep(long build)
{
    static constexpr Undo undos[] = {
        {24, &OldSchemaBuilder::undo24}, {25, &OldSchemaBuilder::undo25}, {26, &OldSchemaBuilder::undo26},
        {28, &OldSchemaBuilder::undo28}, {29, &OldSchemaBuilder::undo29}, {30, &OldSchemaBuilder::undo30},
        {31, &OldSchemaBuilder::undo31}, {33, &OldSchemaBuilder::undo33}, {34, &OldSchemaBuilder::undo34},
        {37, &OldSchemaBuilder::undo37}, {38, &OldSchemaBuilder::undo38},
        {39, &OldSchemaBuilder::undo39}, {43, &OldSchemaBuilder::undo43}, {49, &OldSchemaBuilder::undo49}, {51, &OldSchemaBuilder::undo51}, {55, &OldSchemaBuilder::undo55}, {56, &OldSchemaBuilder::undo56}, {57, &OldSchemaBuilder::undo57},
        {58, &OldSchemaBuilder::undo58}, {59, &OldSchemaBuilder::undo59}, {60, &OldSchemaBuilder::undo60},
        {62, &OldSchemaBuilder::undo62}, {63, &OldSchemaBuilder::undo63}, {64, &OldSchemaBuilder::undo64},
        {65, &OldSchemaBuilder::undo65}, {66, &OldSchemaBuilder::undo66}, {67, &OldSchemaBuilder::undo67},
        {68, &OldSchemaBuilder::undo68}, {69, &OldSchemaBuilder::undo69}, {70, &OldSchemaBuilder::undo70},
        {71, &OldSchemaBuilder::undo71}, {74, &OldSchemaBuilder::undo74}, {79, &OldSchemaBuilder::undo79},
        {80, &OldSchemaBuilder::undo80}, {81, &OldSchemaBuilder::undo81}, {82, &OldSchemaBuilder::undo82},
        {84, &OldSchemaBuilder::undo84}, {85, &OldSchemaBuilder::undo85}, {86, &OldSchemaBuilder::undo86},
        {87, &OldSchemaBuilder::undo87}, {88, &OldSchemaBuilder::undo88}, {91, &OldSchemaBuilder::undo91},
        {92, &OldSchemaBuilder::undo92}, {93, &OldSchemaBuilder::undo93}, {94, &OldSchemaBuilder::undo94},
        {95, &OldSchemaBuilder::undo95}, {96, &OldSchemaBuilder::undo96}, {101, &OldSchemaBuilder::undo101},
        {102, &OldSchemaBuilder::undo102}, {104, &OldSchemaBuilder::undo104}, {105, &OldSchemaBuilder::undo105},
        {106, &OldSchemaBuilder::undo106}, {109, &OldSchemaBuilder::undo109}, {110, &OldSchemaBuilder::undo110}, {111, &OldSchemaBuilder::undo111},
        {112, &OldSchemaBuilder::undo112}, {114, &OldSchemaBuilder::undo114}, {115, &OldSchemaBuilder::undo115},
        {118, &OldSchemaBuilder::undo118}, {119, &OldSchemaBuilder::undo119}, {120, &OldSchemaBuilder::undo120},
        {121, &OldSchemaBuilder::undo121}, {123, &OldSchemaBuilder::undo123}, {125, &OldSchemaBuilder::undo125},
        {129, &OldSchemaBuilder::undo129}, {132, &OldSchemaBuilder::undo132}, {133, &OldSchemaBuilder::undo133},
        {134, &OldSchemaBuilder::undo134}, {135, &OldSchemaBuilder::undo135},
    };
    for (const Undo& undo : undos) {
        if (undo.build == build)
            return (this->*undo.undo)();
    }
    return true;
}

bool OldSchemaBuilder::run(std::initializer_list<QString> statements)
{
    for (const QString& statement : statements) {
        if (!m_storage.Execute(statement)) {
            std::cerr << "refused: " << statement.toStdString() << '\n';
            return false;
        }
    }
    return true;
}

bool OldSchemaBuilder::dropColumns(const QString& table, std::initializer_list<const char*> columns)
{
    for (const char* column : columns) {
        if (!run({QStringLiteral("alter table %1 drop column %2").arg(table, QLatin1String(column))}))
            return false;
    }
    return true;
}

bool OldSchemaBuilder::relate(const char* name, const char* table, const char* foreignTable, long attributes,
                              const char* field, const char* foreignField)
{
    return m_storage.CreateRelation(QString::fromLatin1(name), QString::fromLatin1(table),
                                    QString::fromLatin1(foreignTable), attributes, QString::fromLatin1(field),
                                    QString::fromLatin1(foreignField));
}

bool OldSchemaBuilder::undo132()
{
    return dropColumns(QStringLiteral("Project"), {"ProjectInstitute"});
}

bool OldSchemaBuilder::undo133()
{
    return dropColumns(QStringLiteral("Project"),
                       {"ProjectDeveloperLbl", "ProjectDeveloper", "ProjectTesterLbl", "ProjectTester",
                        "ProjectTControllerLbl", "ProjectTController", "ProjectNControllerLbl", "ProjectNController",
                        "ProjectApproverLbl", "ProjectApprover"});
}

bool OldSchemaBuilder::undo134()
{
    // The round seals of one plastic pipe were open to cables.
    const CDRNDbSchema schema(m_storage);
    return run({QStringLiteral("update Classes set UseWithOnlyPlastic = 0 where Name in ('%1', '%2')")
                    .arg(schema.catalogue().className(28), schema.catalogue().className(29))});
}

bool OldSchemaBuilder::undo135()
{
    // The frames of the round seals of one cable or pipe took as many cables as the whole
    // times 22 mm goes into their width, squared.
    const BuiltinCatalogue& catalogue = BuiltinCatalogue::current();
    for (const FrameRecord& frame : catalogue.FrameCatalogue) {
        if (!std::set<int>{22, 23, 24, 28, 29, 35}.count(frame.ClassIndex))
            continue;
        const long side = static_cast<long>(frame.PackingX / 22);
        if (!run({QStringLiteral("update Frames set MaxCablesNo = %1 where FrameType = '%2' and ClassId in (select "
                                 "ClassId from Classes where Name = '%3')")
                      .arg(side * side)
                      .arg(QString::fromUtf8(frame.FrameType),
                           QString::fromUtf8(catalogue.ClassCatalogue[frame.ClassIndex].Name))}))
            return false;
    }
    return true;
}

bool OldSchemaBuilder::undo129()
{
    // The first strip had blanks around its "x".
    const QString strip = CDRNDbSchema(m_storage).catalogue().stripName(0);
    return dropColumns(QStringLiteral("Transit"), {"NumDraw", "NameDraw"})
        && run({QStringLiteral("update Strips set Name = '%1' where Name = '%2'")
                    .arg(QString(strip).replace(QLatin1Char('x'), QStringLiteral(" x ")), strip)});
}

bool OldSchemaBuilder::undo125()
{
    return run({QStringLiteral("drop index cablestypesname on CablesTypes"),
                QStringLiteral("create unique index SortOrderIndex on CablesTypes (SortOrder)")});
}

bool OldSchemaBuilder::undo123()
{
    return dropColumns(QStringLiteral("Articles"), {"ESArticleEnu", "ESArticleLocal", "ESExArticleEnu",
                                                    "ESExArticleLocal", "ESNameEnu", "ESNameLocal", "ESExNameEnu",
                                                    "ESExNameLocal"})
        && run({QStringLiteral("alter table Articles add EMCESName Text(50)")});
}

bool OldSchemaBuilder::undo121()
{
    // Project cables belonged to a project through its groups, one of cables and one of pipes.
    const bool groups =
        run({QStringLiteral("create table CablesPipesGroups(GroupId Counter not null constraint "
                            "PK_GroupOfCablesAndPipes primary key, GroupName text(50) not null, IsForCable YesNo not "
                            "null, ProjectId integer not null, OrderNum int not null)"),
             QStringLiteral("create unique index projectidnamegroup on CablesPipesGroups (ProjectId, GroupName)"),
             QStringLiteral("insert into CablesPipesGroups (GroupName, IsForCable, ProjectId, OrderNum) select distinct "
                            "'Кабели', -1, ProjectId, 0 from ProjectCables where IsCable <> 0"),
             QStringLiteral("insert into CablesPipesGroups (GroupName, IsForCable, ProjectId, OrderNum) select distinct "
                            "'Трубы', 0, ProjectId, 1 from ProjectCables where IsCable = 0"),
             QStringLiteral("alter table ProjectCables add GroupId integer"),
             QStringLiteral("update ProjectCables set GroupId = (select GroupId from CablesPipesGroups where "
                            "CablesPipesGroups.ProjectId = ProjectCables.ProjectId and CablesPipesGroups.IsForCable = "
                            "ProjectCables.IsCable)"),
             QStringLiteral("alter table ProjectCables alter GroupId integer not null")})
        && relate("FK_GroupOfCablesAndPipes_Project", "Project", "CablesPipesGroups", cascadeUpdateAndDelete,
                  "ProjectId", "ProjectId")
        && relate("FK_ProjectCables_GroupOfCablesAndPipes", "CablesPipesGroups", "ProjectCables",
                  cascadeUpdateAndDelete, "GroupId", "GroupId");
    // A transit held its cables as rows of its own, each naming the project cable it stands
    // for; modules held those rows.
    const bool cables = groups
        && run({QStringLiteral("create table Cables(CableId Counter not null constraint PK_Cables primary key, "
                               "JournalId Text(50) not null, MarkCableId integer, MarkPipeId integer, IsCable YesNo "
                               "not null, CategoryCableId integer, CategoryPipeId integer, ProjectCableId integer, "
                               "Diameter Single, TransitId integer, IsPlastic YesNo not null, CableTypeId integer)"),
                QStringLiteral("insert into Cables (JournalId, MarkCableId, MarkPipeId, IsCable, CategoryCableId, "
                               "CategoryPipeId, ProjectCableId, Diameter, TransitId, IsPlastic, CableTypeId) select "
                               "ProjectCables.JournalId, MarkCableId, MarkPipeId, IsCable, CategoryCableId, "
                               "CategoryPipeId, ProjectCables.CableId, ExternalDiameter, TransitId, IsPlastic, "
                               "CableTypeId from TransitCables, ProjectCables where ProjectCables.CableId = "
                               "TransitCables.CableId order by TransitId, ProjectCables.CableId")})
        && m_storage.DeleteRelation(QStringLiteral("FK_ModulesCables_ProjectCables"))
        && run({QStringLiteral("drop index cableidsealedposid on ModulesCables"),
                QStringLiteral("update ModulesCables set CableId = (select Cables.CableId from Cables, SealedModules "
                               "where SealedModules.SealedPosId = ModulesCables.SealedPosId and Cables.TransitId = "
                               "SealedModules.TransitId and Cables.ProjectCableId = ModulesCables.CableId)"),
                QStringLiteral("drop table TransitCables")});
    return cables && relate("FK_MarksCables_Cables", "MarksCables", "Cables", cascadeUpdate, "MarkCableId", "MarkCableId")
        && relate("FK_MarksPipes_Cables", "MarksPipes", "Cables", cascadeUpdate, "MarkPipeId", "MarkPipeId")
        && relate("FK_Cables_ProjectCables", "ProjectCables", "Cables", cascadeUpdateAndDelete, "CableId",
                  "ProjectCableId")
        && relate("FK_Cables_CategoriesCables", "CategoriesCables", "Cables", cascadeUpdate, "CategoryId",
                  "CategoryCableId")
        && relate("FK_Cables_CategoriesPipes", "CategoriesPipes", "Cables", cascadeUpdate, "CategoryId",
                  "CategoryPipeId")
        && relate("FK_Cables_Transit", "Transit", "Cables", cascadeUpdateAndDelete, "TransitId", "TransitId")
        && relate("FK_Cables_CablesTypes", "CablesTypes", "Cables", cascadeUpdate, "CableTypeId", "CableTypeId")
        && relate("FK_ModulesCables_Cables", "Cables", "ModulesCables", cascadeUpdateAndDelete, "CableId", "CableId")
        && m_storage.DeleteRelation(QStringLiteral("FK_ProjectCables_Project"))
        && dropColumns(QStringLiteral("ProjectCables"), {"ProjectId", "IsCable"});
}

bool OldSchemaBuilder::undo120()
{
    return run({QStringLiteral("drop index SortOrderIndex on CablesTypes"),
                QStringLiteral("alter table CablesTypes drop column SortOrder"),
                QStringLiteral("create unique index cablestypesname on CablesTypes (Name)"),
                QStringLiteral("alter table Frames add MaxPipesNo Long")});
}

bool OldSchemaBuilder::undo119()
{
    return dropColumns(QStringLiteral("Transit"), {"MinPackingPlanReserve", "ReportLangId"})
        && dropColumns(QStringLiteral("Project"), {"ReportLangId", "MinPackingPlanReserve"});
}

bool OldSchemaBuilder::undo118()
{
    // Every file that came through an upgrade had its installation ids renumbered by build 118
    // at the latest: the strips relation then carries the name the upgrade gives it, and the
    // installation index holds the id alone.
    return m_storage.DeleteRelation(QStringLiteral("FK_InstallationTypes_Installations_Strips"))
        && relate("FK_ClassesSleevesInstallation_Installations_Strips", "ClassesSleeves_Installation",
                  "Installations_Strips", cascadeUpdateAndDelete, "ClassesSleevesInstId", "ClassesSleevesInstId")
        && run({QStringLiteral("drop index ClSlInstIndex on ClassesSleeves_Installation"),
                QStringLiteral("create unique index ClSlInstIndex on ClassesSleeves_Installation "
                               "(ClassesSleevesInstId)")});
}

bool OldSchemaBuilder::undo115()
{
    // The EMC flag was a column of its own; the configuration type keeps its bit, which the
    // step sets from the flag again.
    return run({QStringLiteral("alter table Transit add UIShowOnlyEMC YesNo not null"),
                QStringLiteral("update Transit set UIShowOnlyEMC = -1 where (ConfigType & 2) <> 0")})
        && dropColumns(QStringLiteral("Transit"), {"IsLocalProduct", "WallType", "InstType"})
        && m_storage.DeleteRelation(QStringLiteral("FK_ProjectCables_CablesTypes"))
        && m_storage.DeleteRelation(QStringLiteral("FK_Cables_CablesTypes"))
        && dropColumns(QStringLiteral("ProjectCables"), {"CableTypeId"})
        && dropColumns(QStringLiteral("Cables"), {"CableTypeId"})
        && run({QStringLiteral("drop table CablesTypesCompatibility"), QStringLiteral("drop table CablesTypes")})
        && dropColumns(QStringLiteral("Articles"),
                       {"NameEnu", "NameLocal", "ExNameEnu", "ExNameLocal", "ArticleLocal", "ExArticleLocal"});
}

bool OldSchemaBuilder::undo114()
{
    // The sizes of one sleeve kind came with their drafts.
    return removeSleeveSizes(11) && dropColumns(QStringLiteral("Classes"), {"IsFireResistance"})
        && dropColumns(QStringLiteral("Frames"), {"MaxCablesNo"});
}

bool OldSchemaBuilder::undo112()
{
    // The second drafts of the frames of one class came with the step, linked without looking.
    return removeSecondDrafts({151, 152, 153, 154});
}

bool OldSchemaBuilder::undo111()
{
    return dropColumns(QStringLiteral("Project"), {"ModulesEMCType"});
}

bool OldSchemaBuilder::undo109()
{
    // The frames of one class shared the drafts of the same names of the frames of the same
    // types of another class; the step gives them drafts of their own.
    const CDRNDbSchema schema(m_storage);
    const QString classOf = QStringLiteral("(select ClassId from Classes where Name = '%1')");
    const QString splitClass = classOf.arg(schema.catalogue().className(splitDraftClass));
    const QString shared = QStringLiteral("(select min(SharedLinks.DraftInfoId) from DraftsInfo Own, DraftsInfo "
                                          "Shared, FramesDraftsInfo SharedLinks, Frames SharedFrames, Frames "
                                          "OwnFrames where Own.DraftInfoId = %1.DraftInfoId and OwnFrames.FrameId = "
                                          "%1.FrameId and Shared.DraftInfoName = Own.DraftInfoName and "
                                          "SharedLinks.DraftInfoId = Shared.DraftInfoId and SharedFrames.FrameId = "
                                          "SharedLinks.FrameId and SharedFrames.FrameType = OwnFrames.FrameType and "
                                          "SharedFrames.ClassId = %2)")
                               .arg(QStringLiteral("%1"), classOf.arg(schema.catalogue().className(sharedDraftClass)));
    const QString ownDrafts = QStringLiteral("(select FramesDraftsInfo.DraftInfoId from FramesDraftsInfo, Frames where "
                                             "FramesDraftsInfo.FrameId = Frames.FrameId and Frames.ClassId = %1)")
                                  .arg(splitClass);
    return run({QStringLiteral("update Transit set DraftInfoId = %1 where FrameId in (select FrameId from Frames where "
                               "ClassId = %2)")
                    .arg(shared.arg(QStringLiteral("Transit")), splitClass),
                QStringLiteral("insert into FramesDraftsInfo (FrameId, DraftInfoId) select FrameId, %1 from "
                               "FramesDraftsInfo where DraftInfoId in %2")
                    .arg(shared.arg(QStringLiteral("FramesDraftsInfo")), ownDrafts),
                QStringLiteral("delete from DraftsInfo where DraftInfoId in %1 and DraftInfoId not in (select "
                               "FramesDraftsInfo.DraftInfoId from FramesDraftsInfo, Frames where "
                               "FramesDraftsInfo.FrameId = Frames.FrameId and Frames.ClassId <> %2)")
                    .arg(ownDrafts, splitClass)});
}

bool OldSchemaBuilder::undo110()
{
    return dropColumns(QStringLiteral("InstallationTypes"), {"IsMirror"});
}

bool OldSchemaBuilder::undo106()
{
    // The second drafts of three frames came with the step, linked without looking.
    return removeSecondDrafts({68, 69, 70});
}

bool OldSchemaBuilder::undo105()
{
    return run({QStringLiteral("drop table Materials_Installation_WallTypes"),
                QStringLiteral("drop table Materials_Installation")});
}

bool OldSchemaBuilder::undo104()
{
    // Two classes came with their frames, drafts and custom configurations.
    return removeClassesWithDrafts({34, 35}) && run({QStringLiteral("drop table WallTypes_Classes_Inst"), QStringLiteral("drop table WallTypes")})
        && dropColumns(QStringLiteral("Articles"), {"EMCESName"}) && dropColumns(QStringLiteral("Strips"), {"IsActive"});
}

bool OldSchemaBuilder::undo102()
{
    // The list of EMC sleeves was a table before it became the stored query it is now; the
    // list of all sleeves was the stored query that builds 33 and 50 made.
    return run({QStringLiteral("drop table Sleeves_Configs_EMC"),
                QStringLiteral("create table Sleeves_Configs_EMC(SleeveId Long not null, TypeId Long not null, "
                               "DraftInfoId Long not null)")})
        && m_storage.CreateQuery(QStringLiteral("Sleeves_Configs"), QString::fromLatin1(earlySleeveList))
        && dropColumns(QStringLiteral("Sleeves"), {"UseWithEx"});
}

bool OldSchemaBuilder::undo101()
{
    return m_storage.DeleteRelation(QStringLiteral("FK_Transit_Classes"))
        && dropColumns(QStringLiteral("Transit"), {"ClassId"});
}

bool OldSchemaBuilder::undo96()
{
    // The article table came with its relations; the catalogue's articles go with it.
    for (const SchemaStatements::Relation& relation : SchemaStatements::relations()) {
        if (std::string_view(relation.foreignTable) == "Articles"
            && !m_storage.DeleteRelation(QString::fromLatin1(relation.name)))
            return false;
    }
    return run({QStringLiteral("drop table Articles")});
}

bool OldSchemaBuilder::undo95()
{
    // The sleeves had their materials in a table of their own, and the products no weights;
    // the list of frames with their compression units had no unit weight.
    return run({QStringLiteral("create table SleevesMaterials(SleeveId Long not null, MaterialId Long not null)")})
        && relate("FK_Sleeves_SleevesMaterials", "Sleeves", "SleevesMaterials", cascadeUpdateAndDelete, "SleeveId",
                  "SleeveId")
        && relate("FK_Materials_SleevesMaterials", "Materials", "SleevesMaterials", cascadeUpdateAndDelete,
                  "MaterialId", "MaterialId")
        && m_storage.CreateQuery(
            QStringLiteral("Frames_ComprUnits"),
            QStringLiteral("select FrameId, Frames.ComprUnitId, PackPlnImg as ComprUnitPackPlnImg , "
                           "CompressionUnits.ExternalX as ComprUnitExternalX , CompressionUnits.ExternalY as "
                           "ComprUnitExternalY , Frames.SpecialComprUnitId , (Select PackPlnImg FROM CompressionUnits "
                           "WHERE ComprUnitId = Frames.SpecialComprUnitId) as SpComprUnitPackPlnImg from Frames left "
                           "outer join CompressionUnits on Frames.ComprUnitId = CompressionUnits.ComprUnitId"))
        && dropColumns(QStringLiteral("SealingModules"), {"MinWeight", "MaxWeight"})
        && dropColumns(QStringLiteral("CompressionUnits"), {"Weight"})
        && dropColumns(QStringLiteral("StandardConfigs"), {"Weight"});
}

bool OldSchemaBuilder::undo94()
{
    // The frames had materials of their own where the drafts have them now: each frame takes
    // the materials of its drafts. There was no table of migrations.
    return run({QStringLiteral("create table FramesMaterials(FrameId Long not null, MaterialId Long not null)"),
                QStringLiteral("insert into FramesMaterials (FrameId, MaterialId) select distinct FrameId, MaterialId "
                               "from FramesDraftsInfo, DraftMaterials where FramesDraftsInfo.DraftInfoId = "
                               "DraftMaterials.DraftInfoId")})
        && relate("FK_FramesMaterials_Materials", "Materials", "FramesMaterials", cascadeUpdateAndDelete, "MaterialId",
                  "MaterialId")
        && relate("FK_FramesMaterials_Frames", "Frames", "FramesMaterials", cascadeUpdateAndDelete, "FrameId",
                  "FrameId")
        && m_storage.DeleteRelation(QStringLiteral("FK_Draft_Materials"))
        && m_storage.DeleteRelation(QStringLiteral("FK_DraftMaterials_Materials"))
        && run({QStringLiteral("drop table DraftMaterials"), QStringLiteral("drop table Migrations")});
}

bool OldSchemaBuilder::undo93()
{
    return dropColumns(QStringLiteral("Materials"), {"RUSName", "ENUName"});
}

bool OldSchemaBuilder::undo92()
{
    // A class with its frame came with the step.
    return removeClassesWithDrafts({33});
}

bool OldSchemaBuilder::undo91()
{
    return dropColumns(QStringLiteral("InstallationTypes"), {"IsExCompatible", "ExSuffix"});
}

bool OldSchemaBuilder::undo88()
{
    // Three classes with their frames came with the step.
    return removeClassesWithDrafts({30, 31, 32});
}

bool OldSchemaBuilder::undo87()
{
    // The drafts had no parts.
    return m_storage.DeleteRelation(QStringLiteral("FK_FramesParts_DraftsInfo"))
        && run({QStringLiteral("drop table FramesParts"), QStringLiteral("drop table Parts")});
}

bool OldSchemaBuilder::undo86()
{
    return dropColumns(QStringLiteral("Materials"), {"IsEx"}) && dropColumns(QStringLiteral("Frames"), {"ExType", "ExImgJpg"});
}

bool OldSchemaBuilder::undo85()
{
    return dropColumns(QStringLiteral("SealingModules"), {"PackPlnExImg"});
}

bool OldSchemaBuilder::undo84()
{
    // The transits had no configuration type; the step gives it again from their modules.
    return dropColumns(QStringLiteral("Transit"), {"ConfigType"});
}

bool OldSchemaBuilder::undo82()
{
    // The classes had no plastic-only flag. Two classes with their frames, and a sleeve kind
    // with its drafts, sizes, combination and class links came with the step.
    return dropColumns(QStringLiteral("Classes"), {"UseWithOnlyPlastic"}) && removeClassesWithDrafts({28, 29})
        && removeSleeveKind(10);
}

bool OldSchemaBuilder::undo81()
{
    return dropColumns(QStringLiteral("ProjectCables"), {"IsPlastic"}) && dropColumns(QStringLiteral("Cables"), {"IsPlastic"});
}

bool OldSchemaBuilder::undo80()
{
    // A sleeve kind came with its drafts, sizes, combinations and class links.
    return removeSleeveKind(9);
}

bool OldSchemaBuilder::undo79()
{
    return dropColumns(QStringLiteral("Classes"), {"IsActive"}) && dropColumns(QStringLiteral("Frames"), {"IsActive"})
        && dropColumns(QStringLiteral("CompressionUnits"), {"IsActive"});
}

bool OldSchemaBuilder::undo74()
{
    // The transits had the cable indicator as a setting of its own, and no legend setting.
    return dropColumns(QStringLiteral("TransitConfig"), {"ShowLegend", "NotUseCableIndicator"})
        && run({QStringLiteral("alter table TransitConfig add UseCableIndicator Long not null")});
}

bool OldSchemaBuilder::undo71()
{
    // The strips had the cable-indicator flag instead of the narrow one; the list of frames
    // and their units named no special unit; the 175 sizes of two sleeve kinds came with their
    // drafts.
    const auto& drafts = BuiltinCatalogue::current().DraftCatalogue;
    return dropColumns(QStringLiteral("Strips"), {"IsNarrow"})
        && run({QStringLiteral("alter table Strips add UseCableIndicator YesNo not null"),
                QStringLiteral("drop table Frames_ComprUnits"),
                QStringLiteral("delete from DraftsInfo where DxfPath in ('%1', '%2')")
                    .arg(QString::fromUtf8(drafts[1104].DxfPath), QString::fromUtf8(drafts[1105].DxfPath))})
        && m_storage.CreateQuery(
            QStringLiteral("Frames_ComprUnits"),
            QStringLiteral("select FrameId, Frames.ComprUnitId, PackPlnImg as ComprUnitPackPlnImg , "
                           "CompressionUnits.ExternalX as ComprUnitExternalX , CompressionUnits.ExternalY as "
                           "ComprUnitExternalY from Frames left outer join CompressionUnits on Frames.ComprUnitId = "
                           "CompressionUnits.ComprUnitId"));
}

bool OldSchemaBuilder::undo70()
{
    // The frames had no special compression unit, the placed units no special position; the
    // unit that became the special one came with the step.
    return m_storage.DeleteRelation(QStringLiteral("FK_Frames_SpecialComprUnits"))
        && dropColumns(QStringLiteral("Frames"), {"SpecialComprUnitId"})
        && dropColumns(QStringLiteral("SealedComprUnits"), {"SpecialPos"})
        && run({QStringLiteral("delete from CompressionUnits where Name = '%1'")
                    .arg(QString::fromUtf8(BuiltinCatalogue::current().ComprUnitCatalogue[7].Name))});
}

bool OldSchemaBuilder::undo69()
{
    return dropColumns(QStringLiteral("TransitConfig"), {"UseCableIndicator"});
}

bool OldSchemaBuilder::undo68()
{
    return dropColumns(QStringLiteral("Strips"), {"UseCableIndicator"});
}

bool OldSchemaBuilder::undo67()
{
    // The projects had no settings of cable journals, and the cable relations did not cascade
    // the deletion of a project. The step makes a fifth again as it was: the module links of a
    // cable go with it since build 26 made them.
    for (const char* name : {"FK_Cables_ProjectCables", "FK_ProjectCables_GroupOfCablesAndPipes",
                              "FK_GroupOfCablesAndPipes_Project", "FK_Cables_Transit"}) {
        const QStringList relation =
            columnOf(m_storage, QStringLiteral("select TableName || '|' || ForeignTableName || '|' || FieldName || '|' "
                                               "|| ForeignFieldName as n from _Relations where Name = '%1'")
                                    .arg(QLatin1String(name)))
                .split(QLatin1Char('|'));
        if (relation.size() != 4 || !m_storage.DeleteRelation(QLatin1String(name))
            || !m_storage.CreateRelation(QLatin1String(name), relation[0], relation[1], cascadeUpdate, relation[2],
                                         relation[3]))
            return false;
    }
    return dropColumns(QStringLiteral("Project"), {"CfgCSVFieldsSeparator", "CfgScalePrecisionSeparator",
                                                   "CfgTransitsInRouteSeparator", "CfgFormatCablesJournal",
                                                   "CfgCablesJournalMinSpace"});
}

bool OldSchemaBuilder::undo66()
{
    return dropColumns(QStringLiteral("SealedInstallation"), {"Kor_Depth"});
}

bool OldSchemaBuilder::undo65()
{
    // Every cable mark had a category.
    return run({QStringLiteral("alter table MarksCables alter CategoryId integer not null")});
}

bool OldSchemaBuilder::undo64()
{
    // The cable marks had no veins, and their names were unique alone.
    return run({QStringLiteral("drop index markscablesnameveins on MarksCables"),
                QStringLiteral("alter table MarksCables drop column Veins"),
                QStringLiteral("create unique index markscablesname on MarksCables (Name)")});
}

bool OldSchemaBuilder::undo63()
{
    return dropColumns(QStringLiteral("Project"), {"TopVariationDiam"});
}

bool OldSchemaBuilder::undo62()
{
    // The transits kept the path of a frame drawing and the sort by size instead of the
    // installation settings; the installations had no horizontal flag.
    return dropColumns(QStringLiteral("TransitConfig"), {"InstallationFrameBorder", "InstallationFont"})
        && run({QStringLiteral("alter table Transit add PathDocDxfFrame Text(255)"),
                QStringLiteral("alter table Transit add UIShowBySize YesNo")})
        && dropColumns(QStringLiteral("ClassesSleeves_Installation"), {"IsHorizontal"});
}

bool OldSchemaBuilder::undo51()
{
    return dropColumns(QStringLiteral("Transit"), {"OrderNum"})
        && dropColumns(QStringLiteral("TransitConfig"), {"IsUnicodeUsedInDrawingTexts"});
}

bool OldSchemaBuilder::undo49()
{
    // The transits had no drawing settings; the table's relation goes with it.
    return run({QStringLiteral("drop table TransitConfig")});
}

bool OldSchemaBuilder::undo43()
{
    // The sleeves of the classes were one list; the installation, strip and combination
    // tables with their relations, three columns and one class with its frames and drafts came
    // with the step, all but the draft that build 96 links to one of those frames by its id.
    return run({QStringLiteral("create table ClassesSleevesInstallation(SleeveId Long , ClassId Long not null ) "),
                QStringLiteral("insert into ClassesSleevesInstallation (SleeveId, ClassId) select SleeveId, ClassId "
                               "from ClassesSleeves where ClassId is not null"),
                QStringLiteral("drop table SealedInstallation"), QStringLiteral("drop table ClassesSleeves_Installation"),
                QStringLiteral("drop table Installations_Strips"), QStringLiteral("drop table SleeveCombinations"),
                QStringLiteral("drop table ClassCombinations"), QStringLiteral("drop table InstallationTypes"),
                QStringLiteral("drop table Strips"), QStringLiteral("drop table ClassesSleeves"),
                QStringLiteral("drop index installationtypeindex on Transit")})
        && relate("FK_Sleeves_ClassesSleeves_Installation", "Sleeves", "ClassesSleevesInstallation",
                  cascadeUpdateAndDelete, "SleeveId", "SleeveId")
        && relate("FK_Classes_ClassesSleeves_Installation", "Classes", "ClassesSleevesInstallation",
                  cascadeUpdateAndDelete, "ClassId", "ClassId")
        && dropColumns(QStringLiteral("Transit"), {"SealedInstallationId"})
        && dropColumns(QStringLiteral("DraftsInfo"), {"IsUseFlange"})
        && dropColumns(QStringLiteral("Classes"), {"IsSealingStripIncluded"})
        && run({QStringLiteral("delete from FramesDraftsInfo where DraftInfoId = %1").arg(draftLinkedById)})
        && removeClassesWithDrafts({27});
}

bool OldSchemaBuilder::undo38()
{
    return dropColumns(QStringLiteral("DraftsInfo"), {"PackingSpaceX", "PackingSpaceY"});
}

bool OldSchemaBuilder::undo37()
{
    return dropColumns(QStringLiteral("Transit"), {"PathDocDxfFrame"});
}

bool OldSchemaBuilder::undo34()
{
    return run({QStringLiteral("drop index projectnameindex on Project")});
}

bool OldSchemaBuilder::undo33()
{
    // The sleeves came with the step: their tables, the transits' sealed sleeves, the list of
    // the classes' sleeves (its relations go with it) and the two lists of sleeves. The sleeve
    // drafts, which the step adds without looking for them, are taken out with them.
    return run({QStringLiteral("drop table SealedSleeves"), QStringLiteral("drop index sleevetypeindex on Transit"),
                QStringLiteral("delete from DraftsInfo where DraftInfoId in (select DraftInfoId from SleevesTypes)"),
                QStringLiteral("drop table ClassesSleevesInstallation"), QStringLiteral("drop table SleevesMaterials"),
                QStringLiteral("drop table SleevesTypes"), QStringLiteral("drop table Sleeves"),
                QStringLiteral("drop table Sleeves_Configs"), QStringLiteral("drop table Sleeves_Configs_EMC")})
        && dropColumns(QStringLiteral("Transit"), {"SealedSleeveId"});
}

bool OldSchemaBuilder::undo31()
{
    return run({QStringLiteral("alter table Materials add MaterialText Text(255)")});
}

bool OldSchemaBuilder::undo30()
{
    // The second class had the frame types 1 to 8 of the first, its odd frames copies of the
    // first class's, and its frames the first class's drafts; of those named as the drafts the
    // step adds for the even types ("2x1"...) it had none, so that the step adds them.
    const CDRNDbSchema schema(m_storage);
    const QString retained =
        QStringLiteral("(select ClassId from Classes where Name = '%1')").arg(schema.catalogue().className(1));
    const QString replacing =
        QStringLiteral("(select ClassId from Classes where Name = '%1')").arg(schema.catalogue().className(0));
    const QString copied = columnOf(m_storage, QStringLiteral("select name as n from pragma_table_info('Frames') "
                                                              "where name not in ('FrameId', 'ClassId')"))
                               .replace(QLatin1Char(','), QStringLiteral(", "));
    return run({QStringLiteral("delete from DraftsInfo where DraftInfoId in (select DraftInfoId from FramesDraftsInfo, "
                               "Frames where FramesDraftsInfo.FrameId = Frames.FrameId and Frames.ClassId = %1)")
                    .arg(retained),
                QStringLiteral("insert into Frames (ClassId, %1) select %2, %1 from Frames where ClassId = %3 and "
                               "FrameType in ('1', '3', '5', '7') order by FrameType")
                    .arg(copied, retained, replacing),
                QStringLiteral("insert into FramesDraftsInfo (FrameId, DraftInfoId) select Retained.FrameId, "
                               "FramesDraftsInfo.DraftInfoId from Frames Retained, Frames Replacing, "
                               "FramesDraftsInfo, DraftsInfo where Retained.ClassId = %1 and Replacing.ClassId = %2 "
                               "and Retained.FrameType = Replacing.FrameType and FramesDraftsInfo.FrameId = "
                               "Replacing.FrameId and DraftsInfo.DraftInfoId = FramesDraftsInfo.DraftInfoId and "
                               "DraftsInfo.DraftInfoName not in ('2x1', '4x1', '6x1', '8x1')")
                    .arg(retained, replacing)});
}

bool OldSchemaBuilder::undo29()
{
    // The cover plates came with the step, with the two lists of frames it makes.
    return run({QStringLiteral("drop table Frames_CoverPlates"), QStringLiteral("drop table Frames_ComprUnits"),
                QStringLiteral("drop table SealedCoverPlates"), QStringLiteral("drop table CoverPlates")})
        && dropColumns(QStringLiteral("Frames"), {"CoverPlateId"});
}

bool OldSchemaBuilder::undo28()
{
    // Three classes came with the step, with their frames and custom configurations.
    return removeClassesWithDrafts({26, 8, 25});
}

bool OldSchemaBuilder::undo26()
{
    // A placed module counted its cables; the modules had a picture of cabled packing.
    return run({QStringLiteral("alter table SealedModules add CablesNum Long not null"),
                QStringLiteral("update SealedModules set CablesNum = (select count(*) from ModulesCables where "
                               "ModulesCables.SealedPosId = SealedModules.SealedPosId)"),
                QStringLiteral("drop table ModulesCables"), QStringLiteral("drop table Cables"),
                QStringLiteral("alter table SealingModules add PackPlnImgCabled Text(255)")});
}

bool OldSchemaBuilder::undo25()
{
    return dropColumns(QStringLiteral("Project"), {"CreateDate", "ModifiedDate"});
}

bool OldSchemaBuilder::undo24()
{
    return dropColumns(QStringLiteral("Classes"), {"IsStayplateSupport"});
}

bool OldSchemaBuilder::undo39()
{
    return dropColumns(QStringLiteral("DraftsInfo"), {"ExternalZ"});
}

bool OldSchemaBuilder::undo55()
{
    // A cable was a journal number held by modules, with no mark, category or cable flag.
    return m_storage.DeleteRelation(QStringLiteral("FK_MarksCables_Cables"))
        && m_storage.DeleteRelation(QStringLiteral("FK_MarksPipes_Cables"))
        && run({QStringLiteral("drop table MarksCables"), QStringLiteral("drop table CategoriesCables"),
                QStringLiteral("drop table MarksPipes"), QStringLiteral("drop table CategoriesPipes")})
        && dropColumns(QStringLiteral("Cables"), {"MarkCableId", "MarkPipeId", "IsCable"});
}

bool OldSchemaBuilder::undo56()
{
    return run({QStringLiteral("alter table Cables alter IsCable binary not null")});
}

bool OldSchemaBuilder::undo57()
{
    // The cables had no project cables, groups, categories, diameter or transit: a module's
    // cables were those it held.
    return m_storage.DeleteRelation(QStringLiteral("FK_Cables_ProjectCables"))
        && m_storage.DeleteRelation(QStringLiteral("FK_Cables_CategoriesCables"))
        && m_storage.DeleteRelation(QStringLiteral("FK_Cables_CategoriesPipes"))
        && m_storage.DeleteRelation(QStringLiteral("FK_Cables_Transit"))
        && run({QStringLiteral("drop table ProjectCables"), QStringLiteral("drop table CablesPipesGroups")})
        && dropColumns(QStringLiteral("Cables"),
                       {"CategoryCableId", "CategoryPipeId", "ProjectCableId", "Diameter", "TransitId"});
}

bool OldSchemaBuilder::undo58()
{
    return dropColumns(QStringLiteral("SealedModules"), {"RotatePos"});
}

bool OldSchemaBuilder::undo59()
{
    // The strips belonged to installation types, and the installation rows had no index on
    // their ids; the transits had no grouping settings. The first two strips came with the
    // step (the first spelled with blanks around its "x" then), and two strips had their
    // family name before their sizes.
    const CDRNDbSchema schema(m_storage);
    const CatalogueServices& catalogue = schema.catalogue();
    QStringList renames;
    for (int strip : {2, 3}) {
        renames << QStringLiteral("update Strips set Name = '%1 %2' where Name = '%2'")
                       .arg(catalogue.stripFamily(), catalogue.stripName(strip));
    }
    return run({QStringLiteral("drop table Installations_Strips"),
                QStringLiteral("create table Installations_Strips(InstallationTypeId Long not null, StripId Long not "
                               "null)"),
                QStringLiteral("drop index ClSlInstIndex on ClassesSleeves_Installation"),
                QStringLiteral("delete from Strips where Name in ('%1', '%2')")
                    .arg(QString(catalogue.stripName(0)).replace(QLatin1Char('x'), QStringLiteral(" x ")),
                         catalogue.stripName(1)),
                renames[0], renames[1]})
        && relate("FK_Strips_Installations_Strips", "Strips", "Installations_Strips", cascadeUpdateAndDelete, "StripId",
                  "StripId")
        && relate("FK_InstallationTypes_Installations_Strips", "InstallationTypes", "Installations_Strips",
                  cascadeUpdateAndDelete, "InstallationTypeId", "InstallationTypeId")
        && dropColumns(QStringLiteral("Transit"), {"UIShowBySize", "UIGrouping"});
}

bool OldSchemaBuilder::undo60()
{
    // The installed transits had one installation type, and every class-and-sleeve row had a
    // class: the two sleeve kinds linked to no class came with the step, with their
    // combinations.
    return removeSleeveKind(7) && removeSleeveKind(8)
        && run({QStringLiteral("alter table ClassesSleeves alter ClassId Long not null")})
        && m_storage.DeleteRelation(QStringLiteral("FK_InstallationTypes_SealedInstallationSecondary"))
        && m_storage.DeleteRelation(QStringLiteral("FK_InstallationTypes_SealedInstallation"))
        && run({QStringLiteral("alter table SealedInstallation add InstallationTypeId Long"),
                QStringLiteral("update SealedInstallation set InstallationTypeId = MainSideInstallationTypeId")})
        && dropColumns(QStringLiteral("SealedInstallation"), {"MainSideInstallationTypeId", "SecondaryInstallationTypeId"})
        && relate("FK_InstallationTypes_SealedInstallation", "InstallationTypes", "SealedInstallation",
                  cascadeUpdateAndDelete, "InstallationTypeId", "InstallationTypeId");
}

QString OldSchemaBuilder::classNames(std::initializer_list<int> classIndexes) const
{
    const CDRNDbSchema schema(m_storage);
    QStringList names;
    for (const int classIndex : classIndexes)
        names << QLatin1Char('\'') + schema.catalogue().className(classIndex) + QLatin1Char('\'');
    return names.join(QStringLiteral(", "));
}

bool OldSchemaBuilder::removeClasses(std::initializer_list<int> classIndexes)
{
    return run({QStringLiteral("delete from Classes where Name in (%1)").arg(classNames(classIndexes))});
}

bool OldSchemaBuilder::removeClassesWithDrafts(std::initializer_list<int> classIndexes)
{
    // The drafts of other classes' frames stay, even where these frames share them.
    const QString drafts = QStringLiteral("(select FramesDraftsInfo.DraftInfoId from FramesDraftsInfo, Frames, Classes "
                                          "where FramesDraftsInfo.FrameId = Frames.FrameId and Frames.ClassId = "
                                          "Classes.ClassId and Classes.Name %1 in (%2))");
    const QString classes = classNames(classIndexes);
    return run({QStringLiteral("delete from DraftsInfo where DraftInfoId in %1 and DraftInfoId not in %2")
                    .arg(drafts.arg(QString(), classes), drafts.arg(QStringLiteral("not"), classes))})
        && removeClasses(classIndexes);
}

bool OldSchemaBuilder::removeSecondDrafts(std::initializer_list<int> frameIndexes)
{
    const BuiltinCatalogue& catalogue = BuiltinCatalogue::current();
    for (const int frameIndex : frameIndexes) {
        const FrameRecord& frame = catalogue.FrameCatalogue[frameIndex];
        QStringList names;
        for (int draft = frame.SecondFirstDraftIndex; draft < frame.SecondEndDraftIndex; ++draft)
            names << QLatin1Char('\'') + QString::fromUtf8(catalogue.DraftCatalogue[draft].DraftInfoName) + QLatin1Char('\'');
        if (!run({QStringLiteral("delete from DraftsInfo where DraftInfoName in (%1) and DraftInfoId in (select "
                                 "DraftInfoId from FramesDraftsInfo, Frames, Classes where FramesDraftsInfo.FrameId = "
                                 "Frames.FrameId and Frames.ClassId = Classes.ClassId and Classes.Name = '%2' and "
                                 "Frames.FrameType = '%3')")
                      .arg(names.join(QStringLiteral(", ")),
                           QString::fromUtf8(catalogue.ClassCatalogue[frame.ClassIndex].Name),
                           QString::fromUtf8(frame.FrameType))}))
            return false;
    }
    return true;
}

bool OldSchemaBuilder::removeSleeveSizes(int sleeveIndex)
{
    return run({QStringLiteral("delete from DraftsInfo where DraftInfoId in (select DraftInfoId from SleevesTypes, "
                               "Sleeves where SleevesTypes.SleeveId = Sleeves.SleeveId and Sleeves.Name = '%1')")
                    .arg(CDRNDbSchema(m_storage).catalogue().sleeveName(sleeveIndex))});
}

bool OldSchemaBuilder::removeSleeveKind(int sleeveIndex)
{
    return removeSleeveSizes(sleeveIndex)
        && run({QStringLiteral("delete from Sleeves where Name = '%1'")
                    .arg(CDRNDbSchema(m_storage).catalogue().sleeveName(sleeveIndex))});
}
