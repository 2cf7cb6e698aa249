/*
 * Tests the streaming XML reader for XLSX parts against sources that deliver a document in small
 * pieces. The helper pieces cuts the bytes, and trace walks the reader and turns elements, texts
 * and a final error into a string list. Tests compare that list, or its last entry when the
 * document is malformed. One sample document serves both the encoding test and the attribute test.
 */
#include "import/XlsxXmlReader.h"

#include <gtest/gtest.h>

#include <QStringEncoder>
#include <QStringList>

#include <cstring>
#include <functional>

namespace {

/// A source that hands out `bytes` at most `piece` bytes a read.
XlsxXmlReader::Source pieces(const QByteArray& bytes, qsizetype piece)
{
    // The closure owns a copy of the bytes and its own position, so it may outlive the caller's
    // array, and each source starts at the beginning.
    return [bytes, piece, at = qsizetype(0)](char* buffer, qint64 size) mutable -> qint64 {
        // The smallest of what is left, the piece size and the buffer's room: 10 bytes in pieces
        // of 7 come as 7, 3 and then 0, which marks the end.
        const qsizetype count = std::min({ bytes.size() - at, piece, static_cast<qsizetype>(size) });
        std::memcpy(buffer, bytes.constData() + at, static_cast<size_t>(count));
        at += count;
        return count;
    };
}

/// The elements of the document as "<name" and "/name", the text of every element named
/// "t" after its name; the reader's error last, when it has one.
QStringList trace(XlsxXmlReader& xml)
{
    QStringList out;
    // Held in a std::function because the lambda calls itself for child elements.
    std::function<void()> element = [&] {
        out << QStringLiteral("<") + QString::fromUtf8(xml.name());
        if (xml.name() == "t") {
            QString text;
            // Reading the text also consumes the end tag, so a text element leaves no "/t" entry.
            // The limit of 1000 is what the "text too long" case exceeds with 1001 characters.
            if (xml.appendElementText(text, 1000))
                out << text;
            return;
        }
        // The loop ends at this element's own end tag, when name() gives its name again, or on an
        // error, when no closing entry may be written.
        while (xml.readNextStartElement())
            element();
        if (!xml.hasError())
            out << QStringLiteral("/") + QString::fromUtf8(xml.name());
    };
    if (xml.readNextStartElement())
        element();
    // Once the document element is closed, only the end of the document may follow.
    if (!xml.hasError() && xml.readNext() != XlsxXmlReader::Token::EndDocument)
        out << QStringLiteral("not at the end");
    // Added last, so that a test finds the error in the final entry.
    if (xml.hasError())
        out << xml.errorString();
    return out;
}

// Gathers constructs that are easily cut between reads: a byte order mark, prefixed names,
// entities, character references, a CDATA section holding "]]", a processing instruction and mixed
// line ends.
const char* const kSharedStrings =
    "\xEF\xBB\xBF<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
    "<!-- журнал кабелей -->\r\n"
    "<x:sst xmlns:x=\"urn:main\" xmlns:r=\"urn:rel\" count='3'>\r\n"
    "  <x:si><x:t xml:space=\"preserve\">Щит &#x2116;0; &lt;ряд&gt; &amp; &quot;0&quot;&apos;</x:t></x:si>\r\n"
    "  <x:si><x:t><![CDATA[a]]b<c>&amp;]]>, ещё&#13;</x:t></x:si>\r\n"
    "  <?producer note?>\r\n"
    "  <x:si><x:t>строка 1\r\nстрока 2\rстрока 3</x:t><x:mark r:id=\"rId7\" ref=\"A1:\tB2\r\n\"/></x:si>\r\n"
    "</x:sst>\r\n";

// Prefixes are dropped from element names. Raw CR LF and lone CR both become a line feed, while
// the carriage return written as &#13; is kept.
const QStringList kSharedStringsTrace {
    QStringLiteral("<sst"),
    QStringLiteral("<si"), QStringLiteral("<t"), QStringLiteral("Щит №0; <ряд> & \"0\"'"), QStringLiteral("/si"),
    QStringLiteral("<si"), QStringLiteral("<t"), QStringLiteral("a]]b<c>&amp;, ещё\r"), QStringLiteral("/si"),
    QStringLiteral("<si"), QStringLiteral("<t"), QStringLiteral("строка 1\nстрока 2\nстрока 3"),
    QStringLiteral("<mark"), QStringLiteral("/mark"), QStringLiteral("/si"),
    QStringLiteral("/sst"),
};

} // namespace

