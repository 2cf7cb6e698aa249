/*
 * Reads an XML part as a stream of tokens while holding only a window of it in memory. Bytes come
 * from the source in blocks, are checked or converted to UTF-8 and join m_buffer, where m_pos
 * marks the first unread byte. readNext hands what stands there to the markup, text or CDATA
 * reader, and m_open keeps the names of the open elements so that end tags can be matched. The
 * helpers that skip an element or collect its text are loops over readNext. The first error
 * sticks: it turns the token to Invalid, and later errors do not replace it.
 */
#include "import/XlsxXmlReader.h"

#include <algorithm>
#include <utility>

namespace {

/// What one read asks of the source.
constexpr qint64 kReadBytes = 64 * 1024;
/// The longest entity or character reference, "&#x10FFFF;" with room to spare.
constexpr qsizetype kMaxReference = 16;

bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool isBlankOnly(QByteArrayView bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), isBlank);
}

QByteArrayView trimmedView(QByteArrayView bytes)
{
    while (!bytes.isEmpty() && isBlank(bytes.front()))
        bytes = bytes.sliced(1);
    while (!bytes.isEmpty() && isBlank(bytes.back()))
        bytes.chop(1);
    return bytes;
}

QByteArrayView localName(QByteArrayView qualified)
{
    const qsizetype colon = qualified.indexOf(':');
    return colon < 0 ? qualified : qualified.sliced(colon + 1);
}

// Refuses the characters that would confuse the markup, not everything the XML name rules exclude.
bool isName(QByteArrayView name)
{
    if (name.isEmpty())
        return false;
    return std::none_of(name.begin(), name.end(), [](char c) {
        return isBlank(c) || c == '<' || c == '>' || c == '=' || c == '"' || c == '\'' || c == '&' || c == '/';
    });
}

/// The character a reference names ("amp", "#60", "#x3C"); none when it names none that
/// XML allows.
std::optional<char32_t> referencedCharacter(QByteArrayView name)
{
    if (name == "amp")
        return U'&';
    if (name == "lt")
        return U'<';
    if (name == "gt")
        return U'>';
    if (name == "quot")
        return U'"';
    if (name == "apos")
        return U'\'';
    if (name.size() < 2 || name[0] != '#')
        return std::nullopt;
    const bool hex = name[1] == 'x';
    const QByteArrayView digits = name.sliced(hex ? 2 : 1);
    // Eight digits, decimal or hexadecimal, still fit in 32 bits, so the sum below cannot wrap
    // round.
    if (digits.isEmpty() || digits.size() > 8)
        return std::nullopt;
    char32_t code = 0;
    for (const char c : digits) {
        int digit = -1;
        if (c >= '0' && c <= '9')
            digit = c - '0';
        else if (hex && c >= 'a' && c <= 'f')
            digit = c - 'a' + 10;
        else if (hex && c >= 'A' && c <= 'F')
            digit = c - 'A' + 10;
        if (digit < 0)
            return std::nullopt;
        code = code * (hex ? 16 : 10) + static_cast<char32_t>(digit);
    }
    // Leaves out most control characters, the surrogates D800 to DFFF, and FFFE and FFFF.
    const bool allowed = code == 0x9 || code == 0xA || code == 0xD || (code >= 0x20 && code <= 0xD7FF)
        || (code >= 0xE000 && code <= 0xFFFD) || (code >= 0x10000 && code <= 0x10FFFF);
    return allowed ? std::optional(code) : std::nullopt;
}

void appendUtf8(QByteArray& out, char32_t code)
{
    out += QString::fromUcs4(&code, 1).toUtf8();
}

} // namespace

XlsxXmlReader::XlsxXmlReader(Source source)
    : m_source(std::move(source))
{
}

