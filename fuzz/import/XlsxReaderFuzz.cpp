/*
 * Calls LoadFile and then LoadSheet on the same reader, so the second call meets whatever state
 * the first one left.
 */
#include "import/CDRNExcelXLSXReader.h"

#include <cstddef>
#include <cstdint>

// Reads the input as an XLSX workbook, then every sheet it lists.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CDRNExcelXLSXReader reader;
    SheetList sheets;
    PreviewRows rows;
    QString sheetName;
    // LoadSheet runs after a successful LoadFile, and with the names it listed.
    if (!reader.LoadFile(bytes, QStringLiteral("fuzz.xlsx"), sheets, rows, sheetName))
        return 0;
    for (const auto& [key, name] : sheets) {
        PreviewRows sheetRows;
        reader.LoadSheet(bytes, QStringLiteral("fuzz.xlsx"), name, sheetRows);
    }
    return 0;
}