TEST(XlsxXmlReader, ReadsTheSameWhateverPiecesTheSourceGives)
{
    const QByteArray utf8(kSharedStrings);
    // Skips the three bytes of the UTF-8 byte order mark, as each UTF-16 variant gets its own. The
    // XML declaration still says UTF-8 in those variants, so the mark has to decide the encoding.
    const QString text = QString::fromUtf8(utf8.sliced(3));
    const struct {
        const char* encoding;
        QByteArray bytes;
    } documents[] = {
        { "UTF-8", utf8 },
        { "UTF-16LE", QByteArray("\xFF\xFE", 2) + QStringEncoder(QStringConverter::Utf16LE).encode(text) },
        { "UTF-16BE", QByteArray("\xFE\xFF", 2) + QStringEncoder(QStringConverter::Utf16BE).encode(text) },
    };
    for (const auto& document : documents) {
        // One byte a read splits every multi-byte character and every tag, while 65536 exceeds the
        // length of each document.
        for (const qsizetype piece : { 1, 2, 3, 7, 64, 1 << 16 }) {
            XlsxXmlReader xml(pieces(document.bytes, piece));
            EXPECT_EQ(trace(xml).join(u'|'), kSharedStringsTrace.join(u'|')) << document.encoding << ", " << piece << " bytes a read";
        }
    }
}

TEST(XlsxXmlReader, GivesAttributesByNameAndByPrefixedName)
{
    XlsxXmlReader xml(pieces(QByteArray(kSharedStrings), 5));
    ASSERT_TRUE(xml.readNextStartElement());
    EXPECT_EQ(xml.attribute("count"), QStringLiteral("3"));
    EXPECT_EQ(xml.attribute("xmlns:r"), QStringLiteral("urn:rel"));
    EXPECT_EQ(xml.prefixedAttribute("r"), std::nullopt) << "namespace declarations are no attributes of a namespace";
    // Skips ahead to the mark element. Without one the loop runs to the end, and the assertion
    // below fails instead of reading attributes of the wrong token.
    while (!xml.atEnd() && !(xml.readNext() == XlsxXmlReader::Token::StartElement && xml.name() == "mark")) {
    }
    ASSERT_EQ(xml.tokenType(), XlsxXmlReader::Token::StartElement);
    // The local name finds an attribute only through prefixedAttribute; attribute wants the name
    // as written, so "id" finds nothing where the document has "r:id".
    EXPECT_EQ(xml.prefixedAttribute("id"), QStringLiteral("rId7"));
    EXPECT_EQ(xml.attribute("id"), std::nullopt);
    // The tab becomes a space, and CR LF counts as one line end and so gives a single space.
    EXPECT_EQ(xml.attribute("ref"), QStringLiteral("A1: B2 ")) << "blanks in values are spaces";
    EXPECT_EQ(xml.attribute("missing"), std::nullopt);
}

