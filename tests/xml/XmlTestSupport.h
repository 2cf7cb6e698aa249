#ifndef KVX_TESTS_XML_XMLTESTSUPPORT_H
#define KVX_TESTS_XML_XMLTESTSUPPORT_H

#include "xml/HandlerEntry.h"
#include "xml/ParseException.h"

#include <QByteArray>

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace XML {
class Writer;
}

/// Parses `xml` from memory with `table`; returns the code of the ParseException it threw,
/// or ParseError::None when it read through.
XML::ParseError parseBytes(
    std::string_view xml, const XML::HandlerEntry* table, void* data = nullptr);

/// The ParseException that parsing `xml` from memory with `table` threw, if any.
std::optional<XML::ParseException> parseFailure(
    std::string_view xml, const XML::HandlerEntry* table, void* data = nullptr);

/// The bytes that `write` produces through a writer over memory.
QByteArray writtenBytes(const std::function<void(XML::Writer&)>& write);

/// Records the elements it is called for as "<name id=…>…</>", reading every element's
/// content with `table` (by default: itself for every element).
struct ElementTrace {
    std::string text;
    const XML::HandlerEntry* table = nullptr;
    /// Catch the ParseException of an element's content, as the system's readers do.
    bool catchContentErrors = false;

    static void Record(XML::ElementContext& element, void* data);
};

/// A table whose one nameless entry records every element into the ElementTrace it gets.
extern const XML::HandlerEntry RecordEverything[];

#endif
