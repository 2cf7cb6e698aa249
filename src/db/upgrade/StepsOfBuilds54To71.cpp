// The upgrade steps of builds 60 to 71: the class combinations, installation types and two
// sleeve kinds of the catalogue, the main-side and secondary installation types of installed
// transits, class-and-sleeve rows without a class; the class-and-sleeve installations from the
// catalogue;
// the installation settings of transits, with one class
// combined with no other and the installations' horizontal flag; the variation of diameters
// at the top of projects, the
// veins of cable marks with installation type 9 and the installations from the catalogue,
// cable marks without a category, the installations'
// depth, the project settings of cable journals with the cable relations that cascade the
// deletion of a project, the cable-indicator flag of strips, the cable indicator
// of transits, the special compression unit of frames with the unit it names, and the narrow
// flag of strips with the list of frames and their compression units and two sleeve sizes.
#include "db/schema/CDRNDbSchema.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/SqlTemplate.h"
#include "db/schema/CatalogueServices.h"

namespace {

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
    {"FK_Cables_ProjectCables", "ProjectCables", "Cables", "CableId", "ProjectCableId"},
    {"FK_ProjectCables_GroupOfCablesAndPipes", "CablesPipesGroups", "ProjectCables", "GroupId", "GroupId"},
    {"FK_GroupOfCablesAndPipes_Project", "Project", "CablesPipesGroups", "ProjectId", "ProjectId"},
    {"FK_Cables_Transit", "Transit", "Cables", "TransitId", "TransitId"},
    {"FK_ModulesCables_Cables", "Cables", "ModulesCables", "CableId", "CableId"},
};
constexpr long cascadeUpdateAndDelete = 4352;
constexpr long cascadeUpdate = 256;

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

