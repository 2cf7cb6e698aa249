#include "catalogue/sync/DraftArticleSynchronizer.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/DraftArticleRows.h"
#include "catalogue/sync/DraftSynchronizer.h"
#include "catalogue/sync/FrameDraftNames.h"
#include "catalogue/sync/RecordName_p.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"


#include <algorithm>
#include <cstring>
#include <map>
#include <vector>

namespace {

bool isEmpty(const char* text)
{
    return !text || !*text;
}

/// The items of a material block, up to the first whose two article numbers are absent.
template <typename Visit> bool forEachItem(const MaterialVariant& variant, Visit visit)
{
    for (const ArticleItem& item : variant.Items) {
        if (!item.Name && !item.ExName)
            break;
        if (!visit(item))
            return false;
    }
    return true;
}

/// The material blocks of a draft, up to the first without a material.
template <typename Visit> bool forEachVariant(const DraftRecord& draft, Visit visit)
{
    for (const MaterialVariant& variant : draft.Variants) {
        if (variant.MaterialId <= 0)
            break;
        if (!visit(variant))
            return false;
    }
    return true;
}

/// "column = `value`" when `value` is above 0 (the item has the qualifier); any value
/// otherwise.
bool optionalMatch(const DraftArticleRows::Value& column, long value)
{
    return value <= 0 || column.Equals(value);
}

/// "column = `value`" when `value` is above 0, else "column is null": an item without a
/// qualifier never takes over the row of an item with one.
bool exactMatch(const DraftArticleRows::Value& column, long value)
{
    return value <= 0 ? column.IsNull() : column.Equals(value);
}

/// The Articles row of an item of the draft `draftId` found by its article numbers: by its
/// number, else by its Ex number; null when neither finds one. An item with neither number
/// is the draft's row with neither, so that an item never takes over the row of another
/// item whose number is empty.
const DraftArticleRows::Row* findByNumber(const DraftArticleRows& rows, const ArticleItem& item,
    const CDatabaseId& draftId, const CDatabaseId& frameId)
{
    const auto qualified = [&](const DraftArticleRows::Row& row) {
        return optionalMatch(row.secondMaterialId, item.SecondMaterialId)
            && optionalMatch(row.installationTypeId, item.InstallationTypeid)
            && (!frameId.IsValid() || row.frameId.Equals(frameId.GetValue()));
    };
    const QString name = QString::fromUtf8(item.Name);
    const QString exName = QString::fromUtf8(item.ExName);
    const DraftArticleRows::Row* found = nullptr;
    if (!isEmpty(item.Name))
        found = rows.Find(draftId, [&](const DraftArticleRows::Row& row) { return row.name.EqualsText(name) && qualified(row); });
    if (!found && !isEmpty(item.ExName))
        found = rows.Find(draftId, [&](const DraftArticleRows::Row& row) { return row.exName.EqualsText(exName) && qualified(row); });
    if (isEmpty(item.Name) && isEmpty(item.ExName)) {
        found = rows.Find(draftId, [&](const DraftArticleRows::Row& row) {
            return row.name.EqualsText(name) && row.exName.EqualsText(QString()) && qualified(row);
        });
    }
    return found;
}

} // namespace

