/*
 * Checks the value type a cell is stored in: which kind each setter leaves behind and which of the
 * As functions then give an answer. These return an empty optional when the kind can't supply the
 * value, so callers must test before use. A formula cell answers from its cached result and also
 * exposes its parts through formulaData().
 */
#include "import/YExcelXlsCell.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using YExcel::CellKind;
using YExcel::XlsCell;

TEST(XlsCell, DecodesRKNumbers)
{
    struct Case {
        std::uint32_t rk;
        CellKind kind;
        double value;
    };
    // Bit 0 asks for division by 100 and bit 1 marks a signed 30-bit integer in the upper bits;
    // otherwise those bits are the top of a double. 0x25B is 603 = 150 * 4 + 3, so 150 / 100 gives
    // 1.5, while 0x193 holds 100 and divides evenly, so it stays an Integer of 1.
    for (const Case& c :
        { Case { 0x3FF00000, CellKind::Double, 1.0 }, Case { 0x3FF00001, CellKind::Double, 0.01 },
            Case { 0x192, CellKind::Integer, 100 }, Case { 0x193, CellKind::Integer, 1 },
            Case { 0x25B, CellKind::Double, 1.5 }, Case { 0xFFFFFFEE, CellKind::Integer, -5 },
            Case { 0xFFFFFC1B, CellKind::Double, -2.5 } }) {
        SCOPED_TRACE(c.rk);
        XlsCell cell;
        cell.SetRK(c.rk);
        EXPECT_EQ(cell.Kind(), c.kind);
        EXPECT_EQ(cell.AsDouble(), c.value);
    }
}

TEST(XlsCell, AnswersOnlyWhatItsKindHolds)
{
    XlsCell cell;
    EXPECT_EQ(cell.Kind(), CellKind::Empty);
    EXPECT_FALSE(cell.AsInteger());
    EXPECT_FALSE(cell.AsDouble());
    EXPECT_FALSE(cell.AsText());

    cell.SetDouble(-2.7);
    // The fraction is cut off toward zero, not rounded: -2.7 gives -2.
    EXPECT_EQ(cell.AsInteger(), -2);
    EXPECT_FALSE(cell.AsText());

    // Whole numbers beyond 32 bits keep their value.
    cell.SetDouble(1234567890123.0);
    EXPECT_EQ(cell.AsInteger(), 1234567890123LL);
    // 1e19 lies above the 64-bit limit of about 9.22e18, and converting such values, NaN or
    // infinity to an integer is undefined in C++, so no answer is expected.
    for (double outside : { 1e19, -1e300, std::numeric_limits<double>::quiet_NaN(),
             std::numeric_limits<double>::infinity() }) {
        cell.SetDouble(outside);
        EXPECT_FALSE(cell.AsInteger()) << outside;
    }

    cell.SetInteger(7);
    EXPECT_EQ(cell.AsDouble(), 7.0);
    EXPECT_FALSE(cell.AsText());

    cell.SetWideText(QStringLiteral("КВВГ"));
    EXPECT_EQ(cell.Kind(), CellKind::WideText);
    EXPECT_EQ(cell.AsText(), QStringLiteral("КВВГ"));
    EXPECT_FALSE(cell.AsDouble());

    cell.SetText(QString());
    // Setting an empty text leaves an empty cell, so the 7 and the text set before must be gone.
    EXPECT_EQ(cell.Kind(), CellKind::Empty);
    EXPECT_FALSE(cell.AsText());
}

TEST(XlsCell, FormulaGivesItsCachedResult)
{
    XlsCell::Formula numeric;
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(-12.5);
    // The cached result is kept as raw bytes, lowest first, as the file stores a double.
    for (int i = 0; i < 8; ++i)
        numeric.result[i] = std::uint8_t(bits >> (8 * i));
    numeric.expression = QByteArray("\x1E\x01\x00", 3);
    XlsCell cell;
    cell.SetFormula(numeric);
    EXPECT_EQ(cell.Kind(), CellKind::Formula);
    EXPECT_EQ(cell.AsDouble(), -12.5);
    EXPECT_EQ(cell.AsInteger(), -12);
    // A numeric formula gives a present but empty text, unlike a plain number, which gives none.
    EXPECT_EQ(cell.AsText(), QString());
    ASSERT_TRUE(cell.formulaData());
    EXPECT_EQ(cell.formulaData()->expression, numeric.expression);
    EXPECT_EQ(cell.formulaData()->attachedCode, 0xFFFF);

    XlsCell::Formula text;
    // 0xFF in the last two bytes marks a result that is not a number, and the first byte 0 says
    // that it is text. Read as a double these bytes would be NaN.
    text.result = { 0, 0, 0, 0, 0, 0, 0xFF, 0xFF };
    text.string.emplace().text = QStringLiteral("итог");
    text.attachedCode = 0x04BC;
    text.attached.emplace<XlsCell::Formula::ShrFmla>().lastRow = 9;
    cell.SetFormula(text);
    EXPECT_FALSE(cell.AsDouble());
    EXPECT_FALSE(cell.AsInteger());
    EXPECT_EQ(cell.AsText(), QStringLiteral("итог"));
    // The shared formula put into the attached variant above is found again as its own member of
    // the stored data.
    ASSERT_TRUE(cell.formulaData()->sharedFormula);
    EXPECT_EQ(cell.formulaData()->sharedFormula->lastRow, 9);

    cell.Clear();
    EXPECT_EQ(cell.Kind(), CellKind::Empty);
    EXPECT_FALSE(cell.formulaData());
}
