#ifndef KVX_XML_UTF8CONVERSION_H
#define KVX_XML_UTF8CONVERSION_H

#include <QChar>
#include <QString>
#include <QStringView>

#include <string>
#include <string_view>

// Conversion between the program's text and the UTF-8 of every XML file. The encoder and the
// lenient decoder are the system's own: a malformed sequence never fails a read, it costs
// the bytes that broke it.

/// The UTF-8 bytes of `text` up to its first NUL. A surrogate pair becomes one 4-byte
/// sequence; a lone surrogate half is encoded as 3 bytes like any other unit, so that it
/// reads back unchanged.
std::string AnsiToUtf8(QStringView text);

/// Writes the bytes of AnsiToUtf8(text) at `out` and returns their end; each ASCII byte is
/// handed to `putAscii(byte, out)`, which writes it (or what stands for it) at `out` and
/// returns the end. `out` has room for 3 bytes a unit, or for what `putAscii` writes when
/// that is more.
template <typename PutAscii> char* WriteUtf8(QStringView text, char* out, PutAscii&& putAscii)
{
    const auto put = [&out](char32_t bits) { *out++ = static_cast<char>(bits); };
    const char16_t* units = text.utf16();
    const qsizetype count = text.size();
    for (qsizetype i = 0; i < count && units[i] != 0; ++i) {
        const char32_t unit = units[i];
        if (unit < 0x80) {
            out = putAscii(static_cast<char>(unit), out);
        } else if (unit < 0x800) {
            put(0xC0 | (unit >> 6));
            put(0x80 | (unit & 0x3F));
        } else if (QChar::isHighSurrogate(unit) && i + 1 < count && QChar::isLowSurrogate(units[i + 1])) {
            const char32_t code = QChar::surrogateToUcs4(static_cast<char16_t>(unit), units[++i]);
            put(0xF0 | (code >> 18));
            put(0x80 | ((code >> 12) & 0x3F));
            put(0x80 | ((code >> 6) & 0x3F));
            put(0x80 | (code & 0x3F));
        } else {
            put(0xE0 | (unit >> 12));
            put(0x80 | ((unit >> 6) & 0x3F));
            put(0x80 | (unit & 0x3F));
        }
    }
    return out;
}

/// Decodes the sequence at `cursor` and advances the cursor past every byte it used,
/// never reading at or past `end`. Returns the code point of a 2-, 3- or 4-byte sequence
/// (overlong forms included), or 0 when no multi-byte character starts here: an ASCII or
/// NUL byte, a stray continuation byte, a lead byte from 0xF8 up, a sequence cut short by
/// the end, a NUL or a non-continuation byte (the breaking byte is passed, except a NUL),
/// or a value above U+10FFFF.
char32_t Utf8DecodeChar(const char*& cursor, const char* end);

/// The UTF-16 text of `bytes`, NUL bytes included. Where Utf8DecodeChar gives 0, the byte it
/// started on becomes the unit of the same value (a malformed lead byte 0xE9 becomes U+00E9)
/// and the further bytes it passed are lost.
QString Utf8ToWide(std::string_view bytes);

/// The program's text of the UTF-8 `bytes` up to their first NUL, decoded as Utf8ToWide.
QString Utf8ToAnsi(std::string_view bytes);

#endif
