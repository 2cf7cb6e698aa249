#ifndef KVX_IMPORT_XLSXXMLREADER_H
#define KVX_IMPORT_XLSXXMLREADER_H

#include "platform/Utf8Sequence.h"

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

#include <functional>
#include <optional>
#include <vector>

/// A pull reader of the XML of one workbook part, read from its source in pieces: what it
/// holds at once stays small whatever the size of the part. Text is handed straight to the
/// caller's string; a tag, comment or processing instruction longer than kMaxMarkupBytes
/// and elements nested deeper than kMaxDepth are errors.
///
/// It reads UTF-8 (a byte-order mark is skipped; a part in UTF-16, marked by its byte-order
/// mark, is converted); bytes that are not well-formed UTF-8 (or UTF-16), and zero bytes,
/// make the part malformed at their place. It reads the five predefined entities and
/// character references, and CDATA sections; comments and processing instructions are
/// skipped. A document type declaration or any other entity is an error. Names are compared
/// without their namespace prefix, and namespaces are not resolved. Well-formedness is checked as far as the reading needs it:
/// end tags close their start tags, one document element, no text outside it.
class XlsxXmlReader {
public:
    /// Fills `buffer` with up to `size` bytes; returns the count, 0 at the end, -1 when the
    /// source fails (the source keeps its own error).
    using Source = std::function<qint64(char* buffer, qint64 size)>;

    static constexpr qsizetype kMaxMarkupBytes = 1 << 20;
    static constexpr int kMaxDepth = 256;

    enum class Token { None, StartElement, EndElement, Characters, EndDocument, Invalid };

    explicit XlsxXmlReader(Source source);

    /// Reads the next token. Characters come in pieces of at most a read's size.
    Token readNext();
    Token tokenType() const { return m_token; }
    bool atEnd() const { return m_token == Token::EndDocument || m_token == Token::Invalid; }

    /// Reads up to the next start element inside the current element: false at the end tag
    /// of the current element, at the end of the document or on an error.
    bool readNextStartElement();
    /// Reads past the end tag of the current element.
    void skipCurrentElement();
    /// Appends the text of the current element (its start tag just read) to `text`, and
    /// reads past its end tag. A child element, or text that would make `text` longer than
    /// `maxSize` characters, is an error.
    bool appendElementText(QString& text, qsizetype maxSize);

    /// The name of the current start or end tag without its namespace prefix.
    QByteArrayView name() const;
    /// The value of the attribute of the current start tag named exactly `qualifiedName`.
    std::optional<QString> attribute(QByteArrayView qualifiedName) const;
    /// The value of an attribute with a namespace prefix (other than "xmlns") and the local
    /// name `localName`.
    std::optional<QString> prefixedAttribute(QByteArrayView localName) const;

    bool hasError() const { return m_token == Token::Invalid; }
    /// "line L, column C: what", or the text given to raiseError.
    QString errorString() const { return m_error; }
    /// Stops the reading with the error `text`.
    void raiseError(const QString& text);

private:
    struct Attribute {
        QByteArray name;
        QByteArray value; ///< UTF-8, references decoded
    };

    bool fill(qsizetype count);
    /// Appends bytes read from the source to the buffer, up to the first that breaks the
    /// encoding.
    void append(QByteArrayView raw);
    /// Ends the part at buffer offset `at`, where `what` breaks the encoding.
    void refuseEncoding(qsizetype at, const QString& what);
    /// The first bytes read without their byte-order mark; sets the encoding by it.
    QByteArray takeByteOrderMark();
    void consume(qsizetype count);
    Token fail(const QString& what);
    Token readMarkup();
    Token readStartTag();
    Token readEndTag();
    Token readCharacters();
    Token readCData();
    bool skipPast(QByteArrayView terminator);
    bool parseAttributes(QByteArrayView tag);
    std::optional<QByteArray> decodeReferences(QByteArrayView raw, bool attributeValue);

    Source m_source;
    std::optional<QStringDecoder> m_utf16; ///< set when the part is UTF-16
    bool m_utf16OddByte = false; ///< a UTF-16 part has given an odd number of bytes so far
    Utf8Sequence m_utf8; ///< checks the bytes of a UTF-8 part as they arrive
    QString m_encodingError; ///< where and how the bytes broke the encoding
    QByteArray m_head; ///< the first bytes, until the encoding is known
    QByteArray m_buffer;
    qsizetype m_pos = 0;
    bool m_sourceDone = false;
    bool m_started = false;
    bool m_inCData = false;
    qint64 m_line = 1;
    qint64 m_column = 1;

    Token m_token = Token::None;
    QString m_error;
    std::vector<QByteArray> m_open; ///< names of the open elements, innermost last
    bool m_rootSeen = false;
    bool m_emptyElement = false; ///< the start tag just read was "<x/>"
    QByteArray m_name;
    std::vector<Attribute> m_attributes;
    QByteArray m_characters;
    QStringDecoder m_textDecoder { QStringConverter::Utf8 };
};

#endif
