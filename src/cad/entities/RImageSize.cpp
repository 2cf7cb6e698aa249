/*
 * Measures an image file from its first bytes without decoding pixels. The path overload opens the
 * file and passes it to the stream overload, which picks a format by the first byte. PNG and GIF
 * sizes come straight from the 24 bytes read, while JPEG goes to its decoder.
 */
#include "cad/entities/RImageSize.h"

#include "picture/JpegFrameSize.h"

#include <array>
#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>

namespace {

// Reaches exactly to the end of the PNG height, four bytes from offset 20.
constexpr std::size_t HeaderLength = 24;
using Header = std::array<uint8_t, HeaderLength>;

uint32_t bigEndian32(const Header& b, std::size_t at)
{
    // Widening before the shift keeps a high first byte out of an int's sign bit; 00 00 02 80
    // gives 640.
    return uint32_t(b[at]) << 24 | uint32_t(b[at + 1]) << 16 | uint32_t(b[at + 2]) << 8
        | uint32_t(b[at + 3]);
}

bool startsWith(const Header& b, std::size_t at, const char* bytes)
{
    return std::memcmp(b.data() + at, bytes, std::strlen(bytes)) == 0;
}

bool readPng(const Header& b, int& width, int& height)
{
    // Byte 0 was already matched by the caller's switch.
    if (!startsWith(b, 1, "PNG\r\n\x1a\n") || !startsWith(b, 12, "IHDR"))
        return false;
    const uint32_t w = bigEndian32(b, 16);
    const uint32_t h = bigEndian32(b, 20);
    constexpr uint32_t largest = std::numeric_limits<int32_t>::max();
    if (w > largest || h > largest)
        return false;
    width = int(w);
    height = int(h);
    return true;
}

bool readGif(const Header& b, int& width, int& height)
{
    if (!startsWith(b, 1, "IF"))
        return false;
    // Low byte first: 40 01 gives 320.
    width = b[6] | b[7] << 8;
    height = b[8] | b[9] << 8;
    return true;
}

} // namespace

bool RImageSize::load(const std::string& path)
{
    return !path.empty() && ReadImageSize(path, width, height);
}

bool ReadImageSize(const std::string& path, int& width, int& height)
{
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(
        std::fopen(path.c_str(), "rb"), std::fclose);
    return file != nullptr && ReadImageSize(file.get(), width, height);
}

bool ReadImageSize(std::FILE* file, int& width, int& height)
{
    Header b;
    if (std::fseek(file, 0, SEEK_SET) != 0 || std::fread(b.data(), 1, b.size(), file) != b.size())
        return false;
    switch (b[0]) {
    case 0xFF:
        // The decoder needs the stream from its start, so the bytes already read are rewound.
        if (b[1] != 0xD8 || b[2] != 0xFF || std::fseek(file, 0, SEEK_SET) != 0)
            return false;
        return readJpegSize(file, width, height);
    case 'G':
        return readGif(b, width, height);
    case 0x89:
        return readPng(b, width, height);
    default:
        return false;
    }
}
