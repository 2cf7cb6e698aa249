/*
 * Copies the frame records of the built-in catalogue into Frames and keeps the links to modules,
 * drafts, materials and parts in step. A new frame is added, gets its columns from
 * WriteFrameColumns, is saved, and only then linked, since the link rows carry its id. That id is
 * kept in the catalogue's id tables, which the methods share; InsertFrame also reads the ids of
 * units, cover plates, modules and drafts there, so those must be filled before it runs. Methods
 * for stored frames find them by class and frame type, or through a LinkedDraftIndex read once per
 * call and walked by forEachLinkedDraft.
 */
#include "catalogue/sync/FrameSynchronizer.h"

#include "catalogue/CatalogueClassFamilies.h"
#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/ClassSynchronizer.h"
#include "catalogue/sync/CompressionUnitSynchronizer.h"
#include "catalogue/sync/DraftArticleRows.h"
#include "catalogue/sync/DraftArticleSynchronizer.h"
#include "catalogue/sync/DraftSynchronizer.h"
#include "catalogue/sync/FrameRoom_p.h"
#include "catalogue/sync/LinkedDraftIndex.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"

#include <algorithm>
#include <span>
#include <vector>

namespace {

/// The ids of the rows of `table` named as the records of `records`, in record order (null
/// for a record without a row); nothing when the table cannot be read.
template <typename Record>
std::optional<std::vector<CDatabaseId>> idsByName(CMFCDaoDatabase& database, const QString& table,
    const QString& idColumn, const BuiltinTable<Record>& records)
{
    CMFCDaoRecordset rows(&database);
    if (!rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
            QStringLiteral("select %1, Name from %2").arg(idColumn, table)))
        return std::nullopt;
    // The vector starts with one null id per record, so a name that is not found simply keeps its
    // null and positions still match the record table.
    std::vector<CDatabaseId> ids(static_cast<std::size_t>(records.size()));
    for (int position = 0; position < records.size(); ++position) {
        if (rows.FindFirst(sqlText(QStringLiteral("Name = {*}"), records[position].Name)))
            rows.GetId(idColumn, ids[static_cast<std::size_t>(position)]);
    }
    return ids;
}

/// The frame's second draft range is used only when both its ends are above 0.
bool hasSecondRange(const FrameRecord& frame)
{
    return frame.SecondFirstDraftIndex > 0 && frame.SecondEndDraftIndex > 0;
}

/// The module links written by one statement, all but a frame's last few.
constexpr int linksPerInsert = 16;

/// The insert of `rows` module links, each with its frame, module and special position.
QString moduleLinkInsert(int rows)
{
    // Two rows give "values ({*}, {*}, {*}), ({*}, {*}, {*})"; each row takes three parameters in
    // the column order, so the caller must pass exactly three times `rows` values.
    QString sql = QStringLiteral("insert into FramesSealingModules (FrameId, SealingModuleId, SpecialPos) values");
    for (int row = 0; row < rows; ++row)
        sql += row == 0 ? QStringLiteral(" ({*}, {*}, {*})") : QStringLiteral(", ({*}, {*}, {*})");
    return sql;
}

} // namespace

