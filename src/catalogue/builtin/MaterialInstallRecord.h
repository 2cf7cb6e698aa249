#ifndef KVX_CATALOGUE_BUILTIN_MATERIALINSTALLRECORD_H
#define KVX_CATALOGUE_BUILTIN_MATERIALINSTALLRECORD_H

#include <array>
#include <cstdint>

/// The installation types a material may be installed in.
struct MaterialInstallRecord {
    std::int32_t MaterialId;
    /// `InstallationType` numbers; the list ends at the first 0, 0 after it.
    std::array<std::int32_t, 9> InstallationTypes;
};

#endif
