#include "cad/dxf/DxfCheckedInput.h"

#include "cad/variant/RTextHelpers.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

namespace {

/// A count a record declares: the record's kind, the count's group code, and the group codes
/// of which every item it counts holds at least one.
struct DeclaredCount {
    const char* record;
    int code;
    std::vector<int> itemCodes;
};

const std::vector<DeclaredCount>& declaredCounts()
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
        if (!loadRecord())
            return traits_type::eof();
        setg(m_record.data(), m_record.data(), m_record.data() + m_record.size());
    }
    return traits_type::to_int_type(*gptr());
}

bool DxfCheckedInput::loadRecord()
{
    m_record.clear();
    m_groups.clear();
    if (m_ended)
        return false;
    if (!m_next.empty()) {
        m_record.swap(m_next);
        const std::size_t value = m_record.find('\n') + 1;
        m_groups.push_back({ 0, 0, value, m_record.size() - value - 1 });
    } else if (!readGroup()) {
        return closeEarly();
    }
    const bool end = m_groups.front().code == 0 && trimmed(valueOf(m_groups.front())) == "EOF";
    while (!end) {
        if (!readGroup()) {
            // Cut short: the record read last may be cut too, and is not handed on.
            return closeEarly();
        }
        if (m_groups.back().code == 0) {
            const std::size_t start = m_groups.back().start;
            m_next.assign(m_record, start, std::string::npos);
            m_record.resize(start);
            m_groups.pop_back();
            break;
        }
    }
    if (!countsHeld()) {
        m_verdict = Verdict::CountBeyondItems;
        return closeEarly();
    }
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
    m_record = "0\nEOF\n";
    m_groups.clear();
    m_ended = true;
    return true;
}

bool DxfCheckedInput::readGroup()
{
    const std::size_t start = m_record.size();
    if (!appendLine()) {
        m_record.resize(start);
        return false;
    }
    m_record += '\n';
    // The code as the parser reads it: the number the line begins with, 0 for none.
    const int code = static_cast<int>(std::strtol(m_record.c_str() + start, nullptr, 10));
    const std::size_t value = m_record.size();
    if (!appendLine()) {
        m_record.resize(start);
        return false;
    }
    m_groups.push_back({ code, start, value, m_record.size() - value });
    m_record += '\n';
    return true;
}

bool DxfCheckedInput::appendLine()
{
    const std::size_t start = m_record.size();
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
        const std::size_t taken = m_record.size() - start;
        m_record.append(begin, std::min(length, room - std::min(room, taken)));
        m_bufferStart += newline ? length + 1 : length;
        if (newline)
            break;
    }
    if (!any)
        return false;
    if (m_record.size() > start && m_record.back() == '\r')
        m_record.pop_back();
    if (m_record.size() - start > kLongestLine) {
        std::size_t length = kLongestLine;
        // The first byte left out may not continue the character before it.
        while (length > 0 && (static_cast<unsigned char>(m_record[start + length]) & 0xC0) == 0x80)
            --length;
        m_record.resize(start + length);
    }
    return true;
}

std::string DxfCheckedInput::valueOf(const Group& group) const
{
    return m_record.substr(group.value, group.valueLength);
}

bool DxfCheckedInput::countsHeld() const
{
    if (m_groups.front().code != 0)
        return true;
    const std::string kind = UpperCaseCopy(trimmed(valueOf(m_groups.front())));
    std::vector<const DeclaredCount*> counts;
    for (const DeclaredCount& count : declaredCounts()) {
        if (kind == count.record)
            counts.push_back(&count);
    }
    if (counts.empty())
        return true;
    // Walked from the end, the groups of each code that follow the one at hand, and what the
    // later counts of each code claimed of them: a count that repeats (the edges of each loop)
    // claims items apart from those of the counts after it, so that many counts cannot each
    // claim the whole rest of the record.
    std::map<int, long long> following;
    std::map<int, long long> claimed;
    for (auto group = m_groups.rbegin(); group != m_groups.rend(); ++group) {
        for (const DeclaredCount* count : counts) {
            if (count->code != group->code)
                continue;
            long long held = -claimed[count->code];
            for (int itemCode : count->itemCodes)
                held += following[itemCode];
            const long long declared = std::strtoll(trimmed(valueOf(*group)).c_str(), nullptr, 10);
            if (declared < 0 || declared > held)
                return false;
            claimed[count->code] += declared;
        }
        ++following[group->code];
    }
    return true;
}
