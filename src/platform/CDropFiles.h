#ifndef KVX_PLATFORM_CDROPFILES_H
#define KVX_PLATFORM_CDROPFILES_H

#include <QByteArray>
#include <QList>

/// Builds the memory block of a dropped-file list with 8-bit names: a 20-byte header (the
/// offset of the first name, 20, then a zero drop point, non-client flag and wide-names
/// flag), each name with its zero byte in the order added, one more zero byte, and zero
/// padding up to a multiple of 32 bytes.
class CDropFiles {
public:
    /// Appends a name; call before BuildBlock().
    void AddFile(const QByteArray& name);
    /// Builds the block from every name added so far.
    void BuildBlock();
    /// The block; empty before BuildBlock().
    const QByteArray& GetBlock() const { return m_block; }
    /// The block's size in bytes: ((n + 22) / 32 + 1) * 32 with n the sum of the names'
    /// lengths plus one each; 0 before BuildBlock().
    qsizetype GetSize() const { return m_block.size(); }

private:
    QList<QByteArray> m_names;
    QByteArray m_block;
};

#endif
