// Files that claim more than they hold, end early or are very large, read through the importer
// each in a program started afresh for it, so that a read that ends its process or runs away
// with the memory or the processor fails its own case and no other.

#include "cad/dxf/DxfGroups.h"
#include "cad/dxf/DxfImportFixture.h"
#include "cad/dxf/RDxfImporter.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

namespace {

using Refusal = RFileImporter::Refusal;

/// How much more memory than its start a reading process may hold at its peak, unless a case
/// states its own bound.
constexpr long kMostMemoryKb = 64 * 1024;
/// What a large file may take beyond that, per byte of the file (the sanitizers keep freed
/// memory aside for a while, and shadow all of it).
#ifdef __SANITIZE_ADDRESS__
constexpr long kMostMemoryPerFileByte = 16;
/// What the sanitizer adds to any bound: the redzones around every block and the quarantine
/// of freed blocks (up to 256 MiB), which reads of many small objects fill.
constexpr long kSanitizerMemoryKb = 768 * 1024;
#else
constexpr long kMostMemoryPerFileByte = 8;
constexpr long kSanitizerMemoryKb = 0;
#endif

struct Outcome {
    bool ended = false;
    /// How a read that did not end with an answer ended: what the program said of it.
    std::string failure;
    bool read = false;
    Refusal refusal = Refusal::None;
    std::size_t entities = 0;
    long peakKb = 0;
};

/// What the bounded reading program answered: how it ended, what the importer answered, the
/// entities read and the peak of its resident memory above its start. Waits for it to end,
/// however busy the machine is: a read that runs away is ended by its own bound of processor
/// time, which counts the work of the read and not the time others take.
Outcome outcomeOf(QProcess& reader)
{
    Outcome outcome;
    if (!reader.waitForFinished(-1)) {
        outcome.failure = "the reading program did not run: " + reader.errorString().toStdString();
        return outcome;
    }
    const std::string output = reader.readAllStandardOutput().toStdString();
    const std::string errors = reader.readAllStandardError().toStdString();
    if (reader.exitStatus() != QProcess::NormalExit)
        outcome.failure = "the read ended its process (out of memory or processor time?): " + reader.errorString().toStdString();
    else if (reader.exitCode() != 0)
        outcome.failure = "the reading program exited with " + std::to_string(reader.exitCode());
    std::istringstream line(output);
    int read = 0;
    int refusal = 0;
    if (outcome.failure.empty() && line >> read >> refusal >> outcome.entities >> outcome.peakKb) {
        outcome.ended = true;
        outcome.read = read != 0;
        outcome.refusal = static_cast<Refusal>(refusal);
    } else if (outcome.failure.empty()) {
        outcome.failure = "the reading program answered \"" + output + "\"";
    }
    if (!outcome.ended && !errors.empty())
        outcome.failure += "; it told:\n" + errors.substr(0, 4096);
    return outcome;
}

/// Reads each file in the bounded reading program (its address space held to 1 GiB above its
/// start, its processor time to a minute), a few programs at a time.
std::vector<Outcome> readEachInFreshProcess(const std::vector<std::string>& paths)
{
    constexpr std::size_t atOnce = 4;
    std::vector<Outcome> outcomes;
    for (std::size_t first = 0; first < paths.size(); first += atOnce) {
        std::vector<std::unique_ptr<QProcess>> readers;
        for (std::size_t i = first; i < std::min(first + atOnce, paths.size()); ++i) {
            readers.push_back(std::make_unique<QProcess>());
            readers.back()->start(QStringLiteral(KVX_DXF_BOUNDED_READ), { QString::fromStdString(paths[i]) });
        }
        for (const auto& reader : readers)
            outcomes.push_back(outcomeOf(*reader));
    }
    return outcomes;
}

/// A line before the record and one after it, after `sections`.
std::string aroundLines(const DxfGroups& record, const DxfGroups& sections = {})
{
    const DxfGroups line { { 0, "LINE" }, { 8, "Стена" }, { 10, "12.5" }, { 20, "-3" }, { 11, "840" }, { 21, "17.25" } };
    return DxfText(sections + DxfEntities(line + record + line));
}

DxfGroups lwpolyline(const std::string& count)
{
    return { { 0, "LWPOLYLINE" }, { 8, "0" }, { 90, count }, { 70, "1" }, { 10, "0" }, { 20, "0" }, { 10, "120" },
        { 20, "0" }, { 42, "0.4142" }, { 10, "120" }, { 20, "80" } };
}

/// A cubic spline of four control points and eight knots, with three fit points; one of its
/// counts is `count`.
DxfGroups spline(int countCode, const std::string& count)
{
    const auto value = [&](int code, const char* honest) { return DxfGroup { code, code == countCode ? count : honest }; };
    DxfGroups groups { { 0, "SPLINE" }, { 8, "0" }, { 70, "8" }, { 71, "3" }, value(72, "8"), value(73, "4"), value(74, "3") };
    for (const char* knot : { "0", "0", "0", "0", "1", "1", "1", "1" })
        groups.push_back({ 40, knot });
    for (const char* x : { "0", "10", "20", "30" })
        groups = groups + DxfGroups { { 10, x }, { 20, "5" }, { 30, "0" } };
    return groups
        + DxfGroups { { 11, "0" }, { 21, "5" }, { 31, "0" }, { 11, "15" }, { 21, "9" }, { 31, "0" }, { 11, "30" },
            { 21, "5" }, { 31, "0" } };
}

DxfGroups leader(const std::string& count)
{
    return { { 0, "LEADER" }, { 8, "0" }, { 71, "1" }, { 76, count }, { 10, "0" }, { 20, "0" }, { 30, "0" }, { 10, "25" },
        { 20, "40" }, { 30, "0" } };
}

/// A hatch of a polyline loop of three vertices and a loop of two lines and a spline edge, with
/// a pattern of one line of two dashes and one seed point; one of its counts is `count`, the
/// count of `code` at its `nth` place.
DxfGroups hatch(int countCode, int nth, const std::string& count)
{
    int seen = 0;
    const auto value = [&](int code, const char* honest) {
        return DxfGroup { code, code == countCode && seen++ == nth ? count : honest };
    };
    return { { 0, "HATCH" }, { 8, "Штриховка" }, { 10, "0" }, { 20, "0" }, { 30, "0" }, { 2, "ANSI31" }, { 70, "0" },
        { 71, "0" }, value(91, "2"),
        // The polyline loop.
        { 92, "2" }, { 72, "0" }, { 73, "1" }, value(93, "3"), { 10, "0" }, { 20, "0" }, { 10, "50" }, { 20, "0" },
        { 10, "50" }, { 20, "30" }, value(97, "0"),
        // The loop of edges.
        { 92, "1" }, value(93, "3"), { 72, "1" }, { 10, "60" }, { 20, "0" }, { 11, "90" }, { 21, "0" }, { 72, "1" },
        { 10, "90" }, { 20, "0" }, { 11, "90" }, { 21, "20" }, { 72, "4" }, { 94, "3" }, { 73, "0" }, { 74, "0" },
        value(95, "8"), value(96, "4"), { 40, "0" }, { 40, "0" }, { 40, "0" }, { 40, "0" }, { 40, "1" }, { 40, "1" },
        { 40, "1" }, { 40, "1" }, { 10, "90" }, { 20, "20" }, { 10, "80" }, { 20, "25" }, { 10, "70" }, { 20, "5" },
        { 10, "60" }, { 20, "0" }, value(97, "0"),
        // The pattern and the seed.
        { 75, "0" }, { 76, "1" }, { 52, "0" }, { 41, "1" }, value(78, "1"), { 53, "45" }, { 43, "0" }, { 44, "0" },
        { 45, "-2.2" }, { 46, "2.2" }, value(79, "2"), { 49, "3.2" }, { 49, "-1.6" }, value(98, "1"), { 10, "25" },
        { 20, "15" } };
}

DxfGroups image(const std::string& count)
{
    return { { 0, "IMAGE" }, { 8, "0" }, { 10, "0" }, { 20, "0" }, { 11, "1" }, { 21, "0" }, { 12, "0" }, { 22, "1" },
        { 13, "640" }, { 23, "480" }, { 340, "2A" }, { 70, "7" }, { 280, "0" }, { 281, "50" }, { 282, "50" },
        { 283, "0" }, { 71, "1" }, { 91, count }, { 14, "-0.5" }, { 24, "-0.5" }, { 14, "639.5" }, { 24, "479.5" } };
}

/// A polygon mesh of 2 by 2 vertices: its counts name the VERTEX records that follow it.
DxfGroups mesh(const std::string& count)
{
    DxfGroups groups { { 0, "POLYLINE" }, { 8, "0" }, { 66, "1" }, { 70, "16" }, { 71, count }, { 72, count } };
    for (const char* x : { "0", "10", "0", "10" })
        groups = groups + DxfGroups { { 0, "VERTEX" }, { 8, "0" }, { 10, x }, { 20, "0" }, { 70, "64" } };
    return groups + DxfGroups { { 0, "SEQEND" } };
}

/// A multi-line text of `bytes` bytes in pieces of 250 (group 3) and a last one (group 1), of
/// cable marks with paragraph breaks; every byte of it a glyph of the fonts or an escape.
DxfGroups longMText(std::size_t bytes)
{
    std::string text;
    for (int i = 0; text.size() < bytes; ++i)
        text += i % 3 == 0 ? "Cable VVGng 3x2,5 " : i % 3 == 1 ? "MKESh 5x0.75\\P" : "route 7 ";
    text.resize(bytes);
    const DxfGroups head { { 0, "MTEXT" }, { 8, "Надписи" }, { 10, "0" }, { 20, "0" }, { 40, "2.5" }, { 41, "180" },
        { 71, "1" } };
    return head + DxfMTextPieces(text);
}

/// `count` entries of the table `kind` (LAYER, LTYPE, STYLE) or, for BLOCK, that many empty
/// blocks; then a line on the last layer.
std::string manyEntries(const std::string& kind, int count)
{
    DxfGroups entries;
    const auto add = [&](const DxfGroups& groups) { entries.insert(entries.end(), groups.begin(), groups.end()); };
    for (int i = 0; i < count; ++i) {
        const std::string name = "Слой " + std::to_string(i);
        if (kind == "LAYER")
            add({ { 0, "LAYER" }, { 2, name }, { 70, "0" }, { 62, std::to_string(1 + i % 255) }, { 6, "CONTINUOUS" } });
        else if (kind == "LTYPE")
            add({ { 0, "LTYPE" }, { 2, name }, { 70, "0" }, { 3, "штрих" }, { 72, "65" }, { 73, "2" }, { 40, "15" },
                { 49, "10" }, { 49, "-5" } });
        else if (kind == "STYLE")
            add({ { 0, "STYLE" }, { 2, name }, { 70, "0" }, { 40, "0" }, { 41, "1" }, { 50, "0" }, { 71, "0" },
                { 42, "2.5" }, { 3, "txt" }, { 4, "" } });
        else
            add({ { 0, "BLOCK" }, { 8, "0" }, { 2, name }, { 70, "0" }, { 10, "0" }, { 20, "0" }, { 0, "ENDBLK" } });
    }
    const DxfGroups tables = kind == "BLOCK" ? DxfSection("BLOCKS", entries) : DxfSection("TABLES", DxfTable(kind, entries));
    const DxfGroups line { { 0, "LINE" }, { 8, "Слой " + std::to_string(count - 1) }, { 10, "0" }, { 20, "0" },
        { 11, "10" }, { 21, "5" } };
    return DxfText(tables + DxfEntities(line));
}

/// One closed polyline of `vertices` vertices, every tenth segment an arc.
DxfGroups longPolyline(int vertices)
{
    DxfGroups groups { { 0, "LWPOLYLINE" }, { 8, "Трасса" }, { 90, std::to_string(vertices) }, { 70, "1" } };
    groups.reserve(groups.size() + 3 * static_cast<std::size_t>(vertices));
    for (int i = 0; i < vertices; ++i) {
        groups.push_back({ 10, std::to_string(i % 1000 * 2.5) });
        groups.push_back({ 20, std::to_string(i / 1000 * 2.5) });
        if (i % 10 == 0)
            groups.push_back({ 42, "0.4142" });
    }
    return groups;
}

/// An old-style polyline of two vertices: its vertices are records of their own, and it
/// declares no count of them.
DxfGroups shortPolyline(int i)
{
    const std::string y = std::to_string(i * 2.5);
    return { { 0, "POLYLINE" }, { 8, "Трасса" }, { 66, "1" }, { 70, "0" }, { 0, "VERTEX" }, { 8, "Трасса" },
        { 10, "0" }, { 20, y }, { 0, "VERTEX" }, { 8, "Трасса" }, { 10, "40" }, { 20, y }, { 0, "SEQEND" } };
}

/// A light polyline of two vertices that declares no count of them.
DxfGroups uncountedPolyline(int i)
{
    const std::string y = std::to_string(i * 2.5);
    return { { 0, "LWPOLYLINE" }, { 8, "Трасса" }, { 70, "0" }, { 10, "0" }, { 20, y }, { 10, "40" }, { 20, y } };
}

/// A block of one line inserted as an array of `columns` by `rows`, 5 apart, between two lines.
std::string blockArray(const std::string& columns, const std::string& rows)
{
    const DxfGroups block { { 0, "BLOCK" }, { 8, "0" }, { 2, "Модуль" }, { 70, "0" }, { 10, "0" }, { 20, "0" },
        { 0, "LINE" }, { 8, "0" }, { 10, "0" }, { 20, "0" }, { 11, "4" }, { 21, "3" }, { 0, "ENDBLK" } };
    const DxfGroups insert { { 0, "INSERT" }, { 8, "0" }, { 2, "Модуль" }, { 10, "100" }, { 20, "50" },
        { 70, columns }, { 71, rows }, { 44, "5" }, { 45, "5" } };
    return aroundLines(insert, DxfSection("BLOCKS", block));
}

} // namespace