bool CDRNDbSchema::UpgradeFromBuild60()
{
    const bool first = runItems({
        [&] { return m_catalogue->SyncClassCombinations(); },
        [&] {
            // Files that have the installation types' wall flag already keep their types.
            return !execute(QStringLiteral("alter table InstallationTypes add IsWall YesNo"))
                || (m_catalogue->RewriteListedInstallations(60)
                    && execute(QStringLiteral("alter table InstallationTypes alter IsWall YesNo not null")));
        },
        [&] {
            return m_catalogue->AddSleeve(build60Sleeves[0]) && m_catalogue->AddSleeve(build60Sleeves[1])
                && m_catalogue->AddSleeveCombinations(build60FirstCombination, build60EndCombination);
        },
        [&] { return m_storage->DeleteRelation(QStringLiteral("FK_InstallationTypes_SealedInstallation")); },
        [&] { return execute(QStringLiteral("alter table SealedInstallation add MainSideInstallationTypeId Long")); },
        [&] {
            return m_storage->CreateRelation(QStringLiteral("FK_InstallationTypes_SealedInstallation"),
                                             QStringLiteral("InstallationTypes"), QStringLiteral("SealedInstallation"),
                                             cascadeUpdateAndDelete, QStringLiteral("InstallationTypeId"),
                                             QStringLiteral("MainSideInstallationTypeId"));
        },
        [&] { return execute(QStringLiteral("UPDATE SealedInstallation SET MainSideInstallationTypeId = InstallationTypeId")); },
        [&] { return execute(QStringLiteral("alter table SealedInstallation drop column InstallationTypeId")); },
        [&] { return execute(QStringLiteral("alter table SealedInstallation add SecondaryInstallationTypeId Long")); },
        [&] {
            return m_storage->CreateRelation(QStringLiteral("FK_InstallationTypes_SealedInstallationSecondary"),
                                             QStringLiteral("InstallationTypes"), QStringLiteral("SealedInstallation"),
                                             cascadeUpdateAndDelete, QStringLiteral("InstallationTypeId"),
                                             QStringLiteral("SecondaryInstallationTypeId"));
        },
    });
    // The class of a class-and-sleeve row is made again, nullable, its values kept meanwhile.
    return first
        && runItems({
            [&] { return m_storage->DeleteRelation(QStringLiteral("FK_Classes_ClassesSleeves")); },
            [&] { return execute(QStringLiteral("ALTER TABLE ClassesSleeves ADD COLUMN temp Long")); },
            [&] { return execute(QStringLiteral("UPDATE ClassesSleeves SET temp = ClassId")); },
            [&] { return execute(QStringLiteral("ALTER TABLE ClassesSleeves DROP COLUMN ClassId")); },
            [&] { return execute(QStringLiteral("ALTER TABLE ClassesSleeves ADD COLUMN ClassId Long")); },
            [&] { return execute(QStringLiteral("UPDATE ClassesSleeves SET ClassId = temp")); },
            [&] { return execute(QStringLiteral("ALTER TABLE ClassesSleeves DROP COLUMN temp")); },
            [&] {
                return m_storage->CreateRelation(QStringLiteral("FK_Classes_ClassesSleeves"), QStringLiteral("Classes"),
                                                 QStringLiteral("ClassesSleeves"), cascadeUpdateAndDelete,
                                                 QStringLiteral("ClassId"), QStringLiteral("ClassId"));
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
        [&] { return execute(QStringLiteral("ALTER TABLE TransitConfig ADD COLUMN InstallationFrameBorder Text(50)")); },
        [&] { return execute(QStringLiteral("ALTER TABLE TransitConfig ADD COLUMN InstallationFont Text(50)")); },
        [&] { return execute(QStringLiteral("ALTER TABLE Transit DROP COLUMN PathDocDxfFrame")); },
        [&] {
            return execute(QStringLiteral("UPDATE ClassCombinations Set SecondaryClassId = NULL WHERE MainClassId = {*}"),
                           {m_catalogue->GetClassIdByIndex(build62Class)});
        },
        [&] { return execute(QStringLiteral("ALTER TABLE Transit DROP COLUMN UIShowBySize")); },
        [&] { return execute(QStringLiteral("ALTER TABLE ClassesSleeves_Installation ADD COLUMN IsHorizontal YesNo")); },
        [&] { return m_catalogue->UpdateClassSleeveInstallations(/*withHorizontal=*/true); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild63()
{
    return runItems({[&] { return execute(QStringLiteral("ALTER TABLE Project ADD COLUMN TopVariationDiam int")); }});
}

bool CDRNDbSchema::UpgradeFromBuild64()
{
    return runItems({
        [&] { return execute(QStringLiteral("ALTER TABLE MarksCables ADD COLUMN Veins text(50)")); },
        [&] { return execute(QStringLiteral("update MarksCables set Veins = \"1x1\"")); },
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
        [&] { return m_storage->DeleteRelation(QStringLiteral("FK_CategoriesCables_MarksCables")); },
        [&] { return execute(QStringLiteral("ALTER TABLE MarksCables add column CategoryId_copy integer null")); },
        [&] { return execute(QStringLiteral("UPDATE MarksCables Set  CategoryId_copy = CategoryId")); },
        [&] { return execute(QStringLiteral("ALTER TABLE MarksCables drop column CategoryId")); },
        [&] { return execute(QStringLiteral("ALTER TABLE MarksCables add column CategoryId integer null")); },
        [&] { return execute(QStringLiteral("UPDATE MarksCables Set  CategoryId = CategoryId_copy")); },
        [&] { return execute(QStringLiteral("ALTER TABLE MarksCables drop column CategoryId_copy")); },
        [&] {
            return m_storage->CreateRelation(QStringLiteral("FK_CategoriesCables_MarksCables"),
                                             QStringLiteral("CategoriesCables"), QStringLiteral("MarksCables"),
                                             cascadeUpdate, QStringLiteral("CategoryId"), QStringLiteral("CategoryId"));
        },
    });
}

bool CDRNDbSchema::UpgradeFromBuild66()
{
    return runItems({[&] { return execute(QStringLiteral("ALTER TABLE SealedInstallation add column Kor_Depth Long null")); }});
}

bool CDRNDbSchema::UpgradeFromBuild67()
{
    return runItems({
        [&] { return execute(QStringLiteral("ALTER TABLE Project add column CfgCSVFieldsSeparator\tText(5)")); },
        [&] { return execute(QStringLiteral("ALTER TABLE Project add column CfgScalePrecisionSeparator Text(5)")); },
        [&] { return execute(QStringLiteral("ALTER TABLE Project add column CfgTransitsInRouteSeparator Text(5)")); },
        [&] { return execute(QStringLiteral("ALTER TABLE Project add column CfgFormatCablesJournal Long not null")); },
        [&] { return execute(QStringLiteral("ALTER TABLE Project add column CfgCablesJournalMinSpace YesNo not null")); },
        [&] { return execute(QStringLiteral("UPDATE Project SET CfgFormatCablesJournal = 0")); },
        [&] {
            for (const CascadedRelation& relation : build67Relations) {
                if (!m_storage->DeleteRelation(QString::fromLatin1(relation.name))
                    || !m_storage->CreateRelation(QString::fromLatin1(relation.name), QString::fromLatin1(relation.table),
                                                  QString::fromLatin1(relation.foreignTable), cascadeUpdateAndDelete,
                                                  QString::fromLatin1(relation.field),
                                                  QString::fromLatin1(relation.foreignField)))
                    return false;
            }
            return true;
        },
    });
}

bool CDRNDbSchema::UpgradeFromBuild68()
{
    return runItems({[&] { return execute(QStringLiteral("ALTER TABLE Strips add column UseCableIndicator YesNo not null")); }});
}

bool CDRNDbSchema::UpgradeFromBuild69()
{
    // The column came with build 66 already on most files: this part failing does not stop
    // the next.
    const bool depth = runItems(
        {[&] { return execute(QStringLiteral("ALTER TABLE SealedInstallation add column Kor_Depth Long null")); }});
    const bool indicator = runItems({
        [&] { return execute(QStringLiteral("ALTER TABLE TransitConfig add column UseCableIndicator Long not null")); },
        [&] { return execute(QStringLiteral("UPDATE TransitConfig SET UseCableIndicator = 0")); },
    });
    return depth && indicator;
}

bool CDRNDbSchema::UpgradeFromBuild70()
{
    return runItems({
        [&] { return execute(QStringLiteral("ALTER TABLE Frames add column SpecialComprUnitId Long")); },
        [&] {
            return m_storage->CreateRelation(QStringLiteral("FK_Frames_SpecialComprUnits"),
                                             QStringLiteral("CompressionUnits"), QStringLiteral("Frames"), 0,
                                             QStringLiteral("ComprUnitId"), QStringLiteral("SpecialComprUnitId"));
        },
        [&] { return execute(QStringLiteral("ALTER TABLE SealedComprUnits add column SpecialPos Long")); },
        [&] { return execute(QStringLiteral("update SealedComprUnits set SpecialPos = 0")); },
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
            execute(QStringLiteral("ALTER TABLE Strips add column IsNarrow YesNo not null"));
            return true;
        },
        [&] { return execute(QStringLiteral("DROP TABLE Frames_ComprUnits")); },
        [&] { return m_storage->CreateQuery(QStringLiteral("Frames_ComprUnits"), build71FrameUnits); },
        // The sizes are given the ids of the drafts added, whatever the file's counter hands out.
        [&] { return m_catalogue->AddDraftsInfoRange(build71FirstDraft, build71LastDraft); },
        [&] { return m_catalogue->AddSleeveTypesOfDrafts(build71FirstDraft, build71LastDraft); },
    });
}
