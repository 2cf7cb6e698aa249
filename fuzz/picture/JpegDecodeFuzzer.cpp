// Decodes arbitrary bytes as a JPEG picture and, when that succeeds, turns the bitmap.
#include "picture/CAffineMatrix.h"
#include "picture/CJpegPicture.h"
#include "picture/KDIB.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CJpegPicture picture;
    if (!picture.Decode(std::vector<uint8_t>(data, data + size)))
        return 0;
    const QImage image = picture.ToImage();
    if (image.width() * image.height() > 1 << 20)
        return 0;
    KDIB bitmap;
    CAffineMatrix turn;
    turn.Turn(30, 0, 0);
    if (bitmap.ReadInfo(image))
        bitmap.MakeTransformed(turn);
    return 0;
}
