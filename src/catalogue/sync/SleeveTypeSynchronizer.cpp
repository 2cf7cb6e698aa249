/*
 * Stores the sizes of the sleeve kinds and refreshes the drafts that belong to them. A size row
 * links a sleeve and a draft, so adding one relies on both ids having been written back to the
 * catalogue by earlier steps. The refresh goes the other way: it looks up the stored link through
 * a join of the three tables, takes the ids from there, and hands the draft's columns, materials
 * and articles to the helper members. The main refresh is held in one transaction, while the
 * additions and the single corrections run statement by statement. Its result matters to the
 * weight pass, which also compares the diameter the refresh has just corrected.
 */
#include "catalogue/sync/SleeveTypeSynchronizer.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/DraftArticleRows.h"
#include "catalogue/sync/RecordName_p.h"
#include "catalogue/sync/RowText_p.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"
#include "platform/NumberText.h"

#include <algorithm>
#include <optional>
#include <vector>

namespace {

/// The sleeve drafts with their sleeve kinds and sizes.
const QString sleeveDraftJoin = QStringLiteral("select * from DraftsInfo, Sleeves, SleevesTypes "
                                               "where Sleeves.SleeveId = SleevesTypes.SleeveId and "
                                               "SleevesTypes.DraftInfoId = DraftsInfo.DraftInfoId");

/// A row of the sleeve drafts' join with the values its finds compare.
struct JoinedDraft {
    std::optional<QString> sleeveName;
    std::optional<QString> draftName;
    /// None for Null or a value that is no number, which equals no number.
    std::optional<double> internalDiam;
    /// None when it cannot be read.
    std::optional<CDatabaseId> draftId;
};

// The columns are qualified with their table because SleeveId and DraftInfoId each occur in two
// tables of the join. Each value is read on its own, so an unreadable diameter leaves the names
// and the id usable for a find that does not ask for the size.
JoinedDraft readJoinedDraft(const CMFCDaoRecordset& join)
{
    JoinedDraft row;
    row.sleeveName = rowText(join, QStringLiteral("Sleeves.Name"));
    row.draftName = rowText(join, QStringLiteral("DraftsInfo.DraftInfoName"));
    if (double diameter = 0; join.GetDouble(QStringLiteral("SleevesTypes.InternalDiam"), diameter))
        row.internalDiam = diameter;
    if (CDatabaseId id; join.GetId(QStringLiteral("DraftsInfo.DraftinfoId"), id))
        row.draftId = id;
    return row;
}

} // namespace

