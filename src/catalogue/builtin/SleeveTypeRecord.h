#ifndef KVX_CATALOGUE_BUILTIN_SLEEVETYPERECORD_H
#define KVX_CATALOGUE_BUILTIN_SLEEVETYPERECORD_H

#include <cstdint>

/// One size of a sleeve kind, tied to the sleeve draft that draws it. Its written-back id is
/// the `TypeId`.
struct SleeveTypeRecord {
    /// Position in `SleeveCatalogue`.
    std::int32_t SleeveIndex;
    const char* ImgJpg;
    /// Millimetres.
    double InternalDiam;
    /// Position in `DraftCatalogue` of the sleeve draft of this size.
    std::int32_t DraftIndex;
};

#endif
