#ifndef KVX_DESIGN_CATALOGUEREADS_P_H
#define KVX_DESIGN_CATALOGUEREADS_P_H

class CDRNStorage;
class CJBSSealedModule;
class CJBSTransit;
class CSealingModules;

// The two catalogue reads the packing plan needs from the persistence mappers. Until the
// mappers exist they are done here, the way the mappers do them.

/// Fills `module` from its row of `set` (found by the module's component id): outer size
/// with the module's rotation re-applied, cut-out (unless the module has a special
/// position), cable places, WOC flag, picture (the Ex picture when `ex`), diameter range,
/// display name and weight. False, leaving the module unchanged, when the row is not in the
/// set or has no picture.
bool readModuleFromCatalogue(CJBSSealedModule& module, CSealingModules& set, bool ex);

/// Refreshes the transit's frame from its draft row: packing size, section size, weight and
/// the class's modules type; values that cannot be read become 0.
void updateFrameGeometry(CJBSTransit& transit, CDRNStorage* database);

#endif
