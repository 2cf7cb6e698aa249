#ifndef KVX_CATALOGUE_BUILTIN_SLEEVERECORD_H
#define KVX_CATALOGUE_BUILTIN_SLEEVERECORD_H

#include <array>
#include <cstdint>

/// One sleeve kind of `SleeveCatalogue`; `Name` is its natural key. Texts are UTF-8
/// constants, never null. Its written-back id is the `SleeveId`.
struct SleeveRecord {
    const char* Name;
    const char* ImgJpg;
    /// The kit letter of the specification, or the empty text.
    const char* SpecificationKitName;
    std::int32_t SpecificationType;
    /// `MaterialId`s of the kind's materials; the list ends at the first -1, 0 after it.
    std::array<std::int32_t, 9> MaterialIds;
    std::int32_t UseWithEx;
};

#endif
