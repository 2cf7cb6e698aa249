// The upgrade steps of builds 113 to 124: installation ids, cable types and per-project cables,
// localised and ES article columns, report settings, classes and frames of later builds,
// catalogue repairs.
#include "db/schema/CDRNDbSchema.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/JetRelation.h"
#include "db/schema/CatalogueServices.h"

#include <span>
#include <vector>

namespace {

// The localised article columns of build 115.
constexpr const char* localArticleColumns[] = {
    "NameEnu", "NameLocal", "ExNameEnu", "ExNameLocal", "ArticleLocal", "ExArticleLocal",
};

// The ES article columns that replace Articles.EMCESName.
constexpr const char* esArticleColumns[] = {
    "ESArticleEnu", "ESArticleLocal", "ESExArticleEnu", "ESExArticleLocal",
    "ESNameEnu",    "ESNameLocal",    "ESExNameEnu",    "ESExNameLocal",
};

// The measurements of draft "8x9" of two classes that build 116 corrects, in order.
struct DraftCorrection {
    // Goes into the statement text through %1, because a parameter can stand for a value but not
    // for a column name. It must therefore be the exact name of a column of DraftsInfo.
    const char* column;
    int value;
    // The index of the class in the catalogue, not its ClassId in the database.
    // UpgradeFromBuild116 turns it into the class name that the statement compares.
    int classIndex;
};

constexpr DraftCorrection build116Corrections[] = {
    {"ApertureNumY", 1, 36}, {"ExternalY", 410, 36}, {"ApertureY", 305, 36}, {"ApertureNumY", 1, 37}, {"ApertureY", 305, 37},
};

// The article rows of frame and draft pairs (database ids) that build 118 removes, those
// without a second material or installation type.
struct ArticleRow {
    int frameId;
    int draftInfoId;
};

// Frame and draft together select a row: draft 752 stands here twice, with frame 108 and with
// frame 114, so the draft id alone would not do.
constexpr ArticleRow obsoleteArticleRows[] = {
    {90, 746}, {93, 747}, {96, 748}, {99, 749}, {102, 750}, {105, 751}, {108, 752}, {111, 753}, {114, 752}, {120, 754},
};

// The frames of the classes build 114 adds, by class record with their frame records (both
// included).
struct ClassFrames {
    int classIndex;
    int first;
    int last;
};

// The ranges follow each other without a gap, from 226 to 269. Class 40 has the three records 247
// to 249, the same range that UpgradeFromBuild114 later passes to SyncStandardConfigs.
constexpr ClassFrames build114Frames[] = {
    {38, 226, 238}, {39, 239, 246}, {40, 247, 249}, {41, 250, 253}, {42, 254, 259}, {43, 260, 269},
};

// The statement of one build-116 correction.
QString draftCorrection(const DraftCorrection& correction)
{
    // Only the column is filled in here. The three {*} marks stay for execute and take, in this
    // order, the new value, the class name and the draft name. The subselect goes from the class
    // over its frames to their drafts, so a draft of the same name that is linked only to other
    // classes is left alone.
    return QStringLiteral("UPDATE DraftsInfo SET %1 = {*} WHERE DraftInfoId = (select DraftsInfo.DraftInfoId from "
                          "FramesDraftsInfo, Classes, Frames, DraftsInfo where Classes.Name = {*} and Frames.ClassId "
                          "= Classes.ClassId and Frames.FrameId = FramesDraftsInfo.FrameId and "
                          "DraftsInfo.DraftInfoId = FramesDraftsInfo.DraftInfoId and DraftsInfo.DraftInfoName = {*})")
        .arg(QLatin1String(correction.column));
}

} // namespace

// Runs one statement per column and stops at the first that fails. Columns added before the
// failure are not taken back here; both callers run it inside a transaction for that reason.
bool CDRNDbSchema::AddArticleColumns(std::span<const char* const> columns)
{
    for (const char* column : columns) {
        // The columns allow Null, so existing articles are accepted as they are and hold no text
        // until a later item of the step writes it.
        if (!execute(QStringLiteral("alter table Articles add %1 VarChar(255) null").arg(QLatin1String(column))))
            return false;
    }
    return true;
}

// Changes the table first and lets the catalogue work on the articles afterwards, so that the
// eight new columns exist by then. Nothing is copied out of EMCESName before it is dropped.
bool CDRNDbSchema::UpgradeFromBuild123()
{
    return inTransaction([&] {
        if (!execute(QStringLiteral("alter table Articles drop column EMCESName")) || !AddArticleColumns(esArticleColumns))
            return false;
        // UpgradeFromBuild122 makes the same three calls, but at that point the ES columns are not
        // there yet. They are repeated here with the columns in place.
        return m_catalogue->UpsertComprUnitArticles() && m_catalogue->SyncDraftArticles(1087, 1104)
            && m_catalogue->SyncDraftArticles(1429, 1536);
    });
}

