#ifndef KVX_XML_PARSER_H
#define KVX_XML_PARSER_H

#include "xml/ElementContext.h"
#include "xml/ParseException.h"
#include "xml/TextPosition.h"
#include "platform/Utf8Sequence.h"

#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>

namespace XML {

class InputStream;
struct HandlerEntry;

/// Event-driven reader of one document. For each element it calls the entry of the current
/// handler table that names it; a handler reads the element's attributes and, when it wants
/// the children, hands the parser a further table through ElementContext::ParseContent.
/// Whatever no entry claims is skipped. Knows no namespaces, validates nothing, and decodes
/// only &amp; &lt; &gt; &quot; and &#xA; (as CR LF) in attribute values. Refuses, as not
/// well-formed, a NUL byte and any byte that breaks UTF-8, at the place of that byte, an
/// attribute without a value or given twice in a tag it reads, and an end tag that does not
/// name the element it closes.
class Parser {
public:
    /// The longest name, attribute value or element text read whole. A project's texts are
    /// at most 255 characters (up to 6 bytes each as written) and a reference book's list of
    /// compatible types a few thousand bytes; the bound keeps a hostile file from filling the
    /// memory.
    static constexpr std::size_t MaxValueBytes = std::size_t { 1 } << 20;
    /// The longest start tag, its attributes together: so many attributes would fill the
    /// memory as one long value would.
    static constexpr std::size_t MaxStartTagBytes = 4 * MaxValueBytes;

    /// The stream stays the caller's and must outlive the parser.
    explicit Parser(InputStream& stream);
    ~Parser();

    Parser(const Parser&) = delete;
    Parser& operator=(const Parser&) = delete;

    /// Reads the input from the current position with `table` at depth 0; returns when the
    /// input ends or an end tag takes the depth below 0. A file cut off between complete
    /// tokens reads as if its open elements had been closed. Throws ParseException on any
    /// error; what the handlers stored before it stays stored. Once a byte is refused, or a
    /// value is too long, the input ends there and every later failure reports that one.
    void Parse(const HandlerEntry* table, void* data);

    /// The line the reading has reached, counted from 1.
    std::int64_t Line() const { return m_place.line; }
    /// The column the reading has reached, counted from 1 in characters.
    std::int64_t Column() const { return m_place.column; }

private:
    friend class ElementContext;

    enum class Token {
        End, // the input ended where it may end
        Truncated, // the input ended inside a comment, CDATA or document type opener
        Malformed,
        Space,
        LineBreak,
        Text,
        StartTag, // "<" read; the name follows
        EndTag, // read up to and including ">"
        Instruction, // "<?" read; the target name follows
        Comment, // opener read
        CData, // opener read
        Doctype, // opener read
    };
    enum class TagToken {
        End,
        Malformed,
        Space,
        LineBreak,
        Attribute,
        Close,
        EmptyClose,
        InstructionClose
    };
    enum class TagEnd { Open, Empty, InputEnded, Malformed };

    /// An entry found for an element or a kind, with the data its handler receives.
    struct Found {
        const HandlerEntry* entry = nullptr;
        void* data = nullptr;
    };

    static constexpr int EndOfInput = -1;
    static constexpr std::size_t BlockSize = 2048;

    int Peek();
    /// Makes the byte at the position one that may be read, refilling the buffer when its
    /// checked bytes are used up; false when the input ends or is refused there.
    bool ReachCheckedEnd();
    void Advance();
    /// Advance over the next `count` checked bytes at once.
    void AdvanceOver(std::size_t count);
    /// Reads the next bytes into the buffer and checks them as far as they may be read;
    /// false when the input has ended.
    bool Refill();
    /// Ends the input for good at the current place; the reading fails with `error`.
    void Refuse(ParseError error);
    /// Whether `text` holds too much to be read whole; refuses the input when it does.
    bool Overlong(const std::string& text)
    {
        if (text.size() <= MaxValueBytes) [[likely]]
            return false;
        Refuse(ParseError::TooLong);
        return true;
    }
    void CollectSpaces();
    void CollectLineBreak();
    /// Reads up to the next "<" (not included), or `limit` bytes when it is not 0, adding the
    /// bytes to `text` when given; false when the input ends first or `text` grows too long.
    bool ReadUpToLessThan(std::string* text, std::size_t limit);
    /// Reads up to and including `stop`, adding the bytes before it to `text` when given;
    /// false when the input ends first or `text` grows too long.
    bool ReadThrough(char stop, std::string* text);
    /// Reads a tag name up to a blank or line break, and up to "/" or ">" as well when
    /// `endsAtTagEnd`; false when the input ends first or the name grows too long.
    bool ReadName(std::string* name, bool endsAtTagEnd);

