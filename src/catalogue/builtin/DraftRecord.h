#ifndef KVX_CATALOGUE_BUILTIN_DRAFTRECORD_H
#define KVX_CATALOGUE_BUILTIN_DRAFTRECORD_H

#include "catalogue/builtin/MaterialVariant.h"
#include "db/CDatabaseId.h"

#include <array>
#include <cstdint>
#include <span>

/// A loose part supplied with a frame draft.
struct DraftPartEntry {
    /// A `PartId` of `PartCatalogue`; 0 or below ends the list (-1 right after the last
    /// entry, 0 after that).
    std::int32_t PartId;
    std::int32_t Amount;
};

/// The weight of a draft in one material.
struct DraftWeightEntry {
    /// A `MaterialId`; 0 or below ends the list.
    std::int32_t MaterialId;
    /// Kilograms; 0 is a valid weight.
    double Weight;
};

/// One drawn variant of a frame or of a sleeve type in `DraftCatalogue`. Lengths are
/// millimetres; texts are UTF-8 constants, never null. A frame draft names its class and has
/// the sleeve table's size as `SleeveIndex`; a sleeve draft names its sleeve and has the class
/// table's size as `ClassIndex`.
struct DraftRecord {
    const char* DraftInfoName;
    /// Drawing template under "draw/", or the empty text for a draft without drawing.
    const char* DxfPath;
    std::int32_t ApertureNumX;
    std::int32_t ApertureNumY;
    double ExternalX;
    double ExternalY;
    double ExternalDiamMin;
    double ExternalDiamMax;
    double ApertureX;
    double ApertureY;
    double ApertureDiamMin;
    double ApertureDiamMax;
    double InterSectionX;
    double InterSectionY;
    double PackingSpaceX;
    double PackingSpaceY;
    double ExternalZ;
    std::int32_t IsUseFlange;
    std::array<DraftPartEntry, 4> PartEntries;
    std::array<DraftWeightEntry, 9> WeightEntries;
    /// The article lists per material: at most 9, each material once.
    std::span<const MaterialVariant> Variants;
    std::int32_t ClassIndex;
    std::int32_t SleeveIndex;
    /// Position of the frame draft whose row and name stand in for this draft's when the
    /// frames of its articles are looked up; 0 when the draft itself serves.
    std::int32_t BaseDraftIndex;
};

/// The ids written back into a draft: its `DraftsInfo` row, and the second row that the
/// draft split of an upgrade makes.
struct DraftIds {
    CDatabaseId DraftInfoId;
    CDatabaseId NewDraftInfoId;
};

#endif
