/*
 * Decodes strings whose characters may be split over joined CONTINUE records. Decode reads the
 * header, leaves the characters to readCharacters, then skips the runs and phonetic data so that
 * the reader stands at the next string. readCharacters works piece by piece between the offsets in
 * `continuations`, which must be in ascending order for its binary searches.
 */
#include "import/YExcelRichString.h"

#include "import/YExcelByteReader.h"
#include "import/YExcelCodePage.h"

#include <algorithm>

namespace YExcel {

bool RichString::readCharacters(ByteReader& body, int count, bool sixteenBit,
    const std::vector<std::uint32_t>& continuations, const CodePage& codePage, QString* text,
    QString* error)
{
    int remaining = count;
    while (remaining > 0) {
        const qsizetype position = body.position();
        if (std::binary_search(continuations.begin(), continuations.end(), position))
            sixteenBit = body.u8() & 0x01; // CONTINUE data opens with the width of what follows
        // The piece ends at the next CONTINUE after the one it opens with: a CONTINUE that
        // holds only its flag byte gives no characters, and the next one opens with a flag.
        const auto next = std::upper_bound(
            continuations.begin(), continuations.end(), std::uint32_t(position));
        const qsizetype segmentEnd
            = next == continuations.end() ? body.position() + body.remaining() : qsizetype(*next);
        const int width = sixteenBit ? 2 : 1;
        // With 10 characters left in 16-bit width and 12 bytes up to the next CONTINUE, this pass
        // takes 6. If the next piece opens with flag 0, the other 4 take one byte each.
        const int characters
            = int(std::min<qsizetype>(remaining, (segmentEnd - body.position()) / width));
        // Only a 16-bit piece with a single byte left gets here: of 5 bytes, one pass takes two
        // characters and the next stops at the odd byte.
        if (characters == 0 && body.position() != segmentEnd) {
            *error = QStringLiteral("expected a whole 16-bit character before the CONTINUE data "
                                    "at body offset %1, found 1 byte")
                         .arg(segmentEnd);
            return false;
        }
        // An empty piece is accepted only while another CONTINUE follows; without one, a further
        // pass would make no progress and the loop would not end.
        if (characters == 0 && next == continuations.end()) {
            *error = QStringLiteral("expected %1 characters, found the body ending after %2")
                         .arg(count)
                         .arg(count - remaining);
            return false;
        }
        text->append(codePage.decode(body.bytes(qsizetype(characters) * width), sixteenBit));
        remaining -= characters;
    }
    return true;
}

bool RichString::Decode(ByteReader& body, const std::vector<std::uint32_t>& continuations,
    const CodePage& codePage, QString* error)
{
    *this = RichString();
    const int count = body.u16();
    flags = body.u8();
    if (flags & 0x08)
        runCount = body.u16();
    if (flags & 0x04)
        phoneticSize = body.u32();
    if (!body.ok()) {
        *error = QStringLiteral("expected a string header, found the body ending");
        return false;
    }
    if (!readCharacters(body, count, flags & 0x01, continuations, codePage, &text, error))
        return false;
    // A formatting run takes 4 bytes, so 3 runs and 20 phonetic bytes make 32. Both fields stay 0
    // when their flag is not set, which leaves nothing to skip.
    const qsizetype trailer = qsizetype(runCount) * 4 + phoneticSize;
    if (trailer > body.remaining()) {
        *error = QStringLiteral("expected %1 bytes of formatting runs and phonetic data, found %2")
                     .arg(trailer)
                     .arg(body.remaining());
        return false;
    }
    body.skip(trailer);
    return true;
}

} // namespace YExcel
