/*
 * Removes the frames of types 1, 3, 5 and 7 from three classes of a stored database and moves the
 * transits that use them to other frames. RetireFrameTypes runs the steps in one transaction, and
 * each step leans on the one before. The rebuild gives the drafts of the classes new rows and
 * links, which leaves transits on draft and frame pairs that are no longer linked. The relink
 * finds those pairs and renames draft and frame type by a rule table, a further pass moves
 * transits still on a retired frame, and only then are the frames deleted. The draft ids held in
 * the catalogue change along the way and are put back on failure.
 */
#include "catalogue/sync/FrameTypeRetirement.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/CatalogueRowSync.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"

#include <QStringList>

#include <algorithm>
#include <array>

namespace {

/// The affected classes, first to third, as class record positions.
constexpr std::array<int, 3> kAffectedClasses { 2, 3, 4 };
/// The class record whose drafts are refreshed in the same transaction, and its drafts.
constexpr int kRefreshedClass = 0;
constexpr int kRefreshedFirstDraft = 0;
constexpr int kRefreshedLastDraft = 123;

/// The condition on Frames joined with Classes that selects the retired frames: seven text
/// parameters, the three class names and the types "1", "3", "5", "7".
const char* const kRetiredFrames = "Frames.ClassId=Classes.ClassId AND (Classes.Name={*} OR "
                                   "Classes.Name={*} OR Classes.Name={*}) AND "
                                   "(Frames.FrameType={*} OR Frames.FrameType={*} OR "
                                   "Frames.FrameType={*} OR Frames.FrameType={*})";

/// Where a transit goes: its new draft name and frame type, and whether its compression units
/// become the replacement unit.
struct Replacement {
    // Looked up by name among the drafts linked to a frame of the same class, so it must name a
    // draft that the rebuilt links offer there.
    QString draftName;
    QString frameType;
    // Can be true while name and type stay the same, as for "1x1" outside the affected classes.
    bool replaceUnits;
};

/// The rule table: the first rule that matches the transit's draft name (compared without
/// regard to case) and class. `affected` is 0 to 2 for the first to third affected class,
/// -1 for any other.
Replacement replacementOf(const QString& draftName, const QString& frameType, int affected)
{
    const auto is = [&](const char* name) {
        return draftName.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
    };
    // The only name whose target depends on all three cases of the class: type "2" in the second
    // and third affected class, type "4" in the first, and no change of name or type elsewhere.
    if (is("1x1")) {
        if (affected == 1 || affected == 2)
            return { QStringLiteral("2x1"), QStringLiteral("2"), true };
        if (affected == 0)
            return { QStringLiteral("4x1"), QStringLiteral("4"), true };
        return { draftName, frameType, true };
    }
    // Only the leading digit changes, so in the first affected class "2x3" becomes "4x3" on type
    // "4". In any other class a "2x" name falls through to the last return.
    if (affected == 0 && draftName.startsWith(QLatin1String("2x"), Qt::CaseInsensitive))
        return { QLatin1Char('4') + draftName.mid(1), QStringLiteral("4"), true };
    // This rule and the two below hold for every class, affected or not, and match the whole name:
    // "3x1" is replaced, "3x2" is not.
    if (is("3x1"))
        return { QStringLiteral("4x1"), QStringLiteral("4"), true };
    if (is("5x1"))
        return { QStringLiteral("6x1"), QStringLiteral("6"), true };
    if (is("7x1"))
        return { QStringLiteral("8x1"), QStringLiteral("8"), true };
    // An unchanged name and type still matter to the relink, because the draft of that name may
    // now be a new row with another id.
    return { draftName, frameType, false };
}

/// The frame type that replaces retired type `frameType` in the affected class `affected`
/// (0 to 2): the even type above it, and "4" for type "1" of the first class as its drafts'
/// rule says.
QString replacementFrameType(const QString& frameType, int affected)
{
    if (frameType == QLatin1String("1"))
        return affected == 0 ? QStringLiteral("4") : QStringLiteral("2");
    // For example "3" gives "4" and "7" gives "8". The number conversion relies on the caller's
    // query, which selects only the types "1", "3", "5" and "7".
    return QString::number(frameType.toInt() + 1);
}

} // namespace

