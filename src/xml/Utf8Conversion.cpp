/*
 * Converts between UTF-16 text and UTF-8 bytes. Encoding lets WriteUtf8 fill a string sized for
 * the worst case, while decoding walks the bytes with Utf8DecodeChar and turns what it rejects
 * into single units.
 */
#include "xml/Utf8Conversion.h"

#include <QChar>

std::string AnsiToUtf8(QStringView text)
{
    // Three bytes a unit is the most the encoder needs, as a surrogate pair takes 4 bytes for its
    // 2 units; the surplus is cut off below.
    std::string utf8(static_cast<std::size_t>(text.size()) * 3, '\0');
    const char* end = WriteUtf8(text, utf8.data(), [](char byte, char* out) {
        *out = byte;
        return out + 1;
    });
    utf8.resize(static_cast<std::size_t>(end - utf8.data()));
    return utf8;
}

char32_t Utf8DecodeChar(const char*& cursor, const char* end)
{
    if (cursor >= end)
        return 0;
    const auto lead = static_cast<unsigned char>(*cursor++);
    int following = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        following = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        following = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        following = 3;
        code = lead & 0x07;
    } else {
        return 0; // ASCII, NUL, a continuation byte or a lead byte from 0xF8 up
    }
    for (; following > 0; --following) {
        if (cursor == end || *cursor == 0)
            return 0;
        const auto next = static_cast<unsigned char>(*cursor++);
        if ((next & 0xC0) != 0x80)
            return 0;
        // The bytes E2 82 AC give 0x2 from the lead, then 0x82, then 0x20AC.
        code = (code << 6) | (next & 0x3F);
    }
    return code <= 0x10FFFF ? code : 0;
}

QString Utf8ToWide(std::string_view bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    const char* cursor = bytes.data();
    const char* const end = cursor + bytes.size();
    while (cursor < end) {
        // Read before the decoder moves the cursor: when it returns 0, this byte becomes the unit,
        // which is also how ASCII gets through.
        const auto first = static_cast<unsigned char>(*cursor);
        const char32_t code = Utf8DecodeChar(cursor, end);
        if (code == 0) {
            text.append(QChar(first));
        } else if (QChar::requiresSurrogates(code)) {
            text.append(QChar(QChar::highSurrogate(code)));
            text.append(QChar(QChar::lowSurrogate(code)));
        } else {
            text.append(QChar(static_cast<char16_t>(code)));
        }
    }
    return text;
}

QString Utf8ToAnsi(std::string_view bytes)
{
    return Utf8ToWide(bytes.substr(0, bytes.find('\0')));
}
