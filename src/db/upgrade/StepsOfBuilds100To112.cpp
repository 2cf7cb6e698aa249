// The upgrade steps of builds 100 to 112: the class of each transit, sleeve lists as stored
// queries, wall types and material installations, classes, frames, drafts and modules of
// later builds, mirrored installation types, the EMC module type of projects.
#include "db/schema/CDRNDbSchema.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/JetRelation.h"
#include "db/SqlTemplate.h"
#include "db/schema/CatalogueServices.h"

#include <QStringList>

namespace {

// The stored queries of schema creation that builds 102 and 105 make: their position in the
// creation's list and how many.
constexpr std::size_t sleeveListQueries = 3;
// Passed to createQueries with a count. Build 105 makes the one query at position 0; build 102
// starts at position 3 and makes two, which are positions 3 and 4, the last of the five.
constexpr std::size_t materialWallTypeQuery = 0;

// The wall types whose links to one installation type of two classes build 108 removes.
const QStringList build108WallTypes = {
    QStringLiteral("Стальная перегородка"),
    QStringLiteral("Сендвич панель"),
    QStringLiteral("Стенка шкафа"),
};
// Class indexes of the catalogue; the step turns them into names, because its query selects by
// Classes.Name.
constexpr int build108Classes[] = {11, 22};
// Sleeve indexes, turned into names in the same way.
constexpr int build108Sleeves[] = {0, 1, 2, 3};

// The frames the module of the first module table that build 107 adds is linked to (FrameIds).
constexpr long build107Frames[] = {177, 179};

// `names` quoted and joined by ", ", for an "in (...)" list.
QString quotedList(const QStringList& names)
{
    // Apostrophes are doubled as Jet SQL requires: the names A and B'C give 'A', 'B''C'. An empty
    // list would give an empty text and so an invalid "in ()"; the three lists used here all have
    // entries.
    QStringList quoted;
    for (const QString& name : names)
        quoted << QLatin1Char('\'') + QString(name).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
    return quoted.join(QStringLiteral(", "));
}

} // namespace

bool CDRNDbSchema::UpgradeFromBuild100()
{
    return runItems({[&] { return m_catalogue->AddStandardConfigsOfListedFrames(); }});
}

// The new ClassId of Transit is added without "not null", so stored transits begin with Null,
// which the relation accepts. FillTransitClassIds can therefore run after the relation exists, and
// the relation then checks each value it writes.
bool CDRNDbSchema::UpgradeFromBuild101()
{
    return runItems({
        [&] {
            // Overwrites the three separators in all stored projects with empty text, whatever
            // they held before.
            return execute(QStringLiteral("update Project set CfgCSVFieldsSeparator = '', CfgScalePrecisionSeparator = "
                                          "'', CfgTransitsInRouteSeparator = ''"));
        },
        [&] { return execute(QStringLiteral("alter table Transit add ClassId Long")); },
        [&] {
            // Classes is the referenced side and the relation cascades: deleting a class from now
            // on deletes its transits as well, so class rows must be updated in place rather than
            // deleted and inserted again.
            return m_storage->CreateRelation(QStringLiteral("FK_Transit_Classes"),
                QStringLiteral("Classes"), QStringLiteral("Transit"),
                JetRelation::CascadeUpdateAndDelete, QStringLiteral("ClassId"),
                QStringLiteral("ClassId"));
        },
        [&] { return RenameEmcFrameTypes(); },
        // A built-in frame the file lacks fails the step: no transit is left without its class.
        [&] { return m_catalogue->FillTransitClassIds(); },
        [&] { return RenameOldSleeves(); },
    });
}

// The UseWithEx column has to exist before SetSleeveUseWithEx can fill it. Jet keeps tables and
// stored queries in one set of names, so both old tables must be dropped before queries of the
// same names can be created.
bool CDRNDbSchema::UpgradeFromBuild102()
{
    return runItems({
        [&] { return m_catalogue->SyncFrameDraftMaterials(54, 57, 2); },
        [&] { return execute(QStringLiteral("alter table Sleeves add UseWithEx Long not null")); },
        [&] { return m_catalogue->SetSleeveUseWithEx(); },
        // The two sleeve lists were tables; they become stored queries of the same names.
        [&] { return execute(QStringLiteral("drop table Sleeves_Configs")); },
        [&] { return execute(QStringLiteral("drop table Sleeves_Configs_EMC")); },
        [&] { return createQueries(sleeveListQueries, 2); },
    });
}