DraftArticleSynchronizer::DraftArticleSynchronizer(
    CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
    , m_drafts(database, catalogue)
{
}

bool DraftArticleSynchronizer::SyncDraftArticles(int first, int last)
{
    if (first >= last)
        return true;
    FrameDraftNames names(m_database);
    std::vector<CDatabaseId> draftIds;
    for (int index = first; index < last; ++index)
        draftIds.push_back(draftRow(index, m_catalogue.DraftCatalogue.id(index).DraftInfoId, &names));
    // Every row an item can take names its draft: one dynaset over the rows of the drafts'
    // range of ids serves them all.
    const auto [lowest, highest] = std::minmax_element(draftIds.begin(), draftIds.end(),
        [](const CDatabaseId& a, const CDatabaseId& b) { return a.GetValue() < b.GetValue(); });
    DraftArticleRows articles(m_database);
    if (!articles.Open(sqlText(QStringLiteral("DraftInfoId >= {*} and DraftInfoId <= {*}"),
            static_cast<long>(lowest->GetValue()), static_cast<long>(highest->GetValue()))))
        return false;
    for (int index = first; index < last; ++index) {
        if (!SyncDraftRecordArticles(articles, index, draftIds[static_cast<std::size_t>(index - first)], &names))
            return false;
    }
    return true;
}

CDatabaseId DraftArticleSynchronizer::draftRow(int index, const CDatabaseId& draftId, FrameDraftNames* names)
{
    if (draftId.IsValid())
        return draftId;
    const DraftRecord& draft = m_catalogue.DraftCatalogue[index];
    return frameDraftId(QString::fromUtf8(draft.DraftInfoName), m_drafts.className(draft.ClassIndex), names);
}

CDatabaseId DraftArticleSynchronizer::frameDraftId(
    const QString& draftName, const QString& className, FrameDraftNames* names)
{
    if (names) {
        if (const std::optional<CDatabaseId> unique = names->UniqueDraftId(draftName, className))
            return *unique;
    }
    return m_drafts.FindFrameDraftId(draftName, className, CDatabaseId());
}

bool DraftArticleSynchronizer::SyncDraftArticlesByName(int first, int last)
{
    DraftArticleRows articles(m_database);
    if (!articles.Open())
        return false;
    const auto& drafts = m_catalogue.DraftCatalogue;
    DraftSynchronizer finder(m_database, m_catalogue);
    FrameDraftNames names(m_database);
    for (int index = std::max(first, 0); index < last && index < drafts.size(); ++index) {
        const DraftRecord& draft = drafts[index];
        const QString name = QString::fromUtf8(draft.DraftInfoName);
        CDatabaseId id;
        if (draft.SleeveIndex == m_catalogue.SleeveCatalogue.nonePosition()) {
            if (draft.ClassIndex == m_catalogue.ClassCatalogue.nonePosition())
                return false;
            id = frameDraftId(name, finder.className(draft.ClassIndex), &names);
        } else {
            id = finder.FindSleeveDraftId(
                recordName(m_catalogue.SleeveCatalogue, draft.SleeveIndex), name);
        }
        if (!id.IsValid())
            continue;
        drafts.id(index).DraftInfoId = id;
        if (!SyncDraftRecordArticles(articles, index, id, &names))
            return false;
    }
    return true;
}

bool DraftArticleSynchronizer::SyncUnlistedDraftArticles()
{
    const auto& drafts = m_catalogue.DraftCatalogue;
    std::vector<bool> listed(static_cast<std::size_t>(drafts.size()), false);
    const auto list = [&](int first, int end) {
        for (int draft = std::max(first, 0); draft < std::min(end, drafts.size()); ++draft)
            listed[static_cast<std::size_t>(draft)] = true;
    };
    for (const FrameRecord& frame : m_catalogue.FrameCatalogue) {
        list(frame.FirstDraftIndex, frame.EndDraftIndex);
        if (frame.SecondFirstDraftIndex > 0 && frame.SecondEndDraftIndex > 0)
            list(frame.SecondFirstDraftIndex, frame.SecondEndDraftIndex);
    }
    DraftArticleRows articles(m_database);
    if (!articles.Open())
        return false;
    // How many unlisted frame drafts of each name came before: the rows of one name pair
    // with the records in order.
    std::map<QString, int> seen;
    for (int index = 0; index < drafts.size(); ++index) {
        const DraftRecord& draft = drafts[index];
        if (listed[static_cast<std::size_t>(index)] || draft.ClassIndex < 0
            || draft.ClassIndex >= m_catalogue.ClassCatalogue.size())
            continue;
        const QString name = QString::fromUtf8(draft.DraftInfoName);
        CMFCDaoRecordset rows(&m_database);
        if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
                sqlText(QStringLiteral(
                            "select DraftInfoId from DraftsInfo where DraftInfoName = {*} and "
                            "DraftInfoId not in (select DraftInfoId from FramesDraftsInfo) and "
                            "DraftInfoId not in (select DraftInfoId from SleevesTypes) order by "
                            "DraftInfoId"),
                    name)))
            return false;
        // A draft the database does not hold gets no rows.
        bool found = !rows.IsEOF();
        for (int skip = seen[name.toCaseFolded()]++; found && skip > 0; --skip) {
            rows.MoveNext();
            found = !rows.IsEOF();
        }
        CDatabaseId draftId;
        if (found
            && (!rows.GetId(QStringLiteral("DraftInfoId"), draftId)
                || !SyncDraftVariantArticles(draftId, CDatabaseId(), articles, index, nullptr)))
            return false;
    }
    return true;
}

CDatabaseId DraftArticleSynchronizer::FindDraftFrameId(const QString& className,
    const QString& draftName, const CDatabaseId& draftId, const QString& frameType)
{
    const QString sql = sqlText(
        QStringLiteral("select distinct Frames.FrameId from Frames, DraftsInfo, FramesDraftsInfo "
                       "where ClassId = "
                       "(select ClassId from Classes where Name = {*}) and DraftInfoName = {*} and "
                       "DraftsInfo.DraftInfoId = {*} and FramesDraftsInfo.DraftInfoId =  "
                       "DraftsInfo.DraftInfoId and "
                       "FramesDraftsInfo.FrameId = Frames.FrameId and FrameType = {*}"),
        className, draftName, draftId, frameType);
    CMFCDaoRecordset rows(&m_database);
    CDatabaseId id;
    if (rows.Open(CMFCDaoRecordset::dbOpenDynaset, sql) && !rows.IsEOF())
        rows.GetId(QStringLiteral("FrameId"), id);
    return id;
}

