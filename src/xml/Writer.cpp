#include "xml/Writer.h"

#include "platform/NumberText.h"
#include "xml/OutputStream.h"

namespace XML {

namespace {

/// Hands `text` to `write` in its escaped form, piece by piece.
template <typename Write> void forEachEscapedPiece(std::string_view text, Write&& write)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        std::string_view replacement;
        switch (text[i]) {
        case '\n':
            replacement = "&#xA;";
            break;
        case '\r':
            break; // dropped: a CR LF pair is written as the one "&#xA;"
        case '"':
            replacement = "&quot;";
            break;
        case '&':
            replacement = "&amp;";
            break;
        case '<':
            replacement = "&lt;";
            break;
        case '>':
            replacement = "&gt;";
            break;
        default:
            continue;
        }
        if (i > start)
            write(text.substr(start, i - start));
        if (!replacement.empty())
            write(replacement);
        start = i + 1;
    }
    if (start < text.size())
        write(text.substr(start));
}

} // namespace

Writer::Writer(OutputStream& stream)
    : m_stream(&stream)
{
}

void Writer::WriteDeclaration(std::string_view version, std::string_view encoding, bool standalone)
{
    Write("<?xml version=\"");
    Write(version);
    Write("\" encoding=\"");
    Write(encoding);
    Write("\" standalone=\"");
    Write(standalone ? "yes" : "no");
    Write("\"?>\n");
}

void Writer::StartElement(std::string_view name)
{
    WriteIndentation();
    Write("<");
    Write(name);
    m_openNames.push_back(name);
}

void Writer::WriteAttribute(std::string_view name, std::string_view text)
{
    WriteAttributeStart(name);
    forEachEscapedPiece(text, [this](std::string_view piece) { Write(piece); });
    Write("\"");
}

void Writer::WriteAttribute(std::string_view name, std::int32_t value)
{
    WriteAttributeStart(name);
    Write(NumberText::integer(value));
    Write("\"");
}

void Writer::WriteAttribute(std::string_view name, double value)
{
    WriteAttributeStart(name);
    Write(NumberText::significant(value, 6));
    Write("\"");
}

void Writer::EndStartTag()
{
    Write(">\n");
}

void Writer::EndElement()
{
    if (m_openNames.empty())
        return;
    const std::string_view name = m_openNames.back();
    m_openNames.pop_back();
    WriteIndentation();
    Write("</");
    Write(name);
    Write(">\n");
}

void Writer::WriteLineBreak()
{
    Write("\n");
}

void Writer::Write(std::string_view text)
{
    m_stream->Write(text);
}

void Writer::WriteIndentation()
{
    static constexpr std::string_view tabs = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
    for (std::size_t depth = m_openNames.size(); depth > 0;) {
        const std::size_t count = std::min(depth, tabs.size());
        Write(tabs.substr(0, count));
        depth -= count;
    }
}

void Writer::WriteAttributeStart(std::string_view name)
{
    Write(" ");
    Write(name);
    Write("=\"");
}

void WriteXmlDeclaration(Writer& writer)
{
    writer.WriteDeclaration("1.0", "UTF-8", true);
}

std::string EscapeAttributeValue(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    forEachEscapedPiece(text, [&escaped](std::string_view piece) { escaped += piece; });
    return escaped;
}

} // namespace XML
