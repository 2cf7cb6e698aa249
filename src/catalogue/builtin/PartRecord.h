#ifndef KVX_CATALOGUE_BUILTIN_PARTRECORD_H
#define KVX_CATALOGUE_BUILTIN_PARTRECORD_H

#include <cstdint>

/// One part kind that frame drafts list with an amount. Its written-back id is the `PartId`
/// read back from the database; until then `PartId` here is the key.
struct PartRecord {
    std::int32_t PartId;
    /// UTF-8 constant; also the key the part is looked up by.
    const char* PartName;
};

#endif
