/*
 * Checks the decoding of length-prefixed strings from a record body. RichString has to follow a
 * string across CONTINUE boundaries, where a new flag byte resets the character width, and step
 * over the formatting data behind the text; NameString reads the shorter form with a one-byte
 * count. Both take a ByteReader and move it along, and a string that runs out of bytes makes
 * Decode return false.
 */
#include "import/YExcelRichString.h"

#include "import/YExcelByteReader.h"
#include "import/YExcelCodePage.h"
#include "import/YExcelNameString.h"

#include "support/ByteWriter.h"

#include <gtest/gtest.h>

using YExcel::ByteReader;
using YExcel::CodePage;
using YExcel::RichString;

TEST(RichString, ReadsCharactersAcrossContinueDataInTheWidthEachSegmentGives)
{
    struct Case {
        const char* name;
        QByteArray body;
        std::vector<std::uint32_t> continuations;
        QString text;
        bool sixteenBit;
        qsizetype end;
    };
    // The header is a 16-bit count and a flag byte, where 1 means 16-bit characters, 8 adds a
    // 16-bit run count and 4 adds a 32-bit phonetic size. In the last case that is 3 + 2 + 4 = 9
    // header bytes, 2 of text, 2 runs of 4 bytes and 3 phonetic bytes, so reading ends at 22.
    const Case cases[] = {
        { "8-bit whole", ByteWriter().u16(3).u8(0).latin1("abc").u8(0x55).data(), {}, "abc", false,
            6 },
        { "8-bit, then 16-bit after the CONTINUE flag byte",
            ByteWriter().u16(5).u8(0).latin1("ab").u8(1).utf16("Жук").data(), { 5 },
            QStringLiteral("abЖук"), false, 12 },
        { "16-bit, then 8-bit", ByteWriter().u16(3).u8(1).utf16("Ж").u8(0).latin1("xy").data(),
            { 5 }, QStringLiteral("Жxy"), true, 8 },
        { "header ends where the CONTINUE data begins",
            ByteWriter().u16(2).u8(0).u8(1).utf16("Яя").data(), { 3 }, QStringLiteral("Яя"), false,
            8 },
        // A CONTINUE of its flag byte alone gives no character; the next opens with its own.
        { "CONTINUE holding only its flag byte",
            ByteWriter().u16(3).u8(0).latin1("a").u8(1).u8(0).latin1("bc").data(), { 4, 5 }, "abc",
            false, 8 },
        { "runs and phonetic block skipped",
            ByteWriter().u16(2).u8(0x0C).u16(2).u32(3).latin1("ok").bytes("RRRRrrrrPPP").data(), {},
            "ok", false, 22 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteReader body(c.body);
        RichString string;
        QString error;
        ASSERT_TRUE(string.Decode(body, c.continuations, CodePage(), &error))
            << error.toStdString();
        EXPECT_EQ(string.text, c.text);
        // The width reported is that of the header flags: where the header ends at the CONTINUE
        // data it stays false, though both characters come from a 16-bit segment.
        EXPECT_EQ(string.isSixteenBit(), c.sixteenBit);
        // Strings in a shared string table follow one another without padding, so a wrong end
        // position would spoil the next one. The spare byte 0x55 in the first case has to stay
        // unread.
        EXPECT_EQ(body.position(), c.end);
    }
}

TEST(RichString, StringsRunningPastTheBodyAreErrors)
{
    struct Case {
        const char* name;
        QByteArray body;
        std::vector<std::uint32_t> continuations;
        const char* expected;
    };
    // In the split case the header takes 3 bytes and "ab" takes 4, so the lone 0x41 at offset 7 is
    // half a character when the CONTINUE data begins at 8. Halves are not joined across the
    // boundary, because a flag byte stands there.
    const Case cases[] = {
        { "count beyond the body", ByteWriter().u16(60000).u8(0).latin1("abc").data(), {},
            "expected 60000 characters, found the body ending after 3" },
        { "16-bit character split by a CONTINUE",
            ByteWriter().u16(4).u8(1).utf16("ab").u8(0x41).u8(0).latin1("c").data(), { 8 },
            "expected a whole 16-bit character before the CONTINUE data at body offset 8, "
            "found 1 byte" },
        { "runs beyond the body", ByteWriter().u16(1).u8(0x08).u16(500).latin1("a").data(), {},
            "expected 2000 bytes of formatting runs and phonetic data, found 0" },
        { "header cut", ByteWriter().u16(1).data(), {},
            "expected a string header, found the body ending" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteReader body(c.body);
        RichString string;
        QString error;
        EXPECT_FALSE(string.Decode(body, c.continuations, CodePage(), &error));
        EXPECT_EQ(error.toStdString(), c.expected);
    }
}

TEST(NameString, ReadsEightAndSixteenBitNames)
{
    QString error;
    YExcel::NameString name;
    const QByteArray latinBytes = ByteWriter().u8(5).u8(0).latin1("Sheet").data();
    const QByteArray cyrillicBytes = ByteWriter().u8(6).u8(1).utf16("Журнал").data();
    const QByteArray cutBytes = ByteWriter().u8(9).u8(1).utf16("Жу").data();
    ByteReader latin(latinBytes);
    ASSERT_TRUE(name.Decode(latin, CodePage(), &error));
    EXPECT_EQ(name.text, QStringLiteral("Sheet"));
    EXPECT_FALSE(name.isSixteenBit());

    ByteReader cyrillic(cyrillicBytes);
    // Decoding into the same object again must replace both the text and the width left by the
    // Latin name.
    ASSERT_TRUE(name.Decode(cyrillic, CodePage(), &error));
    EXPECT_EQ(name.text, QStringLiteral("Журнал"));
    EXPECT_TRUE(name.isSixteenBit());

    ByteReader cut(cutBytes);
    EXPECT_FALSE(name.Decode(cut, CodePage(), &error));
}
