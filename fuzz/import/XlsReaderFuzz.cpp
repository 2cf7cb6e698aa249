// Feeds the XLS reader: input that starts like a compound file goes through the whole load,
// anything else is taken as the records of a "Workbook" stream. Every cell of every sheet
// is then read, as the import reads a sheet.
#include "import/YExcelXlsFile.h"

#include <algorithm>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    YExcel::XlsFile file;
    bool loaded = false;
    if (bytes.startsWith(QByteArray::fromHex("D0CF11E0A1B11AE1"))) {
        loaded = file.Load(bytes, QStringLiteral("fuzz.xls"));
    } else {
        loaded = file.loadWorkbookStream(bytes);
    }
    if (!loaded)
        return 0;
    for (int s = 0; s < file.GetSheetCount(); ++s) {
        const auto sheet = file.GetSheet(s);
        // Extents up to 65536 x 256 are legal; a bounded corner keeps each run quick.
        for (int r = 0; r < std::min(sheet->GetRowCount(), 512); ++r) {
            for (int c = 0; c < std::min(sheet->GetColumnCount(), 64); ++c) {
                const YExcel::XlsCell* cell = sheet->CellAt(r, c);
                (void)cell->AsText();
                (void)cell->AsInteger();
                (void)cell->AsDouble();
            }
        }
    }
    return 0;
}