// Makes at least `count` unread bytes available, or returns false when the part ends before that;
// the bytes left are then still in the buffer. It may move and reallocate m_buffer, so a view
// taken before the call must be taken again, while offsets counted from m_pos stay right.
bool XlsxXmlReader::fill(qsizetype count)
{
    while (m_buffer.size() - m_pos < count) {
        if (m_sourceDone)
            return false;
        // Dropping the bytes already passed keeps the buffer down to the unread rest plus what is
        // read next.
        if (m_pos > 0) {
            m_buffer.remove(0, m_pos);
            m_pos = 0;
        }
        QByteArray raw(kReadBytes, Qt::Uninitialized);
        const qint64 got = m_source(raw.data(), kReadBytes);
        // A negative result ends the part just as zero does.
        if (got <= 0) {
            m_sourceDone = true;
            // A part shorter than three bytes is still waiting in m_head and is taken here.
            if (!m_started)
                append(takeByteOrderMark());
            if (m_utf16 && m_utf16OddByte)
                refuseEncoding(m_buffer.size(), QStringLiteral("a character cut off by the end of the part"));
            else if (!m_utf16 && m_utf8.Open())
                refuseEncoding(m_buffer.size(), QStringLiteral("a character cut off by the end of the part"));
            // Back to the loop condition, because the bytes just appended may already be enough.
            continue;
        }
        raw.truncate(got);
        if (!m_started) {
            // The byte-order mark decides the encoding: wait for its three bytes.
            m_head += raw;
            if (m_head.size() < 3)
                continue;
            raw = takeByteOrderMark();
        }
        append(raw);
    }
    return true;
}

// Adds a block to the buffer as UTF-8. On bad input the part is cut at that place. For UTF-8, and
// for a zero character, what comes before is kept, so the tokens ahead of the fault are still
// delivered.
void XlsxXmlReader::append(QByteArrayView raw)
{
    if (m_utf16) {
        // Tracks whether the bytes so far are odd in number: blocks of 3 and 5 bytes set the flag
        // and clear it again.
        m_utf16OddByte = m_utf16OddByte != (raw.size() % 2 == 1);
        const QByteArray converted = QString(m_utf16->decode(raw)).toUtf8();
        if (m_utf16->hasError()) {
            refuseEncoding(m_buffer.size(), QStringLiteral("bytes that are not UTF-16"));
            return;
        }
        const qsizetype zero = converted.indexOf('\0');
        m_buffer += converted.first(zero < 0 ? converted.size() : zero);
        if (zero >= 0)
            refuseEncoding(m_buffer.size(), QStringLiteral("a zero character"));
        return;
    }
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const auto byte = static_cast<unsigned char>(raw[i]);
        if (!m_utf8.Accepts(byte)) {
            m_buffer += raw.first(i);
            refuseEncoding(m_buffer.size(),
                byte == 0 ? QStringLiteral("a zero byte") : QStringLiteral("a byte that is not UTF-8"));
            return;
        }
        m_utf8.Take(byte);
    }
    m_buffer += raw;
}

