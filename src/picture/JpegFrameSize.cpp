/*
 * Reads a picture's dimensions from an open JPEG stream, turning the library's errors into a false
 * result by a long jump.
 */
#include "picture/JpegFrameSize.h"

#include "picture/JpegErrorJump_p.h"

#include <csetjmp>

bool readJpegSize(std::FILE* file, int& width, int& height)
{
    // Only plain data live in this frame: an error jumps back into it (setjmp).
    jpeg_decompress_struct decompressor;
    JumpingErrorManager errors;
    useJumpingErrors(decompressor, errors);
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&decompressor);
        return false;
    }
    jpeg_create_decompress(&decompressor);
    jpeg_stdio_src(&decompressor, file);
    // TRUE makes a stream with tables but no image an error, which arrives through the jump above.
    const bool read = jpeg_read_header(&decompressor, TRUE) == JPEG_HEADER_OK;
    if (read) {
        width = int(decompressor.image_width);
        height = int(decompressor.image_height);
    }
    jpeg_destroy_decompress(&decompressor);
    return read;
}
