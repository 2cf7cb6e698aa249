// Reading DXF files that are large or expand much: many blocks, a million lines, blocks that
// insert the block before them 2 or 4 times, up to 40 deep (a file of a few kilobytes whose
// drawing, expanded, would hold up to 2^40 or 4^40 lines), and chains of 10,000 and 20,000 blocks
// each inserting the one before once. Each reports the time of the read, the peak of the resident
// memory during it (counter "peak_MB") and the file's size ("file_kB"). Time and memory are to
// grow linearly with the file: the nested files below the bound of a million entities drawn
// (2^19, 4^9 lines and less) are read as fast as any file of their size, and those beyond it are
// refused at once. One multi-line text of 1 and 10 MB in 250-byte pieces, and 10,000 and
// 100,000 layers (each with a line), linetypes and text styles, are read in time and memory
// growing linearly with the file too: the text is cut to the longest kept.
//
// A file of lines, and a file of one polyline of 100,000 or 1,000,000 vertices, read and written
// again as DXF, as a drawing is opened and saved: the time of the round trip, of its read and of
// its write, the peak of the resident memory during it ("peak_MB", and per byte of the file,
// "peak_per_byte"), and the round trip against the read alone ("ratio"), which is to stay a few
// times whatever the size. A polyline of 100,000 and 2,000,000 vertices is also read alone,
// spelt with decimals and arcs or in whole numbers, for its memory per vertex. The million
// lines and the 2,000,000 vertices are read in full passes only ("Full").
#include "support/PeakMemory.h"
#include "SecondsOf.h"

#include "cad/document/RDocument.h"
#include "cad/document/RMemoryStorage.h"
#include "cad/document/RSpatialIndexSimple.h"
#include "cad/dxf/RDxfExporter.h"
#include "cad/dxf/RDxfImporter.h"
#include "cad/text/RFontRegistry.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>