    Token ReadContentToken();
    Token ReadEndTag();
    Token ReadMarkupOpener();
    /// Reads a token inside a tag; an attribute goes into `record` when given, and is refused
    /// when `element` has one of its name already.
    TagToken ReadTagToken(AttributeRecord* record, const ElementContext* element = nullptr);
    TagToken ReadAttribute(AttributeRecord* record, const ElementContext* element);
    /// Reads an attribute's name up to its equals sign, which stays unread; Malformed for a
    /// name that is empty or ends without a value.
    TagToken ReadAttributeName(std::string* name);
    /// Whether `element` has an attribute of the name `name`, blanks before the equals sign
    /// aside.
    bool RepeatsAttribute(const ElementContext& element, std::string_view name);
    TagEnd ReadStartTag(ElementContext& element);

    ParseError ReadContent(const HandlerEntry* table, void* data, std::int32_t startDepth);
    void HandleStartTag(const HandlerEntry* table, void* data);
    void HandleText(const Found& handler);
    void HandleInstruction();
    /// Reads a comment, CDATA section or document type up to and including `mark`, handing
    /// its text to `handler` when there is one; premature eof when the mark never comes.
    void ReadSection(std::string_view mark, const Found& handler);
    /// Skips the content of the element `name`, whose start tag has been read, up to and
    /// including its end tag.
    void SkipContent(std::string_view name);
    /// Reads a start tag in skipped content; the element is open after it unless it is empty.
    void SkipStartTag();

    /// Puts `name` at the end of the path of open elements.
    void OpenElement(std::string_view name);
    /// Whether an end tag of that name may close the innermost open element.
    bool NamesInnermost(std::string_view endTagName) const;
    /// Takes the innermost element, when there is one, off the path.
    void DropElement();
    std::size_t InnermostNameStart() const;

    /// The first entry that `matches`, searching nested tables where they stand.
    template <typename Matches>
    static Found FindEntry(const HandlerEntry* table, void* data, const Matches& matches);
    static Found FindElementEntry(const HandlerEntry* table, void* data, std::string_view name);
    static Found FindKindEntry(const HandlerEntry* table, void* data, std::uint32_t kind);
    static void Deliver(const Found& handler, std::string_view text);

    [[noreturn]] void Throw(ParseError error) const;
    AttributeRecord* TakeRecord();
    void ReleaseRecords(AttributeRecord* first, AttributeRecord* last);

    InputStream& m_stream;
    std::array<char, BlockSize> m_buffer {};
    std::size_t m_fill = 0;
    std::size_t m_position = 0;
    /// The bytes of the buffer up to here are well-formed UTF-8 without NUL, as m_utf8 found.
    std::size_t m_checkedEnd = 0;
    bool m_ended = false;
    /// Why the input was refused or failed; it ended there.
    ParseError m_inputError = ParseError::None;
    Utf8Sequence m_utf8;

    std::int32_t m_depth = 0;
    /// The names of the open elements from the root, the skipped ones included, each ended by
    /// a NUL; an end tag must name the innermost.
    std::string m_openNames;
    TextPosition m_place;
    std::int64_t m_offset = 0;
    ParseError m_error = ParseError::None;
    /// What made a tag not well-formed, where that is told apart: the first such fault ends
    /// the reading.
    Malformation m_malformation = Malformation::Other;

    std::deque<AttributeRecord> m_records; // the pool; a deque keeps the records in place
    AttributeRecord* m_freeRecords = nullptr;
    std::deque<std::string> m_names; // name buffers of the elements being handled, by level
    std::size_t m_handlingLevel = 0;
    std::string m_text; // text of the current token or value
    /// The names of the attributes of the tag being read, once it holds many.
    std::unordered_set<std::string_view> m_tagAttributeNames;
};

} // namespace XML

#endif
