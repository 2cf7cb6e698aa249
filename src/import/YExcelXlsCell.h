#ifndef KVX_IMPORT_YEXCELXLSCELL_H
#define KVX_IMPORT_YEXCELXLSCELL_H

#include "import/YExcelWorksheet.h"
#include "import/YExcelXlsFormulaData.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <optional>

namespace YExcel {

/// What a sheet cell holds. Text and WideText are the same decoded text; they tell whether
/// the file stored it with 8-bit or 16-bit characters.
enum class CellKind : std::int32_t {
    Empty = 0,
    Integer = 1,
    Double = 2,
    Text = 3,
    WideText = 4,
    Formula = 5,
};

/// One cell of a sheet grid: its decoded value, its XF (format) index as stored, and the
/// span of the merged range whose top-left cell it is.
class XlsCell {
public:
    using Formula = Worksheet::CellTable::RowBlock::CellBlock::Formula;

    CellKind Kind() const { return m_kind; }

    /// Integer: the value. Double, and Formula with a numeric result: the value truncated
    /// toward zero, whole numbers beyond 32 bits included. None for other kinds, for a text
    /// or other non-numeric formula result, and for a value outside the 64-bit range.
    std::optional<qint64> AsInteger() const;
    /// Double: the value; Integer: converted; Formula: its numeric result. None otherwise.
    std::optional<double> AsDouble() const;
    /// Text and WideText: the text; Formula: its text result, empty when it has none.
    /// None for other kinds.
    std::optional<QString> AsText() const;

    void SetInteger(std::int32_t value);
    void SetDouble(double value);
    /// A text stored with 8-bit characters; an empty text clears the cell.
    void SetText(const QString& text);
    /// A text stored with 16-bit characters; an empty text clears the cell.
    void SetWideText(const QString& text);
    /// Decodes a 32-bit RK number: bit 1 marks a 30-bit signed integer in the high bits,
    /// otherwise the high 30 bits are the top of an IEEE double; bit 0 divides by 100.
    void SetRK(std::uint32_t rk);
    /// Becomes a formula cell with new formula data built from the record.
    void SetFormula(const Formula& formula);
    void Clear();

    std::uint32_t xfIndex() const { return m_xfIndex; }
    void setXfIndex(std::uint32_t index) { m_xfIndex = index; }
    std::uint16_t mergedRows() const { return m_mergedRows; }
    std::uint16_t mergedColumns() const { return m_mergedColumns; }
    void setMergedSpan(std::uint16_t rows, std::uint16_t columns);
    /// Present for Formula cells only; shared by the copies of a cell.
    const std::shared_ptr<const XlsFormulaData>& formulaData() const { return m_formula; }

private:
    void setKind(CellKind kind);

    CellKind m_kind = CellKind::Empty;
    std::int32_t m_integer = 0;
    double m_double = 0;
    QString m_text;
    std::uint16_t m_mergedRows = 1;
    std::uint16_t m_mergedColumns = 1;
    std::uint32_t m_xfIndex = 0;
    std::shared_ptr<const XlsFormulaData> m_formula;
};

} // namespace YExcel

#endif
