// Writing and reading a large project-like document: 200 transits of 40 modules carrying
// 3 cables each, every element with a handful of attributes, Cyrillic texts included.
#include "xml/DeviceInputStream.h"
#include "xml/DeviceOutputStream.h"
#include "xml/ElementContext.h"
#include "xml/HandlerEntry.h"
#include "xml/LeadingNumber.h"
#include "xml/Parser.h"
#include "xml/Utf8Conversion.h"
#include "xml/Writer.h"

#include <QBuffer>

#include <benchmark/benchmark.h>

namespace {

// Nests 200 transits, 40 modules in each and 3 cables in each module, which makes 8,000 modules
// and 24,000 cables. An element's attributes are written between StartElement and EndStartTag, its
// children between EndStartTag and EndElement, so every StartElement needs its own EndElement at
// the same depth.
void writeDocument(XML::Writer& writer)
{
    // Converted once, outside the loops, so that the write timing does not include 24,000
    // conversions of the same text.
    const std::string cableName = AnsiToUtf8(QStringLiteral("Кабель КГ 3x2.5 \"силовой\""));
    XML::WriteXmlDeclaration(writer);
    writer.WriteLineBreak();
    writer.StartElement("project");
    writer.WriteAttribute("id", 1);
    writer.WriteAttribute("name", AnsiToUtf8(QStringLiteral("Проект & заметки")));
    writer.WriteAttribute("notes", std::string(2000, 'n'));
    writer.EndStartTag();
    for (std::int32_t transit = 0; transit < 200; ++transit) {
        writer.StartElement("transit");
        writer.WriteAttribute("id", transit);
        writer.WriteAttribute("name", "T-" + std::to_string(transit));
        writer.WriteAttribute("reserve", 12.5);
        writer.EndStartTag();
        for (std::int32_t module = 0; module < 40; ++module) {
            writer.StartElement("module");
            // The ids do not repeat while a transit has at most 100 modules: module 39 of transit
            // 2 gets 239, module 0 of transit 3 gets 300.
            writer.WriteAttribute("id", transit * 100 + module);
            writer.WriteAttribute("top_left_x", module * 30.5);
            writer.WriteAttribute("top_left_y", 120.25);
            writer.WriteAttribute("is_selected", "0");
            writer.EndStartTag();
            for (std::int32_t cable = 0; cable < 3; ++cable) {
                writer.StartElement("cable");
                writer.WriteAttribute("id", cable);
                writer.WriteAttribute("name", cableName);
                writer.WriteAttribute("diameter", 14.8);
                writer.EndStartTag();
                writer.EndElement();
            }
            writer.EndElement();
        }
        writer.EndElement();
    }
    writer.EndElement();
}

QByteArray writtenDocument()
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    XML::DeviceOutputStream stream(buffer);
    XML::Writer writer(stream);
    writeDocument(writer);
    // The bytes are returned only after the flush, so that nothing the stream may still hold is
    // missing from them.
    stream.Flush();
    return bytes;
}

// What the read handlers add up, handed from table to table as the untyped data pointer. Only
// cables add to the ids: 0 + 1 + 2 in each of 8,000 modules gives 24,000 for the whole document.
struct Totals {
    long long ids = 0;
    double sizes = 0;
    qsizetype textLength = 0;
};

// Dereferences the data without a check, so a parse that reaches a cable through this table must
// pass a Totals.
void readCable(XML::ElementContext& element, void* data)
{
    auto& totals = *static_cast<Totals*>(data);
    totals.ids += XML::LeadingInteger(element.Attribute("id"));
    totals.sizes += XML::LeadingDouble(element.Attribute("diameter"));
    totals.textLength += Utf8ToAnsi(element.Attribute("name", "")).size();
}

// The End entry closes the list, as the table is passed on without a length. The entry carries no
// data of its own; the handler works on what the parse call was given.
const XML::HandlerEntry cableTable[] = {
    XML::HandlerEntry("cable", &readCable, nullptr),
    XML::HandlerEntry::End,
};

void readModule(XML::ElementContext& element, void* data)
{
    static_cast<Totals*>(data)->sizes += XML::LeadingDouble(element.Attribute("top_left_x"));
    element.ParseContent(cableTable, data);
}

const XML::HandlerEntry moduleTable[] = {
    XML::HandlerEntry("module", &readModule, nullptr),
    XML::HandlerEntry::End,
};

void readTransit(XML::ElementContext& element, void* data)
{
    static_cast<Totals*>(data)->textLength += Utf8ToAnsi(element.Attribute("name", "")).size();
    element.ParseContent(moduleTable, data);
}

const XML::HandlerEntry transitTable[] = {
    XML::HandlerEntry("transit", &readTransit, nullptr),
    XML::HandlerEntry::End,
};

void readProject(XML::ElementContext& element, void* data)
{
    element.ParseContent(transitTable, data);
}

const XML::HandlerEntry projectTable[] = {
    XML::HandlerEntry("project", &readProject, nullptr),
    XML::HandlerEntry::End,
};

// Each call opens a new buffer over the bytes, so repeated parses all start at the beginning of
// the document.
void parse(QByteArray& bytes, const XML::HandlerEntry* table, void* data)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    XML::DeviceInputStream stream(buffer);
    XML::Parser parser(stream);
    parser.Parse(table, data);
}

void WriteLargeDocument(benchmark::State& state)
{
    qsizetype size = 0;
    for (auto _ : state) {
        const QByteArray bytes = writtenDocument();
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.constData());
    }
    state.SetBytesProcessed(state.iterations() * size);
}

void ParseLargeDocument(benchmark::State& state)
{
    // Written before the loop, so that only the parsing is timed.
    QByteArray bytes = writtenDocument();
    for (auto _ : state) {
        // New totals for each pass, so the sums do not grow with the number of iterations.
        Totals totals;
        parse(bytes, projectTable, &totals);
        benchmark::DoNotOptimize(totals.ids);
    }
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

void SkipLargeDocument(benchmark::State& state)
{
    // A table that names nothing: the whole document is skipped, as a kind detection does.
    QByteArray bytes = writtenDocument();
    // The root element is "project" and this table names only "cable", so nothing matches at the
    // top level and the cables deeper down are not looked for. That is why null data will do here:
    // readCable is not called.
    for (auto _ : state)
        parse(bytes, cableTable, nullptr);
    state.SetBytesProcessed(state.iterations() * bytes.size());
}

} // namespace

BENCHMARK(WriteLargeDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(ParseLargeDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(SkipLargeDocument)->Unit(benchmark::kMillisecond);
