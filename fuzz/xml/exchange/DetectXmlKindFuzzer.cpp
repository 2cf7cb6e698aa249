// Tells the kind of arbitrary bytes as an exchange file.
#include "xml/exchange/CDRNXMLio.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QBuffer input;
    input.setData(
        QByteArray::fromRawData(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size)));
    input.open(QIODevice::ReadOnly);
    CDRNXMLio io(nullptr);
    io.DetectXmlKind(input);
    return 0;
}
