/*
 * Adds rows to FramesSealingModules that tie stored frames to sealing modules, with the module
 * names taken from the built-in catalogue. The methods given a frame id pick records from a module
 * table by name, EMC type, detailed type or position and hand each one to LinkModuleToFrame, which
 * writes the rows. FixFamilyLinks works without that path: it joins frames, classes and modules in
 * SQL of its own, matching names by pattern. The names of pairs and families come from the first
 * record of FixupModuleCatalogue, so an empty catalogue ends those methods early. Nothing is
 * cached between calls, and no transaction is opened here.
 */
#include "catalogue/sync/FrameModuleLinks.h"

#include "catalogue/builtin/BuiltinCatalogue.h"
#include "catalogue/sync/RecordName_p.h"
#include "catalogue/sync/SyncSql_p.h"
#include "db/CMFCDaoDatabase.h"
#include "db/CMFCDaoRecordset.h"

#include <cstring>

namespace {

/// The records of table 1 that `LinkMissingModulesToFrame` links (both included): the blank
/// modules without cable places.
constexpr int kMissingFirst = 7;
constexpr int kMissingLast = 10;

/// The classes whose frame links `FixFamilyLinks` rebuilds, as class records: family A goes
/// to classes 1 and 2 (the links of class 2 made anew), family B to classes 3 and 4, three
/// modules of family A to class 5.
constexpr int kFamilyClass1 = 26;
constexpr int kFamilyClass2 = 21;
constexpr int kFamilyClass3 = 8;
constexpr int kFamilyClass4 = 25;
constexpr int kFamilyClass5 = 17;

/// Links every module whose name matches a pattern to every frame of a class.
const char* const kLinkFamilyToClass
    = "INSERT INTO FramesSealingModules ( SealingModuleId, FrameId, SpecialPos ) SELECT "
      "SealingModuleId, FrameId, 0 "
      "FROM SealingModules, Frames, Classes WHERE SealingModules.ModuleName like {*} And "
      "Classes.ClassId=Frames.ClassId And Classes.Name={*}";

// Compares byte by byte, so case matters here; none of the three names may be null.
bool named(const ModuleRecord& record, const char* first, const char* second)
{
    return std::strcmp(record.ModuleName, first) == 0
        || std::strcmp(record.ModuleName, second) == 0;
}

} // namespace

FrameModuleLinks::FrameModuleLinks(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue)
    : m_database(database)
    , m_catalogue(catalogue)
{
}

// SealingModules and Frames are selected without a join condition, because the where clause
// narrows each on its own: one frame row by id, and the module rows by name and EMC type. Two
// matching module rows give two links. A second call with the same arguments adds the links again.
bool FrameModuleLinks::LinkModuleToFrame(long frameId, const ModuleRecord& module)
{
    return m_database.ExecuteWith(
        QStringLiteral(
            "INSERT INTO FramesSealingModules ( SealingModuleId, FrameId, SpecialPos ) SELECT "
            "SealingModuleId, FrameId, 0 FROM SealingModules, Frames WHERE "
            "SealingModules.ModuleName = {*} "
            "And Frames.FrameId = {*} And SealingModules.EMCType = {*}"),
        { module.ModuleName, frameId, module.EMCType });
}

// Each match overwrites `linked`, so the result speaks for the last matching record only: a failed
// first insert followed by a good second one returns true.
template <typename Table>
bool FrameModuleLinks::linkPair(
    long frameId, const Table& table, const char* first, const char* second)
{
    bool linked = true;
    for (const ModuleRecord& record : table) {
        if (named(record, first, second))
            linked = LinkModuleToFrame(frameId, record);
    }
    return linked;
}

// An empty fixup catalogue counts as nothing to do and returns true, unlike
// LinkTable1ModuleToFrame, which returns false for it.
bool FrameModuleLinks::LinkTable1PairToFrame(long frameId)
{
    if (m_catalogue.FixupModuleCatalogue.empty())
        return true;
    const FixupModuleRecord& names = m_catalogue.FixupModuleCatalogue[0];
    return linkPair(frameId, m_catalogue.ModuleTable1, names.Table1Pair1, names.Table1Pair2);
}

