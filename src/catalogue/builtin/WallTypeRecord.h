#ifndef KVX_CATALOGUE_BUILTIN_WALLTYPERECORD_H
#define KVX_CATALOGUE_BUILTIN_WALLTYPERECORD_H

#include <cstdint>

/// One wall type, with its fixed id and its names (UTF-8 constants).
struct WallTypeRecord {
    std::int32_t WallTypeId;
    const char* RUSName;
    const char* ENUName;
};

#endif
