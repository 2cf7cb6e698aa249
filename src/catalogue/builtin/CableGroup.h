#ifndef KVX_CATALOGUE_BUILTIN_CABLEGROUP_H
#define KVX_CATALOGUE_BUILTIN_CABLEGROUP_H

#include <cstdint>

/// A number of modules of one model in a standard configuration; a group whose
/// `ModulesNum` is 0 ends the list.
struct CableGroup {
    std::int32_t ModulesNum;
    /// A modules type: it selects the module table (see `BuiltinCatalogue::moduleTable`).
    std::int32_t ModulesType;
    /// Position in that module table.
    std::int32_t ModuleIndex;
};

#endif
