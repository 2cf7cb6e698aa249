/*
 * Compresses pixel rows into a JPEG in memory and returns it as a vector.
 */
#include "picture/JpegWriter.h"

#include <cstdio>
#include <cstdlib>

#include <jpeglib.h>

std::vector<uint8_t> writeJpeg(int width, int height, int components, const std::vector<uint8_t>& pixels, int quality)
{
    jpeg_compress_struct compressor;
    jpeg_error_mgr errors;
    compressor.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compressor);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compressor, &buffer, &size);
    compressor.image_width = JDIMENSION(width);
    compressor.image_height = JDIMENSION(height);
    compressor.input_components = components;
    compressor.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 3 ? JCS_RGB : JCS_CMYK;
    // The defaults depend on in_color_space and bring their own quality tables, so the colour
    // space is set before them and the quality after.
    jpeg_set_defaults(&compressor);
    jpeg_set_quality(&compressor, quality, TRUE);
    jpeg_start_compress(&compressor, TRUE);
    while (compressor.next_scanline < compressor.image_height) {
        // The pixels must hold width * components * height bytes, without row padding: at width
        // 100 and 3 components, row 2 starts at byte 600.
        JSAMPROW row = const_cast<uint8_t*>(pixels.data()) + size_t(compressor.next_scanline) * size_t(width * components);
        jpeg_write_scanlines(&compressor, &row, 1);
    }
    jpeg_finish_compress(&compressor);
    jpeg_destroy_compress(&compressor);
    // The library allocated the buffer with malloc, so it is copied out and then freed here.
    std::vector<uint8_t> file(buffer, buffer + size);
    std::free(buffer);
    return file;
}
