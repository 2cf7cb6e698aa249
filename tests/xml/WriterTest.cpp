/*
 * Pins the exact bytes a Writer produces: declaration, tab indentation by depth, CR LF line ends,
 * number formats and the escaping of attribute values. Several tests run a lambda against a writer
 * and compare the collected bytes with a fixed text; one builds its own stream in order to start
 * inside elements that are already open. The last test compares two ways of passing a text with
 * each other, not with fixed bytes.
 */
#include "XmlTestSupport.h"

#include "support/CommaLocale.h"
#include "xml/DeviceOutputStream.h"
#include "xml/Utf8Conversion.h"
#include "xml/Writer.h"

#include <QBuffer>

#include <gtest/gtest.h>

#include <string>

namespace {

/// Writes a child element through a copy of the writer, as the system's element writers do.
void writeChild(XML::Writer writer, const char* name)
{
    // The copy has to carry the open elements, as the indentation depends on them. It closes what
    // it opens, so the caller's next EndElement still meets the caller's own element.
    writer.StartElement(name);
    writer.WriteAttribute("n", 1);
    writer.EndStartTag();
    writer.EndElement();
}

} // namespace

TEST(Writer, WritesTheFixedLayout)
{
    // A named object lives until the end of the test, whereas an unnamed one would be gone before
    // the writer runs. The numbers are expected with a decimal point all the same.
    const CommaLocale locale;
    const QByteArray bytes = writtenBytes([](XML::Writer& writer) {
        XML::WriteXmlDeclaration(writer);
        writer.WriteLineBreak();
        writer.StartElement("project");
        writer.WriteAttribute("id", -7);
        writer.WriteAttribute("name", "A \"B\" & <C>\r\nD\tE'\xD0\x90");
        // A line break inside the start tag does not replace the space before the next attribute,
        // so the new line begins with a space.
        writer.WriteLineBreak();
        writer.WriteAttribute("half", 0.5);
        writer.WriteAttribute("million", 2e6);
        writer.WriteAttribute("small", 1e-5);
        writer.WriteAttribute("third", 1.0 / 3);
        writer.WriteAttribute("big", 123456789.0);
        writer.WriteAttribute("flag", true);
        writer.EndStartTag();
        writer.StartElement("transit");
        writer.EndStartTag();
        writeChild(writer, "frame");
        writeChild(writer, "sleeve");
        writer.EndElement();
        writer.StartElement("empty");
        writer.EndStartTag();
        writer.EndElement();
        writer.EndElement();
        writer.EndElement(); // nothing open: writes nothing
    });
    EXPECT_EQ(bytes.toStdString(),
        "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\r\n"
        "\r\n"
        "<project id=\"-7\" name=\"A &quot;B&quot; &amp; &lt;C&gt;&#xA;D\tE'\xD0\x90\"\r\n"
        " half=\"0.5\" million=\"2e+06\" small=\"1e-05\" third=\"0.333333\""
        " big=\"1.23457e+08\" flag=\"1\">\r\n"
        "\t<transit>\r\n"
        "\t\t<frame n=\"1\">\r\n"
        "\t\t</frame>\r\n"
        "\t\t<sleeve n=\"1\">\r\n"
        "\t\t</sleeve>\r\n"
        "\t</transit>\r\n"
        "\t<empty>\r\n"
        "\t</empty>\r\n"
        "</project>\r\n");
}

TEST(Writer, WritesTheDeclarationAsAsked)
{
    const QByteArray bytes = writtenBytes(
        [](XML::Writer& writer) { writer.WriteDeclaration("1.1", "windows-1251", false); });
    EXPECT_EQ(bytes.toStdString(),
        "<?xml version=\"1.1\" encoding=\"windows-1251\" standalone=\"no\"?>\r\n");
}

TEST(Writer, EscapesAttributeValuesByteByByte)
{
    // LF becomes a character reference, CR is dropped, and bytes from 0x80 up pass through even
    // when they are not valid UTF-8, such as 0xFF. Text that already looks escaped is escaped once
    // more.
    const std::pair<std::string_view, std::string_view> cases[] = {
        { "", "" },
        { "plain text", "plain text" },
        { "a\r\nb", "a&#xA;b" },
        { "a\nb", "a&#xA;b" },
        { "a\rb", "ab" },
        { "\"&<>", "&quot;&amp;&lt;&gt;" },
        { "it's\tfine", "it's\tfine" },
        { "\xD0\x9A\xE2\x84\x96\xFF", "\xD0\x9A\xE2\x84\x96\xFF" },
        { "&amp;", "&amp;amp;" },
    };
    for (const auto& [text, escaped] : cases)
        EXPECT_EQ(XML::EscapeAttributeValue(text), escaped) << text;
}

TEST(Writer, IndentsDeeply)
{
    const QByteArray bytes = writtenBytes([](XML::Writer& writer) {
        // No EndStartTag comes between the starts, so the tags run on in one line, each after its
        // own tabs. The single EndElement then closes only the innermost, at 19 tabs.
        for (int depth = 0; depth < 20; ++depth)
            writer.StartElement("e");
        writer.EndStartTag();
        writer.EndElement();
    });
    std::string expected;
    for (int depth = 0; depth < 20; ++depth)
        expected += std::string(depth, '\t') + "<e";
    expected += ">\r\n" + std::string(19, '\t') + "</e>\r\n";
    EXPECT_EQ(bytes.toStdString(), expected);
}

TEST(Writer, GoesOnInsideElementsWrittenElsewhere)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XML::DeviceOutputStream stream(buffer);
    // The names run from the outermost inwards: the child is indented by two tabs, transit ends
    // first and project last.
    XML::Writer writer(stream, { "project", "transit" });
    writeChild(writer, "frame");
    writer.EndElement();
    writer.EndElement();
    writer.EndElement(); // nothing open: writes nothing
    stream.Flush();
    EXPECT_EQ(bytes.toStdString(),
        "\t\t<frame n=\"1\">\r\n"
        "\t\t</frame>\r\n"
        "\t</transit>\r\n"
        "</project>\r\n");
}

TEST(Writer, WritesProgramTextsAsTheirUtf8Escaped)
{
    // The explicit length 12 counts the NUL and the five letters after it; without it fromUtf16
    // would stop at the NUL and the text would not contain one.
    const QString cases[] = {
        QString(),
        QStringLiteral("Кабель «КМ-1» & <щит 5> \"A\"\r\nстрока\tдва\n"),
        QString::fromUtf16(u"\U0001F50C пара, \xD800 без пары, \xDC00 тоже"),
        QString::fromUtf16(u"до NUL\0после", 12),
        QString(300, QChar(u'&')),
    };
    for (const QString& text : cases) {
        const QByteArray fromUtf16 = writtenBytes([&](XML::Writer& writer) { writer.WriteAttribute("t", text); });
        const QByteArray fromUtf8
            = writtenBytes([&](XML::Writer& writer) { writer.WriteAttribute("t", AnsiToUtf8(text)); });
        EXPECT_EQ(fromUtf16.toStdString(), fromUtf8.toStdString()) << text.toStdString();
    }
}