// Renames frame type 23 of one class to 25, in the frames and in their drafts. The index on class
// and type is dropped first because a renamed frame may meet an existing 25 of its class.
// RemoveDuplicateFrames has to run before the last item, since a unique index cannot be built
// while a pair occurs twice.
bool CDRNDbSchema::UpgradeFromBuild124()
{
    return runItems({
        [&] { return execute(QStringLiteral("drop index frametypesizeindex on Frames")); },
        [&] {
            // The two 23s are different things: the text '23' is the frame type being replaced,
            // the number 23 is the index of the class in the catalogue. The class id is looked up
            // when the item runs, not when the list is built.
            return execute(QStringLiteral("update Frames set FrameType = '25' where FrameType = '23' and ClassId = {*}"),
                           {m_catalogue->GetClassIdByIndex(23)});
        },
        [&] {
            // Gives the drafts the same new name as the frames. The values fill the marks in the
            // order new name, class name, old name; swapping the first and the last would rename
            // in the wrong direction.
            return execute(
                QStringLiteral("UPDATE DraftsInfo SET DraftInfoName = {*} WHERE DraftInfoId = (select "
                               "DraftsInfo.DraftInfoId from FramesDraftsInfo, Classes, Frames, DraftsInfo where "
                               "Classes.Name = {*} and Frames.ClassId = Classes.ClassId and Frames.FrameId = "
                               "FramesDraftsInfo.FrameId and DraftsInfo.DraftInfoId = FramesDraftsInfo.DraftInfoId and "
                               "DraftsInfo.DraftInfoName = {*})"),
                {QStringLiteral("25"), m_catalogue->className(23), QStringLiteral("23")});
        },
        [&] { return m_catalogue->SyncFrameArticles(81, 81); },
        [&] { return m_catalogue->SyncFrameArticles(54, 67); },
        [&] { return m_catalogue->SyncClassCombinations(); },
        [&] { return RemoveDuplicateFrames(); },
        [&] { return execute(QStringLiteral("create unique index frametypesizeindex on Frames (ClassId, FrameType)")); },
    });
}

// Gives the cable types a sort order of their own. SortOrder starts as a copy of CableTypeId, so
// type 3 gets 3; as the ids are a primary key the values differ, which the unique index on
// SortOrder needs. Once the name index is dropped two types may share a name, until
// UpgradeFromBuild125 creates that index again.
bool CDRNDbSchema::UpgradeFromBuild120()
{
    return runItems({
        [&] { return m_catalogue->SyncClasses(); },
        [&] { return m_catalogue->SyncFrames(44, /*withClass=*/false, 270, 273); },
        [&] { return execute(QStringLiteral("alter table CablesTypes add SortOrder long")); },
        [&] { return execute(QStringLiteral("update CablesTypes set SortOrder = CableTypeId")); },
        [&] {
            // The result is ignored and the item reports success, so a failed drop, for instance
            // because the column does not exist, does not end the step.
            execute(QStringLiteral("alter table Frames drop column MaxPipesNo"));
            return true;
        },
        [&] { return execute(QStringLiteral("drop index cablestypesname on CablesTypes")); },
        [&] { return execute(QStringLiteral("create unique index SortOrderIndex on CablesTypes (SortOrder)")); },
        [&] { return execute(QStringLiteral("update Frames set MaxCablesNo = {*} where ClassId = {*}"), {-1, 36}); },
    });
}

