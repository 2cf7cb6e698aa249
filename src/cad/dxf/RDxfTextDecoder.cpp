/*
 * Turns the bytes of a DXF text into ASCII with escapes for all other characters. Code page and
 * version each fill a field of their own, so they may be set in either order, but both before the
 * texts are decoded. `Decode` takes UTF-8 for a new enough version and the table's encoding
 * otherwise; where neither gives a usable decoder, the bytes pass through unchanged.
 */
#include "cad/dxf/RDxfTextDecoder.h"

#include "cad/variant/RTextHelpers.h"

#include <QStringDecoder>

#include <algorithm>
#include <array>
#include <initializer_list>

namespace {

// `encoding` is the name handed to Qt's decoder. Aliases must be written in lower case, since only
// the name looked up is lowered.
struct EncodingAliases {
    const char* encoding;
    std::initializer_list<const char*> aliases;
};

// The names a drawing may give its code page, lower-cased, by encoding; the first row that
// holds a name decides.
const std::array<EncodingAliases, 43> kEncodings { {
    { "Latin1",
        { "latin1", "ansi_1252", "iso-8859-1", "cp819", "csiso", "ibm819", "iso_8859-1",
            "iso8859-1", "iso-ir-100", "l1" } },
    { "Big5", { "big5", "ansi_950", "cn-big5", "csbig5", "x-x-big5" } },
    { "Big5-HKSCS", { "big5-hkscs" } },
    { "eucJP", { "eucjp", "euc-jp", "cseucpkdfmtjapanese", "x-euc", "x-euc-jp" } },
    { "eucKR", { "euckr" } },
    { "GB2312",
        { "gb2312", "chinese", "cn-gb", "csgb2312", "csgb231280", "csiso58gb231280",
            "gb_2312-80", "gb231280", "gb2312-80", "gbk", "iso-ir-58" } },
    { "GB18030", { "gb18030" } },
    { "JIS7", { "jis7" } },
    { "Shift-JIS",
        { "shift-jis", "ansi_932", "shift_jis", "cswindows31j", "ms_kanji", "x-ms-cp932",
            "x-sjis" } },
    { "TSCII", { "tscii" } },
    { "utf88-bit", { "utf88-bit" } },
    { "utf16", { "utf16" } },
    { "KOI8-R", { "koi8-r" } },
    { "KOI8-U", { "koi8-u" } },
    { "ISO8859-2", { "iso8859-2" } },
    { "ISO8859-3", { "iso8859-3" } },
    { "ISO8859-4", { "iso8859-4", "ansi_1257" } },
    { "ISO8859-5", { "iso8859-5" } },
    { "ISO8859-6", { "iso8859-6", "ansi_1256" } },
    { "ISO8859-7", { "iso8859-7", "ansi_1253" } },
    { "ISO8859-8", { "iso8859-8" } },
    { "ISO8859-8-i", { "iso8859-8-i", "ansi_1255" } },
    { "ISO8859-9", { "iso8859-9", "ansi_1254" } },
    { "ISO8859-10", { "iso8859-10" } },
    { "ISO8859-13", { "iso8859-13" } },
    { "ISO8859-14", { "iso8859-14" } },
    { "ISO8859-15", { "iso8859-15" } },
    { "IBM 850", { "ibm 850" } },
    { "IBM 866", { "ibm 866" } },
    { "CP874", { "cp874" } },
    // The DXF names of the Central European, Cyrillic and Vietnamese pages belong here too.
    { "CP1250", { "cp1250", "ansi_1250" } },
    { "CP1251", { "cp1251", "ansi_1251" } },
    { "CP1252", { "cp1252" } },
    { "CP1253", { "cp1253" } },
    { "CP1254", { "cp1254" } },
    { "CP1255", { "cp1255" } },
    { "CP1256", { "cp1256" } },
    { "CP1257", { "cp1257" } },
    { "CP1258", { "cp1258", "ansi_1258" } },
    { "Apple Roman", { "apple roman" } },
    { "TIS-620", { "tis-620" } },
} };

// Where `char` is signed, byte 0xE9 is negative and would pass as below 0x80 without the cast. An
// empty text counts as ASCII.
bool isAscii(const std::string& text)
{
    return std::all_of(
        text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

std::string RDxfTextDecoder::EncodingOf(const std::string& codePage)
{
    const std::string name = ToLowerCase(codePage);
    // "ANSI_1252" is lowered and found in the first row, giving "Latin1"; the "CP1252" row answers
    // only to "cp1252".
    for (const EncodingAliases& row : kEncodings) {
        for (const char* alias : row.aliases) {
            if (name == alias)
                return row.encoding;
        }
    }
    return {};
}

void RDxfTextDecoder::SetCodePage(const std::string& codePage)
{
    // Replaces the result of an earlier call, even with an empty encoding when the name is
    // unknown.
    m_encoding = EncodingOf(codePage);
    // Unicode names in the table do not describe the bytes of a line of text.
    if (m_encoding.starts_with("utf"))
        m_encoding.clear();
}

// The fixed length makes comparing strings agree with comparing numbers: "AC1015" sorts before
// "AC1021", and "AC1032" after it. A version of another shape counts as an older file.
void RDxfTextDecoder::SetVersion(const std::string& version)
{
    // AC1021 is version 2007, from which on texts are UTF-8.
    m_unicodeFile = version.size() == 6 && version.starts_with("AC") && version >= "AC1021";
}

std::string RDxfTextDecoder::Decode(const std::string& text) const
{
    const std::string encoding = m_unicodeFile ? std::string("UTF-8") : m_encoding;
    if (encoding.empty() || isAscii(text))
        return text;
    QStringDecoder decoder(encoding.c_str());
    // Qt may have no converter for a name in the table; the text is then kept as it came.
    if (!decoder.isValid())
        return text;
    const QString decoded = decoder(QByteArrayView(text.data(), qsizetype(text.size())));
    // The view borrows the buffer of `decoded`, which lives until the escaped copy is made. Byte
    // 0xE9 read as Latin1 ends up as "\U+00E9".
    return EscapeNonAsciiForCad(
        std::u16string_view(reinterpret_cast<const char16_t*>(decoded.utf16()), decoded.size()));
}
