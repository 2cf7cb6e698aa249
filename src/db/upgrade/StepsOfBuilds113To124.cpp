// The upgrade steps of builds 113 to 124: cable types and per-project cables, localised and
// ES article columns, classes and frames of later builds, catalogue repairs.
#include "db/schema/CDRNDbSchema.h"

#include "db/CDRNStorage.h"
#include "db/schema/CatalogueServices.h"

namespace {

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
