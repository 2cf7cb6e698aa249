// The upgrade steps of builds 113 to 124: cable types and per-project cables, localised and
// ES article columns, classes and frames of later builds, catalogue repairs.
#include "db/schema/CDRNDbSchema.h"

#include "db/CDRNStorage.h"
#include "db/CMFCDaoRecordset.h"
#include "db/schema/CatalogueServices.h"

namespace {

constexpr long cascadeUpdateAndDelete = 4352;

// The ES article columns that replace Articles.EMCESName.
constexpr const char* esArticleColumns[] = {
    "ESArticleEnu", "ESArticleLocal", "ESExArticleEnu", "ESExArticleLocal",
    "ESNameEnu",    "ESNameLocal",    "ESExNameEnu",    "ESExNameLocal",
};

} // namespace

bool CDRNDbSchema::UpgradeFromBuild123()
{
    return inTransaction([&] {
        if (!execute(QStringLiteral("alter table Articles drop column EMCESName")))
            return false;
        for (const char* column : esArticleColumns) {
            if (!execute(QStringLiteral("alter table Articles add %1 VarChar(255) null").arg(QLatin1String(column))))
                return false;
        }
        return m_catalogue->UpsertComprUnitArticles() && m_catalogue->SyncDraftArticles(1087, 1104)
            && m_catalogue->SyncDraftArticles(1429, 1536);
    });
}

bool CDRNDbSchema::UpgradeFromBuild124()
{
    return runItems({
        [&] { return execute(QStringLiteral("drop index frametypesizeindex on Frames")); },
        [&] {
            return execute(QStringLiteral("update Frames set FrameType = '25' where FrameType = '23' and ClassId = {*}"),
                           {m_catalogue->GetClassIdByIndex(23)});
        },
        [&] {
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

bool CDRNDbSchema::UpgradeFromBuild120()
{
    return runItems({
        [&] { return m_catalogue->SyncClasses(); },
        [&] { return m_catalogue->SyncFrames(44, /*withClass=*/false, 270, 273); },
        [&] { return execute(QStringLiteral("alter table CablesTypes add SortOrder long")); },
        [&] { return execute(QStringLiteral("update CablesTypes set SortOrder = CableTypeId")); },
        [&] {
            execute(QStringLiteral("alter table Frames drop column MaxPipesNo"));
            return true;
        },
        [&] { return execute(QStringLiteral("drop index cablestypesname on CablesTypes")); },
        [&] { return execute(QStringLiteral("create unique index SortOrderIndex on CablesTypes (SortOrder)")); },
        [&] { return execute(QStringLiteral("update Frames set MaxCablesNo = {*} where ClassId = {*}"), {-1, 36}); },
    });
}

bool CDRNDbSchema::UpgradeFromBuild121()
{
    CDRNStorage& db = *m_storage;
    const auto relate = [&db](const char* name, const char* table, const char* foreignTable) {
        return db.CreateRelation(QString::fromLatin1(name), QString::fromLatin1(table),
                                 QString::fromLatin1(foreignTable), cascadeUpdateAndDelete, QStringLiteral("CableId"),
                                 QStringLiteral("CableId"));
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
        [&] { return execute(QStringLiteral("alter table ProjectCables alter ProjectId integer not null")); },
        [&] {
            return db.CreateRelation(QStringLiteral("FK_ProjectCables_Project"), QStringLiteral("Project"),
                                     QStringLiteral("ProjectCables"), cascadeUpdateAndDelete,
                                     QStringLiteral("ProjectId"), QStringLiteral("ProjectId"));
        },
        [&] {
            execute(QStringLiteral("drop table TransitCables"));
            return true;
        },
        [&] {
            return execute(QStringLiteral("create table TransitCables(TransitCablesId COUNTER not null, CableId Long not "
                                          "null, TransitId integer not null)"));
        },
        [&] {
            return execute(QStringLiteral(
                "insert into TransitCables (CableId, TransitId) select ProjectCableId, TransitId from Cables"));
        },
        [&] { return db.DeleteRelation(QStringLiteral("FK_ModulesCables_Cables")); },
        [&] {
            return execute(QStringLiteral("update ModulesCables set CableId = (select Cables.ProjectCableId from Cables "
                                          "where Cables.CableId = ModulesCables.CableId)"));
        },
        [&] { return relate("FK_ModulesCables_ProjectCables", "ProjectCables", "ModulesCables"); },
        [&] { return execute(QStringLiteral("drop table Cables")); },
        [&] { return relate("FK_Cables_ProjectCables", "ProjectCables", "TransitCables"); },
        [&] { return RemoveDuplicateTransitCables(); },
        [&] { return execute(QStringLiteral("create unique index transitidcableid on TransitCables (CableId, TransitId)")); },
        [&] { return execute(QStringLiteral("create unique index cableidsealedposid on ModulesCables (CableId, SealedPosId)")); },
        [&] { return execute(QStringLiteral("alter table TransitCables drop column TransitCablesId")); },
    });
}

bool CDRNDbSchema::ConvertTransitCables()
{
    CMFCDaoRecordset cables(m_storage);
    CMFCDaoRecordset projectCables(m_storage);
    if (!cables.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Cables"))
        || !projectCables.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from ProjectCables")))
        return false;
    // A column that cannot be read keeps its default; an invalid id is written as Null.
    const auto readId = [&cables](const char* column) {
        CDatabaseId id;
        cables.GetId(QString::fromLatin1(column), id);
        return id;
    };
    const auto writeId = [&projectCables](const char* column, const CDatabaseId& id) {
        return id.IsValid() ? projectCables.SetId(QString::fromLatin1(column), id)
                            : projectCables.SetNull(QString::fromLatin1(column));
    };
    for (; !cables.IsEOF(); cables.MoveNext()) {
        if (readId("ProjectCableId").IsValid())
            continue;
        const CDatabaseId projectId = readId("ProjectId");
        // A cable whose transit is gone belongs to no project: it goes with the old table.
        if (!projectId.IsValid())
            continue;
        QString journalId;
        double diameter = 0.0;
        long isPlastic = 0;
        long isCable = -1;
        cables.GetString(QStringLiteral("JournalId"), journalId);
        cables.GetDouble(QStringLiteral("Diameter"), diameter);
        cables.GetLong(QStringLiteral("IsPlastic"), isPlastic);
        cables.GetLong(QStringLiteral("IsCable"), isCable);
        CDatabaseId cableId;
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

bool CDRNDbSchema::UpgradeFromBuild122()
{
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
        [&] { return m_catalogue->UpsertTable1Module(41); },
        [&] { return m_catalogue->UpsertTable1Module(42); },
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
