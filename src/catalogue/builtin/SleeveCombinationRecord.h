#ifndef KVX_CATALOGUE_BUILTIN_SLEEVECOMBINATIONRECORD_H
#define KVX_CATALOGUE_BUILTIN_SLEEVECOMBINATIONRECORD_H

#include <cstdint>

/// An allowed pair of a main and a secondary sleeve kind (positions in `SleeveCatalogue`);
/// the secondary is -1 when the main sleeve stands alone. Its written-back id is the
/// `SleeveCombinationId`.
struct SleeveCombinationRecord {
    std::int32_t MainSleeveIndex;
    std::int32_t SecondarySleeveIndex;
};

#endif
