#ifndef KVX_IMPORT_YEXCELXLSFORMULADATA_H
#define KVX_IMPORT_YEXCELXLSFORMULADATA_H

#include "import/YExcelWorksheet.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <bit>
#include <cstdint>
#include <optional>

namespace YExcel {

/// What a formula cell keeps of its FORMULA record and the records attached to it. The
/// expression is kept as stored and never evaluated; the cell's value is the cached result.
struct XlsFormulaData {
    /// The cached result as a number; none when result bytes 6 and 7 are both 0xFF (a text,
    /// Boolean, error or empty result).
    std::optional<double> numericResult() const
    {
        if (result[6] == 0xFF && result[7] == 0xFF)
            return std::nullopt;
        std::uint64_t bits = 0;
        for (int i = 0; i < 8; ++i)
            bits |= std::uint64_t(result[i]) << (8 * i);
        return std::bit_cast<double>(bits);
    }

    /// Code of the record attached to the FORMULA (shared formula, ARRAY or TABLE), or 0xFFFF.
    std::uint16_t attachedCode = 0xFFFF;
    QByteArray expression;
    std::array<std::uint8_t, 8> result {};
    /// The text of the STRING record that followed the FORMULA; empty without one.
    QString textResult;
    /// The shared formula attached under code 0x04BC; none for any other attachment.
    std::optional<Worksheet::CellTable::RowBlock::CellBlock::Formula::ShrFmla> sharedFormula;
};

} // namespace YExcel

#endif
