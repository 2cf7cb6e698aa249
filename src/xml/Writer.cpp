#include "xml/Writer.h"

#include "platform/NumberText.h"
#include "xml/OutputStream.h"
#include "xml/Utf8Conversion.h"
#include "xml/WriteDigest.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <utility>

namespace XML {

namespace {

/// The bytes that an attribute value does not carry as they are.
constexpr std::array<bool, 256> escaped = [] {
    std::array<bool, 256> table {};
    for (const unsigned char c : std::string_view("\n\r\"&<>"))
        table[c] = true;
    return table;
}();

/// What stands for the byte `c`, for which `escaped` holds, in an attribute value.
std::string_view replacementOf(char c)
{
    switch (c) {
    case '\n':
        return "&#xA;";
    case '"':
        return "&quot;";
    case '&':
        return "&amp;";
    case '<':
        return "&lt;";
    case '>':
        return "&gt;";
    default:
        return {}; // a CR is dropped: a CR LF pair is written as the one "&#xA;"
    }
}

/// Hands `text` to `write` in its escaped form, piece by piece.
template <typename Write> void forEachEscapedPiece(std::string_view text, Write&& write)
{
    std::size_t start = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (!escaped[static_cast<unsigned char>(text[i])])
            continue;
        if (i > start)
            write(text.substr(start, i - start));
        if (const std::string_view replacement = replacementOf(text[i]); !replacement.empty())
            write(replacement);
        start = i + 1;
    }
    if (start < text.size())
        write(text.substr(start));
}

/// Writes the byte `c` of an attribute value at `out` in its escaped form; returns the end.
char* writeEscaped(char c, char* out)
{
    if (!escaped[static_cast<unsigned char>(c)]) {
        *out = c;
        return out + 1;
    }
    const std::string_view replacement = replacementOf(c);
    return std::copy(replacement.begin(), replacement.end(), out);
}

/// The most bytes that the escaped form of a value of `size` bytes, or of the UTF-8 of
/// `size` UTF-16 units, can take: "&quot;" for every one (a unit takes 3 bytes at most).
std::size_t escapedBound(std::size_t size)
{
    return 6 * size;
}

/// One part of a tag, written straight into the room of the stream: asked for once with a
/// bound of the part's size, handed over by one Commit.
class InRoom {
public:
    InRoom(OutputStream& stream, std::size_t bound)
        : m_stream(stream)
        , m_at(stream.Room(bound))
    {
    }

    void add(std::string_view piece)
    {
        std::memcpy(m_at, piece.data(), piece.size());
        m_at += piece.size();
    }

    /// Adds the UTF-8 of `text`, escaped.
    void addEscapedUtf8(QStringView text) { m_at = WriteUtf8(text, m_at, writeEscaped); }

    /// Adds the number that `write` writes at the pointer it is given, returning its end.
    template <typename WriteNumber> void addNumber(WriteNumber&& write) { m_at = write(m_at); }

    /// Tabs for `depth` levels.
    void addIndentation(std::size_t depth)
    {
        std::memset(m_at, '\t', depth);
        m_at += depth;
    }

    /// ` name="`.
    void addAttributeStart(std::string_view name)
    {
        add(" ");
        add(name);
        add("=\"");
    }

    void commit() { m_stream.Commit(m_at); }

private:
    OutputStream& m_stream;
    char* m_at;
};

/// The bytes of ` name="` and the closing quote around a value.
std::size_t attributeBound(std::string_view name)
{
    return name.size() + 4;
}

} // namespace

Writer::Writer(OutputStream& stream)
    : m_stream(&stream)
{
}

Writer::Writer(OutputStream& stream, std::vector<std::string_view> openNames)
    : m_stream(&stream)
    , m_openNames(std::move(openNames))
{
}

Writer::Writer(WriteDigest& digest)
    : m_digest(&digest)
{
}

Writer::Writer(WriteDigest& digest, std::vector<std::string_view> openNames)
    : m_digest(&digest)
    , m_openNames(std::move(openNames))
{
    // The elements it begins in decide the indentation and the end tags it writes.
    for (const std::string_view name : m_openNames) {
        m_digest->addCall(WriteDigest::Call::Open);
        m_digest->addBytes(name);
    }
}

