/*
 * Decodes a string whose count takes one byte: it reads a two-byte header and leaves the
 * characters to RichString::readCharacters.
 */
#include "import/YExcelNameString.h"

#include "import/YExcelByteReader.h"
#include "import/YExcelRichString.h"

namespace YExcel {

bool NameString::Decode(ByteReader& body, const CodePage& codePage, QString* error)
{
    *this = NameString();
    const int count = body.u8();
    flags = body.u8();
    if (!body.ok()) {
        *error = QStringLiteral("expected a name header, found the body ending");
        return false;
    }
    // No continuation offsets are passed, so the characters must lie in one piece, in one width.
    return RichString::readCharacters(body, count, isSixteenBit(), {}, codePage, &text, error);
}

} // namespace YExcel
