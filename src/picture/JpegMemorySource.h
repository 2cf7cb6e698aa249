#ifndef KVX_PICTURE_JPEGMEMORYSOURCE_H
#define KVX_PICTURE_JPEGMEMORYSOURCE_H

#include <cstddef>
#include <cstdint>

#include <stdio.h>

#include <jpeglib.h>

/// Makes the decompressor read the `size` bytes at `data`, which stay where they are until
/// the decompressor is done. The whole file is already in memory: the source never has more
/// data to give (the library suspends at the end of a cut-off file), and a skip never passes
/// its end. The source is released with the decompressor.
void jpeg_const_src(j_decompress_ptr decompressor, const uint8_t* data, size_t size);

#endif
