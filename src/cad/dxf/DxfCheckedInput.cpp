#include "cad/dxf/DxfCheckedInput.h"

#include "cad/variant/RTextHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

/// A count a record declares: the record's kind, the count's group code, and the group codes
/// of which every item it counts holds at least one.
struct DxfCheckedInput::DeclaredCount {
    const char* record;
    int code;
    std::vector<int> itemCodes;
};

const std::vector<DxfCheckedInput::DeclaredCount>& DxfCheckedInput::declaredCounts()
{
    static const std::vector<DeclaredCount> counts {
        { "LWPOLYLINE", 90, { 10 } },
        { "SPLINE", 72, { 40 } },
        { "SPLINE", 73, { 10 } },
        { "SPLINE", 74, { 11 } },
        { "LEADER", 76, { 10 } },
        // Loops, each with its type flag; the edges of a loop or the vertices of its polyline,
        // each with a point; the knots, control points and fit points of a spline edge; the
        // fit points of a spline edge or the source objects of a loop; the seed points; the
        // pattern lines, each with its angle, and their dashes.
        { "HATCH", 91, { 92 } },
        { "HATCH", 93, { 10 } },
        { "HATCH", 95, { 40 } },
        { "HATCH", 96, { 10 } },
        { "HATCH", 97, { 11, 330 } },
        { "HATCH", 98, { 10 } },
        { "HATCH", 78, { 53 } },
        { "HATCH", 79, { 49 } },
        { "IMAGE", 91, { 14 } },
    };
    return counts;
}

