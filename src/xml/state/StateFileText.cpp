/*
 * Treats a list of byte pieces as one continuous text: it is measured, joined, written and
 * compared piece by piece, and only joined() builds the whole in memory.
 */
#include "xml/state/StateFileText.h"

#include "platform/WholeWrite.h"

#include <QFile>

#include <utility>

StateFileText::StateFileText(QByteArray text)
{
    m_pieces.append(std::move(text));
}

qsizetype StateFileText::size() const
{
    qsizetype bytes = 0;
    for (const QByteArray& piece : m_pieces)
        bytes += piece.size();
    return bytes;
}

QByteArray StateFileText::joined() const
{
    QByteArray text;
    text.reserve(size());
    for (const QByteArray& piece : m_pieces)
        text += piece;
    return text;
}

bool StateFileText::writeTo(QIODevice& device) const
{
    // A failure stops the loop with the earlier pieces already on the device.
    for (const QByteArray& piece : m_pieces) {
        if (!WriteWhole(device, piece.constData(), piece.size()))
            return false;
    }
    return true;
}

bool StateFileText::isHeldBy(const QString& path) const
{
    QFile file(path);
    // Comparing sizes first spares reading a file that cannot match.
    if (!file.open(QIODevice::ReadOnly) || file.size() != size())
        return false;
    for (const QByteArray& piece : m_pieces) {
        // Each read goes on where the last ended; a short read yields fewer bytes and so differs.
        if (file.read(piece.size()) != piece)
            return false;
    }
    return file.atEnd();
}
