/*
 * Builds the bytes of a file group descriptor and puts them, with file contents keyed by index, on
 * a QMimeData.
 */
#include "support/VirtualFiles.h"

#include "platform/CClipboardManager.h"
#include "platform/FileGroupDescriptor.h"

#include <QMimeData>
#include <QtEndian>

namespace VirtualFiles {

QByteArray descriptor(const QList<QByteArray>& names, qint64 count)
{
    QByteArray bytes(4 + names.size() * FileGroupDescriptor::recordSize, '\0');
    // Only the header follows `count`; the records follow `names`, so two names with a count of 5
    // announce five records but hold two.
    qToLittleEndian<quint32>(count < 0 ? names.size() : count, bytes.data());
    for (int i = 0; i < names.size(); ++i) {
        // Cut to the field's size so that a long name cannot overwrite the next record.
        const QByteArray name = names[i].left(FileGroupDescriptor::nameSize);
        bytes.replace(4 + i * FileGroupDescriptor::recordSize + FileGroupDescriptor::nameOffset, name.size(), name);
    }
    return bytes;
}

void offer(QMimeData& data, const QList<QByteArray>& names, const QMap<int, QByteArray>& contents)
{
    data.setData(CClipboardManager::fileGroupDescriptorFormat(), descriptor(names));
    for (auto it = contents.begin(); it != contents.end(); ++it)
        data.setData(CClipboardManager::fileContentsFormat(it.key()), it.value());
}

} // namespace VirtualFiles
