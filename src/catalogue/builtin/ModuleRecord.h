#ifndef KVX_CATALOGUE_BUILTIN_MODULERECORD_H
#define KVX_CATALOGUE_BUILTIN_MODULERECORD_H

#include "catalogue/builtin/ModuleArticle.h"

#include <array>
#include <cstdint>

/// One sealing-module model in one execution, a record of one of the six module tables.
/// Lengths are millimetres, weights kilograms, texts UTF-8 constants. `ModuleName`,
/// `DetailedType` and `EMCType` identify the record. Its written-back id is the
/// `SealingModuleId`.
struct ModuleRecord {
    const char* ModuleName;
    std::int32_t DetailedType;
    double MinValue;
    double MaxValue;
    /// 0 for a blank module.
    std::int32_t CablesPlacesNum;
    double ExternalX;
    double ExternalY;
    std::int32_t IsWOC;
    /// 1 ordinary, 2 to 7 the EMC executions.
    std::int32_t EMCType;
    const char* ImgJpg;
    const char* PackPlnImgSolid;
    /// Position in the same table of the module this one is a piece of; read only when
    /// `ParentModulePart` is not 0.
    std::int32_t ParentModuleIndex;
    std::int32_t ParentModulePart;
    /// Position in `ExcludeRegionCatalogue`; 0 is the region of zero size.
    std::int32_t ExcludeRegionIndex;
    /// Empty when the module has no packing-plan picture of its Ex execution.
    const char* PackPlnExImg;
    double MinWeight;
    double MaxWeight;
    /// The built-in records fill the first entry; the others are null.
    std::array<ModuleArticle, 7> ModuleArticles;
};

#endif
