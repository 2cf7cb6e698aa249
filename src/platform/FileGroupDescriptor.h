#ifndef KVX_PLATFORM_FILEGROUPDESCRIPTOR_H
#define KVX_PLATFORM_FILEGROUPDESCRIPTOR_H

#include <QByteArray>
#include <QStringList>

#include <optional>

/// The list of virtual files that a data object offers: a 32-bit little-endian count, then
/// one 332-byte record per file whose 260-byte name field at offset 72 holds an 8-bit name
/// (code page 1251) ended by a zero byte, or filling the field.
namespace FileGroupDescriptor {

/// The size of one file's record.
constexpr qsizetype recordSize = 332;
/// Where a record's name field starts, and its size.
constexpr qsizetype nameOffset = 72;
constexpr qsizetype nameSize = 260;

/// The names, in record order, exactly as the records give them (they may be any text,
/// paths included). Nothing when the data are shorter than the count's records.
std::optional<QStringList> read(const QByteArray& data);

} // namespace FileGroupDescriptor

#endif
