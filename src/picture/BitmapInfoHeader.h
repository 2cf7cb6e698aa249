#ifndef KVX_PICTURE_BITMAPINFOHEADER_H
#define KVX_PICTURE_BITMAPINFOHEADER_H

#include <cstddef>
#include <cstdint>

/// The largest bitmap the pictures make, in bytes: no product picture comes near, and a
/// hostile file could otherwise ask for gigabytes, and minutes of work, with a few bytes.
inline constexpr size_t MaxBitmapBytes = size_t(1) << 26;

/// The 40-byte header of a device-independent bitmap: its size, width, height (positive:
/// the rows are stored bottom row first), planes, bits per pixel, compression and the
/// sizes and counts that follow.
struct BitmapInfoHeader {
    uint32_t size = 40;
    int32_t width = 0;
    int32_t height = 0;
    uint16_t planes = 1;
    uint16_t bitCount = 0;
    uint32_t compression = 0;
    uint32_t sizeImage = 0;
    int32_t xPelsPerMeter = 0;
    int32_t yPelsPerMeter = 0;
    uint32_t clrUsed = 0;
    uint32_t clrImportant = 0;
};

#endif
