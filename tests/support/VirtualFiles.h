#ifndef KVX_TESTS_SUPPORT_VIRTUALFILES_H
#define KVX_TESTS_SUPPORT_VIRTUALFILES_H

#include <QByteArray>
#include <QList>
#include <QMap>

class QMimeData;

/// Virtual files as another program offers them on the clipboard or in a drag.
namespace VirtualFiles {

/// A file group descriptor of `names` (8-bit), or of `count` records when given.
QByteArray descriptor(const QList<QByteArray>& names, qint64 count = -1);

/// Offers on `data` the descriptor of `names` and the contents of those given.
void offer(QMimeData& data, const QList<QByteArray>& names, const QMap<int, QByteArray>& contents);

} // namespace VirtualFiles

#endif
