// The upgrade steps of builds 54 to 71: the sizes of the frame drafts from the catalogue; the
// marks and categories of cables and pipes, the cable groups and project cables with the
// cables tied to their transits; the rotation of placed modules; the strips of the catalogue,
// the transits' grouping settings and the strips linked to single installation rows; the class
// combinations, installation types and two sleeve kinds of the catalogue, the main-side and
// secondary installation types of installed transits, class-and-sleeve rows without a class;
// the class-and-sleeve installations from the catalogue; the installation settings of
// transits, with one class combined with no other and the installations' horizontal flag; the
// variation of diameters at the top of projects, the veins of cable marks with installation
// type 9 and the installations from the catalogue, cable marks without a category, the
// installations' depth, the project settings of cable journals with the cable relations that
// cascade the deletion of a project, the cable-indicator flag of strips, the cable indicator of
// transits, the special compression unit of frames with the unit it names, and the narrow flag
// of strips with the list of frames and their compression units and two sleeve sizes.
#include "db/schema/CDRNDbSchema.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/JetRelation.h"
#include "db/SqlTemplate.h"
#include "db/schema/CatalogueServices.h"

namespace {

// The relations of the marks and categories of cables and pipes, made by build 55.
constexpr SchemaStatements::Relation build55Relations[] = {
    {"FK_CategoriesCables_MarksCables", "CategoriesCables", "MarksCables", 256, "CategoryId", "CategoryId"},
    {"FK_CategoriesPipes_MarksPipes", "CategoriesPipes", "MarksPipes", 256, "CategoryId", "CategoryId"},
    {"FK_MarksCables_Cables", "MarksCables", "Cables", 256, "MarkCableId", "MarkCableId"},
    {"FK_MarksPipes_Cables", "MarksPipes", "Cables", 256, "MarkPipeId", "MarkPipeId"},
};

// The relations of the project cables and of the cables' categories, project cable and
// transit, made by build 57.
constexpr SchemaStatements::Relation build57Relations[] = {
    {"FK_ProjectCables_GroupOfCablesAndPipes", "CablesPipesGroups", "ProjectCables", 4352, "GroupId", "GroupId"},
    {"FK_ProjectCables_MarksPipes", "MarksPipes", "ProjectCables", 256, "MarkPipeId", "MarkPipeId"},
    {"FK_ProjectCables_MarksCables", "MarksCables", "ProjectCables", 256, "MarkCableId", "MarkCableId"},
    {"FK_ProjectCables_CategoriesCables", "CategoriesCables", "ProjectCables", 256, "CategoryId", "CategoryCableId"},
    {"FK_ProjectCables_CategoriesPipes", "CategoriesPipes", "ProjectCables", 256, "CategoryId", "CategoryPipeId"},
    {"FK_Cables_ProjectCables", "ProjectCables", "Cables", 256, "CableId", "ProjectCableId"},
    {"FK_Cables_CategoriesCables", "CategoriesCables", "Cables", 256, "CategoryId", "CategoryCableId"},
    {"FK_Cables_CategoriesPipes", "CategoriesPipes", "Cables", 256, "CategoryId", "CategoryPipeId"},
    {"FK_Cables_Transit", "Transit", "Cables", 4352, "TransitId", "TransitId"},
};

// The relations of the cables that build 67 makes again with cascade delete, so that deleting
// a project deletes its cable groups, their cables and the cables' module links.
struct CascadedRelation {
    const char* name;
    const char* table;
    const char* foreignTable;
    const char* field;
    const char* foreignField;
};
constexpr CascadedRelation build67Relations[] = {
    { "FK_Cables_ProjectCables", "ProjectCables", "Cables", "CableId", "ProjectCableId" },
    { "FK_ProjectCables_GroupOfCablesAndPipes", "CablesPipesGroups", "ProjectCables", "GroupId",
        "GroupId" },
    { "FK_GroupOfCablesAndPipes_Project", "Project", "CablesPipesGroups", "ProjectId",
        "ProjectId" },
    { "FK_Cables_Transit", "Transit", "Cables", "TransitId", "TransitId" },
    { "FK_ModulesCables_Cables", "Cables", "ModulesCables", "CableId", "CableId" },
};

// Build 59 renames the strips of these records from their family name and size to their
// names, and adds the strips of the other records.
constexpr int build59RenamedStrips[] = {2, 3};
constexpr int build59AddedStrips[] = {0, 1};

// Build 60 adds the sleeve kinds of these records, which it links to no class, and the sleeve
// combinations of records 11 to 14, those its build's catalogue ended with (the combinations
// are kept oldest first; "the last four" of today's catalogue are of later kinds).
constexpr int build60Sleeves[] = {7, 8};
constexpr int build60FirstCombination = 11;
constexpr int build60EndCombination = 15;

// Build 62 combines the class of this record with no secondary class.
constexpr int build62Class = 25;

// Build 70 adds the compression unit of this record and makes it the special unit of the
// frames of this class record.
constexpr int build70Unit = 7;
constexpr int build70Class = 6;

// Build 71 adds the drafts of these records (both included), the 175 sizes of two sleeve
// kinds, and those sizes.
constexpr int build71FirstDraft = 1104;
constexpr int build71LastDraft = 1105;

// The frames with their compression units and the special unit's packing plan, as build 71
// makes the list.
const QString build71FrameUnits = QStringLiteral(
    "select FrameId, Frames.ComprUnitId, PackPlnImg as ComprUnitPackPlnImg , CompressionUnits.ExternalX as "
    "ComprUnitExternalX , CompressionUnits.ExternalY as ComprUnitExternalY , Frames.SpecialComprUnitId , (Select "
    "PackPlnImg FROM CompressionUnits WHERE ComprUnitId = Frames.SpecialComprUnitId) as SpComprUnitPackPlnImg from "
    "Frames left outer join CompressionUnits on Frames.ComprUnitId = CompressionUnits.ComprUnitId");

} // namespace

