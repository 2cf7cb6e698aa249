#include "xml/Parser.h"

#include "xml/ElementValue_p.h"
#include "xml/FileException.h"
#include "xml/HandlerEntry.h"
#include "xml/InputStream.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace XML {

namespace {

constexpr std::size_t InitialPoolSize = 80;
constexpr std::size_t PieceSize = 2048;
/// From this many attributes on, the names of a tag's attributes are looked up in a set.
constexpr std::size_t ManyAttributes = 16;

bool isSpaceOrTab(int c)
{
    return c == ' ' || c == '\t';
}

bool isSpaceOrBreak(int c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

/// Whether `c` cannot stand in an attribute's name: a line break, a bracket, a slash, a
/// question mark or a quote.
bool endsAttributeName(int c)
{
    return c == '\r' || c == '\n' || c == '<' || c == '>' || c == '/' || c == '?' || c == '"'
        || c == '\'';
}

/// `name` without the blanks that stood between it and its equals sign.
std::string_view withoutTrailingBlanks(std::string_view name)
{
    while (!name.empty() && isSpaceOrTab(name.back()))
        name.remove_suffix(1);
    return name;
}

/// Replaces the five forms the library decodes; every other ampersand stays as written.
/// Decoding only shortens the text, so it is done in place.
void decodeAttributeValue(std::string& value)
{
    struct Form {
        std::string_view written;
        std::string_view decoded;
    };
    static constexpr Form forms[] = { { "&amp;", "&" }, { "&lt;", "<" }, { "&gt;", ">" },
        { "&quot;", "\"" }, { "&#xA;", "\r\n" } };

    std::size_t in = value.find('&');
    if (in == std::string::npos)
        return;
    std::size_t out = in;
    while (in < value.size()) {
        if (value[in] == '&') {
            const std::string_view rest(value.data() + in, value.size() - in);
            const auto form = std::find_if(std::begin(forms), std::end(forms),
                [&](const Form& f) { return rest.starts_with(f.written); });
            if (form != std::end(forms)) {
                for (char c : form->decoded)
                    value[out++] = c;
                in += form->written.size();
                continue;
            }
        }
        value[out++] = value[in++];
    }
    value.resize(out);
}

/// Whether the 8 bytes at `bytes` are all ASCII other than NUL, as most bytes of a file are.
bool isPlainAscii(const char* bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    // A byte from 0x80 up has its high bit set; a NUL gets it by the subtraction. A borrow
    // reaches a higher byte only from a NUL, which is caught already.
    constexpr std::uint64_t ones = 0x0101010101010101;
    return ((word | (word - ones)) & (ones << 7)) == 0;
}

/// The data that a nested table's entries receive.
void* nestedData(const HandlerEntry& entry, void* data)
{
    if (entry.size != 0)
        return data ? static_cast<char*>(data) + entry.offset : nullptr;
    return entry.data.user ? entry.data.user : data;
}

bool namesElement(const HandlerEntry& entry, std::string_view name)
{
    return entry.kind >= HandlerEntry::Element && entry.kind <= HandlerEntry::Choice && entry.name
        && name == entry.name;
}

/// The data a callback of `entry` receives: the entry's own, otherwise the call's.
void* callbackData(const HandlerEntry& entry, void* callData)
{
    return entry.data.user ? entry.data.user : callData;
}

} // namespace

Parser::Parser(InputStream& stream)
    : m_stream(stream)
    , m_records(InitialPoolSize)
{
    for (AttributeRecord& record : m_records)
        ReleaseRecords(&record, &record);
}

Parser::~Parser() = default;

void Parser::Parse(const HandlerEntry* table, void* data)
{
    m_depth = 0;
    m_openNames.clear();
    m_error = ParseError::None;
    const ParseError error = ReadContent(table, data, 0);
    if (error != ParseError::None)
        Throw(error);
}

// --- Bytes ---------------------------------------------------------------------------------

int Parser::Peek()
{
    if (m_position == m_checkedEnd && !ReachCheckedEnd())
        return EndOfInput;
    return static_cast<unsigned char>(m_buffer[m_position]);
}

bool Parser::ReachCheckedEnd()
{
    while (m_position == m_fill) {
        if (!Refill())
            return false;
    }
    if (m_position < m_checkedEnd)
        return true;
    // The checked bytes end before a byte that may not stand where it does, or before a byte
    // 0xFF between characters, which ends the input for good.
    if (static_cast<unsigned char>(m_buffer[m_position]) == 0xFF && !m_utf8.Open()) {
        m_ended = true;
        m_position = m_fill = m_checkedEnd = 0;
    } else {
        Refuse(ParseError::NotWellFormed);
    }
    return false;
}

void Parser::Advance()
{
    m_place.Pass(m_buffer[m_position++]);
    ++m_offset;
}

void Parser::AdvanceOver(std::size_t count)
{
    m_place.Pass(m_buffer.data() + m_position, count);
    m_position += count;
    m_offset += static_cast<std::int64_t>(count);
}

bool Parser::Refill()
{
    m_position = m_fill = m_checkedEnd = 0;
    if (m_ended)
        return false;
    try {
        m_fill = std::min(m_stream.Read(m_buffer.data(), m_buffer.size()), m_buffer.size());
    } catch (const FileException&) {
        // The input ends here, and the reading fails however far it got.
        m_inputError = ParseError::PrematureEof;
    }
    m_ended = m_fill == 0;
    if (m_ended && m_utf8.Open() && m_inputError == ParseError::None)
        m_inputError = ParseError::NotWellFormed; // the input ends inside a character
    // The bytes are checked once, here, so that reading them costs little more than it did.
    while (m_checkedEnd < m_fill) {
        const auto byte = static_cast<unsigned char>(m_buffer[m_checkedEnd]);
        if (!m_utf8.Open()) {
            // Between characters the common cases go fast: eight ASCII bytes, one, or a
            // two-byte character such as a Cyrillic letter.
            if (m_fill - m_checkedEnd >= 8 && isPlainAscii(m_buffer.data() + m_checkedEnd)) {
                m_checkedEnd += 8;
                continue;
            }
            if (byte - 1U < 0x7FU) {
                ++m_checkedEnd;
                continue;
            }
            if (byte >= 0xC2 && byte <= 0xDF && m_fill - m_checkedEnd >= 2
                && (static_cast<unsigned char>(m_buffer[m_checkedEnd + 1]) & 0xC0) == 0x80) {
                m_checkedEnd += 2;
                continue;
            }
        }
        if (!m_utf8.Accepts(byte))
            break;
        m_utf8.Take(byte);
        ++m_checkedEnd;
    }
    return !m_ended;
}

void Parser::Refuse(ParseError error)
{
    m_inputError = error;
    m_ended = true;
    m_position = m_fill = m_checkedEnd = 0;
}

void Parser::CollectSpaces()
{
    // A longer run of blanks is read as several tokens.
    for (int c = Peek(); isSpaceOrTab(c) && m_text.size() < PieceSize; c = Peek()) {
        m_text.push_back(static_cast<char>(c));
        Advance();
    }
}

void Parser::CollectLineBreak()
{
    const int c = Peek();
    m_text.push_back(static_cast<char>(c));
    Advance();
    if (c == '\r' && Peek() == '\n') {
        m_text.push_back('\n');
        Advance();
    }
}

bool Parser::ReadUpToLessThan(std::string* text, std::size_t limit)
{
    for (std::size_t taken = 0;; ++taken) {
        const int c = Peek();
        if (c == EndOfInput)
            return false;
        if (c == '<' || (limit != 0 && taken == limit))
            return true;
        if (text) {
            text->push_back(static_cast<char>(c));
            if (Overlong(*text))
                return false;
        }
        Advance();
    }
}

bool Parser::ReadThrough(char stop, std::string* text)
{
    // The checked bytes are searched for the stop at once, a text taking no more of them
    // than makes it one byte too long.
    while (m_position < m_checkedEnd || ReachCheckedEnd()) {
        const char* const from = m_buffer.data() + m_position;
        std::size_t available = m_checkedEnd - m_position;
        if (text)
            available = std::min(available, MaxValueBytes + 1 - text->size());
        const auto* found = static_cast<const char*>(std::memchr(from, stop, available));
        const auto taken = static_cast<std::size_t>(found ? found - from : available);
        if (text)
            text->append(from, taken);
        AdvanceOver(found ? taken + 1 : taken);
        if (found)
            return true;
        if (text && Overlong(*text))
            return false;
    }
    return false;
}

bool Parser::ReadName(std::string* name, bool endsAtTagEnd)
{
    for (int c = Peek();; c = Peek()) {
        if (c == EndOfInput)
            return false;
        if (isSpaceOrBreak(c) || (endsAtTagEnd && (c == '/' || c == '>')))
            return true;
        if (name) {
            name->push_back(static_cast<char>(c));
            if (Overlong(*name))
                return false;
        }
        Advance();
    }
}

// --- Tokens --------------------------------------------------------------------------------

Parser::Token Parser::ReadContentToken()
{
    m_text.clear();
    // A line feed where a token begins is dropped.
    if (Peek() == '\n')
        Advance();
    const int c = Peek();
    if (c == EndOfInput)
        return Token::End;
    if (isSpaceOrTab(c)) {
        CollectSpaces();
        return Token::Space;
    }
    if (c == '\r' || c == '\n') {
        CollectLineBreak();
        return Token::LineBreak;
    }
    if (c != '<')
        return Token::Text;
    Advance();
    switch (Peek()) {
    case '/':
        Advance();
        return ReadEndTag();
    case '?':
        Advance();
        return Token::Instruction;
    case '!':
        Advance();
        return ReadMarkupOpener();
    default:
        return Token::StartTag;
    }
}

Parser::Token Parser::ReadEndTag()
{
    // The name must be the innermost open element's; it is refused where it ends.
    for (int c = Peek(); c != EndOfInput; c = Peek()) {
        if (isSpaceOrBreak(c))
            return Token::Malformed;
        if (c == '>' && !NamesInnermost(m_text)) {
            m_malformation = Malformation::EndTagOfAnotherElement;
            return Token::Malformed;
        }
        Advance();
        if (c == '>')
            return Token::EndTag;
        m_text.push_back(static_cast<char>(c));
        if (Overlong(m_text))
            return Token::End;
    }
    return Token::End;
}

Parser::Token Parser::ReadMarkupOpener()
{
    // "<!" with "-" and one more byte opens a comment; with "[" or "D" and six more bytes a
    // CDATA section or a document type declaration. The further bytes are not checked.
    Token token = Token::Malformed;
    int more = 0;
    switch (Peek()) {
    case EndOfInput:
        return Token::Truncated;
    case '-':
        token = Token::Comment;
        more = 1;
        break;
    case '[':
        token = Token::CData;
        more = 6;
        break;
    case 'D':
        token = Token::Doctype;
        more = 6;
        break;
    default:
        return Token::Malformed;
    }
    Advance();
    for (; more > 0; --more) {
        if (Peek() == EndOfInput)
            return Token::Truncated;
        Advance();
    }
    return token;
}

Parser::TagToken Parser::ReadTagToken(AttributeRecord* record, const ElementContext* element)
{
    m_text.clear();
    if (Peek() == '\n')
        Advance();
    const int c = Peek();
    switch (c) {
    case EndOfInput:
        return TagToken::End;
    case ' ':
    case '\t':
        CollectSpaces();
        return TagToken::Space;
    case '\r':
    case '\n':
        CollectLineBreak();
        return TagToken::LineBreak;
    case '>':
        Advance();
        return TagToken::Close;
    case '/':
    case '?': {
        Advance();
        const int next = Peek();
        if (next == EndOfInput)
            return TagToken::End;
        if (next != '>')
            return TagToken::Malformed;
        Advance();
        return c == '/' ? TagToken::EmptyClose : TagToken::InstructionClose;
    }
    default:
        return ReadAttribute(record, element);
    }
}

Parser::TagToken Parser::ReadAttribute(AttributeRecord* record, const ElementContext* element)
{
    std::string* name = record ? &record->name : nullptr;
    std::string* value = record ? &record->value : nullptr;
    if (record) {
        name->clear();
        value->clear();
    }
    const TagToken named = ReadAttributeName(name);
    if (named != TagToken::Attribute)
        return named;
    // An attribute given twice is refused where its name ends: which of the two was meant
    // cannot be told.
    if (element && name && RepeatsAttribute(*element, *name)) {
        m_malformation = Malformation::AttributeTwice;
        return TagToken::Malformed;
    }
    Advance(); // the equals sign
    const int quote = Peek();
    if (quote == EndOfInput)
        return TagToken::End;
    if (quote != '"' && quote != '\'')
        return TagToken::Malformed;
    Advance();
    if (!ReadThrough(static_cast<char>(quote), value))
        return TagToken::End;
    if (value)
        decodeAttributeValue(*value);
    return TagToken::Attribute;
}

Parser::TagToken Parser::ReadAttributeName(std::string* name)
{
    // The name runs up to the equals sign; blanks right before it stay part of it. Anything
    // else that cannot stand in a name ends it without a value: read on, it would take the
    // next attribute, or the rest of the tag, into its name.
    bool named = false;
    bool blanks = false;
    for (int c = Peek();; c = Peek()) {
        if (c == EndOfInput)
            return TagToken::End;
        if (c == '=')
            return named ? TagToken::Attribute : TagToken::Malformed;
        if (isSpaceOrTab(c)) {
            blanks = true;
        } else if (blanks || endsAttributeName(c)) {
            if (named)
                m_malformation = Malformation::AttributeWithoutValue;
            return TagToken::Malformed;
        }
        else
            named = true;
        if (name) {
            name->push_back(static_cast<char>(c));
            if (Overlong(*name))
                return TagToken::End;
        }
        Advance();
    }
}

bool Parser::RepeatsAttribute(const ElementContext& element, std::string_view name)
{
    name = withoutTrailingBlanks(name);
    // A tag holds a few attributes: they are compared one by one. One that holds many is
    // checked through a set, so that a hostile tag does not cost the square of their count.
    if (element.m_attributeCount < ManyAttributes) {
        for (const AttributeRecord* record = element.m_firstAttribute; record;
             record = record->next) {
            if (withoutTrailingBlanks(record->name) == name)
                return true;
        }
        return false;
    }
    if (element.m_attributeCount == ManyAttributes) {
        m_tagAttributeNames.clear();
        for (const AttributeRecord* record = element.m_firstAttribute; record;
             record = record->next)
            m_tagAttributeNames.insert(withoutTrailingBlanks(record->name));
    }
    return !m_tagAttributeNames.insert(name).second;
}

Parser::TagEnd Parser::ReadStartTag(ElementContext& element)
{
    element.m_name.clear();
    const std::int64_t start = m_offset;
    if (!ReadName(&element.m_name, /*endsAtTagEnd=*/true))
        return TagEnd::InputEnded;
    AttributeRecord* spare = nullptr;
    for (;;) {
        if (!spare)
            spare = TakeRecord();
        switch (ReadTagToken(spare, &element)) {
        case TagToken::Space:
            break;
        case TagToken::Attribute:
            element.AppendAttribute(spare);
            spare = nullptr;
            if (static_cast<std::size_t>(m_offset - start) > MaxStartTagBytes) {
                Refuse(ParseError::TooLong);
                return TagEnd::Malformed;
            }
            break;
        case TagToken::Close:
            ReleaseRecords(spare, spare);
            return TagEnd::Open;
        case TagToken::EmptyClose:
            ReleaseRecords(spare, spare);
            return TagEnd::Empty;
        default:
            // A line break, the end of the input or a malformed attribute.
            ReleaseRecords(spare, spare);
            return TagEnd::Malformed;
        }
    }
}

// --- Content -------------------------------------------------------------------------------

ParseError Parser::ReadContent(const HandlerEntry* table, void* data, std::int32_t startDepth)
{
    const Found text = FindKindEntry(table, data, HandlerEntry::Text);
    const Found cdata = FindKindEntry(table, data, HandlerEntry::CData);
    const Found comment = FindKindEntry(table, data, HandlerEntry::Comment);
    while (m_error == ParseError::None) {
        switch (ReadContentToken()) {
        case Token::End:
            if (m_inputError != ParseError::None)
                m_error = m_inputError;
            return m_error;
        case Token::Truncated:
            m_error = ParseError::PrematureEof;
            break;
        case Token::Malformed:
            m_error = ParseError::NotWellFormed;
            break;
        case Token::Space:
        case Token::LineBreak:
            if (text.entry)
                Deliver(text, m_text);
            break;
        case Token::Text:
            if (text.entry)
                HandleText(text);
            else
                m_error = ParseError::InvalidValue;
            break;
        case Token::StartTag:
            HandleStartTag(table, data);
            break;
        case Token::EndTag:
            DropElement();
            if (--m_depth < startDepth)
                return ParseError::None;
            break;
        case Token::Instruction:
            HandleInstruction();
            break;
        case Token::Comment:
            ReadSection("-->", comment);
            break;
        case Token::CData:
            ReadSection("]]>", cdata);
            break;
        case Token::Doctype:
            ReadSection("]>", Found {});
            break;
        }
    }
    return m_error;
}

void Parser::HandleStartTag(const HandlerEntry* table, void* data)
{
    if (m_handlingLevel == m_names.size())
        m_names.emplace_back();
    std::string& name = m_names[m_handlingLevel++];
    struct LevelGuard {
        std::size_t& level;
        ~LevelGuard() { --level; }
    } levelGuard { m_handlingLevel };

    ElementContext element(*this, name);
    const TagEnd end = ReadStartTag(element);
    if (end == TagEnd::InputEnded)
        return; // a file cut off in a tag name reads as if it ended before the tag
    if (end == TagEnd::Malformed) {
        m_error = ParseError::NotWellFormed;
        return;
    }
    element.m_empty = end == TagEnd::Empty;

    const Found found = FindElementEntry(table, data, element.Name());
    if (!found.entry) {
        if (!element.m_empty)
            SkipContent(element.Name());
        return;
    }

    element.m_depth = ++m_depth;
    OpenElement(element.Name());
    const std::int64_t offsetBefore = m_offset;
    if (found.entry->kind == HandlerEntry::Element) {
        ParseError result = ParseError::None;
        try {
            if (found.entry->target.element)
                found.entry->target.element(element, callbackData(*found.entry, found.data));
        } catch (const ParseException& exception) {
            result = exception.code;
        }
        // A failure that the callback caught itself is over: reading goes on from where it
        // stopped.
        m_error = result;
    } else if (element.m_empty) {
        StoreElementValue(*found.entry, std::string(), found.data);
    } else {
        m_text.clear();
        if (!ReadUpToLessThan(&m_text, 0)) {
            m_error = ParseError::PrematureEof;
            return;
        }
        StoreElementValue(*found.entry, m_text, found.data);
    }
    if (m_error != ParseError::None)
        return;
    if (element.m_empty) {
        --m_depth;
        DropElement();
        return;
    }
    // A handler that read only the attributes leaves the content to be skipped. One that
    // asked for the content of a file cut off right after the start tag has had it.
    if (m_offset == offsetBefore && !element.m_contentRead) {
        SkipContent(element.Name());
        if (m_error == ParseError::None) {
            --m_depth;
            DropElement();
        }
    }
}

void Parser::HandleText(const Found& handler)
{
    for (;;) {
        m_text.clear();
        const bool more = ReadUpToLessThan(&m_text, PieceSize);
        if (!m_text.empty())
            Deliver(handler, m_text);
        if (!more || Peek() == '<')
            break;
    }
    Deliver(handler, "");
}

void Parser::HandleInstruction()
{
    if (!ReadName(nullptr, /*endsAtTagEnd=*/false))
        return; // cut off in the target name
    for (;;) {
        switch (ReadTagToken(nullptr)) {
        case TagToken::Space:
        case TagToken::Attribute:
            break;
        case TagToken::InstructionClose:
            return;
        default:
            m_error = ParseError::NotWellFormed;
            return;
        }
    }
}

void Parser::ReadSection(std::string_view mark, const Found& handler)
{
    m_text.clear();
    for (int c = Peek(); c != EndOfInput; c = Peek()) {
        Advance();
        m_text.push_back(static_cast<char>(c));
        if (std::string_view(m_text).ends_with(mark)) {
            m_text.resize(m_text.size() - mark.size());
            if (handler.entry) {
                if (!m_text.empty())
                    Deliver(handler, m_text);
                Deliver(handler, "");
            }
            return;
        }
        // Hand on a full piece, keeping enough bytes to find a mark that has begun.
        if (m_text.size() == PieceSize + mark.size() - 1) {
            if (handler.entry)
                Deliver(handler, std::string_view(m_text.data(), PieceSize));
            m_text.erase(0, PieceSize);
        }
    }
    m_error = ParseError::PrematureEof;
}

void Parser::SkipContent(std::string_view name)
{
    const std::size_t outside = m_openNames.size();
    OpenElement(name);
    while (m_error == ParseError::None) {
        if (!ReadUpToLessThan(nullptr, 0)) {
            m_error = ParseError::PrematureEof;
            break;
        }
        switch (ReadContentToken()) {
        case Token::EndTag:
            DropElement();
            if (m_openNames.size() == outside)
                return;
            break;
        case Token::StartTag:
            SkipStartTag();
            break;
        case Token::Comment:
            ReadSection("-->", Found {});
            break;
        case Token::CData:
            ReadSection("]]>", Found {});
            break;
        case Token::End:
        case Token::Truncated:
            m_error = ParseError::PrematureEof;
            break;
        case Token::Malformed:
            m_error = ParseError::NotWellFormed;
            break;
        default:
            break; // processing instructions and document types: their openers are ignored
        }
    }
    m_openNames.resize(outside);
}

void Parser::SkipStartTag()
{
    // The name is taken as open at once, and given back when the tag proves empty.
    m_text.clear();
    if (!ReadName(&m_text, /*endsAtTagEnd=*/true)) {
        m_error = ParseError::PrematureEof;
        return;
    }
    OpenElement(m_text);
    for (;;) {
        switch (ReadTagToken(nullptr)) {
        case TagToken::Close:
            return;
        case TagToken::EmptyClose:
            DropElement();
            return;
        case TagToken::End:
            m_error = ParseError::PrematureEof;
            return;
        case TagToken::Malformed:
            m_error = ParseError::NotWellFormed;
            return;
        default:
            break;
        }
    }
}

void Parser::OpenElement(std::string_view name)
{
    m_openNames.append(name);
    m_openNames.push_back('\0');
}

bool Parser::NamesInnermost(std::string_view endTagName) const
{
    // An end tag with nothing open ends the reading, whatever its name.
    if (m_openNames.empty())
        return true;
    const std::size_t start = InnermostNameStart();
    return std::string_view(m_openNames).substr(start, m_openNames.size() - 1 - start)
        == endTagName;
}

void Parser::DropElement()
{
    if (!m_openNames.empty())
        m_openNames.resize(InnermostNameStart());
}

std::size_t Parser::InnermostNameStart() const
{
    // Each name ends with a NUL, which no name holds: the innermost one begins after the NUL
    // before its own.
    const std::size_t own = m_openNames.size() - 1;
    const std::size_t before = own == 0 ? std::string::npos : m_openNames.rfind('\0', own - 1);
    return before == std::string::npos ? 0 : before + 1;
}

// --- Tables --------------------------------------------------------------------------------

template <typename Matches>
Parser::Found Parser::FindEntry(const HandlerEntry* table, void* data, const Matches& matches)
{
    for (const HandlerEntry* entry = table; entry && entry->kind != HandlerEntry::EndOfTable;
         ++entry) {
        if (entry->kind == HandlerEntry::Nested) {
            const Found found = FindEntry(entry->target.table, nestedData(*entry, data), matches);
            if (found.entry)
                return found;
        } else if (matches(*entry)) {
            return { entry, data };
        }
    }
    return {};
}

Parser::Found Parser::FindElementEntry(const HandlerEntry* table, void* data, std::string_view name)
{
    const Found found = FindEntry(
        table, data, [name](const HandlerEntry& entry) { return namesElement(entry, name); });
    if (found.entry)
        return found;
    // An element entry without a name serves every element that no entry names.
    for (const HandlerEntry* entry = table; entry && entry->kind != HandlerEntry::EndOfTable;
         ++entry) {
        if (entry->kind == HandlerEntry::Element && !entry->name)
            return { entry, data };
    }
    return {};
}

Parser::Found Parser::FindKindEntry(const HandlerEntry* table, void* data, std::uint32_t kind)
{
    return FindEntry(table, data, [kind](const HandlerEntry& entry) { return entry.kind == kind; });
}

void Parser::Deliver(const Found& handler, std::string_view text)
{
    if (handler.entry->target.text)
        handler.entry->target.text(
            text.data(), text.size(), callbackData(*handler.entry, handler.data));
}

// --- State ---------------------------------------------------------------------------------

void Parser::Throw(ParseError error) const
{
    // What went wrong after the input was refused follows from that.
    if (m_inputError != ParseError::None)
        throw ParseException(m_inputError, m_place.line, m_place.column, m_offset);
    throw ParseException(error, m_place.line, m_place.column, m_offset,
        error == ParseError::NotWellFormed ? m_malformation : Malformation::Other);
}

AttributeRecord* Parser::TakeRecord()
{
    // The pool grows when the open elements hold more attributes than it has.
    if (!m_freeRecords)
        return &m_records.emplace_back();
    AttributeRecord* record = m_freeRecords;
    m_freeRecords = record->next;
    record->next = nullptr;
    return record;
}

void Parser::ReleaseRecords(AttributeRecord* first, AttributeRecord* last)
{
    last->next = m_freeRecords;
    m_freeRecords = first;
}

} // namespace XML
