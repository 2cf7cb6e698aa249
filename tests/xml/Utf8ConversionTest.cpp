#include "xml/Utf8Conversion.h"

#include <gtest/gtest.h>

#include <string>

using namespace std::string_view_literals;

namespace {

QString units(std::initializer_list<char16_t> list)
{
    QString text;
    for (char16_t unit : list)
        text.append(QChar(unit));
    return text;
}

} // namespace

TEST(Utf8Conversion, EncodesUnitsAndPairs)
{
    const std::pair<QString, std::string_view> cases[] = {
        { QString(), "" },
        { QStringLiteral("Cable 12"), "Cable 12" },
        { QStringLiteral("Кабель"), "\xD0\x9A\xD0\xB0\xD0\xB1\xD0\xB5\xD0\xBB\xD1\x8C" },
        { QStringLiteral("Ая"), "\xD0\x90\xD1\x8F" },
        { QStringLiteral("€–№"), "\xE2\x82\xAC\xE2\x80\x93\xE2\x84\x96" },
        { QStringLiteral("\U0001F600"), "\xF0\x9F\x98\x80" },
        { units({ 0xD83D, u'x' }), "\xED\xA0\xBDx" }, // a lone half: 3 bytes, so it reads back
        { units({ u'a', 0, u'b' }), "a" },
    };
    for (const auto& [text, utf8] : cases)
        EXPECT_EQ(AnsiToUtf8(text), utf8) << text.toStdString();
}

TEST(Utf8Conversion, DecodesLeniently)
{
    const std::pair<std::string_view, QString> cases[] = {
        { ""sv, QString() },
        { "\xD0\x9A\xD0\xB0\xD0\xB1\xD0\xB5\xD0\xBB\xD1\x8C"sv, QStringLiteral("Кабель") },
        { "\xE4\xB8\xAD"sv, QStringLiteral("中") },
        { "\xF0\x9F\x98\x80"sv, QStringLiteral("\U0001F600") },
        { "\xED\xA0\xBD\xED\xB8\x80"sv, QStringLiteral("\U0001F600") }, // pair written as halves
        { "\xE9"
          "A"sv,
            units({ 0xE9 }) }, // the byte that breaks a sequence is lost
        { "x\xC3"sv, units({ u'x', 0xC3 }) }, // a sequence cut off by the end
        { "\x90\xBF"sv, units({ 0x90, 0xBF }) }, // stray continuation bytes
        { "\xC1\x81"sv, QStringLiteral("A") }, // overlong forms are decoded
        { "\xC0\x80z"sv, units({ 0xC0, u'z' }) }, // ... but a decoded 0 keeps the lead byte
        { "\xF8\x88\x80"sv, units({ 0xF8, 0x88, 0x80 }) },
        { "\xF4\x90\x80\x80y"sv, units({ 0xF4, u'y' }) }, // above U+10FFFF
        { "\xE2\x82"
          "\0\xAC"sv,
            units({ 0xE2 }) }, // a NUL ends the text, inside a sequence too
        { "a\0b"sv, QStringLiteral("a") },
    };
    for (const auto& [utf8, text] : cases)
        EXPECT_EQ(Utf8ToAnsi(utf8), text) << testing::PrintToString(std::string(utf8));
}

TEST(Utf8Conversion, DecodeCharStopsAtTheEnd)
{
    struct Case {
        std::string_view bytes;
        char32_t code;
        std::size_t consumed;
    };
    const Case cases[] = {
        { "A"sv, 0, 1 },
        { "\0A"sv, 0, 1 },
        { "\xD0\x9A"sv, 0x41A, 2 },
        { "\xE2\x84\x96"sv, 0x2116, 3 },
        { "\xF0\x9F\x98\x80"sv, 0x1F600, 4 },
        { "\xE2\x84"sv, 0, 2 }, // the end comes first
        { "\xE2"
          "A"sv,
            0, 2 }, // the breaking byte is passed
        { "\xE2\0"sv, 0, 1 }, // but a NUL is not
        { "\xBF"sv, 0, 1 },
    };
    for (const Case& c : cases) {
        const char* cursor = c.bytes.data();
        EXPECT_EQ(Utf8DecodeChar(cursor, c.bytes.data() + c.bytes.size()), c.code)
            << testing::PrintToString(std::string(c.bytes));
        EXPECT_EQ(static_cast<std::size_t>(cursor - c.bytes.data()), c.consumed)
            << testing::PrintToString(std::string(c.bytes));
    }
    const char* none = "x";
    EXPECT_EQ(Utf8DecodeChar(none, none), 0u);
    EXPECT_EQ(*none, 'x');

    const QString wide = Utf8ToWide("a\0b"sv);
    EXPECT_EQ(wide, units({ u'a', 0, u'b' }));
}

TEST(Utf8Conversion, EveryUnitRoundTrips)
{
    QString all;
    for (char32_t unit = 1; unit <= 0xFFFF; ++unit)
        all.append(QChar(static_cast<char16_t>(unit)));
    all += QStringLiteral("\U00010000\U0010FFFF\U0001F600");
    EXPECT_EQ(Utf8ToAnsi(AnsiToUtf8(all)), all);
}
