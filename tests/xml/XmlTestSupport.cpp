/*
 * Runs the XML reader and writer over memory buffers, so tests can compare errors, bytes and
 * element traces. parseFailure turns a thrown ParseException into a return value and parseBytes
 * reduces that to its code; other exceptions pass through. ElementTrace::Record is called by the
 * parser and calls ParseContent in turn, so a child's text lands between its parent's opening and
 * closing marks.
 */
#include "XmlTestSupport.h"

#include "xml/DeviceInputStream.h"
#include "xml/DeviceOutputStream.h"
#include "xml/ElementContext.h"
#include "xml/Parser.h"
#include "xml/Writer.h"

#include <QBuffer>

XML::ParseError parseBytes(std::string_view xml, const XML::HandlerEntry* table, void* data)
{
    const std::optional<XML::ParseException> failure = parseFailure(xml, table, data);
    return failure ? failure->code : XML::ParseError::None;
}

std::optional<XML::ParseException> parseFailure(
    std::string_view xml, const XML::HandlerEntry* table, void* data)
{
    QByteArray bytes(xml.data(), static_cast<qsizetype>(xml.size()));
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    XML::DeviceInputStream stream(buffer);
    XML::Parser parser(stream);
    try {
        parser.Parse(table, data);
    } catch (const XML::ParseException& exception) {
        return exception;
    }
    return std::nullopt;
}

QByteArray writtenBytes(const std::function<void(XML::Writer&)>& write)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XML::DeviceOutputStream stream(buffer);
    XML::Writer writer(stream);
    write(writer);
    // Must come before the return, so that bytes the stream still holds reach the array being
    // returned.
    stream.Flush();
    return bytes;
}

void ElementTrace::Record(XML::ElementContext& element, void* data)
{
    auto& trace = *static_cast<ElementTrace*>(data);
    trace.text += "<" + std::string(element.Name());
    if (const char* id = element.Attribute("id"))
        trace.text += std::string(" id=") + id;
    trace.text += ">";
    const XML::HandlerEntry* table = trace.table ? trace.table : RecordEverything;
    if (!trace.catchContentErrors) {
        element.ParseContent(table, &trace);
    } else {
        try {
            element.ParseContent(table, &trace);
        } catch (const XML::ParseException& exception) {
            trace.text += std::string("!") + exception.Message();
        }
    }
    // Also reached after a caught content error, which keeps the marks balanced; an uncaught one
    // leaves the element open in the text.
    trace.text += "</>";
}

const XML::HandlerEntry RecordEverything[] = {
    XML::HandlerEntry(nullptr, &ElementTrace::Record, nullptr),
    XML::HandlerEntry::End,
};
