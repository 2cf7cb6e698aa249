#ifndef KVX_XML_EXCHANGE_EXCHANGEREADING_P_H
#define KVX_XML_EXCHANGE_EXCHANGEREADING_P_H

#include "xml/AttributeValues.h"
#include "xml/exchange/CDRNXMLio.h"

#include <QString>

// The reading contexts of the exchange-file readers of CDRNXMLio. The reader of an element
// builds the context of its children on its own stack; it lives while they are read. A
// context's accepted flag falls at the first child it cannot take; readers that test it do
// nothing for the further children, and nothing read before is undone.

class CCablesTypes;
class CCategoriesRecordset;
class CMarksRecordset;

struct CDRNXMLio::ProjectReadContext {
    CDRNXMLio* reader;
    CJBSProject& project;
    bool accepted = true;
    bool seen = false;
};

/// The children of "project" and of "cables-pipes-group".
struct CDRNXMLio::ProjectContentContext {
    CDRNXMLio* reader;
    CJBSProject& project;
};

struct CDRNXMLio::TransitReadContext {
    CDRNXMLio* reader;
    CJBSProject& project;
    CJBSTransit& transit;
    bool accepted = true;
    /// Set once the transit's "version" was checked, and from the start for a transit of
    /// an accepted project, which carries none; it also tells that a transit was seen.
    bool versionChecked = false;
};

struct CDRNXMLio::TransitContentContext {
    CDRNXMLio* reader;
    CJBSProject& project;
    CJBSTransit& transit;
    /// The transit's standard configuration: the frame looks it up, modules are kept by it.
    QString standardConfigName;
    /// Falls at a product that cannot be taken; a cable read raises it again.
    bool accepted = true;
};

struct CDRNXMLio::ModuleCableContext {
    CDRNXMLio* reader;
    CJBSSealedModule& module;
    CJBSTransit& transit;
    bool accepted = true;
};

/// The root of a reference-book file and its entries: the table of its entries, whether it
/// is a book of cables or of pipes, and the book's open recordset (one of the three).
struct CDRNXMLio::ReferenceBookReadContext {
    CDRNXMLio* reader;
    const XML::HandlerEntry* entries;
    bool cables;
    CCategoriesRecordset* categories = nullptr;
    CMarksRecordset* marks = nullptr;
    CCablesTypes* types = nullptr;
    bool accepted = true;
    bool seen = false;
};

namespace ExchangeReading {

/// The text of an attribute as the program's text, a line break "\n" as the writers had
/// it: the reader gives CR LF for an escaped line break. So a mark's veins over two lines
/// are found again by name.
inline QString textAttribute(const XML::ElementContext& element, const char* name)
{
    QString text = XML::TextAttribute(element, name);
    if (text.contains(QLatin1Char('\r')))
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

/// The callback of a handler table entry that hands the element to the reader `read` of
/// the context's reader object.
template <class Context, void (CDRNXMLio::*read)(XML::ElementContext&, Context&)>
void forward(XML::ElementContext& element, void* data)
{
    auto& context = *static_cast<Context*>(data);
    (context.reader->*read)(element, context);
}

} // namespace ExchangeReading

#endif