// Makes ProjectCables the one table of cables. Its rows first take project and kind from their
// group, then the groups go. Cables without a project cable get one from ConvertTransitCables.
// TransitCables is rebuilt as the link between project cables and transits, ModulesCables is
// pointed at the new ids, and only then is Cables dropped, because each of these items still reads
// it.
bool CDRNDbSchema::UpgradeFromBuild121()
{
    CDRNStorage& db = *m_storage;
    // Both sides join on CableId and ProjectCables is passed as the main table. With the cascade,
    // deleting a project cable also deletes its rows in the linked table.
    const auto relate = [&db](const char* name, const char* table, const char* foreignTable) {
        return db.CreateRelation(QString::fromLatin1(name), QString::fromLatin1(table),
            QString::fromLatin1(foreignTable), JetRelation::CascadeUpdateAndDelete,
            QStringLiteral("CableId"), QStringLiteral("CableId"));
    };
    // One transaction, unlike the other steps without one: a conversion that stops half-way
    // would leave the cables of the projects partly in the old tables and partly in the new.
    return runItems({
        [&] { return execute(QStringLiteral("alter table ProjectCables add IsCable YesNo ")); },
        [&] { return execute(QStringLiteral("alter table ProjectCables add ProjectId integer ")); },
        [&] { return db.DeleteRelation(QStringLiteral("FK_GroupOfCablesAndPipes_Project")); },
        [&] { return db.DeleteRelation(QStringLiteral("FK_ProjectCables_GroupOfCablesAndPipes")); },
        // The inner joins of the update: the rows without a group keep their values.
        [&] {
            // Has to run while GroupId and CablesPipesGroups still exist; both are dropped further
            // down. A cable of group 5, where group 5 belongs to project 2, gets ProjectId 2.
            return execute(QStringLiteral("update ProjectCables set ProjectId = (select CablesPipesGroups.ProjectId from "
                                          "CablesPipesGroups where CablesPipesGroups.GroupId = ProjectCables.GroupId) "
                                          "where GroupId in (select GroupId from CablesPipesGroups)"));
        },
        [&] {
            return execute(QStringLiteral("update ProjectCables set IsCable = (select CablesPipesGroups.IsForCable from "
                                          "CablesPipesGroups where CablesPipesGroups.GroupId = ProjectCables.GroupId) "
                                          "where GroupId in (select GroupId from CablesPipesGroups)"));
        },
        [&] { return execute(QStringLiteral("alter table ProjectCables drop column GroupId")); },
        [&] { return execute(QStringLiteral("drop table CablesPipesGroups")); },
        [&] { return execute(QStringLiteral("alter table Cables add column ProjectId int")); },
        [&] { return execute(QStringLiteral("delete from Cables where TransitId is null")); },
        // The left join of the update: a cable of no transit gets no project.
        [&] {
            return execute(QStringLiteral("update Cables set ProjectId = (select Transit.ProjectId from Transit where "
                                          "Transit.TransitId = Cables.TransitId)"));
        },
        [&] { return ConvertTransitCables(); },
        [&] {
            // The column was added without this rule because the existing rows had no project at
            // first. It is tightened only after the rows with a group have taken theirs and
            // ConvertTransitCables has added its rows, each with a project.
            return execute(
                QStringLiteral("alter table ProjectCables alter ProjectId integer not null"));
        },
        [&] {
            // Takes the place of the two relations that led from the project over the group to the
            // cable. It comes after ProjectId is filled, as the relation requires the projects
            // named there to exist.
            return db.CreateRelation(QStringLiteral("FK_ProjectCables_Project"),
                QStringLiteral("Project"), QStringLiteral("ProjectCables"),
                JetRelation::CascadeUpdateAndDelete, QStringLiteral("ProjectId"),
                QStringLiteral("ProjectId"));
        },
        [&] {
            // Clears the way for the create that follows. The result is ignored, so a database
            // without this table goes on as well.
            execute(QStringLiteral("drop table TransitCables"));
            return true;
        },
        [&] {
            // The counter gives rows with the same cable and transit a number that tells them
            // apart. It is needed only until the duplicates are removed and the unique index holds
            // the pair; the last item drops it.
            return execute(QStringLiteral("create table TransitCables(TransitCablesId COUNTER not null, CableId Long not "
                                          "null, TransitId integer not null)"));
        },
        [&] {
            // From here on CableId means the id in ProjectCables, not the old Cables.CableId. Two
            // old cables with the same project cable on one transit produce the same pair twice,
            // which is why RemoveDuplicateTransitCables runs before the unique index.
            return execute(QStringLiteral(
                "insert into TransitCables (CableId, TransitId) select ProjectCableId, TransitId from Cables"));
        },
        [&] { return db.DeleteRelation(QStringLiteral("FK_ModulesCables_Cables")); },
        [&] {
            // Translates old ids into new ones: a row with CableId 12, whose Cables row has
            // ProjectCableId 40, becomes 40. The relation to Cables must be gone by now because 40
            // need not be an id of that table, and Cables itself must still be there to be read.
            return execute(QStringLiteral("update ModulesCables set CableId = (select Cables.ProjectCableId from Cables "
                                          "where Cables.CableId = ModulesCables.CableId)"));
        },
        [&] { return relate("FK_ModulesCables_ProjectCables", "ProjectCables", "ModulesCables"); },
        [&] { return execute(QStringLiteral("drop table Cables")); },
        [&] { return relate("FK_Cables_ProjectCables", "ProjectCables", "TransitCables"); },
        [&] { return RemoveDuplicateTransitCables(); },
        [&] {
            return execute(QStringLiteral(
                "create unique index transitidcableid on TransitCables (CableId, TransitId)"));
        },
        [&] {
            return execute(QStringLiteral(
                "create unique index cableidsealedposid on ModulesCables (CableId, SealedPosId)"));
        },
        [&] {
            return execute(QStringLiteral("alter table TransitCables drop column TransitCablesId"));
        },
    });
}

