#ifndef KVX_CATALOGUE_BUILTIN_STRIPRECORD_H
#define KVX_CATALOGUE_BUILTIN_STRIPRECORD_H

#include <cstdint>

/// A sealing strip; `Name` is its natural key. Its written-back id is the `StripId`.
struct StripRecord {
    const char* Name;
    std::int32_t OnlyForEqualWall;
    std::int32_t IsNarrow;
    /// The article number; null when the strip has no article (the empty text is one).
    const char* ArticleName;
    std::int32_t IsActive;
};

#endif