void XlsxXmlReader::refuseEncoding(qsizetype at, const QString& what)
{
    // The part is read as if it ended here; whatever stops the reading there is this.
    m_sourceDone = true;
    qint64 line = m_line;
    qint64 column = m_column;
    for (qsizetype i = m_pos; i < at; ++i) {
        if (m_buffer[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    m_encodingError = QStringLiteral("malformed XML at line %1, column %2: %3").arg(line).arg(column).arg(what);
}

// Settles the encoding once, from the first bytes: a UTF-16 mark sets up the decoder, and anything
// else is read as UTF-8. An encoding named in the XML declaration has no effect, as readMarkup
// skips the declaration like other processing instructions.
QByteArray XlsxXmlReader::takeByteOrderMark()
{
    m_started = true;
    QByteArray head = std::exchange(m_head, QByteArray());
    if (head.startsWith("\xEF\xBB\xBF"))
        return head.sliced(3);
    if (head.startsWith("\xFF\xFE") || head.startsWith("\xFE\xFF")) {
        m_utf16.emplace(head.startsWith("\xFF\xFE") ? QStringConverter::Utf16LE : QStringConverter::Utf16BE);
        return head.sliced(2);
    }
    return head;
}

// Moves past `count` bytes, which must already be in the buffer, and keeps the line and column in
// step. The buffer itself is not changed, so views into it stay valid until the next fill.
void XlsxXmlReader::consume(qsizetype count)
{
    const QByteArrayView passed = QByteArrayView(m_buffer).sliced(m_pos, count);
    const qsizetype lines = passed.count('\n');
    if (lines > 0) {
        m_line += lines;
        // With five bytes passed and the last line feed at index 2, the column becomes 5 - 2 = 3,
        // the place after two characters of the new line.
        m_column = count - passed.lastIndexOf('\n');
    } else {
        m_column += count;
    }
    m_pos += count;
}

// An encoding error takes the place of `what`: the cut it made in the part is what led to the
// complaint about the XML.
XlsxXmlReader::Token XlsxXmlReader::fail(const QString& what)
{
    if (m_token != Token::Invalid)
        m_error = !m_encodingError.isEmpty()
            ? m_encodingError
            : QStringLiteral("malformed XML at line %1, column %2: %3").arg(m_line).arg(m_column).arg(what);
    return m_token = Token::Invalid;
}

// Stops the reading with a text of the caller's own, without line and column; an earlier error is
// kept.
void XlsxXmlReader::raiseError(const QString& text)
{
    if (m_token == Token::Invalid)
        return;
    m_error = text;
    m_token = Token::Invalid;
}

XlsxXmlReader::Token XlsxXmlReader::readNext()
{
    if (atEnd())
        return m_token;
    // An empty element such as <c/> was reported as a start by readStartTag, which also put it on
    // m_open; its end is made up here without reading input. Callers thus see a start and an end
    // for both forms.
    if (m_emptyElement) {
        m_emptyElement = false;
        m_open.pop_back();
        return m_token = Token::EndElement;
    }
    while (true) {
        // A long CDATA section is handed out in pieces, so this state has to last from one call to
        // the next.
        if (m_inCData) {
            const Token token = readCData();
            if (token != Token::None)
                return m_token = token;
            continue;
        }
        if (!fill(1)) {
            // Checked before the normal end: bad bytes after the closed document element would
            // otherwise pass as the end of the document.
            if (!m_encodingError.isEmpty())
                return fail(m_encodingError);
            if (!m_open.empty())
                return fail(QStringLiteral("the part ends inside the element <%1>").arg(QString::fromUtf8(m_open.back())));
            if (!m_rootSeen)
                return fail(QStringLiteral("the part holds no element"));
            return m_token = Token::EndDocument;
        }
        const Token token = m_buffer[m_pos] == '<' ? readMarkup() : readCharacters();
        // None stands for something with nothing to report, such as a comment or blanks outside
        // the document element, and the loop goes on to what follows.
        if (token != Token::None)
            return m_token = token;
    }
}

XlsxXmlReader::Token XlsxXmlReader::readMarkup()
{
    // Nine bytes are the length of the longest openings compared, "<![CDATA[" and "<!DOCTYPE";
    // without them an opening split between two reads would be taken for another kind of markup.
    // Near the end of the part fewer may be there, so the result is not needed.
    fill(9);
    const QByteArrayView ahead = QByteArrayView(m_buffer).sliced(m_pos);
    if (ahead.startsWith("</"))
        return readEndTag();
    if (ahead.startsWith("<?")) {
        if (!skipPast("?>"))
            return fail(QStringLiteral("the part ends inside a processing instruction"));
        return Token::None;
    }
    if (ahead.startsWith("<!--")) {
        if (!skipPast("-->"))
            return fail(QStringLiteral("the part ends inside a comment"));
        return Token::None;
    }
    if (ahead.startsWith("<![CDATA[")) {
        if (m_open.empty())
            return fail(QStringLiteral("a CDATA section outside the document element"));
        consume(9);
        m_inCData = true;
        return Token::None;
    }
    // Without a document type no entities can be declared, so the five names known to
    // referencedCharacter are enough.
    if (ahead.startsWith("<!DOCTYPE"))
        return fail(QStringLiteral("a document type declaration is not accepted"));
    // Has to come after the three longer openings, which begin with the same two characters.
    if (ahead.startsWith("<!"))
        return fail(QStringLiteral("unknown markup \"<!\""));
    return readStartTag();
}

// Passes everything up to and including the terminator, letting go of the bytes as it searches, so
// that a long comment does not pile up in the buffer.
bool XlsxXmlReader::skipPast(QByteArrayView terminator)
{
    while (true) {
        const qsizetype found = QByteArrayView(m_buffer).sliced(m_pos).indexOf(terminator);
        if (found >= 0) {
            consume(found + terminator.size());
            return true;
        }
        // Keep what could be the start of the terminator.
        const qsizetype skippable = m_buffer.size() - m_pos - (terminator.size() - 1);
        // With "-->" sought and "abc--" unread, 5 - 2 = 3 bytes are passed and "--" stays, to be
        // completed by a '>' from the next read.
        if (skippable > 0)
            consume(skippable);
        // Asking for one byte more than is unread forces a read.
        if (!fill(m_buffer.size() - m_pos + 1))
            return false;
    }
}

XlsxXmlReader::Token XlsxXmlReader::readStartTag()
{
    // The whole tag is held: it ends at the first '>' outside quoted attribute values.
    qsizetype at = 1;
    // Both `at` and `quote` outlive a refill, so the scan resumes where it stopped; `at` counts
    // from m_pos and is not upset when fill moves the bytes.
    char quote = 0;
    while (true) {
        const qsizetype available = m_buffer.size() - m_pos;
        for (; at < available; ++at) {
            const char c = m_buffer[m_pos + at];
            if (quote != 0) {
                if (c == quote)
                    quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            } else if (c == '<') {
                return fail(QStringLiteral("a '<' inside a tag"));
            }
        }
        if (at < available)
            break;
        // The tag has to be in memory whole, so an endless one must be stopped here.
        if (available >= kMaxMarkupBytes)
            return fail(QStringLiteral("a tag longer than %1 bytes").arg(kMaxMarkupBytes));
        if (!fill(available + 1))
            return fail(QStringLiteral("the part ends inside a tag"));
    }
    // From here to the end nothing calls fill, so the views into the buffer hold.
    QByteArrayView tag = QByteArrayView(m_buffer).sliced(m_pos + 1, at - 1);
    // A slash inside a value cannot be mistaken for this one, because a quoted value ends with its
    // quote.
    const bool empty = tag.endsWith('/');
    if (empty)
        tag.chop(1);
    qsizetype nameEnd = 0;
    while (nameEnd < tag.size() && !isBlank(tag[nameEnd]))
        ++nameEnd;
    const QByteArrayView name = tag.first(nameEnd);
    if (!isName(name))
        return fail(QStringLiteral("a tag without a valid name"));
    if (!parseAttributes(tag.sliced(nameEnd)))
        return fail(QStringLiteral("a malformed attribute in <%1>").arg(QString::fromUtf8(name)));
    if (m_open.empty() && m_rootSeen)
        return fail(QStringLiteral("more than one document element"));
    if (static_cast<int>(m_open.size()) >= kMaxDepth)
        return fail(QStringLiteral("elements nested deeper than %1").arg(kMaxDepth));
    m_rootSeen = true;
    m_name = name.toByteArray();
    m_open.push_back(m_name);
    m_emptyElement = empty;
    // Passing the tag only now lets the errors above give the position of its '<'.
    consume(at + 1);
    return Token::StartElement;
}

// Fills m_attributes from what follows the tag name, in the order written. The list stays until
// the next start tag is parsed, so at an end element it still belongs to the last start.
bool XlsxXmlReader::parseAttributes(QByteArrayView tag)
{
    m_attributes.clear();
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < tag.size() && isBlank(tag[i]))
            ++i;
    };
    while (true) {
        const qsizetype before = i;
        skipBlanks();
        if (i >= tag.size())
            return true;
        // Nothing was skipped, so two attributes touch, as in a="1"b="2". The end of the tag is
        // tested first because it needs no blank before it.
        if (i == before)
            return false; // attributes are set apart by blanks
        const qsizetype nameStart = i;
        while (i < tag.size() && !isBlank(tag[i]) && tag[i] != '=')
            ++i;
        const QByteArrayView name = tag.sliced(nameStart, i - nameStart);
        skipBlanks();
        if (!isName(name) || i >= tag.size() || tag[i] != '=')
            return false;
        ++i;
        skipBlanks();
        if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\''))
            return false;
        // Only the same kind of quote closes the value, so the other kind may stand inside it.
        const qsizetype close = tag.indexOf(tag[i], i + 1);
        if (close < 0)
            return false;
        std::optional<QByteArray> value = decodeReferences(tag.sliced(i + 1, close - i - 1), true);
        if (!value)
            return false;
        m_attributes.push_back({ name.toByteArray(), std::move(*value) });
        i = close + 1;
    }
}

