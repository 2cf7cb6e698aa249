#ifndef KVX_CATALOGUE_BUILTIN_BUILTINCATALOGUE_H
#define KVX_CATALOGUE_BUILTIN_BUILTINCATALOGUE_H

#include "catalogue/builtin/BuiltinTable.h"
#include "catalogue/builtin/ClassCombinationRecord.h"
#include "catalogue/builtin/ClassRecord.h"
#include "catalogue/builtin/ComprUnitRecord.h"
#include "catalogue/builtin/CoverPlateRecord.h"
#include "catalogue/builtin/DraftRecord.h"
#include "catalogue/builtin/ExcludeRegionRecord.h"
#include "catalogue/builtin/FixupModuleRecord.h"
#include "catalogue/builtin/FrameRecord.h"
#include "catalogue/builtin/InstallDrawingRecord.h"
#include "catalogue/builtin/InstallStripRecord.h"
#include "catalogue/builtin/InstallTypeRecord.h"
#include "catalogue/builtin/MaterialInstallRecord.h"
#include "catalogue/builtin/MaterialRecord.h"
#include "catalogue/builtin/ModuleCountCorrectionRecord.h"
#include "catalogue/builtin/ModuleRecord.h"
#include "catalogue/builtin/PartRecord.h"
#include "catalogue/builtin/SleeveCombinationRecord.h"
#include "catalogue/builtin/SleeveRecord.h"
#include "catalogue/builtin/SleeveTypeRecord.h"
#include "catalogue/builtin/StandardConfigRecord.h"
#include "catalogue/builtin/StripRecord.h"
#include "catalogue/builtin/WallTypeLinkRecord.h"
#include "catalogue/builtin/WallTypeRecord.h"

#include <cstdint>
#include <span>

/// The built-in product catalogue: every table the program carries, each addressed by
/// position. Positions are part of the contract: other tables store them, a record never
/// moves and new records are appended; a stored class, sleeve or cover-plate position equal
/// to that table's size means none. The tables are compiled in from the data files under
/// src/catalogue/builtin/data; tables without written-back ids are plain spans.
struct BuiltinCatalogue {
    BuiltinTable<ClassRecord> ClassCatalogue;
    BuiltinTable<DraftRecord, DraftIds> DraftCatalogue;
    /// Its id slots are the `FrameIdTable`: entry i holds the `FrameId` of frame record i.
    BuiltinTable<FrameRecord> FrameCatalogue;
    /// The six sealing-module tables, named by the modules type they serve (0 and 6 share
    /// `ModuleTable0`); catalogue order is 0, 1, 2, 3, 7, 9.
    BuiltinTable<ModuleRecord> ModuleTable0;
    BuiltinTable<ModuleRecord> ModuleTable1;
    BuiltinTable<ModuleRecord> ModuleTable2;
    BuiltinTable<ModuleRecord> ModuleTable3;
    BuiltinTable<ModuleRecord> ModuleTable7;
    BuiltinTable<ModuleRecord> ModuleTable9;
    BuiltinTable<ExcludeRegionRecord> ExcludeRegionCatalogue;
    BuiltinTable<SleeveRecord> SleeveCatalogue;
    BuiltinTable<SleeveTypeRecord> SleeveTypeCatalogue;
    BuiltinTable<SleeveCombinationRecord> SleeveCombinationCatalogue;
    BuiltinTable<InstallDrawingRecord> InstallDrawingCatalogue;
    BuiltinTable<ClassCombinationRecord> ClassCombinationCatalogue;
    std::span<const MaterialRecord> MaterialCatalogue;
    BuiltinTable<ComprUnitRecord> ComprUnitCatalogue;
    BuiltinTable<CoverPlateRecord> CoverPlateCatalogue;
    BuiltinTable<PartRecord> PartCatalogue;
    BuiltinTable<StandardConfigRecord> StandardConfigCatalogue;
    /// Positions in `FrameCatalogue` of the frames offered for custom configurations.
    std::span<const std::int32_t> CustomConfigCatalogue;
    BuiltinTable<StripRecord> StripCatalogue;
    BuiltinTable<InstallTypeRecord> InstallTypeCatalogue;
    std::span<const InstallStripRecord> InstallStripCatalogue;
    std::span<const WallTypeRecord> WallTypeCatalogue;
    BuiltinTable<WallTypeLinkRecord> WallTypeLinkCatalogue;
    std::span<const MaterialInstallRecord> MaterialInstallCatalogue;
    /// One record: the modules that the repairs of older databases name.
    std::span<const FixupModuleRecord> FixupModuleCatalogue;
    /// The 27 corrections of module counts in standard configurations, list by list.
    std::span<const ModuleCountCorrectionRecord> ModuleCountCorrectionCatalogue;

    /// The tables compiled into the program, with their own id storage.
    static BuiltinCatalogue generated();

    /// The catalogue the program works with: `generated()` unless a test assigned fixture
    /// tables in its place.
    static BuiltinCatalogue& current();

    /// The module table of a modules type (a class's `SealingModulesType`, a cable group's
    /// `ModulesType`); null for a type that has no module table.
    const BuiltinTable<ModuleRecord>* moduleTable(int modulesType) const;

    /// Sets every written-back id of every table back to null.
    void resetIds() const;
};

#endif
