#ifndef KVX_CATALOGUE_BUILTIN_WALLTYPELINKRECORD_H
#define KVX_CATALOGUE_BUILTIN_WALLTYPELINKRECORD_H

#include <cstdint>

/// A wall type that suits the installation of a class/sleeve pair in one installation type.
/// The class and sleeve positions use the table sizes for none; a slot whose four numbers are
/// 0 is empty. Its written-back id is the `WallTypesClSlId`.
struct WallTypeLinkRecord {
    std::int32_t ClassIndex;
    std::int32_t SleeveIndex;
    std::int32_t WallTypeId;
    /// An `InstallationType` number, equal to the type's row id.
    std::int32_t InstallationTypeId;
};

#endif