namespace {

/// Writes group code and value lines.
class DxfText {
public:
    explicit DxfText(const std::string& path) : m_file(path) { }
    DxfText& operator()(int code, const std::string& value)
    {
        m_file << code << '\n' << value << '\n';
        return *this;
    }
    DxfText& operator()(int code, double value)
    {
        char text[32];
        std::snprintf(text, sizeof text, "%.3f", value);
        return (*this)(code, std::string(text));
    }
    void line(double x1, double y1, double x2, double y2)
    {
        (*this)(0, "LINE")(8, "0")(10, x1)(20, y1)(11, x2)(21, y2);
    }
    void insert(const std::string& block, double x, double y)
    {
        (*this)(0, "INSERT")(8, "0")(2, block)(10, x)(20, y);
    }
    bool close()
    {
        (*this)(0, "EOF");
        m_file.close();
        return !m_file.fail();
    }

private:
    std::ofstream m_file;
};

/// `blocks` blocks of one line each, every one inserted once in the model space.
bool writeBlocks(const std::string& path, int blocks)
{
    DxfText dxf(path);
    dxf(0, "SECTION")(2, "BLOCKS");
    for (int i = 0; i < blocks; ++i) {
        dxf(0, "BLOCK")(8, "0")(2, "B" + std::to_string(i))(70, "0")(10, 0.0)(20, 0.0);
        dxf.line(0, 0, 1 + i % 7, 2);
        dxf(0, "ENDBLK");
    }
    dxf(0, "ENDSEC")(0, "SECTION")(2, "ENTITIES");
    for (int i = 0; i < blocks; ++i)
        dxf.insert("B" + std::to_string(i), i % 1000 * 10.0, i / 1000 * 10.0);
    dxf(0, "ENDSEC");
    return dxf.close();
}

/// How a polyline's file spells its vertices.
enum class Vertices {
    /// Coordinates with three decimals, every tenth segment an arc.
    DecimalsAndArcs,
    /// Coordinates in whole millimetres below 2,000, straight segments: as short as a file
    /// spells them.
    WholeNumbers
};

/// One closed polyline of `vertices` vertices in the model space.
bool writePolyline(const std::string& path, int vertices, Vertices spelling = Vertices::DecimalsAndArcs)
{
    DxfText dxf(path);
    dxf(0, "SECTION")(2, "ENTITIES");
    dxf(0, "LWPOLYLINE")(8, "0")(90, std::to_string(vertices))(70, "1");
    for (int i = 0; i < vertices; ++i) {
        if (spelling == Vertices::WholeNumbers) {
            dxf(10, std::to_string(i % 1000))(20, std::to_string(i / 1000));
            continue;
        }
        dxf(10, i % 1000 * 2.5)(20, i / 1000 * 2.5);
        if (i % 10 == 0)
            dxf(42, "0.4142");
    }
    dxf(0, "ENDSEC");
    return dxf.close();
}

/// `lines` lines in the model space.
bool writeLines(const std::string& path, int lines)
{
    DxfText dxf(path);
    dxf(0, "SECTION")(2, "ENTITIES");
    for (int i = 0; i < lines; ++i)
        dxf.line(i % 1000, i / 1000, i % 1000 + 0.5, i / 1000 + 0.5);
    dxf(0, "ENDSEC");
    return dxf.close();
}

/// One multi-line text of `pieces` 250-byte pieces (group 3) and a last piece of its own
/// (group 1): words of Latin and Cyrillic letters with a paragraph break now and then.
bool writeLongMText(const std::string& path, int pieces)
{
    std::string piece;
    while (piece.size() < 220)
        piece += piece.size() % 60 < 30 ? "Кабель ВВГнг 3x2.5 " : "trasse\\P";
    piece.resize(250, 'x');
    DxfText dxf(path);
    // Version 2007 and later keep their texts in UTF-8.
    dxf(0, "SECTION")(2, "HEADER")(9, "$ACADVER")(1, "AC1021")(0, "ENDSEC");
    dxf(0, "SECTION")(2, "ENTITIES");
    dxf(0, "MTEXT")(8, "0")(10, 0.0)(20, 0.0)(40, 2.5)(41, 180.0)(71, "1");
    for (int i = 0; i < pieces; ++i)
        dxf(3, piece);
    dxf(1, "конец");
    dxf(0, "ENDSEC");
    return dxf.close();
}

/// The tables a drawing declares by name, each filled with `count` entries by one writer.
enum class Table { Layers, Linetypes, Styles };

/// `count` entries of `table`, and a line on each layer when the table is the layers'.
bool writeTable(const std::string& path, Table table, int count)
{
    DxfText dxf(path);
    dxf(0, "SECTION")(2, "TABLES");
    const char* names[] = { "LAYER", "LTYPE", "STYLE" };
    const char* kind = names[static_cast<int>(table)];
    dxf(0, "TABLE")(2, kind)(70, std::to_string(count));
    for (int i = 0; i < count; ++i) {
        const std::string name = "Слой-" + std::to_string(i);
        dxf(0, kind)(2, name)(70, "0");
        if (table == Table::Layers)
            dxf(62, std::to_string(1 + i % 255))(6, "CONTINUOUS");
        else if (table == Table::Linetypes)
            dxf(3, "штрих")(72, "65")(73, "2")(40, 15.0)(49, 10.0)(49, -5.0);
        else
            dxf(40, 0.0)(41, 1.0)(50, 0.0)(71, "0")(42, 2.5)(3, "txt")(4, "");
    }
    dxf(0, "ENDTAB")(0, "ENDSEC")(0, "SECTION")(2, "ENTITIES");
    for (int i = 0; table == Table::Layers && i < count; ++i)
        dxf(0, "LINE")(8, "Слой-" + std::to_string(i))(10, 0.0)(20, i * 1.0)(11, 10.0)(21, i * 1.0);
    dxf(0, "ENDSEC");
    return dxf.close();
}

/// Block 0 holds a line; block k inserts block k - 1 `fanOut` times; the model space inserts
/// the last block once. The blocks are written innermost first, or with `outerFirst` the
/// other way round.
bool writeNested(const std::string& path, int fanOut, int depth, bool outerFirst = false)
{
    DxfText dxf(path);
    dxf(0, "SECTION")(2, "BLOCKS");
    for (int written = 0; written < depth; ++written) {
        const int k = outerFirst ? depth - 1 - written : written;
        dxf(0, "BLOCK")(8, "0")(2, "N" + std::to_string(k))(70, "0")(10, 0.0)(20, 0.0);
        if (k == 0)
            dxf.line(0, 0, 1, 1);
        for (int i = 0; k > 0 && i < fanOut; ++i)
            dxf.insert("N" + std::to_string(k - 1), i * 1.5, 0);
        dxf(0, "ENDBLK");
    }
    dxf(0, "ENDSEC")(0, "SECTION")(2, "ENTITIES");
    dxf.insert("N" + std::to_string(depth - 1), 0, 0);
    dxf(0, "ENDSEC");
    return dxf.close();
}

/// The size of the file at `path`, in bytes.
double fileBytes(const std::string& path)
{
    return static_cast<double>(std::filesystem::file_size(path));
}

template <class Write> void importFile(benchmark::State& state, Write write)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("чертёж.dxf")).toStdString();
    if (!write(path)) {
        state.SkipWithError("the file was not written");
        return;
    }
    double peak = 0;
    std::size_t entities = 0;
    for (auto _ : state) {
        RDocument document(std::make_shared<RMemoryStorage>(), std::make_shared<RSpatialIndexSimple>());
        RDxfImporter importer(&document);
        double time = 0;
        peak = static_cast<double>(peakResidentOf([&] {
            time = secondsOf([&] { importer.ImportFile(path, "R12", "standard"); });
        })) / 1e6;
        entities = document.QueryAllEntities(false, true, 0).size();
        state.SetIterationTime(time);
    }
    state.counters["file_kB"] = fileBytes(path) / 1e3;
    state.counters["peak_MB"] = peak;
    state.counters["entities"] = static_cast<double>(entities);
}