// Transits of type 2 become type 1, after which type 2 no longer occurs in the table. The two
// ranges of custom configurations leave out 148 to 154.
bool CDRNDbSchema::UpgradeFromBuild103()
{
    return runItems({
        [&] { return execute(QStringLiteral("update Transit set Type = 1 where Type = 2")); },
        [&] { return m_catalogue->AddCustomConfigs(86, 147); },
        [&] { return m_catalogue->AddCustomConfigs(155, 172); },
        [&] { return m_catalogue->EnsureCustomConfigOfFrame(); },
    });
}

// The order matters throughout: tables come before the relations between them, and the class and
// sleeve installations are renumbered before they are synced. Wall types are filled before
// SyncWallTypeLinks, because a link needs an existing wall type and an existing installation on
// its two sides.
bool CDRNDbSchema::UpgradeFromBuild104()
{
    CDRNStorage& db = *m_storage;
    return runItems({
        [&] {
            // WallTypeId is a plain Long, not a counter, so whoever inserts a wall type must
            // supply its id.
            return execute(QStringLiteral("create table WallTypes(WallTypeId Long not null constraint PK_WallTypes "
                                          "primary key , RUSName Text(255) not null, ENUName Text(255) not null)"));
        },
        [&] {
            // Here the row's own id is a counter, while the two columns after it hold the ids of
            // the rows being linked.
            return execute(QStringLiteral("create table WallTypes_Classes_Inst(WallTypesClSlId COUNTER not null "
                                          "constraint PK_WallTypesClSl primary key , WallTypeId Long not null , "
                                          "ClassesSleevesInstId Long not null)"));
        },
        [&] {
            // Deleting a wall type also deletes its links to installations.
            return db.CreateRelation(QStringLiteral("FK_WallTypes_WallTypes_Classes_Inst"),
                QStringLiteral("WallTypes"), QStringLiteral("WallTypes_Classes_Inst"),
                JetRelation::CascadeUpdateAndDelete, QStringLiteral("WallTypeId"),
                QStringLiteral("WallTypeId"));
        },
        [&] {
            // RenumberClassSleeveInstallations, called later in this step, starts by deleting the
            // relation of this name and does nothing when it is absent. The relation must
            // therefore be made here, under exactly this name.
            return db.CreateRelation(QStringLiteral("FK_Classes_WallTypes_Classes_Inst"),
                QStringLiteral("ClassesSleeves_Installation"),
                QStringLiteral("WallTypes_Classes_Inst"), JetRelation::CascadeUpdateAndDelete,
                QStringLiteral("ClassesSleevesInstId"), QStringLiteral("ClassesSleevesInstId"));
        },
        [&] {
            // No two wall types may share a Russian name; the next item makes the same rule for
            // the English names.
            return execute(
                QStringLiteral("create unique index ruswalltypeindex on WallTypes (RUSName)"));
        },
        [&] {
            return execute(
                QStringLiteral("create unique index enuwalltypeindex on WallTypes (ENUName)"));
        },
        [&] {
            return execute(QStringLiteral("create unique index walltypeclass on WallTypes_Classes_Inst (WallTypesClSlId)"));
        },
        [&] { return execute(QStringLiteral("alter table Articles add EMCESName Text(50)")); },
        [&] { return execute(QStringLiteral("alter table Strips add IsActive Long not null")); },
        [&] { return m_catalogue->AddTwoClassesWithFrames(); },
        [&] { return m_catalogue->AddCustomConfigs(193, 208); },
        [&] { return RenameOldSleeves(); },
        [&] { return RenumberClassSleeveInstallations(); },
        [&] { return m_catalogue->SyncClassSleeveInstallations(); },
        [&] { return m_catalogue->FillWallTypes(); },
        [&] { return m_catalogue->SyncWallTypeLinks(); },
    });
}

