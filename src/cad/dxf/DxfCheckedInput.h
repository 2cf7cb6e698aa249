#ifndef KVX_CAD_DXF_DXFCHECKEDINPUT_H
#define KVX_CAD_DXF_DXFCHECKEDINPUT_H

#include <cstddef>
#include <istream>
#include <optional>
#include <streambuf>
#include <string>
#include <utility>
#include <vector>

/// The DXF text of `source` handed on to the DXF library's parser record by record (a record
/// runs from one group of code 0 to the next), each checked before the parser sees it:
/// - a count that a record declares (the vertices of a polyline, the knots, control and fit
///   points of a spline, the vertices of a leader, the loops, edges, vertices and pattern lines
///   of a hatch, the clip vertices of an image) is neither below zero nor above the groups of
///   its items that follow it in the record: the parser reserves room for the count it is
///   given and reports that many items, so a file of a few bytes could otherwise claim
///   gigabytes, and many records claiming much would cost time beyond the file's size;
/// - a light polyline that declares no count of its vertices is handed on with the count of
///   those it holds (the parser would give it the vertices of the polyline before it);
/// - the text ends with its end-of-file record.
/// Only the record at hand is held, as its text and one entry for each count it declares, so
/// that the check takes about as much memory as the largest record of the file.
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
    /// The vertices that the record before the one being handed on declares, as checked, when
    /// it is a light polyline that declares them; otherwise none. The parser completes a record
    /// when it reads the first group of the next, so while it reports a polyline this is that
    /// polyline's own count (for an old-style polyline the parser reports the count of an
    /// earlier light one).
    std::optional<long long> GetCompletedPolylineVertices() const { return m_completedPolylineVertices; }

protected:
    int_type underflow() override;

private:
    /// A count that records of one kind may declare, and what its items hold.
    struct DeclaredCount;
    static const std::vector<DeclaredCount>& declaredCounts();

    /// A count the record declares, with the groups of its items read up to and including the
    /// count's own group.
    struct Count {
        const DeclaredCount* kind;
        long long declared;
        long long itemsBefore;
    };

    /// Fills `m_record` with the next record that passes; false at the end of the input.
    bool loadRecord();
    /// Ends the input before the end of the source: hands on an end-of-file record, which
    /// keeps the verdict, and nothing after it.
    bool closeEarly();
    /// Reads the next group into `m_code`, `m_codeLine` and `m_valueLine`; false when the
    /// source ends before its value.
    bool readGroup();
    /// Appends the group read last to the record and notes what it counts or is counted by.
    void takeGroup();
    void append(const char* text, std::size_t length);
    /// The groups of the record read so far that hold an item of `count`.
    long long itemsOf(const DeclaredCount& count) const;
    /// The next line of the source, without its line end and cut to `kLongestLine` bytes;
    /// false when the source has ended.
    bool readLine(std::string& line);
    /// Whether every count the record declares is held by what follows it.
    bool countsHeld() const;
    /// Hands on a light polyline that declares no count of its vertices with the count of those
    /// it holds, after its first group of `firstGroupBytes` bytes.
    void declareHeldVertices(std::size_t firstGroupBytes);
    /// The vertices the record declares last, when it is a light polyline that declares them.
    std::optional<long long> polylineVertices() const;
    /// Hands the next piece of the record to the parser; false when the record is all handed on.
    bool handOnPiece();

    std::istream& m_source;
    std::vector<char> m_buffer;
    std::size_t m_bufferStart = 0;
    std::size_t m_bufferEnd = 0;
    bool m_sourceEnded = false;
    /// The group read last.
    int m_code = 0;
    std::string m_codeLine;
    std::string m_valueLine;
    /// The record being handed on, in pieces of at most `kPiece` bytes, so that a record of
    /// hundreds of megabytes is held once, without the slack of one growing string; and the
    /// piece handed on last.
    static constexpr std::size_t kPiece = std::size_t(1) << 16;
    std::vector<std::string> m_record;
    std::size_t m_handedPieces = 0;
    /// The counts the record's kind may declare, those it declared, and how many groups of
    /// each item code it holds so far.
    std::vector<const DeclaredCount*> m_kinds;
    std::vector<Count> m_counts;
    std::vector<std::pair<int, long long>> m_items;
    std::optional<long long> m_completedPolylineVertices;
    /// The group of code 0 that begins the next record, read with this one.
    bool m_haveNext = false;
    std::string m_nextCodeLine;
    std::string m_nextValueLine;
    bool m_ended = false;
    Verdict m_verdict = Verdict::Incomplete;
};

#endif