// Stops at the first record with the name, so a later record of the same name but another EMC type
// is not linked.
bool FrameModuleLinks::LinkTable1ModuleToFrame(long frameId)
{
    if (m_catalogue.FixupModuleCatalogue.empty())
        return false;
    const char* name = m_catalogue.FixupModuleCatalogue[0].Table1Module;
    for (const ModuleRecord& record : m_catalogue.ModuleTable1) {
        if (std::strcmp(record.ModuleName, name) == 0)
            return LinkModuleToFrame(frameId, record);
    }
    return false;
}

bool FrameModuleLinks::LinkModulePairBySelector(long frameId, long selector)
{
    if (m_catalogue.FixupModuleCatalogue.empty())
        return true;
    const FixupModuleRecord& names = m_catalogue.FixupModuleCatalogue[0];
    switch (selector) {
    case 0:
        return linkPair(frameId, m_catalogue.ModuleTable0, names.Table0Pair1, names.Table0Pair2);
    case 1:
        return linkPair(frameId, m_catalogue.ModuleTable1, names.Table1Pair1, names.Table1Pair2);
    case 2:
        return linkPair(frameId, m_catalogue.ModuleTable2, names.Table2Pair1, names.Table2Pair2);
    // Table 7 is linked whole, without looking at names, yet the check for an empty fixup
    // catalogue above applies to this case too. As in linkPair, the last insert decides the
    // result.
    case 7: {
        bool linked = true;
        for (const ModuleRecord& record : m_catalogue.ModuleTable7)
            linked = LinkModuleToFrame(frameId, record);
        return linked;
    }
    default:
        return true;
    }
}

bool FrameModuleLinks::LinkModulesOfNewFrame(long frameId)
{
    // Selector 0 is the fallback for ids that no branch takes. For example, 175 stays at 0, 181
    // gives 1, 182 gives 2, 184 gives 7 and 186 gives 1 again.
    long selector = 0;
    if (frameId == 182)
        selector = 2;
    else if (frameId >= 183 && frameId <= 185)
        selector = 7;
    else if ((frameId >= 176 && frameId <= 181) || frameId >= 186)
        selector = 1;
    return LinkModulePairBySelector(frameId, selector);
}

bool FrameModuleLinks::LinkEmcModulesToFrame(long frameId, long modulesType)
{
    bool linked = true;
    for (const ModuleRecord& record :
        modulesType == 0 ? m_catalogue.ModuleTable0 : m_catalogue.ModuleTable1) {
        // The type test comes first, so the insert runs only for EMC types 6 and 7. A failure is
        // remembered and the loop goes on.
        if ((record.EMCType == 6 || record.EMCType == 7) && !LinkModuleToFrame(frameId, record))
            linked = false;
    }
    return linked;
}

bool FrameModuleLinks::LinkDetailedTypeModulesToFrame(long frameId)
{
    // Starts as true, so a table without a record of these detailed types counts as success.
    bool linked = true;
    for (const ModuleRecord& record : m_catalogue.ModuleTable1) {
        if ((record.DetailedType == 28 || record.DetailedType == 32)
            && !LinkModuleToFrame(frameId, record))
            linked = false;
    }
    return linked;
}

