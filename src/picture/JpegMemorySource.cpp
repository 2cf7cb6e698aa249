#include "picture/JpegMemorySource.h"

#include <algorithm>

namespace {

void startSource(j_decompress_ptr) {}

/// The data are all there: more is asked for only past their end, and there is none. The
/// library then suspends; the decoder takes that as a cut-off file.
boolean fillInput(j_decompress_ptr)
{
    return FALSE;
}

void skipInput(j_decompress_ptr decompressor, long count)
{
    if (count <= 0)
        return;
    jpeg_source_mgr* source = decompressor->src;
    const size_t skipped = std::min<size_t>(size_t(count), source->bytes_in_buffer);
    source->next_input_byte += skipped;
    source->bytes_in_buffer -= skipped;
}

void endSource(j_decompress_ptr) {}

} // namespace

void jpeg_const_src(j_decompress_ptr decompressor, const uint8_t* data, size_t size)
{
    // The library's memory pool owns the source record and frees it with the decompressor.
    if (!decompressor->src)
        decompressor->src = static_cast<jpeg_source_mgr*>((*decompressor->mem->alloc_small)(
            reinterpret_cast<j_common_ptr>(decompressor), JPOOL_PERMANENT, sizeof(jpeg_source_mgr)));
    jpeg_source_mgr* source = decompressor->src;
    source->init_source = startSource;
    source->fill_input_buffer = fillInput;
    source->skip_input_data = skipInput;
    source->resync_to_restart = jpeg_resync_to_restart;
    source->term_source = endSource;
    source->next_input_byte = data;
    source->bytes_in_buffer = size;
}
