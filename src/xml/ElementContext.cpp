/*
 * Keeps one element's attributes as a linked list of pooled records, which the parser fills while
 * it reads the start tag, and reads the element's content through that same parser.
 */
#include "xml/ElementContext.h"

#include "xml/Parser.h"

namespace XML {

ElementContext::ElementContext(XML::Parser& parser, std::string& name)
    : m_parser(parser)
    , m_name(name)
{
}

ElementContext::~ElementContext()
{
    // The whole chain goes back to the parser's pool in one step, so both ends must belong to the
    // same list.
    if (m_firstAttribute)
        m_parser.ReleaseRecords(m_firstAttribute, m_lastAttribute);
}

const char* ElementContext::Attribute(std::string_view name, const char* defaultValue) const
{
    for (const AttributeRecord* record = m_firstAttribute; record; record = record->next) {
        if (record->name == name)
            return record->value.c_str();
    }
    return defaultValue;
}

void ElementContext::ParseContent(const HandlerEntry* table, void* data)
{
    if (m_empty) {
        m_closed = true;
        return;
    }
    if (m_contentRead)
        return;
    // Set before reading, so that a handler that catches the exception cannot start a second read,
    // and the parser does not take the content for unread and skip it.
    m_contentRead = true;
    const ParseError error = m_parser.ReadContent(table, data, m_depth);
    if (error != ParseError::None)
        m_parser.Throw(error);
    // Only the element's end tag takes the depth below the element's own.
    m_closed = m_parser.m_depth < m_depth;
}

void ElementContext::AppendAttribute(AttributeRecord* record)
{
    // Attribute walks the list until it meets a null link, so the last record must have one.
    record->next = nullptr;
    if (m_lastAttribute)
        m_lastAttribute->next = record;
    else
        m_firstAttribute = record;
    m_lastAttribute = record;
    ++m_attributeCount;
}

} // namespace XML