XlsxXmlReader::Token XlsxXmlReader::readEndTag()
{
    qsizetype close = -1;
    while ((close = QByteArrayView(m_buffer).sliced(m_pos).indexOf('>')) < 0) {
        const qsizetype available = m_buffer.size() - m_pos;
        if (available >= kMaxMarkupBytes)
            return fail(QStringLiteral("a tag longer than %1 bytes").arg(kMaxMarkupBytes));
        if (!fill(available + 1))
            return fail(QStringLiteral("the part ends inside a tag"));
    }
    const QByteArrayView tag = QByteArrayView(m_buffer).sliced(m_pos + 2, close - 2);
    const QByteArrayView name = trimmedView(tag);
    // Blanks may stand before the '>' but not after "</": "</row >" is accepted, "</ row>" is not.
    if (tag.isEmpty() || isBlank(tag.front()) || !isName(name))
        return fail(QStringLiteral("an end tag without a valid name"));
    // Compares the names as written, prefix included, against the innermost open element.
    if (m_open.empty() || name != QByteArrayView(m_open.back()))
        return fail(QStringLiteral("the end tag </%1> does not close %2")
                        .arg(QString::fromUtf8(name),
                            m_open.empty() ? QStringLiteral("any element")
                                           : QStringLiteral("<%1>").arg(QString::fromUtf8(m_open.back()))));
    m_name = m_open.back();
    m_open.pop_back();
    consume(close + 1);
    return Token::EndElement;
}

