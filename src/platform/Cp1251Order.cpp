/*
 * Orders texts by code page 1251 through a table that maps UTF-16 units to bytes. The table is
 * built on the first comparison and shared by later ones. Cp1251Compare looks for the first
 * differing byte, then compares lengths, and falls back on the characters themselves last.
 */
#include "platform/Cp1251Order.h"

#include <QStringDecoder>

#include <array>
#include <memory>

namespace {

/// The code-page byte of every UTF-16 unit.
using ByteTable = std::array<unsigned char, 0x10000>;

std::unique_ptr<ByteTable> makeByteTable()
{
    auto table = std::make_unique<ByteTable>();
    table->fill('?');
    for (int byte = 0; byte < 0x80; ++byte)
        (*table)[byte] = static_cast<unsigned char>(byte);
    QStringDecoder decoder("windows-1251");
    // Decoding gives an upper byte its character, under which the byte is then stored.
    for (int byte = 0x80; byte < 0x100; ++byte) {
        const char encoded = static_cast<char>(byte);
        const QString decoded = decoder.decode(QByteArrayView(&encoded, 1));
        if (decoded.size() == 1 && decoded[0] != QChar::ReplacementCharacter)
            (*table)[decoded[0].unicode()] = static_cast<unsigned char>(byte);
    }
    return table;
}

const ByteTable& byteTable()
{
    static const std::unique_ptr<ByteTable> table = makeByteTable();
    return *table;
}

} // namespace

int Cp1251Compare(const QString& left, const QString& right)
{
    const ByteTable& bytes = byteTable();
    const qsizetype common = std::min(left.size(), right.size());
    const char16_t* l = reinterpret_cast<const char16_t*>(left.constData());
    const char16_t* r = reinterpret_cast<const char16_t*>(right.constData());
    // Texts whose characters the code page lacks may give equal bytes; they stay apart,
    // ordered by their first differing character.
    int tie = 0;
    for (qsizetype i = 0; i < common; ++i) {
        if (l[i] == r[i])
            continue;
        // "ё" (U+0451) is byte B8 and "а" (U+0430) is byte E0, so "ё" comes first.
        const unsigned char a = bytes[l[i]];
        const unsigned char b = bytes[r[i]];
        if (a != b)
            return a < b ? -1 : 1;
        // The tie is only remembered, since a later differing byte or the length outranks it.
        if (tie == 0)
            tie = l[i] < r[i] ? -1 : 1;
    }
    if (left.size() != right.size())
        return left.size() < right.size() ? -1 : 1;
    return tie;
}