void BM_ImportBlocks(benchmark::State& state)
{
    importFile(state, [&](const std::string& path) { return writeBlocks(path, static_cast<int>(state.range(0))); });
}
BENCHMARK(BM_ImportBlocks)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImportLines(benchmark::State& state)
{
    importFile(state, [&](const std::string& path) { return writeLines(path, static_cast<int>(state.range(0))); });
}
BENCHMARK(BM_ImportLines)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_ImportLines)->Name("BM_FullImportLines")->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// One multi-line text of 4,000 and 40,000 pieces of 250 bytes: 1 and 10 MB of text, laid out
// in the shipped fonts as the program lays it out.
void BM_ImportLongMText(benchmark::State& state)
{
    setenv("KVX_HOME", KVX_RESOURCES_DIR, 1);
    RFontRegistry::Init();
    importFile(state, [&](const std::string& path) { return writeLongMText(path, static_cast<int>(state.range(0))); });
    RFontRegistry::Clear();
}
BENCHMARK(BM_ImportLongMText)->Arg(4000)->Arg(40000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// 10,000 and 100,000 entries of one table; the blocks are BM_ImportBlocks'.
void BM_ImportTable(benchmark::State& state, Table table)
{
    importFile(state, [&](const std::string& path) { return writeTable(path, table, static_cast<int>(state.range(0))); });
}
BENCHMARK_CAPTURE(BM_ImportTable, layers, Table::Layers)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ImportTable, linetypes, Table::Linetypes)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ImportTable, styles, Table::Styles)->Arg(10000)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

