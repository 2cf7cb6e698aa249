#ifndef KVX_CATALOGUE_SYNC_MODULEFIXUPS_H
#define KVX_CATALOGUE_SYNC_MODULEFIXUPS_H

#include "catalogue/builtin/BuiltinTable.h"
#include "catalogue/sync/ModuleSynchronizer.h"
#include "db/CDatabaseId.h"

#include <QString>

#include <functional>

struct BuiltinCatalogue;
struct ModuleRecord;
class CatalogueRowSync;
class CMFCDaoDatabase;

/// The repairs that upgrade steps of older databases make to SealingModules: modules that
/// joined the catalogue at a later build, the weight columns, and single values. Every module
/// these add or rewrite gets the exclude region of size 0 by 0, whatever its record names.
class ModuleFixups {
public:
    ModuleFixups(CMFCDaoDatabase& database, const BuiltinCatalogue& catalogue);

    /// The adding family: each writes the chosen records through the module upsert (a
    /// second run rewrites the rows it added), in position order, and is false at the first
    /// module that cannot be written, or before any when the zero-size region is missing.
    /// Records 3 to 6 of table 3, their ids written back.
    bool AddTable3Modules();
    /// The records of EMC type 6 or 7 of table 0, then of table 1; the records keep their ids.
    bool AddEmc6And7Modules();
    /// The records of detailed type 28 or 32 of table 1, up to the first record of EMC type 6.
    bool AddTable1Models28And32();
    /// Both records of table 7.
    bool AddTable7Modules();
    /// The records of detailed type 51 or more of table 1.
    bool AddTable1Models51Up();
    /// Every record of table 9, the ids written back (a piece follows its parent).
    bool AddTable9Modules();
    /// Record `position` of the table of `modulesType`, its id written back; false for a
    /// modules type without a table.
    bool UpsertSealingModule(int modulesType, int position);

    /// Adds the modules of table 0 that SealingModules lacks, each with its article rows.
    bool AddMissingTable0Modules();
    /// Adds the row of each record of `table` whose key (name, detailed type, EMC type) no row
    /// of `modules` has, with region `regionId`, its id written back, and one row in
    /// `articles` for each of its article entries; rows found are not touched. False at the
    /// first value that cannot be written or row that is refused.
    bool AddMissingModules(CatalogueRowSync& modules, const BuiltinTable<ModuleRecord>& table,
        const CDatabaseId& regionId, CatalogueRowSync& articles);

    /// Rewrites MinWeight and MaxWeight of the rows of the six tables' records; a record
    /// without a row is passed over.
    bool SyncModuleWeights();
    bool UpdateModuleWeights(CatalogueRowSync& modules, const BuiltinTable<ModuleRecord>& table);

    /// Gives every row of the detailed type of table 2's first record that record's name,
    /// height and pictures.
    bool UpdateSpecialModule();
    /// Gives every row named `moduleName` the cable range `min` to `max`; a refused
    /// statement is not reported.
    void SetModuleDiameterRange(const QString& moduleName, double min, double max);

private:
    /// The id of the exclude region of size 0 by 0; null when there is none.
    CDatabaseId findEmptyRegionId();
    /// Writes the records of `table` that `chosen` selects; `stop` ends the walk with success
    /// at the first record it selects. With `writeBack` their ids go into the table,
    /// otherwise into a copy that is dropped.
    bool addModules(const BuiltinTable<ModuleRecord>& table, const std::function<bool(int)>& chosen,
        bool writeBack, const std::function<bool(const ModuleRecord&)>& stop = {});
    /// Opens SealingModules and finds the zero-size region; false when either fails.
    bool open(CatalogueRowSync& modules, CDatabaseId& regionId);

    CMFCDaoDatabase& m_database;
    const BuiltinCatalogue& m_catalogue;
    ModuleSynchronizer m_modules;
};

#endif
