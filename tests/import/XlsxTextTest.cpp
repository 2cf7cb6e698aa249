/*
 * Checks the text rules of XLSX cells with tables of cases: cell references, date formats, escapes
 * and numbers. Each test feeds its table through one function of XlsxText and prints the input
 * when a case fails.
 */
#include "import/XlsxText.h"

#include <gtest/gtest.h>

#include <limits>

TEST(XlsxText, ParsesCellReferencesWithinTheSheetLimits)
{
    // Positions count from 0, so AA1 is column 26, right after Z at 25. The last valid cell,
    // XFD1048576, gives row 1048575 and column 16383, and lower-case letters are accepted.
    const struct {
        const char* reference;
        int row;
        int column;
    } valid[] = { { "A1", 0, 0 }, { "B12", 11, 1 }, { "Z3", 2, 25 }, { "AA1", 0, 26 },
        { "xfd1048576", 1048575, 16383 } };
    for (const auto& c : valid) {
        const auto position = XlsxText::parseCellReference(QString::fromLatin1(c.reference));
        ASSERT_TRUE(position.has_value()) << c.reference;
        EXPECT_EQ(position->row, c.row) << c.reference;
        EXPECT_EQ(position->column, c.column) << c.reference;
        // Compared in upper case, because the letter case of the input need not survive the round
        // trip.
        EXPECT_EQ(XlsxText::cellReference(*position).toUpper(),
            QString::fromLatin1(c.reference).toUpper());
    }
    // XFE1 and A1048577 lie one step beyond the last column and row. The final reference has a row
    // number too large for a 32-bit integer and must be refused, not wrapped into range.
    for (const char* invalid :
        { "", "A", "1", "A0", "XFE1", "A1048577", "AAAA1", "A1B", "$A$1", "A-1", "A99999999999" })
        EXPECT_FALSE(XlsxText::parseCellReference(QString::fromLatin1(invalid))) << invalid;
}

TEST(XlsxText, TellsDateFormatsFromNumberFormats)
{
    // Letters count as date parts only outside quotes, backslash escapes and colour names: the d
    // in [Red] and the escaped d make no date, while the elapsed hours in [h]:mm do. An explicit
    // code outranks the id, so 14 with "0.00" is a number although built-in 14 is a date.
    const struct {
        int id;
        const char* code; ///< null: a built-in format
        bool isDate;
    } cases[] = {
        { 0, nullptr, false },
        { 2, nullptr, false },
        { 14, nullptr, true },
        { 22, nullptr, true },
        { 23, nullptr, false },
        { 45, nullptr, true },
        { 47, nullptr, true },
        { 49, nullptr, false },
        { 164, "dd.mm.yyyy", true },
        { 164, "[h]:mm", true },
        { 164, "0.00", false },
        { 164, "0;[Red]-0", false },
        { 164, "0\" шт\"", false },
        { 164, "#,##0\\ \\d", false },
        { 164, "0_)", false },
        { 164, "General", false },
        { 164, "yyyy\\-mm", true },
        { 14, "0.00", false },
    };
    for (const auto& c : cases) {
        const auto code = c.code ? std::optional(QString::fromUtf8(c.code)) : std::nullopt;
        EXPECT_EQ(XlsxText::isDateFormat(c.id, code), c.isDate)
            << c.id << " " << (c.code ? c.code : "");
    }
}

TEST(XlsxText, DecodesEscapesAndLeavesOtherTextAlone)
{
    // A decoded underscore does not start a new escape: _x005F_x0041_ becomes the literal _x0041_,
    // not A. A sequence with a non-hex digit or without its closing underscore stays as it is.
    const struct {
        const char* text;
        QString decoded;
    } cases[] = {
        { "plain", QStringLiteral("plain") },
        { "a_x000D_b", QStringLiteral("a\rb") },
        { "_x005F_x0041_", QStringLiteral("_x0041_") },
        { "_x041F_", QStringLiteral("П") },
        { "_x12G4_ and _x12", QStringLiteral("_x12G4_ and _x12") },
        { "_x0041", QStringLiteral("_x0041") },
    };
    for (const auto& c : cases) {
        QString text = QStringLiteral("Кабель ") + QString::fromUtf8(c.text);
        // 7 is the length of the prefix put before each text, so decoding starts at the appended
        // part.
        XlsxText::decodeEscapes(text, 7);
        EXPECT_EQ(text, QStringLiteral("Кабель ") + c.decoded) << c.text;
    }
}

TEST(XlsxText, ReadsNumbersBeyondTheRangeOfADoubleAsTheXlsReaderDoes)
{
    const double infinite = std::numeric_limits<double>::infinity();
    // Overflow gives an infinity with the sign of the number, also for a long integer without an
    // exponent, and underflow gives 0. The tiny negative number may come back as -0.0, which
    // compares equal to 0.0. Anything left after the number makes the whole text invalid, even
    // after an overflow, as in 1e400x.
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        { "12.5", 12.5 },
        { " 1E3 ", 1000.0 },
        { "+4.75e-2", 0.0475 },
        { "1e400", infinite },
        { "-2.5E+309", -infinite },
        { "179769313486231580793728971405303415079934132710037826936173778980444968292764750946649017977587207096330286416692887910946555547851940402630657488671505820681908902000708383676273854845817711531764475730270069855571366959622842914819860834936475292719074168444365510704342711559699508093042880177904174497792", infinite },
        { "1e-400", 0.0 },
        { "-0.000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
          "000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
          "000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
          "000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
          "00000000000000000000000000000000000000000000000000000000000000000000000000000000000017",
            0.0 },
        { "12,5", std::nullopt },
        { "1e", std::nullopt },
        { "1e400x", std::nullopt },
        { "", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ(XlsxText::parseNumber(QString::fromLatin1(c.text)), c.value) << c.text;
}
