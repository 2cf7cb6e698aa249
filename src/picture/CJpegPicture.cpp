#include "picture/CJpegPicture.h"

#include "picture/JpegErrorJump_p.h"
#include "picture/JpegMemorySource.h"

#include <QFile>

#include <algorithm>
#include <csetjmp>
#include <cstring>

namespace {

/// Where the decoding writes: the picture makes room once the size is known. Holds no object
/// with a destructor, since an error jumps out of the decoding.
struct DecodeTarget {
    CJpegPicture* picture;
    uint8_t* (*allocate)(CJpegPicture*, int width, int height, int components, int* bytesPerRow);
};

/// Runs the decompressor over `data`; false on any library error, a cut-off file or an
/// unsupported component count. Only plain data live in this frame (setjmp).
bool decompress(const uint8_t* data, size_t size, const DecodeTarget& target)
{
    jpeg_decompress_struct decompressor;
    JumpingErrorManager errors;
    useJumpingErrors(decompressor, errors);
    if (setjmp(errors.back)) {
        jpeg_destroy_decompress(&decompressor);
        return false;
    }
    jpeg_create_decompress(&decompressor);
    jpeg_const_src(&decompressor, data, size);
    bool decoded = jpeg_read_header(&decompressor, TRUE) == JPEG_HEADER_OK;
    // Refused before the library makes room for the picture's coefficients.
    decoded = decoded
        && size_t(decompressor.image_width) * decompressor.image_height * size_t(std::max(decompressor.num_components, 1))
               <= MaxBitmapBytes;
    if (decoded && decompressor.out_color_space != JCS_GRAYSCALE)
        decompressor.out_color_space = JCS_EXT_BGR;
    // A few hundred bytes may declare millions of pixels, each of which the decoder would
    // compute: a picture larger than any shown is decoded at a smaller scale.
    for (unsigned denominator = 1; decoded && denominator <= 8; denominator *= 2) {
        decompressor.scale_num = 1;
        decompressor.scale_denom = denominator;
        jpeg_calc_output_dimensions(&decompressor);
        if (size_t(decompressor.output_width) * decompressor.output_height <= CJpegPicture::MaxDecodedPixels)
            break;
    }
    decoded = decoded
        && size_t(decompressor.output_width) * decompressor.output_height <= CJpegPicture::MaxDecodedPixels;
    decoded = decoded && jpeg_start_decompress(&decompressor);
    int bytesPerRow = 0;
    uint8_t* pixels = nullptr;
    if (decoded)
        pixels = target.allocate(target.picture, int(decompressor.output_width), int(decompressor.output_height),
                                 decompressor.output_components, &bytesPerRow);
    decoded = decoded && pixels;
    const int height = decoded ? int(decompressor.output_height) : 0;
    while (decoded && decompressor.output_scanline < decompressor.output_height) {
        JSAMPROW row = pixels + size_t(height - 1 - int(decompressor.output_scanline)) * size_t(bytesPerRow);
        // No row read: the file ends before the picture does.
        decoded = jpeg_read_scanlines(&decompressor, &row, 1) == 1;
    }
    decoded = decoded && jpeg_finish_decompress(&decompressor);
    jpeg_destroy_decompress(&decompressor);
    return decoded;
}

} // namespace

void CJpegPicture::Clear()
{
    m_header = BitmapInfoHeader();
    m_colorTable.clear();
    m_pixels.clear();
    m_bytesPerRow = 0;
    m_jpegBytes.clear();
}

int CJpegPicture::Allocate(int width, int height, int components)
{
    Clear();
    if ((components != 1 && components != 3) || width <= 0 || height <= 0)
        return 0;
    const size_t rowBytes = (size_t(width) * size_t(components) + 3) / 4 * 4;
    if (rowBytes * size_t(height) > MaxBitmapBytes)
        return 0;
    m_header.width = width;
    m_header.height = height;
    m_header.bitCount = uint16_t(8 * components);
    if (components == 1) {
        for (uint32_t grey = 0; grey < 256; ++grey)
            m_colorTable.push_back(grey << 16 | grey << 8 | grey);
    }
    m_bytesPerRow = int(rowBytes);
    m_pixels.assign(size_t(m_bytesPerRow) * size_t(height), 0);
    return m_bytesPerRow;
}

bool CJpegPicture::Decode(std::vector<uint8_t> data)
{
    const DecodeTarget target{this, [](CJpegPicture* picture, int width, int height, int components, int* bytesPerRow) {
                                  *bytesPerRow = picture->Allocate(width, height, components);
                                  return *bytesPerRow ? picture->m_pixels.data() : nullptr;
                              }};
    if (!decompress(data.data(), data.size(), target)) {
        // A half-decoded bitmap is never shown.
        Clear();
        return false;
    }
    m_jpegBytes = std::move(data);
    return true;
}

bool CJpegPicture::LoadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    file.close();
    return Decode(std::vector<uint8_t>(bytes.begin(), bytes.end()));
}

QImage CJpegPicture::ToImage() const
{
    if (IsEmpty())
        return QImage();
    const bool grey = m_header.bitCount == 8;
    QImage image(m_header.width, m_header.height, grey ? QImage::Format_Indexed8 : QImage::Format_BGR888);
    if (grey) {
        QList<QRgb> table;
        for (uint32_t entry : m_colorTable)
            table << (0xFF000000u | entry);
        image.setColorTable(table);
    }
    const int rowBytes = m_header.width * (grey ? 1 : 3);
    for (int y = 0; y < m_header.height; ++y)
        std::memcpy(image.scanLine(y), m_pixels.data() + size_t(m_header.height - 1 - y) * size_t(m_bytesPerRow),
                    size_t(rowBytes));
    return image;
}
