/*
 * Validates, counts and case-folds UTF-8 text one code point at a time. The three public functions
 * share decode, which moves the index past the bytes it read, so their loops have no step of their
 * own. foldCase passes each code point through foldedCodePoint and writes it back with encode.
 * utf8Length and foldCase expect well-formed text; only isValidUtf8 looks at the -1 that decode
 * gives for a malformed sequence.
 */
#include "catalogue/builtin/generator/Utf8.h"

namespace {

/// Decodes the code point at `text[i]` and advances `i`; -1 for a malformed sequence.
long decode(std::string_view text, std::size_t& i)
{
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80)
        return lead;
    int extra;
    long codePoint;
    // The smallest code point that needs this many bytes. A lower result is an overlong form: C0
    // 80 decodes to 0, below 0x80, and is refused.
    long minimum;
    if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        return -1;
    }
    // Each continuation byte adds six bits: D0 81 starts with 0x10 and gives 0x10 << 6 | 0x01 =
    // 0x401, the letter Ё.
    for (; extra > 0; --extra, ++i) {
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80)
            return -1;
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[i]) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    return codePoint < minimum || codePoint > 0x10FFFF || surrogate ? -1 : codePoint;
}

// Picks the shortest form for the value, the reverse of decode: 0x451 becomes D1 91.
void encode(long codePoint, std::string& out)
{
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
}

// The two Cyrillic blocks lie at different distances from their small letters: 0x0410 + 0x20 =
// 0x0430, but 0x0401 + 0x50 = 0x0451. Other characters, accented Latin capitals among them, come
// back unchanged.
long foldedCodePoint(long codePoint)
{
    if (codePoint >= 'A' && codePoint <= 'Z')
        return codePoint + ('a' - 'A');
    if (codePoint >= 0x0410 && codePoint <= 0x042F) // А..Я
        return codePoint + 0x20;
    if (codePoint >= 0x0400 && codePoint <= 0x040F) // Ѐ..Џ, Ё among them
        return codePoint + 0x50;
    return codePoint;
}

} // namespace

bool isValidUtf8(std::string_view text)
{
    // decode consumes at least the lead byte, so the loop ends on malformed text too.
    for (std::size_t i = 0; i < text.size();) {
        if (decode(text, i) < 0)
            return false;
    }
    return true;
}

int utf8Length(std::string_view text)
{
    int length = 0;
    for (std::size_t i = 0; i < text.size(); ++length)
        decode(text, i);
    return length;
}

std::string foldCase(std::string_view text)
{
    std::string folded;
    for (std::size_t i = 0; i < text.size();)
        encode(foldedCodePoint(decode(text, i)), folded);
    return folded;
}
