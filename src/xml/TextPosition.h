#ifndef KVX_XML_TEXTPOSITION_H
#define KVX_XML_TEXTPOSITION_H

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace XML {

/// A place in UTF-8 text as an editor shows it: the line and the column, both counted from 1,
/// the column in characters. A byte that continues a character moves no column; a byte that
/// breaks UTF-8 counts as a character of its own.
struct TextPosition {
    std::int64_t line = 1;
    std::int64_t column = 1;

    /// Moves past `byte`.
    void Pass(char byte)
    {
        if (byte == '\n') {
            ++line;
            column = 1;
        } else if (!ContinuesCharacter(byte)) {
            ++column;
        }
    }

    /// Moves past the `count` bytes at `bytes`.
    void Pass(const char* bytes, std::size_t count)
    {
        const char* const end = bytes + count;
        // Only the characters after the last line break make the column.
        while (const void* lineFeed
            = std::memchr(bytes, '\n', static_cast<std::size_t>(end - bytes))) {
            ++line;
            column = 1;
            bytes = static_cast<const char*>(lineFeed) + 1;
        }
        for (; bytes != end; ++bytes)
            column += ContinuesCharacter(*bytes) ? 0 : 1;
    }

    static bool ContinuesCharacter(char byte)
    {
        return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
    }
};

} // namespace XML

#endif
