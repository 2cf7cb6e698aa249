#ifndef KVX_IMPORT_YEXCELNAMESTRING_H
#define KVX_IMPORT_YEXCELNAMESTRING_H

#include <QString>

#include <cstdint>

namespace YExcel {

class ByteReader;
class CodePage;

/// A BIFF8 string with an 8-bit character count, as FONT and BOUNDSHEET names store it:
/// count, flag byte (bit 0 16-bit characters), characters.
struct NameString {
    /// Reads the string at the reader's position; false, with `error`, when its characters
    /// run past the body.
    bool Decode(ByteReader& body, const CodePage& codePage, QString* error);

    /// Whether the name is stored with 16-bit characters.
    bool isSixteenBit() const { return flags & 0x01; }

    QString text;
    std::uint8_t flags = 0;
};

} // namespace YExcel

#endif
