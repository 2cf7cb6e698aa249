#ifndef KVX_CATALOGUE_BUILTIN_STANDARDCONFIGRECORD_H
#define KVX_CATALOGUE_BUILTIN_STANDARDCONFIGRECORD_H

#include "catalogue/builtin/CableGroup.h"
#include "catalogue/builtin/ConfigArticleEntry.h"

#include <array>
#include <cstdint>

/// A ready-made filling of one frame. The table order is part of the data: the copies by frame
/// range stop at the first record beyond the range. Its written-back id is the `ConfigId`.
struct StandardConfigRecord {
    /// UTF-8 constant; not unique: the same configuration may be offered on several frames.
    const char* ConfigName;
    /// Position in `FrameCatalogue` and `FrameIdTable`.
    std::int32_t FrameIndex;
    const char* ImgJpg;
    std::array<CableGroup, 3> CableGroups;
    double Weight;
    std::array<ConfigArticleEntry, 2> ArticleEntries;
};

#endif