namespace {

std::string trimmed(const std::string& text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

} // namespace

DxfCheckedInput::DxfCheckedInput(std::istream& source) : m_source(source), m_buffer(1 << 16) { }

DxfCheckedInput::int_type DxfCheckedInput::underflow()
{
    if (gptr() == egptr()) {
        while (!handOnPiece()) {
            if (!loadRecord())
                return traits_type::eof();
        }
    }
    return traits_type::to_int_type(*gptr());
}

bool DxfCheckedInput::handOnPiece()
{
    while (m_handedPieces < m_record.size()) {
        std::string& piece = m_record[m_handedPieces++];
        if (!piece.empty()) {
            setg(piece.data(), piece.data(), piece.data() + piece.size());
            return true;
        }
    }
    return false;
}

bool DxfCheckedInput::loadRecord()
{
    m_completedPolylineVertices = polylineVertices();
    // The first piece is kept for the next record; the pieces of a large one are given back.
    if (!m_record.empty()) {
        m_record.resize(1);
        m_record.front().clear();
    }
    m_handedPieces = 0;
    m_kinds.clear();
    m_counts.clear();
    m_items.clear();
    if (m_ended)
        return false;
    if (m_haveNext) {
        m_codeLine.swap(m_nextCodeLine);
        m_valueLine.swap(m_nextValueLine);
        m_code = 0;
        m_haveNext = false;
    } else if (!readGroup()) {
        return closeEarly();
    }
    const std::string kind = m_code == 0 ? UpperCaseCopy(trimmed(m_valueLine)) : std::string();
    for (const DeclaredCount& count : declaredCounts()) {
        if (kind != count.record)
            continue;
        m_kinds.push_back(&count);
        for (int itemCode : count.itemCodes) {
            if (std::none_of(m_items.begin(), m_items.end(), [&](const auto& item) { return item.first == itemCode; }))
                m_items.emplace_back(itemCode, 0);
        }
    }
    const bool end = m_code == 0 && trimmed(m_valueLine) == "EOF";
    const std::size_t firstGroupBytes = m_codeLine.size() + m_valueLine.size() + 2;
    takeGroup();
    while (!end) {
        if (!readGroup()) {
            // Cut short: the record read last may be cut too, and is not handed on.
            return closeEarly();
        }
        if (m_code == 0) {
            m_nextCodeLine.swap(m_codeLine);
            m_nextValueLine.swap(m_valueLine);
            m_haveNext = true;
            break;
        }
        takeGroup();
    }
    if (!countsHeld()) {
        m_verdict = Verdict::CountBeyondItems;
        return closeEarly();
    }
    declareHeldVertices(firstGroupBytes);
    if (end) {
        m_verdict = Verdict::Whole;
        m_ended = true;
    }
    return true;
}

bool DxfCheckedInput::closeEarly()
{
    // The parser completes an entity when the next record begins: an end-of-file record
    // completes the last one handed on.
    m_record.resize(1);
    m_record.front() = "0\nEOF\n";
    m_handedPieces = 0;
    m_ended = true;
    return true;
}

bool DxfCheckedInput::readGroup()
{
    if (!readLine(m_codeLine))
        return false;
    // The code as the parser reads it: the number the line begins with, 0 for none.
    m_code = static_cast<int>(std::strtol(m_codeLine.c_str(), nullptr, 10));
    return readLine(m_valueLine);
}

void DxfCheckedInput::takeGroup()
{
    for (auto& [code, held] : m_items) {
        if (code == m_code)
            ++held;
    }
    for (const DeclaredCount* kind : m_kinds) {
        if (kind->code == m_code)
            m_counts.push_back({ kind, std::strtoll(trimmed(m_valueLine).c_str(), nullptr, 10), itemsOf(*kind) });
    }
    for (const std::string* line : { &m_codeLine, &m_valueLine }) {
        append(line->data(), line->size());
        append("\n", 1);
    }
}

void DxfCheckedInput::append(const char* text, std::size_t length)
{
    while (length > 0) {
        if (m_record.empty() || m_record.back().size() == kPiece) {
            m_record.emplace_back();
            m_record.back().reserve(kPiece);
        }
        std::string& piece = m_record.back();
        const std::size_t taken = std::min(length, kPiece - piece.size());
        piece.append(text, taken);
        text += taken;
        length -= taken;
    }
}

long long DxfCheckedInput::itemsOf(const DeclaredCount& count) const
{
    long long held = 0;
    for (const auto& [code, groups] : m_items) {
        if (std::find(count.itemCodes.begin(), count.itemCodes.end(), code) != count.itemCodes.end())
            held += groups;
    }
    return held;
}

bool DxfCheckedInput::readLine(std::string& line)
{
    line.clear();
    // One byte more than the longest line, for a carriage return before the line end.
    const std::size_t room = kLongestLine + 1;
    bool any = false;
    while (true) {
        if (m_bufferStart == m_bufferEnd) {
            if (m_sourceEnded)
                break;
            m_source.read(m_buffer.data(), static_cast<std::streamsize>(m_buffer.size()));
            m_bufferStart = 0;
            m_bufferEnd = static_cast<std::size_t>(m_source.gcount());
            if (m_bufferEnd == 0) {
                m_sourceEnded = true;
                break;
            }
        }
        any = true;
        const char* begin = m_buffer.data() + m_bufferStart;
        const std::size_t available = m_bufferEnd - m_bufferStart;
        const void* newline = std::memchr(begin, '\n', available);
        const std::size_t length
            = newline ? static_cast<std::size_t>(static_cast<const char*>(newline) - begin) : available;
        line.append(begin, std::min(length, room - std::min(room, line.size())));
        m_bufferStart += newline ? length + 1 : length;
        if (newline)
            break;
    }
    if (!any)
        return false;
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    if (line.size() > kLongestLine) {
        std::size_t length = kLongestLine;
        // The first byte left out may not continue the character before it.
        while (length > 0 && (static_cast<unsigned char>(line[length]) & 0xC0) == 0x80)
            --length;
        line.resize(length);
    }
    return true;
}

bool DxfCheckedInput::countsHeld() const
{
    // Walked from the end, what the later counts of each code claimed of the items that
    // follow: a count that repeats (the edges of each loop) claims items apart from those of
    // the counts after it, so that many counts cannot each claim the whole rest of the record.
    std::map<int, long long> claimed;
    for (auto count = m_counts.rbegin(); count != m_counts.rend(); ++count) {
        long long& claimedOfCode = claimed[count->kind->code];
        const long long held = itemsOf(*count->kind) - count->itemsBefore - claimedOfCode;
        if (count->declared < 0 || count->declared > held)
            return false;
        claimedOfCode += count->declared;
    }
    return true;
}

std::optional<long long> DxfCheckedInput::polylineVertices() const
{
    // The parser keeps the count of a light polyline's last group 90.
    for (auto count = m_counts.rbegin(); count != m_counts.rend(); ++count) {
        if (std::strcmp(count->kind->record, "LWPOLYLINE") == 0)
            return count->declared;
    }
    return std::nullopt;
}

void DxfCheckedInput::declareHeldVertices(std::size_t firstGroupBytes)
{
    // The parser hands on a light polyline that declares no count of its vertices with the
    // vertices of the one before it, however many: it is told the vertices the record holds,
    // right after the group that begins it (the first piece holds the whole group).
    for (const DeclaredCount* kind : m_kinds) {
        if (std::strcmp(kind->record, "LWPOLYLINE") != 0
            || std::any_of(m_counts.begin(), m_counts.end(), [&](const Count& count) { return count.kind == kind; }))
            continue;
        const long long held = itemsOf(*kind);
        m_record.front().insert(firstGroupBytes, std::to_string(kind->code) + "\n" + std::to_string(held) + "\n");
        m_counts.push_back({ kind, held, 0 });
    }
}