// Works in two parts within one transaction. The first, material installations with their stored
// query and the sleeve names, must succeed. The second replaces the single WallType column by one
// column for each language, and drops the old index before the column it covers, as Jet requires.
// A file that came through build 104 already has ENUName, so for it the second part ends at its
// first statement.
bool CDRNDbSchema::UpgradeFromBuild105()
{
    return inTransaction([&] {
        // The table must exist before its two relations, and the relations before the rows, so
        // that each inserted pair is checked against Materials and InstallationTypes.
        const bool installations
            = execute(QStringLiteral("create table Materials_Installation(MaterialId Long not "
                                     "null, InstallationTypeId "
                                     "Long not null )"))
            && m_storage->CreateRelation(
                QStringLiteral("FK_InstallationTypes_Materials_Installation"),
                QStringLiteral("InstallationTypes"), QStringLiteral("Materials_Installation"),
                JetRelation::CascadeUpdateAndDelete, QStringLiteral("InstallationTypeId"),
                QStringLiteral("InstallationTypeId"))
            && m_storage->CreateRelation(QStringLiteral("FK_Materials_Materials_Installation"),
                QStringLiteral("Materials"), QStringLiteral("Materials_Installation"),
                JetRelation::CascadeUpdateAndDelete, QStringLiteral("MaterialId"),
                QStringLiteral("MaterialId"))
            && m_catalogue->FillMaterialInstallations() && createQueries(materialWallTypeQuery, 1)
            && m_catalogue->RewriteSleeveNames();
        // A failure in the first part fails the step before the layout of the wall types is
        // touched.
        if (!installations)
            return false;
        // The rest converts the wall types of a file that still has their one-column layout;
        // on any other file its first statement fails and what was done above is committed.
        if (!execute(QStringLiteral("alter table WallTypes add ENUName Text(255) not null"))
            || !execute(QStringLiteral("alter table WallTypes add RUSName Text(255) not null"))
            || !execute(QStringLiteral("drop index walltypeindex on WallTypes"))
            || !execute(QStringLiteral("alter table WallTypes drop WallType")))
            return true;
        // By now the old column is gone and the two new ones have just been added, so the names
        // are written from the catalogue and not converted from stored text.
        m_catalogue->RewriteWallTypes();
        // The indexes are made after the names are written. Unlike the indexes of the same names
        // in build 104, they are not unique, so repeated names do not prevent them.
        execute(QStringLiteral("create index ruswalltypeindex on WallTypes(RUSName)"));
        execute(QStringLiteral("create index enuwalltypeindex on WallTypes(ENUName)"));
        return true;
    });
}