TEST(RDxfImporterHostileFiles, ClaimsAreRefusedCutFilesToldAndLargeFilesReadEachWithinBounds)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const std::string whole = aroundLines(lwpolyline("3"));
    // Cut inside the polyline, between the code and the value of a group, inside a line, and
    // after its last section, before its end-of-file record.
    const std::string cutInEntity = whole.substr(0, whole.find("42\n"));
    const std::string cutInGroup = whole.substr(0, whole.find("120\n"));
    const std::string cutInLine = whole.substr(0, whole.find("0.4142") + 3);
    const std::string withoutEnd = whole.substr(0, whole.rfind("0\nEOF"));

    struct Case {
        std::string name;
        std::string text;
        Refusal refusal;
        std::size_t entities;
        long mostMemoryKb = kMostMemoryKb;
    };
    std::vector<Case> cases {
        { "polyline as written", whole, Refusal::None, 3 },
        { "polyline in CR LF lines", [&] {
              std::string text;
              for (char c : whole)
                  text += c == '\n' ? std::string("\r\n") : std::string(1, c);
              return text;
          }(), Refusal::None, 3 },
        { "spline as written", aroundLines(spline(0, "")), Refusal::None, 3 },
        { "leader as written", aroundLines(leader("2")), Refusal::None, 3 },
        { "hatch as written", aroundLines(hatch(0, 0, "")), Refusal::None, 3 },
        { "image as written", aroundLines(image("2")), Refusal::None, 3 },
        { "cut inside an entity", cutInEntity, Refusal::Incomplete, 1 },
        { "cut between a code and its value", cutInGroup, Refusal::Incomplete, 1 },
        { "cut inside a line", cutInLine, Refusal::Incomplete, 1 },
        { "without its end-of-file record", withoutEnd, Refusal::Incomplete, 3 },
    };
    // A polygon mesh counts vertices of records of their own, for which nothing is reserved:
    // read whatever it claims.
    for (const std::string count : { "200000000", "2000000000", "-2" })
        cases.push_back({ "mesh of " + count, aroundLines(mesh(count)), Refusal::None, 3 });
    // Each count at 2e8 and 2e9, below zero, beyond what the parser's integers hold, and one
    // more than the items that follow it in its record.
    const struct {
        std::string what;
        std::function<DxfGroups(const std::string&)> record;
        std::string justBeyond;
    } claims[] = {
        { "polyline vertices", lwpolyline, "4" },
        { "spline knots", [](const std::string& n) { return spline(72, n); }, "9" },
        { "spline control points", [](const std::string& n) { return spline(73, n); }, "5" },
        { "spline fit points", [](const std::string& n) { return spline(74, n); }, "4" },
        { "leader vertices", leader, "3" },
        { "hatch loops", [](const std::string& n) { return hatch(91, 0, n); }, "3" },
        // The points of every later loop and of the seeds follow too, but the second loop's
        // three edges are its own: 10 points, 7 of them free.
        { "hatch polyline vertices", [](const std::string& n) { return hatch(93, 0, n); }, "8" },
        { "hatch edges", [](const std::string& n) { return hatch(93, 1, n); }, "8" },
        { "hatch spline knots", [](const std::string& n) { return hatch(95, 0, n); }, "9" },
        { "hatch spline control points", [](const std::string& n) { return hatch(96, 0, n); }, "6" },
        { "hatch loop sources", [](const std::string& n) { return hatch(97, 1, n); }, "1" },
        { "hatch pattern lines", [](const std::string& n) { return hatch(78, 0, n); }, "2" },
        { "hatch pattern dashes", [](const std::string& n) { return hatch(79, 0, n); }, "3" },
        { "hatch seeds", [](const std::string& n) { return hatch(98, 0, n); }, "2" },
        { "image clip vertices", image, "3" },
    };
    for (const auto& claim : claims) {
        for (const std::string& count : { std::string("200000000"), std::string("2000000000"), std::string("-1"),
                 std::string("99999999999"), claim.justBeyond })
            cases.push_back({ claim.what + " " + count, aroundLines(claim.record(count)), Refusal::CountBeyondItems, 1 });
    }

    // A multi-line text of the longest length kept, one a byte longer and one of 1 MB, in
    // 250-byte pieces, laid out in the shipped fonts as the program lays them out; tens of
    // thousands of entries of each table a file fills.
    const std::size_t longest = RFileImporter::kLongestText;
    cases.push_back({ "text of the longest length kept", DxfText(DxfEntities(longMText(longest))), Refusal::None, 1 });
    cases.push_back({ "text a byte longer", DxfText(DxfEntities(longMText(longest + 1))), Refusal::LongTextCut, 1 });
    cases.push_back({ "text of 1 MB", DxfText(DxfEntities(longMText(1'000'000))), Refusal::LongTextCut, 1 });
    for (const std::string kind : { "LAYER", "LTYPE", "STYLE", "BLOCK" })
        cases.push_back({ "40,000 of " + kind, manyEntries(kind, 40'000), Refusal::None, 1 });

    // A polyline of a million vertices, some 30 MB, is read whole within a few times its size.
    const std::string longPolylineText = aroundLines(longPolyline(1'000'000));
    cases.push_back({ "polyline of a million vertices", longPolylineText, Refusal::None, 3,
        kMostMemoryKb + kMostMemoryPerFileByte * static_cast<long>(longPolylineText.size() / 1024) });
    // Polylines after a long one, old-style or light without a count of their vertices, hold
    // and make room for their own vertices alone.
    for (const bool light : { false, true }) {
        DxfGroups longThenShort = longPolyline(100'000);
        for (int i = 0; i < 2'000; ++i) {
            const DxfGroups next = light ? uncountedPolyline(i) : shortPolyline(i);
            longThenShort.insert(longThenShort.end(), next.begin(), next.end());
        }
        const std::string text = aroundLines(longThenShort);
        cases.push_back({ std::string("polyline of 100,000 vertices, then 2,000 ") + (light ? "uncounted" : "old-style")
                + " of two",
            text, Refusal::None, 2'003, kMostMemoryKb + kMostMemoryPerFileByte * static_cast<long>(text.size() / 1024) });
    }
    // An array of references is read as its first reference alone, however many it spans.
    for (const char* count : { "10000", "2147483647" })
        cases.push_back({ std::string("block array of ") + count + " by " + count, blockArray(count, count),
            Refusal::None, 4 });

    std::vector<std::string> paths;
    for (std::size_t i = 0; i < cases.size(); ++i) {
        paths.push_back(folder.filePath(QStringLiteral("чертёж-%1.dxf").arg(i)).toStdString());
        std::ofstream(paths.back(), std::ios::binary) << cases[i].text;
    }
    const std::vector<Outcome> outcomes = readEachInFreshProcess(paths);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        const Outcome& outcome = outcomes[i];
        EXPECT_TRUE(outcome.ended) << c.name << ": " << outcome.failure;
        EXPECT_LT(outcome.peakKb, c.mostMemoryKb + kSanitizerMemoryKb) << c.name;
        if (!outcome.ended)
            continue;
        EXPECT_EQ(outcome.read, c.refusal == Refusal::None) << c.name;
        EXPECT_EQ(outcome.refusal, c.refusal) << c.name;
        EXPECT_EQ(outcome.entities, c.entities) << c.name;
    }
}