// All three helpers get the same database and catalogue, so an id that one of them writes back is
// at once visible to the others and to this class.
SleeveTypeSynchronizer::SleeveTypeSynchronizer(
    CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
    , m_sleeves(database, catalogue)
    , m_drafts(database, catalogue)
    , m_articles(database, catalogue)
{
}

bool SleeveTypeSynchronizer::AddSleeveTypeRow(
    CatalogueRowSync& types, int position, const CDatabaseId& draftId)
{
    const SleeveTypeRecord& type = m_catalogue.SleeveTypeCatalogue[position];
    CDatabaseId& id = m_catalogue.SleeveTypeCatalogue.id(position);
    // Resolved by index, which falls back to the sleeve's name when no id has been written back
    // yet. The draft has no such fallback: its id must come from the caller.
    const CDatabaseId sleeveId = m_sleeves.GetSleeveIdByIndex(type.SleeveIndex);
    CMFCDaoRecordset& rows = types.rows();
    // Both links are checked before any column is set, and nothing is stored until Save, the last
    // term. A size without its sleeve or draft thus never reaches the table.
    if (types.Add(QStringLiteral("TypeId"), &id) && sleeveId.IsValid() && draftId.IsValid()
        && rows.SetId(QStringLiteral("SleeveId"), sleeveId)
        && rows.SetString(QStringLiteral("ImgJpg"), QString::fromUtf8(type.ImgJpg))
        && rows.SetDouble(QStringLiteral("InternalDiam"), type.InternalDiam)
        && rows.SetId(QStringLiteral("DraftInfoId"), draftId) && types.Save(&id))
        return true;
    // Whichever term failed, the slot must not keep an id for a row that was not stored.
    id.SetNull();
    return false;
}

bool SleeveTypeSynchronizer::AddAllSleeveTypes()
{
    CatalogueRowSync types(m_database);
    if (!types.Open(QStringLiteral("SleevesTypes")))
        return false;
    const auto& table = m_catalogue.SleeveTypeCatalogue;
    // True up to build 33 and false from 34 on. It decides what a missing id means: a size to pass
    // over in the first case, a failure of the whole call in the second, where AddSleeveTypeRow
    // refuses it.
    const bool onlyStored = !types.Above(33);
    for (int position = 0; position < table.size(); ++position) {
        const CDatabaseId& draftId
            = m_catalogue.DraftCatalogue.id(table[position].DraftIndex).DraftInfoId;
        if (onlyStored
            && (!draftId.IsValid()
                || !m_sleeves.GetSleeveIdByIndex(table[position].SleeveIndex).IsValid()))
            continue;
        if (!AddSleeveTypeRow(types, position, draftId))
            return false;
    }
    return true;
}

SleeveTypeSynchronizer::JoinKey SleeveTypeSynchronizer::joinKey(int position) const
{
    // The values serve two kinds of search, the SQL filter of draftKey and the comparison in
    // memory in syncDraftWeights. Both have to take them from here so that they look for the same
    // draft.
    const SleeveTypeRecord& type = m_catalogue.SleeveTypeCatalogue[position];
    const auto& sleeves = m_catalogue.SleeveCatalogue;
    // A position outside the sleeve table reads as a sleeve without a name.
    const char* sleeveName = type.SleeveIndex >= 0 && type.SleeveIndex < sleeves.size()
        ? sleeves[type.SleeveIndex].Name
        : "";
    return {QString::fromUtf8(sleeveName),
        QString::fromUtf8(m_catalogue.DraftCatalogue[type.DraftIndex].DraftInfoName), type.InternalDiam};
}

QString SleeveTypeSynchronizer::draftKey(int position, bool byDiameter) const
{
    const JoinKey key = joinKey(position);
    // The size is asked for only where the stored diameter is known to agree with the catalogue.
    // Without it, the first joined row with the two names is taken.
    if (byDiameter) {
        return sqlText(QStringLiteral("SleevesTypes.InternalDiam = {*} and Sleeves.Name = {*} and "
                                      "DraftsInfo.DraftInfoName = {*}"),
            key.internalDiam, key.sleeveName, key.draftName);
    }
    return sqlText(QStringLiteral("Sleeves.Name = {*} and DraftsInfo.DraftInfoName = {*}"),
        key.sleeveName, key.draftName);
}

bool SleeveTypeSynchronizer::SyncSleeveDrafts()
{
    return syncSleeveDrafts(/*withArticles=*/true);
}

bool SleeveTypeSynchronizer::SyncSleeveTypeDrafts()
{
    return syncSleeveDrafts(/*withArticles=*/false);
}

bool SleeveTypeSynchronizer::syncSleeveDrafts(bool withArticles)
{
    // Everything below belongs to this transaction, so every way out after this point has to pass
    // the commit or the rollback at the end.
    if (!m_database.BeginTrans())
        return false;
    bool synced = false;
    {
        // The recordsets live in a block of their own so that they are destroyed before the
        // transaction is committed or rolled back.
        CMFCDaoRecordset join(&m_database);
        CatalogueRowSync drafts(m_database);
        CatalogueRowSync types(m_database);
        DraftArticleRows articles(m_database);
        // The article rows are opened only when they are wanted, as a database of an older build
        // has none and the open would fail the pass.
        synced = join.Open(CMFCDaoRecordset::dbOpenDynaset, sleeveDraftJoin)
            && drafts.Open(QStringLiteral("DraftsInfo"))
            && types.Open(QStringLiteral("SleevesTypes"))
            && (!withArticles || articles.Open());
        for (int position = 0; synced && position < m_catalogue.SleeveTypeCatalogue.size();
             ++position) {
            // Tells a size that is not stored, which is no error here, from a failed write. With
            // articles the test is left out, and the same missing row makes syncSleeveDraft return
            // false.
            if (!withArticles && !join.FindFirst(draftKey(position, /*byDiameter=*/false)))
                continue;
            synced = syncSleeveDraft(
                position, join, drafts, types, withArticles ? &articles : nullptr);
        }
    }
    // A refused commit is treated like a failed write and falls through to the rollback.
    if (synced && m_database.CommitTrans())
        return true;
    m_database.RollbackTrans();
    return false;
}

bool SleeveTypeSynchronizer::syncSleeveDraft(int position, CMFCDaoRecordset& join,
    CatalogueRowSync& drafts, CatalogueRowSync& types, DraftArticleRows* articles)
{
    const SleeveTypeRecord& type = m_catalogue.SleeveTypeCatalogue[position];
    CDatabaseId draftId;
    CDatabaseId sleeveId;
    // The diameter stays out of this search because it is one of the values being corrected: a
    // stored 50 that the catalogue now gives as 52 would not be found by the new size.
    if (!join.FindFirst(draftKey(position, /*byDiameter=*/false))
        || !join.GetId(QStringLiteral("DraftsInfo.DraftinfoId"), draftId)
        || !join.GetId(QStringLiteral("Sleeves.SleeveId"), sleeveId))
        return false;
    // The join only supplies the ids; the draft is edited through its own recordset, where the id
    // selects the row.
    if (!drafts.rows().FindFirst(sqlText(QStringLiteral("DraftinfoId = {*}"), draftId))
        || !drafts.rows().Edit() || !m_drafts.WriteDraftInfoColumns(drafts, type.DraftIndex)
        || !drafts.Save())
        return false;
    // Materials and articles hang on the DraftInfoId found above. A null pointer leaves out both,
    // not just the articles.
    if (articles
        && (!m_drafts.SyncDraftMaterials(draftId, type.DraftIndex)
            || !m_articles.SyncDraftVariantArticles(
                draftId, CDatabaseId(), *articles, type.DraftIndex, nullptr)))
        return false;
    // Both ids are needed to select the link: the draft alone could belong to sizes of several
    // sleeves, and a sleeve has several sizes.
    return types.rows().FindFirst(
               sqlText(QStringLiteral("DraftInfoId = {*} and SleeveId = {*}"), draftId, sleeveId))
        && types.rows().Edit()
        && types.rows().SetDouble(QStringLiteral("InternalDiam"), type.InternalDiam)
        && types.Save();
}

bool SleeveTypeSynchronizer::SyncSleeveDraftWeights()
{
    return syncDraftWeights(/*byDiameter=*/true);
}

bool SleeveTypeSynchronizer::SyncSleeveDraftMaterials()
{
    return syncDraftWeights(/*byDiameter=*/false);
}

bool SleeveTypeSynchronizer::syncDraftWeights(bool byDiameter)
{
    CMFCDaoRecordset join(&m_database);
    long build = 0;
    // A snapshot is enough, as the join is only read here and the materials are written through
    // the draft helper.
    if (!join.Open(CMFCDaoRecordset::dbOpenSnapshot, sleeveDraftJoin)
        || !m_database.GetBuildNumber(build))
        return false;
    // The copy found without the diameter belongs to the builds whose sleeve drafts carry
    // their materials.
    if (!byDiameter && build < 114)
        return true;
    // The join is read once; each type's draft is the first row a find by `draftKey` would
    // find, compared as the engine compares the filter's values.
    std::vector<JoinedDraft> joined;
    // Keeps the order of the join, on which the choice of the first match depends.
    for (; !join.IsEOF(); join.MoveNext())
        joined.push_back(readJoinedDraft(join));
    const auto& table = m_catalogue.SleeveTypeCatalogue;
    // The drafts are found first, so that their materials are written over their rows read
    // once; a draft whose id cannot be read ends the walk after the drafts before it.
    std::vector<DraftSynchronizer::DraftOfRecord> drafts;
    // Becomes false only when a matching row has no readable draft id. A size without any matching
    // row is skipped and leaves it true.
    bool found = true;
    for (int position = 0; found && position < table.size(); ++position) {
        if (byDiameter && !m_sleeves.GetSleeveIdByIndex(table[position].SleeveIndex).IsValid())
            continue;
        const JoinKey key = joinKey(position);
        // The filter holds the size as its two-decimal text, read back as a number.
        const double diameter = NumberText::fixedQ(key.internalDiam, 2).toDouble();
        // An empty diameter compares unequal to every number, so such a row can be matched only
        // when the size is not asked for.
        const auto row = std::find_if(joined.begin(), joined.end(), [&](const JoinedDraft& draft) {
            return (!byDiameter || draft.internalDiam == diameter) && sameText(draft.sleeveName, key.sleeveName)
                && sameText(draft.draftName, key.draftName);
        });
        if (row == joined.end())
            continue;
        found = row->draftId.has_value();
        // Several sizes may lead to the same draft; each adds its own entry with the draft record
        // it names.
        if (found)
            drafts.push_back({*row->draftId, table[position].DraftIndex});
    }
    // The write stands first on purpose: with the operands exchanged, an unreadable id would also
    // keep the drafts collected before it from being written.
    return m_drafts.SyncDraftMaterials(drafts) && found;
}

bool SleeveTypeSynchronizer::SetSleeveDraftFlangeFlags()
{
    const auto& drafts = m_catalogue.DraftCatalogue;
    for (const SleeveTypeRecord& type : m_catalogue.SleeveTypeCatalogue) {
        const DraftRecord& draft = drafts[type.DraftIndex];
        // The values fill the placeholders in order: flag, sleeve name, draft name. When the inner
        // select finds no row, the id is compared with Null, so the update changes no row and
        // still counts as done.
        if (!m_database.ExecuteWith(
                QStringLiteral(
                    "update DraftsInfo set IsUseFlange = {*} where DraftInfoId = (select  "
                    "DraftsInfo.DraftinfoId from Sleeves, SleevesTypes, DraftsInfo where "
                    "Sleeves.Name = {*} "
                    "and Sleeves.SleeveId = SleevesTypes.SleeveId and DraftsInfo.DraftInfoId = "
                    "SleevesTypes.DraftInfoId and DraftsInfo.DraftInfoName = {*}) "),
                { draft.IsUseFlange, recordName(m_catalogue.SleeveCatalogue, type.SleeveIndex),
                    draft.DraftInfoName }))
            return false;
    }
    return true;
}

bool SleeveTypeSynchronizer::AddSleeveTypes(int sleeveIndex)
{
    CatalogueRowSync types(m_database);
    if (!types.Open(QStringLiteral("SleevesTypes")))
        return false;
    const auto& table = m_catalogue.SleeveTypeCatalogue;
    for (int position = 0; position < table.size(); ++position) {
        // Sizes of other kinds are passed over before their ids are looked at, so a missing draft
        // elsewhere in the table does not matter. Rows added before a failure remain.
        if (table[position].SleeveIndex == sleeveIndex
            && !AddSleeveTypeRow(types, position,
                m_catalogue.DraftCatalogue.id(table[position].DraftIndex).DraftInfoId))
            return false;
    }
    return true;
}

bool SleeveTypeSynchronizer::AddSleeveTypesOfDrafts(int first, int last)
{
    CatalogueRowSync types(m_database);
    if (!types.Open(QStringLiteral("SleevesTypes")))
        return false;
    const auto& table = m_catalogue.SleeveTypeCatalogue;
    for (int position = 0; position < table.size(); ++position) {
        const int draft = table[position].DraftIndex;
        // With first 40 and last 42, the sizes of drafts 40, 41 and 42 are added. A range with
        // last below first matches nothing and succeeds.
        if (draft >= first && draft <= last
            && !AddSleeveTypeRow(types, position, m_catalogue.DraftCatalogue.id(draft).DraftInfoId))
            return false;
    }
    return true;
}

bool SleeveTypeSynchronizer::MoveSleeveTypesOfDrafts(int first, int last)
{
    for (const SleeveTypeRecord& type : m_catalogue.SleeveTypeCatalogue) {
        if (type.DraftIndex < first || type.DraftIndex > last)
            continue;
        const DraftRecord& draft = m_catalogue.DraftCatalogue[type.DraftIndex];
        // The exists test protects the link: if the kind is not stored, the inner select gives
        // Null, and without the test the update would clear SleeveId. The sleeve name is passed
        // twice because each placeholder takes the next value of the list. The path is compared as
        // well, since drafts of different kinds can share a name.
        if (!m_database.ExecuteWith(
                QStringLiteral("update SleevesTypes set SleeveId = (select SleeveId from Sleeves where Name = {*}) "
                               "where DraftInfoId in (select DraftInfoId from DraftsInfo where DraftInfoName = {*} "
                               "and DxfPath = {*}) and exists (select * from Sleeves where Name = {*})"),
                {recordName(m_catalogue.SleeveCatalogue, type.SleeveIndex), draft.DraftInfoName, draft.DxfPath,
                    recordName(m_catalogue.SleeveCatalogue, type.SleeveIndex)}))
            return false;
    }
    return true;
}

bool SleeveTypeSynchronizer::FixSleeveTypeDiameters()
{
    CMFCDaoRecordset types(&m_database);
    // The sleeve's name gets an alias because the find below refers to the columns of this query
    // by their result names. TypeId is selected so that the update can address one single row.
    if (!types.Open(CMFCDaoRecordset::dbOpenDynaset,
            QStringLiteral("select SleevesTypes.TypeId, Sleeves.Name as SleeveName, "
                           "DraftsInfo.DraftInfoName from "
                           "SleevesTypes, Sleeves, DraftsInfo where SleevesTypes.SleeveId = "
                           "Sleeves.SleeveId and "
                           "SleevesTypes.DraftInfoId = DraftsInfo.DraftInfoId")))
        return false;
    const auto& sleeves = m_catalogue.SleeveCatalogue;
    // The loop ends at the first record above kind 8 instead of skipping it, so it relies on the
    // records of kinds 0 to 8 standing before all later ones. A record of a low kind placed behind
    // them would not be corrected.
    for (const SleeveTypeRecord& type : m_catalogue.SleeveTypeCatalogue) {
        // The kinds after 8 came later, with their diameters right.
        if (type.SleeveIndex > 8)
            break;
        // The exception below is decided by name, not by index, so it also covers another kind
        // that carries the same name as kind 1 or 3.
        const QString sleeveName = recordName(sleeves, type.SleeveIndex);
        const QString draftName
            = QString::fromUtf8(m_catalogue.DraftCatalogue[type.DraftIndex].DraftInfoName);
        // The 175 mm sizes of kinds 1 and 3 keep their stored diameter.
        if ((sleeveName == recordName(sleeves, 1) || sleeveName == recordName(sleeves, 3))
            && draftName == QLatin1String("175"))
            continue;
        // The size is found without its diameter, which is the value to be corrected. A size that
        // is not stored is passed over.
        if (!types.FindFirst(sqlText(
                QStringLiteral("SleeveName = {*} and DraftInfoName = {*}"), sleeveName, draftName)))
            continue;
        CDatabaseId typeId;
        types.GetId(QStringLiteral("TypeId"), typeId);
        m_database.ExecuteWith(
            QStringLiteral("update SleevesTypes set InternalDiam = {*} where TypeId = {*}"),
            { type.InternalDiam, typeId });
    }
    return true;
}
