#ifndef KVX_PICTURE_JPEGWRITER_H
#define KVX_PICTURE_JPEGWRITER_H

#include <cstdint>
#include <vector>

/// A JPEG file made by the library's compressor from `pixels`, rows top first, `components`
/// bytes per pixel: 1 grey, 3 red-green-blue, 4 CMYK. The program's own pictures are made so.
std::vector<uint8_t> writeJpeg(int width, int height, int components, const std::vector<uint8_t>& pixels,
                               int quality = 95);

#endif
