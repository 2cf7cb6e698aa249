/*
 * Adds links between stored frames and sealing modules in FramesSealingModules, in two ways. The
 * walk pairs Frames rows with frame records purely by position and hands each served frame to
 * FrameModuleLinks. The other operations look up the frame of a record and then link modules of a
 * catalogue table to it, through helper classes or with SQL of their own. Each operation stands
 * alone and stops at the first statement that fails, leaving the links made before it.
 */
#include "catalogue/sync/ExistingFrameLinks.h"

#include "catalogue/CatalogueClassFamilies.h"
#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/FrameModuleLinks.h"
#include "catalogue/sync/FrameRoom_p.h"
#include "catalogue/sync/FrameSynchronizer.h"
#include "catalogue/sync/LinkedDraftIndex.h"
#include "catalogue/sync/ModuleRowColumns.h"
#include "catalogue/sync/RecordName_p.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

/// The walk in step ends at the first frame record whose drafts start here: the frames of
/// the records before it are the ones the older database holds, in record order.
constexpr int kWalkEndDraft = 1087;
/// The classes whose frames the walk passes over (each still uses up one Frames row).
constexpr std::array<int, 5> kWalkSkippedClasses { 17, 19, 20, 21, 26 };
/// The frame record whose frame gets the missing blank modules.
constexpr int kExtraModulesFrame = 186;

} // namespace

// The families are recognised by class name and not by position, so moving a class within the
// catalogue does not change the answer.
bool ExistingFrameLinks::isFamilyClass(int classIndex) const
{
    const QString name = recordName(m_catalogue.ClassCatalogue, classIndex);
    return name == CatalogueClassFamilies::familyA() || name == CatalogueClassFamilies::familyB();
}

