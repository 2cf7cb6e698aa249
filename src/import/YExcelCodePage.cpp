/*
 * Turns string bytes into text through a table of 256 characters built once per code page. 16-bit
 * strings bypass the table and are joined from byte pairs.
 */
#include "import/YExcelCodePage.h"

#include <QStringDecoder>

namespace YExcel {

namespace {

constexpr std::uint16_t kUtf16 = 1200;
constexpr std::uint16_t kMacRoman = 32768;
constexpr std::uint16_t kWindowsLatin1 = 32769;

/// Name of the converter for a CODEPAGE identifier; empty for those read as Latin-1.
QByteArray converterName(std::uint16_t identifier)
{
    switch (identifier) {
    case kUtf16:
    case 367: // ASCII
        return {};
    case kMacRoman:
        return "macintosh";
    case kWindowsLatin1:
        return "windows-1252";
    default:
        // 1251 gives "windows-1251", 932 gives "cp932".
        if (identifier >= 1250 && identifier <= 1258)
            return "windows-" + QByteArray::number(identifier);
        return "cp" + QByteArray::number(identifier);
    }
}

} // namespace

CodePage::CodePage()
    : CodePage(kUtf16)
{
}

CodePage::CodePage(std::uint16_t identifier)
    : m_identifier(identifier)
{
    // The identity table is Latin-1, and it stays in force on both early returns below.
    for (int i = 0; i < 256; ++i)
        m_table[i] = char16_t(i);
    const QByteArray name = converterName(identifier);
    if (name.isEmpty())
        return;
    QStringDecoder decoder(name.constData(), QStringConverter::Flag::Stateless);
    if (!decoder.isValid())
        return;
    // BIFF8 8-bit strings hold one byte per character, so a table of the 256 bytes serves.
    for (int i = 0; i < 256; ++i) {
        const char byte = char(i);
        const QString character = decoder(QByteArrayView(&byte, 1));
        // A byte that does not give exactly one UTF-16 unit becomes U+FFFD, so decode() can keep
        // one character per byte.
        m_table[i] = character.size() == 1 ? character.front().unicode() : u'\uFFFD';
    }
}

QString CodePage::decode(QByteArrayView bytes, bool sixteenBit) const
{
    QString text;
    if (sixteenBit) {
        text.resize(bytes.size() / 2);
        // The low byte comes first: 0x10 0x04 gives U+0410. The halved size leaves an odd last
        // byte unread.
        for (qsizetype i = 0; i < text.size(); ++i)
            text[i]
                = QChar(char16_t(std::uint8_t(bytes[2 * i]) | std::uint8_t(bytes[2 * i + 1]) << 8));
        return text;
    }
    text.resize(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i)
        text[i] = QChar(m_table[std::uint8_t(bytes[i])]);
    return text;
}

} // namespace YExcel
