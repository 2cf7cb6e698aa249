/*
 * Turns a raw drawing string into display text in one left-to-right pass. Ordinary bytes gather in
 * a buffer, which is decoded as UTF-8 when an escape or the end of the string is reached.
 */
#include "drawings/CadText.h"

#include <cctype>

namespace {

bool isHexDigits(const std::string& text, std::size_t from, std::size_t count)
{
    if (from + count > text.size())
        return false;
    for (std::size_t i = from; i < from + count; ++i) {
        if (!std::isxdigit(static_cast<unsigned char>(text[i])))
            return false;
    }
    return true;
}

} // namespace

QString PlainCadText(const std::string& text)
{
    std::string plain;
    QString result;
    std::size_t i = 0;
    while (i < text.size()) {
        // The buffer is decoded as a whole run, because decoding byte by byte would break
        // multi-byte UTF-8 characters.
        if (text.compare(i, 2, "\\P") == 0) {
            result += QString::fromStdString(plain) + QLatin1Char('\n');
            plain.clear();
            i += 2;
        } else if (text.compare(i, 3, "\\U+") == 0 && isHexDigits(text, i + 3, 4)) {
            // For "\U+00B0" the four digits give 0x00B0, and the index moves on by 7: three prefix
            // characters plus four digits.
            result += QString::fromStdString(plain)
                + QChar(static_cast<char16_t>(std::stoi(text.substr(i + 3, 4), nullptr, 16)));
            plain.clear();
            i += 7;
        } else {
            plain += text[i++];
        }
    }
    return result + QString::fromStdString(plain);
}
