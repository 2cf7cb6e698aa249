#ifndef KVX_CATALOGUE_BUILTIN_MATERIALVARIANT_H
#define KVX_CATALOGUE_BUILTIN_MATERIALVARIANT_H

#include "catalogue/builtin/ArticleItem.h"

#include <cstdint>
#include <span>

/// The articles of one draft in one material: at most 26 items.
struct MaterialVariant {
    std::int32_t MaterialId;
    std::span<const ArticleItem> Items;
};

#endif