ExistingFrameLinks::ExistingFrameLinks(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
{
}

// Row and record are matched by count alone, so each record before the end must use up exactly one
// row, served or not. With Frames ids 1, 2, 3 and records of a served class, class 17 and a served
// class, the first gets frame 1, the second uses up frame 2 and the third gets frame 3.
template <typename Link>
bool ExistingFrameLinks::walkExistingFrames(bool (*serves)(int modulesType), Link link)
{
    CMFCDaoRecordset frames(&m_database);
    // The order by FrameId is what makes the pairing work: it returns the rows in the order of
    // their ids, which has to be the order of the records.
    if (!frames.Open(CMFCDaoRecordset::dbOpenDynaset,
            QStringLiteral("select * from Frames order by FrameId")))
        return false;
    for (const FrameRecord& frame : m_catalogue.FrameCatalogue) {
        if (frame.FirstDraftIndex >= kWalkEndDraft)
            break;
        const int modulesType = m_catalogue.ClassCatalogue[frame.ClassIndex].SealingModulesType;
        const bool skipped
            = std::find(kWalkSkippedClasses.begin(), kWalkSkippedClasses.end(), frame.ClassIndex)
            != kWalkSkippedClasses.end();
        if (skipped || !serves(modulesType)) {
            // Moving on without linking keeps the next record in step with its own row.
            if (!frames.IsEOF())
                frames.MoveNext();
            continue;
        }
        long frameId = 0;
        // When the table holds fewer frames than there are records, the remaining records get
        // nothing and the walk still succeeds.
        if (frames.IsEOF() || !frames.GetLong(QStringLiteral("FrameId"), frameId))
            continue;
        frames.MoveNext();
        if (!link(frameId, modulesType))
            return false;
    }
    return true;
}

bool ExistingFrameLinks::LinkDetailedTypeModulesToExistingFrames()
{
    FrameModuleLinks links(m_database, m_catalogue);
    // Only type 1 passes the filter, so the link function has no need of the type it is given.
    return walkExistingFrames([](int type) { return type == 1; },
        [&](long frameId, int) { return links.LinkDetailedTypeModulesToFrame(frameId); });
}

bool ExistingFrameLinks::LinkEmcModulesToExistingFrames()
{
    FrameModuleLinks links(m_database, m_catalogue);
    // Two types pass here, so the type is handed on with the frame to tell the links which one the
    // class has.
    return walkExistingFrames([](int type) { return type == 0 || type == 1; },
        [&](long frameId, int type) { return links.LinkEmcModulesToFrame(frameId, type); });
}

bool ExistingFrameLinks::LinkFamilyFrameModules()
{
    FrameSynchronizer frames(m_database, m_catalogue);
    const auto& records = m_catalogue.FrameCatalogue;
    for (int index = 0; index < records.size(); ++index) {
        const FrameRecord& frame = records[index];
        if (!isFamilyClass(frame.ClassIndex))
            continue;
        // Table 1 is used for both families, whatever modules type their class records name.
        if (!frames.InsertFrameFillerLinks(frames.GetFrameIdByIndex(index),
                m_catalogue.ModuleTable1, frame.PackingX, frame.PackingY,
                frameReservedHeight(m_catalogue, frame)))
            return false;
    }
    return true;
}

bool ExistingFrameLinks::LinkExtraModulesOfFrame()
{
    const auto& records = m_catalogue.FrameCatalogue;
    // Record 186 exists only when the table has at least 187 records; a shorter catalogue has
    // nothing to link, which is no failure.
    if (kExtraModulesFrame >= records.size())
        return true;
    LinkedDraftIndex links;
    if (!links.Read(m_database))
        return false;
    const FrameRecord& frame = records[kExtraModulesFrame];
    const CDatabaseId frameId
        = links.FrameId(recordName(m_catalogue.ClassCatalogue, frame.ClassIndex),
            QString::fromUtf8(frame.FrameType));
    // A frame that is not stored, or has no linked draft, gets nothing.
    if (!frameId.IsValid() || frame.EndDraftIndex <= frame.FirstDraftIndex)
        return true;
    return FrameModuleLinks(m_database, m_catalogue).LinkMissingModulesToFrame(frameId);
}

bool ExistingFrameLinks::LinkFrameSpecialModules()
{
    FrameSynchronizer frames(m_database, m_catalogue);
    const auto& records = m_catalogue.FrameCatalogue;
    for (int index = 0; index < records.size(); ++index) {
        const FrameRecord& frame = records[index];
        // A special detailed type of 0 marks a frame without special modules. Frames of the family
        // classes are left out even when they have one.
        if (frame.SpecialDetailedType == 0 || isFamilyClass(frame.ClassIndex))
            continue;
        // Kind 7 modules are never linked to frames.
        const int modulesType = m_catalogue.ClassCatalogue[frame.ClassIndex].SealingModulesType;
        const BuiltinTable<ModuleRecord>* modules = modulesType != 7 ? m_catalogue.moduleTable(modulesType) : nullptr;
        // Without a module table the id stays null and the record is passed over below, so
        // `modules` is dereferenced only when there is a table.
        const CDatabaseId frameId = modules ? frames.GetFrameIdByIndex(index) : CDatabaseId();
        if (!frameId.IsValid())
            continue;
        const double reservedHeight = frameReservedHeight(m_catalogue, frame);
        for (const ModuleRecord& module : *modules) {
            if (module.DetailedType != frame.SpecialDetailedType
                || !moduleFits(module, frame.PackingX, frame.PackingY, reservedHeight))
                continue;
            // The stored module is found by its key columns. The key may match several rows, hence
            // `in` and not an equals sign.
            const QString moduleRows
                = QStringLiteral("select SealingModuleId from SealingModules where ") + moduleKey(module);
            // Links the frame already has are moved to the position first, then the missing ones
            // are added. If the key matches modules 40 and 41 and the frame has only 40, the
            // update sets the position of 40 and the insert adds 41. The `not in` condition keeps
            // a second run from linking a module twice.
            if (!m_database.Execute(sqlText(QStringLiteral("update FramesSealingModules set SpecialPos = {*} where "
                                                           "FrameId = {*} and SealingModuleId in (")
                                                + moduleRows + QStringLiteral(")"),
                    static_cast<long>(frame.SpecialPos), frameId))
                || !m_database.Execute(sqlText(
                    QStringLiteral("insert into FramesSealingModules (FrameId, SealingModuleId, SpecialPos) "
                                   "select {*}, SealingModuleId, {*} from SealingModules where ")
                        + moduleKey(module)
                        + QStringLiteral(" and SealingModuleId not in (select SealingModuleId from "
                                         "FramesSealingModules where FrameId = {*})"),
                    frameId, static_cast<long>(frame.SpecialPos), frameId)))
                return false;
        }
    }
    return true;
}

bool ExistingFrameLinks::LinkNamedModuleToFrames()
{
    // The module's name comes from the first fixup record, so an empty table means there is
    // nothing to link.
    if (m_catalogue.FixupModuleCatalogue.empty())
        return true;
    const char* name = m_catalogue.FixupModuleCatalogue[0].NamedModule;
    FrameSynchronizer frames(m_database, m_catalogue);
    const auto& records = m_catalogue.FrameCatalogue;
    for (int index = 0; index < records.size(); ++index) {
        const FrameRecord& frame = records[index];
        const CDatabaseId frameId = frames.GetFrameIdByIndex(index);
        if (!frameId.IsValid())
            continue;
        for (const ModuleRecord& module : m_catalogue.ModuleTable0) {
            if (std::strcmp(module.ModuleName, name) != 0)
                continue;
            // A module of another detailed type is linked at position 0. For a frame with special
            // type 5 at position 3, a module of type 5 gets 3 and a module of type 8 gets 0.
            const long specialPos
                = module.DetailedType == frame.SpecialDetailedType ? frame.SpecialPos : 0;
            if (!m_database.ExecuteWith(
                    QStringLiteral("insert into FramesSealingModules (FrameId, SealingModuleId, "
                                   "SpecialPos) select {*}, SealingModuleId, {*} from "
                                   "SealingModules where ")
                        + moduleKey(module),
                    { frameId, specialPos }))
                return false;
        }
    }
    return true;
}
