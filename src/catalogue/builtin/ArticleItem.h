#ifndef KVX_CATALOGUE_BUILTIN_ARTICLEITEM_H
#define KVX_CATALOGUE_BUILTIN_ARTICLEITEM_H

#include <cstdint>

/// One article of a draft in one material. Texts are UTF-8 constants, never null in an item
/// in use; an item whose `Name` and `ExName` are both null ends a list.
struct ArticleItem {
    const char* Name;
    const char* NameEnu;
    const char* ArticleLocal;
    const char* NameLocal;
    const char* ExName;
    const char* ExNameEnu;
    const char* ExArticleLocal;
    const char* ExNameLocal;
    /// A `PartId` of `PartCatalogue`, or -1.
    std::int32_t PartId;
    /// Position in `FrameCatalogue` of the one frame the article belongs to, or -1.
    std::int32_t FrameNumber;
    /// A `MaterialId`, or -1.
    std::int32_t SecondMaterialId;
    /// An `InstallationType` number, or -1.
    std::int32_t InstallationTypeid;
    /// The `FrameType` of the frame at `FrameNumber`; null exactly when that is -1.
    const char* FrameType;
    /// Position of the class the frame is looked up in when 1 or above; 0 for the draft's own.
    std::int32_t ClassIndexOverride;
};

#endif
