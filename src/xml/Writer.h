#ifndef KVX_XML_WRITER_H
#define KVX_XML_WRITER_H

#include <QStringView>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace XML {

class OutputStream;
class WriteDigest;

/// Streaming writer with one fixed layout: one tag per line, one tab per level of depth,
/// every element as a start tag and an end tag (no empty-element form), attribute values
/// escaped, numbers written the same in every locale. Each piece goes straight to the
/// stream; texts are passed as UTF-8, or as the program's UTF-16 texts, which the writer
/// converts to UTF-8. Calls are not checked for
/// order: each element is StartElement, its attributes, EndStartTag, its children,
/// EndElement. Names, like the texts of the declaration, hold no line feed.
///
/// A copy carries the same stream, depth and open names, so a caller may pass the writer by
/// value to the code that writes a child element; its own depth is unchanged afterwards.
/// Errors of the stream (FileException) pass through.
///
/// A writer onto a WriteDigest writes no text: it adds its calls to the digest, which tells
/// whether a write would give the same text as an earlier one.
class Writer {
public:
    explicit Writer(OutputStream& stream);
    /// A writer that goes on inside the elements `openNames` (the outermost first), whose
    /// start tags were written elsewhere: its elements are indented as their content, and
    /// its EndElement closes them once its own are closed. The names are held, not copied.
    Writer(OutputStream& stream, std::vector<std::string_view> openNames);
    /// Writers that add their calls to `digest` instead of writing.
    explicit Writer(WriteDigest& digest);
    Writer(WriteDigest& digest, std::vector<std::string_view> openNames);

    /// `<?xml version="…" encoding="…" standalone="yes|no"?>` and a line break.
    void WriteDeclaration(std::string_view version, std::string_view encoding, bool standalone);
    /// The indentation and "<name". The name is held, not copied, until its EndElement.
    void StartElement(std::string_view name);
    /// ` name="value"` with the value escaped.
    void WriteAttribute(std::string_view name, std::string_view text);
    /// The same for the UTF-8 of `text` (AnsiToUtf8), made straight in the stream's room.
    void WriteAttribute(std::string_view name, QStringView text);
    /// ` name="value"` as "%d" writes it.
    void WriteAttribute(std::string_view name, std::int32_t value);
    /// ` name="value"` as "%g" writes it in the C locale: six significant digits, trailing
    /// zeros dropped, the exponent form below 0.0001 and from one million up.
    void WriteAttribute(std::string_view name, double value);
    /// ">" and a line break.
    void EndStartTag();
    /// The indentation of the element and its end tag on a line of its own. Does nothing
    /// when no element is open.
    void EndElement();
    void WriteLineBreak();

private:
    /// Where the writer writes: exactly one of the two is set.
    OutputStream* m_stream = nullptr;
    WriteDigest* m_digest = nullptr;
    std::vector<std::string_view> m_openNames;
};

/// The declaration that starts every file of the system: version "1.0", encoding "UTF-8",
/// standalone.
void WriteXmlDeclaration(Writer& writer);

/// The attribute form of `text`: LF becomes "&#xA;", CR is dropped, and the double quote,
/// ampersand, less-than and greater-than signs become their entities; every other byte is
/// copied.
std::string EscapeAttributeValue(std::string_view text);

} // namespace XML

#endif
