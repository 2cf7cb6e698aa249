#ifndef KVX_XML_ELEMENTCONTEXT_H
#define KVX_XML_ELEMENTCONTEXT_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace XML {

class Parser;
struct HandlerEntry;

/// One attribute of a start tag: a record of the parser's pool, reused from tag to tag.
struct AttributeRecord {
    std::string name;
    std::string value; ///< decoded
    AttributeRecord* next = nullptr;
};

/// The element being handled: its name and attributes, and the way to read its content.
/// Lives while the element's handler runs.
class ElementContext {
public:
    ElementContext(const ElementContext&) = delete;
    ElementContext& operator=(const ElementContext&) = delete;

    std::string_view Name() const { return m_name; }

    /// The decoded value of the first attribute whose name equals `name` byte for byte, or
    /// `defaultValue` when the element has none. The text lives while the element is
    /// handled.
    const char* Attribute(std::string_view name, const char* defaultValue = nullptr) const;

    /// Reads the element's content up to and including its end tag with `table`, the
    /// callbacks getting `data` unless their entry has its own. Does nothing for an
    /// empty-element tag, or when the content was read already. Throws ParseException on
    /// any error; a handler that catches it may return, and reading then goes on in the
    /// enclosing content from where this one stopped.
    void ParseContent(const HandlerEntry* table, void* data);

    /// After ParseContent: whether the element ended with its end tag (always for an
    /// empty-element tag); false when the input ended inside the content, or before
    /// ParseContent was called.
    bool IsClosed() const { return m_closed; }

    XML::Parser& Parser() const { return m_parser; }

private:
    friend class XML::Parser;

    ElementContext(XML::Parser& parser, std::string& name);
    ~ElementContext();

    void AppendAttribute(AttributeRecord* record);

    XML::Parser& m_parser;
    std::string& m_name; // a buffer of the parser, reused by later elements
    AttributeRecord* m_firstAttribute = nullptr;
    AttributeRecord* m_lastAttribute = nullptr;
    std::size_t m_attributeCount = 0;
    std::int32_t m_depth = 0;
    bool m_empty = false;
    bool m_contentRead = false;
    bool m_closed = false;
};

} // namespace XML

#endif
