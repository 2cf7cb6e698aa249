/*
 * Holds the one catalogue object the program shares, picks the module table for a modules type and
 * clears the ids written into the tables.
 */
#include "catalogue/builtin/BuiltinCatalogue.h"

BuiltinCatalogue& BuiltinCatalogue::current()
{
    // Built on the first call and kept until the program ends. The reference is not const, so
    // assigning to it changes the catalogue for all callers.
    static BuiltinCatalogue catalogue = generated();
    return catalogue;
}

const BuiltinTable<ModuleRecord>* BuiltinCatalogue::moduleTable(int modulesType) const
{
    switch (modulesType) {
    case 0:
    case 6:
        return &ModuleTable0;
    case 1:
        return &ModuleTable1;
    case 2:
        return &ModuleTable2;
    case 3:
        return &ModuleTable3;
    case 7:
        return &ModuleTable7;
    case 9:
        return &ModuleTable9;
    // Types such as 4, 5 and 8 end here, so callers must test for null.
    default:
        return nullptr;
    }
}

void BuiltinCatalogue::resetIds() const
{
    // A new BuiltinTable member must be added to this list, or its ids survive a reset; the plain
    // spans have none.
    ClassCatalogue.resetIds();
    DraftCatalogue.resetIds();
    FrameCatalogue.resetIds();
    for (const auto* table : { &ModuleTable0, &ModuleTable1, &ModuleTable2, &ModuleTable3,
             &ModuleTable7, &ModuleTable9 })
        table->resetIds();
    ExcludeRegionCatalogue.resetIds();
    SleeveCatalogue.resetIds();
    SleeveTypeCatalogue.resetIds();
    SleeveCombinationCatalogue.resetIds();
    InstallDrawingCatalogue.resetIds();
    ClassCombinationCatalogue.resetIds();
    ComprUnitCatalogue.resetIds();
    CoverPlateCatalogue.resetIds();
    PartCatalogue.resetIds();
    StandardConfigCatalogue.resetIds();
    StripCatalogue.resetIds();
    InstallTypeCatalogue.resetIds();
    WallTypeLinkCatalogue.resetIds();
}
