#ifndef KVX_IMPORT_YEXCELCODEPAGE_H
#define KVX_IMPORT_YEXCELCODEPAGE_H

#include <QByteArrayView>
#include <QString>

#include <array>
#include <cstdint>

namespace YExcel {

/// Turns the characters of BIFF8 strings into text. 16-bit characters are UTF-16; 8-bit
/// characters are read in the code page the workbook names in its CODEPAGE record: Latin-1
/// for code page 1200 (what BIFF8 writers name: the 8-bit form then holds the low bytes of
/// UTF-16 characters) or when the workbook names none, the named Windows code page otherwise
/// (1251 for Cyrillic 8-bit text).
class CodePage {
public:
    /// Latin-1.
    CodePage();
    /// The code page of a CODEPAGE record's identifier; Latin-1 for one unknown here.
    explicit CodePage(std::uint16_t identifier);

    std::uint16_t identifier() const { return m_identifier; }

    /// The text of `bytes`: 8-bit characters, or 16-bit little-endian characters when
    /// `sixteenBit` is set (an odd last byte is ignored).
    QString decode(QByteArrayView bytes, bool sixteenBit) const;

private:
    std::uint16_t m_identifier;
    std::array<char16_t, 256> m_table;
};

} // namespace YExcel

#endif
