// Reads arbitrary bytes as the list of dragged or pasted virtual files and turns each name
// into the name it is saved under, which must never reach outside its folder.
#include "platform/FileGroupDescriptor.h"
#include "platform/TransferFileName.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::optional<QStringList> names
        = FileGroupDescriptor::read(QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size)));
    if (!names)
        return 0;
    for (const QString& name : *names) {
        const QString safe = safeTransferFileName(name);
        if (safe.contains(QLatin1Char('/')) || safe == QLatin1String(".") || safe == QLatin1String("..")
            || safe.toUtf8().size() > 255)
            __builtin_trap();
    }
    return 0;
}