template <class Write> void roundTrip(benchmark::State& state, Write write)
{
    QTemporaryDir folder;
    const std::string path = folder.filePath(QStringLiteral("чертёж.dxf")).toStdString();
    const std::string saved = folder.filePath(QStringLiteral("сохранён.dxf")).toStdString();
    if (!write(path)) {
        state.SkipWithError("the file was not written");
        return;
    }
    double peak = 0;
    double read = 0;
    double written = 0;
    for (auto _ : state) {
        bool done = true;
        double time = 0;
        peak = static_cast<double>(peakResidentOf([&] {
            time = secondsOf([&] {
                RDocument document(std::make_shared<RMemoryStorage>(), std::make_shared<RSpatialIndexSimple>());
                read += secondsOf([&] { done = RDxfImporter(&document).ImportFile(path, "R12", "standard"); });
                written += secondsOf([&] { done = RDxfExporter(&document).ExportFile(saved, "", false) && done; });
            });
        }));
        if (!done)
            state.SkipWithError("the drawing was not read or not written");
        state.SetIterationTime(time);
    }
    const auto iterations = static_cast<double>(state.iterations());
    const double bytes = fileBytes(path);
    state.counters["read_ms"] = read * 1000 / iterations;
    state.counters["write_ms"] = written * 1000 / iterations;
    state.counters["ratio"] = read > 0 ? (read + written) / read : 0;
    state.counters["peak_MB"] = peak / 1e6;
    state.counters["file_MB"] = bytes / 1e6;
    state.counters["peak_per_byte"] = bytes > 0 ? peak / bytes : 0;
}

void BM_RoundTripLines(benchmark::State& state)
{
    roundTrip(state, [&](const std::string& path) { return writeLines(path, static_cast<int>(state.range(0))); });
}
BENCHMARK(BM_RoundTripLines)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_RoundTripLines)->Name("BM_FullRoundTripLines")->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_RoundTripPolyline(benchmark::State& state)
{
    roundTrip(state, [&](const std::string& path) { return writePolyline(path, static_cast<int>(state.range(0))); });
}
BENCHMARK(BM_RoundTripPolyline)->Arg(100000)->Arg(1000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

// The read alone of a polyline spelt either way: its memory goes by the vertices, whatever
// the bytes that spell them ("peak_per_vertex", in bytes).
void BM_ImportPolyline(benchmark::State& state, Vertices spelling)
{
    const int vertices = static_cast<int>(state.range(0));
    importFile(state, [&](const std::string& path) { return writePolyline(path, vertices, spelling); });
    state.counters["peak_per_byte"] = state.counters["peak_MB"] * 1e3 / state.counters["file_kB"];
    state.counters["peak_per_vertex"] = state.counters["peak_MB"] * 1e6 / vertices;
}
BENCHMARK_CAPTURE(BM_ImportPolyline, decimals_and_arcs, Vertices::DecimalsAndArcs)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ImportPolyline, whole_numbers, Vertices::WholeNumbers)->Arg(100000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ImportPolyline, decimals_and_arcs, Vertices::DecimalsAndArcs)->Name("BM_FullImportPolyline/decimals_and_arcs")->Arg(2000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK_CAPTURE(BM_ImportPolyline, whole_numbers, Vertices::WholeNumbers)->Name("BM_FullImportPolyline/whole_numbers")->Arg(2000000)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_ImportNestedFanOut(benchmark::State& state, bool outerFirst)
{
    importFile(state, [&](const std::string& path) {
        return writeNested(path, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)), outerFirst);
    });
}

// Fan-out and depth: up to 2^19 and 4^9 lines drawn, within the bound, then 2^39 and 4^39.
void fanOutFiles(benchmark::internal::Benchmark* run)
{
    for (const auto& [fanOut, depth] : { std::pair { 2, 10 }, { 2, 15 }, { 2, 20 }, { 2, 40 }, { 4, 5 }, { 4, 8 },
             { 4, 10 }, { 4, 40 } })
        run->Args({ fanOut, depth });
    run->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);
}
BENCHMARK_CAPTURE(BM_ImportNestedFanOut, innermost_first, false)->Apply(fanOutFiles);
// Written outermost first, the blocks nest deeper than one walk through them may go.
BENCHMARK_CAPTURE(BM_ImportNestedFanOut, outermost_first, true)->Apply(fanOutFiles);
// Chains of blocks, each inserting the one before once.
BENCHMARK_CAPTURE(BM_ImportNestedFanOut, chain, false)
    ->Args({ 1, 10000 })
    ->Args({ 1, 20000 })
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

} // namespace
