#ifndef KVX_CATALOGUE_BUILTIN_MODULECOUNTCORRECTIONRECORD_H
#define KVX_CATALOGUE_BUILTIN_MODULECOUNTCORRECTIONRECORD_H

#include <cstdint>

/// One correction of the number of modules in a standard configuration that a repair of
/// older databases makes: in the configurations named `ConfigName`, the group of the module
/// named `ModuleName` (its execution of EMC type 1) gets `ModulesNum` modules. The
/// corrections form three lists (`List` 1 to 3), run in that order.
struct ModuleCountCorrectionRecord {
    std::int32_t List;
    const char* ConfigName;
    const char* ModuleName;
    std::int32_t ModulesNum;
};

#endif