// Both helpers get the same database and catalogue, so their work falls under the transaction of
// RetireFrameTypes and uses the same draft id slots.
FrameTypeRetirement::FrameTypeRetirement(
    CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
    , m_fixups(database, catalogue)
    , m_drafts(database, catalogue)
{
}

QString FrameTypeRetirement::className(int classIndex) const
{
    return m_drafts.className(classIndex);
}

// The order is a contract: a position here is the `affected` number of the rules, and the first
// three parameters of the retired-frames condition are filled from it.
std::vector<QString> FrameTypeRetirement::affectedClassNames() const
{
    std::vector<QString> names;
    for (int classIndex : kAffectedClasses)
        names.push_back(className(classIndex));
    return names;
}

// The && chain stops at the first step that fails, and a refused commit takes the same way out as
// a failed step: roll back, restore the ids, return false.
bool FrameTypeRetirement::RetireFrameTypes()
{
    const std::vector<int> classes(kAffectedClasses.begin(), kAffectedClasses.end());
    const auto& drafts = m_catalogue.DraftCatalogue;
    // Taken for every draft record before the transaction starts, since the catalogue lives in
    // memory and a database rollback does not reach it.
    std::vector<CDatabaseId> idsBefore;
    for (int index = 0; index < drafts.size(); ++index)
        idsBefore.push_back(drafts.id(index).DraftInfoId);
    if (!m_database.BeginTrans())
        return false;
    // The order is needed. Relinking looks for the rows the rebuild adds, and deleting frames
    // before the transits are moved would leave transits naming frames that are gone.
    const bool done
        = m_fixups.RefreshClassDrafts(kRefreshedClass, kRefreshedFirstDraft, kRefreshedLastDraft)
        && RebuildClassDraftLinks(classes) && RelinkOrphanTransits()
        && moveTransitsOffRetiredFrames() && DeleteRetiredFrames();
    if (done && m_database.CommitTrans())
        return true;
    m_database.RollbackTrans();
    // The rows the rebuild added are gone: their ids must not be used.
    for (int index = 0; index < drafts.size(); ++index)
        drafts.id(index).DraftInfoId = idsBefore[static_cast<std::size_t>(index)];
    return false;
}

// Drops all draft links of the frames of these classes, then adds a new DraftsInfo row for each of
// their draft records and links it to the stored frames. The old DraftsInfo rows are not deleted
// here, so transits naming them can still be read with their draft name, which
// RelinkOrphanTransits needs.
bool FrameTypeRetirement::RebuildClassDraftLinks(const std::vector<int>& classIndices)
{
    QStringList quoted;
    for (int classIndex : classIndices)
        quoted << sqlText(QStringLiteral("{*}"), className(classIndex));
    CatalogueRowSync drafts(m_database);
    CMFCDaoRecordset frames(&m_database);
    if (!drafts.Open(QStringLiteral("DraftsInfo"))
        || !frames.Open(CMFCDaoRecordset::dbOpenSnapshot,
            QStringLiteral(
                "select FrameId, FrameType, Classes.Name as Name from Frames, Classes where "
                "Frames.ClassId = Classes.ClassId"))
        || !m_database.Execute(
            QStringLiteral("delete from FramesDraftsInfo where FrameId in (select FrameId from "
                           "Frames, Classes where Frames.ClassId = Classes.ClassId and "
                           "(Classes.Name in (%1)))")
                .arg(quoted.join(QStringLiteral(", ")))))
        return false;
    const auto& records = m_catalogue.DraftCatalogue;
    const auto& frameRecords = m_catalogue.FrameCatalogue;
    for (int index = 0; index < records.size(); ++index) {
        if (std::find(classIndices.begin(), classIndices.end(), records[index].ClassIndex)
            == classIndices.end())
            continue;
        // A reference into the catalogue, not a copy: the id of the new row lands in the slot, and
        // the link inserts below read it from there.
        CDatabaseId& id = records.id(index).DraftInfoId;
        if (!drafts.Add(QStringLiteral("DraftInfoId"), &id)
            || !m_drafts.WriteDraftInfoColumns(drafts, index) || !drafts.Save(&id))
            return false;
        for (int frame = 0; frame < frameRecords.size(); ++frame) {
            const FrameRecord& record = frameRecords[frame];
            // The range is half open: a first index of 10 and an end of 13 cover drafts 10, 11 and
            // 12. A draft that lies in the ranges of several frame records gets a link for each.
            if (index < record.FirstDraftIndex || index >= record.EndDraftIndex)
                continue;
            long frameId = 0;
            // A frame record without a stored Frames row is passed over, not treated as an error.
            // The class name comes from the frame record, since the type alone occurs in more than
            // one class.
            if (!frames.FindFirst(sqlText(QStringLiteral("FrameType={*} and Name={*}"),
                    record.FrameType, className(record.ClassIndex)))
                || !frames.GetLong(QStringLiteral("FrameId"), frameId))
                continue;
            if (!m_database.ExecuteWith(
                    QStringLiteral(
                        "insert into FramesDraftsInfo (DraftInfoId, FrameId) values ({*}, {*})"),
                    { id, frameId }))
                return false;
        }
    }
    return true;
}

// An orphan is a transit whose draft and frame both exist but are not linked to each other. The
// search covers all classes, not only the affected ones. A single orphan without a matching target
// makes the method fail, and with it the whole retirement.
bool FrameTypeRetirement::RelinkOrphanTransits()
{
    CMFCDaoRecordset orphans(&m_database);
    if (!orphans.Open(CMFCDaoRecordset::dbOpenSnapshot,
            QStringLiteral(
                "select Transit.TransitId as TransitId, Frames.ClassId as ClassId, "
                "Frames.FrameType as "
                "FrameType, DraftsInfo.DraftInfoName as DraftInfoName, Transit.TransitName as "
                "TransitName, "
                "Transit.ProjectId as ProjectId from Transit, Frames, DraftsInfo where "
                "Transit.FrameId = "
                "Frames.FrameId and Transit.DraftInfoId = DraftsInfo.DraftInfoId and not exists "
                "(select * "
                "from FramesDraftsInfo where FramesDraftsInfo.DraftInfoId = Transit.DraftInfoId "
                "and "
                "FramesDraftsInfo.FrameId = Transit.FrameId) order by Transit.TransitId")))
        return false;
    // The replacement unit is the stored row named as the first compression unit record. It is
    // required even when no orphan turns out to need it.
    CMFCDaoRecordset unit(&m_database);
    CDatabaseId unitId;
    if (m_catalogue.ComprUnitCatalogue.size() == 0
        || !unit.Open(CMFCDaoRecordset::dbOpenSnapshot,
            sqlText(QStringLiteral("select ComprUnitId from CompressionUnits where Name={*}"),
                m_catalogue.ComprUnitCatalogue[0].Name))
        || unit.IsEOF() || !unit.GetId(QStringLiteral("ComprUnitId"), unitId))
        return false;
    CMFCDaoRecordset classes(&m_database);
    if (!classes.Open(CMFCDaoRecordset::dbOpenSnapshot, QStringLiteral("select * from Classes")))
        return false;
    // Filled by affected number, whatever the order of the loop, so that a position found in this
    // array can be passed to the rules directly.
    std::array<long, 3> classIds {};
    for (std::size_t affected : { 1U, 0U, 2U }) {
        if (!classes.FindFirst(
                sqlText(QStringLiteral("Name={*}"), className(kAffectedClasses[affected])))
            || !classes.GetLong(QStringLiteral("ClassId"), classIds[affected]))
            return false;
    }
    // The orphans were read as a snapshot, so the updates of Transit inside the loop do not change
    // which rows it visits.
    for (; !orphans.IsEOF(); orphans.MoveNext()) {
        long transitId = 0;
        long classId = 0;
        QString frameType;
        QString draftName;
        if (!orphans.GetLong(QStringLiteral("TransitId"), transitId)
            || !orphans.GetLong(QStringLiteral("ClassId"), classId)
            || !orphans.GetString(QStringLiteral("FrameType"), frameType)
            || !orphans.GetString(QStringLiteral("DraftInfoName"), draftName))
            return false;
        const auto found = std::find(classIds.begin(), classIds.end(), classId);
        const int affected
            = found == classIds.end() ? -1 : static_cast<int>(found - classIds.begin());
        // For example, a "1x1" transit of the second affected class goes to draft "2x1" on type
        // "2" and has its units replaced.
        const Replacement to = replacementOf(draftName, frameType, affected);
        if (to.replaceUnits
            && !m_database.ExecuteWith(
                QStringLiteral("update SealedComprUnits set ComprUnitId={*} where TransitId={*}"),
                { unitId, transitId }))
            return false;
        CMFCDaoRecordset target(&m_database);
        CDatabaseId draftId;
        CDatabaseId frameId;
        // The class stays the transit's own; only type and draft name change. Joining through
        // FramesDraftsInfo ensures that the pair found is linked, so the transit is no orphan
        // afterwards.
        if (!target.Open(CMFCDaoRecordset::dbOpenSnapshot,
                sqlText(QStringLiteral(
                            "select DraftsInfo.DraftInfoId as DraftInfoId, Frames.FrameId as "
                            "FrameId from "
                            "DraftsInfo, FramesDraftsInfo, Frames where DraftsInfo.DraftInfoId = "
                            "FramesDraftsInfo.DraftInfoId and FramesDraftsInfo.FrameId = "
                            "Frames.FrameId and "
                            "Frames.ClassId = {*} and Frames.FrameType = {*} and "
                            "DraftsInfo.DraftInfoName = {*}"),
                    classId, to.frameType, to.draftName))
            || target.IsEOF() || !target.GetId(QStringLiteral("DraftInfoId"), draftId)
            || !target.GetId(QStringLiteral("FrameId"), frameId))
            return false;
        if (!m_database.ExecuteWith(
                QStringLiteral(
                    "UPDATE Transit SET DraftInfoId={*}, FrameId={*} WHERE TransitId={*}"),
                { draftId, frameId, transitId }))
            return false;
    }
    return true;
}

// Catches transits the relink left on a retired type, such as those whose draft is still linked to
// their frame. Only the frame changes here; the draft id is kept.
bool FrameTypeRetirement::moveTransitsOffRetiredFrames()
{
    const std::vector<QString> names = affectedClassNames();
    CMFCDaoRecordset stranded(&m_database);
    if (!stranded.Open(CMFCDaoRecordset::dbOpenSnapshot,
            sqlText(
                QStringLiteral(
                    "select Transit.TransitId as TransitId, Frames.ClassId as ClassId, "
                    "Frames.FrameType "
                    "as FrameType, Classes.Name as ClassName from Transit, Frames, Classes where "
                    "Transit.FrameId = Frames.FrameId and ")
                    + QLatin1String(kRetiredFrames),
                names[0], names[1], names[2], "1", "3", "5", "7")))
        return false;
    for (; !stranded.IsEOF(); stranded.MoveNext()) {
        long transitId = 0;
        long classId = 0;
        QString frameType;
        QString name;
        if (!stranded.GetLong(QStringLiteral("TransitId"), transitId)
            || !stranded.GetLong(QStringLiteral("ClassId"), classId)
            || !stranded.GetString(QStringLiteral("FrameType"), frameType)
            || !stranded.GetString(QStringLiteral("ClassName"), name))
            return false;
        // The third name is never compared: the query returns only the three affected classes, so
        // a row that matches neither of the first two belongs to the third.
        int affected = 0;
        while (affected < 2
            && names[static_cast<std::size_t>(affected)].compare(name, Qt::CaseInsensitive) != 0)
            ++affected;
        CMFCDaoRecordset frame(&m_database);
        CDatabaseId frameId;
        if (!frame.Open(CMFCDaoRecordset::dbOpenSnapshot,
                sqlText(QStringLiteral(
                            "select FrameId from Frames where ClassId = {*} and FrameType = {*}"),
                    classId, replacementFrameType(frameType, affected))))
            return false;
        // A missing replacement frame is not an error: the id stays invalid and the transit's
        // frame is set to Null below, so that it does not name a row about to be deleted.
        if (!frame.IsEOF())
            frame.GetId(QStringLiteral("FrameId"), frameId);
        const QString move = frameId.IsValid()
            ? sqlText(QStringLiteral("update Transit set FrameId = {*} where TransitId = {*}"),
                frameId, transitId)
            : sqlText(QStringLiteral("update Transit set FrameId = Null where TransitId = {*}"),
                transitId);
        if (!m_database.Execute(move))
            return false;
    }
    return true;
}

bool FrameTypeRetirement::DeleteRetiredFrames()
{
    const std::vector<QString> names = affectedClassNames();
    const QString retired = QStringLiteral("(select Frames.FrameId from Frames, Classes where ")
        + QLatin1String(kRetiredFrames) + QLatin1Char(')');
    // Frames must come last. The condition finds the retired ids by reading Frames, so once those
    // rows were gone it would select nothing and the dependent rows of the other tables would stay
    // behind.
    for (const char* table : { "CustomConfigs", "FramesSealingModules", "FramesMaterials",
             "FramesDraftsInfo", "Frames" }) {
        const QString sql
            = QStringLiteral("delete from %1 where FrameId in ").arg(QLatin1String(table))
            + retired;
        if (!m_database.ExecuteWith(sql, { names[0], names[1], names[2], "1", "3", "5", "7" }))
            return false;
    }
    return true;
}
