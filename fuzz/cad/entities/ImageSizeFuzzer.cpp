// Measures arbitrary bytes as an image file (images are named by drawing files and read as
// they lie on the disk): the header readers and the JPEG decoder's header pass.
#include "cad/entities/RImageSize.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size == 0)
        return 0;
    std::FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "rb");
    if (file == nullptr)
        return 0;
    int width = 0;
    int height = 0;
    ReadImageSize(file, width, height);
    std::fclose(file);
    return 0;
}
