// Feeds arbitrary bytes to the XML parser through every kind of handler entry, with
// handlers that read attributes, convert them, recurse into the content and, on alternate
// levels, catch the errors of their content as the system's readers do. The place a refusal
// tells must lie within what was read.
#include "xml/DeviceInputStream.h"
#include "xml/ElementContext.h"
#include "xml/HandlerEntry.h"
#include "xml/ParseException.h"
#include "xml/Parser.h"
#include "xml/Utf8Conversion.h"

#include <QBuffer>
#include <QByteArray>

#include <cstddef>
#include <cstdint>

namespace {

struct Values {
    std::int32_t integer = 0;
    std::uint32_t unsignedInteger = 0;
    float real = 0;
    double number = 0;
    std::uint16_t flag = 0;
    char characters[8] = {};
    std::uint8_t choice = 0;
};

struct Context {
    const XML::HandlerEntry* table = nullptr;
    Values values;
    std::size_t textBytes = 0;
    int depth = 0;
};

void countText(const char*, std::size_t length, void* data)
{
    static_cast<Context*>(data)->textBytes += length;
}

void readElement(XML::ElementContext& element, void* data)
{
    auto& context = *static_cast<Context*>(data);
    for (const char* name : { "id", "name", "notes", "version" })
        context.textBytes
            += static_cast<std::size_t>(Utf8ToAnsi(element.Attribute(name, "")).size());
    // Deep enough for every file of the system, shallow enough for the stack.
    if (context.depth >= 200)
        return;
    ++context.depth;
    if (context.depth % 2 == 0) {
        element.ParseContent(context.table, data);
    } else {
        try {
            element.ParseContent(context.table, data);
        } catch (const XML::ParseException&) {
        }
    }
    --context.depth;
}

XML::HandlerEntry valueEntry(
    const char* name, std::uint32_t kind, std::size_t offset, std::int32_t size = 0)
{
    XML::HandlerEntry entry;
    entry.name = name;
    entry.kind = kind;
    entry.offset = static_cast<std::int32_t>(offset);
    entry.size = size;
    return entry;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    using Kind = XML::HandlerEntry;
    static const char* const choices[] = { "zero", "one", "two" };
    static const double lowest = -1e6;
    static const double highest = 1e6;

    XML::HandlerEntry values[] = {
        valueEntry("i", Kind::Integer, offsetof(Values, integer)),
        valueEntry("u", Kind::UnsignedInteger, offsetof(Values, unsignedInteger)),
        valueEntry("f", Kind::Float, offsetof(Values, real)),
        valueEntry("d", Kind::Double, offsetof(Values, number)),
        valueEntry("b", Kind::Boolean, offsetof(Values, flag), 2),
        valueEntry("s", Kind::Characters, offsetof(Values, characters)),
        valueEntry("c", Kind::Choice, offsetof(Values, choice), 1),
        XML::HandlerEntry::End,
    };
    values[0].data.integer = -100;
    values[0].limit.integer = 100;
    values[3].data.bound = &lowest;
    values[3].limit.bound = &highest;
    values[5].data.count = sizeof Values::characters;
    values[6].data.strings = choices;
    values[6].limit.count = 3;

    XML::HandlerEntry table[6];
    table[0].kind = Kind::Nested;
    table[0].target.table = values;
    table[0].size = 1;
    table[0].offset = offsetof(Context, values);
    table[1].kind = Kind::Text;
    table[1].target.text = &countText;
    table[2].kind = Kind::CData;
    table[2].target.text = &countText;
    table[3].kind = Kind::Comment;
    table[3].target.text = &countText;
    table[4] = XML::HandlerEntry(nullptr, &readElement, nullptr);

    Context context;
    context.table = table;
    const QByteArray bytes = QByteArray::fromRawData(
        reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    XML::DeviceInputStream stream(buffer);
    XML::Parser parser(stream);
    try {
        parser.Parse(table, &context);
    } catch (const XML::ParseException& exception) {
        (void)exception.Message();
        // The place told is one a person can find: a line and a column in characters, never
        // past the bytes read.
        if (exception.line < 1 || exception.column < 1 || exception.column > exception.offset + 1)
            __builtin_trap();
    }
    return 0;
}
