/*
 * Keeps a cell's value as a kind plus the one field that kind uses. Each value setter goes through
 * setKind, which wipes the previous value before the new one is stored, and the As readers choose
 * by kind. Formula results are read from a separate data block.
 */
#include "import/YExcelXlsCell.h"

#include "import/YExcelRecord.h"

#include <bit>
#include <cmath>

namespace YExcel {

namespace {

std::optional<qint64> truncated(std::optional<double> value)
{
    // Doubles in [-2^63, 2^63) convert; NaN and infinities fail both tests.
    if (!value || !(*value >= -9223372036854775808.0 && *value < 9223372036854775808.0))
        return std::nullopt;
    // The cast drops the fraction, so -2.7 gives -2; the range check must come first, as
    // converting an out-of-range double is undefined.
    return qint64(*value);
}

} // namespace

std::optional<qint64> XlsCell::AsInteger() const
{
    if (m_kind == CellKind::Integer)
        return m_integer;
    if (m_kind == CellKind::Double || m_kind == CellKind::Formula)
        return truncated(AsDouble());
    return std::nullopt;
}

std::optional<double> XlsCell::AsDouble() const
{
    switch (m_kind) {
    case CellKind::Double:
        return m_double;
    case CellKind::Integer:
        return double(m_integer);
    case CellKind::Formula:
        return m_formula->numericResult();
    default:
        return std::nullopt;
    }
}

std::optional<QString> XlsCell::AsText() const
{
    switch (m_kind) {
    case CellKind::Text:
    case CellKind::WideText:
        return m_text;
    case CellKind::Formula:
        return m_formula->textResult;
    default:
        return std::nullopt;
    }
}

// Resets the value fields, so setters must call it before they store. The XF index and merged span
// survive, even through Clear.
void XlsCell::setKind(CellKind kind)
{
    m_kind = kind;
    m_integer = 0;
    m_double = 0;
    m_text.clear();
    m_formula.reset();
}

void XlsCell::SetInteger(std::int32_t value)
{
    setKind(CellKind::Integer);
    m_integer = value;
}

void XlsCell::SetDouble(double value)
{
    setKind(CellKind::Double);
    m_double = value;
}

void XlsCell::SetText(const QString& text)
{
    setKind(text.isEmpty() ? CellKind::Empty : CellKind::Text);
    m_text = text;
}

void XlsCell::SetWideText(const QString& text)
{
    setKind(text.isEmpty() ? CellKind::Empty : CellKind::WideText);
    m_text = text;
}

void XlsCell::SetRK(std::uint32_t rk)
{
    const bool hundredths = rk & 0x01;
    if (rk & 0x02) {
        // With both flag bits set, 49383 shifts to 12345 and becomes the double 123.45, while
        // 49203 shifts to 12300 and becomes the integer 123.
        const std::int32_t value = std::int32_t(rk) >> 2; // keeps the sign
        if (!hundredths)
            SetInteger(value);
        else if (value % 100 == 0)
            SetInteger(value / 100);
        else
            SetDouble(value / 100.0);
        return;
    }
    // The flag bits are masked off and the low 32 bits of the double are zero: 0x3FF00000 gives
    // 1.0.
    const double value = std::bit_cast<double>(std::uint64_t(rk & 0xFFFFFFFCu) << 32);
    SetDouble(hundredths ? value / 100.0 : value);
}

void XlsCell::SetFormula(const Formula& formula)
{
    // Filled in while still mutable; once in m_formula it is const, so copies of the cell can
    // share it.
    auto data = std::make_shared<XlsFormulaData>();
    data->attachedCode = formula.attachedCode;
    data->expression = formula.expression;
    data->result = formula.result;
    if (formula.string)
        data->textResult = formula.string->text;
    if (formula.attachedCode == kShrFmla1)
        data->sharedFormula = std::get<Formula::ShrFmla>(formula.attached);
    setKind(CellKind::Formula);
    m_formula = std::move(data);
}

void XlsCell::Clear()
{
    setKind(CellKind::Empty);
}

void XlsCell::setMergedSpan(std::uint16_t rows, std::uint16_t columns)
{
    m_mergedRows = rows;
    m_mergedColumns = columns;
}

} // namespace YExcel