CDatabaseId DraftArticleSynchronizer::itemFrameId(
    const ArticleItem& item, int index, const CDatabaseId& draftId, bool baseByName, FrameDraftNames* names)
{
    const auto& drafts = m_catalogue.DraftCatalogue;
    const DraftRecord& draft = drafts[index];
    const int classIndex = item.ClassIndexOverride > 0 ? item.ClassIndexOverride : draft.ClassIndex;
    // A draft with a base draft shares that draft's frames.
    const bool hasBase = draft.BaseDraftIndex > 0;
    const char* baseName
        = hasBase ? drafts[draft.BaseDraftIndex].DraftInfoName : draft.DraftInfoName;
    CDatabaseId baseId = hasBase ? drafts.id(draft.BaseDraftIndex).DraftInfoId : draftId;
    if (!baseId.IsValid() && hasBase && baseByName) {
        baseId = m_drafts.FindFrameDraftId(QString::fromUtf8(baseName),
            m_drafts.className(drafts[draft.BaseDraftIndex].ClassIndex), CDatabaseId());
        if (!baseId.IsValid())
            return {};
    }
    // Without a row to look the frame up by, the frame's id in a new database, where the
    // frames are stored in table order.
    if (!baseId.IsValid())
        return CDatabaseId(item.FrameNumber + 1);
    const QString className = m_drafts.className(classIndex);
    const QString draftName = QString::fromUtf8(baseName);
    const QString frameType = QString::fromUtf8(item.FrameType);
    if (names) {
        if (const std::optional<CDatabaseId> unique = names->UniqueFrameId(baseId, draftName, className, frameType))
            return *unique;
    }
    return FindDraftFrameId(className, draftName, baseId, frameType);
}

bool DraftArticleSynchronizer::SyncDraftRecordArticles(
    DraftArticleRows& articles, int index, CDatabaseId draftId, FrameDraftNames* names)
{
    const DraftRecord& draft = m_catalogue.DraftCatalogue[index];
    draftId = draftRow(index, draftId, names);
    return forEachVariant(draft, [&](const MaterialVariant& variant) {
        return forEachItem(variant, [&](const ArticleItem& item) {
            CDatabaseId frameId;
            if (item.FrameNumber >= 0) {
                // An article of one frame needs that frame linked to the draft.
                frameId = itemFrameId(item, index, draftId, /*baseByName=*/false, names);
                if (!frameId.IsValid())
                    return false;
            }
            return articles.Take(findByNumber(articles, item, draftId, frameId))
                && articles.Write(item, variant.MaterialId, draftId, frameId)
                && articles.Save();
        });
    });
}

bool DraftArticleSynchronizer::SyncDraftVariantArticles(const CDatabaseId& draftId,
    const CDatabaseId& frameId, DraftArticleRows& articles, int index, const char* frameTypeFilter)
{
    const DraftRecord& draft = m_catalogue.DraftCatalogue[index];
    return forEachVariant(draft, [&](const MaterialVariant& variant) {
        return forEachItem(variant, [&](const ArticleItem& item) {
            if (frameTypeFilter && item.FrameType
                && std::strcmp(frameTypeFilter, item.FrameType) != 0)
                return true;
            // Only an item of one frame carries a frame, as in a new database; an item of
            // every frame using the draft is one row, whichever frame writes it. A copy
            // without a frame (a sleeve draft) finds the item's frame as creation does, the
            // base draft's row by name: the refresh starts without written-back ids. An item
            // of a frame the database does not link has no row.
            CDatabaseId rowFrameId;
            if (item.FrameNumber >= 0) {
                rowFrameId = frameId.IsValid()
                    ? frameId
                    : itemFrameId(item, index, draftId, /*baseByName=*/true, nullptr);
                if (!rowFrameId.IsValid())
                    return true;
            }
            const DraftArticleRows::Row* row
                = articles.Find(draftId, [&](const DraftArticleRows::Row& kept) {
                      return kept.materialId.Equals(variant.MaterialId)
                          && exactMatch(kept.partId, item.PartId)
                          && exactMatch(kept.frameId, rowFrameId.GetValue())
                          && exactMatch(kept.secondMaterialId, item.SecondMaterialId)
                          && exactMatch(kept.installationTypeId, item.InstallationTypeid);
                  });
            return articles.Take(row)
                && articles.Write(item, variant.MaterialId, draftId, rowFrameId)
                && articles.Save();
        });
    });
}
