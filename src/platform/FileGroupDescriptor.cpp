/*
 * Reads the names of virtual files from a descriptor block, after checking that the block is long
 * enough for the records it announces.
 */
#include "platform/FileGroupDescriptor.h"

#include <QStringDecoder>
#include <QtEndian>

namespace FileGroupDescriptor {

std::optional<QStringList> read(const QByteArray& data)
{
    const qsizetype countSize = 4;
    if (data.size() < countSize)
        return std::nullopt;
    const quint32 count = qFromLittleEndian<quint32>(data.constData());
    // Compared in 64 bits: a hostile count cannot wrap around.
    if (quint64(count) > quint64(data.size() - countSize) / recordSize)
        return std::nullopt;
    QStringList names;
    names.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        // Record 1 has its name at 4 + 332 + 72 = 408, and the field ends at 668, where the record
        // ends too.
        const QByteArrayView field
            = QByteArrayView(data).sliced(countSize + i * recordSize + nameOffset, nameSize);
        const qsizetype end = field.indexOf('\0');
        QStringDecoder decoder("windows-1251");
        names.append(decoder(end < 0 ? field : field.first(end)));
    }
    return names;
}

} // namespace FileGroupDescriptor
