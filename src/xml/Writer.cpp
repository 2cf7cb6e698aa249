#include "xml/Writer.h"

#include "platform/NumberText.h"
#include "xml/OutputStream.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace XML {

namespace {

/// The bytes that an attribute value does not carry as they are.
constexpr std::array<bool, 256> escaped = [] {
    std::array<bool, 256> table {};
    for (const unsigned char c : std::string_view("\n\r\"&<>"))
        table[c] = true;
    return table;
}();

/// Hands `text` to `write` in its escaped form, piece by piece.
template <typename Write> void forEachEscapedPiece(std::string_view text, Write&& write)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!escaped[static_cast<unsigned char>(text[i])])
            continue;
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

/// The pieces of one tag part, gathered on the stack and handed to the stream at once: a
/// stream call for each name, quote and number would cost more than the piece itself.
class Gathered {
public:
    explicit Gathered(OutputStream& stream)
        : m_stream(stream)
    {
    }

    void add(std::string_view piece)
    {
        if (piece.size() > m_buffer.size() - m_size) {
            flush();
            if (piece.size() > m_buffer.size()) {
                m_stream.WriteWithoutLineFeed(piece);
                return;
            }
        }
        std::memcpy(m_buffer.data() + m_size, piece.data(), piece.size());
        m_size += piece.size();
    }

    /// Adds the number that `write` writes at the pointer it is given, returning its end.
    template <typename WriteNumber> void addNumber(WriteNumber&& write)
    {
        if (m_buffer.size() - m_size < NumberText::maxNumberSize)
            flush();
        m_size = static_cast<std::size_t>(write(m_buffer.data() + m_size) - m_buffer.data());
    }

    /// Tabs for `depth` levels.
    void addIndentation(std::size_t depth)
    {
        static constexpr std::string_view tabs = "\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t";
        while (depth > 0) {
            const std::size_t count = std::min(depth, tabs.size());
            add(tabs.substr(0, count));
            depth -= count;
        }
    }

    /// ` name="`.
    void addAttributeStart(std::string_view name)
    {
        add(" ");
        add(name);
        add("=\"");
    }

    /// A line feed: the only one that the pieces gathered hold.
    void addLineFeed()
    {
        add("\n");
        m_lineFeed = true;
    }

    void flush()
    {
        if (m_size == 0)
            return;
        const std::string_view gathered(m_buffer.data(), m_size);
        if (m_lineFeed)
            m_stream.Write(gathered);
        else
            m_stream.WriteWithoutLineFeed(gathered);
        m_size = 0;
        m_lineFeed = false;
    }

private:
    OutputStream& m_stream;
    std::array<char, 256> m_buffer;
    std::size_t m_size = 0;
    bool m_lineFeed = false;
};

} // namespace

Writer::Writer(OutputStream& stream)
    : m_stream(&stream)
{
}

void Writer::WriteDeclaration(std::string_view version, std::string_view encoding, bool standalone)
{
    Gathered out(*m_stream);
    out.add("<?xml version=\"");
    out.add(version);
    out.add("\" encoding=\"");
    out.add(encoding);
    out.add("\" standalone=\"");
    out.add(standalone ? "yes" : "no");
    out.add("\"?>");
    out.addLineFeed();
    out.flush();
}

void Writer::StartElement(std::string_view name)
{
    Gathered out(*m_stream);
    out.addIndentation(m_openNames.size());
    out.add("<");
    out.add(name);
    out.flush();
    m_openNames.push_back(name);
}

void Writer::WriteAttribute(std::string_view name, std::string_view text)
{
    Gathered out(*m_stream);
    out.addAttributeStart(name);
    forEachEscapedPiece(text, [&out](std::string_view piece) { out.add(piece); });
    out.add("\"");
    out.flush();
}

void Writer::WriteAttribute(std::string_view name, std::int32_t value)
{
    Gathered out(*m_stream);
    out.addAttributeStart(name);
    out.addNumber([value](char* at) { return NumberText::writeInteger(at, value); });
    out.add("\"");
    out.flush();
}

void Writer::WriteAttribute(std::string_view name, double value)
{
    Gathered out(*m_stream);
    out.addAttributeStart(name);
    out.addNumber([value](char* at) { return NumberText::writeSignificant(at, value, 6); });
    out.add("\"");
    out.flush();
}

void Writer::EndStartTag()
{
    m_stream->Write(">\n");
}

void Writer::EndElement()
{
    if (m_openNames.empty())
        return;
    const std::string_view name = m_openNames.back();
    m_openNames.pop_back();
    Gathered out(*m_stream);
    out.addIndentation(m_openNames.size());
    out.add("</");
    out.add(name);
    out.add(">");
    out.addLineFeed();
    out.flush();
}

void Writer::WriteLineBreak()
{
    m_stream->Write("\n");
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
