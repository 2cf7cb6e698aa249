#ifndef KVX_CAD_DXF_DXFCHECKEDINPUT_H
#define KVX_CAD_DXF_DXFCHECKEDINPUT_H

#include <cstddef>
#include <istream>
#include <streambuf>
#include <string>
#include <vector>

/// The DXF text of `source` handed on to the DXF library's parser record by record (a record
/// runs from one group of code 0 to the next), each checked before the parser sees it:
/// - a count that a record declares (the vertices of a polyline, the knots, control and fit
///   points of a spline, the vertices of a leader, the loops, edges, vertices and pattern lines
///   of a hatch, the clip vertices of an image) is neither below zero nor above the groups of
///   its items that follow it in the record: the parser reserves room for the count it is
///   given and reports that many items, so a file of a few bytes could otherwise claim
///   gigabytes, and many records claiming much would cost time beyond the file's size;
/// - the text ends with its end-of-file record.
/// The input ends before the first record refused, or before a record cut short, with an
/// end-of-file record of its own, so that the parser completes the entity before it. A line
/// longer than the parser takes is cut to its first `kLongestLine` bytes (the parser would
/// split it, pairing codes with the wrong values, or wait for ever on a stream), between whole
/// UTF-8 characters.
class DxfCheckedInput : public std::streambuf {
public:
    /// What the check found once the parser has read the input to its end.
    enum class Verdict {
        /// Every record passed, up to the end-of-file record.
        Whole,
        /// The text ends before its end-of-file record, or inside a group.
        Incomplete,
        /// A record declares a count below zero or above the items it holds.
        CountBeyondItems,
    };

    static constexpr std::size_t kLongestLine = 1023;

    explicit DxfCheckedInput(std::istream& source);

    Verdict GetVerdict() const { return m_verdict; }

protected:
    int_type underflow() override;

private:
    /// One group of the record: its code, where its code line begins in `m_record` and
    /// where its value is.
    struct Group {
        int code;
        std::size_t start;
        std::size_t value;
        std::size_t valueLength;
    };

    /// Fills `m_record` with the next record that passes; false at the end of the input.
    bool loadRecord();
    /// Ends the input before the end of the source: hands on an end-of-file record, which
    /// keeps the verdict, and nothing after it.
    bool closeEarly();
    /// Appends the next group to `m_record`; false, nothing appended, when the source ends.
    bool readGroup();
    /// The next line of the source, without its line end and cut to `kLongestLine` bytes,
    /// appended to `m_record`; false when the source has ended.
    bool appendLine();
    /// Whether every count the record in `m_record` declares is held by what follows it.
    bool countsHeld() const;
    std::string valueOf(const Group& group) const;

    std::istream& m_source;
    std::vector<char> m_buffer;
    std::size_t m_bufferStart = 0;
    std::size_t m_bufferEnd = 0;
    bool m_sourceEnded = false;
    /// The record being handed on, line after line, and its groups.
    std::string m_record;
    std::vector<Group> m_groups;
    /// The lines of the group of code 0 that begins the next record, read with this one.
    std::string m_next;
    bool m_ended = false;
    Verdict m_verdict = Verdict::Incomplete;
};

#endif