bool FrameModuleLinks::LinkMissingModulesToFrame(const CDatabaseId& frameId)
{
    const auto& table = m_catalogue.ModuleTable1;
    // The size check lets a shorter table end the loop early: with 9 records only positions 7 and
    // 8 are tried.
    for (int index = kMissingFirst; index <= kMissingLast && index < table.size(); ++index) {
        const ModuleRecord& record = table[index];
        CMFCDaoRecordset links(&m_database);
        if (!links.Open(CMFCDaoRecordset::dbOpenSnapshot,
                sqlText(
                    QStringLiteral(
                        "select * from FramesSealingModules where FramesSealingModules.FrameId = "
                        "{*} "
                        "and FramesSealingModules.SealingModuleId = (select SealingModuleId from "
                        "SealingModules where SealingModules.ModuleName = {*} and "
                        "SealingModules.EMCType = {*})"),
                    frameId, record.ModuleName, record.EMCType)))
            return false;
        // An empty result means that the frame has no link to the module yet. It is also empty
        // when the module has no row, since the subquery then yields Null and Null equals nothing;
        // the insert that follows selects no module and adds nothing.
        if (links.IsEOF() && !LinkModuleToFrame(frameId.GetValue(), record))
            return false;
    }
    return true;
}

bool FrameModuleLinks::FixFamilyLinks()
{
    if (m_catalogue.FixupModuleCatalogue.empty())
        return true;
    const FixupModuleRecord& names = m_catalogue.FixupModuleCatalogue[0];
    // A family is the word its module names begin with; "*" is the wildcard of the
    // database's LIKE.
    const QString familyA = QString::fromUtf8(names.FamilyA) + QStringLiteral(" *");
    // The space before the wildcard keeps out longer words that merely begin with the family name:
    // for a family "AB" the pattern "AB *" matches "AB 10" but not "ABC 10".
    const QString familyB = QString::fromUtf8(names.FamilyB) + QStringLiteral(" *");
    const auto& classes = m_catalogue.ClassCatalogue;
    const QString link = QLatin1String(kLinkFamilyToClass);
    // The order matters. The links of the second class are deleted before they are inserted, or
    // the delete would remove the new ones. SpecialPos 15 is set after the family B links of the
    // third class exist, because the insert writes 0. The other inserts do not look for existing
    // links, so running the list twice doubles their rows.
    const QString statements[] = {
        sqlText(link, familyA, recordName(classes, kFamilyClass1)),
        sqlText(
            QStringLiteral(
                "DELETE FROM FramesSealingModules WHERE FrameId IN (SELECT FrameId FROM Frames, "
                "Classes "
                "WHERE Classes.ClassId=Frames.ClassId And Classes.Name={*}) AND SealingModuleId IN "
                "(SELECT SealingModuleId FROM  SealingModules WHERE SealingModules.ModuleName like "
                "{*})"),
            recordName(classes, kFamilyClass2), familyA),
        sqlText(link, familyA, recordName(classes, kFamilyClass2)),
        sqlText(link, familyB, recordName(classes, kFamilyClass3)),
        sqlText(
            QStringLiteral(
                "UPDATE FramesSealingModules SET SpecialPos = 15 WHERE FrameId IN (SELECT  FrameId "
                "FROM "
                "Frames, Classes WHERE Classes.ClassId=Frames.ClassId And Classes.Name={*}) AND "
                "SealingModuleId IN (SELECT SealingModuleId FROM SealingModules WHERE ModuleName = "
                "{*})"),
            recordName(classes, kFamilyClass3), names.FamilyBSpecial),
        sqlText(link, familyB, recordName(classes, kFamilyClass4)),
        sqlText(
            QStringLiteral(
                "INSERT INTO FramesSealingModules ( SealingModuleId, FrameId, SpecialPos ) SELECT "
                "SealingModuleId, FrameId, 0 FROM SealingModules, Frames, Classes WHERE "
                "(SealingModules.ModuleName = {*} OR SealingModules.ModuleName = {*} OR "
                "SealingModules.ModuleName = {*}) And Classes.ClassId=Frames.ClassId And "
                "Classes.Name={*}"),
            names.FamilyAModule1, names.FamilyAModule2, names.FamilyAModule3,
            recordName(classes, kFamilyClass5)),
    };
    bool fixed = true;
    for (const QString& sql : statements) {
        // A failed statement does not hold back the later ones; it only turns the result to false.
        if (!m_database.Execute(sql))
            fixed = false;
    }
    return fixed;
}
