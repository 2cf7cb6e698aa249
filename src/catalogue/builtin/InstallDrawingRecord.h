#ifndef KVX_CATALOGUE_BUILTIN_INSTALLDRAWINGRECORD_H
#define KVX_CATALOGUE_BUILTIN_INSTALLDRAWINGRECORD_H

#include <cstdint>

/// One installation of a class, a sleeve kind or both, with its picture and drawing. The
/// class and sleeve positions use the table sizes for none. A record whose every field is zero
/// (installation type 0, paths null) is an empty slot. Its written-back id is the
/// `ClassesSleevesInstId`.
struct InstallDrawingRecord {
    std::int32_t ClassIndex;
    std::int32_t SleeveIndex;
    /// An `InstallationType` number.
    std::int32_t InstallationType;
    const char* JpegPath;
    const char* DrawingPath;
    std::uint8_t IsHorizontal;
};

#endif
