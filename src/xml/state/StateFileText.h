#ifndef KVX_XML_STATE_STATEFILETEXT_H
#define KVX_XML_STATE_STATEFILETEXT_H

#include <QByteArray>
#include <QList>

#include <utility>

class QIODevice;
class QString;

/// The text of a state file as pieces that follow each other. The pieces are shared with
/// whoever made them, not copied: a text handed to another thread costs nothing to pass.
class StateFileText {
public:
    StateFileText() = default;
    /// A text in one piece; not explicit, so that a text in one piece is written as any other.
    StateFileText(QByteArray text);

    void append(QByteArray piece) { m_pieces.append(std::move(piece)); }
    const QList<QByteArray>& pieces() const { return m_pieces; }

    bool isEmpty() const { return size() == 0; }
    /// The bytes of all pieces.
    qsizetype size() const;
    /// The text in one piece.
    QByteArray joined() const;
    /// Writes every piece, in order, onto `device`; false when a write fails.
    bool writeTo(QIODevice& device) const;
    /// Whether the file at `path` holds these bytes and no others; false when it cannot be
    /// read.
    bool isHeldBy(const QString& path) const;

private:
    QList<QByteArray> m_pieces;
};

#endif
