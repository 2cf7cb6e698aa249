#include "import/CDRNExcelCSVReader.h"

#include <cstddef>
#include <cstdint>

// Reads the input as a CSV file twice: once with the separator detected, once with the
// first byte as the given separator.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    {
        CDRNExcelCSVReader reader;
        PreviewRows rows;
        reader.LoadFile(bytes, QStringLiteral("fuzz.csv"), rows);
    }
    if (size > 0) {
        CDRNExcelCSVReader reader;
        reader.setUseGivenSeparator(true);
        reader.setSeparator(QString(QChar(data[0])));
        PreviewRows rows;
        reader.LoadFile(bytes, QStringLiteral("fuzz.csv"), rows);
    }
    return 0;
}
