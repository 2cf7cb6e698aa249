#ifndef KVX_TESTS_SUPPORT_FILEBYTES_H
#define KVX_TESTS_SUPPORT_FILEBYTES_H

#include <QByteArray>
#include <QString>

/// The bytes of the file at `path`, or "<missing>" when it cannot be read: a file that should
/// stay as it was compares unequal once it is gone.
QByteArray fileBytesOrMissing(const QString& path);

#endif