void Writer::WriteDeclaration(std::string_view version, std::string_view encoding, bool standalone)
{
    if (m_digest) {
        m_digest->addCall(WriteDigest::Call::Declaration);
        m_digest->addBytes(version);
        m_digest->addBytes(encoding);
        m_digest->addInteger(standalone ? 1 : 0);
        return;
    }
    // The fixed text takes fewer than 64 bytes.
    InRoom out(*m_stream, 64 + version.size() + encoding.size());
    out.add("<?xml version=\"");
    out.add(version);
    out.add("\" encoding=\"");
    out.add(encoding);
    out.add("\" standalone=\"");
    out.add(standalone ? "yes" : "no");
    out.add("\"?>");
    out.commit();
    m_stream->Write("\n");
}

void Writer::StartElement(std::string_view name)
{
    if (m_digest) {
        m_digest->addCall(WriteDigest::Call::Start);
        m_digest->addBytes(name);
        m_openNames.push_back(name);
        return;
    }
    InRoom out(*m_stream, m_openNames.size() + 1 + name.size());
    out.addIndentation(m_openNames.size());
    out.add("<");
    out.add(name);
    out.commit();
    m_openNames.push_back(name);
}

void Writer::WriteAttribute(std::string_view name, std::string_view text)
{
    if (m_digest) {
        m_digest->addCall(WriteDigest::Call::Bytes);
        m_digest->addBytes(name);
        m_digest->addBytes(text);
        return;
    }
    InRoom out(*m_stream, attributeBound(name) + escapedBound(text.size()));
    out.addAttributeStart(name);
    forEachEscapedPiece(text, [&out](std::string_view piece) { out.add(piece); });
    out.add("\"");
    out.commit();
}

void Writer::WriteAttribute(std::string_view name, QStringView text)
{
    if (m_digest) {
        m_digest->addCall(WriteDigest::Call::Text);
        m_digest->addBytes(name);
        m_digest->addText(text);
        return;
    }
    InRoom out(*m_stream, attributeBound(name) + escapedBound(static_cast<std::size_t>(text.size())));
    out.addAttributeStart(name);
    out.addEscapedUtf8(text);
    out.add("\"");
    out.commit();
}

void Writer::WriteAttribute(std::string_view name, std::int32_t value)
{
    if (m_digest) {
        m_digest->addCall(WriteDigest::Call::Integer);
        m_digest->addBytes(name);
        m_digest->addInteger(value);
        return;
    }
    InRoom out(*m_stream, attributeBound(name) + NumberText::maxNumberSize);
    out.addAttributeStart(name);
    out.addNumber([value](char* at) { return NumberText::writeInteger(at, value); });
    out.add("\"");
    out.commit();
}

void Writer::WriteAttribute(std::string_view name, double value)
{
    if (m_digest) {
        m_digest->addCall(WriteDigest::Call::Number);
        m_digest->addBytes(name);
        m_digest->addNumber(value);
        return;
    }
    InRoom out(*m_stream, attributeBound(name) + NumberText::maxNumberSize);
    out.addAttributeStart(name);
    out.addNumber([value](char* at) { return NumberText::writeSignificant(at, value, 6); });
    out.add("\"");
    out.commit();
}

void Writer::EndStartTag()
{
    if (m_digest) {
        m_digest->addCall(WriteDigest::Call::EndStartTag);
        return;
    }
    m_stream->Write(">\n");
}

void Writer::EndElement()
{
    if (m_openNames.empty())
        return;
    const std::string_view name = m_openNames.back();
    m_openNames.pop_back();
    // The name was added with its start tag, or is one of the open names the writer began in.
    if (m_digest) {
        m_digest->addCall(WriteDigest::Call::End);
        return;
    }
    InRoom out(*m_stream, m_openNames.size() + 3 + name.size());
    out.addIndentation(m_openNames.size());
    out.add("</");
    out.add(name);
    out.add(">");
    out.commit();
    m_stream->Write("\n");
}

void Writer::WriteLineBreak()
{
    if (m_digest) {
        m_digest->addCall(WriteDigest::Call::LineBreak);
        return;
    }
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
