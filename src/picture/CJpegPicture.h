#ifndef KVX_PICTURE_CJPEGPICTURE_H
#define KVX_PICTURE_CJPEGPICTURE_H

#include "picture/BitmapInfoHeader.h"

#include <QImage>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <vector>

/// A JPEG file read into memory and decoded into a device-independent bitmap: 8-bit grey
/// with a 256-entry grey colour table, or colour in 24 bits per pixel in blue, green, red
/// order. Rows are stored bottom row first, each padded to a multiple of 4 bytes. A picture
/// whose decoding fails holds nothing.
class CJpegPicture {
public:
    /// The most pixels a decoded bitmap holds: no picture box of the program, on the screen or
    /// on a printed sheet, shows more. A larger picture is decoded at a half, a quarter or an
    /// eighth of its size, which costs the decoder a like part of its work; pictures are
    /// always drawn stretched into their box, so only their detail is less.
    static constexpr size_t MaxDecodedPixels = size_t{1} << 22;

    virtual ~CJpegPicture() = default;

    /// Forgets the bitmap and the JPEG bytes.
    void Clear();
    /// Clears and makes room for a bitmap of `components` (1 grey, 3 colour) bytes per pixel:
    /// the bytes per row, 0 (and nothing made) for another component count, an empty size or
    /// a bitmap over 64 MiB.
    int Allocate(int width, int height, int components);
    /// Decodes the JPEG `data`, which the picture keeps on success, at the largest scale that
    /// stays within MaxDecodedPixels. False, leaving the picture empty, for data the decoder
    /// refuses, pictures neither grey nor colour (CMYK) and pictures over 64 MiB.
    bool Decode(std::vector<uint8_t> data);
    /// Reads the file `path` whole and decodes it; false when it cannot be read or decoded.
    bool LoadFile(const QString& path);

    bool IsEmpty() const { return m_pixels.empty(); }
    const BitmapInfoHeader& GetHeader() const { return m_header; }
    /// The grey colour table of an 8-bit bitmap, empty for colour; entries 0x00RRGGBB.
    const std::vector<uint32_t>& GetColorTable() const { return m_colorTable; }
    /// The pixel rows, bottom row first.
    const std::vector<uint8_t>& GetPixels() const { return m_pixels; }
    int GetBytesPerRow() const { return m_bytesPerRow; }
    const std::vector<uint8_t>& GetJpegBytes() const { return m_jpegBytes; }
    /// The bitmap as an image, top row first; a null image when empty.
    QImage ToImage() const;

private:
    BitmapInfoHeader m_header;
    std::vector<uint32_t> m_colorTable;
    std::vector<uint8_t> m_pixels;
    int m_bytesPerRow = 0;
    std::vector<uint8_t> m_jpegBytes;
};

#endif