// Frame 209 is synced before a custom configuration is added for it, and the drafts from 1198 are
// synced before their articles. The article range reaches further than the draft range, to 1309
// instead of 1279.
bool CDRNDbSchema::UpgradeFromBuild106()
{
    return runItems({
        [&] { return m_catalogue->SyncSleeveDraftMaterials(); },
        [&] { return m_catalogue->AddMissingTable0Modules(); },
        [&] { return m_catalogue->LinkNamedModuleToFrames(); },
        [&] { return m_catalogue->SyncDraftsInfo(1198, 1279); },
        [&] { return m_catalogue->LinkFrameSecondDrafts(68, 70); },
        [&] { return m_catalogue->SyncFrames(12, /*withClass=*/false, 209, 209); },
        [&] { return m_catalogue->AddCustomConfigs(209, 209); },
        [&] { return m_catalogue->SyncDraftArticles(1198, 1309); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild107()
{
    // The same catalogue name decides below whether the file still needs this step.
    const QString module = m_catalogue->laterTable1Module();
    return inTransaction([&] {
        CMFCDaoRecordset modules(m_storage);
        if (!modules.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from SealingModules")))
            return false;
        // The name goes in through a marker, which leaves its quoting to FormatSql.
        QString filter;
        FormatSql(filter, QStringLiteral("ModuleName = {*}"), {module});
        // A file that has the module already needs nothing.
        if (modules.FindFirst(filter))
            return true;
        // The recordset reads the table the new module is about to be added to, so it is closed
        // before the catalogue writes.
        modules.Close();
        // The module comes before its links, which refer to it.
        if (!m_catalogue->AddTable1Models51Up())
            return false;
        // Both links are required: if frame 177 is linked but 179 fails, the step returns false
        // and the new module is not kept either.
        for (long frameId : build107Frames) {
            if (!m_catalogue->LinkTable1ModuleToFrame(frameId))
                return false;
        }
        return true;
    });
}

// Removes the links between three wall types and installation type 2 for two classes and four
// sleeves, which covers up to 3 x 2 x 4 = 24 combinations of names. The rows are found by name, so
// a wall type whose Russian name differs from the list keeps its links.
bool CDRNDbSchema::UpgradeFromBuild108()
{
    QStringList classes;
    for (int classIndex : build108Classes)
        classes << m_catalogue->className(classIndex);
    QStringList sleeves;
    for (int sleeveIndex : build108Sleeves)
        sleeves << m_catalogue->sleeveName(sleeveIndex);
    return inTransaction([&] {
        // A snapshot is a fixed copy of the result, so deleting links inside the loop does not
        // disturb the walk through it.
        CMFCDaoRecordset links(m_storage);
        // The joins lead from the link over the installation to the pair of class and sleeve, and
        // from there to the names. The three lists are put in by one call of arg, so a percent
        // sign inside a name is not mistaken for a marker.
        if (!links.Open(
                CMFCDaoRecordset::dbOpenSnapshot,
                QStringLiteral("select WallTypesClSlId from WallTypes_Classes_Inst, WallTypes, ClassesSleeves_Installation, "
                               "ClassesSleeves, Sleeves, Classes where WallTypes_Classes_Inst.WallTypeId = "
                               "WallTypes.WalltypeId and WallTypes_Classes_Inst.ClassesSleevesInstId = "
                               "ClassesSleeves_Installation.ClassesSleevesInstId and "
                               "ClassesSleeves_Installation.ClassesSleevesId = ClassesSleeves.ClassesSleevesId and "
                               "ClassesSleeves.SleeveId = Sleeves.SleeveId and ClassesSleeves.ClassId = Classes.ClassId "
                               "and WallTypes.RUSName in (%1) and Classes.Name in (%2) and Sleeves.Name in (%3) and "
                               "ClassesSleeves_Installation.InstallationTypeId = 2")
                    .arg(quotedList(build108WallTypes), quotedList(classes), quotedList(sleeves))))
            return false;
        // With no matching links the loop does not run and the step succeeds unchanged. One id
        // that cannot be read or one failed delete fails the whole step.
        for (; !links.IsEOF(); links.MoveNext()) {
            CDatabaseId link;
            if (!links.GetId(QStringLiteral("WallTypesClSlId"), link)
                || !execute(QStringLiteral("delete from WallTypes_Classes_Inst where WallTypesClSlId = {*}"), {link}))
                return false;
        }
        return true;
    });
}

bool CDRNDbSchema::UpgradeFromBuild109()
{
    return runItems({[&] { return m_catalogue->SplitClassDrafts(); }});
}

// The column is first added without "not null", then RewriteInstallationTypes writes the rows, and
// only then is the column made "not null".
bool CDRNDbSchema::UpgradeFromBuild110()
{
    return inTransaction([&] {
        // A file that has the column already changes nothing.
        if (!execute(QStringLiteral("alter table InstallationTypes add IsMirror YesNo")))
            return true;
        // Once the column has been added, a failure here fails the step, so the file does not keep
        // a column whose values were never written.
        return m_catalogue->RewriteInstallationTypes()
            && execute(QStringLiteral("alter table InstallationTypes alter IsMirror YesNo not null"));
    });
}

// The column has no default, so projects stored before hold Null in it until a value is written;
// code that reads it must allow for that.
bool CDRNDbSchema::UpgradeFromBuild111()
{
    return runItems({[&] { return execute(QStringLiteral("ALTER TABLE Project ADD COLUMN ModulesEMCType int")); }});
}

// Frames 210 to 213 are synced first, since the draft links and custom configurations that follow
// are for those frames. Frames 151 to 154 get their second drafts only after drafts 1433 to 1536
// are synced. Number 1433 lies in both article ranges and is synced twice, before and after the
// drafts.
bool CDRNDbSchema::UpgradeFromBuild112()
{
    return runItems({
        [&] { return m_catalogue->SyncFrames(27, /*withClass=*/false, 210, 213); },
        [&] { return m_catalogue->LinkFrameSecondDrafts(210, 213); },
        [&] { return m_catalogue->AddCustomConfigs(210, 213); },
        [&] { return m_catalogue->SyncDraftArticles(1429, 1433); },
        [&] { return m_catalogue->SyncDraftsInfo(1433, 1536); },
        [&] { return m_catalogue->LinkFrameSecondDrafts(151, 154); },
        [&] { return m_catalogue->SyncDraftArticles(1433, 1536); },
    });
}
