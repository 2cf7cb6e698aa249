#include "TestPackages.h"
#include "import/CDRNExcelXLSXReader.h"

#include <QList>

#include <cstddef>
#include <cstdint>

// Reaches the XML of a workbook past the zip layer: the input, cut at zero bytes, gives the
// worksheet, shared-string and styles parts of a well-formed package.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray input(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const QList<QByteArray> parts = input.split('\0');
    const auto part = [&](qsizetype index) {
        return index < parts.size() ? QString::fromUtf8(parts[index]) : QString();
    };
    const QByteArray package
        = xlsxPackage({ { QStringLiteral("Fuzz"), part(0) } }, part(1), part(2));
    CDRNExcelXLSXReader reader;
    SheetList sheets;
    PreviewRows rows;
    QString sheetName;
    reader.LoadFile(package, QStringLiteral("fuzz.xlsx"), sheets, rows, sheetName);
    return 0;
}