// Adds a ProjectCables row for each cable that has none yet and stores the new id in
// Cables.ProjectCableId, from which the later items fill TransitCables and ModulesCables. It needs
// ProjectId in both tables and IsCable in ProjectCables, so it can run only after those items of
// UpgradeFromBuild121. The first failed write ends it, and the rows already added are left to the
// caller's transaction.
bool CDRNDbSchema::ConvertTransitCables()
{
    CMFCDaoRecordset cables(m_storage);
    CMFCDaoRecordset projectCables(m_storage);
    if (!cables.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Cables"))
        || !projectCables.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from ProjectCables")))
        return false;
    // A column that cannot be read keeps its default; an invalid id is written as Null.
    const auto readId = [&cables](const char* column) {
        // A new id for each call: if the read fails, the invalid id is returned and not the value
        // of an earlier column or row.
        CDatabaseId id;
        cables.GetId(QString::fromLatin1(column), id);
        return id;
    };
    const auto writeId = [&projectCables](const char* column, const CDatabaseId& id) {
        // Storing Null keeps an absent mark, category or type from being written as an id that
        // names no row.
        return id.IsValid() ? projectCables.SetId(QString::fromLatin1(column), id)
                            : projectCables.SetNull(QString::fromLatin1(column));
    };
    for (; !cables.IsEOF(); cables.MoveNext()) {
        // This cable already has its project cable; adding another would list it twice in the
        // project.
        if (readId("ProjectCableId").IsValid())
            continue;
        const CDatabaseId projectId = readId("ProjectId");
        // A cable whose transit is gone belongs to no project: it goes with the old table.
        if (!projectId.IsValid())
            continue;
        QString journalId;
        double diameter = 0.0;
        long isPlastic = 0;
        // In a Jet Yes/No column, Yes is stored as -1. A row whose IsCable cannot be read
        // therefore counts as a cable, not as a pipe.
        long isCable = -1;
        cables.GetString(QStringLiteral("JournalId"), journalId);
        cables.GetDouble(QStringLiteral("Diameter"), diameter);
        cables.GetLong(QStringLiteral("IsPlastic"), isPlastic);
        cables.GetLong(QStringLiteral("IsCable"), isCable);
        // Receives the id of the new row. It is read between AddNew and Update, because after
        // Update a DAO recordset does not stand on the added record but on the one that was
        // current before.
        CDatabaseId cableId;
        // The calls are joined by || and run from left to right, so the first failure skips the
        // rest. The new row is saved before the old cable is edited, so no cable refers to a
        // project cable that was not stored. Diameter is kept under the name ExternalDiameter.
        if (!projectCables.AddNew() || !projectCables.SetId(QStringLiteral("ProjectId"), projectId)
            || !projectCables.SetString(QStringLiteral("JournalId"), journalId)
            || !writeId("MarkCableId", readId("MarkCableId")) || !writeId("MarkPipeId", readId("MarkPipeId"))
            || !projectCables.SetDouble(QStringLiteral("ExternalDiameter"), diameter)
            || !writeId("CategoryCableId", readId("CategoryCableId"))
            || !writeId("CategoryPipeId", readId("CategoryPipeId"))
            || !projectCables.SetLong(QStringLiteral("IsPlastic"), isPlastic)
            || !writeId("CableTypeId", readId("CableTypeId")) || !projectCables.SetLong(QStringLiteral("IsCable"), isCable)
            || !projectCables.GetId(QStringLiteral("CableId"), cableId) || !projectCables.Update()
            || !cables.Edit() || !cables.SetId(QStringLiteral("ProjectCableId"), cableId) || !cables.Update())
            return false;
    }
    return true;
}

// Brings in the frame records 274 to 295 of four classes, then their articles, drafts and modules.
// The order matters for the links: RelinkFrameModules selects frames and modules by name patterns,
// so the frames and the two sealing modules are brought in before it runs. The standard
// configurations cover records 282 to 295, those of classes 16 and 31.
bool CDRNDbSchema::UpgradeFromBuild122()
{
    // The star is the wildcard of the Like operator in Jet. Classes 36, 37 and 44 are linked with
    // the first family, classes 31 and 16 with the second.
    const QString familyA = m_catalogue->moduleFamily(0) + QStringLiteral("*");
    const QString familyB = m_catalogue->moduleFamily(1) + QStringLiteral("*");
    return runItems({
        [&] { return RenameEmcFrameTypes(); },
        [&] { return m_catalogue->SyncFrames(36, /*withClass=*/false, 274, 277); },
        [&] { return m_catalogue->SyncFrames(37, /*withClass=*/false, 278, 281); },
        [&] { return m_catalogue->SyncFrames(16, /*withClass=*/false, 282, 283); },
        [&] { return m_catalogue->SyncFrames(31, /*withClass=*/false, 284, 295); },
        [&] { return m_catalogue->SyncDraftArticles(1868, 1988); },
        [&] { return m_catalogue->SyncDraftArticles(1988, 2108); },
        [&] { return m_catalogue->SyncDraftArticles(1828, 1868); },
        [&] { return m_catalogue->SyncDraftArticles(672, 712); },
        [&] { return m_catalogue->SyncDraftArticles(2108, 2110); },
        [&] { return m_catalogue->SyncDraftArticles(2110, 2122); },
        [&] { return m_catalogue->UpdateFrameDraftsInfo(); },
        [&] { return m_catalogue->SyncAllFrameRows(); },
        [&] { return m_catalogue->UpsertSealingModule(1, 41); },
        [&] { return m_catalogue->UpsertSealingModule(1, 42); },
        [&] { return m_catalogue->SyncStandardConfigs(282, 295); },
        [&] { return m_catalogue->SyncStandardConfigArticles(); },
        [&] { return RelinkFrameModules(classPattern(36), familyA); },
        [&] { return RelinkFrameModules(classPattern(37, /*cutLastWord=*/true), familyA); },
        [&] { return RelinkFrameModules(classPattern(44), familyA); },
        [&] { return RelinkFrameModules(classPattern(31), familyB); },
        [&] { return RelinkFrameModules(classPattern(16), familyB); },
        [&] { return m_catalogue->SyncFrameArticles(134, 143); },
        [&] { return m_catalogue->SyncDraftArticles(1087, 1104); },
        [&] { return m_catalogue->SyncDraftArticles(1429, 1536); },
        [&] { return m_catalogue->UpsertComprUnitArticles(); },
        [&] { return m_catalogue->SyncDraftsInfo(751, 752); },
        [&] { return m_catalogue->SyncDraftsInfo(1848, 1858); },
        [&] { return RemoveDuplicateSleeveCombinations(); },
    });
}

// The results are gathered in one flag, so the step reports failure when a single item failed,
// although the items after it have run and their changes stay. If Classes cannot be opened it
// gives up before changing anything.
bool CDRNDbSchema::UpgradeFromBuild113()
{
    // No transaction: every item is tried and only the renumbering ends the step early.
    CMFCDaoRecordset classes(m_storage);
    if (!classes.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Classes")))
        return false;
    bool done = m_catalogue->SyncClasses();
    // The call stands to the left of && on purpose: with done first, one earlier failure would
    // make the operator skip the call, and the remaining items would not be tried.
    done = m_catalogue->SyncFrames(36, /*withClass=*/false, 214, 221) && done;
    done = m_catalogue->SyncFrames(37, /*withClass=*/false, 222, 225) && done;
    done = m_catalogue->SyncDraftArticles(1536, 1660) && done;
    done = m_catalogue->SyncDraftArticles(1660, 1780) && done;
    done = m_catalogue->RemoveDuplicateInstallations(7) && done;
    // The index is replaced after RemoveDuplicateInstallations, since a unique index cannot be
    // created over rows that repeat the same pair.
    done = execute(QStringLiteral("drop index ClSlInstIndex on ClassesSleeves_Installation")) && done;
    done = execute(QStringLiteral("create unique index ClSlInstIndex on ClassesSleeves_Installation "
                                  "(InstallationTypeId, ClassesSleevesId)"))
        && done;
    // The renumbering comes before SyncClassSleeveInstallations here and in the steps of builds
    // 114, 117 and 118. If it fails, the synchronisation must not run over rows that still have
    // their old numbers.
    if (!RenumberClassSleeveInstallations())
        return false;
    done = m_catalogue->SyncClassSleeveInstallations() && done;
    done = m_catalogue->SyncInstallationStrips(0) && done;
    return m_catalogue->SyncWallTypeLinks() && done;
}

// Adds the classes 38 to 43 with their frames, sleeves and modules. New columns come before the
// calls that work on their tables: IsFireResistance before SyncClasses, MaxCablesNo before
// SyncFrames. The items are kept in a vector and run by a plain loop because runItems would put
// them into a transaction.
bool CDRNDbSchema::UpgradeFromBuild114()
{
    // No transaction: the first item that fails ends the step, and what ran before stays.
    const QString class37 = m_catalogue->className(37);
    const std::vector<std::function<bool()>> items = {
        [&] { return RenameOldSleeves(); },
        [&] { return LinkFrameDraft(); },
        [&] { return m_catalogue->SyncSleeves(); },
        // The four sizes of sleeve 11 draw drafts 1824 to 1827: all four are added.
        [&] { return m_catalogue->AddDraftsInfoRange(1824, 1827); },
        [&] { return m_catalogue->AddSleeveTypes(11); },
        [&] { return m_catalogue->SyncSleeveDraftMaterials(); },
        [&] {
            // The class had the name it has now without its last word.
            const qsizetype blank = class37.lastIndexOf(QLatin1Char(' '));
            // A name "A B C" gives "A B". Without a blank the position is -1, and left(-1) would
            // return the whole name, so that case is handled apart. The rename runs before
            // SyncClasses, which then finds the row under its present name.
            const QString earlier = blank < 0 ? QString() : class37.left(blank);
            return execute(QStringLiteral("update Classes set Name = {*} where Name = {*}"), {class37, earlier});
        },
        [&] { return execute(QStringLiteral("ALTER TABLE Classes add column IsFireResistance Long not null")); },
        [&] { return m_catalogue->SyncClasses(); },
        [&] { return execute(QStringLiteral("ALTER TABLE Frames add column MaxCablesNo Long null")); },
        [&] {
            // SyncClasses has run before, so the classes are in place when their frames are
            // brought in. The first range that fails ends the item and with it the step.
            for (const ClassFrames& frames : build114Frames) {
                if (!m_catalogue->SyncFrames(frames.classIndex, /*withClass=*/false, frames.first, frames.last))
                    return false;
            }
            return true;
        },
        [&] { return m_catalogue->SyncDraftArticles(1780, 1824) && m_catalogue->SyncDraftArticles(1824, 1828); },
        [&] {
            return m_catalogue->SyncDraftArticlesByName(1051, 1072) && m_catalogue->SyncDraftArticlesByName(1044, 1051)
                && m_catalogue->SyncDraftArticlesByName(1104, 1105);
        },
        [&] { return RenumberClassSleeveInstallations(); },
        [&] {
            return m_catalogue->SyncClassSleeveInstallations() && m_catalogue->SyncInstallationStrips(0)
                && m_catalogue->SyncWallTypeLinks();
        },
        [&] { return RelinkFrameModules(classPattern(36), m_catalogue->moduleFamily(0) + QStringLiteral("*")); },
        [&] { return m_catalogue->AddTable9Modules(); },
        [&] { return LinkSuffixFamilyToClass(40); },
        [&] { return m_catalogue->SyncStandardConfigs(247, 249); },
    };
    for (const std::function<bool()>& item : items) {
        if (!item())
            return false;
    }
    // The result is not looked at: the step counts as done even if the articles of the standard
    // configurations could not be brought up to date.
    m_catalogue->SyncStandardConfigArticles();
    return true;
}

// Links the modules of the first family that carry the suffix to the frames of one class. The
// frames of that class and the modules must be in the database already, as the statement only
// pairs rows it finds; UpgradeFromBuild114 therefore calls it after SyncFrames and
// AddTable9Modules.
bool CDRNDbSchema::LinkSuffixFamilyToClass(int classIndex)
{
    // The family's modules whose names end in the suffix of the modules never relinked; a
    // catalogue that names no such suffix has none of them to link.
    const QString suffix = m_catalogue->relinkExclusionSuffix();
    // Without this return the pattern would end in the star and match each module of the family
    // whose name goes on after a blank.
    if (suffix.isEmpty())
        return true;
    // Modules and frames are not joined by a condition, so each matching module is paired with
    // each frame of the class: two modules and three frames give six rows. With family "F" and
    // suffix "S" the pattern is "F *S".
    return execute(QStringLiteral("INSERT INTO FramesSealingModules ( SealingModuleId, FrameId, SpecialPos ) SELECT "
                                  "SealingModuleId, FrameId, 0 FROM SealingModules, Frames, Classes WHERE "
                                  "SealingModules.ModuleName like {*} and Classes.ClassId = Frames.ClassId And "
                                  "Classes.Name = {*}"),
                   {m_catalogue->moduleFamily(0) + QStringLiteral(" *") + suffix, m_catalogue->className(classIndex)});
}

// Creates the cable types and ties the existing tables to them. A relation needs both its tables
// and its fields, so CablesTypes comes first and the CableTypeId columns are added before their
// relations. FoldEmcFlagIntoConfigType reads UIShowOnlyEMC and must run before the last item drops
// that column.
bool CDRNDbSchema::UpgradeFromBuild115()
{
    const auto relateCableTypes = [this](const char* name, const char* foreignTable, long attributes,
                                         const char* foreignField) {
        return m_storage->CreateRelation(QString::fromLatin1(name), QStringLiteral("CablesTypes"),
                                         QString::fromLatin1(foreignTable), attributes, QStringLiteral("CableTypeId"),
                                         QString::fromLatin1(foreignField));
    };
    return runItems({
        [&] { return AddArticleColumns(localArticleColumns); },
        [&] { return m_catalogue->SyncFrameArticles(0, 318); },
        [&] { return m_catalogue->SyncModuleArticles(); },
        [&] {
            return execute(QStringLiteral("create table CablesTypes(CableTypeId Counter not null constraint "
                                          "PK_CablesTypes primary key, Name text(50) not null, Color long)"));
        },
        [&] {
            return execute(QStringLiteral(
                "create table CablesTypesCompatibility ( FirstTypeId long not null, SecondTypeId long not null)"));
        },
        [&] {
            return relateCableTypes("FK_CablesTypes_CablesTypesCompatibility_1",
                "CablesTypesCompatibility", JetRelation::CascadeUpdateAndDelete, "FirstTypeId");
        },
        [&] {
            // Only the first of the two relations cascades deletes. Deleting type 3 takes the pair
            // (3, 5) with it, while the pair (5, 3) is not covered by this cascade.
            return relateCableTypes("FK_CablesTypes_CablesTypesCompatibility_2",
                "CablesTypesCompatibility", JetRelation::CascadeUpdate, "SecondTypeId");
        },
        [&] {
            return execute(
                QStringLiteral("create unique index cablestypesname on CablesTypes (Name)"));
        },
        [&] {
            // The index keeps a pair from being stored twice in the same order; (3, 5) and (5, 3)
            // still count as two different pairs.
            return execute(QStringLiteral("create unique index CablesTypesCompatibilityIndex on "
                                          "CablesTypesCompatibility (FirstTypeId , SecondTypeId)"));
        },
        [&] {
            return execute(QStringLiteral("alter table ProjectCables add CableTypeId integer"));
        },
        [&] { return execute(QStringLiteral("alter table Cables add CableTypeId integer")); },
        [&] {
            return relateCableTypes("FK_ProjectCables_CablesTypes", "ProjectCables",
                JetRelation::CascadeUpdateAndDelete, "CableTypeId");
        },
        [&] {
            // Unlike the relation of ProjectCables above, this one passes on changed ids but not
            // deletions.
            return relateCableTypes(
                "FK_Cables_CablesTypes", "Cables", JetRelation::CascadeUpdate, "CableTypeId");
        },
        [&] {
            return execute(QStringLiteral("ALTER TABLE Transit add IsLocalProduct YesNo not null"));
        },
        [&] {
            return execute(QStringLiteral("ALTER TABLE Transit add WallType integer not null"));
        },
        [&] {
            return execute(QStringLiteral("ALTER TABLE Transit add InstType integer not null"));
        },
        [&] { return FoldEmcFlagIntoConfigType(); },
        [&] { return execute(QStringLiteral("ALTER TABLE Transit DROP COLUMN UIShowOnlyEMC")); },
    });
}

// Moves the flag UIShowOnlyEMC of each transit into one bit of ConfigType and leaves the other
// bits as they were. It returns false only when the table cannot be opened or a row cannot be
// edited.
bool CDRNDbSchema::FoldEmcFlagIntoConfigType()
{
    // This is a mask and not a bit number: the value 2 is the second lowest bit.
    constexpr long onlyEmcBit = 2;
    CMFCDaoRecordset transits(m_storage);
    if (!transits.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Transit")))
        return false;
    for (; !transits.IsEOF(); transits.MoveNext()) {
        long onlyEmc = 0;
        long configType = 0;
        // A row whose flag or type cannot be read ends the walk; the rows before it are done.
        if (!transits.GetLong(QStringLiteral("UIShowOnlyEMC"), onlyEmc)
            || !transits.GetLong(QStringLiteral("ConfigType"), configType))
            break;
        // The flag decides in both directions, so a bit that was already there does not survive a
        // cleared flag. ConfigType 1 with the flag set becomes 3, and 3 with the flag clear
        // becomes 1. The test is against 0 because Jet stores Yes as -1.
        const long folded = onlyEmc != 0 ? configType | onlyEmcBit : configType & ~onlyEmcBit;
        if (!transits.Edit() || !transits.SetLong(QStringLiteral("ConfigType"), folded))
            return false;
        transits.Update();
    }
    return true;
}

// Applies the five corrections in one transaction, so that a failure does not leave a class with
// only some of its measurements changed. The class names must be the present ones; for class 37
// that is the name UpgradeFromBuild114 gave it.
bool CDRNDbSchema::UpgradeFromBuild116()
{
    return inTransaction([&] {
        for (const DraftCorrection& correction : build116Corrections) {
            // The order of the values follows the marks in draftCorrection. The first correction
            // sets ApertureNumY to 1 in the draft "8x9" that is linked to a frame of class 36.
            if (!execute(draftCorrection(correction),
                         {correction.value, m_catalogue->className(correction.classIndex), QStringLiteral("8x9")}))
                return false;
        }
        return true;
    });
}

bool CDRNDbSchema::UpgradeFromBuild117()
{
    return runItems({
        [&] { return m_catalogue->SyncModuleArticles(); },
        [&] { return RenumberClassSleeveInstallations(); },
        [&] { return m_catalogue->SyncClassSleeveInstallations(); },
    });
}

// Removes what is obsolete before the catalogue is applied again: the article rows go before
// SyncFrameArticles, and the repeated class sleeves before SyncClassSleeveInstallations.
bool CDRNDbSchema::UpgradeFromBuild118()
{
    return runItems({
        // A transit whose installation row is gone keeps its design: only the dangling link
        // is cleared (deleting the transit would take its cables and modules with it).
        [&] {
            return execute(QStringLiteral("update Transit set SealedInstallationId = Null where SealedInstallationId "
                                          "is not null and not exists(select * from SealedInstallation where "
                                          "SealedInstallation.SealedInstallationId = Transit.SealedInstallationId)"));
        },
        [&] {
            for (const ArticleRow& row : obsoleteArticleRows) {
                // A row of the same pair that has a second material or an installation type does
                // not match and stays. The ids come from the constant table above, so they are put
                // straight into the text.
                if (!execute(QStringLiteral("delete * from Articles where FrameId = %1 and DraftInfoId = %2 and "
                                            "IsNull(SecondMaterialId) and IsNull(InstallationTypeId)")
                                 .arg(row.frameId)
                                 .arg(row.draftInfoId)))
                    return false;
            }
            return true;
        },
        [&] { return execute(QStringLiteral("delete * from Articles where FrameId = 55 and DraftInfoId = 713")); },
        [&] { return execute(QStringLiteral("delete * from Articles where FrameId = 56 and DraftInfoId = 713")); },
        [&] { return m_catalogue->SyncFrameArticles(0, 318); },
        [&] { return m_catalogue->UpdateFrameDraftsInfo(); },
        [&] { return RenameOldSleeves(); },
        [&] {
            // The ranges are not in numeric order, as 1076 to 1086 comes last. The records 1087 to
            // 1103 lie in none of them; the steps of builds 122 and 123 have a call that begins at
            // 1087.
            return m_catalogue->SyncDraftArticlesByName(1016, 1043) && m_catalogue->SyncDraftArticlesByName(1044, 1075)
                && m_catalogue->SyncDraftArticlesByName(1104, 1827) && m_catalogue->SyncDraftArticlesByName(1076, 1086);
        },
        [&] { return execute(QStringLiteral("update Strips set IsActive = {*} where Name = '50 x 18' "), {0}); },
        [&] { return RenumberClassSleeveInstallations(); },
        [&] { return RemoveDuplicateClassSleeves(); },
        [&] {
            return m_catalogue->SyncClassSleeveInstallations() && m_catalogue->SyncWallTypeLinks()
                && m_catalogue->SyncInstallationStrips(0);
        },
    });
}

// Transit and Project get the same two settings. The columns are added without a value, so
// existing rows hold Null in them. The EMC frame types are renamed before SyncAllFrameRows, in the
// same order as in UpgradeFromBuild122.
bool CDRNDbSchema::UpgradeFromBuild119()
{
    return runItems({
        [&] { return execute(QStringLiteral("ALTER TABLE Transit add MinPackingPlanReserve double")); },
        [&] { return execute(QStringLiteral("ALTER TABLE Transit add ReportLangId long")); },
        [&] { return execute(QStringLiteral("ALTER TABLE Project add ReportLangId long")); },
        [&] { return execute(QStringLiteral("ALTER TABLE Project add MinPackingPlanReserve double")); },
        [&] { return m_catalogue->SyncStandardConfigArticles(); },
        [&] { return RenameEmcFrameTypes(); },
        [&] { return m_catalogue->SyncAllFrameRows(); },
    });
}
