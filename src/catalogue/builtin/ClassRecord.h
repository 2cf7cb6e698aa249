#ifndef KVX_CATALOGUE_BUILTIN_CLASSRECORD_H
#define KVX_CATALOGUE_BUILTIN_CLASSRECORD_H

#include <array>
#include <cstdint>

/// One frame class of `ClassCatalogue`: a product family of frames and round seals. Texts are
/// UTF-8 constants; the empty text stands for none. Its written-back id is the `ClassId`.
struct ClassRecord {
    const char* Name;
    /// Picture path under "qel_img/", or the empty text.
    const char* ImgJpg;
    const char* ImgJpgEMC;
    std::int32_t ClassType;
    /// The family of sealing modules that fits the class's openings.
    std::int32_t SealingModulesType;
    /// String ids of the description and the group title; -1 for no text.
    std::int32_t DescriptionTextId;
    std::int32_t TitleTextId;
    std::int32_t SideNum;
    std::int32_t IsStayplateSupport;
    /// Positions in `SleeveCatalogue`; its size stands for use without a sleeve. The list
    /// ends at the first -1, or after all 12 entries.
    std::array<std::int32_t, 12> SleevePositions;
    std::int32_t IsSealingStripIncluded;
    std::int32_t IsActive;
    std::int32_t UseWithOnlyPlastic;
    std::int32_t IsFireResistance;
};

#endif
