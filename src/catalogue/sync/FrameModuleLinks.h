#ifndef KVX_CATALOGUE_SYNC_FRAMEMODULELINKS_H
#define KVX_CATALOGUE_SYNC_FRAMEMODULELINKS_H

#include "db/CDatabaseId.h"

struct BuiltinCatalogue;
struct ModuleRecord;
class CMFCDaoDatabase;

/// The frame-module links (FramesSealingModules) that upgrade steps of older databases add
/// for the frames and modules a later build brought, and the repair that rebuilds the links
/// of two module families. A module is matched by name and EMC type, so one call links every
/// row of that name and EMC type; a missing frame or module links nothing, which is no
/// failure. The links have no key: only `LinkMissingModulesToFrame` looks for one first.
class FrameModuleLinks {
public:
    FrameModuleLinks(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// Links `module` to frame `frameId` with special position 0; the statement's result.
    bool LinkModuleToFrame(long frameId, const ModuleRecord& module);
    /// Links the records of table 1 named as its named pair; the result of the last insert,
    /// true when no record has either name.
    bool LinkTable1PairToFrame(long frameId);
    /// Links the first record of table 1 named as the module it gained at a later build;
    /// false when the table has none.
    bool LinkTable1ModuleToFrame(long frameId);
    /// Links the named pair of table 0, 1 or 2, or both records of table 7, as `selector`
    /// says; any other selector links nothing. The result of the last insert, else true.
    bool LinkModulePairBySelector(long frameId, long selector);
    /// `LinkModulePairBySelector` with the selector the frame id calls for: 182 table 2, 183
    /// to 185 table 7, 176 to 181 and 186 or more table 1, any other table 0.
    bool LinkModulesOfNewFrame(long frameId);
    /// Links every record of EMC type 6 or 7 of table 0 (modules type 0) or table 1 (any
    /// other); every record is tried, false when one insert failed.
    bool LinkEmcModulesToFrame(long frameId, long modulesType);
    /// Links every record of table 1 of detailed type 28 or 32; every record is tried, false
    /// when one insert failed.
    bool LinkDetailedTypeModulesToFrame(long frameId);
    /// Links records 7 to 10 of table 1, each only when the frame has no link to it yet;
    /// false at the first query or insert that fails.
    bool LinkMissingModulesToFrame(const CDatabaseId& frameId);
    /// Rebuilds the links of the two module families to the frames of five classes, and
    /// makes one module of family B the special-position module of one class's frames. Every
    /// statement runs; false when one failed.
    bool FixFamilyLinks();

private:
    /// Links the records of `table` whose names are `first` or `second`.
    template <typename Table>
    bool linkPair(long frameId, const Table& table, const char* first, const char* second);

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
};

#endif
