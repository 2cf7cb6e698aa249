#ifndef KVX_CATALOGUE_BUILTIN_FRAMERECORD_H
#define KVX_CATALOGUE_BUILTIN_FRAMERECORD_H

#include <array>
#include <cstdint>

/// One frame of `FrameCatalogue`; (class, `FrameType`) identifies it. Lengths are millimetres,
/// texts UTF-8 constants, never null. Its written-back id is the frame's `FrameIdTable` entry.
struct FrameRecord {
    /// Position of the frame's class in `ClassCatalogue`.
    std::int32_t ClassIndex;
    const char* FrameType;
    const char* ImgJpg;
    double PackingX;
    double PackingY;
    double PackingDiamMin;
    double PackingDiamMax;
    /// `MaterialId`s of the frame's materials; the list ends at the first negative entry.
    std::array<std::int32_t, 9> MaterialIds;
    /// The frame's drafts: the half-open range [FirstDraftIndex, EndDraftIndex) of
    /// `DraftCatalogue` positions, and a second range, -1 and -1 when there is none.
    std::int32_t FirstDraftIndex;
    std::int32_t EndDraftIndex;
    std::int32_t SecondFirstDraftIndex;
    std::int32_t SecondEndDraftIndex;
    /// Bit set of the EMC variants the frame comes in.
    std::int32_t EMCType;
    /// 0 when the frame has no compression unit.
    std::int32_t ComprUnitType;
    /// Position in `ComprUnitCatalogue`; -1 when `ComprUnitType` is 0.
    std::int32_t ComprUnitIndex;
    /// Position in `ComprUnitCatalogue`, or -1.
    std::int32_t SpecialComprUnitIndex;
    /// Position in `CoverPlateCatalogue`; its size means none.
    std::int32_t CoverPlateIndex;
    /// `SpecialPos` of the links to the modules of `SpecialDetailedType`; -1 when none.
    std::int32_t SpecialPos;
    /// 0 when none.
    std::int32_t SpecialDetailedType;
    std::int32_t IsActive;
    std::int32_t ExType;
    const char* ExImgJpg;
    /// 0 for no limit.
    std::int32_t MaxCablesNo;
};

#endif