// The two module link statements differ only in size: m_moduleLink takes 3 parameters for one
// link, m_moduleLinks takes 48 for sixteen. A parameter list of another length belongs to neither.
FrameSynchronizer::FrameSynchronizer(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
    , m_moduleLink(database, moduleLinkInsert(1))
    , m_moduleLinks(database, moduleLinkInsert(linksPerInsert))
    , m_draftLink(database,
          QStringLiteral("insert into FramesDraftsInfo (FrameId, DraftInfoId) values({*}, {*})"))
{
}

// Gives an empty string for an index outside the class table, so callers need no range check of
// their own.
QString FrameSynchronizer::className(int classIndex) const
{
    const auto& classes = m_catalogue.ClassCatalogue;
    if (classIndex < 0 || classIndex >= classes.size())
        return {};
    return QString::fromUtf8(classes[classIndex].Name);
}

// Prefers the id already kept in the catalogue's id table and asks ClassSynchronizer only when
// there is none. An index out of range skips the table, which must not be read there, and is
// passed on to that lookup.
CDatabaseId FrameSynchronizer::classId(int classIndex)
{
    const auto& classes = m_catalogue.ClassCatalogue;
    if (classIndex >= 0 && classIndex < classes.size() && classes.id(classIndex).IsValid())
        return classes.id(classIndex);
    return ClassSynchronizer(m_database, m_catalogue).GetClassIdByIndex(classIndex);
}

// An empty filter tells the caller that the frame cannot be looked up, because its class has no id
// or the record has no frame type. `frameClass` is set in both cases, but is usable only when the
// filter is not empty.
QString FrameSynchronizer::storedFrameFilter(int index, CDatabaseId& frameClass)
{
    const FrameRecord& frame = m_catalogue.FrameCatalogue[index];
    frameClass = classId(frame.ClassIndex);
    if (!frameClass.IsValid() || !frame.FrameType)
        return {};
    return sqlText(
        QStringLiteral("ClassId = {*} and FrameType = {*}"), frameClass, frame.FrameType);
}

// `end` is excluded: 0 and 3 insert records 0, 1 and 2. One open row set serves the whole range,
// and the first failure stops it with the earlier frames already inserted.
bool FrameSynchronizer::FillFrames(int first, int end)
{
    CatalogueRowSync frames(m_database);
    if (!frames.Open(QStringLiteral("Frames")))
        return false;
    for (int index = first; index < end; ++index) {
        if (!InsertFrame(frames, index))
            return false;
    }
    return true;
}

// Writes the columns that depend on the frame record alone; ids of class, unit and cover plate are
// left to the callers. The row must already be in add or edit state, and the caller must save it
// afterwards.
bool FrameSynchronizer::WriteFrameColumns(CatalogueRowSync& frames, const FrameRecord& frame)
{
    CMFCDaoRecordset& rows = frames.rows();
    if (!frames.SetText(QStringLiteral("FrameType"), frame.FrameType)
        || !rows.SetDouble(QStringLiteral("PackingX"), frame.PackingX)
        || !rows.SetDouble(QStringLiteral("PackingY"), frame.PackingY)
        || !rows.SetDouble(QStringLiteral("PackingDiamMin"), frame.PackingDiamMin)
        || !rows.SetDouble(QStringLiteral("PackingDiamMax"), frame.PackingDiamMax)
        || !frames.SetText(QStringLiteral("ImgJpg"), frame.ImgJpg)
        || !rows.SetLong(QStringLiteral("EMCType"), frame.EMCType)
        || !rows.SetLong(QStringLiteral("ComprUnitType"), frame.ComprUnitType))
        return false;
    // Each later column has its own Above threshold: where Above(75) holds but Above(82) does not,
    // IsActive is written and ExImgJpg and ExType are left out.
    if (frames.Above(75) && !rows.SetLong(QStringLiteral("IsActive"), frame.IsActive))
        return false;
    if (frames.Above(82)
        && !(frames.SetText(QStringLiteral("ExImgJpg"), frame.ExImgJpg)
            && rows.SetLong(QStringLiteral("ExType"), frame.ExType)))
        return false;
    // This test returns early with success, so a column with a lower threshold has to be written
    // above it.
    if (!frames.Above(113))
        return true;
    // A count of 0 in the record is stored as Null, not as the number 0.
    return frame.MaxCablesNo == 0 ? rows.SetNull(QStringLiteral("MaxCablesNo"))
                                  : rows.SetLong(QStringLiteral("MaxCablesNo"), frame.MaxCablesNo);
}

// Updates or adds the row of each frame whose class can be found, but writes no unit, cover plate
// or links; SyncFrameUnitsAndCoverPlates and SyncFrameModuleLinks do that for rows that exist.
bool FrameSynchronizer::SyncAllFrameRows()
{
    CatalogueRowSync frames(m_database);
    if (!frames.Open(QStringLiteral("Frames")))
        return false;
    const auto& table = m_catalogue.FrameCatalogue;
    for (int index = 0; index < table.size(); ++index) {
        const FrameRecord& frame = table[index];
        CDatabaseId frameClass;
        const QString filter = storedFrameFilter(index, frameClass);
        // A frame of a class a later build adds comes with its class.
        if (filter.isEmpty())
            continue;
        // A reference into the catalogue's id table, so the id that Locate and Save work on is the
        // one other methods read later.
        CDatabaseId& frameId = table.id(index);
        if (!frames.Locate(filter, QStringLiteral("FrameId"), &frameId)
            || !frames.rows().SetId(QStringLiteral("ClassId"), frameClass)
            || !WriteFrameColumns(frames, frame) || !frames.Save(&frameId))
            return false;
    }
    return true;
}

// Adds one frame with its unit, cover plate, module links and draft links. It does not look for an
// existing row, so it suits frames that are not stored yet.
bool FrameSynchronizer::InsertFrame(CatalogueRowSync& frames, int index)
{
    const FrameRecord& frame = m_catalogue.FrameCatalogue[index];
    CDatabaseId& frameId = m_catalogue.FrameCatalogue.id(index);
    const CDatabaseId frameClass = classId(frame.ClassIndex);
    if (!frame.FrameType || !frames.Add(QStringLiteral("FrameId"), &frameId))
        return false;
    CMFCDaoRecordset& rows = frames.rows();
    if (!rows.SetId(QStringLiteral("ClassId"), frameClass) || !WriteFrameColumns(frames, frame)) {
        // The row is abandoned before it is saved, so its id is cleared; left in the shared id
        // table, it would let later links point to a frame that does not exist.
        frameId.SetNull();
        return false;
    }
    const auto& units = m_catalogue.ComprUnitCatalogue;
    bool written = true;
    // Type 0 means no compression unit, and then ComprUnitIndex is not used at all. With a unit, a
    // special index of -1 means that there is no special one and its column is not set.
    if (frame.ComprUnitType != 0) {
        written = rows.SetId(QStringLiteral("ComprUnitId"), units.id(frame.ComprUnitIndex))
            && (frame.SpecialComprUnitIndex == -1
                || rows.SetId(
                    QStringLiteral("SpecialComprUnitId"), units.id(frame.SpecialComprUnitIndex)));
    }
    const auto& plates = m_catalogue.CoverPlateCatalogue;
    // The position given by nonePosition stands for no plate; the column is then not touched.
    if (written && frame.CoverPlateIndex != plates.nonePosition())
        written = rows.SetId(QStringLiteral("CoverPlateId"), plates.id(frame.CoverPlateIndex));
    if (!written) {
        frameId.SetNull();
        return false;
    }
    // Saving comes before linking, because the link rows name this frame's id and the row has to
    // be there first.
    if (!frames.Save(&frameId) || !insertModuleLinksOfFrame(index))
        return false;

    // Takes draft ids straight from the catalogue's id table, without asking the database, so the
    // drafts must have been stored beforehand. The end is excluded: 10 to 12 links drafts 10 and
    // 11.
    const auto linkDrafts = [&](int firstDraft, int endDraft) {
        for (int draft = firstDraft; draft < endDraft; ++draft) {
            if (!m_draftLink.Run({ frameId, m_catalogue.DraftCatalogue.id(draft).DraftInfoId }))
                return false;
        }
        return true;
    };
    // The second range needs no check of its own here, since equal ends make the loop run zero
    // times.
    return linkDrafts(frame.FirstDraftIndex, frame.EndDraftIndex)
        && linkDrafts(frame.SecondFirstDraftIndex, frame.SecondEndDraftIndex);
}

// Chooses the way to link by class. The two families named in CatalogueClassFamilies get only the
// blank modules of table 1, found by name in the database; other classes get the fitting modules
// of their own module type, whose ids come from the catalogue. The frame's id must be set in the
// id table before the call.
bool FrameSynchronizer::insertModuleLinksOfFrame(int index)
{
    const FrameRecord& frame = m_catalogue.FrameCatalogue[index];
    // The compression unit takes its height from the packing area.
    const double reservedHeight
        = frame.ComprUnitType != 0 ? m_catalogue.ComprUnitCatalogue[frame.ComprUnitIndex].ExternalY : 0;
    const ClassRecord& frameClassRecord = m_catalogue.ClassCatalogue[frame.ClassIndex];
    const QString name = QString::fromUtf8(frameClassRecord.Name);
    if (name == CatalogueClassFamilies::familyA() || name == CatalogueClassFamilies::familyB()) {
        return InsertFrameFillerLinks(m_catalogue.FrameCatalogue.id(index), m_catalogue.ModuleTable1, frame.PackingX,
            frame.PackingY, reservedHeight);
    }
    // Kind 7 modules are never linked to frames; a type without table gets no links.
    const BuiltinTable<ModuleRecord>* modules = frameClassRecord.SealingModulesType != 7
        ? m_catalogue.moduleTable(frameClassRecord.SealingModulesType)
        : nullptr;
    return !modules || InsertFrameModuleLinks(index, *modules, reservedHeight);
}

// Makes the module links of each stored frame anew: the old ones are deleted first, since the
// inserts do not check for existing rows. Links that came from elsewhere are lost with them. No
// transaction is opened, so a caller that needs all or nothing has to provide one.
bool FrameSynchronizer::SyncFrameModuleLinks()
{
    const auto& table = m_catalogue.FrameCatalogue;
    for (int index = 0; index < table.size(); ++index) {
        if (!table[index].FrameType)
            continue;
        CDatabaseId& frameId = table.id(index);
        // The id is looked up again and stored even when it is null, so an id left from earlier
        // work is not used for a frame that has no row.
        frameId = GetFrameIdByIndex(index);
        if (frameId.IsValid()
            && (!m_database.ExecuteWith(
                    QStringLiteral("delete from FramesSealingModules where FrameId = {*}"), { frameId })
                || !insertModuleLinksOfFrame(index)))
            return false;
    }
    return true;
}

// Collects the links as a flat list of parameters and writes them sixteen at a time, which saves
// statements for large tables. With 35 fitting modules, two batches write 32 links and the last 3
// go one by one.
bool FrameSynchronizer::InsertFrameModuleLinks(
    int index, const BuiltinTable<ModuleRecord>& modules, double reservedHeight)
{
    const FrameRecord& frame = m_catalogue.FrameCatalogue[index];
    const CDatabaseId& frameId = m_catalogue.FrameCatalogue.id(index);
    std::vector<SqlParam> links;
    links.reserve(3 * linksPerInsert);
    for (int position = 0; position < modules.size(); ++position) {
        // The fit is tested against the height that remains: with a PackingY of 100 and a reserved
        // height of 20, a module 80 high gets a link and one of 81 does not.
        const ModuleRecord& module = modules[position];
        // A module a refresh found no row for has no id, and no link.
        if (!modules.id(position).IsValid() || !moduleFits(module, frame.PackingX, frame.PackingY, reservedHeight))
            continue;
        // A frame without a special detailed type (0) gives every link SpecialPos 0.
        const bool special
            = frame.SpecialDetailedType != 0 && module.DetailedType == frame.SpecialDetailedType;
        const long specialPos = special ? frame.SpecialPos : 0;
        // The order of frame, module and special position must match the column list in
        // moduleLinkInsert.
        links.insert(links.end(), { frameId, modules.id(position), specialPos });
        // The list grows by three at a time, so it meets 48 exactly; clearing it after the batch
        // keeps those links from being written again below.
        if (links.size() == 3 * linksPerInsert) {
            if (!m_moduleLinks.Run(links))
                return false;
            links.clear();
        }
    }
    // The list length is a multiple of three, so each span of three stays inside it and the
    // iterator lands on the end.
    for (auto link = links.begin(); link != links.end(); link += 3) {
        if (!m_moduleLink.Run(std::span<const SqlParam>(link, link + 3)))
            return false;
    }
    return true;
}

// Links the blank modules that fit, looking up their ids by name and EMC type instead of using the
// ids in the catalogue. A null frame id links nothing and counts as success.
bool FrameSynchronizer::InsertFrameFillerLinks(const CDatabaseId& frameId,
    const BuiltinTable<ModuleRecord>& modules, double packingX, double packingY,
    double reservedHeight)
{
    if (!frameId.IsValid())
        return true;
    // The names are read at the first call and kept for later ones, so a module stored after that
    // is not found. The read goes into a local first: if it fails, the member stays empty and the
    // next call reads again.
    if (!m_moduleNames) {
        SealingModuleNames names;
        if (!names.Read(m_database))
            return false;
        m_moduleNames = std::move(names);
    }
    for (const ModuleRecord& module : modules) {
        // A module with cable places is no filler and is passed over before its name is looked up.
        if (module.CablesPlacesNum > 0 || !moduleFits(module, packingX, packingY, reservedHeight))
            continue;
        // Several rows may share a name and EMC type, and each of them gets its own link with
        // special position 0.
        for (const CDatabaseId& moduleId :
            m_moduleNames->Find(QString::fromUtf8(module.ModuleName), module.EMCType)) {
            if (!m_moduleLink.Run({ frameId, moduleId, 0L }))
                return false;
        }
    }
    return true;
}

// Brings the frames of one class within records `first` to `last`, both included, up to date
// together with their drafts. Records of other classes in that span are skipped, so the span may
// be wider than the class.
bool FrameSynchronizer::SyncFrames(int classIndex, bool withClass, int first, int last)
{
    ClassSynchronizer classes(m_database, m_catalogue);
    if (withClass && !classes.AddClass(classIndex))
        return false;
    CatalogueRowSync frames(m_database);
    if (!frames.Open(QStringLiteral("Frames")))
        return false;
    // A class just added has its id in the catalogue's id table; otherwise the id is looked up in
    // the database.
    const CDatabaseId frameClass = withClass ? m_catalogue.ClassCatalogue.id(classIndex)
                                             : classes.GetClassIdByIndex(classIndex);
    CompressionUnitSynchronizer units(m_database, m_catalogue);
    DraftSynchronizer drafts(m_database, m_catalogue);
    const auto& records = m_catalogue.FrameCatalogue;
    for (int index = std::max(first, 0); index <= last && index < records.size(); ++index) {
        const FrameRecord& frame = records[index];
        if (frame.ClassIndex != classIndex)
            continue;
        CDatabaseId& frameId = records.id(index);
        CMFCDaoRecordset& rows = frames.rows();
        // The chain stops at the first step that fails, and Locate has to lead it, because it sets
        // the row that the later calls write to. Unit ids are looked up in the database here,
        // unlike in InsertFrame, which takes them from the id table.
        const bool written
            = frames.Locate(sqlText(QStringLiteral("ClassId = {*} and FrameType = {*}"), frameClass,
                                frame.FrameType),
                  QStringLiteral("FrameId"), &frameId)
            && WriteFrameColumns(frames, frame) && rows.SetId(QStringLiteral("ClassId"), frameClass)
            && (frame.ComprUnitType == 0
                || (rows.SetId(QStringLiteral("ComprUnitId"),
                        units.FindCompressionUnitId(frame.ComprUnitIndex))
                    && (frame.SpecialComprUnitIndex == -1
                        || rows.SetId(QStringLiteral("SpecialComprUnitId"),
                            units.FindCompressionUnitId(frame.SpecialComprUnitIndex)))));
        const bool added = !frames.Found();
        // A refused save matters only for an added row, which would leave the drafts below without
        // a frame. For a row that was found, the refusal is passed over and its drafts are still
        // brought up to date.
        if (!written || (!frames.Save(added ? &frameId : nullptr) && added)) {
            if (added)
                frameId.SetNull();
            return false;
        }
        // Runs after the save because the drafts are linked to this frame's id. The second range
        // is passed on only when hasSecondRange accepts it.
        if (!drafts.SyncDraftsInfo(
                frame.FirstDraftIndex, frame.EndDraftIndex, /*link=*/true, frameId)
            || (hasSecondRange(frame)
                && !drafts.SyncDraftsInfo(
                    frame.SecondFirstDraftIndex, frame.SecondEndDraftIndex, true, frameId)))
            return false;
        // The FramesMaterials rows below are written only where Above(103) does not hold.
        if (frames.Above(103))
            continue;
        for (const std::int32_t material : frame.MaterialIds) {
            // The first negative id ends the list: 4, 9, -1 writes two rows, and whatever follows
            // the -1 is not read.
            if (material < 0)
                break;
            if (!m_database.ExecuteWith(
                    QStringLiteral(
                        "insert into FramesMaterials (FrameId, MaterialId) values({*}, {*})"),
                    { frameId, material }))
                return false;
        }
    }
    return true;
}

// Returns a null id for an index out of range, a class without id, a query that fails and a frame
// that is not stored; callers cannot tell these apart. When several rows match, the first one is
// taken.
CDatabaseId FrameSynchronizer::GetFrameIdByIndex(int index)
{
    const auto& frames = m_catalogue.FrameCatalogue;
    CDatabaseId id;
    if (index < 0 || index >= frames.size())
        return id;
    const CDatabaseId frameClass = classId(frames[index].ClassIndex);
    CMFCDaoRecordset rows(&m_database);
    if (frameClass.IsValid()
        && rows.Open(CMFCDaoRecordset::dbOpenSnapshot,
            sqlText(QStringLiteral(
                        "select FrameId from Frames where FrameType = {*} and ClassId = {*}"),
                frames[index].FrameType, frameClass))
        && !rows.IsEOF())
        rows.GetId(QStringLiteral("FrameId"), id);
    return id;
}

// Adds the links to the second draft range for frame records `first` to `last`, both included. The
// draft ids come from the catalogue's id table, so these drafts must be stored before the call.
bool FrameSynchronizer::LinkFrameSecondDrafts(int first, int last)
{
    const auto& frames = m_catalogue.FrameCatalogue;
    for (int index = std::max(first, 0); index <= last && index < frames.size(); ++index) {
        const FrameRecord& frame = frames[index];
        // Passes over frames whose second range is empty, which also saves looking up their ids.
        if (frame.SecondEndDraftIndex <= frame.SecondFirstDraftIndex)
            continue;
        const CDatabaseId frameId = GetFrameIdByIndex(index);
        // A frame that the copy of its class gave its second drafts already (a file of a build
        // before theirs) keeps one link to each.
        for (int draft = frame.SecondFirstDraftIndex; draft < frame.SecondEndDraftIndex; ++draft) {
            const CDatabaseId& draftId = m_catalogue.DraftCatalogue.id(draft).DraftInfoId;
            // The ids appear twice in the parameters: the first pair is the row to insert, the
            // second is for the exists test. When the link is there already, the select yields no
            // row and the statement still succeeds.
            if (!m_database.ExecuteWith(
                    QStringLiteral("insert into FramesDraftsInfo (FrameId, DraftInfoId) select {*}, {*} where not "
                                   "exists (select * from FramesDraftsInfo where FrameId = {*} and DraftInfoId = {*})"),
                    { frameId, draftId, frameId, draftId }))
                return false;
        }
    }
    return true;
}

// Calls `work` with the catalogue position and the stored id of each draft of the frame that the
// index knows by class, frame type and draft name. The first false from `work` ends the walk and
// is returned, so `work` must return true to go on.
template <typename Work>
bool FrameSynchronizer::forEachLinkedDraft(const LinkedDraftIndex& links, int index, Work work)
{
    const FrameRecord& frame = m_catalogue.FrameCatalogue[index];
    const QString frameClass = className(frame.ClassIndex);
    const QString frameType = QString::fromUtf8(frame.FrameType);
    const auto walk = [&](int firstDraft, int endDraft) {
        for (int draft = firstDraft; draft < endDraft; ++draft) {
            const CDatabaseId draftId = links.DraftId(frameClass, frameType,
                QString::fromUtf8(m_catalogue.DraftCatalogue[draft].DraftInfoName));
            // A draft not linked to this frame under its name is no failure.
            if (draftId.IsValid() && !work(draft, draftId))
                return false;
        }
        return true;
    };
    return walk(frame.FirstDraftIndex, frame.EndDraftIndex)
        && (!hasSecondRange(frame) || walk(frame.SecondFirstDraftIndex, frame.SecondEndDraftIndex));
}

// Rewrites the columns of active frames and their linked drafts in one transaction. It only edits
// rows that exist and adds neither frames, drafts nor links.
bool FrameSynchronizer::SyncFrameDrafts()
{
    if (!m_database.BeginTrans())
        return false;
    // Holding the work in a lambda brings each early return to one place that commits or rolls
    // back, and the row sets local to it are destroyed before either happens.
    const auto sync = [&] {
        // Frames and drafts keep their names (up to case) and links here: the join read
        // once serves every frame.
        LinkedDraftIndex links;
        CatalogueRowSync drafts(m_database);
        CatalogueRowSync frames(m_database);
        if (!links.Read(m_database) || !drafts.Open(QStringLiteral("DraftsInfo"))
            || !frames.Open(QStringLiteral("Frames")))
            return false;
        DraftSynchronizer draftColumns(m_database, m_catalogue);
        const auto& table = m_catalogue.FrameCatalogue;
        for (int index = 0; index < table.size(); ++index) {
            const FrameRecord& frame = table[index];
            // Inactive frames are skipped together with their drafts, so their stored IsActive is
            // not changed here either.
            if (frame.IsActive == 0)
                continue;
            // A frame is found through its linked drafts; one without any is left alone.
            const CDatabaseId frameId
                = links.FrameId(className(frame.ClassIndex), QString::fromUtf8(frame.FrameType));
            if (!frameId.IsValid())
                continue;
            // Edit must follow the find, as it applies to the current row, and the columns must be
            // set between Edit and Save.
            if (!frames.rows().FindFirst(sqlText(QStringLiteral("FrameId = {*}"), frameId))
                || !frames.rows().Edit() || !WriteFrameColumns(frames, frame) || !frames.Save())
                return false;
            const bool draftsWritten
                = forEachLinkedDraft(links, index, [&](int draft, const CDatabaseId& draftId) {
                      return drafts.rows().FindFirst(
                                 sqlText(QStringLiteral("DraftInfoId = {*}"), draftId))
                          && drafts.rows().Edit()
                          && draftColumns.WriteDraftInfoColumns(drafts, draft) && drafts.Save();
                  });
            if (!draftsWritten)
                return false;
        }
        return true;
    };
    // A failed commit is returned as the result; the rollback runs only when the work itself
    // failed.
    if (sync())
        return m_database.CommitTrans();
    m_database.RollbackTrans();
    return false;
}

// Sets the unit, special unit and cover plate ids of stored frames. Both id lists are read once by
// name, so a record's index into its catalogue table is also the position of its id in the list.
bool FrameSynchronizer::SyncFrameUnitsAndCoverPlates()
{
    const auto units = idsByName(m_database, QStringLiteral("CompressionUnits"),
        QStringLiteral("ComprUnitId"), m_catalogue.ComprUnitCatalogue);
    const auto plates = idsByName(m_database, QStringLiteral("CoverPlates"),
        QStringLiteral("CoverPlateId"), m_catalogue.CoverPlateCatalogue);
    CMFCDaoRecordset frames(&m_database);
    if (!units || !plates
        || !frames.Open(CMFCDaoRecordset::dbOpenDynaset, QStringLiteral("select * from Frames")))
        return false;
    // A column the record names no row for becomes Null; one it names a missing row for stays.
    const auto link
        = [&](const char* column, const std::vector<CDatabaseId>& ids, bool named, int position) {
              const QString name = QString::fromLatin1(column);
              if (!named)
                  return frames.SetNull(name);
              // A position outside the list, like a null id, leaves the stored value alone and
              // counts as success, so one missing unit or plate does not stop the other frames.
              if (position < 0 || static_cast<std::size_t>(position) >= ids.size())
                  return true;
              const CDatabaseId& id = ids[static_cast<std::size_t>(position)];
              return !id.IsValid() || frames.SetId(name, id);
          };
    const auto& table = m_catalogue.FrameCatalogue;
    for (int index = 0; index < table.size(); ++index) {
        const FrameRecord& frame = table[index];
        CDatabaseId frameClass;
        const QString filter = storedFrameFilter(index, frameClass);
        // With unit type 0 both unit columns become Null; with a unit and a special index of -1
        // only the special one does.
        const bool withUnit = frame.ComprUnitType != 0;
        // Goes on with FindNext because several rows may share class and frame type, and each is
        // updated. The update leaves both of those columns alone, so the same filter still holds
        // for the next search.
        for (bool found = !filter.isEmpty() && frames.FindFirst(filter); found;
             found = frames.FindNext(filter)) {
            if (!frames.Edit() || !link("ComprUnitId", *units, withUnit, frame.ComprUnitIndex)
                || !link("SpecialComprUnitId", *units,
                    withUnit && frame.SpecialComprUnitIndex != -1, frame.SpecialComprUnitIndex)
                || !link("CoverPlateId", *plates,
                    frame.CoverPlateIndex != m_catalogue.CoverPlateCatalogue.nonePosition(),
                    frame.CoverPlateIndex)
                || !frames.Update())
                return false;
        }
    }
    return true;
}

// Writes the articles of the linked drafts of frame records `first` to `last`, both included,
// through one open set of article rows. The compression unit articles follow once at the end,
// whatever the range, and are not reached when a frame fails.
bool FrameSynchronizer::SyncFrameArticles(int first, int last)
{
    LinkedDraftIndex links;
    DraftArticleRows articles(m_database);
    if (!links.Read(m_database) || !articles.Open())
        return false;
    DraftArticleSynchronizer draftArticles(m_database, m_catalogue);
    const auto& table = m_catalogue.FrameCatalogue;
    for (int index = std::max(first, 0); index <= last && index < table.size(); ++index) {
        const CDatabaseId frameId = GetFrameIdByIndex(index);
        const bool written
            = forEachLinkedDraft(links, index, [&](int draft, const CDatabaseId& draftId) {
                  // The frame id and type go along with the draft, so a draft linked to two frames
                  // in the range is handled once for each.
                  return draftArticles.SyncDraftVariantArticles(
                      draftId, frameId, articles, draft, table[index].FrameType);
              });
        if (!written)
            return false;
    }
    return CompressionUnitSynchronizer(m_database, m_catalogue).SyncComprUnitArticles();
}

// Passes each linked draft of each frame record to SyncDraftMaterials, inactive frames included,
// and stops at the first failure.
bool FrameSynchronizer::SyncFrameDraftMaterialWeights()
{
    LinkedDraftIndex links;
    if (!links.Read(m_database))
        return false;
    DraftSynchronizer drafts(m_database, m_catalogue);
    for (int index = 0; index < m_catalogue.FrameCatalogue.size(); ++index) {
        if (!forEachLinkedDraft(links, index, [&](int draft, const CDatabaseId& draftId) {
                return drafts.SyncDraftMaterials(draftId, draft);
            }))
            return false;
    }
    return true;
}

// Brings the part amounts of linked drafts up to the catalogue. Rows for parts that a record does
// not list are left as they are, since nothing is deleted.
bool FrameSynchronizer::SyncFrameDraftParts()
{
    LinkedDraftIndex links;
    if (!links.Read(m_database))
        return false;
    const auto syncParts = [&](int draft, const CDatabaseId& draftId) {
        for (const DraftPartEntry& part : m_catalogue.DraftCatalogue[draft].PartEntries) {
            // An id of 0 or below ends the part list, so entries after it are not read.
            if (part.PartId <= 0)
                break;
            const long partId = part.PartId;
            // The update comes first and the insert fills the gap. For an amount of 4, a stored 2
            // becomes 4 and the insert finds the row and adds nothing; without a row the update
            // changes nothing and the insert adds one with 4. Running it again gives the same
            // rows.
            if (!m_database.ExecuteWith(
                    QStringLiteral("update FramesParts set Amount = {*} where DraftInfoId = {*} and PartId = {*}"),
                    { static_cast<long>(part.Amount), draftId, partId })
                || !m_database.ExecuteWith(
                    QStringLiteral("insert into FramesParts (DraftInfoId, PartId, Amount) select {*}, {*}, {*} where "
                                   "not exists (select * from FramesParts where DraftInfoId = {*} and PartId = {*})"),
                    { draftId, partId, static_cast<long>(part.Amount), draftId, partId }))
                return false;
        }
        return true;
    };
    // Goes through the whole frame table; a frame without linked drafts gives the walk nothing to
    // do and does not stop it.
    for (int index = 0; index < m_catalogue.FrameCatalogue.size(); ++index) {
        if (!forEachLinkedDraft(links, index, syncParts))
            return false;
    }
    return true;
}
