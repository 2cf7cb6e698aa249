#ifndef KVX_IMPORT_YEXCELRICHSTRING_H
#define KVX_IMPORT_YEXCELRICHSTRING_H

#include <QString>

#include <cstdint>
#include <vector>

namespace YExcel {

class ByteReader;
class CodePage;

/// A BIFF8 string with a 16-bit character count, as SST strings, FORMAT and STYLE names and
/// LABEL cells store it: count, flag byte (bit 0 16-bit characters, bit 2 a phonetic block
/// follows, bit 3 rich-text runs follow), run count and phonetic size when flagged, the
/// characters, then the runs and the phonetic block, which are skipped.
struct RichString {
    /// Reads the string at the reader's position. `continuations` are the body offsets at
    /// which the data of joined CONTINUE records begin: the characters stop there and go on
    /// after the flag byte that opens the CONTINUE data, in the width that byte gives.
    /// False, with `error`, when the string runs past the body.
    bool Decode(ByteReader& body, const std::vector<std::uint32_t>& continuations,
        const CodePage& codePage, QString* error);

    /// Reads `count` characters starting in the width `sixteenBit` gives, switching width at
    /// each continuation offset met (see Decode), and appends them to `text`.
    static bool readCharacters(ByteReader& body, int count, bool sixteenBit,
        const std::vector<std::uint32_t>& continuations, const CodePage& codePage, QString* text,
        QString* error);

    /// Whether the string's first flag byte stores 16-bit characters.
    bool isSixteenBit() const { return flags != 255 && (flags & 0x01); }

    QString text;
    /// The first flag byte; 255 before any read.
    std::uint8_t flags = 255;
    std::uint16_t runCount = 0;
    std::uint32_t phoneticSize = 0;
};

} // namespace YExcel

#endif
