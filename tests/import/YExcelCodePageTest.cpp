/*
 * Checks how CodePage turns stored bytes into text along its two paths: one byte per character
 * through the workbook's code page, and two bytes per character as UTF-16.
 */
#include "import/YExcelCodePage.h"

#include <gtest/gtest.h>

using YExcel::CodePage;

TEST(CodePage, DecodesEightBitCharactersInTheWorkbooksCodePage)
{
    struct Case {
        std::optional<std::uint16_t> identifier;
        QByteArray bytes;
        QString expected;
    };
    const Case cases[] = {
        // No CODEPAGE record, or 1200: the 8-bit form holds the low bytes of UTF-16.
        { std::nullopt, "\xD7 2", QStringLiteral("\u00D7 2") },
        { 1200, "\xD7 \xE9", QStringLiteral("\u00D7 \u00E9") },
        { 1251, "\xCA\xC2\xC2\xC3 \xD7", QStringLiteral("КВВГ Ч") },
        { 1252, "\x80", QStringLiteral("\u20AC") }, { 0x8001, "\x80", QStringLiteral("\u20AC") },
        { 12345, "\xD7", QStringLiteral("\u00D7") }, // unknown here: read as Latin-1
    };
    for (const Case& c : cases) {
        // A missing identifier is traced as 0, but the code page is then built by the default
        // constructor and not from 0.
        SCOPED_TRACE(c.identifier.value_or(0));
        const CodePage codePage = c.identifier ? CodePage(*c.identifier) : CodePage();
        EXPECT_EQ(codePage.decode(c.bytes, false), c.expected);
    }
}

TEST(CodePage, DecodesSixteenBitCharactersAsLittleEndianUtf16)
{
    const CodePage codePage(1251);
    EXPECT_EQ(codePage.decode(QByteArray::fromHex("1a0430044004"), true), QStringLiteral("Кар"));
    // Three bytes hold one whole unit, 41 00, so the odd last byte 42 gives no character.
    EXPECT_EQ(codePage.decode(QByteArray::fromHex("410042"), true), QStringLiteral("A"));
}
