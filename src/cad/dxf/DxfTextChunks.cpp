/*
 * Walks the text unit by unit, a unit being an escape or a character that must not be split, and
 * starts a new piece when the next unit would not fit.
 */
#include "cad/dxf/DxfTextChunks.h"

#include <cctype>

namespace {

/// The number of bytes of the UTF-8 character starting at `at` (1 for a stray byte).
std::size_t characterLength(const std::string& text, std::size_t at)
{
    const auto lead = static_cast<unsigned char>(text[at]);
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
    for (std::size_t i = 1; i < length; ++i) {
        // A sequence cut short counts only the bytes that belong to it, so the length is at least
        // 1 and the walk moves on.
        if (at + i >= text.size() || (static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80)
            return i;
    }
    return length;
}

bool isHexDigit(char c)
{
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

/// The number of bytes from `at` that must stay in one piece.
std::size_t unitLength(const std::string& text, std::size_t at)
{
    if (text[at] != '\\' || at + 1 >= text.size())
        return characterLength(text, at);
    // The length test guards the reads after it. "\U+00B0" is 7 bytes, "\P" is 2.
    if ((text[at + 1] == 'U' || text[at + 1] == 'u') && at + 7 <= text.size() && text[at + 2] == '+'
        && isHexDigit(text[at + 3]) && isHexDigit(text[at + 4]) && isHexDigit(text[at + 5])
        && isHexDigit(text[at + 6]))
        return 7;
    return 1 + characterLength(text, at + 1);
}

} // namespace

std::vector<std::string> DxfTextChunks(const std::string& text, std::size_t limit)
{
    std::vector<std::string> chunks(1);
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = unitLength(text, at);
        // With limit 250, a 7-byte escape after 248 bytes opens a new piece. A unit longer than
        // the limit goes whole into an empty piece.
        if (!chunks.back().empty() && chunks.back().size() + length > limit)
            chunks.emplace_back();
        chunks.back().append(text, at, length);
        at += length;
    }
    return chunks;
}
