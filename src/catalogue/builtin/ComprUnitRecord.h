#ifndef KVX_CATALOGUE_BUILTIN_COMPRUNITRECORD_H
#define KVX_CATALOGUE_BUILTIN_COMPRUNITRECORD_H

#include "catalogue/builtin/ComprUnitArticle.h"

#include <array>
#include <cstdint>

/// One compression unit; `Name` is its natural key. Lengths are millimetres, the weight
/// kilograms, texts UTF-8 constants. Its written-back id is the `ComprUnitId`.
struct ComprUnitRecord {
    const char* Name;
    double ExternalX;
    double ExternalY;
    const char* ImgJpg;
    const char* ImgJpgEMC;
    /// Packing-plan picture without extension.
    const char* PackPlnImg;
    std::int32_t IsActive;
    double Weight;
    std::array<ComprUnitArticle, 2> ComprUnitArticles;
};

#endif
