#ifndef KVX_CATALOGUE_BUILTIN_MATERIALRECORD_H
#define KVX_CATALOGUE_BUILTIN_MATERIALRECORD_H

#include <cstdint>

/// One frame material; `MaterialId` is its database key, its position plus one.
struct MaterialRecord {
    std::int32_t MaterialId;
    std::int32_t IsEMC;
    std::int32_t IsEx;
    /// UTF-8 constants.
    const char* RUSName;
    const char* ENUName;
};

#endif