bool CDRNDbSchema::UpgradeFromBuild54()
{
    // The first two walks' results are ignored; the third stops at its first failing statement.
    m_catalogue->UpdateFrameDraftsApertureY();
    m_catalogue->UpdateFrameDraftsExternalXY();
    return m_catalogue->UpdateFrameDraftsExternalXApertureY();
}

bool CDRNDbSchema::UpgradeFromBuild55()
{
    return runItems({
        [&] {
            return execute(QStringLiteral("create table CategoriesCables(CategoryId Counter not null constraint "
                                          "PK_CategoriesCables primary key, Name text(50) not null)"));
        },
        [&] {
            return execute(QStringLiteral("create table MarksCables(MarkCableId Counter not null constraint "
                                          "PK_MarksCables primary key, CategoryId integer not null, Name text(50) not "
                                          "null, ExternalDiameter Single not null, Active YesNo not null)"));
        },
        [&] {
            return execute(QStringLiteral("create table CategoriesPipes(CategoryId Counter not null constraint "
                                          "PK_CategoriesPipes primary key, Name text(50) not null)"));
        },
        [&] {
            return execute(QStringLiteral("create table MarksPipes(MarkPipeId Counter not null constraint "
                                          "PK_MarksPipes primary key, CategoryId integer not null, Name text(50) not "
                                          "null, ExternalDiameter Single not null, Active YesNo not null)"));
        },
        [&] { return addColumn("Cables", "MarkCableId integer"); },
        [&] { return addColumn("Cables", "MarkPipeId integer"); },
        [&] { return addColumn("Cables", "IsCable binary not null"); },
        [&] { return createRelations(build55Relations); },
        [&] { return execute(QStringLiteral("create unique index categoriescablesname on CategoriesCables (Name)")); },
        [&] { return execute(QStringLiteral("create unique index markscablesname on MarksCables (Name)")); },
        [&] { return execute(QStringLiteral("create unique index categoriespipesname on CategoriesPipes (Name)")); },
        [&] { return execute(QStringLiteral("create unique index markspipesname on MarksPipes (Name)")); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild56()
{
    return runItems({
        [&] { return execute(QStringLiteral("alter Table MarksCables alter Active YesNo not null")); },
        [&] { return execute(QStringLiteral("alter Table MarksPipes alter Active YesNo not null")); },
        [&] { return execute(QStringLiteral("alter Table Cables alter IsCable YesNo not null")); },
    });
}

void CDRNDbSchema::TieCablesToTheirTransits()
{
    CMFCDaoRecordset cables(m_storage);
    CMFCDaoRecordset placed(m_storage);
    if (!cables.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Cables"))
        || !placed.Open(CMFCDaoRecordset::dbOpenSnapshot,
                        QStringLiteral("Select SealedModules.TransitId as TransitId, Cables.CableId as CableId, "
                                       "SealedModules.CablesDiameter as Diam from SealedModules, ModulesCables, Cables "
                                       "where SealedModules.SealedPosId = ModulesCables.SealedPosId and "
                                       "ModulesCables.CableId = Cables.CableId")))
        return;
    for (; !placed.IsEOF(); placed.MoveNext()) {
        CDatabaseId transitId;
        CDatabaseId cableId;
        double diameter = 0;
        placed.GetId(QStringLiteral("TransitId"), transitId);
        placed.GetId(QStringLiteral("CableId"), cableId);
        placed.GetDouble(QStringLiteral("Diam"), diameter);
        QString filter;
        FormatSql(filter, QStringLiteral("CableId = {*}"), {cableId});
        if (cables.FindFirst(filter) && cables.Edit()) {
            cables.SetId(QStringLiteral("TransitId"), transitId);
            cables.SetLong(QStringLiteral("IsCable"), -1);
            cables.SetDouble(QStringLiteral("Diameter"), diameter);
            cables.Update();
        }
    }
}

bool CDRNDbSchema::UpgradeFromBuild57()
{
    return runItems({
        [&] {
            return execute(QStringLiteral("create table CablesPipesGroups(GroupId Counter not null constraint "
                                          "PK_GroupOfCablesAndPipes primary key, GroupName text(50) not null, "
                                          "IsForCable YesNo not null, ProjectId integer not null, OrderNum int not "
                                          "null)"));
        },
        [&] {
            return m_storage->CreateRelation(QStringLiteral("FK_GroupOfCablesAndPipes_Project"),
                QStringLiteral("Project"), QStringLiteral("CablesPipesGroups"),
                JetRelation::CascadeUpdate, QStringLiteral("ProjectId"),
                QStringLiteral("ProjectId"));
        },
        [&] {
            return execute(
                QStringLiteral("create unique index projectidnamegroup on CablesPipesGroups (ProjectId, GroupName)"));
        },
        [&] {
            return execute(QStringLiteral("create table ProjectCables(CableId Counter not null constraint "
                                          "PK_ProjectCables primary key, JournalId Text(50) not null, MarkCableId "
                                          "integer, MarkPipeId integer, GroupId integer not null, ExternalDiameter "
                                          "Single, CategoryCableId integer, CategoryPipeId integer)"));
        },
        [&] { return addColumn("Cables", "CategoryCableId integer"); },
        [&] { return addColumn("Cables", "CategoryPipeId integer"); },
        [&] { return addColumn("Cables", "ProjectCableId integer"); },
        [&] { return addColumn("Cables", "Diameter Single"); },
        [&] { return addColumn("Cables", "TransitId integer"); },
        [&] { return createRelations(build57Relations); },
        [&] {
            TieCablesToTheirTransits();
            return true;
        },
    });
}

bool CDRNDbSchema::UpgradeFromBuild58()
{
    return runItems({[&] { return addColumn("SealedModules", "RotatePos long null"); }});
}

void CDRNDbSchema::RenameAndAddStrips()
{
    CMFCDaoRecordset strips(m_storage);
    if (!strips.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Strips")))
        return;
    const QString family = m_catalogue->stripFamily() + QLatin1Char(' ');
    for (; !strips.IsEOF(); strips.MoveNext()) {
        QString name;
        strips.GetString(QStringLiteral("Name"), name);
        for (int strip : build59RenamedStrips) {
            if (name == family + m_catalogue->stripName(strip) && strips.Edit()) {
                strips.SetString(QStringLiteral("Name"), m_catalogue->stripName(strip));
                strips.Update();
            }
        }
    }
    for (int strip : build59AddedStrips) {
        // The first strip was written with blanks around its "x" until build 129.
        const QString catalogued = m_catalogue->stripName(strip);
        QString name = catalogued;
        if (strip == 0)
            name.replace(QLatin1Char('x'), QStringLiteral(" x "));
        // A file whose strips the installations of build 43 wrote holds them already.
        QString held;
        FormatSql(held, QStringLiteral("Name = {*} or Name = {*}"), {name, catalogued});
        if (strips.FindFirst(held))
            continue;
        if (strips.AddNew()) {
            strips.SetString(QStringLiteral("Name"), name);
            strips.SetLong(QStringLiteral("OnlyForEqualWall"), -1);
            strips.Update();
        }
    }
}

void CDRNDbSchema::NumberClassSleeveInstallations()
{
    CMFCDaoRecordset installations(m_storage);
    if (!installations.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from ClassesSleeves_Installation")))
        return;
    for (long number = 1; !installations.IsEOF(); installations.MoveNext(), ++number) {
        if (installations.Edit()) {
            installations.SetLong(QStringLiteral("ClassesSleevesInstId"), number);
            installations.Update();
        }
    }
}

bool CDRNDbSchema::UpgradeFromBuild59()
{
    RenameAndAddStrips();
    // The column is there on files made from build 43 on: then nothing is numbered.
    if (inTransaction([&] {
            return addColumn("ClassesSleeves_Installation", "ClassesSleevesInstId Long");
        }))
        inTransaction([&] {
            NumberClassSleeveInstallations();
            return true;
        });
    // The strips belonged to installation types; they belong to single installation rows now.
    return runItems({
        [&] { return addColumn("Transit", "UIShowBySize YesNo"); },
        [&] { return addColumn("Transit", "UIGrouping YesNo"); },
        [&] { return execute(QStringLiteral("drop table Installations_Strips")); },
        [&] {
            return execute(QStringLiteral("create table Installations_Strips(ClassesSleevesInstId Long not null, "
                                          "StripId Long not null)"));
        },
        [&] {
            return execute(QStringLiteral("create unique index ClSlInstIndex on ClassesSleeves_Installation "
                                          "(ClassesSleevesInstId)"));
        },
        [&] {
            return m_storage->CreateRelation(QStringLiteral("FK_Strips_Installations_Strips"),
                QStringLiteral("Strips"), QStringLiteral("Installations_Strips"),
                JetRelation::CascadeUpdateAndDelete, QStringLiteral("StripId"),
                QStringLiteral("StripId"));
        },
        [&] {
            return m_storage->CreateRelation(
                QStringLiteral("FK_ClassesSleevesInstallation_Installations_Strips"),
                QStringLiteral("ClassesSleeves_Installation"),
                QStringLiteral("Installations_Strips"), JetRelation::CascadeUpdateAndDelete,
                QStringLiteral("ClassesSleevesInstId"), QStringLiteral("ClassesSleevesInstId"));
        },
    });
}

bool CDRNDbSchema::UpgradeFromBuild60()
{
    const bool first = runItems({
        [&] { return m_catalogue->SyncClassCombinations(); },
        [&] {
            // Files that have the installation types' wall flag already keep their types.
            return !addColumn("InstallationTypes", "IsWall YesNo")
                || (m_catalogue->RewriteListedInstallations(60)
                    && execute(QStringLiteral("alter table InstallationTypes alter IsWall YesNo not null")));
        },
        [&] {
            return m_catalogue->AddSleeve(build60Sleeves[0]) && m_catalogue->AddSleeve(build60Sleeves[1])
                && m_catalogue->AddSleeveCombinations(build60FirstCombination, build60EndCombination);
        },
        [&] {
            return m_storage->DeleteRelation(
                QStringLiteral("FK_InstallationTypes_SealedInstallation"));
        },
        [&] { return addColumn("SealedInstallation", "MainSideInstallationTypeId Long"); },
        [&] {
            return m_storage->CreateRelation(
                QStringLiteral("FK_InstallationTypes_SealedInstallation"),
                QStringLiteral("InstallationTypes"), QStringLiteral("SealedInstallation"),
                JetRelation::CascadeUpdateAndDelete, QStringLiteral("InstallationTypeId"),
                QStringLiteral("MainSideInstallationTypeId"));
        },
        [&] {
            return execute(QStringLiteral(
                "UPDATE SealedInstallation SET MainSideInstallationTypeId = InstallationTypeId"));
        },
        [&] {
            return execute(
                QStringLiteral("alter table SealedInstallation drop column InstallationTypeId"));
        },
        [&] { return addColumn("SealedInstallation", "SecondaryInstallationTypeId Long"); },
        [&] {
            return m_storage->CreateRelation(
                QStringLiteral("FK_InstallationTypes_SealedInstallationSecondary"),
                QStringLiteral("InstallationTypes"), QStringLiteral("SealedInstallation"),
                JetRelation::CascadeUpdateAndDelete, QStringLiteral("InstallationTypeId"),
                QStringLiteral("SecondaryInstallationTypeId"));
        },
    });
    // The class of a class-and-sleeve row is made again, nullable, its values kept meanwhile.
    return first
        && runItems({
            [&] { return m_storage->DeleteRelation(QStringLiteral("FK_Classes_ClassesSleeves")); },
            [&] { return remakeColumn("ClassesSleeves", "ClassId Long", "temp"); },
            [&] {
                return m_storage->CreateRelation(QStringLiteral("FK_Classes_ClassesSleeves"),
                    QStringLiteral("Classes"), QStringLiteral("ClassesSleeves"),
                    JetRelation::CascadeUpdateAndDelete, QStringLiteral("ClassId"),
                    QStringLiteral("ClassId"));
            },
            [&] {
                return m_catalogue->AddSleeveOnlyClassSleeve(build60Sleeves[0])
                    && m_catalogue->AddSleeveOnlyClassSleeve(build60Sleeves[1]);
            },
            [&] { return RenumberClassSleeveInstallations(); },
            [&] {
                return m_catalogue->SyncClassSleeveInstallations() && m_catalogue->SyncClassSleeveInstallations();
            },
        });
}

bool CDRNDbSchema::UpgradeFromBuild61()
{
    return runItems({[&] { return m_catalogue->UpdateClassSleeveInstallations(/*withHorizontal=*/false); }});
}

bool CDRNDbSchema::UpgradeFromBuild62()
{
    return runItems({
        [&] { return addColumn("TransitConfig", "InstallationFrameBorder Text(50)"); },
        [&] { return addColumn("TransitConfig", "InstallationFont Text(50)"); },
        [&] { return execute(QStringLiteral("ALTER TABLE Transit DROP COLUMN PathDocDxfFrame")); },
        [&] {
            return execute(QStringLiteral("UPDATE ClassCombinations Set SecondaryClassId = NULL WHERE MainClassId = {*}"),
                           {m_catalogue->GetClassIdByIndex(build62Class)});
        },
        [&] { return execute(QStringLiteral("ALTER TABLE Transit DROP COLUMN UIShowBySize")); },
        [&] { return addColumn("ClassesSleeves_Installation", "IsHorizontal YesNo"); },
        [&] { return m_catalogue->UpdateClassSleeveInstallations(/*withHorizontal=*/true); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild63()
{
    return runItems({[&] { return addColumn("Project", "TopVariationDiam int"); }});
}

bool CDRNDbSchema::UpgradeFromBuild64()
{
    return runItems({
        [&] { return addColumn("MarksCables", "Veins text(50)", "\"1x1\""); },
        [&] { return execute(QStringLiteral("DROP INDEX markscablesname ON MarksCables")); },
        [&] { return execute(QStringLiteral("create unique index markscablesnameveins on MarksCables (Name, Veins)")); },
        [&] {
            // Installation type 9 is added only to a file without it.
            CMFCDaoRecordset types(m_storage);
            types.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from InstallationTypes"));
            return types.FindFirst(QStringLiteral("InstallationType = 9"))
                || execute(QStringLiteral("INSERT INTO InstallationTypes (InstallationType, isWall) VALUES (9, -1)"));
        },
        [&] { return RenumberClassSleeveInstallations(); },
        [&] {
            return m_catalogue->SyncClassSleeveInstallations() && m_catalogue->SyncClassSleeveInstallations()
                && m_catalogue->SyncClassSleeveInstallations();
        },
        [&] { return m_catalogue->RewriteListedInstallations(64); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild65()
{
    // The category column is made again, nullable, its values kept in a copy meanwhile.
    return runItems({
        [&] {
            return m_storage->DeleteRelation(QStringLiteral("FK_CategoriesCables_MarksCables"));
        },
        [&] { return remakeColumn("MarksCables", "CategoryId integer null", "CategoryId_copy"); },
        [&] {
            return m_storage->CreateRelation(QStringLiteral("FK_CategoriesCables_MarksCables"),
                QStringLiteral("CategoriesCables"), QStringLiteral("MarksCables"),
                JetRelation::CascadeUpdate, QStringLiteral("CategoryId"),
                QStringLiteral("CategoryId"));
        },
    });
}

bool CDRNDbSchema::UpgradeFromBuild66()
{
    return runItems({[&] { return addColumn("SealedInstallation", "Kor_Depth Long null"); }});
}

bool CDRNDbSchema::UpgradeFromBuild67()
{
    return runItems({
        [&] { return addColumn("Project", "CfgCSVFieldsSeparator\tText(5)"); },
        [&] { return addColumn("Project", "CfgScalePrecisionSeparator Text(5)"); },
        [&] { return addColumn("Project", "CfgTransitsInRouteSeparator Text(5)"); },
        [&] { return addColumn("Project", "CfgFormatCablesJournal Long not null"); },
        [&] { return addColumn("Project", "CfgCablesJournalMinSpace YesNo not null"); },
        [&] { return execute(QStringLiteral("UPDATE Project SET CfgFormatCablesJournal = 0")); },
        [&] {
            for (const CascadedRelation& relation : build67Relations) {
                if (!m_storage->DeleteRelation(QString::fromLatin1(relation.name))
                    || !m_storage->CreateRelation(QString::fromLatin1(relation.name),
                        QString::fromLatin1(relation.table),
                        QString::fromLatin1(relation.foreignTable),
                        JetRelation::CascadeUpdateAndDelete, QString::fromLatin1(relation.field),
                        QString::fromLatin1(relation.foreignField)))
                    return false;
            }
            return true;
        },
    });
}

bool CDRNDbSchema::UpgradeFromBuild68()
{
    return runItems({[&] { return addColumn("Strips", "UseCableIndicator YesNo not null"); }});
}

bool CDRNDbSchema::UpgradeFromBuild69()
{
    // Files that came through build 66 have the installations' depth already: it is added
    // only where it is missing.
    CMFCDaoRecordset depth(m_storage);
    const bool hasDepth =
        depth.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("select Kor_Depth from SealedInstallation"));
    depth.Close();
    return runItems({
        [&] { return hasDepth || addColumn("SealedInstallation", "Kor_Depth Long null"); },
        [&] { return addColumn("TransitConfig", "UseCableIndicator Long not null", "0"); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild70()
{
    return runItems({
        [&] { return addColumn("Frames", "SpecialComprUnitId Long"); },
        [&] {
            return m_storage->CreateRelation(QStringLiteral("FK_Frames_SpecialComprUnits"),
                                             QStringLiteral("CompressionUnits"), QStringLiteral("Frames"), 0,
                                             QStringLiteral("ComprUnitId"), QStringLiteral("SpecialComprUnitId"));
        },
        [&] { return addColumn("SealedComprUnits", "SpecialPos Long", "0"); },
        [&] { return execute(QStringLiteral("ALTER TABLE SealedComprUnits alter column SpecialPos Long not null")); },
        [&] { return m_catalogue->AddCompressionUnit(build70Unit); },
        [&] {
            // The unit just added, by the id written back into its record.
            const CDatabaseId unit = m_catalogue->compressionUnitId(build70Unit);
            return unit.IsValid()
                && execute(QStringLiteral(" update Frames set SpecialComprUnitId = {*} where ClassId in (select "
                                          "ClassId from Classes where Name={*})"),
                           {unit, m_catalogue->className(build70Class)});
        },
    });
}

bool CDRNDbSchema::UpgradeFromBuild71()
{
    return runItems({
        // The strips' flag is replaced where it is; a file without it goes on.
        [&] {
            execute(QStringLiteral("ALTER TABLE Strips drop column UseCableIndicator"));
            addColumn("Strips", "IsNarrow YesNo not null");
            return true;
        },
        [&] { return execute(QStringLiteral("DROP TABLE Frames_ComprUnits")); },
        [&] { return m_storage->CreateQuery(QStringLiteral("Frames_ComprUnits"), build71FrameUnits); },
        // The sizes are given the ids of the drafts added, whatever the file's counter hands out.
        [&] { return m_catalogue->AddDraftsInfoRange(build71FirstDraft, build71LastDraft); },
        [&] { return m_catalogue->AddSleeveTypesOfDrafts(build71FirstDraft, build71LastDraft); },
    });
}