// Reads text up to the next '<', or as much of it as is in the buffer. One run of text can
// therefore arrive as several Characters tokens, and a multi-byte character may be split between
// two of them.
XlsxXmlReader::Token XlsxXmlReader::readCharacters()
{
    qsizetype end = -1;
    while (true) {
        const QByteArrayView ahead = QByteArrayView(m_buffer).sliced(m_pos);
        const qsizetype lt = ahead.indexOf('<');
        if (lt >= 0 || m_sourceDone) {
            end = lt >= 0 ? lt : ahead.size();
            break;
        }
        // Without the next tag in hand, hold back what the next read may complete: a
        // reference and a carriage return that a line feed may follow.
        end = ahead.size();
        const qsizetype amp = ahead.lastIndexOf('&');
        // An unfinished "&am" at the end waits for its "p;". A '&' with 16 or more bytes from it
        // to the end and no semicolon is not held back, and decodeReferences then refuses it.
        if (amp >= 0 && amp + kMaxReference > end && ahead.sliced(amp).indexOf(';') < 0)
            end = amp;
        // Were the pair split between two tokens, each half would become a line feed of its own.
        if (end > 0 && ahead[end - 1] == '\r')
            --end;
        if (end > 0)
            break;
        // The result can be ignored: when the source is done, the next round takes all that is
        // left.
        fill(ahead.size() + 1);
    }
    const QByteArrayView raw = QByteArrayView(m_buffer).sliced(m_pos, end);
    if (m_open.empty()) {
        if (!isBlankOnly(raw))
            return fail(QStringLiteral("text outside the document element"));
        consume(end);
        return Token::None;
    }
    std::optional<QByteArray> text = decodeReferences(raw, false);
    if (!text)
        return fail(QStringLiteral("an unknown entity or a '&' that begins none"));
    consume(end);
    m_characters = std::move(*text);
    return m_characters.isEmpty() ? Token::None : Token::Characters;
}

// Returns the next piece of a CDATA section. References are not decoded here: "&amp;" stays as
// five characters.
XlsxXmlReader::Token XlsxXmlReader::readCData()
{
    while (true) {
        const QByteArrayView ahead = QByteArrayView(m_buffer).sliced(m_pos);
        const qsizetype close = ahead.indexOf("]]>");
        qsizetype end = close;
        if (close < 0) {
            if (m_sourceDone)
                return fail(QStringLiteral("the part ends inside a CDATA section"));
            // Keep what could be the start of "]]>" and a carriage return.
            end = std::max<qsizetype>(0, ahead.size() - 2);
            if (end > 0 && ahead[end - 1] == '\r')
                --end;
            // Nothing can be handed out yet. If the read brings nothing more, the next round finds
            // the source done and fails.
            if (end == 0) {
                fill(ahead.size() + 1);
                continue;
            }
        }
        QByteArray text;
        text.reserve(end);
        for (qsizetype i = 0; i < end; ++i) {
            // A carriage return before a line feed is dropped and the line feed kept; one standing
            // alone becomes a line feed.
            if (ahead[i] != '\r')
                text += ahead[i];
            else if (i + 1 >= end || ahead[i + 1] != '\n')
                text += '\n';
        }
        if (close >= 0) {
            consume(close + 3);
            m_inCData = false;
        } else {
            consume(end);
        }
        m_characters = std::move(text);
        return m_characters.isEmpty() ? Token::None : Token::Characters;
    }
}