TEST(XlsxXmlReader, StopsAtMalformedOrRefusedXmlSayingWhere)
{
    const auto utf16 = [](const QString& text) {
        return QByteArray("\xFF\xFE", 2) + QStringEncoder(QStringConverter::Utf16LE).encode(text);
    };
    const struct {
        const char* name;
        QByteArray document;
        const char* error;
    } cases[] = {
        { "end tag of another element", "<sst>\n<si>\n<t>x</si></sst>", "line 3, column 5: the end tag </si> does not close <t>" },
        { "end tag with no element open", "<a/></a>", "does not close any element" },
        { "cut inside an element", "<sst><si><t>Кабель", "ends inside the element <t>" },
        { "cut inside a tag", "<sst><si a=\"1", "ends inside a tag" },
        { "cut inside a comment", "<sst><!-- x", "ends inside a comment" },
        { "cut inside a CDATA section", "<a><![CDATA[x]]", "ends inside a CDATA section" },
        { "no element", " \r\n<!-- only a comment -->", "holds no element" },
        { "nothing at all", "", "holds no element" },
        { "text outside the document element", "<a/>trailing", "text outside the document element" },
        { "two document elements", "<a/><b/>", "more than one document element" },
        { "document type declaration", "<!DOCTYPE a [<!ENTITY e \"xx\">]><a>&e;</a>", "document type declaration" },
        { "unknown entity", "<a><t>&nbsp;</t></a>", "unknown entity" },
        { "ampersand alone", "<a><t>R & D</t></a>", "unknown entity" },
        { "character reference to nothing", "<a><t>&#0;</t></a>", "unknown entity" },
        { "reference beyond Unicode", "<a><t>&#x110000;</t></a>", "unknown entity" },
        { "'<' in an attribute value", "<a b=\"<\"/>", "malformed attribute in <a>" },
        { "'<' inside a tag", "<a <b/>", "'<' inside a tag" },
        { "unquoted attribute", "<a b=1/>", "malformed attribute in <a>" },
        { "attribute without a blank before it", "<a b=\"1\"c=\"2\"/>", "malformed attribute in <a>" },
        { "CDATA outside the document element", "<![CDATA[x]]><a/>", "CDATA section outside" },
        { "unknown markup", "<a><!ELEMENT a ANY></a>", "unknown markup" },
        { "tag without a name", "<a>< b/></a>", "without a valid name" },
        { "element inside a text", "<a><t>x<b/></t></a>", "an element <b> inside a text" },
        { "nested too deep", QByteArray("<a>").repeated(XlsxXmlReader::kMaxDepth + 1), "nested deeper than 256" },
        { "tag too long", "<a " + QByteArray(XlsxXmlReader::kMaxMarkupBytes, ' ') + "/>", "a tag longer than 1048576 bytes" },
        { "text too long", "<a><t>" + QByteArray(1001, 'x') + "</t></a>", "more text than an import takes" },
        { "a zero character in UTF-16", utf16("<a><t>Жила" + QString(QChar(0)) + "</t></a>"), "a zero character" },
        { "UTF-16 cut inside a character", utf16("<a/> ").chopped(1), "a character cut off by the end of the part" },
    };
    for (const auto& c : cases) {
        // Pieces of 3 bytes cut through markup, so an error must be recognised across reads as
        // well as within one.
        for (const qsizetype piece : { 3, 1 << 16 }) {
            XlsxXmlReader xml(pieces(c.document, piece));
            // Runs before hasError is asked, since the reader meets the error only while it is
            // being read.
            const QStringList read = trace(xml);
            EXPECT_TRUE(xml.hasError()) << c.name;
            EXPECT_TRUE(read.last().contains(QString::fromUtf8(c.error)))
                << c.name << ": " << qPrintable(read.last());
        }
    }
}

TEST(XlsxXmlReader, ATextOfManyReadsKeepsEveryCharacterCutBetweenReads)
{
    // 8 MiB of Cyrillic text and references in one element: reads of 64 KiB cut through
    // characters and references.
    const QByteArray line = QStringLiteral("Кабель КВВГнг-LS 4х2,5 &amp; ").toUtf8();
    // Rounded down to whole lines, so the text stays within 8 MiB and the limit passed to
    // appendElementText is not reached.
    const qsizetype lines = 8 * 1024 * 1024 / line.size();
    XlsxXmlReader xml(pieces("<t>" + line.repeated(lines) + "</t>", 1 << 16));
    ASSERT_TRUE(xml.readNextStartElement());
    QString text;
    ASSERT_TRUE(xml.appendElementText(text, 8 * 1024 * 1024)) << qPrintable(xml.errorString());
    EXPECT_EQ(text, QStringLiteral("Кабель КВВГнг-LS 4х2,5 & ").repeated(lines));
    // The end tag went with the text, so nothing but the end of the document is left.
    EXPECT_EQ(xml.readNext(), XlsxXmlReader::Token::EndDocument);
}