// Replaces references and evens out line ends; none when a reference is unknown or unfinished, or
// an attribute value holds a '<'. In text that character cannot occur, since readCharacters stops
// before it.
std::optional<QByteArray> XlsxXmlReader::decodeReferences(QByteArrayView raw, bool attributeValue)
{
    QByteArray out;
    out.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c == '&') {
            const qsizetype semicolon = raw.sliced(i).indexOf(';');
            if (semicolon < 0 || semicolon > kMaxReference)
                return std::nullopt;
            const std::optional<char32_t> code = referencedCharacter(raw.sliced(i + 1, semicolon - 1));
            if (!code)
                return std::nullopt;
            appendUtf8(out, *code);
            // For "&amp;" the semicolon is at offset 4: the name is the three bytes between, and
            // the loop's own step then passes the semicolon.
            i += semicolon;
        } else if (c == '\r') {
            // A line end is one line feed; in an attribute value every blank is a space.
            if (i + 1 < raw.size() && raw[i + 1] == '\n')
                ++i;
            out += attributeValue ? ' ' : '\n';
        } else if (attributeValue && (c == '\n' || c == '\t')) {
            // Applies to blanks written as such; a line feed given as "&#10;" was added above and
            // stays one.
            out += ' ';
        } else if (attributeValue && c == '<') {
            return std::nullopt;
        } else {
            out += c;
        }
    }
    return out;
}

// Goes to the next child element; false at the end of the enclosing element, at the end of the
// document or on an error. The caller must read or skip each child to its end before asking again,
// or the child's end tag is taken for that of its parent.
bool XlsxXmlReader::readNextStartElement()
{
    while (!atEnd()) {
        const Token token = readNext();
        if (token == Token::StartElement)
            return true;
        if (token == Token::EndElement)
            return false;
    }
    return false;
}

// To be called on a start element. It stops on the matching end, which readNext also supplies for
// an empty element.
void XlsxXmlReader::skipCurrentElement()
{
    int depth = 1;
    while (depth > 0 && !atEnd()) {
        const Token token = readNext();
        if (token == Token::StartElement)
            ++depth;
        else if (token == Token::EndElement)
            --depth;
    }
}

// Adds the text of the element just started to what `text` already holds, and reads through its
// end tag. `maxSize` limits the whole of `text` in UTF-16 units, earlier content included. After
// false, `text` may hold a part of the content.
bool XlsxXmlReader::appendElementText(QString& text, qsizetype maxSize)
{
    m_textDecoder.resetState();
    while (!atEnd()) {
        switch (readNext()) {
        case Token::Characters:
            // The decoder keeps its state between tokens, which joins a character that
            // readCharacters or readCData split.
            text += m_textDecoder.decode(m_characters);
            if (text.size() > maxSize) {
                raiseError(QStringLiteral("more text than an import takes"));
                return false;
            }
            break;
        case Token::StartElement:
            fail(QStringLiteral("an element <%1> inside a text").arg(QString::fromUtf8(m_name)));
            return false;
        case Token::EndElement:
            text += m_textDecoder.decode(QByteArrayView());
            return true;
        default:
            break;
        }
    }
    return false;
}

// The name without its prefix, as a view into m_name that lasts until a later tag replaces it.
QByteArrayView XlsxXmlReader::name() const
{
    return localName(m_name);
}

std::optional<QString> XlsxXmlReader::attribute(QByteArrayView qualifiedName) const
{
    // Should a name be given twice, the first one counts.
    for (const Attribute& a : m_attributes) {
        if (a.name == qualifiedName)
            return QString::fromUtf8(a.value);
    }
    return std::nullopt;
}

std::optional<QString> XlsxXmlReader::prefixedAttribute(QByteArrayView name) const
{
    for (const Attribute& a : m_attributes) {
        const qsizetype colon = a.name.indexOf(':');
        // Matches "r:id" for the name "id" whatever the prefix, but not a plain "id"; a namespace
        // declaration such as "xmlns:id" is no attribute of that name.
        if (colon > 0 && !a.name.startsWith("xmlns:") && QByteArrayView(a.name).sliced(colon + 1) == name)
            return QString::fromUtf8(a.value);
    }
    return std::nullopt;
}
